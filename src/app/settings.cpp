/*
 * Keeps the odds table, the chosen separator and the last backup's time in a file of "name=value"
 * lines in the data directory. loadSettings reads the file through readStoredText, and
 * parseSettings accepts it only as a whole. A file that cannot be used has its bytes kept aside,
 * the default odds are shown, and a message is posted to the GUI thread. saveSettings rebuilds the
 * whole text from the odds table in force, the separator combo and the stored backup time, and
 * both handlers call it after their change. kOdds ties each file name to its box and slot index.
 */
#include "app/settings.h"

#include <array>
#include <cstdio>
#include <set>

#include "app/app.h"
#include "app/dispatch.h"
#include "app/messages.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

const char* const kFileName = "设置.txt";
const char* const kBackupPrefix = "设置.备份";
const char* const kBackupSuffix = ".txt";
const char* const kSeparatorName = "分割符号";
const char* const kLastBackupName = "上次备份";

struct OddsSetting {
    Ctl box;
    const char* name;  // the box's label without its colon
};

// The boxes that feed the odds slots, in slot order (window_handlers.cpp loads them in the
// same order), and the names the file gives them.
constexpr std::array<OddsSetting, OddsTable::kSlotCount> kOdds = {{
    {Ctl::OddsOneHitOneBox, "一中一"},
    {Ctl::OddsOneHitTwoBox, "一中二"},
    {Ctl::OddsOneHitThreeBox, "一中三"},
    {Ctl::OddsOneHitFourBox, "一中四"},
    {Ctl::OddsOneHitFiveBox, "一中五"},
    {Ctl::OddsTwoRunOneBox, "二连一"},
    {Ctl::OddsTwoRunTwoBox, "二连二"},
    {Ctl::OddsThreeRunOneBox, "三连一"},
    {Ctl::OddsFourRunOneBox, "四连一"},
    {Ctl::OddsFiveRunOneBox, "五连一"},
    {Ctl::OddsBigBox, "大"},
    {Ctl::OddsSmallBox, "小"},
    {Ctl::OddsOddBox, "单"},
    {Ctl::OddsDragonBox, "龙"},
    {Ctl::OddsTigerBox, "虎"},
    {Ctl::OddsTieBox, "和"},
    {Ctl::OddsEvenBox, "双"},
}};

// The n-th backup name in the data directory; numbering starts at 1.
Text backupPath(const App& app, long n) {
    return app.dataDirectory + "/" + kBackupPrefix + std::to_string(n) + kBackupSuffix;
}

// Keeps the file's bytes as the first free "设置.备份N.txt" and removes the file; when the
// copy cannot be written the file stays.
void keepAside(App& app, const Text& bytes) {
    // A lookup set of the folder's names, so each candidate number is checked without relisting
    // the folder.
    std::set<Text> names;
    for (const Text& name : app.fs.listFiles(app.dataDirectory)) names.insert(name);
    // The lowest free number wins. With backups 1 and 2 present n becomes 3, and with only 2
    // present it is 1.
    long n = 1;
    while (names.count(kBackupPrefix + std::to_string(n) + kBackupSuffix)) ++n;
    // The file is removed only once its copy is written, so a failed copy leaves it to be found
    // again at the next load.
    if (app.fs.writeWhole(backupPath(app, n), bytes)) app.fs.removeFile(settingsPath(app));
}

// Pads single digits, so 5 becomes "05" and 12 stays "12".
Text twoDigits(int v) { return (v < 10 ? "0" : "") + intToText(v); }

Text stampText(const DateTime& t) {
    return intToText(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day) + " " +
           twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

std::optional<DateTime> stampOf(const Text& text) {
    DateTime t;
    char tail = 0;
    // 19 is the length of "YYYY-MM-DD hh:mm:ss" (4+2+2+2+2+2 digits and 5 separators). A count of
    // exactly 6 means the trailing %c found nothing after the seconds.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                    &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    // Each field is range-checked on its own: the day may be 1 to 31 in any month.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 || t.year < 1)
        return std::nullopt;
    return t;
}

// The index of the separator item shown as `caption`; -1 when there is none.
int separatorIndex(const Text& caption) {
    // The position in the combo's item list is the index that setComboItems selects on load.
    const auto& items = comboItems(Ctl::SeparatorCombo);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (comboItemCaption(items[i]) == caption) return static_cast<int>(i);
    return -1;
}

struct ReadSettings {
    std::array<Text, OddsTable::kSlotCount> odds;
    int separator = 0;
    std::optional<DateTime> lastBackup;
};

// The file's settings, or nullopt when it is not wholly a settings file.
std::optional<ReadSettings> parseSettings(const Text& bytes) {
    ReadSettings read;
    std::array<bool, OddsTable::kSlotCount> oddsSeen{};
    bool separatorSeen = false, backupSeen = false;
    // CR LF is folded to LF, so files with either line ending split the same way.
    Text text = replaceText(bytes, "\r\n", "\n");
    for (const Text& line : splitText(text, "\n")) {
        if (line.empty()) continue;
        const int at = findText(line, "=");
        // A line without "=", or with nothing before it, makes the whole file unusable.
        if (at <= 0) return std::nullopt;
        const Text name = leftText(line, at - 1);
        const Text value = midText(line, at + 1, textLength(line));
        bool known = false;
        for (std::size_t i = 0; i < kOdds.size(); ++i) {
            if (name != kOdds[i].name) continue;
            // The same odds name given twice, or a value isUsableOddsText rejects, refuses the
            // whole file.
            if (oddsSeen[i] || !isUsableOddsText(value)) return std::nullopt;
            oddsSeen[i] = known = true;
            read.odds[i] = value;
        }
        if (name == kSeparatorName) {
            read.separator = separatorIndex(value);
            if (separatorSeen || read.separator < 0) return std::nullopt;
            separatorSeen = known = true;
        } else if (name == kLastBackupName) {
            read.lastBackup = stampOf(value);
            if (backupSeen || !read.lastBackup) return std::nullopt;
            backupSeen = known = true;
        }
        // Any name that is neither an odds, the separator nor the last backup refuses the file.
        if (!known) return std::nullopt;
    }
    // Every odds and the separator must appear; the last backup line is optional.
    for (bool seen : oddsSeen)
        if (!seen) return std::nullopt;
    if (!separatorSeen) return std::nullopt;
    return read;
}

void showOdds(App& app, const std::array<Text, OddsTable::kSlotCount>& texts) {
    for (std::size_t i = 0; i < kOdds.size(); ++i) app.ui.setText(kOdds[i].box, texts[i]);
    // Rebuilds the table in force from the boxes just set, so boxes and table agree.
    loadOddsTable(app);
}

std::array<Text, OddsTable::kSlotCount> defaultOddsTexts() {
    std::array<Text, OddsTable::kSlotCount> texts;
    // The defaults are the boxes' captions in the control map.
    for (std::size_t i = 0; i < kOdds.size(); ++i) texts[i] = controlInfo(kOdds[i].box).caption;
    return texts;
}

}  // namespace

Text settingsPath(const App& app) { return app.dataDirectory + "/" + kFileName; }

void loadSettings(App& app) {
    // Without its folder (a file in the way) there is nothing to read, and nothing to tell.
    if (!app.fs.isDirectory(app.dataDirectory)) return;
    Text bytes;
    const ReadResult read = readStoredText(app.fs, settingsPath(app), bytes);
    // No file at all, as on a first run, is not a failure: the boxes keep what they had and
    // nothing is said.
    if (read == ReadResult::Missing) return;
    std::optional<ReadSettings> settings;
    if (read == ReadResult::Read) settings = parseSettings(bytes);
    if (!settings) {
        // What cannot be read is never written over: kept aside when its bytes can be had.
        if (read == ReadResult::Read ||
            app.fs.readWhole(settingsPath(app), bytes) == ReadResult::Read)
            keepAside(app, bytes);
        showOdds(app, defaultOddsTexts());
        app.ui.postToGui([&app] { app.ui.showMessage(kMessageSettingsReadFailed); });
        return;
    }
    showOdds(app, settings->odds);
    const auto& items = comboItems(Ctl::SeparatorCombo);
    // The combo is refilled with its own items, with the parsed index selected.
    app.ui.setComboItems(Ctl::SeparatorCombo, items, settings->separator);
    app.settings.lastBackup = settings->lastBackup;
}

bool saveSettings(App& app) {
    Text text;
    for (std::size_t i = 0; i < kOdds.size(); ++i)
        text +=
            Text(kOdds[i].name) + "=" + numberToText(app.odds.slot(static_cast<int>(i))) + "\r\n";
    text += Text(kSeparatorName) + "=" + comboItemCaption(app.ui.comboText(Ctl::SeparatorCombo)) +
            "\r\n";
    // Written only when set, matching the parser's treatment of this line as optional.
    if (app.settings.lastBackup)
        text += Text(kLastBackupName) + "=" + stampText(*app.settings.lastBackup) + "\r\n";
    if (app.fs.writeWhole(settingsPath(app), text)) return true;
    app.ui.showMessage(kMessageSettingsSaveFailed);
    return false;
}

void onSeparatorChosen(App& app) { saveSettings(app); }

void onOddsDefaultsButton(App& app) {
    // Nothing changes unless the banker answers Yes.
    if (!app.ui.askYesNo(kQuestionOddsDefaults, DefaultAnswer::No)) return;
    showOdds(app, defaultOddsTexts());
    saveSettings(app);
}

}  // namespace bk
