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

void DayCommit::restoreLedger(const Text& path, std::optional<Text> bytes,
                              const LedgerFingerprint& now) {
    writesLedger_ = true;
    ledgerPath_ = path;
    ledgerText_ = std::move(bytes);
    ledgerNow_ = now;
}

void DayCommit::logEntry(Text entry) { entry_ = std::move(entry); }

void DayCommit::takeBackLogEntry(Text entry, Text log, const BillLogWriter::Written& logAsLeft) {
    takeBack_ = TakeBack{std::move(entry), std::move(log), logAsLeft};
}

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
        if (known) {
            undo = undoStart(app, *undoKind_, keepsAddFields_, path, std::move(before));
            undo->ledgerAfter = writesLedger_ ? ledgerWriteFingerprint(app, path, ledgerText_)
                                              : fingerprintOf(undo->ledgerBefore);
            if (entry_) undo->logEntry = *entry_;
        }
    }

    // 2. and 3.
    std::optional<LedgerWriteMark> mark;
    if (writesLedger_) {
        mark = LedgerWriteMark{ledgerPath_, LedgerFingerprint{},
                               ledgerWriteFingerprint(app, ledgerPath_, ledgerText_)};
        if (ledgerNow_) {
            mark->from = *ledgerNow_;
        } else if (day_ && day_->readable() && day_->path() == ledgerPath_) {
            mark->from = ledgerReadFingerprint(app, *day_);
        } else {
            Text bytes;
            const ReadResult read = app.fs.readWhole(ledgerPath_, bytes);
            mark->from = read == ReadResult::Failed ? LedgerFingerprint{false, false, 0, 0}
                         : read == ReadResult::Read ? fingerprintOf(bytes)
                                                    : fingerprintOf(std::nullopt);
        }
    }
    std::optional<BillLogWriter::Ticket> ticket;
    if (app.billLog) {
        if (entry_) {
            ticket = app.billLog->prepare(*entry_, mark);
        } else if (takeBack_) {
            ticket = app.billLog->prepareTakeBack(takeBack_->entry, takeBack_->log,
                                                  takeBack_->logAsLeft, mark);
        }
    }

    // 4.
    if (writesLedger_) {
        saveListsBeforeLedgerWrite(app, lists_, *mark, undo ? &*undo : nullptr);
        if (!writeLedgerFile(app, ledgerPath_, mark->to, ledgerText_)) {
            if (ticket) app.billLog->cancel(std::move(*ticket));
            listsEditDropped(app);
            app.ui.showMessage(kMessageSaveFailed);
            return false;
        }
    }

    // 5.
    const bool made = applyListsEdit(app, lists_);
    if (writesLedger_) listsEditMade(app, made);
    if (ticket) app.billLog->commit(std::move(*ticket));
    if (undoKind_) {
        app.undo.reset();
        // Without a ledger write its undo step has not gone to the disk yet: the end of the
        // run writes it with the lists.
        if (!writesLedger_) app.savedLists.undoSaved = false;
        if (undo) {
            undo->revision = app.watch.revision();
            app.undo = std::move(undo);
        }
    }
    return true;
}

}  // namespace bk
