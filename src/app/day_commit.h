// One change of the day: every operation that changes money or open bills (add, recharge,
// withdraw, 计算, 单个计算, "全部删除", 撤销) goes through here. The operation checks with the
// ladder below, says what it wants (the day's ledger text, its bill-log entry, the changes to
// the working lists, whether it can be taken back), and commit() writes it in the one order
// a crash may cut anywhere, then shows it:
//   1. what undo needs is taken (the lists and the ledger as they were);
//   2. the bill-log entry (or, for 撤销, the taking back of one) goes to a pending file,
//      marked with the ledger write to come (the day, the file before and after it);
//   3. the working lists' changes and the undo step go to their file, marked the same way;
//   4. the ledger is written;
//   5. the lists' changes are made in the controls, the bill-log entry is queued, and the
//      operation becomes the one 撤销 takes back.
// A refusal or a failed ledger write changes nothing at all, and says so once.
#pragma once

#include <initializer_list>
#include <optional>

#include "app/day_ledger.h"
#include "app/lists_file.h"
#include "app/undo.h"
#include "ledger/bill_log.h"
#include "ledger/ledger_file.h"

namespace bk {

struct App;

class DayCommit {
  public:
    explicit DayCommit(App& app);
    DayCommit(const DayCommit&) = delete;
    DayCommit& operator=(const DayCommit&) = delete;

    // ---- the ladder: each refuses with its message (false / null) ----
    // Figures that overflowed to infinity or became NaN: "金额超出范围！".
    bool finite(std::initializer_list<double> values);
    // Today's ledger, read at the first call and only then. Null, with "数据保存失败！", when
    // the file is there but cannot be read: it may hold records a new text would lose.
    const DayLedger* ledger();
    // A record update that would overflow a stored figure: "金额超出范围！".
    bool inRange(UpdateStatus status);

    // ---- what the operation wants ----
    ListsEdit& lists() { return lists_; }
    // Today's ledger becomes `text`.
    void replaceLedger(Text text);
    // A ledger file that holds `now` goes back to `bytes` (nullopt: no file), for 撤销.
    void restoreLedger(const Text& path, std::optional<Text> bytes, const LedgerFingerprint& now);
    // The bill-log entry of a settlement.
    void logEntry(Text entry);
    // For 撤销: `entry` comes off the top of the bill log, which is `log` as the entry left it.
    void takeBackLogEntry(Text entry, Text log, const BillLogWriter::Written& logAsLeft);
    // The operation is the one 撤销 takes back, with the add fields when it empties them.
    void undoable(UndoRecord::Kind kind, bool keepsAddFields);

    // Writes and shows, in the order above. False when the ledger could not be written:
    // "数据保存失败！" has been said and nothing has changed.
    bool commit();

  private:
    App& app_;
    std::optional<DayLedger> day_;
    ListsEdit lists_;
    bool writesLedger_ = false;
    Text ledgerPath_;
    std::optional<Text> ledgerText_;
    std::optional<LedgerFingerprint> ledgerNow_;  // what the file holds before the write
    std::optional<Text> entry_;
    struct TakeBack {
        Text entry, log;
        BillLogWriter::Written logAsLeft;
    };
    std::optional<TakeBack> takeBack_;
    std::optional<UndoRecord::Kind> undoKind_;
    bool keepsAddFields_ = false;
};

}  // namespace bk
