#include "app/day_commit.h"

#include "app/app.h"
#include "app/lists_safety_net.h"
#include "app/messages.h"
#include "app/working_lists.h"
#include "ledger/bill_log.h"

namespace bk {

DayCommit::DayCommit(App& app) : app_(app) {}

bool DayCommit::finite(std::initializer_list<double> values) {
    if (allFinite(values)) return true;
    app_.ui.showMessage(kMessageOutOfRange);
    return false;
}

const DayLedger* DayCommit::ledger() {
    if (!day_) day_.emplace(app_);
    if (day_->readable()) return &*day_;
    app_.ui.showMessage(kMessageSaveFailed);
    return nullptr;
}

bool DayCommit::inRange(UpdateStatus status) {
    if (status != UpdateStatus::OutOfRange) return true;
    app_.ui.showMessage(kMessageOutOfRange);
    return false;
}

void DayCommit::replaceLedger(Text text) {
    writesLedger_ = true;
    // The file the run read, should it have read one: a run that spans midnight writes back
    // where its records came from.
    ledgerPath_ = day_ ? day_->path() : todayLedgerPath(app_);
    ledgerText_ = std::move(text);
}

void DayCommit::restoreLedger(const Text& path, std::optional<Text> bytes) {
    writesLedger_ = true;
    ledgerPath_ = path;
    ledgerText_ = std::move(bytes);
}

void DayCommit::logEntry(Text entry) { entry_ = std::move(entry); }

void DayCommit::undoable(UndoRecord::Kind kind, bool keepsAddFields) {
    undoKind_ = kind;
    keepsAddFields_ = keepsAddFields;
}

bool DayCommit::commit() {
    App& app = app_;
    // 1. An operation whose ledger cannot be read byte for byte cannot be taken back.
    std::optional<UndoRecord> undo;
    if (undoKind_) {
        const Text path = writesLedger_ ? ledgerPath_ : day_ ? day_->path() : todayLedgerPath(app);
        std::optional<Text> before;
        bool known = false;
        if (day_ && day_->readable() && day_->path() == path) {
            if (day_->exists()) before = day_->text();
            known = true;
        } else {
            Text bytes;
            const ReadResult read = app.fs.readWhole(path, bytes);
            known = read != ReadResult::Failed;
            if (read == ReadResult::Read) before = std::move(bytes);
        }
        if (known) undo = undoStart(app, *undoKind_, keepsAddFields_, path, std::move(before));
    }

    // 2. and 3.
    std::optional<LedgerFingerprint> fingerprint;
    std::optional<LedgerWrite> ledgerWrite;
    if (writesLedger_) {
        fingerprint = ledgerWriteFingerprint(app, ledgerPath_, ledgerText_);
        if (ledgerText_) ledgerWrite = LedgerWrite{ledgerPath_, *ledgerText_};
    }
    std::optional<BillLogWriter::Ticket> ticket;
    if (entry_ && app.billLog) ticket = app.billLog->prepare(*entry_, ledgerWrite);

    // 4.
    if (writesLedger_) {
        saveListsBeforeLedgerWrite(app, lists_, *fingerprint);
        if (!writeLedgerFile(app, *fingerprint, ledgerText_)) {
            if (ticket) app.billLog->cancel(std::move(*ticket));
            listsEditDropped(app);
            app.ui.showMessage(kMessageSaveFailed);
            return false;
        }
    }

    // 5.
    const bool made = applyListsEdit(app, lists_);
    if (writesLedger_) listsEditMade(app, made);
    long logTicket = 0;
    if (ticket) {
        logTicket = ticket->id;
        app.billLog->commit(std::move(*ticket));
    }
    if (undoKind_) {
        app.undo.reset();
        if (undo) {
            undo->ledgerAfter = writesLedger_ ? ledgerText_ : undo->ledgerBefore;
            undo->logTicket = logTicket;
            if (entry_) undo->logEntry = *entry_;
            undo->revision = app.watch.revision();
            app.undo = std::move(undo);
        }
    }
    return true;
}

}  // namespace bk
