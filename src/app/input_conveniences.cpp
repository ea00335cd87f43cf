// The banker's shortcuts: the draw digits typed in one go, the add fields filled from a
// listed bill, rows copied into the add and edit fields, and the two right-click menus.
#include "app/columns.h"
#include "app/day_commit.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

Ctl nextDigitBox(Ctl box) {
    switch (box) {
        case Ctl::DigitBox1:
            return Ctl::DigitBox2;
        case Ctl::DigitBox2:
            return Ctl::DigitBox3;
        case Ctl::DigitBox3:
            return Ctl::DigitBox4;
        case Ctl::DigitBox4:
            return Ctl::DigitBox5;
        default:
            return Ctl::None;
    }
}

}  // namespace

void onDigitBoxFocusOrClick(App& app, Ctl box) {
    // With the digit selected, the next typed digit replaces it despite the box's
    // one-character limit.
    app.ui.selectAllText(box);
}

void onDigitBoxTextChanged(App& app, Ctl box) {
    const Ctl next = nextDigitBox(box);
    if (next == Ctl::None) return;
    app.ui.setFocus(next);
    app.ui.selectAllText(next);
}

void autoFillFromName(App& app) {
    Ui& ui = app.ui;
    const int row = findRowAt(ui, BillCol::Name, ui.text(Ctl::PlayerNameEdit));
    if (row >= 0) {
        ui.setText(Ctl::DepositEdit, cellAt(ui, row, BillCol::Deposit));
        ui.setText(Ctl::BetContentEdit, cellAt(ui, row, BillCol::BetContent));
    } else if (ui.rowCount(Ctl::BillsList) > 0) {
        // A name no bill has empties the two boxes (with no bill at all they stay as typed).
        ui.setText(Ctl::DepositEdit, Text());
        ui.setText(Ctl::BetContentEdit, Text());
    }
}

void copyBillStatsRowToAddFields(App& app) {
    Ui& ui = app.ui;
    const int row = ui.selectedRow(Ctl::BillStatsList);
    // The name goes first: its autoFillFromName may fill the other two boxes, which are
    // then overwritten from the row.
    ui.setText(Ctl::PlayerNameEdit, row < 0 ? Text() : cellAt(ui, row, BillStatsCol::Name));
    ui.setText(Ctl::DepositEdit, row < 0 ? Text() : cellAt(ui, row, BillStatsCol::Balance));
    ui.setText(Ctl::BetContentEdit, row < 0 ? Text() : cellAt(ui, row, BillStatsCol::BetContent));
}

void copyBillsRowToEditFields(App& app) {
    Ui& ui = app.ui;
    const int row = ui.selectedRow(Ctl::BillsList);
    ui.setText(Ctl::EditNameBox, row < 0 ? Text() : cellAt(ui, row, BillCol::Name));
    ui.setText(Ctl::EditBalanceBox, row < 0 ? Text() : cellAt(ui, row, BillCol::Balance));
    ui.setText(Ctl::EditBetBox, row < 0 ? Text() : cellAt(ui, row, BillCol::BetContent));
}

void onDeleteAllBills(App& app) {
    // One slip on the menu would lose every player's record of the day: ask first.
    if (!app.ui.askYesNo(kQuestionDeleteAll)) return;
    // A file that could not be emptied keeps the bills listed too, since its records would
    // come back when those players are added again.
    DayCommit commit(app);
    commit.lists().deleteAllRows(Ctl::BillsList);
    commit.replaceLedger(Text());
    commit.undoable(UndoRecord::Kind::DeleteAll, false);
    commit.commit();
}

void onDeleteSelectedStatsRow(App& app) {
    const int row = app.ui.selectedRow(Ctl::BillStatsList);
    if (row >= 0) app.ui.deleteRow(Ctl::BillStatsList, row);
}

void onClearStatsRows(App& app) { app.ui.deleteAllRows(Ctl::BillStatsList); }

}  // namespace bk
