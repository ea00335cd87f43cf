// Event dispatch: a face reports each event here and the matching handler runs.
#pragma once

#include "app/app.h"

namespace bk {

// The program behind the faces: routes what a face reports to the handlers, and answers the
// lists' painting from the program's colour registry.
class Dispatch final : public UiEvents {
  public:
    explicit Dispatch(App& app) : app_(app) {}
    void onEvent(Ctl control, Event event) override;
    void onMenu(MenuItem item) override;
    void onWindowCreated(Window window) override;
    void onWindowClosing(Window window) override;
    bool listHasCellColours(Ctl list) const override;
    bool cellColours(Ctl list, int row, int col, Colour& text, Colour& background) const override;

  private:
    // Every handler run, with the events it raises in turn (a text set by the program raises
    // that box's own), is one run: at its end the working lists go to disk once, if changed.
    template <typename Handler>
    void run(Handler handler);

    App& app_;
    int depth_ = 0;
    int saveFailuresBefore_ = 0;
};

void handleEvent(App& app, Ctl control, Event event);
void handleMenu(App& app, MenuItem item);
// MainWindow and all its controls exist (creation handler).
void onMainWindowCreated(App& app);
// MainWindow is closing: the registry is emptied, queued bill-log writes are finished.
void onMainWindowClosing(App& app);
// StatisticsWindow and its controls exist; fills them, today shown.
void onStatisticsWindowCreated(App& app);

// ---- handlers of the window and of the input conveniences (shell) ----
void onPageSwitch(App& app);
void onStatisticsButton(App& app);
void onShowColumnCheck(App& app);
void onHelpLabel(App& app);
void onOddsConfirm(App& app);
void loadOddsTable(App& app);
void onDigitBoxFocusOrClick(App& app, Ctl box);
void onDigitBoxTextChanged(App& app, Ctl box);
void autoFillFromName(App& app);
void copyBillStatsRowToAddFields(App& app);
void copyBillsRowToEditFields(App& app);
void onDeleteAllBills(App& app);
void onDeleteSelectedStatsRow(App& app);
void onClearStatsRows(App& app);
// onUndo (menu item "撤销") is declared in app/undo.h.
// setCellColour: registers the colour and repaints the cell's row (inside a handler run, once
// at its end: the run is a batch of row changes).
void setCellColour(App& app, Ctl list, int row, int col, Colour text, Colour background,
                   bool backgroundGiven);

// ---- players, settlement, statistics ----
void onAddButton(App& app);
void onModifyButton(App& app);
void onRechargeButton(App& app);
void onWithdrawButton(App& app);
void settleAll(App& app);
void settleSelected(App& app);
void onPlayerStatsDoubleClick(App& app);
void onBackButton(App& app);
// RecordsList's column as wide as its longest line.
void showRecordLinesWhole(App& app);
// PlayerStatsList (empty before) and SellerIncomeLabel from a day's ledger text.
void fillPlayerStats(App& app, const Text& ledger);
// "今日卖家收入：" while today is shown, "当日卖家收入：" for an earlier day.
Text sellerIncomePrefix(const App& app);
// ---- the statistics window's reports ----
void onDayChosen(App& app);
void onExportButton(App& app);
// ---- working with the chat (bulk_add.cpp, chat_copy.cpp) ----
void onBulkAddMenu(App& app);
void onBulkAddWindowCreated(App& app);
void onBulkTextChanged(App& app);
void onBulkAddButton(App& app);
void onBulkCloseButton(App& app);
void onCopyBills(App& app);
void onCopyResults(App& app);
// "所有日期账目": the selected player's account over every day with a ledger, in RecordsList.
void onAllDaysAccount(App& app);
// "导出" while the account shows: it goes to 导出\<name>.csv; false when it does not show.
bool exportShownAccount(App& app);
// "备份": shuju and the bill log copied into a folder the banker picks, checked byte for byte.
void onBackupButton(App& app);
// BackupLabel: when the last backup was made, red when it is more than 7 days ago or never.
void showLastBackup(App& app);

}  // namespace bk
