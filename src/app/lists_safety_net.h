// The banker's safety net for the working lists: BillsList, BillStatsList and ResultLog are
// the only store of the open bills' bet contents, so after every handler run that changed
// them their state goes to "工作列表.txt" in DataDirectory, durably: written whole and
// atomically, then followed by change blocks that each run appends (what it changed, not what
// the lists hold, so that a run on a long day costs what a run on a short one does). The
// file is written whole again once its blocks outgrow it, on a new day, and when a change
// cannot be described as a block. At the next start, today's state is offered back; any
// other is kept aside as "工作列表.备份N.txt" (never deleted).
//
// The lists and the day's ledger must not disagree after a crash: a run that writes the
// ledger first appends its changes so far as a block marked with the ledger that write
// leaves, and at its end appends another block (empty if need be) that confirms it. At
// start a marked last block counts when that ledger is on the disk, and is dropped when it
// is not: either way the lists come back as they were with the ledger that is there. When
// the file cannot take a block, the marked state goes whole to "工作列表.txt.pending"
// instead, with the same rule.
#pragma once

#include <optional>

#include "app/lists_file.h"

namespace bk {

struct App;

// What the safety net keeps between handler runs (a member of App).
struct SavedListsState {
    long long sequence = 0;       // of the last state written, or found at start
    long long savedRevision = 0;  // the lists' revision (ListsWatch) the file holds
    bool pendingOnDisk = false;   // a pending state not yet replaced by a whole run's
    // The file as this program last wrote it whole (never one found at start), which blocks
    // may follow: its day, its size and the size of the blocks after it.
    bool appendable = false;
    DateTime fileDay;
    long long wholeBytes = 0, appendedBytes = 0;
    bool awaitsConfirmation = false;  // the file's last block awaits this run's ledger write
    bool failing = false;             // the last write failed and was reported
    // Where the edit of the ledger write under way went: nowhere, a block, a pending state.
    enum class Edit { None, Appended, Pending } edit = Edit::None;
    bool restoring = false;  // the start-up state is being put into the controls
    // Today's state found at start, while the banker has not answered for it: its file's bytes
    // and what they hold.
    DateTime offeredDay;
    std::optional<Text> offeredBytes;
    std::optional<WorkingLists> offered;
};

Text savedListsPath(const App& app);
// The Nth backup ("工作列表.备份N.txt"), N from 1.
Text savedListsBackupPath(const App& app, long n);

// MainWindow has been created (DataDirectory exists): finishes what a crash left, keeps
// aside what is not to be offered, and posts the question about today's state, so that it
// is asked once the window shows.
void openSavedLists(App& app);
// The start-up question: Yes brings the three controls back as they were; No starts empty
// and keeps the state aside.
void offerSavedLists(App& app);
// At the end of every handler run: writes the lists when they changed. A failed write is
// reported once ("数据保存失败！") unless the run has said so already, and not again until a
// write succeeds.
void saveListsIfChanged(App& app, bool runReportedSaveFailure);
// Just before a handler writes its ledger files (`awaits`: what the writes leave), with `edit`
// still to be made in the controls: the changes so far and the edit go to the disk, marked
// with that write.
void saveListsBeforeLedgerWrite(App& app, const ListsEdit& edit, const LedgerMarks& awaits);
// The ledger write went through and the edit has been made (false: not as it was written).
void listsEditMade(App& app, bool madeAsWritten);
// The ledger write failed: the edit is not made, and the file must not keep it.
void listsEditDropped(App& app);

}  // namespace bk
