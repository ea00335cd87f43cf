// What the program remembers between runs beside the ledgers: the odds table in force, the
// separator chosen and when the last backup was made, in "shuju\设置.txt" (GBK, CR LF, one
// "name=value" line each, written whole and atomically like every other file):
//
//     一中一=2          (the seventeen odds, named by their boxes' labels, in slot order)
//     ...
//     分割符号=空格      (the separator as the drop-down list shows it)
//     上次备份=2026-12-11 20:05:00   (only once a backup was made)
//
// A file that is there but cannot be used (a line that is no known "name=value", an odds
// that is not a plain number above 0, a separator not in the list, a name missing or given
// twice) is kept aside as "设置.备份N.txt", the defaults are used and the banker is told once.
#pragma once

#include <optional>

#include "base/text.h"

namespace bk {

struct App;

struct AppSettings {
    std::optional<DateTime> lastBackup;  // when the last backup was made; none: never
};

Text settingsPath(const App& app);

// MainWindow has been created (DataDirectory exists): the odds boxes, the table in force
// and the separator as the file left them. A damaged file is kept aside and the banker told
// ("设置读取失败，已使用默认倍数！") once the window shows.
void loadSettings(App& app);
// Writes the table in force, the separator and the last backup's time; a failed write is
// reported ("设置保存失败！"). False when it failed.
bool saveSettings(App& app);

// ---- handlers ----
// SeparatorCombo's item chosen: remembered.
void onSeparatorChosen(App& app);
// "恢复默认": asked first (default No); on Yes the odds boxes and the table in force go back
// to the defaults of the control map, and the file with them.
void onOddsDefaultsButton(App& app);

}  // namespace bk
