// Settling bills: every bill of BillsList at once (CalculateButton) or the selected one
// (SingleCalculateButton). The handlers themselves are declared with the others in
// shell/events.h.
#pragma once

#include <vector>

#include "ledger/bill_log.h"

namespace bk {

struct App;

// True when none of DigitBox1 to DigitBox5 is empty.
bool checkDrawComplete(const App& app);

// A bill this settlement settled: its BillsList row and the statistics row written for it.
struct SettledBill {
    int row;
    HistoryRow stats;
};
// The bill-log entry of a settlement of all bills (`settled` in the order the bills were
// settled), made from the lists as the settlement leaves them; then the settled rows leave
// BillsList.
Text allBillsEntry(const App& app, const std::vector<SettledBill>& settled);
void removeSettledBills(App& app, const std::vector<SettledBill>& settled);
// The same for the selected bill: its entry, then the row leaves BillsList and the add
// fields are emptied.
Text selectedBillEntry(const App& app, const SettledBill& settled);
void removeSelectedBill(App& app, const SettledBill& settled);

}  // namespace bk
