// The statistics window's "所有日期账目": one player's account over every day whose ledger
// holds him, newest first, with its total, in the records group; "导出" writes it for a
// spreadsheet. Nothing here writes a ledger.
#include "app/columns.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "ledger/day_report.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// A gain as the banker reads it: a win with its plus sign.
Text signedNumber(double value) {
    return (greaterThan(value, 0) ? "+" : "") + numberToText(0.0 + value);
}

// The player's name as a file name: the characters Windows refuses in one become "_".
Text fileNameOf(const Text& name) {
    Text out;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = charWidthAt(name, i);
        const Text ch = name.substr(i, n);
        i += n;
        const bool refused = n == 1 && (Text("\\/:*?\"<>|").find(ch[0]) != Text::npos ||
                                        static_cast<unsigned char>(ch[0]) < 0x20);
        out += refused ? Text("_") : ch;
    }
    // A name of dots or blanks only names no file.
    if (out.find_first_not_of(". ") == Text::npos) out = "_" + out;
    return out;
}

}  // namespace

void onAllDaysAccount(App& app) {
    Ui& ui = app.ui;
    const int row = ui.selectedRow(Ctl::PlayerStatsList);
    if (row < 0) {
        ui.showMessage(kMessageSelectRecord);
        return;
    }
    const Text name = cellAt(ui, row, PlayerStatsCol::Name);
    StatisticsReports& reports = app.reports;
    reports.accountRows.clear();
    std::vector<Text> lines;
    int days = 0;
    double gainSum = 0, stakeSum = 0;
    for (auto day = reports.ledgerDays.rbegin(); day != reports.ledgerDays.rend(); ++day) {
        const Text date = ledgerFileName(*day);
        Text ledger;
        const ReadResult read = readStoredText(app.fs, app.dataDirectory + "/" + date, ledger);
        if (read == ReadResult::Missing) continue;
        if (read == ReadResult::Failed) {
            // A day that cannot be read may hold him: said, and counted for nothing.
            lines.push_back(date + "：" + kMessageReadFailed);
            reports.accountRows.push_back({date, kMessageReadFailed, "", "", ""});
            continue;
        }
        const std::optional<Text> record = findRecordPiece(ledger, name);
        if (!record) continue;
        const Text deposit = readField(*record, kLabelDeposit);
        const Text gain = readField(*record, kLabelGain);
        const Text balance = readField(*record, kLabelBalance);
        const Text stake = readField(*record, kLabelStake);
        ++days;
        gainSum += textToNumber(gain);
        stakeSum += textToNumber(stake);
        lines.push_back(date + "：押金" + deposit + "，加成" + signedNumber(textToNumber(gain)) +
                        "，总余额" + balance + "，下注总额" + stake);
        reports.accountRows.push_back({date, deposit, gain, balance, stake});
    }
    const Text total = "合计：" + intToText(days) + "天，加成" + signedNumber(gainSum) +
                       "，下注总额" + numberToText(0.0 + stakeSum);
    reports.accountRows.push_back({"合计（" + intToText(days) + "天）", "",
                                   numberToText(0.0 + gainSum), "", numberToText(0.0 + stakeSum)});
    reports.accountName = name;

    ui.deleteAllRows(Ctl::RecordsList);
    ui.setVisible(Ctl::RecordsGroup, true);
    for (const Text& line : lines) ui.appendRow(Ctl::RecordsList, line);
    ui.appendRow(Ctl::RecordsList, total);
    showRecordLinesWhole(app);
}

bool exportShownAccount(App& app) {
    Ui& ui = app.ui;
    const StatisticsReports& reports = app.reports;
    if (!reports.accountName || !ui.isVisible(Ctl::RecordsGroup)) return false;
    Text csv = csvRow({"日期", "押金", "加成", "总余额", "下注总额"});
    for (const std::vector<Text>& fields : reports.accountRows) csv += csvRow(fields);
    const Text folder = app.runDirectory + "\\导出";
    const Text path = folder + "\\" + fileNameOf(*reports.accountName) + ".csv";
    const bool written = (app.fs.isDirectory(folder) || app.fs.makeDirectory(folder)) &&
                         app.fs.writeWhole(path, csv);
    ui.showMessage(written ? kMessageExported + path : Text(kMessageExportFailed));
    return true;
}

}  // namespace bk
