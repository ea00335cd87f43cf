/*
 * Maps the odds page's seventeen slot indexes onto OddsTable members through one table of member
 * pointers, builds a table from box texts, and checks which box texts are usable odds.
 * oddsTableFromTexts reads each text leniently with textToNumber and rejects nothing, while
 * firstUnusableOddsBox applies the strict money reading.
 */
#include "betting/odds_table.h"

#include <cmath>

#include "base/amount.h"

namespace bk {

namespace {

// The slot order of the odds page, shared by both accessors.
using SlotMember = double OddsTable::*;
// Index i is slot i+1 of the page. oddsEven sits last, after oddsTie rather than beside oddsOdd,
// so the box order follows this array, not the field order.
constexpr SlotMember kSlots[OddsTable::kSlotCount] = {
    &OddsTable::oddsOneHitOne,  &OddsTable::oddsOneHitTwo,   &OddsTable::oddsOneHitThree,
    &OddsTable::oddsOneHitFour, &OddsTable::oddsOneHitFive,  &OddsTable::oddsTwoRunOne,
    &OddsTable::oddsTwoRunTwo,  &OddsTable::oddsThreeRunOne, &OddsTable::oddsFourRunOne,
    &OddsTable::oddsFiveRunOne, &OddsTable::oddsBig,         &OddsTable::oddsSmall,
    &OddsTable::oddsOdd,        &OddsTable::oddsDragon,      &OddsTable::oddsTiger,
    &OddsTable::oddsTie,        &OddsTable::oddsEven,
};

}  // namespace

// index must lie in 0..kSlotCount-1, since it indexes kSlots directly.
double& OddsTable::slot(int index) { return this->*kSlots[index]; }

double OddsTable::slot(int index) const { return this->*kSlots[index]; }

OddsTable oddsTableFromTexts(const std::array<Text, OddsTable::kSlotCount>& boxTexts) {
    OddsTable table;
    for (int i = 0; i < OddsTable::kSlotCount; ++i) table.slot(i) = textToNumber(boxTexts[i]);
    return table;
}

bool isUsableOddsText(const Text& text) {
    const Amount odds = readAmount(text, AmountSign::PositiveOnly);
    // A run of digits too long for a double reads as infinity, and would pay it.
    return odds.status == AmountStatus::Ok && std::isfinite(odds.value) &&
           greaterThan(odds.value, 0);
}

// Returns the lowest failing index, so if boxes 3 and 7 are unusable it reports 3.
std::optional<int> firstUnusableOddsBox(const std::array<Text, OddsTable::kSlotCount>& boxTexts) {
    for (int i = 0; i < OddsTable::kSlotCount; ++i) {
        if (!isUsableOddsText(boxTexts[i])) return i;
    }
    return std::nullopt;
}

}  // namespace bk
