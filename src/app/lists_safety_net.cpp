#include "app/lists_safety_net.h"

#include <algorithm>
#include <new>
#include <set>
#include <stdexcept>

#include "app/app.h"
#include "app/messages.h"
#include "app/working_lists.h"
#include "base/text_hash.h"
#include "ledger/bill_log.h"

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

// What a start kept aside, to be named in one message.
struct KeptAside {
    std::vector<Text> paths;
    bool forLedger = false;  // something waited for a ledger that is neither before nor after
};

// Keeps the bytes as the first free "工作列表.备份N.txt" and removes `path`. False when the
// copy could not be written; the file then stays where it is.
bool keepAside(App& app, const Text& path, const Text& bytes, KeptAside* kept = nullptr,
               bool forLedger = false) {
    std::set<Text> names;
    for (const Text& name : app.fs.listFiles(app.dataDirectory)) names.insert(name);
    long n = 1;
    while (names.count(kBackupPrefix + std::to_string(n) + kBackupSuffix)) ++n;
    const Text backup = savedListsBackupPath(app, n);
    if (!app.fs.writeWhole(backup, bytes)) return false;
    app.fs.removeFile(path);
    if (kept) {
        kept->paths.push_back(backup);
        kept->forLedger = kept->forLedger || forLedger;
    }
    return true;
}

// A text that cannot be read into a state at all, or only with more memory than the machine
// has, is not a state: it is kept aside instead of failing every start.
bool parseGuarded(const Text& bytes, SavedLists& out, SavedListsTail* tail = nullptr) {
    try {
        return parseSavedLists(bytes, out, tail);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

// The paths as the banker sees them on Windows.
Text shownPath(Text path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

void tellKeptAside(App& app, const KeptAside& kept) {
    if (kept.paths.empty()) return;
    Text text = kept.forLedger ? kMessageListsLedgerChanged : kMessageKeptAside;
    for (const Text& path : kept.paths) text += "\r\n" + shownPath(path);
    app.ui.postToGui([&app, text] { app.ui.showMessage(text); });
}

// A run's ledger writes as the disk shows them, the marks' files looked for in this program's
// data folder.
LedgerWriteSeen seen(const App& app, const LedgerMarks& marks) {
    return ledgerWritesSeen(app.fs, app.dataDirectory, marks);
}

// A state the banker has not answered for yet is never written over: a change made before
// the question comes (which the windows do not allow) keeps it aside first.
void settleOffer(App& app) {
    SavedListsState& state = app.savedLists;
    if (!state.offeredBytes) return;
    keepAside(app, savedListsPath(app), *state.offeredBytes);
    state.offeredBytes.reset();
    state.offered.reset();
}

// The undo step of App::undo while it still takes back the lists as they are.
const UndoRecord* currentUndo(const App& app) {
    return app.undo && app.undo->revision == app.watch.revision() ? &*app.undo : nullptr;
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
    SavedLists saved = currentState(app);
    const UndoRecord* undo = currentUndo(app);
    if (undo) saved.undo = *undo;
    const Text text = savedListsText(saved);
    if (!app.fs.writeWhole(savedListsPath(app), text)) return false;
    state.appendable = true;
    state.fileDay = saved.day;
    state.wholeBytes = static_cast<long long>(text.size());
    state.appendedBytes = 0;
    state.awaitsConfirmation = false;
    state.undoSaved = undo != nullptr;
    app.watch.changes().clear();
    return true;
}

// Appends the changes since the last write, and then `edit` when given, as one block, marked
// with the ledger write it precedes when `awaits` is given, and carrying `undo` when given.
// False when the lists are to be written whole instead.
bool appendChanges(App& app, const LedgerMarks* awaits, const ListsEdit* edit,
                   const UndoRecord* undo) {
    SavedListsState& state = app.savedLists;
    ListsEdit& changes = app.watch.changes();
    if (!state.appendable || state.pendingOnDisk || !changes.complete() ||
        (edit && edit->whole()) || !sameDay(state.fileDay, app.eveningDay) ||
        state.appendedBytes >= std::max(state.wholeBytes, kLeastBlockBytes))
        return false;
    Text lines = changes.lines();
    if (edit) lines += edit->lines();
    const Text block = changeBlockText(state.sequence + 1, awaits, lines, undo);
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

// The undo step read from the file names its ledgers by the days' names: they become paths in
// this program's data folder.
void placeUndo(const App& app, SavedLists& saved) {
    if (!saved.undo) return;
    for (UndoRecord::Ledger& ledger : saved.undo->ledgers)
        ledger.path = app.dataDirectory + "/" + ledger.path;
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
    KeptAside kept;
    if (app.billLog) {
        kept.paths = app.billLog->keptAside();
        kept.forLedger = app.billLog->keptAsideForLedger();
    }

    Text bytes;
    const ReadResult read = fs.readWhole(path, bytes);
    std::optional<SavedLists> found;
    if (read == ReadResult::Read) {
        SavedLists saved;
        SavedListsTail tail;
        if (!parseGuarded(bytes, saved, &tail) || tail.damaged) {
            // Not a state, or one whose later changes are lost in the middle: what is left
            // may be older than the ledger. Kept, never offered.
            keepAside(app, path, bytes, &kept);
        } else if (saved.awaitsLedger && seen(app, saved.awaits) == LedgerWriteSeen::Neither) {
            // Bills whose settlement may be in the ledger must not come back open.
            keepAside(app, path, bytes, &kept, true);
        } else {
            // Blocks are folded into one whole state, without a last one whose ledger write
            // never happened and without what a crash left of a block, so that nothing is
            // appended after them. Should the write fail, the file reads the same at the next
            // start.
            const bool dropLast =
                saved.awaitsLedger && seen(app, saved.awaits) == LedgerWriteSeen::Before;
            if (dropLast && !tail.withoutLast) {
                // A whole state marked (only pending states are) that never came to be.
                keepAside(app, path, bytes, &kept);
            } else {
                if (saved.awaitsLedger || tail.blocks > 0 || tail.torn) {
                    const long long sequence = saved.sequence;
                    if (dropLast) saved = std::move(*tail.withoutLast);
                    saved.awaitsLedger = false;
                    saved.sequence = sequence;
                    bytes = savedListsText(saved);
                    fs.writeWhole(path, bytes);
                }
                found = std::move(saved);
            }
        }
    }

    // A run that died between writing its pending state and the end of the run: the pending
    // state is the lists as they were with the ledger that run wrote, so it counts exactly
    // when that ledger is on the disk, and is nothing when the ledger is as before the write.
    Text pendingBytes;
    if (fs.readWhole(pendingPath(app), pendingBytes) == ReadResult::Read) {
        SavedLists pending;
        if (!parseGuarded(pendingBytes, pending) || !pending.awaitsLedger ||
            (found && !sameDay(pending.day, found->day))) {
            // Not one of the program's pending states, or one of another day's lists: it is
            // no newer state of these.
            keepAside(app, pendingPath(app), pendingBytes, &kept);
        } else if (found && pending.sequence <= found->sequence) {
            fs.removeFile(pendingPath(app));  // the state file was written after it
        } else {
            switch (seen(app, pending.awaits)) {
                case LedgerWriteSeen::Before:
                    fs.removeFile(pendingPath(app));
                    break;
                case LedgerWriteSeen::Neither:
                    // The lists before the run and after it may both disagree with the ledger.
                    keepAside(app, pendingPath(app), pendingBytes, &kept, true);
                    if (found) keepAside(app, path, bytes, &kept, true);
                    found.reset();
                    break;
                case LedgerWriteSeen::After:
                    pending.awaitsLedger = false;
                    bytes = savedListsText(pending);
                    found = std::move(pending);
                    if (fs.writeWhole(path, bytes))
                        fs.removeFile(pendingPath(app));
                    else
                        state.pendingOnDisk = true;  // the next whole write replaces both
                    break;
            }
        }
    }

    if (found) {
        placeUndo(app, *found);
        state.sequence = found->sequence;
        // An evening that ran past midnight: its open bills are offered too. A state of a day
        // still to come (a clock set back) is not.
        if (!sameDay(found->day, app.clock.now()) && !earlierDay(found->day, app.clock.now())) {
            keepAside(app, path, bytes);
            found.reset();
        } else if (!listsPassTypedChecks(found->lists) ||
                   (found->undo && !undoPassesTypedChecks(*found->undo))) {
            // Whatever comes back passes the checks it would pass when typed; a state that
            // does not is not put back, but kept and named.
            keepAside(app, path, bytes, &kept);
            found.reset();
        } else if (found->lists.holdsNothing()) {
            // Nothing to offer, but 撤销 may still take back what emptied the lists.
            if (found->undo) {
                app.undo = std::move(found->undo);
                app.undo->revision = app.watch.revision();
                state.undoSaved = true;
            }
            found.reset();
        }
    }
    tellKeptAside(app, kept);
    if (!found) return;
    state.offeredDay = found->day;
    state.offeredBytes = bytes;
    state.offered = std::move(found);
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
    SavedLists saved = std::move(*state.offered);
    state.offered.reset();
    state.offeredBytes.reset();
    // The controls' own events while the lists fill would end runs of their own: nothing is
    // written until the lists are whole, and then nothing need be, as the file holds them.
    // One batch of row changes: the lists are painted once, however many rows come back.
    state.restoring = true;
    {
        RowChangeBatch batch(app.watch.face());
        restoreWorkingLists(app, saved.lists);
    }
    state.restoring = false;
    state.savedRevision = app.watch.revision();
    app.watch.changes().clear();
    if (saved.undo) {
        app.undo = std::move(saved.undo);
        app.undo->revision = app.watch.revision();
        state.undoSaved = true;
    }
}

void saveListsIfChanged(App& app, bool runReportedSaveFailure) {
    SavedListsState& state = app.savedLists;
    const long long revision = app.watch.revision();
    const UndoRecord* undo = currentUndo(app);
    const bool undoToSave = undo && !state.undoSaved;
    if (state.restoring || (revision == state.savedRevision && !state.pendingOnDisk &&
                            !state.awaitsConfirmation && !undoToSave))
        return;
    settleOffer(app);
    const ListsEdit& changes = app.watch.changes();
    // A run that only repainted changed nothing the file lacks.
    if (!state.pendingOnDisk && !state.awaitsConfirmation && !undoToSave && changes.complete() &&
        changes.empty()) {
        state.savedRevision = revision;
        return;
    }
    if (appendChanges(app, nullptr, nullptr, undoToSave ? undo : nullptr) || writeWholeState(app)) {
        if (undoToSave) state.undoSaved = true;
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

void saveListsBeforeLedgerWrite(App& app, const ListsEdit& edit, const LedgerMarks& awaits,
                                const UndoRecord* undo) {
    SavedListsState& state = app.savedLists;
    state.edit = SavedListsState::Edit::None;
    // The operation's undo step replaces the one the file may hold.
    state.undoSaved = false;
    const long long revision = app.watch.revision();
    // Lists unchanged since the last write, and about to stay so, agree with the ledger before
    // and after.
    if (revision == state.savedRevision && edit.empty()) return;
    settleOffer(app);
    if (appendChanges(app, &awaits, &edit, undo)) {
        state.savedRevision = revision;
        state.awaitsConfirmation = true;
        state.undoSaved = undo != nullptr;
        state.edit = SavedListsState::Edit::Appended;
        return;
    }
    SavedLists saved = currentState(app);
    saved.lists = edit.appliedTo(saved.lists);
    saved.awaitsLedger = true;
    saved.awaits = awaits;
    if (undo) saved.undo = *undo;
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
        // block, as its ledger is the one before it).
        state.appendable = false;
        state.awaitsConfirmation = false;
        state.savedRevision = -1;
        app.watch.changes().unrecorded();
    }
    // The undo step still in force is written again with the lists.
    state.undoSaved = false;
    // A pending state of the edit is replaced by the whole write at the end of the run too.
    state.edit = SavedListsState::Edit::None;
}

}  // namespace bk
