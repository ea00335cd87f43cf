/*
 * Defines the message texts that messages.h declares. Each is a constant pointer to a constant
 * literal, so neither the pointer nor the text can change at run time. The one text that depends
 * on counts, the bulk-add summary, is built by a function.
 */
#include "app/messages.h"

namespace bk {

const char* const kMessageIncomplete = "信息不完整！";
const char* const kMessageBadBetContent = "投注内容肯定有错的！";
const char* const kMessagePlayerExists = "该用户已存在！";
const char* const kMessageIllegalContent = "内容含有非法字符！";
const char* const kMessageOutOfRange = "金额超出范围！";
const char* const kMessageSelectPlayer = "先选择用户！";
const char* const kMessageNotEnoughMoney = "钱不够啊！";
const char* const kMessageDrawMissing = "信息缺漏！";
const char* const kMessageNoSelection = "在上面的账单选择个要计算的";
const char* const kMessageSelectRecord = "请选择！";
const char* const kMessageBadAmount = "金额有误！";
const char* const kMessageBadOdds = "倍数有误！";

const char* const kMessagePlayerRestored = "账号已在数据，已自动添加！";
const char* const kQuestionDeleteAll = "确定删除全部账单并清空今日数据吗？";
// Three adjacent literals are joined into one string at compile time, and the \r\n pairs put each
// on its own line of the help label.
const char* const kMessageHelp =
    "押金：带进来的钱\r\n"
    "投注内容：用空格进行分开\r\n"
    "玩法名称：1/钱，二连/钱，三连/钱，四连/钱，五连/钱，小钱，大钱，单钱，双钱，龙钱，虎钱，和钱";

const char* const kQuestionRestoreLists = "恢复上次未结算的账单和统计吗？";
// The two halves are shown with the day's date put between them.
const char* const kQuestionRestoreListsOfDayBefore = "恢复";
const char* const kQuestionRestoreListsOfDayAfter = "未结算的账单和统计吗？";
const char* const kQuestionUndoSettlement = "确定撤销上次结算吗？";
const char* const kQuestionUndoDeleteAll = "确定撤销全部删除吗？";
const char* const kMessageNothingToUndo = "没有可以撤销的操作！";
const char* const kMessageUndoDataChanged = "数据已变化，无法撤销！";

const char* const kMessageSaveFailed = "数据保存失败！";
const char* const kMessageBillLogFailed = "账单保存失败！";

const char* const kMessageReadFailed = "数据读取失败！";
const char* const kMessageExported = "已导出：";
const char* const kMessageExportFailed = "导出失败！";

const char* const kBulkLineNew = "可以增加";
const char* const kBulkLineRestored = "从数据恢复";
const char* const kMessageRepeatedName = "名字重复！";
// For example, added 3 and refused 0 give "已增加3个玩家。", while added 3 and refused 2 give
// "已增加3个玩家，2行有误未增加。". Any refused other than 0 takes the longer form.
Text bulkAddedMessage(int added, int refused) {
    const Text head = "已增加" + intToText(added) + "个玩家";
    return refused == 0 ? head + "。" : head + "，" + intToText(refused) + "行有误未增加。";
}
const char* const kQuestionUndoBulkAdd = "确定撤销批量增加吗？";
const char* const kMessageNoResults = "没有可以复制的结果！";
const char* const kMessageNoBills = "没有可以复制的账单！";
const char* const kMessageCopyFailed = "复制失败！";
// Both kept-aside texts end in a colon because the backups' paths follow them.
const char* const kMessageKeptAside = "上次的数据无法恢复，已另存为：";
const char* const kMessageListsLedgerChanged = "数据已变化，上次未结算的账单无法恢复，已另存为：";
const char* const kMessageSettingsReadFailed = "设置读取失败，已使用默认倍数！";
const char* const kMessageSettingsSaveFailed = "设置保存失败！";
const char* const kQuestionOddsDefaults = "确定恢复默认倍数吗？";
const char* const kMessageBackedUp = "已备份到：";
const char* const kMessageBackupFailed = "备份失败！";

}  // namespace bk
