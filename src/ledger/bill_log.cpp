#include "ledger/bill_log.h"

#include <algorithm>
#include <cstring>

#include "ledger/ledger_file.h"

namespace bk {

namespace {
const char* const kSixBreaks = "\r\n\r\n\r\n\r\n\r\n\r\n";

}  // namespace

Text billBlock(const BillRow& row, DepositLabel label) {
    return "玩家名称:" + row.name + (label == DepositLabel::Balance ? "\r\n余额:" : "\r\n押金:") +
           row.deposit + "\r\n玩家投注内容：" + row.betContent + "\r\n总余额:" + row.balance +
           "\r\n\r\n";
}

Text historyBlock(const HistoryRow& row) {
    return "玩家名称:" + row.name + "\r\n总余额：" + row.balance + "\r\n开奖历史:" + row.drawLine +
           "\r\n投注内容:" + row.betContent + "\r\n\r\n\r\n";
}

Text billSection(const DateTime& when, const Text& blocks) {
    return "账单：\r\n日期：" + dateTimeText(when) + "\r\n" + blocks + "\r\n";
}

Text historySection(const DateTime& when, const Text& blocks) {
    return "开奖历史：\r\n日期：" + dateTimeText(when) + "\r\n" + blocks + "\r\n";
}

Text billLogEntry(const Text& billSectionText, const Text& historySectionText) {
    return billSectionText + kSixBreaks + historySectionText + kSixBreaks;
}

namespace {

const char* const kPendingSuffix = ".pending";
const char* const kNoteSuffix = ".last";
const char* const kPrepared = "prepared";
const char* const kDue = "due";
const char* const kWriting = "writing";
const char* const kPreparedTakeBack = "prepared-takeback";
const char* const kTakeBack = "takeback";

// A whole decimal number of the header, or -1.
long long headerNumber(const Text& text) {
    if (text.empty() || text.size() > 19) return -1;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// An unsigned 64-bit decimal (a hash), or false.
bool hashNumber(const Text& text, unsigned long long& out) { return readDecimal(text, out); }

// Cuts the text at its first line feed: the line before it and the rest after it.
bool cutLine(const Text& text, Text& line, Text& rest) {
    const std::size_t lf = text.find('\n');
    if (lf == Text::npos) return false;
    line = text.substr(0, lf);
    rest = text.substr(lf + 1);
    return true;
}

std::vector<Text> headerWords(const Text& line) { return splitText(line, " "); }

// "SIZE HASH RESTHASH REMOVE" of a take-back.
Text takeBackWords(const BillLogWriter::Ticket& t) {
    return std::to_string(t.logAsLeft.size) + " " + std::to_string(t.logAsLeft.hash) + " " +
           std::to_string(t.restHash) + " " + (t.removeLog ? "1" : "0");
}

struct TakeBack {
    long long size = 0;
    unsigned long long hash = 0, restHash = 0;
    bool removeLog = false;
};

bool readTakeBack(const std::vector<Text>& w, std::size_t at, TakeBack& out) {
    if (at + 4 > w.size()) return false;
    out.size = headerNumber(w[at]);
    if (out.size < 0 || !hashNumber(w[at + 1], out.hash) || !hashNumber(w[at + 2], out.restHash) ||
        (w[at + 3] != "0" && w[at + 3] != "1"))
        return false;
    out.removeLog = w[at + 3] == "1";
    return true;
}

}  // namespace

BillLogWriter::BillLogWriter(FileSystem& fs, Text path, std::function<void()> onFailure,
                             Text ledgerFolder)
    : fs_(fs),
      path_(std::move(path)),
      onFailure_(std::move(onFailure)),
      ledgerFolder_(std::move(ledgerFolder)) {
    recover();
    worker_ = std::thread([this] { run(); });
}

BillLogWriter::~BillLogWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker empties the queue before it stops: a settlement logged just before the
    // window closed still reaches the file. What cannot be written stays pending for the
    // next start.
    worker_.join();
}

Text BillLogWriter::pendingPath(long number) const {
    return path_ + "." + std::to_string(number) + kPendingSuffix;
}

Text BillLogWriter::notePath() const { return path_ + kNoteSuffix; }

bool BillLogWriter::writePending(long number, const Text& header, const Text& entry) {
    return fs_.writeWhole(pendingPath(number), header + "\n" + entry);
}

Text BillLogWriter::keepAside(const Text& path, const Text& bytes) {
    // "账单.txt" keeps what it cannot use as "账单.备份N.txt" beside it, N the first free one.
    const std::size_t slash = path_.find_last_of("\\/");
    const Text folder = slash == Text::npos ? Text(".") : path_.substr(0, slash);
    const Text separator = slash == Text::npos ? Text("/") : path_.substr(slash, 1);
    Text stem = slash == Text::npos ? path_ : path_.substr(slash + 1);
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".txt") == 0)
        stem.resize(stem.size() - 4);
    const std::vector<Text> names = fs_.listFiles(folder);
    long n = 1;
    auto taken = [&](long k) {
        const Text name = stem + ".备份" + std::to_string(k) + ".txt";
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    while (taken(n)) ++n;
    const Text backup = folder + separator + stem + ".备份" + std::to_string(n) + ".txt";
    // Should the copy fail, the file stays where it is, for a later start.
    if (!fs_.writeWhole(backup, bytes)) return Text();
    fs_.removeFile(path);
    return backup;
}

void BillLogWriter::keepAsideAtStart(const Text& path, const Text& bytes, bool forLedger) {
    const Text backup = keepAside(path, bytes);
    if (backup.empty()) return;
    keptAside_.push_back(backup);
    if (forLedger) keptAsideForLedger_ = true;
}

void BillLogWriter::readNote() {
    Text note;
    if (fs_.readWhole(notePath(), note) != ReadResult::Read) return;
    const std::vector<Text> w = headerWords(note);
    unsigned long long entryHash = 0, logHash = 0;
    if (w.size() != 5 || headerNumber(w[0]) < 0 || !hashNumber(w[1], entryHash) ||
        headerNumber(w[2]) < 0 || !hashNumber(w[3], logHash) || (w[4] != "0" && w[4] != "1"))
        return;
    lastKnown_ = true;
    lastEntrySize_ = headerNumber(w[0]);
    lastEntryHash_ = entryHash;
    lastWritten_ = Written{w[4] == "1", headerNumber(w[2]), logHash};
}

void BillLogWriter::recover() {
    const std::size_t slash = path_.find_last_of("\\/");
    const Text folder = slash == Text::npos ? Text(".") : path_.substr(0, slash);
    const Text prefix = (slash == Text::npos ? path_ : path_.substr(slash + 1)) + ".";
    // Before the worker starts: the temporary files of writes a crash interrupted (of the log
    // and of pending entries) go, and nothing of ours is being written yet.
    removeTemporaryFiles(fs_, folder, slash == Text::npos ? Text("/") : path_.substr(slash, 1));
    readNote();
    std::vector<long> numbers;
    for (const Text& name : fs_.listFiles(folder)) {
        const std::size_t suffix = std::strlen(kPendingSuffix);
        if (name.size() <= prefix.size() + suffix || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix, suffix, kPendingSuffix) != 0)
            continue;
        const Text middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix);
        const long long n = headerNumber(middle);
        // Only the names this writer gives: "01" would be read as entry 1 a second time.
        if (n > 0 && n < 1000000000 && std::to_string(n) == middle) {
            numbers.push_back(static_cast<long>(n));
            continue;
        }
        const Text path =
            folder + (slash == Text::npos ? Text("/") : path_.substr(slash, 1)) + name;
        Text bytes;
        if (fs_.readWhole(path, bytes) == ReadResult::Read) keepAsideAtStart(path, bytes, false);
    }
    std::sort(numbers.begin(), numbers.end());
    for (long n : numbers) {
        nextNumber_ = std::max(nextNumber_, n + 1);
        Text content, line, entry;
        // A pending file that cannot be read now is left for a later start.
        if (fs_.readWhole(pendingPath(n), content) != ReadResult::Read) continue;
        if (!cutLine(content, line, entry)) {
            keepAsideAtStart(pendingPath(n), content, false);
            continue;
        }
        const std::vector<Text> words = headerWords(line);
        Item item;
        item.number = n;
        item.entry = entry;
        LedgerMarks marks;
        bool marked = false;
        if (!words.empty() && words[0] == kPrepared && words.size() == 3) {
            // As an earlier version wrote it: the ledger's size and hash after the write, then
            // its path on a line of its own, of which only the day's name is taken.
            Text ledgerPath;
            unsigned long long hash = 0;
            const long long size = headerNumber(words[1]);
            if (!cutLine(entry, ledgerPath, item.entry) || size < 0 ||
                !hashNumber(words[2], hash)) {
                keepAsideAtStart(pendingPath(n), content, false);
                continue;
            }
            LedgerWriteMark mark;
            mark.path = ledgerNameOfPath(ledgerPath).value_or(Text());
            mark.from.known = false;
            mark.to = LedgerFingerprint{true, false, size, hash};
            marks.push_back(mark);
            marked = true;
        } else if (!words.empty() && words[0] == kPrepared && readLedgerMarks(words, 1, marks)) {
            marked = true;
        } else if (!words.empty() && words[0] == kPreparedTakeBack) {
            TakeBack t;
            if (!readTakeBack(words, 1, t) || !readLedgerMarks(words, 5, marks)) {
                keepAsideAtStart(pendingPath(n), content, false);
                continue;
            }
            item.takeBack = true;
            item.logAsLeft = Written{false, t.size, t.hash};
            item.restHash = t.restHash;
            item.removeLog = t.removeLog;
            marked = true;
        } else if (!words.empty() && words[0] == kTakeBack) {
            TakeBack t;
            if (words.size() != 5 || !readTakeBack(words, 1, t)) {
                keepAsideAtStart(pendingPath(n), content, false);
                continue;
            }
            item.takeBack = true;
            item.logAsLeft = Written{false, t.size, t.hash};
            item.restHash = t.restHash;
            item.removeLog = t.removeLog;
        } else if (words.size() == 2 && words[0] == kWriting && headerNumber(words[1]) >= 0) {
            item.logSizeBefore = headerNumber(words[1]);
        } else if (!(words.size() == 1 && words[0] == kDue)) {
            keepAsideAtStart(pendingPath(n), content, false);
            continue;
        }
        if (marked) {
            // The crash came before the write it waits for, or after it, or the ledger has
            // been changed since and it cannot be told: then the entry is kept aside, as it
            // may or may not belong to what the ledger holds.
            switch (ledgerWritesSeen(fs_, ledgerFolder_, marks)) {
                case LedgerWriteSeen::Before:
                    fs_.removeFile(pendingPath(n));
                    continue;
                case LedgerWriteSeen::Neither:
                    keepAsideAtStart(pendingPath(n), content, true);
                    continue;
                case LedgerWriteSeen::After:
                    break;
            }
            if (item.takeBack) {
                Ticket t;
                t.logAsLeft = item.logAsLeft;
                t.restHash = item.restHash;
                t.removeLog = item.removeLog;
                writePending(n, Text(kTakeBack) + " " + takeBackWords(t), item.entry);
            } else {
                writePending(n, kDue, item.entry);
            }
        }
        queue_.push_back(std::move(item));
    }
}

BillLogWriter::Ticket BillLogWriter::prepare(Text entry, const std::optional<LedgerMarks>& ledger) {
    Ticket ticket;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ticket.number = nextNumber_++;
    }
    Text header = kDue;
    if (ledger) {
        const std::optional<Text> mark = ledgerMarksText(*ledger);
        // A write that cannot be marked leaves nothing on the disk that a start could take
        // for done: the entry lives in memory until it is due.
        header = mark ? Text(kPrepared) + " " + *mark : Text();
        ticket.awaitsLedger = true;
    }
    if (header.empty() || !writePending(ticket.number, header, entry)) {
        ticket.number = 0;
        ticket.awaitsLedger = false;
    }
    ticket.entry = std::move(entry);
    return ticket;
}

BillLogWriter::Ticket BillLogWriter::prepareTakeBack(Text entry, const Text& log,
                                                     const Written& logAsLeft,
                                                     const std::optional<LedgerMarks>& ledger) {
    Ticket ticket;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ticket.number = nextNumber_++;
    }
    ticket.takeBack = true;
    ticket.logAsLeft = logAsLeft;
    const std::size_t entrySize = std::min(entry.size(), log.size());
    ticket.restHash =
        textHashGoingOn(textHash(Text()), log.data() + entrySize, log.size() - entrySize);
    ticket.removeLog = logAsLeft.logWasMissing && log.size() == entrySize;
    Text header = Text(kTakeBack) + " " + takeBackWords(ticket);
    if (ledger) {
        const std::optional<Text> mark = ledgerMarksText(*ledger);
        header =
            mark ? Text(kPreparedTakeBack) + " " + takeBackWords(ticket) + " " + *mark : Text();
        ticket.awaitsLedger = true;
    }
    if (header.empty() || !writePending(ticket.number, header, entry)) {
        ticket.number = 0;
        ticket.awaitsLedger = false;
    }
    ticket.entry = std::move(entry);
    return ticket;
}

void BillLogWriter::commit(Ticket ticket) {
    // Due whatever became of the ledger write: the operation shows in the lists either way.
    if (ticket.awaitsLedger)
        writePending(ticket.number,
                     ticket.takeBack ? Text(kTakeBack) + " " + takeBackWords(ticket) : Text(kDue),
                     ticket.entry);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Item item;
        item.number = ticket.number;
        item.entry = std::move(ticket.entry);
        item.takeBack = ticket.takeBack;
        item.logAsLeft = ticket.logAsLeft;
        item.restHash = ticket.restHash;
        item.removeLog = ticket.removeLog;
        queue_.push_back(std::move(item));
        stalled_ = false;  // try again from the oldest entry
    }
    wake_.notify_one();
}

void BillLogWriter::cancel(Ticket ticket) {
    if (ticket.number) fs_.removeFile(pendingPath(ticket.number));
}

void BillLogWriter::enqueue(Text entry) { commit(prepare(std::move(entry), std::nullopt)); }

void BillLogWriter::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && (queue_.empty() || stalled_); });
}

bool BillLogWriter::lastWritten(const Text& entry, Written& out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!lastKnown_ || static_cast<long long>(entry.size()) != lastEntrySize_ ||
        textHash(entry) != lastEntryHash_)
        return false;
    out = lastWritten_;
    return true;
}

bool BillLogWriter::writeOne(Item& item, Written& written) {
    // A log that is there but cannot be read, or holds what is not a text, is left alone, as
    // rewriting it would throw away or cut apart every earlier entry. A missing log is empty.
    Text old;
    const ReadResult read = readStoredText(fs_, path_, old);
    if (read == ReadResult::Failed) return false;
    const long long size = static_cast<long long>(old.size());
    const long long entrySize = static_cast<long long>(item.entry.size());
    if (item.logSizeBefore >= 0 && size == item.logSizeBefore + entrySize &&
        old.compare(0, item.entry.size(), item.entry) == 0) {
        // Written already: the crash (or a failed removal) came after the log's write.
        written = Written{false, size, textHash(old)};
    } else {
        if (item.number) {
            // Should the log's write go through and the removal of the pending file not, the
            // size the log had before tells the next attempt that the entry is in.
            if (!writePending(item.number, Text(kWriting) + " " + std::to_string(size), item.entry))
                return false;
            item.logSizeBefore = size;
        }
        if (!fs_.writeWhole(path_, item.entry + old)) return false;
        written = Written{read == ReadResult::Missing, size + entrySize,
                          textHashGoingOn(textHash(item.entry), old.data(), old.size())};
    }
    // The note first: a crash before the pending file goes leaves both saying the same.
    fs_.writeWhole(notePath(),
                   std::to_string(entrySize) + " " + std::to_string(textHash(item.entry)) + " " +
                       std::to_string(written.size) + " " + std::to_string(written.hash) + " " +
                       (written.logWasMissing ? "1" : "0"));
    if (item.number) fs_.removeFile(pendingPath(item.number));
    return true;
}

BillLogWriter::Outcome BillLogWriter::takeBackOne(Item& item) {
    Text log;
    const ReadResult read = readStoredText(fs_, path_, log);
    if (read == ReadResult::Failed) return Outcome::Stalled;
    const long long entrySize = static_cast<long long>(item.entry.size());
    const bool asLeft =
        read == ReadResult::Read && static_cast<long long>(log.size()) == item.logAsLeft.size &&
        textHash(log) == item.logAsLeft.hash && log.compare(0, item.entry.size(), item.entry) == 0;
    const bool takenBack = item.removeLog ? read == ReadResult::Missing
                                          : read == ReadResult::Read &&
                                                static_cast<long long>(log.size()) ==
                                                    item.logAsLeft.size - entrySize &&
                                                textHash(log) == item.restHash;
    if (asLeft) {
        const bool done = item.removeLog ? fs_.removeFile(path_)
                                         : fs_.writeWhole(path_, log.substr(item.entry.size()));
        if (!done) return Outcome::Stalled;
    } else if (!takenBack) {
        // The log is neither as the entry left it nor without it: it was changed since, and
        // the entry is not taken off. The take-back is kept aside, and the banker told that
        // the log did not come back; the entries after it are written all the same.
        Ticket t;
        t.logAsLeft = item.logAsLeft;
        t.restHash = item.restHash;
        t.removeLog = item.removeLog;
        const Text backup = keepAside(pendingPath(item.number),
                                      Text(kTakeBack) + " " + takeBackWords(t) + "\n" + item.entry);
        if (!backup.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            keptAside_.push_back(backup);
        }
        return Outcome::Refused;
    }
    if (item.number) fs_.removeFile(pendingPath(item.number));
    return Outcome::Done;
}

void BillLogWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!queue_.empty() && !stalled_); });
        if (queue_.empty() || stalled_) return;  // stopping, and nothing left that can be written
        Item item = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();

        // One complete read and rewrite per entry, so entries land in the order queued and
        // none overwrites another.
        Written state;
        const Outcome outcome = item.takeBack           ? takeBackOne(item)
                                : writeOne(item, state) ? Outcome::Done
                                                        : Outcome::Stalled;

        lock.lock();
        int toReport = 0;
        if (outcome == Outcome::Done) {
            lastKnown_ = !item.takeBack;
            if (!item.takeBack) {
                lastEntrySize_ = static_cast<long long>(item.entry.size());
                lastEntryHash_ = textHash(item.entry);
                lastWritten_ = state;
            }
        } else if (outcome == Outcome::Refused) {
            lastKnown_ = false;
            toReport = 1;
        } else {
            queue_.push_front(std::move(item));
            stalled_ = true;
            for (Item& waiting : queue_) {
                if (waiting.reported) continue;
                waiting.reported = true;
                ++toReport;
            }
        }
        // Reported before the writer counts as idle, so a drain() sees the reports made.
        if (onFailure_ && toReport > 0) {
            lock.unlock();
            for (int i = 0; i < toReport; ++i) onFailure_();
            lock.lock();
        }
        busy_ = false;
        if (queue_.empty() || stalled_) idle_.notify_all();
    }
}

}  // namespace bk
