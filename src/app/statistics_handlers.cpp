// StatisticsWindow: the players of the day shown from its ledger, the banker's income, and
// one player's history lines on request (the day list, chart and export: reports.cpp).
#include <cmath>

#include "app/columns.h"
#include "app/day_ledger.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "betting/regex_object.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

const char* winDrawLoss(double gain) {
    if (greaterThan(gain, 0)) return "胜";
    if (lessThan(gain, 0)) return "负";
    return "平";
}

}  // namespace

Text sellerIncomePrefix(const App& app) {
    // Today's income is today's; an earlier day's is that day's.
    return sameDay(app.reports.shownDay, app.clock.now()) ? "今日卖家收入：" : "当日卖家收入：";
}

void fillPlayerStats(App& app, const Text& ledger) {
    Ui& ui = app.ui;
    std::vector<Text> pieces = cutRecordPieces(ledger, kRecordMarker);
    if (!pieces.empty()) pieces.erase(pieces.begin());  // the text before the first record
    app.todayRecordTexts = std::move(pieces);

    // A whole number: the running sum is cut toward zero after every player, so fractions
    // of different players never add up.
    double sellerIncome = 0;
    for (const Text& record : app.todayRecordTexts) {
        const int row = ui.appendRow(Ctl::PlayerStatsList, readField(record, kLabelName));
        setCellAt(ui, row, PlayerStatsCol::Deposit, readField(record, kLabelDeposit));
        const Text gainText = readField(record, kLabelGain);
        setCellAt(ui, row, PlayerStatsCol::Gain, gainText);
        setCellAt(ui, row, PlayerStatsCol::Balance, readField(record, kLabelBalance));
        setCellAt(ui, row, PlayerStatsCol::Stake, readField(record, kLabelStake));
        const double gain = textToNumber(gainText);
        setCellAt(ui, row, PlayerStatsCol::Outcome, winDrawLoss(gain));
        sellerIncome = std::trunc(sellerIncome + gain);
    }
    // The players' gain is the banker's loss. 0 - 0 keeps a zero income from reading "-0".
    ui.setText(Ctl::SellerIncomeLabel, sellerIncomePrefix(app) + numberToText(0.0 - sellerIncome));
}

void onPlayerStatsDoubleClick(App& app) {
    Ui& ui = app.ui;
    const int row = ui.selectedRow(Ctl::PlayerStatsList);
    if (row < 0) {
        ui.showMessage(kMessageSelectRecord);
        return;
    }
    ui.deleteAllRows(Ctl::RecordsList);
    app.reports.accountName.reset();
    ui.setVisible(Ctl::RecordsGroup, true);
    const std::size_t index = static_cast<std::size_t>(row);
    const Text record = index < app.todayRecordTexts.size() ? app.todayRecordTexts[index] : Text();
    // The entries follow the last field; each begins with a line break.
    const Text entries = removeBlankLines(textAfterLast(record, "】"));
    std::vector<Text> lines = splitText(entries, "\r\n");
    for (std::size_t i = 1; i < lines.size(); ++i) ui.appendRow(Ctl::RecordsList, lines[i]);
    showRecordLinesWhole(app);
}

void showRecordLinesWhole(App& app) {
    // A history line ends in its gain ("加成：43"): the column is as wide as the longest line,
    // the list scrolling sideways to it, and never narrower than the map makes it.
    app.ui.fitColumnToText(Ctl::RecordsList, 0, listColumns(Ctl::RecordsList)[0].width);
}

void onBackButton(App& app) {
    app.reports.accountName.reset();
    app.ui.setVisible(Ctl::RecordsGroup, false);
}

}  // namespace bk
