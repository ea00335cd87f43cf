#include "ledger/bill_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>

#include "support/memory_disk.h"

namespace bk {
namespace {

// Files in memory. Writes can be made slow (to catch a writer that does not wait for its
// queue) or made to fail for entries holding a given text.
class MemoryFiles : public FileSystem {
  public:
    ReadResult readWhole(const Text& path, Text& out) const override {
        std::lock_guard<std::mutex> lock(m_);
        read_.push_back(path);
        auto it = files_.find(path);
        if (it == files_.end()) return out.clear(), ReadResult::Missing;
        if (unreadable_) return out.clear(), ReadResult::Failed;
        out = it->second;
        return ReadResult::Read;
    }
    bool writeWhole(const Text& path, const Text& bytes) override {
        if (slow_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> lock(m_);
        if (!failWhen_.empty() && bytes.find(failWhen_) == 0) return false;
        files_[path] = bytes;
        return true;
    }
    bool isDirectory(const Text&) const override { return false; }
    bool makeDirectory(const Text&) override { return false; }
    std::vector<Text> listFiles(const Text& folder) const override {
        std::lock_guard<std::mutex> lock(m_);
        return namesInFolder(files_, folder);
    }
    bool removeFile(const Text& path) override {
        std::lock_guard<std::mutex> lock(m_);
        files_.erase(path);
        return true;
    }
    std::size_t pendingCount() const {
        std::lock_guard<std::mutex> lock(m_);
        std::size_t n = 0;
        for (const auto& f : files_) n += f.first.find(".pending") != Text::npos;
        return n;
    }
    void failWhen(const Text& start) {
        std::lock_guard<std::mutex> lock(m_);
        failWhen_ = start;
    }

    Text content(const Text& path) const {
        std::lock_guard<std::mutex> lock(m_);
        auto it = files_.find(path);
        return it == files_.end() ? Text() : it->second;
    }
    void put(const Text& path, const Text& bytes) { files_[path] = bytes; }
    bool has(const Text& path) const {
        std::lock_guard<std::mutex> lock(m_);
        return files_.count(path) > 0;
    }
    std::vector<Text> readPaths() const {
        std::lock_guard<std::mutex> lock(m_);
        return read_;
    }

    bool slow_ = false;
    std::atomic<bool> unreadable_{false};  // files that are there cannot be read

  private:
    mutable std::mutex m_;
    Text failWhen_;  // a write whose new first entry starts with this fails
    std::map<Text, Text> files_;
    mutable std::vector<Text> read_;  // every path asked for, in order
};

const Text kLog = "run\\账单.txt";

TEST(BillLogText, SelectedBillEntryLineByLine) {
    const DateTime t{2016, 2, 8, 9, 5, 7};
    const Text bills = billBlock({"张三", "100", "3/10", "110"}, DepositLabel::Balance);
    const Text history = historyBlock({"张三", "110", "3-8-0-8-5  大  单  虎", "3/10"});
    const Text entry = billLogEntry(billSection(t, bills), historySection(t, history));
    EXPECT_EQ(entry,
              "账单：\r\n日期：2016年2月8日9时5分7秒\r\n"
              "玩家名称:张三\r\n余额:100\r\n玩家投注内容：3/10\r\n总余额:110\r\n"
              "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
              "开奖历史：\r\n日期：2016年2月8日9时5分7秒\r\n"
              "玩家名称:张三\r\n总余额：110\r\n开奖历史:3-8-0-8-5  大  单  虎\r\n投注内容:3/10\r\n"
              "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(billBlock({"a", "1", "", "2"}, DepositLabel::Deposit),
              "玩家名称:a\r\n押金:1\r\n玩家投注内容：\r\n总余额:2\r\n\r\n");
}

TEST(BillLogText, EntryWithoutBills) {
    const DateTime t{2016, 2, 8, 0, 0, 0};
    EXPECT_EQ(billLogEntry(billSection(t, ""), historySection(t, "")),
              "账单：\r\n日期：2016年2月8日\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
              "开奖历史：\r\n日期：2016年2月8日\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(BillLogWriter, EntriesLandNewestFirstInQueueOrder) {
    MemoryFiles fs;
    fs.put(kLog, "old\r\n");
    int failures = 0;
    Text expected = "old\r\n";
    {
        BillLogWriter writer(fs, kLog, [&] { ++failures; });
        for (int i = 0; i < 200; ++i) {
            const Text e = "entry " + std::to_string(i) + "\r\n";
            writer.enqueue(e);
            expected = e + expected;
        }
        writer.drain();
        EXPECT_EQ(fs.content(kLog), expected);
        EXPECT_EQ(fs.pendingCount(), 0u);
    }
    EXPECT_EQ(failures, 0);
}

// An entry that cannot be written keeps its place: the entries after it wait behind it, every
// new entry tries again from the oldest, and each entry that did not land when due is
// reported once.
TEST(BillLogWriter, AnEntryThatCannotBeWrittenKeepsItsPlace) {
    MemoryFiles fs;
    fs.failWhen("bad");
    std::atomic<int> failures{0};
    BillLogWriter writer(fs, kLog, [&] { ++failures; });
    writer.enqueue("one ");
    writer.drain();
    writer.enqueue("bad ");
    writer.drain();
    EXPECT_EQ(failures.load(), 1);
    writer.enqueue("two ");
    writer.drain();
    EXPECT_EQ(failures.load(), 2);
    EXPECT_EQ(fs.content(kLog), "one ");

    fs.failWhen("");
    writer.enqueue("three ");
    writer.drain();
    EXPECT_EQ(failures.load(), 2);
    EXPECT_EQ(fs.content(kLog), "three two bad one ");
    EXPECT_EQ(fs.pendingCount(), 0u);
}

TEST(BillLogWriter, DestructionFinishesTheQueue) {
    MemoryFiles fs;
    fs.slow_ = true;
    {
        BillLogWriter writer(fs, kLog, nullptr);
        for (char c = 'a'; c <= 'e'; ++c) writer.enqueue(Text(1, c));
    }  // no drain: the destructor must still write everything queued
    EXPECT_EQ(fs.content(kLog), "edcba");
}

TEST(BillLogWriter, MissingLogIsCreated) {
    MemoryFiles fs;
    BillLogWriter writer(fs, kLog, nullptr);
    writer.drain();  // nothing queued: returns at once
    writer.enqueue("first");
    writer.drain();
    EXPECT_EQ(fs.content(kLog), "first");
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

// A log that is there but cannot be read is not rewritten from nothing: the entry is
// reported as not saved, stays pending, and lands before the next one once the log reads.
TEST(BillLogWriter, UnreadableLogIsLeftAloneAndTheEntryKept) {
    MemoryFiles fs;
    fs.put(kLog, "earlier ");
    std::atomic<int> failures{0};
    BillLogWriter writer(fs, kLog, [&] { ++failures; });
    fs.unreadable_ = true;
    writer.enqueue("kept ");
    writer.drain();
    EXPECT_EQ(failures.load(), 1);
    EXPECT_EQ(fs.content(kLog), "earlier ");

    fs.unreadable_ = false;
    writer.enqueue("next ");
    writer.drain();
    EXPECT_EQ(failures.load(), 1);
    EXPECT_EQ(fs.content(kLog), "next kept earlier ");
}

// The same for a log on the real disk that holds what is not a text: a NUL (reading would end
// there, and rewriting would drop every entry after it), or a byte that swallows the one
// after it. The log stays byte for byte, the entry is reported and stays pending.
TEST(BillLogWriter, DamagedLogIsNeverRewritten) {
    namespace fs = std::filesystem;
    const Text earlier = "账单：\r\n日期：2016年2月8日\r\n玩家名称:甲\r\n";
    const Text damaged[] = {earlier + Text(1, '\0') + earlier, "\x80" + earlier, earlier + "\xB0"};
    for (const Text& log : damaged) {
        const fs::path dir =
            fs::temp_directory_path() /
            ("bk_log_" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        ASSERT_TRUE(fs::create_directory(dir));
        auto disk = makeSystemFileSystem();
        const Text path = dir.string() + "\\账单.txt";
        ASSERT_TRUE(disk->writeWhole(path, log));
        std::atomic<int> failures{0};
        {
            BillLogWriter writer(*disk, path, [&] { ++failures; });
            writer.enqueue("账单：\r\n");
            writer.drain();
        }
        Text back;
        ASSERT_EQ(disk->readWhole(path, back), ReadResult::Read);
        EXPECT_EQ(back, log);
        EXPECT_EQ(failures.load(), 1);
        EXPECT_EQ(disk->listFiles(dir.string()).size(), 2u);  // the log and the pending entry
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace bk

namespace bk {
namespace {

const Text kLedgerFolder = "run/shuju";
const Text kLedger = "run/shuju/2016年2月28日";

// What a start makes of the pending files an earlier run left: an entry whose ledger write is
// on the disk is written, one whose ledger is as before the write is dropped, one whose ledger
// is neither (edited since) is kept aside; so is every file the writer did not name itself
// ("01" beside "1") or cannot read as one of its own. No path written in a file is opened:
// the ledger is looked for by its day's name in the program's own data folder.
TEST(BillLogWriter, AStartFinishesKeepsAsideOrDropsWhatItFinds) {
    const Text before = "before", after = "after";
    const Text mark = *ledgerWriteMarkText({kLedger, fingerprintOf(before), fingerprintOf(after)});
    const Text oldMark =
        "prepared " + std::to_string(after.size()) + " " + std::to_string(textHash(after));
    struct Case {
        const char* what;
        std::map<Text, Text> pending;  // by number as named
        Text ledger;
        Text log;                     // as the start leaves it
        std::vector<Text> keptAside;  // the backups' contents, in order
        bool forLedger;
    };
    const Case cases[] = {
        {"the ledger written", {{"1", "prepared " + mark + "\nA "}}, after, "A old", {}, false},
        {"the ledger not written", {{"1", "prepared " + mark + "\nA "}}, before, "old", {}, false},
        {"the ledger edited since",
         {{"1", "prepared " + mark + "\nA "}},
         after + "\r\n",
         "old",
         {"prepared " + mark + "\nA "},
         true},
        {"1 and 01", {{"1", "due\nA "}, {"01", "due\nB "}}, after, "A old", {"due\nB "}, false},
        {"not a pending entry",
         {{"2", "written\nB "}, {"3", "no line"}},
         after,
         "old",
         {"written\nB ", "no line"},
         false},
        {"an older version's, its ledger found in this folder",
         {{"1", oldMark + "\nD:\\elsewhere\\shuju\\2016年2月28日\nA "}},
         after,
         "A old",
         {},
         false},
        {"an older version's naming no ledger",
         {{"1", oldMark + "\n/dev/zero\nA "}},
         after,
         "old",
         {oldMark + "\n/dev/zero\nA "},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles fs;
        fs.put(kLog, "old");
        fs.put(kLedger, c.ledger);
        for (const auto& p : c.pending) fs.put(kLog + "." + p.first + ".pending", p.second);
        std::vector<Text> kept;
        bool forLedger = false;
        {
            BillLogWriter writer(fs, kLog, nullptr, kLedgerFolder);
            writer.drain();
            kept = writer.keptAside();
            forLedger = writer.keptAsideForLedger();
        }
        EXPECT_EQ(fs.content(kLog), c.log);
        EXPECT_EQ(fs.pendingCount(), 0u);
        ASSERT_EQ(kept.size(), c.keptAside.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i], "run\\账单.备份" + std::to_string(i + 1) + ".txt");
            EXPECT_EQ(fs.content(kept[i]), c.keptAside[i]);
        }
        EXPECT_EQ(forLedger, c.forLedger);
        for (const Text& path : fs.readPaths()) {
            EXPECT_EQ(path.find("elsewhere"), Text::npos);
            EXPECT_EQ(path.find("/dev/"), Text::npos);
        }
    }
}

// 撤销 takes its entry back through the writer: the log loses exactly the entry, a log the
// entry made is removed again, and a log changed since keeps the entry and says so.
TEST(BillLogWriter, ATakeBackRemovesExactlyTheEntry) {
    struct Case {
        const char* what;
        Text logBefore;  // nullopt-like: "" with made
        bool made;
        Text change;  // appended to the log before the take-back runs ("" for none)
        Text result;
        bool resultMissing;
        int failures;
    };
    const Case cases[] = {
        {"on an earlier log", "old", false, "", "old", false, 0},
        {"the entry made the log", "", true, "", "", true, 0},
        {"the log changed since", "old", false, "x",
         "E old"
         "x",
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles fs;
        if (!c.made) fs.put(kLog, c.logBefore);
        std::atomic<int> failures{0};
        BillLogWriter writer(
            fs, kLog, [&] { ++failures; }, kLedgerFolder);
        writer.enqueue("E ");
        writer.drain();
        BillLogWriter::Written written;
        ASSERT_TRUE(writer.lastWritten("E ", written));
        EXPECT_EQ(written.logWasMissing, c.made);
        const Text log = fs.content(kLog);
        if (!c.change.empty()) fs.put(kLog, log + c.change);
        writer.commit(writer.prepareTakeBack("E ", log, written, std::nullopt));
        writer.drain();
        EXPECT_EQ(fs.has(kLog), !c.resultMissing);
        if (!c.resultMissing) {
            EXPECT_EQ(fs.content(kLog), c.result);
        }
        EXPECT_EQ(failures.load(), c.failures);
        EXPECT_EQ(fs.pendingCount(), 0u);
    }
}

}  // namespace
}  // namespace bk
