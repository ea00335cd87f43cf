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
// and after it any number of change blocks, each appended by one later write (see
// ListsChanges):
//   change <sequence> <byte count> <hash>      the header; then the block's lines:
//   [awaits ... as above]
//   append <list>            then the new row's first cell
//   set <list> <row> <col>   then the cell
//   delete <list> <row>
//   clear <list>
//   colour <row> <col> <text colour> <background>     (BillsList's registry)
//   ResultLog                then its whole text as a cell
// A block's sequence is one more than the state before it; its hash (textHash) is of its
// lines. A block that is not whole (a write the crash cut short) ends the file.
Text savedListsText(const SavedLists& saved);

// What the change blocks of a file came to, beside the state they make.
struct SavedListsTail {
    int blocks = 0;     // whole blocks applied
    bool torn = false;  // bytes after the last whole block
    // When the last block awaits a ledger: the state without that block.
    std::optional<SavedLists> withoutLast;
};
// False when the text is not such a file, or its snapshot is not whole. A file with blocks
// gives the state with every whole block applied; `awaitsLedger` is then the last block's.
bool parseSavedLists(const Text& text, SavedLists& out, SavedListsTail* tail = nullptr);

// The changes the handlers make to the working lists between two writes, in the order made,
// as the lines of a change block: appending them to the file costs what changed, not what the
// lists hold. A change the lines cannot describe (the lists put back whole) makes the block
// incomplete, and the next write then writes the lists whole.
class ListsChanges {
  public:
    void appendRow(Ctl list, const Text& col0);
    void setCell(Ctl list, int row, int col, const Text& t);
    void deleteRow(Ctl list, int row);
    void deleteAllRows(Ctl list);
    // A BillsList colour as the registry was given it.
    void colour(int row, int col, Colour text, Colour background);
    // ResultLog's text changed: the block carries its text as it is when written.
    void resultLogChanged() { resultLog_ = true; }
    void unrecorded() { complete_ = false; }

    bool complete() const { return complete_; }
    bool empty() const { return lines_.empty() && !resultLog_; }
    // The block's lines, ResultLog's text last when it changed.
    Text lines(const Text& resultLog) const;
    void clear();

  private:
    Text lines_;
    bool resultLog_ = false;
    bool complete_ = true;
};

// One change block: its header and `lines`, a ledger fingerprint first when given.
Text changeBlockText(long long sequence, const LedgerFingerprint* awaits, const Text& lines);

}  // namespace bk
