/*
 * Parses pasted chat text into bill lines and writes bills and settlement results back as chat
 * text, walking GBK text one character at a time with charWidthAt. readChatLines and keepChatLines
 * share one line splitter, so a line's number means the same line in both. 全部增加 depends on this
 * when it removes the lines it added.
 */
#include "app/chat_lines.h"

#include <algorithm>

namespace bk {

namespace {

const char* const kFullWidthSpace = "　";
const char* const kFullWidthColon = "：";

// The width is checked first, so the two bytes always form one character and never a trail byte
// followed by the next lead byte.
bool twoBytesAt(const Text& text, std::size_t i, const char* two) {
    return charWidthAt(text, i) == 2 && text[i] == two[0] && text[i + 1] == two[1];
}

// A colon that ends the name; its width goes to `width`.
bool isColonAt(const Text& text, std::size_t i, std::size_t* width) {
    if (text[i] == ':') {
        *width = 1;
        return true;
    }
    *width = 2;
    return twoBytesAt(text, i, kFullWidthColon);
}

// Past the blanks from i to end.
std::size_t skipBlanks(const Text& text, std::size_t i, std::size_t end) {
    std::size_t width = 0;
    while (i < end && isChatBlankAt(text, i, &width)) i += width;
    return i;
}

bool isWholeNumber(const Text& word) {
    // A lone "-" is refused, since its one byte is the sign. "+5" and "1.5" fail too, so they stay
    // in the bet content.
    const std::size_t digits = !word.empty() && word[0] == '-' ? 1 : 0;
    if (word.size() <= digits) return false;
    return std::all_of(word.begin() + static_cast<std::ptrdiff_t>(digits), word.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Calls f(number, begin, end) for every line of the text. GBK trail bytes are never CR or LF,
// so the line breaks can be found byte by byte.
template <typename F>
void forEachLine(const Text& text, F f) {
    std::size_t begin = 0;
    int number = 1;
    // With a trailing break, begin reaches text.size(), find returns npos and nothing more is
    // reported. So "a\n" gives one line, not a second empty one.
    while (begin <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", begin);
        if (end == Text::npos) {
            if (begin < text.size()) f(number, begin, text.size());
            return;
        }
        f(number, begin, end);
        begin = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        ++number;
    }
}

bool blankLine(const Text& text, std::size_t begin, std::size_t end) {
    const Text line = text.substr(begin, end - begin);
    return skipBlanks(line, 0, line.size()) == line.size();
}

}  // namespace

// Reads text[i], so i must be below text.size(). Every caller stops before its end.
bool isChatBlankAt(const Text& text, std::size_t i, std::size_t* width) {
    if (text[i] == ' ' || text[i] == '\t') {
        *width = 1;
        return true;
    }
    *width = 2;
    return twoBytesAt(text, i, kFullWidthSpace);
}

ChatLine readChatLine(const Text& line, int number) {
    ChatLine out;
    out.number = number;
    out.source = line;
    std::size_t width = 0;
    const std::size_t begin = skipBlanks(line, 0, line.size());
    // The end of the last character that is not a blank (characters are cut from the start).
    std::size_t end = begin;
    for (std::size_t i = begin; i < line.size(); i += charWidthAt(line, i))
        if (!isChatBlankAt(line, i, &width)) end = i + charWidthAt(line, i);

    std::size_t at = begin;
    // Example: "张三：100 大20" gives name 张三, then the colon is skipped, 100 is the deposit and 大20
    // is the bet content. "张三 大20" has no deposit.
    while (at < end && !isChatBlankAt(line, at, &width) && !isColonAt(line, at, &width))
        at += charWidthAt(line, at);
    out.name = line.substr(begin, at - begin);
    if (at < end && isColonAt(line, at, &width)) at += width;
    at = skipBlanks(line, at, end);

    std::size_t wordEnd = at;
    while (wordEnd < end && !isChatBlankAt(line, wordEnd, &width))
        wordEnd += charWidthAt(line, wordEnd);
    const Text word = line.substr(at, wordEnd - at);
    // When the word is not a number, at stays at its start, so the word opens the bet content.
    if (isWholeNumber(word)) {
        out.deposit = word;
        at = skipBlanks(line, wordEnd, end);
    }
    out.betContent = line.substr(at, end - at);
    return out;
}

std::vector<ChatLine> readChatLines(const Text& text) {
    std::vector<ChatLine> lines;
    forEachLine(text, [&](int number, std::size_t begin, std::size_t end) {
        if (!blankLine(text, begin, end))
            lines.push_back(readChatLine(text.substr(begin, end - begin), number));
    });
    return lines;
}

Text keepChatLines(const Text& text, const std::vector<int>& dropped) {
    Text out;
    bool first = true;
    forEachLine(text, [&](int number, std::size_t begin, std::size_t end) {
        if (blankLine(text, begin, end) ||
            std::binary_search(dropped.begin(), dropped.end(), number))
            return;
        // Lines are always rejoined with CR LF, whatever break they had, and no break follows the
        // last one.
        if (!first) out += "\r\n";
        out.append(text, begin, end - begin);
        first = false;
    });
    return out;
}

Text billChatLine(const Text& name, const Text& deposit, const Text& betContent) {
    return name + " " + deposit + " " + betContent + "\r\n";
}

Text signedAmount(double value) {
    const Text text = numberToText(value);
    // Both spellings of zero print without a sign. Otherwise 8 gives "+8" and -10 stays "-10".
    if (text == "0" || text == "-0") return "0";
    return text[0] == '-' ? text : "+" + text;
}

Text settlementChatText(const Text& drawLine, const std::vector<SettledBill>& bills) {
    Text out = "开奖号码：" + drawLine + "\r\n";
    double stake = 0, net = 0;
    for (const SettledBill& bill : bills) {
        out += bill.name + "：" + bill.betContent + "，加成" + signedAmount(bill.net) + "，余额" +
               bill.balance + "\r\n";
        stake += bill.stake;
        net += bill.net;
    }
    // The count is every bill passed in, and the stake and net are their sums.
    out += "本期合计：" + intToText(static_cast<int>(bills.size())) + "人，下注" +
           numberToText(stake) + "，加成" + signedAmount(net) + "\r\n";
    return out;
}

}  // namespace bk
