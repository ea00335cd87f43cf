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
const char* const kPrepared = "prepared";
const char* const kDue = "due";
const char* const kWriting = "writing";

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

// Cuts the text at its first line feed: the line before it and the rest after it.
bool cutLine(const Text& text, Text& line, Text& rest) {
    const std::size_t lf = text.find('\n');
    if (lf == Text::npos) return false;
    line = text.substr(0, lf);
    rest = text.substr(lf + 1);
    return true;
}

std::vector<Text> headerWords(const Text& line) { return splitText(line, " "); }

}  // namespace

BillLogWriter::BillLogWriter(FileSystem& fs, Text path, std::function<void()> onFailure)
    : fs_(fs), path_(std::move(path)), onFailure_(std::move(onFailure)) {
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

bool BillLogWriter::writePending(long number, const Text& header, const Text& entry) {
    return fs_.writeWhole(pendingPath(number), header + "\n" + entry);
}

void BillLogWriter::recover() {
    const std::size_t slash = path_.find_last_of("\\/");
    const Text folder = slash == Text::npos ? Text(".") : path_.substr(0, slash);
    const Text prefix = (slash == Text::npos ? path_ : path_.substr(slash + 1)) + ".";
    // Before the worker starts: the temporary files of writes a crash interrupted (of the log
    // and of pending entries) go, and nothing of ours is being written yet.
    removeTemporaryFiles(fs_, folder, slash == Text::npos ? Text("/") : path_.substr(slash, 1));
    std::vector<long> numbers;
    for (const Text& name : fs_.listFiles(folder)) {
        const std::size_t suffix = std::strlen(kPendingSuffix);
        if (name.size() <= prefix.size() + suffix || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix, suffix, kPendingSuffix) != 0)
            continue;
        const long long n =
            headerNumber(name.substr(prefix.size(), name.size() - prefix.size() - suffix));
        if (n > 0 && n < 1000000000) numbers.push_back(static_cast<long>(n));
    }
    std::sort(numbers.begin(), numbers.end());
    for (long n : numbers) {
        nextNumber_ = std::max(nextNumber_, n + 1);
        Text content, line, entry;
        // A pending file that cannot be read, or is not one of ours, is left for a later start.
        if (fs_.readWhole(pendingPath(n), content) != ReadResult::Read ||
            !cutLine(content, line, entry))
            continue;
        const std::vector<Text> words = headerWords(line);
        if (words.empty()) continue;
        Item item{n, 0, entry};
        if (words[0] == kPrepared && words.size() == 3) {
            Text ledgerPath;
            if (!cutLine(entry, ledgerPath, item.entry)) continue;
            // The crash came between this entry and its settlement's ledger write, or after
            // both: the ledger on the disk tells which.
            Text ledger;
            const bool written = fs_.readWhole(ledgerPath, ledger) == ReadResult::Read &&
                                 headerNumber(words[1]) == static_cast<long long>(ledger.size()) &&
                                 words[2] == std::to_string(textHash(ledger));
            if (!written) {
                fs_.removeFile(pendingPath(n));
                continue;
            }
            writePending(n, kDue, item.entry);
        } else if (words[0] == kWriting && words.size() == 2 && headerNumber(words[1]) >= 0) {
            item.logSizeBefore = headerNumber(words[1]);
        } else if (!(words[0] == kDue && words.size() == 1)) {
            continue;
        }
        queue_.push_back(std::move(item));
    }
}

BillLogWriter::Ticket BillLogWriter::prepare(Text entry, const std::optional<LedgerWrite>& ledger) {
    Ticket ticket;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ticket.number = nextNumber_++;
        ticket.id = nextId_++;
    }
    Text header = kDue;
    if (ledger) {
        header = Text(kPrepared) + " " + std::to_string(ledger->text.size()) + " " +
                 std::to_string(textHash(ledger->text)) + "\n" + ledger->path;
        ticket.awaitsLedger = true;
    }
    if (!writePending(ticket.number, header, entry)) {
        ticket.number = 0;
        ticket.awaitsLedger = false;
    }
    ticket.entry = std::move(entry);
    return ticket;
}

void BillLogWriter::commit(Ticket ticket) {
    // Due whatever became of the ledger write: the settlement shows in the lists either way.
    if (ticket.awaitsLedger) writePending(ticket.number, kDue, ticket.entry);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Item{ticket.number, ticket.id, std::move(ticket.entry)});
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

bool BillLogWriter::lastWritten(long id, Written& out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (id <= 0 || id != lastWrittenId_) return false;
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
        if (item.number) fs_.removeFile(pendingPath(item.number));
        written = Written{false, size, textHash(old)};
        return true;
    }
    if (item.number) {
        // Should the log's write go through and the removal of the pending file not, the size
        // the log had before tells the next attempt that the entry is in.
        if (!writePending(item.number, Text(kWriting) + " " + std::to_string(size), item.entry))
            return false;
        item.logSizeBefore = size;
    }
    if (!fs_.writeWhole(path_, item.entry + old)) return false;
    if (item.number) fs_.removeFile(pendingPath(item.number));
    written = Written{read == ReadResult::Missing, size + entrySize,
                      textHashGoingOn(textHash(item.entry), old.data(), old.size())};
    return true;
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
        const bool written = writeOne(item, state);

        lock.lock();
        if (written) {
            lastWrittenId_ = item.id;
            lastWritten_ = state;
        } else {
            queue_.push_front(std::move(item));
            stalled_ = true;
            int toReport = 0;
            for (Item& waiting : queue_) {
                if (waiting.reported) continue;
                waiting.reported = true;
                ++toReport;
            }
            // Reported before the writer counts as idle, so a drain() sees the reports made.
            if (onFailure_) {
                lock.unlock();
                for (int i = 0; i < toReport; ++i) onFailure_();
                lock.lock();
            }
        }
        busy_ = false;
        if (queue_.empty() || stalled_) idle_.notify_all();
    }
}

}  // namespace bk
