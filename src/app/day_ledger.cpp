#include "app/day_ledger.h"

#include "app/app.h"
#include "ledger/ledger_file.h"

namespace bk {

Text todayLedgerPath(const App& app) {
    return app.dataDirectory + "/" + ledgerFileName(app.clock.now());
}

DayLedger::DayLedger(App& app) : app_(app), fs_(app.fs), path_(todayLedgerPath(app)) {
    const ReadResult read = readStoredText(fs_, path_, text_);
    readable_ = read != ReadResult::Failed;
    if (read != ReadResult::Read) text_.clear();
}

bool DayLedger::write(const Text& ledger) const {
    if (!readable_) return false;
    saveListsBeforeLedgerWrite(app_, path_, ledger);
    return fs_.writeWhole(path_, ledger);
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
