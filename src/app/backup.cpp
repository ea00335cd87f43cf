// The statistics window's "备份": the data folder and the bill log copied into a folder of
// their own inside one the banker picks, every copy read back and compared byte for byte;
// whatever fails leaves nothing behind. BackupLabel says when the last backup was made.
#include "app/dispatch.h"
#include "app/messages.h"
#include "app/settings.h"
#include "ledger/bill_log.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// After this many days without a backup the label turns red.
constexpr int kBackupDueDays = 7;
const Colour kDueColour = rgb(255, 0, 0);

Text twoDigits(int v) { return (v < 10 ? "0" : "") + intToText(v); }

// Days since 1970-01-01 of a calendar day (Howard Hinnant's days_from_civil).
long long dayNumber(const DateTime& t) {
    const long long y = t.year - (t.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// What a backup made so far, to be taken away again when a later step fails.
struct Made {
    std::vector<Text> files, folders;
};

bool makeFolder(FileSystem& fs, const Text& path, Made& made) {
    if (!fs.makeDirectory(path)) return false;
    made.folders.push_back(path);
    return true;
}

// Copies a file and reads the copy back: true when its bytes are the original's. A file that
// is not there (the bill log before the first settlement) is nothing to copy.
bool copyChecked(FileSystem& fs, const Text& from, const Text& to, Made& made) {
    Text bytes;
    const ReadResult read = fs.readWhole(from, bytes);
    if (read == ReadResult::Missing) return true;
    if (read == ReadResult::Failed) return false;
    made.files.push_back(to);
    if (!fs.writeWhole(to, bytes)) return false;
    Text copy;
    return fs.readWhole(to, copy) == ReadResult::Read && copy == bytes;
}

// The folder without a separator at its end (a drive's root comes as "D:\\"); a GBK trail
// byte that is a backslash's byte is part of its character, not a separator.
Text withoutTrailingSeparator(const Text& folder) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < folder.size(); i += charWidthAt(folder, i)) last = i;
    if (!folder.empty() && last == folder.size() - 1 &&
        (folder[last] == '\\' || folder[last] == '/'))
        return folder.substr(0, last);
    return folder;
}

void takeAway(FileSystem& fs, const Made& made) {
    for (const Text& file : made.files) {
        fs.removeFile(file);
        fs.removeFile(file + kTemporarySuffix);
    }
    for (auto folder = made.folders.rbegin(); folder != made.folders.rend(); ++folder)
        fs.removeDirectory(*folder);
}

}  // namespace

void showLastBackup(App& app) {
    const std::optional<DateTime>& last = app.settings.lastBackup;
    const bool due = !last || dayNumber(app.clock.now()) - dayNumber(*last) > kBackupDueDays;
    app.ui.setText(Ctl::BackupLabel, last ? "上次备份：" + dateText(*last) : Text("从未备份"));
    app.ui.setTextColour(Ctl::BackupLabel, due ? kDueColour : rgb(0, 0, 0));
}

void onBackupButton(App& app) {
    Ui& ui = app.ui;
    const std::optional<Text> chosen = ui.chooseFolder();
    if (!chosen) return;
    const std::optional<Text> folder = withoutTrailingSeparator(*chosen);
    // Settled bills still on their way into the bill log are in it first.
    if (app.billLog) app.billLog->drain();
    FileSystem& fs = app.fs;
    const DateTime now = app.clock.now();
    const Text base = *folder + "\\Brackenmoor备份 " + dateText(now) + " " + intToText(now.hour) +
                      "时" + twoDigits(now.minute) + "分" + twoDigits(now.second) + "秒";
    Text target = base;
    for (int n = 2; fs.isDirectory(target); ++n) target = base + " (" + intToText(n) + ")";

    Made made;
    bool done = fs.isDirectory(*folder) && makeFolder(fs, target, made) &&
                makeFolder(fs, target + "\\shuju", made);
    if (done) {
        for (const Text& name : fs.listFiles(app.dataDirectory)) {
            // A write a crash interrupted is no data.
            const Text suffix = kTemporarySuffix;
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                continue;
            done =
                copyChecked(fs, app.dataDirectory + "/" + name, target + "\\shuju\\" + name, made);
            if (!done) break;
        }
    }
    done = done && copyChecked(fs, billLogPath(app), target + "\\账单.txt", made);
    if (!done) {
        takeAway(fs, made);
        ui.showMessage(kMessageBackupFailed);
        return;
    }
    app.settings.lastBackup = now;
    saveSettings(app);
    showLastBackup(app);
    ui.showMessage(kMessageBackedUp + target);
}

}  // namespace bk
