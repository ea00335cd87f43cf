/*
 * Builds a new bill's row in BillsList through a ListsEdit, setting cells by column and giving the
 * shown columns a random background. A player with a record keeps that record's figures, while a
 * new one starts from the typed deposit and has his record appended to the caller's ledger text.
 * Remaining is the balance less the stake computed from the bet content.
 */
#include "app/new_bill.h"

#include "app/app.h"
#include "app/columns.h"
#include "betting/bet_content.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// Each bill gets its own random background behind white text in the columns the banker
// reads; the hidden and computed columns keep the list's colours.
void colourNewRow(App& app, ListsEdit& lists, int row) {
    // There is one draw per row from the shared app.random. The loop runs from Name to Balance by
    // index, so it relies on those columns lying in that order.
    const Colour background = drawRowBackground(app.random);
    for (int col = columnIndex(BillCol::Name); col <= columnIndex(BillCol::Balance); ++col)
        lists.colour(row, col, rgb(255, 255, 255), background);
}

void setBillCell(ListsEdit& lists, int row, BillCol col, const Text& text) {
    lists.setCell(Ctl::BillsList, row, columnIndex(col), text);
}

}  // namespace

// For a balance of "100" and bet content whose computed stake is "30", this gives 70.
double balanceAfterStake(const Text& balance, const Text& betContent, const Text& separator) {
    return textToNumber(balance) - textToNumber(computeBetStake(betContent, separator));
}

void planNewBill(App& app, ListsEdit& lists, int row, const Text& name, const Text& deposit,
                 const Text& betContent, const Text& separator, const Text& symbol,
                 const Text* record, Text& ledger) {
    // Cells are set by `row` afterwards, so `row` must be the index this append gives the new row.
    lists.appendRow(Ctl::BillsList, name);
    if (record) {
        const Text balance = readField(*record, kLabelBalance);
        setBillCell(lists, row, BillCol::Deposit, readField(*record, kLabelDeposit));
        setBillCell(lists, row, BillCol::BetContent, betContent);
        setBillCell(lists, row, BillCol::Balance, balance);
        setBillCell(lists, row, BillCol::Symbol, symbol);
        setBillCell(lists, row, BillCol::Gain, readField(*record, kLabelGain));
        colourNewRow(app, lists, row);
        setBillCell(lists, row, BillCol::Remaining,
                    numberToText(balanceAfterStake(balance, betContent, separator)));
        return;
    }
    setBillCell(lists, row, BillCol::Deposit, deposit);
    setBillCell(lists, row, BillCol::BetContent, betContent);
    setBillCell(lists, row, BillCol::Balance, deposit);
    setBillCell(lists, row, BillCol::Symbol, symbol);
    setBillCell(lists, row, BillCol::Remaining,
                numberToText(balanceAfterStake(deposit, betContent, separator)));
    colourNewRow(app, lists, row);
    // Only a new player adds a record here, because a restored one already has his in today's
    // ledger.
    ledger += newRecordText(name, deposit);
}

}  // namespace bk
