// The checks of what the banker types, in one place, so that every box that takes a bet, a
// deposit or an amount refuses the same text with the same message: a slip of the keyboard is
// never read as some other bet or sum.
#pragma once

#include "base/text.h"

namespace bk {

class Ui;

// A new bill as the add fields give it, before its player's record is looked up: the
// message that refuses it, or null. `separator` cuts the bet content into items.
const char* newBillRefusal(const Ui& ui, const Text& name, const Text& deposit,
                           const Text& betContent, const Text& separator);
// A bet content typed into a bill (added or modified): the message, or null.
const char* betContentRefusal(const Text& betContent, const Text& separator);
// The amount of a recharge or withdrawal: the message, or null with `amount` set. Nothing
// typed, anything but a plain number above 0, is refused.
const char* moneyMoveRefusal(const Text& amountText, double& amount);

}  // namespace bk
