/*
 * Gathers one operation's changes and then writes them in a fixed order. The ladder methods refuse
 * with a message, and each ledger they read is kept in read_ by path. replaceLedger and
 * restoreLedger queue writes in writes_, one per path, in first-asked order. logEntry, lists and
 * undoable record the rest. Call the checks and wishes first, then commit once.
 */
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

// Each path is read at most once per DayCommit. A file found unreadable stays refused, and its
// message is shown again on every call.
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

// Files are tried newest first, and a file whose status is neither Updated nor OutOfRange passes
// to the next. For example, with paths [today, yesterday] and the record only in yesterday's,
// yesterday's file is the one replaced.
bool DayCommit::updateRecord(const RecordUpdate& update) {
    if (!todayPath_) todayPath_ = todayLedgerPath(app_);
    for (const Text& path : eveningLedgerPaths(app_)) {
        // Today's as the run first formed it, whatever the clock says now.
        const Text& file = path == todayLedgerPath(app_) ? *todayPath_ : path;
        const DayLedger* day = ledgerAt(file);
        if (!day) return false;
        // A write already queued for this file wins over its read text, so two updates in one
        // operation build on each other.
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

// A second call for the same path replaces the queued text but keeps its place in the write order.
void DayCommit::restoreLedger(const Text& path, std::optional<Text> bytes) {
    for (Write& w : writes_) {
        if (w.path == path) {
            w.text = std::move(bytes);
            return;
        }
    }
    writes_.push_back(Write{path, std::move(bytes)});
}

void DayCommit::logEntry(Text entry) { entry_ = std::move(entry); }

void DayCommit::undoable(UndoRecord::Kind kind, bool keepsAddFields) {
    undoKind_ = kind;
    keepsAddFields_ = keepsAddFields;
}

// The cached read is preferred. A file that is missing on disk gives nullopt and still counts as
// known.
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

// A file whose earlier bytes cannot be learnt is left as written.
void DayCommit::takeBack(std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        std::optional<Text> before;
        if (!bytesBefore(writes_[k].path, before)) continue;
        writeLedgerFile(app_, ledgerWriteFingerprint(app_, writes_[k].path, before), before);
    }
}

bool DayCommit::commit() {
    App& app = app_;
    // 1. An operation whose ledgers cannot be read byte for byte cannot be taken back.
    std::optional<UndoRecord> undo;
    std::vector<std::optional<Text>> before(writes_.size());
    bool beforeKnown = true;
    for (std::size_t k = 0; k < writes_.size(); ++k)
        beforeKnown = bytesBefore(writes_[k].path, before[k]) && beforeKnown;
    if (undoKind_ && beforeKnown) {
        undo = undoStart(app, *undoKind_, keepsAddFields_);
        for (std::size_t k = 0; k < writes_.size(); ++k)
            undo->ledgers.push_back({writes_[k].path, before[k], writes_[k].text});
    }

    // 2. and 3.
    LedgerMarks marks;
    // The fingerprints are taken before any write, because writeLedgerFile changes
    // app.knownLedger, which ledgerWriteFingerprint builds on.
    for (const Write& w : writes_) marks.push_back(ledgerWriteFingerprint(app, w.path, w.text));
    std::optional<LedgerWrite> lastWrite;
    // A removal as the last write leaves the log entry with no write to wait for.
    if (!writes_.empty() && writes_.back().text)
        lastWrite = LedgerWrite{writes_.back().path, *writes_.back().text};
    std::optional<BillLogWriter::Ticket> ticket;
    // The log's entry waits for the last write: once it is on the disk, so are the others.
    if (entry_ && app.billLog) ticket = app.billLog->prepare(*entry_, lastWrite);

    // 4.
    if (!writes_.empty()) saveListsBeforeLedgerWrite(app, lists_, marks);
    for (std::size_t k = 0; k < writes_.size(); ++k) {
        // When write k fails, files 0 to k-1 go back to their earlier bytes, the log ticket is
        // cancelled and the list edit is dropped.
        if (writeLedgerFile(app, marks[k], writes_[k].text)) continue;
        takeBack(k);
        if (ticket) app.billLog->cancel(std::move(*ticket));
        listsEditDropped(app);
        app.ui.showMessage(kMessageSaveFailed);
        return false;
    }

    // 5.
    const bool made = applyListsEdit(app, lists_);
    if (!writes_.empty()) listsEditMade(app, made);
    long logTicket = 0;
    if (ticket) {
        logTicket = ticket->id;
        app.billLog->commit(std::move(*ticket));
    }
    if (undoKind_) {
        // The earlier undo is cleared even when no record could be built, so 撤销 cannot reach back
        // past this operation.
        app.undo.reset();
        if (undo) {
            undo->logTicket = logTicket;
            if (entry_) undo->logEntry = *entry_;
            undo->revision = app.watch.revision();
            app.undo = std::move(undo);
        }
    }
    return true;
}

}  // namespace bk
