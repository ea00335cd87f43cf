// The bill log writer: one worker thread with a FIFO queue, so that entries land one at
// a time in settlement order. Entries are complete texts built on the GUI thread; the
// worker only reads the log, puts the entry in front and writes it back.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/services.h"
#include "base/text.h"
#include "base/text_hash.h"
#include "ledger/ledger_mark.h"

namespace bk {

// ---- entry texts ----
// The cells of one BillsList row that a bill block shows (columns 0, 1, 3, 5).
struct BillRow {
    Text name, deposit, betContent, balance;
};
// The cells of one BillStatsList row that a history block shows (columns 1, 2, 3, 4).
struct HistoryRow {
    Text name, balance, drawLine, betContent;
};
// The deposit cell's label differs between the two logs: "\r\n余额:" in the selected bill's
// entry, "\r\n押金:" in the entry of all bills.
enum class DepositLabel { Balance, Deposit };

Text billBlock(const BillRow& row, DepositLabel label);
Text historyBlock(const HistoryRow& row);
// Sections around blocks already joined in the order they are to appear.
Text billSection(const DateTime& when, const Text& blocks);
Text historySection(const DateTime& when, const Text& blocks);
// BillSection, six line breaks, HistorySection, six line breaks.
Text billLogEntry(const Text& billSectionText, const Text& historySectionText);

// Entries reach the log through pending files beside it ("账单.txt.<n>.pending"), written
// before the settlement's ledger write and removed once the entry is in the log, so that a
// crash between the two loses no entry and a crash before the ledger write adds none:
//   prepare()  writes the pending file, marked with the ledger writes to come (LedgerMarks);
//   commit()   marks it as due (whatever became of the ledger write) and queues it;
//   at construction (the program's start) the entries a crash left due are queued first, and
//   so are those whose ledger writes are found on the disk; those whose ledgers are as they
//   were before the writes are dropped, and those whose ledgers are neither are kept aside.
// 撤销 takes an entry back off the top of the log the same way (prepareTakeBack), so that a
// crash between its ledger write and the log's leaves them agreeing too.
// The worker writes entries strictly in order. An entry that cannot be written (the log
// cannot be read or written) stays pending, and the ones after it wait behind it: every later
// queue or start-up retries from the oldest, so the log never loses an entry or gets one out
// of order. Each entry that does not land when first due is reported once.
//
// After each entry the writer notes beside the log ("账单.txt.last") what the log then held,
// so that a later run can still tell whether the log is as that entry left it (撤销 after a
// restart).
class BillLogWriter {
  public:
    // onFailure runs on the worker thread for every entry that could not be written;
    // the owner posts the message to the GUI thread from there. Marked ledger writes are
    // looked for in ledgerFolder.
    BillLogWriter(FileSystem& fs, Text path, std::function<void()> onFailure,
                  Text ledgerFolder = Text());
    ~BillLogWriter();  // finishes the queue (as far as it can be written) before returning
    BillLogWriter(const BillLogWriter&) = delete;
    BillLogWriter& operator=(const BillLogWriter&) = delete;

    // What the log held right after an entry was put in front of it.
    struct Written {
        bool logWasMissing = false;  // the entry made the log
        long long size = 0;
        unsigned long long hash = 0;
    };
    struct Ticket {
        long number = 0;  // 0: the pending file could not be written; the entry lives in memory
        Text entry;
        bool awaitsLedger = false;
        // A take-back: the log as the entry left it, and what it becomes without the entry.
        bool takeBack = false;
        Written logAsLeft;
        unsigned long long restHash = 0;
        bool removeLog = false;  // the rest is empty and the entry had made the log
    };
    Ticket prepare(Text entry, const std::optional<LedgerMarks>& ledgers);
    // The entry, which the log `logAsLeft` begins with, is to come off the top of the log.
    Ticket prepareTakeBack(Text entry, const Text& log, const Written& logAsLeft,
                           const std::optional<LedgerMarks>& ledgers);
    void commit(Ticket ticket);
    // The operation did not take place (its ledger write failed): the ticket is dropped. A
    // pending file that cannot be removed is dropped at the next start all the same, since
    // the ledger it waits for is not on the disk.
    void cancel(Ticket ticket);
    // prepare (with no ledger write) and commit in one.
    void enqueue(Text entry);
    // Blocks until every entry queued so far is written, or the writer waits behind one that
    // could not be.
    void drain();
    // The log as `entry` left it, when that entry is the last one written (in this run or,
    // by the note beside the log, an earlier one); false otherwise.
    bool lastWritten(const Text& entry, Written& out) const;
    const Text& path() const { return path_; }
    // What the start found and could not use, kept aside under these paths (backup files
    // beside the log), and whether any of it waited for a ledger that is neither as it was
    // before its write nor as it was after.
    std::vector<Text> keptAside() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return keptAside_;
    }
    bool keptAsideForLedger() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return keptAsideForLedger_;
    }

  private:
    struct Item {
        long number = 0;
        Text entry;
        long long logSizeBefore = -1;  // known once the worker has started writing it
        bool reported = false;
        bool takeBack = false;
        Written logAsLeft;
        unsigned long long restHash = 0;
        bool removeLog = false;
    };
    Text pendingPath(long number) const;
    Text notePath() const;
    bool writePending(long number, const Text& header, const Text& entry);
    // Copies the file's bytes to the first free backup beside the log and removes the file;
    // the backup's path, empty when the copy could not be written (the file then stays).
    Text keepAside(const Text& path, const Text& bytes);
    void keepAsideAtStart(const Text& path, const Text& bytes, bool forLedger);
    void recover();
    void readNote();
    bool writeOne(Item& item, Written& written);
    enum class Outcome { Done, Stalled, Refused };
    Outcome takeBackOne(Item& item);
    void run();

    FileSystem& fs_;
    Text path_;
    std::function<void()> onFailure_;
    Text ledgerFolder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Item> queue_;
    long nextNumber_ = 1;
    // The last entry written, by its size and hash, and the log it left.
    bool lastKnown_ = false;
    long long lastEntrySize_ = 0;
    unsigned long long lastEntryHash_ = 0;
    Written lastWritten_;
    bool busy_ = false, stalled_ = false, stopping_ = false;
    std::vector<Text> keptAside_;
    bool keptAsideForLedger_ = false;
    std::thread worker_;
};

}  // namespace bk
