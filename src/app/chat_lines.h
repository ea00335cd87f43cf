// The chat's text form of bills and results. Bankers take bets as chat messages ("张三 100
// 3/10 大20") and post results back to the group: 批量增加 reads such lines, 复制账单 and 复制结果
// write them. Pure functions on texts; the handlers are in bulk_add.cpp and chat_copy.cpp.
#pragma once

#include <optional>
#include <vector>

#include "base/text.h"

namespace bk {

// One line as 批量增加 reads it: `名字 押金 投注内容` or `名字 投注内容`.
struct ChatLine {
    int number = 0;  // 1-based, counting every line of the text, blank ones too
    Text source;     // the line as it stands, without its line break
    Text name;
    std::optional<Text> deposit;  // a whole number: digits, an optional leading "-"
    Text betContent;              // the rest of the line, trimmed; may be empty
};

// The blanks of a chat line: spaces, tabs and full-width spaces ("　").
bool isChatBlankAt(const Text& text, std::size_t i, std::size_t* width);

// Reads one line: the name runs to the first run of blanks or to a colon ("：" or ":", the
// blanks after it skipped); then a word that is wholly a whole number is the deposit; the
// rest, trimmed, is the bet content. Blanks at either end of the line do not count.
ChatLine readChatLine(const Text& line, int number);
// Every line of a text that holds more than blanks, in order; CR LF, LF or CR end a line.
std::vector<ChatLine> readChatLines(const Text& text);
// The lines of the text whose numbers are not in `dropped` (sorted), each as it stood, joined
// with CR LF; blank lines are dropped too.
Text keepChatLines(const Text& text, const std::vector<int>& dropped);

// 复制账单: one line per bill, name, a space, the deposit, a space, the bet content, CR LF.
Text billChatLine(const Text& name, const Text& deposit, const Text& betContent);

// One bill a settlement settled, as 复制结果 reports it.
struct SettledBill {
    Text name;
    Text betContent;
    double net = 0;  // billNet: payouts less the stake
    double stake = 0;
    Text balance;  // the bill's balance after the settlement
};
// A gain as the chat reads it: "+8", "-10", and "0" for none.
Text signedAmount(double value);
// 复制结果: the draw line, one line per bill (in BillStatsList's order), the totals; every line
// ends in CR LF.
//   开奖号码：3-8-0-8-5  大  单  虎
//   甲：1/10 大20，加成+8，余额108
//   本期合计：3人，下注45，加成+33
Text settlementChatText(const Text& drawLine, const std::vector<SettledBill>& bills);

}  // namespace bk
