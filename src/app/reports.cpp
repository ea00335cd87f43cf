// The statistics window's reports: any day with a ledger file shown as today is, the banker's
// income of recent days drawn and totalled, and the day shown exported for a spreadsheet.
// Nothing here writes a ledger; the export goes to a folder of its own beside the program.
#include <algorithm>
#include <set>

#include "app/columns.h"
#include "app/day_ledger.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

const char* const kExportFolder = "导出";

DateTime dayOf(const DateTime& when) { return DateTime{when.year, when.month, when.day}; }

// The days whose ledger file is in the data folder, oldest first. Other files there (a
// temporary file, a copy the banker made) name no day.
std::vector<DateTime> daysWithLedgers(const App& app) {
    std::vector<DateTime> days;
    for (const Text& name : app.fs.listFiles(app.dataDirectory))
        if (const std::optional<DateTime> day = ledgerDayOfFileName(name)) days.push_back(*day);
    std::sort(days.begin(), days.end(), earlierDay);
    return days;
}

// What one reading of a day's file adds up to; nullopt when the file is damaged or cannot be
// read. A day without a file is an empty day.
std::optional<DaySummary> summaryOfReading(ReadResult read, const Text& ledger) {
    if (read == ReadResult::Failed) return std::nullopt;
    return summarizeDay(read == ReadResult::Read ? ledger : Text());
}

// A day's figures, read once while the window is open.
const std::optional<DaySummary>& summaryOf(App& app, const DateTime& day) {
    auto& summaries = app.reports.summaries;
    const Text name = ledgerFileName(day);
    auto found = summaries.find(name);
    if (found != summaries.end()) return found->second;
    Text ledger;
    const ReadResult read = readStoredText(app.fs, ledgerPathOf(app, day), ledger);
    return summaries.emplace(name, summaryOfReading(read, ledger)).first->second;
}

void drawChart(App& app) {
    const StatisticsReports& reports = app.reports;
    const DayRange range = chartRange(reports.ledgerDays, reports.shownDay);
    ChartData chart;
    int daysRead = 0;
    double income = 0, stake = 0;
    std::set<Text> players;
    for (std::size_t i = range.first; i < range.first + range.count; ++i) {
        const DateTime& day = reports.ledgerDays[i];
        ChartBar bar;
        bar.label = intToText(day.month) + "月" + intToText(day.day) + "日";
        if (sameDay(day, reports.shownDay)) chart.highlighted = static_cast<int>(chart.bars.size());
        if (const std::optional<DaySummary>& summary = summaryOf(app, day)) {
            bar.value = summary->sellerIncome;
            bar.caption = numberToText(summary->sellerIncome);
            ++daysRead;
            income += summary->sellerIncome;
            stake += summary->totalStake;
            players.insert(summary->players.begin(), summary->players.end());
        } else {
            bar.caption = "读取失败";
        }
        chart.bars.push_back(std::move(bar));
    }
    app.ui.setChart(Ctl::IncomeChart, chart);
    // A player who came on several of these days is one player.
    app.ui.setText(Ctl::ChartTotalsLabel, intToText(daysRead) + "天合计：收入" +
                                              numberToText(0.0 + income) + "，下注" +
                                              numberToText(0.0 + stake) + "，玩家" +
                                              intToText(static_cast<int>(players.size())) + "人");
}

// Shows one day as the window shows today: its players, the banker's income, the history on
// a double-click. A file that cannot be read shows no figures at all rather than an empty day.
void showDay(App& app, const DateTime& day) {
    Ui& ui = app.ui;
    app.reports.shownDay = day;
    // A list filled while it is shown repaints with every row on the real windows (seconds
    // for a day of 1,000 players); filled hidden, it is painted once.
    ui.setVisible(Ctl::PlayerStatsList, false);
    ui.deleteAllRows(Ctl::PlayerStatsList);
    Text ledger;
    const ReadResult read = readStoredText(app.fs, ledgerPathOf(app, day), ledger);
    app.reports.shownReadable = read != ReadResult::Failed;
    if (read == ReadResult::Failed) {
        app.todayRecordTexts.clear();
        ui.setText(Ctl::SellerIncomeLabel, sellerIncomePrefix(app));
    } else {
        fillPlayerStats(app, read == ReadResult::Read ? ledger : Text());
    }
    ui.setVisible(Ctl::PlayerStatsList, true);
    // The chart's figures of this day come from the same reading as the list's, cut once.
    app.reports.summaries[ledgerFileName(day)] =
        read == ReadResult::Failed
            ? std::nullopt
            : std::optional<DaySummary>(summarizeRecords(app.todayRecordTexts));
    drawChart(app);
    if (read == ReadResult::Failed) ui.showMessage(kMessageReadFailed);
}

}  // namespace

void onStatisticsWindowCreated(App& app) {
    StatisticsReports& reports = app.reports;
    reports = StatisticsReports();
    reports.ledgerDays = daysWithLedgers(app);
    // Today is listed even before its first player, as the window has always shown it.
    const DateTime today = dayOf(app.clock.now());
    reports.listedDays.assign(reports.ledgerDays.rbegin(), reports.ledgerDays.rend());
    const auto place = std::find_if(reports.listedDays.begin(), reports.listedDays.end(),
                                    [&](const DateTime& d) { return !earlierDay(today, d); });
    if (place == reports.listedDays.end() || !sameDay(*place, today))
        reports.listedDays.insert(place, today);
    std::vector<Text> names;
    int todayIndex = 0;
    for (const DateTime& day : reports.listedDays) {
        if (sameDay(day, today)) todayIndex = static_cast<int>(names.size());
        names.push_back(ledgerFileName(day));
    }
    app.ui.setComboItems(Ctl::DayCombo, names, todayIndex);
    showLastBackup(app);
    showDay(app, today);
}

void onDayChosen(App& app) {
    const int index = app.ui.comboIndex(Ctl::DayCombo);
    if (index < 0 || index >= static_cast<int>(app.reports.listedDays.size())) return;
    // A player's history belongs to the day it was read from.
    app.reports.accountName.reset();
    app.ui.setVisible(Ctl::RecordsGroup, false);
    showDay(app, app.reports.listedDays[static_cast<std::size_t>(index)]);
}

void onExportButton(App& app) {
    Ui& ui = app.ui;
    if (exportShownAccount(app)) return;
    if (!app.reports.shownReadable) {
        ui.showMessage(kMessageReadFailed);
        return;
    }
    // The texts as the window shows them, under the list's own column titles.
    std::vector<Text> fields;
    for (const ListColumn& column : listColumns(Ctl::PlayerStatsList))
        fields.push_back(column.title);
    Text csv = csvRow(fields);
    const int columns = static_cast<int>(fields.size());
    for (int row = 0; row < ui.rowCount(Ctl::PlayerStatsList); ++row) {
        for (int col = 0; col < columns; ++col)
            fields[static_cast<std::size_t>(col)] = ui.cell(Ctl::PlayerStatsList, row, col);
        csv += csvRow(fields);
    }
    Text income = ui.text(Ctl::SellerIncomeLabel);
    const Text prefix = sellerIncomePrefix(app);
    if (income.compare(0, prefix.size(), prefix) == 0) income.erase(0, prefix.size());
    // The label's own words, without its colon.
    csv += csvRow({prefix.substr(0, prefix.size() - Text("：").size()), income});

    // Beside the program, where the banker finds it; the separator as for the bill log.
    const Text folder = app.runDirectory + "\\" + kExportFolder;
    const Text path = folder + "\\" + ledgerFileName(app.reports.shownDay) + ".csv";
    const bool written = (app.fs.isDirectory(folder) || app.fs.makeDirectory(folder)) &&
                         app.fs.writeWhole(path, csv);
    ui.showMessage(written ? kMessageExported + path : Text(kMessageExportFailed));
}

}  // namespace bk
