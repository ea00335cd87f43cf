// Program-wide state, shared by every handler. Lives from start-up to exit; created by
// the face's start-up code (the Win32 entry, the replay runner, tests).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/day_ledger.h"
#include "app/lists_safety_net.h"
#include "app/lists_watch.h"
#include "app/settings.h"
#include "app/undo.h"
#include "base/services.h"
#include "betting/odds_table.h"
#include "ledger/day_report.h"
#include "shell/row_colours.h"
#include "shell/ui.h"

namespace bk {

class BillLogWriter;

// What the statistics window knows of the days while it is open. The window is modal and
// writes no ledger, so what it read of a day's file stays true until it closes.
struct StatisticsReports {
    std::vector<DateTime> ledgerDays;  // the days with a ledger file, oldest first
    std::vector<DateTime> listedDays;  // DayCombo's items, newest first
    DateTime shownDay;
    bool shownReadable = true;  // false: the day's file could not be read, nothing is shown
    // By ledger file name; nullopt: the file could not be read.
    std::map<Text, std::optional<DaySummary>> summaries;
    // The player whose account over all days RecordsList shows, and its rows for the export
    // (date, deposit, gain, balance, stake; the total last); none while it does not show.
    std::optional<Text> accountName;
    std::vector<std::vector<Text>> accountRows;
};

struct App {
    App(Ui& face, Clock& clock, RandomSource& random, FileSystem& fs, Text runDirectory)
        : watch(face),
          ui(watch),
          clock(clock),
          random(random),
          fs(fs),
          runDirectory(std::move(runDirectory)) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The face's port as the handlers use it: every change to the working lists is counted.
    ListsWatch watch;
    Ui& ui;
    Clock& clock;
    RandomSource& random;
    FileSystem& fs;
    // The program's folder, GBK, without a trailing separator.
    Text runDirectory;
    // Set by the bill-log owner at start-up; null means bill logging is off.
    BillLogWriter* billLog = nullptr;
    // The skin's colour adjustment (hue, saturation, value), set by a face that has a skin;
    // unset means there is no skin to adjust.
    std::function<void(int, int, int)> adjustSkinHsv;

    OddsTable odds;
    Text dataDirectory;  // dataDirectoryOf(runDirectory), set when MainWindow is created
    Text drawSummary;
    // The day the evening's open bills began: the day the program started, or an earlier one
    // whose lists it brought back. Their records may be in any day's file since.
    DateTime eveningDay;
    RowColourRegistry colours;
    std::vector<Text> todayRecordTexts;  // the statistics window's record texts (day shown)
    StatisticsReports reports;           // the statistics window's days and their figures
    SavedListsState savedLists;          // the working lists kept on disk
    KnownLedger knownLedger;             // today's ledger as last read or written
    std::optional<UndoRecord> undo;      // the last settlement, "全部删除" or "批量增加"
    // What 复制结果 copies: the last settlement since the program started, as the chat reads it.
    std::optional<Text> lastResults;
    AppSettings settings;  // what 设置.txt holds beside the odds and separator
};

// Path of the bill log: beside the program.
Text billLogPath(const App& app);
// DataDirectory ("shuju") of the program's folder; the ledgers and the working lists.
Text dataDirectoryOf(const Text& runDirectory);

// The program's writer: the log beside the program, and every failed entry reported to the
// banker as "账单保存失败！" on the GUI thread.
std::unique_ptr<BillLogWriter> makeBillLogWriter(App& app);

}  // namespace bk
