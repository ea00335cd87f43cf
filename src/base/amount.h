// Typed money: the strict reading of an amount box (deposit, recharge, withdrawal), so a
// slip of the keyboard is refused instead of being read as whatever number it begins with.
#pragma once

#include "base/text.h"

namespace bk {

enum class AmountStatus {
    Empty,  // nothing typed
    Bad,    // typed, but not wholly a plain decimal number of the allowed sign
    Ok,
};

struct Amount {
    AmountStatus status = AmountStatus::Empty;
    double value = 0;  // meaningful only when Ok; equal to textToNumber of the same text
};

enum class AmountSign {
    PositiveOnly,   // recharge and withdrawal: the button says which way the money goes
    MayBeNegative,  // a deposit may be a debt the player brings in
};

// Accepted: ASCII digits, then optionally "." and at least one more digit ("10", "10.50",
// "007"), with a leading "-" only when `sign` allows it and the value is not zero. Refused:
// blanks anywhere, "+", ".5", "5.", exponents, full-width forms, units such as "元".
// The range is not checked here: a long enough run of digits reads as infinity, which the
// callers' finiteness checks already refuse.
Amount readAmount(const Text& text, AmountSign sign);

}  // namespace bk
