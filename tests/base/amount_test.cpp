#include "base/amount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bk {
namespace {

TEST(ReadAmount, StatusAndValueTable) {
    const AmountSign pos = AmountSign::PositiveOnly;
    const AmountSign neg = AmountSign::MayBeNegative;
    const AmountStatus empty = AmountStatus::Empty, bad = AmountStatus::Bad, ok = AmountStatus::Ok;
    struct Case {
        const char* text;
        AmountSign sign;
        AmountStatus status;
        double value;  // checked for Ok only
    };
    const Case cases[] = {
        {"", pos, empty, 0},
        {"", neg, empty, 0},
        {"10", pos, ok, 10},
        {"10.5", pos, ok, 10.5},
        {"0.25", pos, ok, 0.25},
        {"0", pos, ok, 0},
        {"007", pos, ok, 7},
        {"50.0", pos, ok, 50},
        {"123456789012.34", pos, ok, 123456789012.34},
        {"-5", neg, ok, -5},
        {"-0.5", neg, ok, -0.5},
        {"100", neg, ok, 100},
        // A sign only where the box allows it, and never on a zero.
        {"-5", pos, bad, 0},
        {"-0", neg, bad, 0},
        {"-0.00", neg, bad, 0},
        {"+5", pos, bad, 0},
        {"+5", neg, bad, 0},
        {"--5", neg, bad, 0},
        {"5-", neg, bad, 0},
        {"-", neg, bad, 0},
        // What textToNumber would read a number from, and the banker did not mean as one.
        {"1O0", pos, bad, 0},
        {"abc", pos, bad, 0},
        {"5元", pos, bad, 0},
        {"1,000", pos, bad, 0},
        {"1 000", pos, bad, 0},
        {"1e3", pos, bad, 0},
        {"1d3", pos, bad, 0},
        {"0x10", pos, bad, 0},
        {".5", pos, bad, 0},
        {"5.", pos, bad, 0},
        {".", pos, bad, 0},
        {"1.2.3", pos, bad, 0},
        {" 5", pos, bad, 0},
        {"5 ", pos, bad, 0},
        {"\t5", pos, bad, 0},
        {" ", pos, bad, 0},
        {"\xA3\xB1\xA3\xB0", pos, bad, 0},  // full-width 10
        {"5\r\n", pos, bad, 0},
    };
    for (const Case& c : cases) {
        const Amount a = readAmount(c.text, c.sign);
        EXPECT_EQ(a.status, c.status) << '"' << c.text << '"';
        if (a.status != AmountStatus::Ok || c.status != AmountStatus::Ok) continue;
        EXPECT_EQ(a.value, c.value) << c.text;
        // The rest of the program reads the stored text back with textToNumber.
        EXPECT_EQ(a.value, textToNumber(c.text)) << c.text;
    }
}

TEST(ReadAmount, DigitsBeyondADoubleReadAsTextToNumberReadsThem) {
    const Text huge = "1" + Text(400, '0');
    const Amount a = readAmount(huge, AmountSign::PositiveOnly);
    ASSERT_EQ(a.status, AmountStatus::Ok);
    EXPECT_TRUE(std::isinf(a.value));
    EXPECT_EQ(a.value, textToNumber(huge));
}

}  // namespace
}  // namespace bk
