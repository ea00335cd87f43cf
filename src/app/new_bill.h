// A new bill as the add button makes it, shared by every way of adding bills (the add
// button, 全部增加 of 批量增加), so that a bill pasted from the chat is the same row, the same
// colours drawn in the same order, and the same record as one typed.
#pragma once

#include "app/lists_file.h"
#include "base/text.h"

namespace bk {

struct App;

// BillCol::Remaining: what is left of the balance once this bet is staked.
double balanceAfterStake(const Text& balance, const Text& betContent, const Text& separator);

// The row of a new bill at `row` of BillsList, in the add button's order of changes. A player
// restored from his record (`record`: his piece of today's ledger) keeps its deposit, balance
// and gain, whatever was typed; a new one starts from `deposit`, and his record goes to the
// end of `ledger`.
void planNewBill(App& app, ListsEdit& lists, int row, const Text& name, const Text& deposit,
                 const Text& betContent, const Text& separator, const Text& symbol,
                 const Text* record, Text& ledger);

}  // namespace bk
