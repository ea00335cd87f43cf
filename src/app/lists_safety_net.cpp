#include "app/lists_safety_net.h"

#include <algorithm>
#include <set>

#include "app/app.h"
#include "app/messages.h"
#include "base/text_hash.h"

namespace bk {

namespace {

const char* const kFileName = "工作列表.txt";
const char* const kPendingSuffix = ".pending";
const char* const kBackupPrefix = "工作列表.备份";
const char* const kBackupSuffix = ".txt";
// Blocks are appended until they are as large as the whole lists, or this, if larger: then
// writing the lists whole costs no more than the blocks did.
const long long kLeastBlockBytes = 16 * 1024;

Text pendingPath(const App& app) { return savedListsPath(app) + kPendingSuffix; }

bool ledgerIs(const App& app, const LedgerFingerprint& f) {
    Text bytes;
    const ReadResult read = app.fs.readWhole(f.path, bytes);
    if (f.missing) return read == ReadResult::Missing;
    return read == ReadResult::Read && static_cast<long long>(bytes.size()) == f.size &&
           textHash(bytes) == f.hash;
}

// Whether every ledger a run marked is on the disk as that run left it.
bool ledgersAre(const App& app, const LedgerMarks& marks) {
    for (const LedgerFingerprint& f : marks)
        if (!ledgerIs(app, f)) return false;
    return true;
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

// The lists whole, under a new sequence number. Blocks can follow only the file written
// with that number, should the write succeed.
SavedLists currentState(App& app) {
    SavedLists saved;
    saved.sequence = ++app.savedLists.sequence;
    app.savedLists.appendable = false;
    // The lists belong to the day their evening began, however late it runs: a start after
    // midnight offers them as that day's, and their bills' money goes to that day's file.
    saved.day = app.eveningDay;
    saved.day.hour = saved.day.minute = saved.day.second = 0;
    saved.lists = captureWorkingLists(app);
    return saved;
}

bool writeWholeState(App& app) {
    SavedListsState& state = app.savedLists;
    const SavedLists saved = currentState(app);
    const Text text = savedListsText(saved);
    if (!app.fs.writeWhole(savedListsPath(app), text)) return false;
    state.appendable = true;
    state.fileDay = saved.day;
    state.wholeBytes = static_cast<long long>(text.size());
    state.appendedBytes = 0;
    state.awaitsConfirmation = false;
    app.watch.changes().clear();
    return true;
}

// Appends the changes since the last write, and then `edit` when given, as one block, marked
// with the ledger write it precedes when `awaits` is given. False when the lists are to be
// written whole instead.
bool appendChanges(App& app, const LedgerMarks* awaits, const ListsEdit* edit = nullptr) {
    SavedListsState& state = app.savedLists;
    ListsEdit& changes = app.watch.changes();
    if (!state.appendable || state.pendingOnDisk || !changes.complete() ||
        (edit && edit->whole()) || !sameDay(state.fileDay, app.eveningDay) ||
        state.appendedBytes >= std::max(state.wholeBytes, kLeastBlockBytes))
        return false;
    Text lines = changes.lines();
    if (edit) lines += edit->lines();
    const Text block = changeBlockText(state.sequence + 1, awaits, lines);
    if (!app.fs.appendDurably(savedListsPath(app), block)) {
        // Part of the block may be in the file: only a whole write puts it right.
        state.appendable = false;
        return false;
    }
    ++state.sequence;
    state.appendedBytes += static_cast<long long>(block.size());
    changes.clear();
    return true;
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
    SavedListsTail tail;
    bool whole = read == ReadResult::Read && parseSavedLists(bytes, saved, &tail);

    // Blocks are folded into one whole state, without a last one whose ledger write never
    // happened and without what a crash left of a block, so that nothing is appended after
    // them. Should the write fail, the file reads the same at the next start.
    if (whole && (tail.blocks > 0 || tail.torn)) {
        const long long seen = saved.sequence;
        if (tail.blocks > 0 && saved.awaitsLedger && !ledgersAre(app, saved.awaits))
            saved = std::move(*tail.withoutLast);
        saved.awaitsLedger = false;
        saved.sequence = seen;
        bytes = savedListsText(saved);
        fs.writeWhole(path, bytes);
    }

    // A run that died between writing its pending state and the end of the run: the pending
    // state is the lists as they were with the ledger that run wrote, so it counts exactly
    // when that ledger is on the disk.
    Text pendingBytes;
    if (fs.readWhole(pendingPath(app), pendingBytes) == ReadResult::Read) {
        SavedLists pending;
        if (parseSavedLists(pendingBytes, pending) && pending.awaitsLedger &&
            (!whole || pending.sequence > saved.sequence) && ledgersAre(app, pending.awaits)) {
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
    // An evening that ran past midnight: its open bills are offered too. A state of a day
    // still to come (a clock set back) is not.
    if (!sameDay(saved.day, app.clock.now()) && !earlierDay(saved.day, app.clock.now())) {
        keepAside(app, bytes);
        return;
    }
    state.offeredDay = saved.day;
    state.offeredBytes = bytes;
    state.offered = std::move(saved.lists);
    app.ui.postToGui([&app] { offerSavedLists(app); });
}

void offerSavedLists(App& app) {
    SavedListsState& state = app.savedLists;
    if (!state.offered) return;
    const bool today = sameDay(state.offeredDay, app.clock.now());
    const Text question = today ? Text(kQuestionRestoreLists)
                                : kQuestionRestoreListsOfDayBefore + dateText(state.offeredDay) +
                                      kQuestionRestoreListsOfDayAfter;
    if (!app.ui.askYesNo(question, DefaultAnswer::Yes)) {
        settleOffer(app);
        return;
    }
    // Their bills' records are in that day's file, where their money goes.
    if (earlierDay(state.offeredDay, app.eveningDay)) app.eveningDay = state.offeredDay;
    const WorkingLists lists = std::move(*state.offered);
    state.offered.reset();
    state.offeredBytes.reset();
    // The controls' own events while the lists fill would end runs of their own: nothing is
    // written until the lists are whole, and then nothing need be, as the file holds them.
    state.restoring = true;
    restoreWorkingLists(app, lists);
    state.restoring = false;
    state.savedRevision = app.watch.revision();
    app.watch.changes().clear();
}

void saveListsIfChanged(App& app, bool runReportedSaveFailure) {
    SavedListsState& state = app.savedLists;
    const long long revision = app.watch.revision();
    if (state.restoring ||
        (revision == state.savedRevision && !state.pendingOnDisk && !state.awaitsConfirmation))
        return;
    settleOffer(app);
    const ListsEdit& changes = app.watch.changes();
    // A run that only repainted changed nothing the file lacks.
    if (!state.pendingOnDisk && !state.awaitsConfirmation && changes.complete() &&
        changes.empty()) {
        state.savedRevision = revision;
        return;
    }
    if (appendChanges(app, nullptr) || writeWholeState(app)) {
        state.savedRevision = revision;
        state.failing = false;
        state.awaitsConfirmation = false;
        if (state.pendingOnDisk && app.fs.removeFile(pendingPath(app))) state.pendingOnDisk = false;
        return;
    }
    // Marked before the box shows: the box hands the focus back when it closes, and the run
    // that focus event makes must not report the same failure again.
    const bool tell = !state.failing && !runReportedSaveFailure;
    state.failing = true;
    if (tell) app.ui.showMessage(kMessageSaveFailed);
}

void saveListsBeforeLedgerWrite(App& app, const ListsEdit& edit, const LedgerMarks& awaits) {
    SavedListsState& state = app.savedLists;
    state.edit = SavedListsState::Edit::None;
    const long long revision = app.watch.revision();
    // Lists unchanged since the last write, and about to stay so, agree with the ledger before
    // and after.
    if (revision == state.savedRevision && edit.empty()) return;
    settleOffer(app);
    if (appendChanges(app, &awaits, &edit)) {
        state.savedRevision = revision;
        state.awaitsConfirmation = true;
        state.edit = SavedListsState::Edit::Appended;
        return;
    }
    SavedLists saved = currentState(app);
    saved.lists = edit.appliedTo(saved.lists);
    saved.awaitsLedger = true;
    saved.awaits = awaits;
    state.edit = SavedListsState::Edit::Pending;
    // Should this fail, the run's own write at its end says so.
    if (app.fs.writeWhole(pendingPath(app), savedListsText(saved))) state.pendingOnDisk = true;
}

void listsEditMade(App& app, bool madeAsWritten) {
    SavedListsState& state = app.savedLists;
    if (state.edit != SavedListsState::Edit::Appended) return;
    state.edit = SavedListsState::Edit::None;
    if (!madeAsWritten) {
        // The controls are not what the block says: the end of the run writes them whole.
        state.appendable = false;
        app.watch.changes().unrecorded();
        return;
    }
    // What the controls recorded making the edit is in the block already.
    app.watch.changes().clear();
    state.savedRevision = app.watch.revision();
}

void listsEditDropped(App& app) {
    SavedListsState& state = app.savedLists;
    if (state.edit == SavedListsState::Edit::Appended) {
        // The block says the edit was made with a ledger write that never happened: the file
        // is written whole at the end of the run (and, should that fail, a start drops the
        // block, as its ledger is not on the disk).
        state.appendable = false;
        state.awaitsConfirmation = false;
        state.savedRevision = -1;
        app.watch.changes().unrecorded();
    }
    // A pending state of the edit is replaced by the whole write at the end of the run too.
    state.edit = SavedListsState::Edit::None;
}

}  // namespace bk
