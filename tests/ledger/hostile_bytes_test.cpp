// Seeded random texts made of the bytes and pieces that break things (the euro sign 0x80, NUL,
// lone lead bytes, 0xFF, record markers and labels without their "】", overflowing amounts),
// checked against a plain way of getting the same answer. The seed is fixed, so every run and
// every build sees the same cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

#include "base/gbk.h"
#include "betting/regex_object.h"
#include "ledger/ledger_batch.h"
#include "ledger/ledger_file.h"

namespace bk {
namespace {

class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    // 0..n-1; the generator's raw output, which the standard fixes, so every library agrees.
    std::size_t below(std::size_t n) { return engine_() % n; }
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from[below(from.size())];
    }
    Text text(const std::vector<Text>& parts, std::size_t maxParts) {
        Text out;
        for (std::size_t n = below(maxParts + 1); n > 0; --n) out += pick(parts);
        return out;
    }

  private:
    std::mt19937 engine_;
};

const DateTime kNoon{2016, 2, 28, 12, 0, 0};

// Applying updates to a LedgerBatch leaves, after each one, the bytes and the outcome that
// applying them one at a time to the whole text gives.
TEST(HostileBytes, BatchUpdateMatchesOneByOne) {
    const std::vector<Text> names = {"甲",   "乙",           "A", "a",     "x】y",
                                     "\xB0", "用户名称：甲", "",  "甲\x80"};
    std::vector<Text> parts = {"\r\n",   "用户数据：", "用户数据", "用户名称：", "】",
                               "押金：", "总余额：",   "加成：",   "下注总额："};
    for (const Text& t : {Text("100"), Text("1e308"), Text("-"), Text(1, '\0'), Text("\x80"),
                          Text("\x81"), Text("\xB0"), Text("\xFF"), Text("\xA1"), Text("\xBF"),
                          Text("甲"), Text("乙"), Text("A"), Text("a"), Text("元")})
        parts.push_back(t);
    for (const Text& name : {Text("甲"), Text("乙"), Text("A"), Text("a"), Text("x】y")})
        parts.push_back(newRecordText(name, name == "乙" ? "1e308" : "100"));
    parts.push_back(newRecordText("a", "\xB0"));
    const std::vector<Text> amounts = {"5", "1e308", "-1e308", "abc", "", "\x80", "1e999"};
    const std::vector<double> money = {0, 10, 19.5, 1e308, -1e308};
    const std::vector<Text> contents = {"大10", "用户数据", "\xB0", "】", "\r\n", "用户名称：乙】"};
    const Text boxes[5] = {"3", "8", "0", "8", "5"};

    Dice dice(20160228);
    int updated = 0, outOfRange = 0;
    for (int round = 0; round < 3000; ++round) {
        Text ledger = dice.text(parts, 24);
        LedgerBatch batch(ledger);
        for (std::size_t n = dice.below(8); n > 0; --n) {
            const Text& name = dice.pick(names);
            RecordUpdate u;
            switch (dice.below(4)) {
                case 0:
                    u = rechargeUpdate(name, kNoon, dice.pick(amounts));
                    break;
                case 1:
                    u = withdrawalUpdate(name, kNoon, dice.pick(amounts));
                    break;
                default: {
                    // One draw per statement: the order of a call's arguments is not fixed.
                    std::optional<Text> entry;
                    if (dice.below(2))
                        entry = settlementEntry(kNoon, dice.pick(contents), boxes, " 大", "9");
                    const Text& balance = dice.pick(amounts);
                    const double payout = dice.pick(money);
                    const double stake = dice.pick(money);
                    u = settlementUpdate(name, balance, payout, stake, entry);
                }
            }
            UpdateStatus expected;
            const auto next = applyRecordUpdate(ledger, u, &expected);
            if (next) ledger = *next;
            updated += expected == UpdateStatus::Updated;
            outOfRange += expected == UpdateStatus::OutOfRange;
            ASSERT_EQ(batch.apply(u), expected) << "round " << round;
            ASSERT_EQ(batch.text(), ledger) << "round " << round;
        }
    }
    // The cases reach both outcomes often enough to mean something.
    EXPECT_GT(updated, 1000);
    EXPECT_GT(outOfRange, 100);
}

// countLiteral with our own engine against counting characters directly: the subject and the
// literal cut into characters the way the code page cuts them (a byte that is no character
// stands for itself), ASCII letters folded, occurrences counted from the left without overlap.
std::vector<long> characters(const Text& t) {
    std::vector<long> out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        const unsigned char next = i + 1 < t.size() ? static_cast<unsigned char>(t[i + 1]) : 0;
        const bool trail = (next >= 0x40 && next <= 0x7E) || (next >= 0x80 && next <= 0xFE);
        if (c < 0x80) {
            out.push_back(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (c >= 0x81 && c <= 0xFE && i + 1 < t.size() && trail) {
            const long cp = gbkPairToCodePoint(c, next);
            if (cp >= 0) {
                out.push_back(cp);
            } else {
                out.push_back(0x10000 + c);
                out.push_back(0x10000 + next);
            }
            ++i;
        } else {
            out.push_back(c == 0x80 ? 0x20AC : 0x10000 + c);
        }
    }
    return out;
}

int countDirectly(const Text& subject, const Text& literal) {
    if (literal.empty() || literal.size() > subject.size()) return 0;
    const std::vector<long> s = characters(subject), l = characters(literal);
    int count = 0;
    for (std::size_t i = 0; i + l.size() <= s.size();) {
        if (std::equal(l.begin(), l.end(), s.begin() + static_cast<std::ptrdiff_t>(i))) {
            ++count;
            i += l.size();
        } else {
            ++i;
        }
    }
    return count;
}

TEST(HostileBytes, CountLiteralMatchesCountingCharacters) {
    const RegexEngineSetting saved = regexEngineSetting();
    RegexEngineSetting portable;
    portable.choice = RegexEngineChoice::portable;
    setRegexEngineSetting(portable);
    const std::vector<Text> bytes = {"1",    "7",    "a",    "A",           "(",    ".",
                                     "*",    "\\",   "[",    "$",           "|",    "?",
                                     "}",    "\x80", "\x81", "\xB0",        "\xA1", "\x5C",
                                     "\xFF", "\x40", "\x7F", Text(1, '\0'), "大",   "\x95\x5C"};
    Dice dice(936);
    int found = 0;
    for (int round = 0; round < 20000; ++round) {
        const Text subject = dice.text(bytes, 16);
        Text literal = dice.text(bytes, 4);
        // Often a piece of the subject, so that there is something to find.
        if (dice.below(2) && !subject.empty()) {
            const std::size_t from = dice.below(subject.size());
            literal = subject.substr(from, 1 + dice.below(4));
        }
        const int expected = countDirectly(subject, literal);
        found += expected > 0;
        ASSERT_EQ(countLiteral(subject, literal), expected)
            << "subject " << testing::PrintToString(subject) << " literal "
            << testing::PrintToString(literal);
    }
    EXPECT_GT(found, 5000);
    setRegexEngineSetting(saved);
}

// removeBlankLines against the replacement it stands for, made by the standard library's
// regular expressions over the bytes (short texts, where its recursion is harmless).
TEST(HostileBytes, RemoveBlankLinesMatchesTheReplacement) {
    const std::regex blankLine("\n\\s*\r");
    const std::vector<Text> bytes = {" ",    "\t",   "\r",   "\n",   "\v",          "\f",  "a",
                                     "\x85", "\xA0", "\xA1", "\xB0", Text(1, '\0'), "\r\n"};
    Dice dice(1959);
    int changed = 0;
    for (int round = 0; round < 20000; ++round) {
        const Text text = dice.text(bytes, 20);
        Text rest = text;
        if (rest.compare(0, 2, "\r\n") == 0) rest.erase(0, 2);
        if (rest.size() >= 2 && rest.compare(rest.size() - 2, 2, "\r\n") == 0)
            rest.erase(rest.size() - 2);
        const Text expected = std::regex_replace(rest, blankLine, "");
        changed += expected != rest;
        ASSERT_EQ(removeBlankLines(text), expected) << testing::PrintToString(text);
    }
    EXPECT_GT(changed, 2000);
}

}  // namespace
}  // namespace bk
