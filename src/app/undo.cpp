#include "app/undo.h"

#include "app/app.h"
#include "app/day_commit.h"
#include "app/day_ledger.h"
#include "app/messages.h"
#include "app/working_lists.h"
#include "base/text_hash.h"
#include "ledger/bill_log.h"

namespace bk {

namespace {

constexpr Ctl kAddFields[3] = {Ctl::PlayerNameEdit, Ctl::DepositEdit, Ctl::BetContentEdit};

// Whether the disk still holds what the operation left: its ledgers, and the bill log with its
// entry written last. `log` gets the log's bytes.
bool diskAsLeft(App& app, const UndoRecord& r, Text& log, BillLogWriter::Written& written) {
    for (const UndoRecord::Ledger& l : r.ledgers) {
        Text ledger;
        const ReadResult read = app.fs.readWhole(l.path, ledger);
        if (read == ReadResult::Failed ||
            (read == ReadResult::Read ? fingerprintOf(ledger) : fingerprintOf(std::nullopt)) !=
                l.after)
            return false;
    }
    if (!r.logEntry) return true;
    if (!app.billLog) return false;
    // The entry may still be queued: it counts once written.
    app.billLog->drain();
    if (!app.billLog->lastWritten(*r.logEntry, written)) return false;
    return app.fs.readWhole(billLogPath(app), log) == ReadResult::Read &&
           static_cast<long long>(log.size()) == written.size && textHash(log) == written.hash &&
           log.compare(0, r.logEntry->size(), *r.logEntry) == 0;
}

const char* undoQuestion(UndoRecord::Kind kind) {
    switch (kind) {
        case UndoRecord::Kind::Settlement:
            return kQuestionUndoSettlement;
        case UndoRecord::Kind::DeleteAll:
            return kQuestionUndoDeleteAll;
        case UndoRecord::Kind::BulkAdd:
            return kQuestionUndoBulkAdd;
    }
    return kQuestionUndoSettlement;
}

}  // namespace

UndoRecord undoStart(App& app, UndoRecord::Kind kind, bool keepsAddFields) {
    UndoRecord r;
    r.kind = kind;
    r.lists = captureWorkingLists(app);
    r.billsSelection = app.ui.selectedRow(Ctl::BillsList);
    r.drawSummary = app.drawSummary;
    r.lastResults = app.lastResults;
    if (keepsAddFields) {
        std::array<Text, 3> fields;
        for (int i = 0; i < 3; ++i) fields[i] = app.ui.text(kAddFields[i]);
        r.addFields = fields;
    }
    return r;
}

void onUndo(App& app) {
    Ui& ui = app.ui;
    // Anything else that changed the lists since (an add, a recharge, another settlement),
    // and there is nothing to take back. Midnight is no such change: the operation is taken
    // back in the files it wrote.
    if (!app.undo || app.undo->revision != app.watch.revision()) {
        ui.showMessage(kMessageNothingToUndo);
        return;
    }
    const UndoRecord& r = *app.undo;
    if (!ui.askYesNo(undoQuestion(r.kind))) return;
    Text log;
    BillLogWriter::Written written;
    if (!diskAsLeft(app, r, log, written)) {
        ui.showMessage(kMessageUndoDataChanged);
        return;
    }

    // The ledgers keep the operation when they cannot be put back, and so do the lists and the
    // bill log: it can be tried again. The log's entry comes off through the writer, marked
    // with the ledger write like a settlement's entry, so that a crash between the two leaves
    // them agreeing.
    DayCommit commit(app);
    commit.lists().restoreWhole(r.lists);
    for (const UndoRecord::Ledger& ledger : r.ledgers)
        if (fingerprintOf(ledger.before) != ledger.after)
            commit.restoreLedger(ledger.path, ledger.before, ledger.after);
    if (r.logEntry) commit.takeBackLogEntry(*r.logEntry, std::move(log), written);
    if (!commit.commit()) return;
    if (r.billsSelection < ui.rowCount(Ctl::BillsList))
        ui.setSelectedRow(Ctl::BillsList, r.billsSelection);
    app.drawSummary = r.drawSummary;
    // A settlement taken back is no result to post to the chat.
    app.lastResults = r.lastResults;
    if (r.addFields) {
        // The name first: its text-changed handler fills the other two from a listed bill,
        // and they are then set to what they held.
        for (int i = 0; i < 3; ++i) ui.setText(kAddFields[i], (*r.addFields)[i]);
    }
    // One step only: the undo itself cannot be taken back.
    app.undo.reset();
}

}  // namespace bk
