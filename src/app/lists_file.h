// The file that keeps the working lists between runs, as texts: the lists whole (with the
// write's sequence number, its day, and the ledger write it precedes), the change blocks that
// later writes append, and the reading of both back into one state. No program state and no
// disk here: the safety net (lists_safety_net) decides when to write what, and the watch on
// the port (lists_watch) records the changes.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ledger/ledger_mark.h"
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

// "撤销": one step back from the last settlement (计算, 单个计算) or "全部删除". What the operation
// changed (the working lists, the selection, DrawSummary, the add fields when it empties
// them, the ledger files it wrote byte for byte) and what it left (those files, its bill-log
// entry). It is kept with the working lists, so that it outlives the run that made it.
struct UndoRecord {
    enum class Kind { Settlement, DeleteAll, BulkAdd };
    Kind kind = Kind::Settlement;
    WorkingLists lists;  // before the operation
    int billsSelection = -1;
    Text drawSummary;
    // What 复制结果 copied before the operation (not stored: a start has no results).
    std::optional<Text> lastResults;
    std::optional<std::array<Text, 3>> addFields;  // PlayerNameEdit, DepositEdit, BetContentEdit
    // Each ledger file the operation wrote, as it was (nullopt: no file) and as it left it.
    struct Ledger {
        Text path;
        std::optional<Text> before;
        LedgerFingerprint after;
    };
    std::vector<Ledger> ledgers;
    std::optional<Text> logEntry;  // nullopt: no bill-log entry
    long long revision = 0;        // of the lists as the operation left them (not stored)
};

// The lists as written to disk at one moment: the write's sequence number (one more than the
// write before it), the day the lists belong to, for a state written just before a run's
// ledger writes the marks of those writes (a settlement after midnight may write the file of
// the day before as well as today's), and the step 撤销 would take back from them. Read from a
// file, the marks' and the undo step's ledger paths are the files' names alone.
struct SavedLists {
    long long sequence = 0;
    DateTime day;  // year, month and day
    bool awaitsLedger = false;
    LedgerMarks awaits;
    WorkingLists lists;
    std::optional<UndoRecord> undo;
};

// GBK text, CR LF line ends: the lists whole, then any number of change blocks, each appended
// by one later write. Every cell is "<byte count> <bytes>" on a line of its own, so any byte a
// cell may hold comes back as it was. The layout and its crash rules: docs/data-files.md.
Text savedListsText(const SavedLists& saved);

// What the change blocks of a file came to, beside the state they make.
struct SavedListsTail {
    int blocks = 0;     // whole blocks applied
    bool torn = false;  // bytes after the last whole block
    // Those bytes are not what a crash leaves of an append (the start of one block): the file
    // was damaged, and the state before them may be older than the ledger.
    bool damaged = false;
    // When the last block awaits a ledger: the state without that block.
    std::optional<SavedLists> withoutLast;
};
// False when the text is not such a file, or its snapshot is not whole. A file with blocks
// gives the state with every whole block applied; `awaitsLedger` is then the last block's,
// and the undo step is the last one written, unless a later block changed the lists.
// Reading costs time and memory in proportion to the text, whatever it holds.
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

// One change block: its header and `lines`, the ledger writes' marks first and the undo step
// last when given.
Text changeBlockText(long long sequence, const LedgerMarks* awaits, const Text& lines,
                     const UndoRecord* undo = nullptr);

}  // namespace bk
