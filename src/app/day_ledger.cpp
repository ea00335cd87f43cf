#include "app/day_ledger.h"

#include "app/app.h"
#include "base/text_hash.h"
#include "ledger/ledger_file.h"

namespace bk {

Text todayLedgerPath(const App& app) {
    return app.dataDirectory + "/" + ledgerFileName(app.clock.now());
}

namespace {

// Whether `ledger` is the known text with more after it.
bool grownFrom(const KnownLedger& known, const Text& path, const Text& ledger) {
    return known.path == path && ledger.size() >= known.text.size() &&
           ledger.compare(0, known.text.size(), known.text) == 0;
}

}  // namespace

DayLedger::DayLedger(App& app) : app_(app), fs_(app.fs), path_(todayLedgerPath(app)) {
    KnownLedger& known = app.knownLedger;
    const ReadResult read = fs_.readWhole(path_, text_);
    readable_ = read != ReadResult::Failed;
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

bool DayLedger::write(const Text& ledger) const {
    if (!readable_) return false;
    KnownLedger& known = app_.knownLedger;
    const std::size_t from = grownFrom(known, path_, ledger) ? known.text.size() : 0;
    const std::size_t hashFrom = known.hashKnown ? from : 0;
    LedgerFingerprint f;
    f.path = path_;
    f.size = static_cast<long long>(ledger.size());
    f.hash = textHashGoingOn(hashFrom ? known.hash : textHash(Text()), ledger.data() + hashFrom,
                             ledger.size() - hashFrom);
    saveListsBeforeLedgerWrite(app_, f);
    if (!fs_.writeWhole(path_, ledger)) return false;
    // Only a whole text is known (the known start of it is): the next read of anything else
    // checks it again.
    if (isWholeText(ledger.substr(from))) {
        known.path = path_;
        known.text = ledger;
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
