// The working lists of MainWindow as one value: every row of BillsList and BillStatsList with
// all its columns (the hidden ones too), the cell colours registered for BillsList, and the
// text of ResultLog. The safety net keeps them on disk in the form below, and undo puts an
// earlier value back.
#pragma once

#include <optional>
#include <vector>

#include "shell/row_colours.h"

namespace bk {

struct App;

struct WorkingLists {
    std::vector<std::vector<Text>> bills;  // BillsList, one entry per column in each row
    std::vector<CellColour> billColours;   // BillsList's records, in registration order
    std::vector<std::vector<Text>> stats;  // BillStatsList
    Text resultLog;

    // Nothing worth keeping: no row and no ResultLog text. (Colours without rows show nothing.)
    bool holdsNothing() const { return bills.empty() && stats.empty() && resultLog.empty(); }
};
bool operator==(const WorkingLists& a, const WorkingLists& b);
inline bool operator!=(const WorkingLists& a, const WorkingLists& b) { return !(a == b); }

WorkingLists captureWorkingLists(const App& app);
// Makes the three controls and BillsList's colours exactly what `lists` holds.
void restoreWorkingLists(App& app, const WorkingLists& lists);

// ---- the file ----
// A ledger file as a run is about to leave it: its path, and its size and hash (or that the
// run removes it).
struct LedgerFingerprint {
    Text path;
    bool missing = false;
    long long size = 0;
    unsigned long long hash = 0;
};
LedgerFingerprint ledgerFingerprint(const Text& path, const std::optional<Text>& bytes);

// The lists as written to disk at one moment: the write's sequence number (one more than the
// write before it), the day the lists belong to, and, for a state written just before a
// ledger write, the ledger that write leaves.
struct SavedLists {
    long long sequence = 0;
    DateTime day;  // year, month and day
    bool awaitsLedger = false;
    LedgerFingerprint awaits;
    WorkingLists lists;
};

// GBK text, CR LF line ends. Every cell is "<byte count> <bytes>" on a line of its own, so any
// byte a cell may hold (CR LF in ResultLog included) comes back as it was:
//   Brackenmoor working lists 1
//   sequence <n>
//   day <year> <month> <day>
//   [awaits <size> <hash> | awaits missing, then the ledger's path as a cell]
//   BillsList <rows> <columns>        then rows x columns cells, row by row
//   colours <count>                   then "<row> <column> <text colour> <background>" lines
//   BillStatsList <rows> <columns>    then its cells
//   ResultLog                         then one cell
//   end
Text savedListsText(const SavedLists& saved);
// False when the text is not such a file, or not a whole one.
bool parseSavedLists(const Text& text, SavedLists& out);

}  // namespace bk
