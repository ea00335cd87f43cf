#include "betting/bet_content.h"

#include <gtest/gtest.h>

#include "base/amount.h"

namespace bk {
namespace {

TEST(BetContent, CheckAndStakeTable) {
    struct Case {
        const char* separator;
        const char* content;
        bool accepted;
        const char* stake;
    };
    const Case cases[] = {
        {" ", "", true, "0"},
        {",", "", true, "0"},
        {",", "1/10,2/20,大5", true, "35"},
        {" ", "1/10 2/20", true, "30"},
        {",", "9/10", true, "10"},
        {",", "10/5", false, "5"},
        {",", "1/10,12/10", false, "20"},
        {",", "二连12/10", true, "10"},
        {",", "1/2/10", true, "10"},
        {",", "大10", true, "10"},
        {",", "大大10", true, "10"},
        {",", "大单10", true, "0"},
        {",", "大1/10", true, "11"},
        {",", "a/10", true, "0"},
        {",", "大-5", true, "-5"},
        {"t", "1/10t2/20", true, "30"},
        {"t", "1/10tt2/20", true, "30"},
        {"。", "1/10。2/20", true, "30"},
        {".", "1/10.2/20", true, "30"},
        // The check cuts at commas even when the separator is a space.
        {" ", "1/10 12/10", true, "20"},
        {" ", "1/10,12/10", false, "10"},  // one item: 1/ with the amount after the last /
        // 9 plus less than the tolerance still counts as 9.
        {",", "9.00000001/10", true, "10"},
        {",", "9.0001/10", false, "10"},
        {",", "-3/10", true, "10"},  // -3 does not exceed 9; the item holds 3/
        {",", "奇10,偶10,abc", true, "0"},
        {",", "1/0.1,2/0.2", true, "0.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkBetContent(c.content), c.accepted) << c.content;
        EXPECT_EQ(computeBetStake(c.content, c.separator), c.stake)
            << c.content << " cut at '" << c.separator << "'";
    }
}

TEST(BetContent, CuttingAtTheSeparator) {
    using V = std::vector<Text>;
    EXPECT_EQ(cutBetContent("", " "), V{});
    EXPECT_EQ(cutBetContent(" 1/10", " "), (V{"", "1/10"}));
    EXPECT_EQ(cutBetContent("1/10  2/5 ", " "), (V{"1/10", "", "2/5"}));
    // 。 is A1 A3; here its bytes straddle 啊 (B0 A1) and the full-width 0 (A3 B0).
    EXPECT_EQ(cutBetContent("啊\xA3\xB0", "。"), (V{"啊\xA3\xB0"}));
    // A trail byte equal to 't' is not a separator: 乇 is 81 74.
    EXPECT_EQ(cutBetContent("\x81tx", "t"), (V{"\x81tx"}));
}

TEST(RecogniseItem, PositionGroup) {
    struct Case {
        const char* item;
        const char* digit;
        double amount;
    };
    const Case cases[] = {
        {"3/10", "3", 10}, {"11/10", "1", 10}, {"10/5", "0", 5},    {"1/2/10", "1", 10},
        {"9/abc", "9", 0}, {"0/", "0", 0},     {"大1/10", "1", 10},
    };
    for (const Case& c : cases) {
        const RecognisedItem r = recogniseItem(c.item);
        ASSERT_TRUE(r.position) << c.item;
        EXPECT_EQ(r.position->digit, c.digit) << c.item;
        EXPECT_EQ(r.position->amount, c.amount) << c.item;
    }
    for (const char* item : {"a/10", "/10", "二连12/10", "三连2/5", "12", "大10", ""}) {
        EXPECT_FALSE(recogniseItem(item).position) << item;
    }
}

TEST(RecogniseItem, ChainGroup) {
    struct Case {
        const char* item;
        BetKind kind;
        const char* pattern;
        double amount;
    };
    const Case cases[] = {
        {"二连80/10", BetKind::TwoRun, "80", 10},
        {"三连808/10", BetKind::ThreeRun, "808", 10},
        {"四连1234/2.5", BetKind::FourRun, "1234", 2.5},
        {"五连38085/10", BetKind::FiveRun, "38085", 10},
        {"三连80/10", BetKind::ThreeRun, "80", 10},
        {"二连/10", BetKind::TwoRun, "", 10},
        {"二连12", BetKind::TwoRun, "", 0},
        {"五连二连11/3", BetKind::TwoRun, "11", 3},  // 二连 is tested first
        {"二连1/2/3", BetKind::TwoRun, "1", 3},      // pattern stops at the first "/"
        {"x/二连12/7", BetKind::TwoRun, "12", 7},    // the "/" must follow the keyword
    };
    for (const Case& c : cases) {
        const RecognisedItem r = recogniseItem(c.item);
        ASSERT_TRUE(r.chain) << c.item;
        EXPECT_EQ(r.chain->kind, c.kind) << c.item;
        EXPECT_EQ(r.chain->pattern, c.pattern) << c.item;
        EXPECT_EQ(r.chain->amount, c.amount) << c.item;
        EXPECT_FALSE(r.position) << c.item;
    }
    EXPECT_FALSE(recogniseItem("二10").chain);
    EXPECT_FALSE(recogniseItem("连10").chain);
}

TEST(RecogniseItem, KeywordGroup) {
    struct Case {
        const char* item;
        BetKind kind;
        double amount;
    };
    const Case cases[] = {
        {"大10", BetKind::Big, 10},  {"小10", BetKind::Small, 10},  {"单10", BetKind::Odd, 10},
        {"双10", BetKind::Even, 10}, {"龙10", BetKind::Dragon, 10}, {"虎10", BetKind::Tiger, 10},
        {"和10", BetKind::Tie, 10},  {"大大10", BetKind::Big, 10},  {"大单10", BetKind::Big, 0},
        {"单大7", BetKind::Big, 7},  {"小双4", BetKind::Small, 0},  {"大1/10", BetKind::Big, 1},
        {"和", BetKind::Tie, 0},     {"10大", BetKind::Big, 0},
    };
    for (const Case& c : cases) {
        const RecognisedItem r = recogniseItem(c.item);
        ASSERT_TRUE(r.keyword) << c.item;
        EXPECT_EQ(r.keyword->kind, c.kind) << c.item;
        EXPECT_EQ(r.keyword->amount, c.amount) << c.item;
    }
    for (const char* item : {"奇10", "偶10", "abc", "3/10", ""}) {
        EXPECT_FALSE(recogniseItem(item).keyword) << item;
    }
}

// The amount an understood item stakes, read from its text alone: after the "/" of a position
// or chain, after the two-byte keyword otherwise, without "元".
double typedAmount(Text item) {
    item = item.substr(item.find_first_not_of(' '));
    item = item.substr(0, item.find_last_not_of(' ') + 1);
    const std::size_t slash = item.find('/');
    Text amount = slash != Text::npos ? item.substr(slash + 1) : item.substr(2);
    const Text yuan = "元";
    if (amount.size() > yuan.size() && amount.compare(amount.size() - 2, 2, yuan) == 0)
        amount.resize(amount.size() - 2);
    const Amount read = readAmount(amount, AmountSign::PositiveOnly);
    EXPECT_EQ(read.status, AmountStatus::Ok) << item;
    return read.value;
}

// For an understood content the stake must be exactly what the banker typed, item by item.
void expectStakeIsTypedAmounts(const Text& content, const Text& separator) {
    double typed = 0;
    for (const Text& item : cutBetContent(content, separator)) {
        if (item.find_first_not_of(' ') != Text::npos) typed += typedAmount(item);
    }
    EXPECT_EQ(betStake(content, separator), typed) << content;
}

TEST(BetContentUnderstood, Table) {
    struct Case {
        const char* separator;
        const char* content;
        bool understood;
        const char* stake;  // as computeBetStake reads it, understood or not
    };
    const Case cases[] = {
        // No bet at all, or only empty items.
        {" ", "", true, "0"},
        {",", "", true, "0"},
        {" ", "   ", true, "0"},
        {",", " , ,", true, "0"},
        // Every form, with and without "元" and fractions.
        {" ", "1/10 2/20", true, "30"},
        {",", "1/10,2/20,大5", true, "35"},
        {",", "0/10,9/10", true, "20"},
        {",", "1/10元", true, "10"},
        {",", "大10元", true, "10"},
        {",", "1/2.5,2/0.5元", true, "3"},
        {",", "1/0.1,2/0.2", true, "0.3"},
        {",", "大10,小10,单10,双10,龙10,虎10,和10", true, "70"},
        {",", "二连80/10", true, "10"},
        {",", "二连08/10元", true, "10"},
        {",", "二连11/10", true, "10"},
        {",", "三连123/5", true, "5"},
        {",", "四连1234/2.5", true, "2.5"},
        {",", "五连12345/1", true, "1"},
        {" ", "大10 1/5 二连80/5", true, "20"},
        {",", "1/007", true, "7"},
        // Separators: doubled, leading, trailing, and spaces around comma-cut items.
        {" ", "1/10  2/20 ", true, "30"},
        {",", "1/10,,2/20", true, "30"},
        {",", ",1/10,", true, "10"},
        {",", "1/10, 2/20 , 大5", true, "35"},
        {",", "1/10, ,2/20", true, "30"},
        {"t", "1/10t2/20", true, "30"},
        {"t", "1/10tt2/20", true, "30"},
        {"。", "1/10。2/20", true, "30"},
        {".", "1/10.2/20", true, "30"},
        {",", "1/10,2/20", true, "30"},
        // Cut at another separator, the same text is one item that is no form.
        {" ", "1/10,2/20", false, "20"},
        {",", "1/10 2/20", false, "20"},
        {".", "1/10.5", false, "10"},  // the point cuts the amount
        // Money that is no stake.
        {" ", "大10 da20 小-5", false, "5"},
        {",", "大-5", false, "-5"},
        {",", "大0", false, "0"},
        {",", "1/0.0", false, "0"},
        {",", "大.5", false, "0.5"},
        {",", "大5.", false, "5"},
        {",", "大1e3", false, "1000"},
        {",", "大+5", false, "5"},
        {",", "大", false, "0"},
        {",", "1/", false, "0"},
        {",", "1/元", false, "0"},
        {",", "大10元元", false, "10"},
        {",", "大 10", false, "10"},
        {",", "大10x", false, "10"},
        {",", "大\xA3\xB1\xA3\xB0", false, "10"},  // full-width 10
        {" ", "大10\t", false, "10"},
        // Positions that are not one digit, or more than one bet in an item.
        {",", "10/5", false, "5"},
        {",", "-3/10", false, "10"},
        {",", "1/2/10", false, "10"},
        {",", "大1/10", false, "11"},
        {",", "a/10", false, "0"},
        {",", "1 /10", false, "0"},
        {",", "\xA3\xB1/10", false, "0"},  // full-width 1
        {",", "大单10", false, "0"},
        {",", "大大10", false, "10"},
        {",", "10大", false, "0"},
        {",", "奇10", false, "0"},
        {",", "大二连80/10", false, "10"},
        // Chains must name exactly as many digits as they are long.
        {",", "二连8/10", false, "10"},
        {",", "二连801/10", false, "10"},
        {",", "三连12/5", false, "5"},
        {",", "五连1234/1", false, "1"},
        {",", "二连/10", false, "10"},
        {",", "二连12", false, "0"},
        {",", "二连8a/10", false, "10"},
        {",", "二连12/3/4", false, "4"},
    };
    for (const Case& c : cases) {
        const Text where = Text(c.content) + " cut at '" + c.separator + "'";
        EXPECT_EQ(betContentUnderstood(c.content, c.separator), c.understood) << where;
        EXPECT_EQ(computeBetStake(c.content, c.separator), c.stake) << where;
        if (!c.understood) continue;
        expectStakeIsTypedAmounts(c.content, c.separator);
        // The old check stays true for whatever is understood, so it can be dropped once
        // the strict reading replaces it.
        EXPECT_TRUE(checkBetContent(c.content)) << where;
    }
}

TEST(BetContentUnderstood, EveryFormIsReadAsOneBetOfItsAmount) {
    std::vector<Text> forms;
    for (char d = '0'; d <= '9'; ++d) forms.push_back(Text(1, d) + "/");
    for (const char* chain : {"二连12/", "三连900/", "四连0000/", "五连38085/"})
        forms.push_back(chain);
    for (const char* keyword : {"大", "小", "单", "双", "龙", "虎", "和"}) forms.push_back(keyword);
    for (const Text& form : forms) {
        for (const char* amount : {"7", "2.5", "10元", "0.01", "0100.50元"}) {
            const Text item = form + amount;
            ASSERT_TRUE(betContentUnderstood(item, " ")) << item;
            const RecognisedItem bets = recogniseItem(item);
            EXPECT_EQ(int(bool(bets.position)) + int(bool(bets.chain)) + int(bool(bets.keyword)), 1)
                << item;
            expectStakeIsTypedAmounts(item, " ");
        }
    }
}

TEST(BetContentUnderstood, FirstUnreadableItemNamesItWithoutItsSpaces) {
    struct Case {
        const char* separator;
        const char* content;
        const char* item;  // nullptr: every item understood
    };
    const Case cases[] = {
        {" ", "大10 da20 小-5", "da20"},
        {",", "1/10, 大单10 ,2/5", "大单10"},
        {",", "1/10,2/20", nullptr},
        {",", "", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Text> found = firstUnreadableItem(c.content, c.separator);
        if (c.item) {
            EXPECT_EQ(found, Text(c.item)) << c.content;
        } else {
            EXPECT_EQ(found, std::nullopt) << c.content;
        }
    }
}

}  // namespace
}  // namespace bk
