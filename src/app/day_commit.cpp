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
    // The path is formed once: a run that spans midnight writes back where it read.
    if (!todayPath_) todayPath_ = todayLedgerPath(app_);
    return ledgerAt(*todayPath_);
}

const DayLedger* DayCommit::ledgerAt(const Text& path) {
    auto it = read_.find(path);
    if (it == read_.end()) it = read_.emplace(path, DayLedger(app_, path)).first;
    if (it->second.readable()) return &it->second;
    app_.ui.showMessage(kMessageSaveFailed);
    return nullptr;
}

bool DayCommit::inRange(UpdateStatus status) {
    if (status != UpdateStatus::OutOfRange) return true;
    app_.ui.showMessage(kMessageOutOfRange);
    return false;
}

void DayCommit::noRecord() { app_.ui.showMessage(kMessageSaveFailed); }

bool DayCommit::updateRecord(const RecordUpdate& update) {
    if (!todayPath_) todayPath_ = todayLedgerPath(app_);
    for (const Text& path : eveningLedgerPaths(app_)) {
        // Today's as the run first formed it, whatever the clock says now.
        const Text& file = path == todayLedgerPath(app_) ? *todayPath_ : path;
        const DayLedger* day = ledgerAt(file);
        if (!day) return false;
        const Text current = [&] {
            for (const Write& w : writes_)
                if (w.path == file && w.text) return *w.text;
            return day->text();
        }();
        UpdateStatus status;
        std::optional<Text> updated = applyRecordUpdate(current, update, &status);
        if (!inRange(status)) return false;
        if (status == UpdateStatus::Updated) {
            replaceLedger(file, std::move(*updated));
            return true;
        }
    }
    noRecord();
    return false;
}

void DayCommit::replaceLedger(Text text) {
    if (!todayPath_) todayPath_ = todayLedgerPath(app_);
    replaceLedger(*todayPath_, std::move(text));
}

void DayCommit::replaceLedger(const Text& path, Text text) { restoreLedger(path, std::move(text)); }

void DayCommit::restoreLedger(const Text& path, std::optional<Text> bytes,
                              std::optional<LedgerFingerprint> now) {
    for (Write& w : writes_) {
        if (w.path == path) {
            w.text = std::move(bytes);
            return;
        }
    }
    writes_.push_back(Write{path, std::move(bytes), now});
}

void DayCommit::logEntry(Text entry) { entry_ = std::move(entry); }

void DayCommit::takeBackLogEntry(Text entry, Text log, const BillLogWriter::Written& logAsLeft) {
    takeBack_ = TakeBack{std::move(entry), std::move(log), logAsLeft};
}

void DayCommit::undoable(UndoRecord::Kind kind, bool keepsAddFields) {
    undoKind_ = kind;
    keepsAddFields_ = keepsAddFields;
}

bool DayCommit::bytesBefore(const Text& path, std::optional<Text>& out) {
    out.reset();
    const auto it = read_.find(path);
    if (it != read_.end() && it->second.readable()) {
        if (it->second.exists()) out = it->second.text();
        return true;
    }
    Text bytes;
    const ReadResult read = app_.fs.readWhole(path, bytes);
    if (read == ReadResult::Read) out = std::move(bytes);
    return read != ReadResult::Failed;
}

void DayCommit::takeBack(std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        std::optional<Text> before;
        if (!bytesBefore(writes_[k].path, before)) continue;
        writeLedgerFile(app_, writes_[k].path,
                        ledgerWriteFingerprint(app_, writes_[k].path, before), before);
    }
}

bool DayCommit::commit() {
    App& app = app_;
    // 1. An operation whose ledgers cannot be read byte for byte cannot be taken back.
    std::optional<UndoRecord> undo;
    std::vector<std::optional<Text>> before(writes_.size());
    std::vector<bool> known(writes_.size());
    bool beforeKnown = true;
    for (std::size_t k = 0; k < writes_.size(); ++k) {
        known[k] = bytesBefore(writes_[k].path, before[k]);
        beforeKnown = known[k] && beforeKnown;
    }
    // Each write's mark: the file as it is (its bytes read above, or known already) and as the
    // write leaves it.
    LedgerMarks marks;
    for (std::size_t k = 0; k < writes_.size(); ++k) {
        const Write& w = writes_[k];
        LedgerWriteMark mark{w.path, LedgerFingerprint{false, false, 0, 0},
                             ledgerWriteFingerprint(app, w.path, w.text)};
        const auto read = read_.find(w.path);
        if (w.now) {
            mark.from = *w.now;
        } else if (read != read_.end() && read->second.readable()) {
            mark.from = ledgerReadFingerprint(app, read->second);
        } else if (known[k]) {
            mark.from = fingerprintOf(before[k]);
        }
        marks.push_back(std::move(mark));
    }
    if (undoKind_ && beforeKnown) {
        undo = undoStart(app, *undoKind_, keepsAddFields_);
        for (std::size_t k = 0; k < writes_.size(); ++k)
            undo->ledgers.push_back({writes_[k].path, before[k], marks[k].to});
        if (entry_) undo->logEntry = *entry_;
    }

    // 2. and 3.
    std::optional<BillLogWriter::Ticket> ticket;
    std::optional<LedgerMarks> logMarks;
    if (!writes_.empty()) logMarks = marks;
    if (app.billLog) {
        if (entry_) {
            ticket = app.billLog->prepare(*entry_, logMarks);
        } else if (takeBack_) {
            ticket = app.billLog->prepareTakeBack(takeBack_->entry, takeBack_->log,
                                                  takeBack_->logAsLeft, logMarks);
        }
    }

    // 4.
    if (!writes_.empty()) saveListsBeforeLedgerWrite(app, lists_, marks, undo ? &*undo : nullptr);
    for (std::size_t k = 0; k < writes_.size(); ++k) {
        if (writeLedgerFile(app, writes_[k].path, marks[k].to, writes_[k].text)) continue;
        takeBack(k);
        if (ticket) app.billLog->cancel(std::move(*ticket));
        listsEditDropped(app);
        app.ui.showMessage(kMessageSaveFailed);
        return false;
    }

    // 5.
    const bool made = applyListsEdit(app, lists_);
    if (!writes_.empty()) listsEditMade(app, made);
    if (ticket) app.billLog->commit(std::move(*ticket));
    if (undoKind_) {
        app.undo.reset();
        // Without a ledger write its undo step has not gone to the disk yet: the end of the
        // run writes it with the lists.
        if (writes_.empty()) app.savedLists.undoSaved = false;
        if (undo) {
            undo->revision = app.watch.revision();
            app.undo = std::move(undo);
        }
    }
    return true;
}

}  // namespace bk
