#include "app/dispatch.h"

#include <iterator>

#include "ledger/bill_log.h"

namespace bk {

namespace {

using Handler = void (*)(App&, Ctl);

struct Route {
    Ctl control;
    Event event;
    Handler handler;
};

template <void (*F)(App&)>
void plain(App& app, Ctl) {
    F(app);
}

void popupBillsMenu(App& app, Ctl) { app.ui.popupMenu(Menu::One); }
void popupStatsMenu(App& app, Ctl) { app.ui.popupMenu(Menu::Two); }
void popupPlayerStatsMenu(App& app, Ctl) { app.ui.popupMenu(Menu::Three); }

// Every event that has a handler. Events not listed (PlayerNameEdit getting the focus,
// DepositEdit's text changes, a list row becoming the focused row, ...) do nothing.
const Route kRoutes[] = {
    {Ctl::PageSwitchButton, Event::Clicked, plain<onPageSwitch>},
    {Ctl::StatisticsButton, Event::Clicked, plain<onStatisticsButton>},
    {Ctl::ShowColumnCheck, Event::Clicked, plain<onShowColumnCheck>},
    {Ctl::HelpLabel, Event::MouseDown, plain<onHelpLabel>},
    {Ctl::OddsConfirmButton, Event::Clicked, plain<onOddsConfirm>},
    {Ctl::AddButton, Event::Clicked, plain<onAddButton>},
    {Ctl::ModifyButton, Event::Clicked, plain<onModifyButton>},
    {Ctl::RechargeButton, Event::Clicked, plain<onRechargeButton>},
    {Ctl::WithdrawButton, Event::Clicked, plain<onWithdrawButton>},
    {Ctl::CalculateButton, Event::Clicked, plain<settleAll>},
    {Ctl::SingleCalculateButton, Event::Clicked, plain<settleSelected>},
    {Ctl::DigitBox1, Event::TextChanged, onDigitBoxTextChanged},
    {Ctl::DigitBox2, Event::TextChanged, onDigitBoxTextChanged},
    {Ctl::DigitBox3, Event::TextChanged, onDigitBoxTextChanged},
    {Ctl::DigitBox4, Event::TextChanged, onDigitBoxTextChanged},
    {Ctl::DigitBox1, Event::GotFocus, onDigitBoxFocusOrClick},
    {Ctl::DigitBox2, Event::GotFocus, onDigitBoxFocusOrClick},
    {Ctl::DigitBox3, Event::GotFocus, onDigitBoxFocusOrClick},
    {Ctl::DigitBox4, Event::GotFocus, onDigitBoxFocusOrClick},
    {Ctl::DigitBox5, Event::GotFocus, onDigitBoxFocusOrClick},
    {Ctl::DigitBox1, Event::MouseUp, onDigitBoxFocusOrClick},
    {Ctl::DigitBox2, Event::MouseUp, onDigitBoxFocusOrClick},
    {Ctl::DigitBox3, Event::MouseUp, onDigitBoxFocusOrClick},
    {Ctl::DigitBox4, Event::MouseUp, onDigitBoxFocusOrClick},
    {Ctl::DigitBox5, Event::MouseUp, onDigitBoxFocusOrClick},
    {Ctl::PlayerNameEdit, Event::TextChanged, plain<autoFillFromName>},
    {Ctl::BillsList, Event::LeftClick, plain<copyBillsRowToEditFields>},
    // The buttons of the edit group act on the selected row, so the group shows that row
    // however the selection moved (keyboard, a deleted row), not only after a click.
    {Ctl::BillsList, Event::SelectionChanged, plain<copyBillsRowToEditFields>},
    {Ctl::BillsList, Event::RightClick, popupBillsMenu},
    {Ctl::BillStatsList, Event::LeftClick, plain<copyBillStatsRowToAddFields>},
    {Ctl::BillStatsList, Event::RightClick, popupStatsMenu},
    {Ctl::PlayerStatsList, Event::DoubleClick, plain<onPlayerStatsDoubleClick>},
    {Ctl::BackButton, Event::Clicked, plain<onBackButton>},
    {Ctl::DayCombo, Event::ItemChosen, plain<onDayChosen>},
    {Ctl::ExportButton, Event::Clicked, plain<onExportButton>},
    {Ctl::BulkTextEdit, Event::TextChanged, plain<onBulkTextChanged>},
    {Ctl::BulkAddButton, Event::Clicked, plain<onBulkAddButton>},
    {Ctl::BulkCloseButton, Event::Clicked, plain<onBulkCloseButton>},
    {Ctl::SeparatorCombo, Event::ItemChosen, plain<onSeparatorChosen>},
    {Ctl::OddsDefaultsButton, Event::Clicked, plain<onOddsDefaultsButton>},
    {Ctl::PlayerStatsList, Event::RightClick, popupPlayerStatsMenu},
    {Ctl::BackupButton, Event::Clicked, plain<onBackupButton>},
};

}  // namespace

void handleEvent(App& app, Ctl control, Event event) {
    for (const Route& r : kRoutes) {
        if (r.control == control && r.event == event) {
            r.handler(app, control);
            return;
        }
    }
}

void handleMenu(App& app, MenuItem item) {
    switch (item) {
        case MenuItem::DeleteAll:
            onDeleteAllBills(app);
            break;
        case MenuItem::DeleteSelected:
            onDeleteSelectedStatsRow(app);
            break;
        case MenuItem::ClearAll:
            onClearStatsRows(app);
            break;
        case MenuItem::Undo:
            onUndo(app);
            break;
        case MenuItem::CopyBills:
            onCopyBills(app);
            break;
        case MenuItem::BulkAdd:
            onBulkAddMenu(app);
            break;
        case MenuItem::CopyResults:
            onCopyResults(app);
            break;
        case MenuItem::AllDaysAccount:
            onAllDaysAccount(app);
            break;
    }
}

// Every handler run is one batch of row changes: settling hundreds of bills, emptying a list
// or filling the statistics window changes the rows and then paints each list once, and the
// six cell colours of a new bill repaint BillsList once, not six times.
template <typename Handler>
void Dispatch::run(Handler handler) {
    RowChangeBatch batch(app_.watch.face());
    if (depth_++ == 0) saveFailuresBefore_ = app_.watch.saveFailuresShown();
    handler();
    if (--depth_ == 0)
        saveListsIfChanged(app_, app_.watch.saveFailuresShown() != saveFailuresBefore_);
}

void Dispatch::onEvent(Ctl control, Event event) {
    run([&] {
        // The banker may type into ResultLog: that is a change of the lists like any other.
        if (control == Ctl::ResultLog && event == Event::TextChanged) app_.watch.touch();
        handleEvent(app_, control, event);
    });
}

void Dispatch::onMenu(MenuItem item) {
    run([&] { handleMenu(app_, item); });
}

void Dispatch::onWindowCreated(Window window) {
    run([&] {
        switch (window) {
            case Window::Main:
                onMainWindowCreated(app_);
                break;
            case Window::Stats:
                onStatisticsWindowCreated(app_);
                break;
            case Window::Bulk:
                onBulkAddWindowCreated(app_);
                break;
        }
    });
}

void Dispatch::onWindowClosing(Window window) {
    RowChangeBatch batch(app_.watch.face());
    if (window == Window::Main) onMainWindowClosing(app_);
}

bool Dispatch::listHasCellColours(Ctl list) const { return app_.colours.hasEntry(list); }

bool Dispatch::cellColours(Ctl list, int row, int col, Colour& text, Colour& background) const {
    return app_.colours.find(list, row, col, text, background);
}

void onMainWindowCreated(App& app) {
    // The odds are numbers from the start, so nothing can settle against empty slots.
    loadOddsTable(app);
    if (app.adjustSkinHsv) app.adjustSkinHsv(120, 90, 40);
    // The run directory uses backslashes on Windows; the data folder is joined with a
    // forward slash all the same, which Windows accepts.
    Text dataDirectory = dataDirectoryOf(app.runDirectory);
    if (!app.fs.isDirectory(dataDirectory)) app.fs.makeDirectory(dataDirectory);
    app.dataDirectory = dataDirectory;
    app.eveningDay = app.clock.now();
    // Ledger writes a crash interrupted left their temporary files beside the ledgers; the
    // files they were to replace are whole. (The bill log's writer clears its own folder.)
    removeTemporaryFiles(app.fs, dataDirectory, "/");
    // The odds and the separator as the banker last left them.
    loadSettings(app);
    // What the last run left of the working lists: offered back once the window shows.
    openSavedLists(app);
}

void onMainWindowClosing(App& app) {
    app.colours.clear();
    // Settled bills still queued for the log are written before the program ends.
    if (app.billLog) app.billLog->drain();
}

}  // namespace bk
