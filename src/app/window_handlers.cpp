// The main window's own handlers: page switch, the statistics window, the column toggle,
// the help message, and loading the odds from the odds page.
#include <array>

#include "app/columns.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "app/settings.h"

namespace bk {

namespace {

// The boxes that feed the odds slots, in slot order.
constexpr std::array<Ctl, OddsTable::kSlotCount> kOddsBoxes = {
    Ctl::OddsOneHitOneBox,  Ctl::OddsOneHitTwoBox,   Ctl::OddsOneHitThreeBox,
    Ctl::OddsOneHitFourBox, Ctl::OddsOneHitFiveBox,  Ctl::OddsTwoRunOneBox,
    Ctl::OddsTwoRunTwoBox,  Ctl::OddsThreeRunOneBox, Ctl::OddsFourRunOneBox,
    Ctl::OddsFiveRunOneBox, Ctl::OddsBigBox,         Ctl::OddsSmallBox,
    Ctl::OddsOddBox,        Ctl::OddsDragonBox,      Ctl::OddsTigerBox,
    Ctl::OddsTieBox,        Ctl::OddsEvenBox,
};

}  // namespace

void onPageSwitch(App& app) { app.ui.setCurrentPage(app.ui.currentPage() == 0 ? 1 : 0); }

void onStatisticsButton(App& app) { app.ui.runStatisticsWindow(); }

void onShowColumnCheck(App& app) {
    // Checking "显示" hides the column; the width is set afresh either way, so a column
    // the user resized comes back at its own width.
    app.ui.setColumnWidth(Ctl::BillStatsList, columnIndex(BillStatsCol::BetContent),
                          app.ui.isChecked(Ctl::ShowColumnCheck) ? 0 : 200);
}

void onHelpLabel(App& app) { app.ui.showMessage(kMessageHelp); }

namespace {

std::array<Text, OddsTable::kSlotCount> oddsBoxTexts(const Ui& ui) {
    std::array<Text, OddsTable::kSlotCount> texts;
    for (std::size_t i = 0; i < kOddsBoxes.size(); ++i) texts[i] = ui.text(kOddsBoxes[i]);
    return texts;
}

}  // namespace

void loadOddsTable(App& app) { app.odds = oddsTableFromTexts(oddsBoxTexts(app.ui)); }

void onOddsConfirm(App& app) {
    // A box read as 0 (or less) would pay nothing on every such bet: the table in force stays
    // as it is until every box holds odds, and the banker is taken to the first that does not.
    if (const std::optional<int> bad = firstUnusableOddsBox(oddsBoxTexts(app.ui))) {
        app.ui.showMessage(kMessageBadOdds);
        const Ctl box = kOddsBoxes[static_cast<std::size_t>(*bad)];
        app.ui.setFocus(box);
        app.ui.selectAllText(box);
        return;
    }
    loadOddsTable(app);
    saveSettings(app);
}

void setCellColour(App& app, Ctl list, int row, int col, Colour text, Colour background,
                   bool backgroundGiven) {
    app.colours.registerCell(list, row, col, text, background, backgroundGiven,
                             listTextColour(list), listBackgroundColour(list));
    // The working lists keep BillsList's colours only.
    if (list == Ctl::BillsList)
        app.watch.changes().colour(row, col, text,
                                   backgroundGiven ? background : listBackgroundColour(list));
    // Colours belong to row positions: the new colour shows in this row alone, so repainting
    // the row gives the picture a repaint of the whole list would.
    app.ui.redrawRow(list, row);
}

}  // namespace bk
