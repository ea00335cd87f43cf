// The edit group: ModifyButton, RechargeButton, WithdrawButton, and the ledger side of
// recharges and withdrawals.
#include <cmath>

#include "app/columns.h"
#include "app/day_commit.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "app/typed_checks.h"
#include "betting/bet_content.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// The selected bill, or -1 after telling the banker to pick one.
int selectedBill(App& app) {
    const int row = app.ui.selectedRow(Ctl::BillsList);
    if (row < 0) app.ui.showMessage(kMessageSelectPlayer);
    return row;
}

// A recharge or withdrawal that has passed its own checks: the edit box and the row show the
// new balance, and the player's record gets the update, in the file of the day his bill was
// added. Everything that could refuse it is settled before anything changes: a balance that
// is not a finite number, a ledger whose records cannot be read (the record may be there), a
// stored balance that would overflow, a record in no file (the money would go nowhere). The
// new balance in the file comes from the record's own stored value, not from the box.
void moveMoney(App& app, int row, double amount, double newBalance, const RecordUpdate& update) {
    DayCommit commit(app);
    if (!commit.finite({amount, newBalance})) return;
    if (!commit.updateRecord(update)) return;
    const Text balance = numberToText(newBalance);
    commit.lists().setCell(Ctl::BillsList, row, columnIndex(BillCol::Balance), balance);
    if (commit.commit()) app.ui.setText(Ctl::EditBalanceBox, balance);
}

}  // namespace

void onModifyButton(App& app) {
    Ui& ui = app.ui;
    const int row = selectedBill(app);
    if (row < 0) return;
    const Text betContent = ui.text(Ctl::EditBetBox);
    const Text separator = ui.comboText(Ctl::SeparatorCombo);
    if (const char* refusal = betContentRefusal(betContent, separator)) {
        ui.showMessage(refusal);
        return;
    }
    const double total = textToNumber(cellAt(ui, row, BillCol::Balance));
    const double stake = textToNumber(computeBetStake(betContent, separator));
    if (!allFinite({betStake(betContent, separator), total - stake})) {
        ui.showMessage(kMessageOutOfRange);
        return;
    }
    setCellAt(ui, row, BillCol::BetContent, betContent);
    setCellAt(ui, row, BillCol::Remaining, numberToText(total - stake));
}

void onRechargeButton(App& app) {
    Ui& ui = app.ui;
    const int row = selectedBill(app);
    if (row < 0) return;
    const Text amountText = ui.text(Ctl::RechargeAmountBox);
    double amount = 0;
    if (const char* refusal = moneyMoveRefusal(amountText, amount)) {
        ui.showMessage(refusal);
        return;
    }
    const double balance = textToNumber(ui.text(Ctl::EditBalanceBox));
    moveMoney(app, row, amount, balance + amount,
              rechargeUpdate(ui.text(Ctl::EditNameBox), app.clock.now(), amountText));
}

void onWithdrawButton(App& app) {
    Ui& ui = app.ui;
    const int row = selectedBill(app);
    if (row < 0) return;
    const Text amountText = ui.text(Ctl::WithdrawAmountBox);
    double amount = 0;
    if (const char* refusal = moneyMoveRefusal(amountText, amount)) {
        ui.showMessage(refusal);
        return;
    }
    const double balance = textToNumber(ui.text(Ctl::EditBalanceBox));
    if (greaterThan(amount, balance)) {
        ui.showMessage(kMessageNotEnoughMoney);
        return;
    }
    moveMoney(app, row, amount, balance - amount,
              withdrawalUpdate(ui.text(Ctl::EditNameBox), app.clock.now(), amountText));
}

}  // namespace bk
