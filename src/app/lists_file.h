// The file that keeps the working lists between runs, as texts: the lists whole (with the
// write's sequence number, its day, and the ledger write it precedes), the change blocks that
// later writes append, and the reading of both back into one state. No program state and no
// disk here: the safety net (lists_safety_net) decides when to write what, and the watch on
// the port (lists_watch) records the changes.
#pragma once

#include <optional>
#include <vector>

#include "shell/row_colours.h"

namespace bk {

// The working lists of MainWindow as one value: every row of BillsList and BillStatsList with
// all its columns (the hidden ones too), the cell colours registered for BillsList, and the
// text of ResultLog.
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

// A ledger file as a run is about to leave it: its path, and its size and hash (or that the
// run removes it).
struct LedgerFingerprint {
    Text path;
    bool missing = false;
    long long size = 0;
    unsigned long long hash = 0;
};
LedgerFingerprint ledgerFingerprint(const Text& path, const std::optional<Text>& bytes);
// The ledger files one run is about to leave, in the order it writes them (a settlement after
// midnight may write the file of the day before as well as today's).
using LedgerMarks = std::vector<LedgerFingerprint>;

// The lists as written to disk at one moment: the write's sequence number (one more than the
// write before it), the day the lists belong to, and, for a state written just before a
// run's ledger writes, the ledgers those writes leave.
struct SavedLists {
    long long sequence = 0;
    DateTime day;  // year, month and day
    bool awaitsLedger = false;
    LedgerMarks awaits;
    WorkingLists lists;
};

// GBK text, CR LF line ends: the lists whole, then any number of change blocks, each appended
// by one later write. Every cell is "<byte count> <bytes>" on a line of its own, so any byte a
// cell may hold comes back as it was. The layout and its crash rules: docs/data-files.md.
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

// One change of the working lists, as a line of a change block says it.
struct ListsChange {
    enum class Kind { Append, Set, Delete, Clear, Colour, ResultLog } kind = Kind::Append;
    Ctl list = Ctl::BillsList;
    int row = 0, col = 0;
    Text text;  // the new row's first cell, the cell, or ResultLog's whole text
    CellColour colour{};
};

// Changes to the working lists, in the order made, as the lines of a change block: appending
// them to the file costs what changed, not what the lists hold. Two uses: the changes an
// operation is about to make, worked out before any of them shows (the safety net writes them
// ahead of the ledger write they go with, and only then are they made), and the changes the
// handlers have made since the lists were last written (recorded by the port, ListsWatch). A
// change the lines cannot describe (the lists put back whole) makes it incomplete, and the
// next write then writes the lists whole.
class ListsEdit {
  public:
    void appendRow(Ctl list, const Text& col0);
    void setCell(Ctl list, int row, int col, const Text& t);
    void deleteRow(Ctl list, int row);
    void deleteAllRows(Ctl list);
    // A BillsList colour (text and background) for one cell.
    void colour(int row, int col, Colour text, Colour background);
    void setResultLog(const Text& text);
    void restoreWhole(WorkingLists lists);
    // A change made that these lines do not hold.
    void unrecorded() { complete_ = false; }

    const std::vector<ListsChange>& changes() const { return changes_; }
    const std::optional<WorkingLists>& whole() const { return whole_; }
    bool complete() const { return complete_; }
    bool empty() const { return changes_.empty() && !whole_; }
    // A change block's lines for these changes, ResultLog's newest text last (none when the
    // lists are put back whole).
    Text lines() const;
    void clear();
    // `lists` with the changes made, as the controls will hold them.
    WorkingLists appliedTo(const WorkingLists& lists) const;

  private:
    std::vector<ListsChange> changes_;
    std::optional<WorkingLists> whole_;
    bool complete_ = true;
};

// One change block: its header and `lines`, a ledger fingerprint first when given.
Text changeBlockText(long long sequence, const LedgerMarks* awaits, const Text& lines);

}  // namespace bk
