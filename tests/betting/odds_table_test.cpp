/*
 * Tests that OddsTable keeps one odds value per slot in a fixed order, that oddsTableFromTexts
 * turns every box text into a number without ever failing, and that isUsableOddsText and
 * firstUnusableOddsBox apply a much stricter check to the same texts. kDefaults feeds all of
 * these, so its order must follow the slot order.
 */
#include "betting/odds_table.h"

#include <gtest/gtest.h>

namespace bk {
namespace {

using BoxTexts = std::array<Text, OddsTable::kSlotCount>;

// One text per slot, in slot order: five one-hit odds, two two-run odds, then the three-, four-
// and five-run odds, then big, small, odd, dragon, tiger and tie, with even last rather than
// beside odd.
const BoxTexts kDefaults = {"2",  "4",   "6",   "8",   "10", "4", "8", "16", "40",
                            "65", "1.9", "1.9", "1.9", "2",  "2", "6", "1.9"};

TEST(OddsTable, DefaultTextsFillTheNamedSlotsInOrder) {
    const OddsTable t = oddsTableFromTexts(kDefaults);
    EXPECT_EQ(t.oddsOneHitOne, 2);
    EXPECT_EQ(t.oddsOneHitTwo, 4);
    EXPECT_EQ(t.oddsOneHitThree, 6);
    EXPECT_EQ(t.oddsOneHitFour, 8);
    EXPECT_EQ(t.oddsOneHitFive, 10);
    EXPECT_EQ(t.oddsTwoRunOne, 4);
    EXPECT_EQ(t.oddsTwoRunTwo, 8);
    EXPECT_EQ(t.oddsThreeRunOne, 16);
    EXPECT_EQ(t.oddsFourRunOne, 40);
    EXPECT_EQ(t.oddsFiveRunOne, 65);
    EXPECT_EQ(t.oddsBig, 1.9);
    EXPECT_EQ(t.oddsSmall, 1.9);
    EXPECT_EQ(t.oddsOdd, 1.9);
    EXPECT_EQ(t.oddsDragon, 2);
    EXPECT_EQ(t.oddsTiger, 2);
    EXPECT_EQ(t.oddsTie, 6);
    EXPECT_EQ(t.oddsEven, 1.9);
}

TEST(OddsTable, SlotIndexesAreDistinctAndWritable) {
    OddsTable t;
    // Writing 100 + i through the non-const slot and reading it back through the const overload
    // shows that no two indexes share a field.
    for (int i = 0; i < OddsTable::kSlotCount; ++i) t.slot(i) = 100 + i;
    const OddsTable& view = t;
    for (int i = 0; i < OddsTable::kSlotCount; ++i) EXPECT_EQ(view.slot(i), 100 + i);
    // These pin three indexes to their fields: slot 0 is oddsOneHitOne, 10 is oddsBig and 16 is
    // oddsEven.
    EXPECT_EQ(t.oddsOneHitOne, 100);
    EXPECT_EQ(t.oddsBig, 110);
    EXPECT_EQ(t.oddsEven, 116);
}

// The conversion is lenient: empty or "abc" gives 0, a leading space, full-width digits and a
// trailing 元 or 倍 are accepted, "2e1" gives 20, and a negative value is kept as it is.
TEST(OddsTable, BoxTextsConvertWithoutComplaint) {
    BoxTexts texts = kDefaults;
    texts[0] = "";
    texts[1] = " 3";
    texts[2] = "\xA3\xB2\xA3\xAE\xA3\xB5";  // full-width 2.5
    texts[3] = "5元";
    texts[4] = "2e1";
    texts[5] = "abc";
    texts[6] = "-1.5";
    texts[10] = "1.9倍";
    const OddsTable t = oddsTableFromTexts(texts);
    EXPECT_EQ(t.oddsOneHitOne, 0);
    EXPECT_EQ(t.oddsOneHitTwo, 3);
    EXPECT_EQ(t.oddsOneHitThree, 2.5);
    EXPECT_EQ(t.oddsOneHitFour, 5);
    EXPECT_EQ(t.oddsOneHitFive, 20);
    EXPECT_EQ(t.oddsTwoRunOne, 0);
    EXPECT_EQ(t.oddsTwoRunTwo, -1.5);
    EXPECT_EQ(t.oddsBig, 1.9);
}

// Only plain ASCII digits, with at most one point between digits, are usable, and the value must
// be above zero by more than the tolerance. So "0.0000002" is usable but "0.00000001" is not.
TEST(OddsTable, UsableOddsTexts) {
    for (const char* text : {"1.9", "9", "0.5", "65", "010", "0.0000002"}) {
        EXPECT_TRUE(isUsableOddsText(text)) << text;
    }
    // A 1 followed by 400 zeros is beyond the range of a double, so the text is rejected even
    // though its digits are fine.
    const Text beyondADouble = "1" + Text(400, '0');
    for (const Text& text :
         {Text(""), Text("x1.9"), Text("0"), Text("0.0"), Text("-1"), Text("1.9x"), Text("1.9倍"),
          Text(" 3"), Text("3 "), Text("2e1"), Text("5元"), Text(".5"), Text("+2"),
          Text("\xA3\xB2"),    // full-width 2
          Text("0.00000001"),  // not above 0 by the program's tolerance
          beyondADouble}) {
        EXPECT_FALSE(isUsableOddsText(text)) << '"' << text << '"';
    }
}

// The lowest bad index is reported, so each new fault at an earlier slot moves the answer down,
// from 16 to 10 to 0.
TEST(OddsTable, FirstUnusableBoxInSlotOrder) {
    EXPECT_EQ(firstUnusableOddsBox(kDefaults), std::nullopt);
    BoxTexts texts = kDefaults;
    texts[16] = "0";
    EXPECT_EQ(firstUnusableOddsBox(texts), 16);
    texts[10] = "x1.9";
    EXPECT_EQ(firstUnusableOddsBox(texts), 10);
    texts[0] = "";
    EXPECT_EQ(firstUnusableOddsBox(texts), 0);
}

}  // namespace
}  // namespace bk
