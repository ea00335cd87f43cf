#include "app/saved_lists.h"

#include <set>

#include "app/app.h"
#include "app/messages.h"
#include "ledger/bill_log.h"

namespace bk {

namespace {

const char* const kFileName = "工作列表.txt";
const char* const kPendingSuffix = ".pending";
const char* const kBackupPrefix = "工作列表.备份";
const char* const kBackupSuffix = ".txt";

Text pendingPath(const App& app) { return savedListsPath(app) + kPendingSuffix; }

bool ledgerIs(const App& app, const LedgerFingerprint& f) {
    Text bytes;
    const ReadResult read = app.fs.readWhole(f.path, bytes);
    if (f.missing) return read == ReadResult::Missing;
    return read == ReadResult::Read && static_cast<long long>(bytes.size()) == f.size &&
           textHash(bytes) == f.hash;
}

// Keeps the state file's bytes as the first free "工作列表.备份N.txt" and removes the state
// file. False when the copy could not be written; the state file then stays where it is.
bool keepAside(App& app, const Text& bytes) {
    std::set<Text> names;
    for (const Text& name : app.fs.listFiles(app.dataDirectory)) names.insert(name);
    long n = 1;
    while (names.count(kBackupPrefix + std::to_string(n) + kBackupSuffix)) ++n;
    if (!app.fs.writeWhole(savedListsBackupPath(app, n), bytes)) return false;
    app.fs.removeFile(savedListsPath(app));
    return true;
}

// A state the banker has not answered for yet is never written over: a change made before
// the question comes (which the windows do not allow) keeps it aside first.
void settleOffer(App& app) {
    SavedListsState& state = app.savedLists;
    if (!state.offeredBytes) return;
    keepAside(app, *state.offeredBytes);
    state.offeredBytes.reset();
    state.offered.reset();
}

SavedLists currentState(App& app) {
    SavedLists saved;
    saved.sequence = ++app.savedLists.sequence;
    saved.day = app.clock.now();
    saved.day.hour = saved.day.minute = saved.day.second = 0;
    saved.lists = captureWorkingLists(app);
    return saved;
}

}  // namespace

Text savedListsPath(const App& app) { return app.dataDirectory + "/" + kFileName; }

Text savedListsBackupPath(const App& app, long n) {
    return app.dataDirectory + "/" + kBackupPrefix + std::to_string(n) + kBackupSuffix;
}

void openSavedLists(App& app) {
    SavedListsState& state = app.savedLists;
    FileSystem& fs = app.fs;
    const Text path = savedListsPath(app);

    Text bytes;
    ReadResult read = fs.readWhole(path, bytes);
    SavedLists saved;
    bool whole = read == ReadResult::Read && parseSavedLists(bytes, saved);

    // A run that died between writing its pending state and the end of the run: the pending
    // state is the lists as they were with the ledger that run wrote, so it counts exactly
    // when that ledger is on the disk.
    Text pendingBytes;
    if (fs.readWhole(pendingPath(app), pendingBytes) == ReadResult::Read) {
        SavedLists pending;
        if (parseSavedLists(pendingBytes, pending) && pending.awaitsLedger &&
            (!whole || pending.sequence > saved.sequence) && ledgerIs(app, pending.awaits)) {
            pending.awaitsLedger = false;
            saved = std::move(pending);
            bytes = savedListsText(saved);
            read = ReadResult::Read;
            whole = true;
            if (fs.writeWhole(path, bytes))
                fs.removeFile(pendingPath(app));
            else
                state.pendingOnDisk = true;  // the next whole write replaces both
        } else {
            fs.removeFile(pendingPath(app));
        }
    }

    // A state file that cannot be read now is left alone; one that is not a whole state is
    // never offered, but kept.
    if (read != ReadResult::Read) return;
    if (!whole) {
        keepAside(app, bytes);
        return;
    }
    state.sequence = saved.sequence;
    if (saved.lists.holdsNothing()) return;
    if (!sameDay(saved.day, app.clock.now())) {
        keepAside(app, bytes);
        return;
    }
    state.offeredBytes = bytes;
    state.offered = std::move(saved.lists);
    app.ui.postToGui([&app] { offerSavedLists(app); });
}

void offerSavedLists(App& app) {
    SavedListsState& state = app.savedLists;
    if (!state.offered) return;
    if (!app.ui.askYesNo(kQuestionRestoreLists, DefaultAnswer::Yes)) {
        settleOffer(app);
        return;
    }
    const WorkingLists lists = std::move(*state.offered);
    state.offered.reset();
    state.offeredBytes.reset();
    // The controls' own events while the lists fill would end runs of their own: nothing is
    // written until the lists are whole, and then nothing need be, as the file holds them.
    state.restoring = true;
    restoreWorkingLists(app, lists);
    state.restoring = false;
    state.savedRevision = app.watch.revision();
}

void saveListsIfChanged(App& app, bool runReportedSaveFailure) {
    SavedListsState& state = app.savedLists;
    const long long revision = app.watch.revision();
    if (state.restoring || (revision == state.savedRevision && !state.pendingOnDisk)) return;
    settleOffer(app);
    if (app.fs.writeWhole(savedListsPath(app), savedListsText(currentState(app)))) {
        state.savedRevision = revision;
        state.failing = false;
        if (state.pendingOnDisk && app.fs.removeFile(pendingPath(app))) state.pendingOnDisk = false;
        return;
    }
    // Marked before the box shows: the box hands the focus back when it closes, and the run
    // that focus event makes must not report the same failure again.
    const bool tell = !state.failing && !runReportedSaveFailure;
    state.failing = true;
    if (tell) app.ui.showMessage(kMessageSaveFailed);
}

void saveListsBeforeLedgerWrite(App& app, const Text& path, const std::optional<Text>& ledger) {
    SavedListsState& state = app.savedLists;
    // Lists unchanged since the last whole write agree with the ledger before and after.
    if (app.watch.revision() == state.savedRevision) return;
    settleOffer(app);
    SavedLists saved = currentState(app);
    saved.awaitsLedger = true;
    saved.awaits = ledgerFingerprint(path, ledger);
    // Should this fail, the run's own write at its end says so.
    if (app.fs.writeWhole(pendingPath(app), savedListsText(saved))) state.pendingOnDisk = true;
}

}  // namespace bk
