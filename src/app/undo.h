// "撤销": one step back from the last settlement (计算, 单个计算), "全部删除" or "批量增加". Such
// an operation keeps what it is about to change (the working lists, DrawSummary, the results
// 复制结果 copies, the ledger files it writes byte for byte, the add fields when it empties
// them) and what it leaves (those files, its bill-log entry) as an UndoRecord (lists_file.h),
// kept with the working lists on the disk too; undo puts the first back while the disk still
// holds the second and nothing else has changed the lists since.
#pragma once

#include <optional>

#include "app/lists_file.h"

namespace bk {

struct App;

// What an undoable operation starts from, taken just before its first change: the lists, the
// selection, DrawSummary and the add fields when it empties them. The rest (its ledgers, its
// bill-log entry) is filled in by the commit that makes the operation.
UndoRecord undoStart(App& app, UndoRecord::Kind kind, bool keepsAddFields);

// Menu item "撤销" (menus "一" and "二").
void onUndo(App& app);

}  // namespace bk
