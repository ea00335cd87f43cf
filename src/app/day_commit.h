// One change of the day: every operation that changes money or open bills (add, recharge,
// withdraw, 计算, 单个计算, "全部删除", 撤销) goes through here. The operation checks with the
// ladder below, says what it wants (the ledger texts, its bill-log entry, the changes to the
// working lists, whether it can be taken back), and commit() writes it in the one order a
// crash may cut anywhere, then shows it:
//   1. what undo needs is taken (the lists and the ledgers as they were);
//   2. the bill-log entry goes to a pending file, marked with the ledger writes to come;
//   3. the working lists' changes go to their file, marked with the same ledger writes;
//   4. the ledgers are written;
//   5. the lists' changes are made in the controls, the bill-log entry is queued, and the
//      operation becomes the one 撤销 takes back.
// A refusal or a failed ledger write changes nothing at all, and says so once.
//
// An open bill's money goes to the file that holds its player's record: today's, or, on an
// evening that ran past midnight, the file of the day the bill was added
// (eveningLedgerPaths). New players always start today's file.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "app/day_ledger.h"
#include "app/lists_file.h"
#include "app/undo.h"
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
    // The same for the ledger at `path`.
    const DayLedger* ledgerAt(const Text& path);
    // A record update that would overflow a stored figure: "金额超出范围！".
    bool inRange(UpdateStatus status);
    // An open bill whose player has a record in no file of the evening: its money would be
    // written nowhere. "数据保存失败！".
    void noRecord();
    // Applies `update` to the newest ledger of the evening that holds the player's record,
    // and has that file replaced. False when it refused (a file that cannot be read, an
    // overflow, no record anywhere), having said why.
    bool updateRecord(const RecordUpdate& update);

    // ---- what the operation wants ----
    ListsEdit& lists() { return lists_; }
    // Today's ledger (the file ledger() read, should it have read one) becomes `text`.
    void replaceLedger(Text text);
    // The ledger at `path` becomes `text`.
    void replaceLedger(const Text& path, Text text);
    // A ledger file goes back to `bytes` (nullopt: no file), for 撤销.
    void restoreLedger(const Text& path, std::optional<Text> bytes);
    // The bill-log entry of a settlement.
    void logEntry(Text entry);
    // The operation is the one 撤销 takes back, with the add fields when it empties them.
    void undoable(UndoRecord::Kind kind, bool keepsAddFields);

    // Writes and shows, in the order above. False when a ledger could not be written:
    // "数据保存失败！" has been said and nothing has changed.
    bool commit();

  private:
    struct Write {
        Text path;
        std::optional<Text> text;  // nullopt: the file is removed
    };
    // The file's bytes before the run (nullopt: none); false when they are unknown.
    bool bytesBefore(const Text& path, std::optional<Text>& out);
    // Puts the files of writes_[0, count) back as they were, after a later write failed.
    void takeBack(std::size_t count);

    App& app_;
    std::optional<Text> todayPath_;
    std::map<Text, DayLedger> read_;
    ListsEdit lists_;
    std::vector<Write> writes_;
    std::optional<Text> entry_;
    std::optional<UndoRecord::Kind> undoKind_;
    bool keepsAddFields_ = false;
};

}  // namespace bk
