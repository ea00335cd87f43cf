// "撤销": one step back from the last settlement (计算, 单个计算) or "全部删除". Such an operation
// keeps what it is about to change (the working lists, DrawSummary, the ledger files it
// writes byte for byte, the add fields when it empties them) and what it leaves (those files,
// its bill-log entry); undo puts the first back while the disk still holds the second and nothing
// else has changed the lists since.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/lists_file.h"

namespace bk {

struct App;

struct UndoRecord {
    enum class Kind { Settlement, DeleteAll };
    Kind kind = Kind::Settlement;
    WorkingLists lists;  // before the operation
    int billsSelection = -1;
    Text drawSummary;
    std::optional<std::array<Text, 3>> addFields;  // PlayerNameEdit, DepositEdit, BetContentEdit
    // Each ledger file the operation wrote, as it was and as it left it (nullopt: no file).
    struct Ledger {
        Text path;
        std::optional<Text> before, after;
    };
    std::vector<Ledger> ledgers;
    long logTicket = 0;  // 0: no bill-log entry
    Text logEntry;
    long long revision = 0;  // of the lists as the operation left them
};

// What an undoable operation starts from, taken just before its first change: the lists, the
// selection, DrawSummary and the add fields when it empties them. The rest (its ledgers, its
// bill-log entry) is filled in by the commit that makes the operation.
UndoRecord undoStart(App& app, UndoRecord::Kind kind, bool keepsAddFields);

// Menu item "撤销" (menus "一" and "二").
void onUndo(App& app);

}  // namespace bk
