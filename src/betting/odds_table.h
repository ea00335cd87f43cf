// The odds table: seventeen multipliers, loaded from the odds page's boxes.
#pragma once

#include <array>
#include <optional>

#include "base/text.h"

namespace bk {

struct OddsTable {
    double oddsOneHitOne = 0, oddsOneHitTwo = 0, oddsOneHitThree = 0, oddsOneHitFour = 0,
           oddsOneHitFive = 0;
    double oddsTwoRunOne = 0, oddsTwoRunTwo = 0, oddsThreeRunOne = 0, oddsFourRunOne = 0,
           oddsFiveRunOne = 0;
    double oddsBig = 0, oddsSmall = 0, oddsOdd = 0, oddsDragon = 0, oddsTiger = 0, oddsTie = 0,
           oddsEven = 0;

    static constexpr int kSlotCount = 17;
    // Slots 1..17 in the table's order, as 0-based indexes.
    double& slot(int index);
    double slot(int index) const;
};

// The texts of the seventeen feeding boxes, in slot order, become the slots.
OddsTable oddsTableFromTexts(const std::array<Text, OddsTable::kSlotCount>& boxTexts);

// True when an odds box holds a plain decimal number above 0 ("1.9", "9", "0.5"), read as
// money is read (base/amount.h): no blanks, signs, exponents or trailing words such as "倍".
// Odds of 0 or less, or a box read as 0 because it begins with a letter, would pay nothing
// or take money from a winner without anyone noticing.
bool isUsableOddsText(const Text& text);
// The first box, as a 0-based slot index, whose text is not usable; none when all are.
std::optional<int> firstUnusableOddsBox(const std::array<Text, OddsTable::kSlotCount>& boxTexts);

}  // namespace bk
