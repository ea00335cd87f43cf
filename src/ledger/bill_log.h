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

// The ledger text a settlement is about to write, so that a crash between writing its bill-log
// entry and the ledger can tell afterwards whether the ledger write took place.
struct LedgerWrite {
    Text path;
    Text text;
};

// Entries reach the log through pending files beside it ("账单.txt.<n>.pending"), written
// before the settlement's ledger write and removed once the entry is in the log, so that a
// crash between the two loses no entry and a crash before the ledger write adds none:
//   prepare()  writes the pending file, marked with the ledger text about to be written;
//   commit()   marks it as due (whatever became of the ledger write) and queues it;
//   at construction (the program's start) the entries a crash left due are queued first, and
//   so are those whose ledger write is found on the disk; the others are dropped.
// The worker writes entries strictly in order. An entry that cannot be written (the log
// cannot be read or written) stays pending, and the ones after it wait behind it: every later
// queue or start-up retries from the oldest, so the log never loses an entry or gets one out
// of order. Each entry that does not land when first due is reported once.
class BillLogWriter {
  public:
    // onFailure runs on the worker thread for every entry that could not be written;
    // the owner posts the message to the GUI thread from there.
    BillLogWriter(FileSystem& fs, Text path, std::function<void()> onFailure);
    ~BillLogWriter();  // finishes the queue (as far as it can be written) before returning
    BillLogWriter(const BillLogWriter&) = delete;
    BillLogWriter& operator=(const BillLogWriter&) = delete;

    struct Ticket {
        long number = 0;  // 0: the pending file could not be written; the entry lives in memory
        long id = 0;      // the entry's own number in this run, pending file or not
        Text entry;
        bool awaitsLedger = false;
    };
    // What the log held right after an entry was put in front of it.
    struct Written {
        bool logWasMissing = false;  // the entry made the log
        long long size = 0;
        unsigned long long hash = 0;
    };
    Ticket prepare(Text entry, const std::optional<LedgerWrite>& ledger);
    void commit(Ticket ticket);
    // The settlement did not take place (its ledger write failed): the entry is dropped. A
    // pending file that cannot be removed is dropped at the next start all the same, since
    // the ledger it waits for is not on the disk.
    void cancel(Ticket ticket);
    // prepare (with no ledger write) and commit in one.
    void enqueue(Text entry);
    // Blocks until every entry queued so far is written, or the writer waits behind one that
    // could not be.
    void drain();
    // The log as the entry of ticket `id` left it, when that entry is the last one written in
    // this run; false otherwise (not written yet, or a later entry came after it).
    bool lastWritten(long id, Written& out) const;
    const Text& path() const { return path_; }

  private:
    struct Item {
        long number;
        long id;
        Text entry;
        long long logSizeBefore = -1;  // known once the worker has started writing it
        bool reported = false;
    };
    Text pendingPath(long number) const;
    bool writePending(long number, const Text& header, const Text& entry);
    void recover();
    bool writeOne(Item& item, Written& written);
    void run();

    FileSystem& fs_;
    Text path_;
    std::function<void()> onFailure_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Item> queue_;
    long nextNumber_ = 1;
    long nextId_ = 1;
    long lastWrittenId_ = 0;
    Written lastWritten_;
    bool busy_ = false, stalled_ = false, stopping_ = false;
    std::thread worker_;
};

}  // namespace bk
