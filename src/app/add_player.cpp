// AddButton: a new bill from the three add fields, and the player's record in today's ledger.
#include "app/columns.h"
#include "app/day_commit.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "app/new_bill.h"
#include "app/typed_checks.h"
#include "betting/bet_content.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// The banker adds players one after another from the keyboard: the next name overtypes this
// one, and its autofill empties the other two fields.
void readyForTheNextName(Ui& ui) {
    ui.setFocus(Ctl::PlayerNameEdit);
    ui.selectAllText(Ctl::PlayerNameEdit);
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

    if (record) {
        // Known today (his row was deleted and he is added again): he keeps the deposit,
        // balance and gain of his record, whatever was typed.
        ui.showMessage(kMessagePlayerRestored);
        ui.setText(Ctl::DepositEdit, readField(*record, kLabelDeposit));
    }
    // Nothing has touched the file since it was read: a new record goes after all it holds.
    Text ledger = day->text();
    planNewBill(app, commit.lists(), ui.rowCount(Ctl::BillsList), name, deposit, betContent,
                separator, symbol, record, ledger);
    if (!record) commit.replaceLedger(std::move(ledger));
    if (commit.commit()) readyForTheNextName(ui);
}

}  // namespace bk
