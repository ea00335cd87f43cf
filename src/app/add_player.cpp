// AddButton: a new bill from the three add fields, and the player's record in today's ledger.
#include "app/columns.h"
#include "app/day_commit.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "app/typed_checks.h"
#include "betting/bet_content.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// Each bill gets its own random background behind white text in the columns the banker
// reads; the hidden and computed columns keep the list's colours.
void colourNewRow(App& app, ListsEdit& lists, int row) {
    const Colour background = drawRowBackground(app.random);
    for (int col = columnIndex(BillCol::Name); col <= columnIndex(BillCol::Balance); ++col)
        lists.colour(row, col, rgb(255, 255, 255), background);
}

void setBillCell(ListsEdit& lists, int row, BillCol col, const Text& text) {
    lists.setCell(Ctl::BillsList, row, columnIndex(col), text);
}

// The banker adds players one after another from the keyboard: the next name overtypes this
// one, and its autofill empties the other two fields.
void readyForTheNextName(Ui& ui) {
    ui.setFocus(Ctl::PlayerNameEdit);
    ui.selectAllText(Ctl::PlayerNameEdit);
}

// BillCol::Remaining: what is left of the balance once this bet is staked.
double balanceAfterStake(const Text& balance, const Text& betContent, const Text& separator) {
    return textToNumber(balance) - textToNumber(computeBetStake(betContent, separator));
}

}  // namespace

void onAddButton(App& app) {
    Ui& ui = app.ui;
    const Text name = ui.text(Ctl::PlayerNameEdit);
    const Text deposit = ui.text(Ctl::DepositEdit);
    const Text betContent = ui.text(Ctl::BetContentEdit);
    const Text symbol = ui.comboText(Ctl::SymbolCombo);

    const Text separator = ui.comboText(Ctl::SeparatorCombo);
    if (const char* refusal = newBillRefusal(ui, name, deposit, betContent, separator)) {
        ui.showMessage(refusal);
        return;
    }
    DayCommit commit(app);
    if (!commit.finite({textToNumber(deposit), betStake(betContent, separator)})) return;

    // A file that is there but cannot be read may hold this player: adding him from the
    // typed figures would show a balance he does not have, and his new record could not be
    // saved without losing the others.
    const DayLedger* day = commit.ledger();
    if (!day) return;
    const std::optional<Text> found = findRecordPiece(day->text(), name);
    const Text* record = found ? &*found : nullptr;
    const Text balance = record ? readField(*record, kLabelBalance) : deposit;
    const double left = balanceAfterStake(balance, betContent, separator);
    if (!commit.finite({left})) return;

    ListsEdit& lists = commit.lists();
    const int row = ui.rowCount(Ctl::BillsList);
    if (record) {
        // Known today (his row was deleted and he is added again): he keeps the deposit,
        // balance and gain of his record, whatever was typed.
        ui.showMessage(kMessagePlayerRestored);
        ui.setText(Ctl::DepositEdit, readField(*record, kLabelDeposit));
        lists.appendRow(Ctl::BillsList, name);
        setBillCell(lists, row, BillCol::Deposit, ui.text(Ctl::DepositEdit));
        setBillCell(lists, row, BillCol::BetContent, betContent);
        setBillCell(lists, row, BillCol::Balance, balance);
        setBillCell(lists, row, BillCol::Symbol, symbol);
        setBillCell(lists, row, BillCol::Gain, readField(*record, kLabelGain));
        colourNewRow(app, lists, row);
        setBillCell(lists, row, BillCol::Remaining, numberToText(left));
    } else {
        lists.appendRow(Ctl::BillsList, name);
        setBillCell(lists, row, BillCol::Deposit, deposit);
        setBillCell(lists, row, BillCol::BetContent, betContent);
        setBillCell(lists, row, BillCol::Balance, deposit);
        setBillCell(lists, row, BillCol::Symbol, symbol);
        setBillCell(lists, row, BillCol::Remaining, numberToText(left));
        colourNewRow(app, lists, row);
        // Nothing has touched the file since it was read: the record goes after all it holds.
        commit.replaceLedger(day->text() + newRecordText(name, deposit));
    }
    if (commit.commit()) readyForTheNextName(ui);
}

}  // namespace bk
