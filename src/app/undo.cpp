#include "app/undo.h"

#include "app/app.h"
#include "app/day_commit.h"
#include "app/day_ledger.h"
#include "app/messages.h"
#include "app/working_lists.h"
#include "ledger/bill_log.h"

namespace bk {

namespace {

constexpr Ctl kAddFields[3] = {Ctl::PlayerNameEdit, Ctl::DepositEdit, Ctl::BetContentEdit};

// The file's bytes, nullopt when there is none; false when it is there but cannot be read.
bool readBytes(const FileSystem& fs, const Text& path, std::optional<Text>& out) {
    Text bytes;
    const ReadResult read = fs.readWhole(path, bytes);
    if (read == ReadResult::Failed) return false;
    out.reset();
    if (read == ReadResult::Read) out = std::move(bytes);
    return true;
}

// Whether the disk still holds what the operation left: its ledger, and the bill log with its
// entry written last. `log` gets the log's bytes.
bool diskAsLeft(App& app, const UndoRecord& r, Text& log, BillLogWriter::Written& written) {
    for (const UndoRecord::Ledger& l : r.ledgers) {
        std::optional<Text> ledger;
        if (!readBytes(app.fs, l.path, ledger) || ledger != l.after) return false;
    }
    if (!r.logTicket) return true;
    if (!app.billLog) return false;
    // The entry may still be queued: it counts once written.
    app.billLog->drain();
    if (!app.billLog->lastWritten(r.logTicket, written)) return false;
    return app.fs.readWhole(billLogPath(app), log) == ReadResult::Read &&
           static_cast<long long>(log.size()) == written.size && textHash(log) == written.hash &&
           log.compare(0, r.logEntry.size(), r.logEntry) == 0;
}

}  // namespace

UndoRecord undoStart(App& app, UndoRecord::Kind kind, bool keepsAddFields) {
    UndoRecord r;
    r.kind = kind;
    r.lists = captureWorkingLists(app);
    r.billsSelection = app.ui.selectedRow(Ctl::BillsList);
    r.drawSummary = app.drawSummary;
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
    if (!ui.askYesNo(r.kind == UndoRecord::Kind::Settlement ? kQuestionUndoSettlement
                                                            : kQuestionUndoDeleteAll))
        return;
    Text log;
    BillLogWriter::Written written;
    if (!diskAsLeft(app, r, log, written)) {
        ui.showMessage(kMessageUndoDataChanged);
        return;
    }

    // The ledger keeps the operation when it cannot be put back, and so do the lists: it can
    // be tried again.
    DayCommit commit(app);
    commit.lists().restoreWhole(r.lists);
    for (const UndoRecord::Ledger& ledger : r.ledgers)
        if (ledger.before != ledger.after) commit.restoreLedger(ledger.path, ledger.before);
    if (!commit.commit()) return;
    if (r.billsSelection < ui.rowCount(Ctl::BillsList))
        ui.setSelectedRow(Ctl::BillsList, r.billsSelection);
    app.drawSummary = r.drawSummary;
    if (r.logTicket) {
        const Text rest = log.substr(r.logEntry.size());
        const bool logBack = written.logWasMissing && rest.empty()
                                 ? app.fs.removeFile(billLogPath(app))
                                 : app.fs.writeWhole(billLogPath(app), rest);
        if (!logBack) ui.showMessage(kMessageBillLogFailed);
    }
    if (r.addFields) {
        // The name first: its text-changed handler fills the other two from a listed bill,
        // and they are then set to what they held.
        for (int i = 0; i < 3; ++i) ui.setText(kAddFields[i], (*r.addFields)[i]);
    }
    // One step only: the undo itself cannot be taken back.
    app.undo.reset();
}

}  // namespace bk
