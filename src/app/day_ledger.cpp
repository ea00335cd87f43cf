#include "app/day_ledger.h"

#include "app/app.h"
#include "base/text_hash.h"
#include "ledger/ledger_file.h"

namespace bk {

Text todayLedgerPath(const App& app) { return ledgerPathOf(app, app.clock.now()); }

Text ledgerPathOf(const App& app, const DateTime& day) {
    return app.dataDirectory + "/" + ledgerFileName(day);
}

std::vector<Text> eveningLedgerPaths(const App& app) {
    DateTime day = app.clock.now();
    std::vector<Text> paths{ledgerPathOf(app, day)};
    // Bounded all the same: a clock set far back must not make a run read for ever.
    for (int n = 0; n < 31 && earlierDay(app.eveningDay, day); ++n) {
        day = dayBefore(day);
        paths.push_back(ledgerPathOf(app, day));
    }
    return paths;
}

namespace {

// Whether `ledger` is the known text with more after it.
bool grownFrom(const KnownLedger& known, const Text& path, const Text& ledger) {
    return known.path == path && ledger.size() >= known.text.size() &&
           ledger.compare(0, known.text.size(), known.text) == 0;
}

}  // namespace

DayLedger::DayLedger(App& app) : DayLedger(app, todayLedgerPath(app)) {}

DayLedger::DayLedger(App& app, Text path) : path_(std::move(path)) {
    KnownLedger& known = app.knownLedger;
    const ReadResult read = app.fs.readWhole(path_, text_);
    readable_ = read != ReadResult::Failed;
    exists_ = read == ReadResult::Read;
    if (read != ReadResult::Read) {
        text_.clear();
        return;
    }
    if (known.path == path_ && text_ == known.text) return;
    // Bytes that are not a text make the file unreadable (readStoredText).
    if (!isWholeText(text_)) {
        text_.clear();
        readable_ = false;
        return;
    }
    known.path = path_;
    known.text = text_;
    known.hashKnown = false;
}

LedgerFingerprint ledgerWriteFingerprint(const App& app, const Text& path,
                                         const std::optional<Text>& ledger) {
    const KnownLedger& known = app.knownLedger;
    if (!ledger || !known.hashKnown || !grownFrom(known, path, *ledger))
        return ledgerFingerprint(path, ledger);
    LedgerFingerprint f;
    f.path = path;
    f.size = static_cast<long long>(ledger->size());
    f.hash = textHashGoingOn(known.hash, ledger->data() + known.text.size(),
                             ledger->size() - known.text.size());
    return f;
}

bool writeLedgerFile(App& app, const LedgerFingerprint& f, const std::optional<Text>& ledger) {
    KnownLedger& known = app.knownLedger;
    if (!ledger) {
        if (!app.fs.removeFile(f.path)) return false;
        if (known.path == f.path) known = KnownLedger{};
        return true;
    }
    const std::size_t from = grownFrom(known, f.path, *ledger) ? known.text.size() : 0;
    if (!app.fs.writeWhole(f.path, *ledger)) return false;
    // Only a whole text is known (the known start of it is): the next read of anything else
    // checks it again.
    if (isWholeText(ledger->substr(from))) {
        known.path = f.path;
        known.text = *ledger;
        known.hashKnown = true;
        known.hash = f.hash;
    } else {
        known = KnownLedger{};
    }
    return true;
}

Text readTodayLedger(const App& app) {
    Text text;
    if (readStoredText(app.fs, todayLedgerPath(app), text) != ReadResult::Read) text.clear();
    return text;
}

bool writeTodayLedger(App& app, const Text& ledger) {
    return app.fs.writeWhole(todayLedgerPath(app), ledger);
}

}  // namespace bk
