// Every text the program shows the banker in a message box, in one place, so that the same
// failure reads the same wherever it happens.
#pragma once

#include "base/text.h"

namespace bk {

// ---- refusals: nothing was changed ----
extern const char* const kMessageIncomplete;      // "信息不完整！"
extern const char* const kMessageBadBetContent;   // "投注内容肯定有错的！"
extern const char* const kMessagePlayerExists;    // "该用户已存在！"
extern const char* const kMessageIllegalContent;  // "内容含有非法字符！"
extern const char* const kMessageOutOfRange;      // "金额超出范围！"
extern const char* const kMessageSelectPlayer;    // "先选择用户！"
extern const char* const kMessageNotEnoughMoney;  // "钱不够啊！"
extern const char* const kMessageDrawMissing;     // "信息缺漏！"
extern const char* const kMessageNoSelection;     // "在上面的账单选择个要计算的"
extern const char* const kMessageSelectRecord;    // "请选择！"
extern const char* const kMessageBadAmount;       // "金额有误！": not a plain number
extern const char* const kMessageBadOdds;         // "倍数有误！": an odds box not above 0

// ---- news, questions and help ----
extern const char* const kMessagePlayerRestored;  // "账号已在数据，已自动添加！"
extern const char* const kQuestionDeleteAll;  // "确定删除全部账单并清空今日数据吗？"
extern const char* const kMessageHelp;        // the help label's text

// ---- the safety net: the lists kept on disk, and 撤销 ----
extern const char* const kQuestionRestoreLists;  // "恢复上次未结算的账单和统计吗？"
// An earlier day's: "恢复" + the day ("2026年3月5日") + "未结算的账单和统计吗？".
extern const char* const kQuestionRestoreListsOfDayBefore;
extern const char* const kQuestionRestoreListsOfDayAfter;
extern const char* const kQuestionUndoSettlement;  // "确定撤销上次结算吗？"
extern const char* const kQuestionUndoDeleteAll;   // "确定撤销全部删除吗？"
extern const char* const kMessageNothingToUndo;    // "没有可以撤销的操作！"
extern const char* const kMessageUndoDataChanged;  // "数据已变化，无法撤销！"

// ---- files that could not be written ----
extern const char* const kMessageSaveFailed;     // "数据保存失败！"
extern const char* const kMessageBillLogFailed;  // "账单保存失败！"

// ---- the statistics window's reports ----
extern const char* const kMessageReadFailed;  // "数据读取失败！": a day's ledger is damaged
extern const char* const kMessageExported;    // "已导出：", followed by the file's path
extern const char* const kMessageExportFailed;  // "导出失败！"

// ---- working with the chat: 批量增加, 复制账单, 复制结果 ----
extern const char* const kBulkLineNew;  // "可以增加": a line 全部增加 adds as a new player
extern const char* const kBulkLineRestored;     // "从数据恢复": restored from today's ledger
extern const char* const kMessageRepeatedName;  // "名字重复！": on an earlier line of the paste
// "已增加N个玩家。", or "已增加N个玩家，M行有误未增加。" when M lines stayed.
Text bulkAddedMessage(int added, int refused);
extern const char* const kQuestionUndoBulkAdd;  // "确定撤销批量增加吗？"
extern const char* const kMessageNoResults;     // "没有可以复制的结果！"
extern const char* const kMessageNoBills;       // "没有可以复制的账单！"
extern const char* const kMessageCopyFailed;    // "复制失败！": the clipboard could not be had
// ---- what a start could not use, kept aside: followed by the backups' paths, one a line ----
// Damaged, or holding what typing would refuse.
extern const char* const kMessageKeptAside;  // "上次的数据无法恢复，已另存为："
// The day's ledger was changed after the last run ended in the middle of a settlement.
extern const char* const kMessageListsLedgerChanged;
// "数据已变化，上次未结算的账单无法恢复，已另存为："
// ---- what the program remembers, and the backup ----
extern const char* const kMessageSettingsReadFailed;  // "设置读取失败，已使用默认倍数！"
extern const char* const kMessageSettingsSaveFailed;  // "设置保存失败！"
extern const char* const kQuestionOddsDefaults;       // "确定恢复默认倍数吗？"
extern const char* const kMessageBackedUp;      // "已备份到：", followed by the folder's path
extern const char* const kMessageBackupFailed;  // "备份失败！"

}  // namespace bk
