#include "betting/bet_content.h"

#include "base/amount.h"

namespace bk {

namespace {

const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

struct Keyword {
    const char* text;
    BetKind kind;
    std::size_t chainDigits = 0;  // how many digits a chain of this kind names
};

// Order matters: within a group the first keyword the item contains wins.
const Keyword kChainKeywords[] = {
    {"二连", BetKind::TwoRun, 2},
    {"三连", BetKind::ThreeRun, 3},
    {"四连", BetKind::FourRun, 4},
    {"五连", BetKind::FiveRun, 5},
};

const Keyword kAttributeKeywords[] = {
    {"大", BetKind::Big},    {"小", BetKind::Small}, {"单", BetKind::Odd}, {"双", BetKind::Even},
    {"龙", BetKind::Dragon}, {"虎", BetKind::Tiger}, {"和", BetKind::Tie},
};

bool isChainItem(const Text& item) {
    for (const Keyword& k : kChainKeywords) {
        if (containsText(item, k.text)) return true;
    }
    return false;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(const Text& text, const Text& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The money of an item. "元" is allowed because textToNumber stops before it, so "10元"
// stakes 10 as the banker means; a stake of 0 or less is a slip, never a bet.
bool isStakeAmount(const Text& text) {
    const Text yuan = "元";
    const bool withYuan = text.size() > yuan.size() &&
                          text.compare(text.size() - yuan.size(), yuan.size(), yuan) == 0;
    const Amount amount = readAmount(withYuan ? text.substr(0, text.size() - yuan.size()) : text,
                                     AmountSign::PositiveOnly);
    return amount.status == AmountStatus::Ok && greaterThan(amount.value, 0);
}

// The forms are matched from the item's first byte, which is a character start, and the
// keywords are whole characters, so no match can begin inside a two-byte character.
bool isUnderstoodItem(const Text& item) {
    if (item.size() > 2 && isAsciiDigit(item[0]) && item[1] == '/')
        return isStakeAmount(item.substr(2));
    for (const Keyword& k : kChainKeywords) {
        if (!startsWith(item, k.text)) continue;
        const std::size_t digitsAt = Text(k.text).size();
        const std::size_t slashAt = digitsAt + k.chainDigits;
        if (item.size() <= slashAt + 1 || item[slashAt] != '/') return false;
        for (std::size_t i = digitsAt; i < slashAt; ++i) {
            if (!isAsciiDigit(item[i])) return false;
        }
        return isStakeAmount(item.substr(slashAt + 1));
    }
    for (const Keyword& k : kAttributeKeywords) {
        if (startsWith(item, k.text)) return isStakeAmount(item.substr(Text(k.text).size()));
    }
    return false;
}

Text withoutSurroundingSpaces(const Text& item) {
    const std::size_t first = item.find_first_not_of(' ');
    if (first == Text::npos) return Text();
    return item.substr(first, item.find_last_not_of(' ') - first + 1);
}

}  // namespace

RecognisedItem recogniseItem(const Text& item) {
    RecognisedItem result;

    if (!isChainItem(item)) {
        for (const char* digit : kDigits) {
            if (containsText(item, Text(digit) + "/")) {
                result.position = PositionBet{digit, textToNumber(textAfterLast(item, "/"))};
                break;
            }
        }
    }

    for (const Keyword& k : kChainKeywords) {
        const int at = findText(item, k.text);
        if (at < 0) continue;
        const int afterKeyword = at + textLength(k.text);
        const int slash = findText(item, "/", afterKeyword);
        const Text pattern = slash > 0 ? midText(item, afterKeyword, slash - afterKeyword) : Text();
        result.chain = ChainBet{k.kind, pattern, textToNumber(textAfterLast(item, "/"))};
        break;
    }

    for (const Keyword& k : kAttributeKeywords) {
        if (!containsText(item, k.text)) continue;
        result.keyword = KeywordBet{k.kind, textToNumber(textAfterLast(item, k.text))};
        break;
    }
    return result;
}

std::vector<Text> cutBetContent(const Text& content, const Text& separator) {
    return splitText(content, separator);
}

bool checkBetContent(const Text& content) {
    // Always cut at a comma, whatever the separator combo shows.
    for (const Text& item : splitText(content, ",")) {
        const int slash = findText(item, "/");
        if (slash < 0 || isChainItem(item)) continue;
        if (greaterThan(textToNumber(leftText(item, slash - 1)), 9)) return false;
    }
    return true;
}

std::optional<Text> firstUnreadableItem(const Text& content, const Text& separator) {
    for (const Text& cut : cutBetContent(content, separator)) {
        const Text item = withoutSurroundingSpaces(cut);
        if (!item.empty() && !isUnderstoodItem(item)) return item;
    }
    return std::nullopt;
}

bool betContentUnderstood(const Text& content, const Text& separator) {
    return !firstUnreadableItem(content, separator);
}

double betStake(const Text& content, const Text& separator) {
    double total = 0;
    for (const Text& item : cutBetContent(content, separator)) {
        // Added group by group, in the order settlement charges them, so both sums
        // round identically.
        const RecognisedItem bets = recogniseItem(item);
        if (bets.position) total += bets.position->amount;
        if (bets.chain) total += bets.chain->amount;
        if (bets.keyword) total += bets.keyword->amount;
    }
    return total;
}

Text computeBetStake(const Text& content, const Text& separator) {
    if (content.empty()) return "0";
    return numberToText(betStake(content, separator));
}

}  // namespace bk
