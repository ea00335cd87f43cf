/*
 * Moves MainWindow's working lists between the controls and a WorkingLists value.
 * captureWorkingLists reads BillsList and BillStatsList cell by cell, with BillsList's colour
 * records and ResultLog's text, and restoreWorkingLists writes such a value back whole.
 * applyListsEdit plays a ListsEdit onto the controls, either whole through restoreWorkingLists or
 * change by change. The two check functions hold lists and undo records read from disk to the
 * rules typing applies, before anything is put back.
 */
#include "app/working_lists.h"

#include <set>
#include <utility>

#include "app/app.h"
#include "app/columns.h"
#include "app/dispatch.h"
#include "ledger/ledger_file.h"

namespace bk {

namespace {

// Each row gets exactly listColumns(list).size() cells, however many columns the control shows.
std::vector<std::vector<Text>> listRows(const Ui& ui, Ctl list) {
    const int rows = ui.rowCount(list);
    const int cols = static_cast<int>(listColumns(list).size());
    std::vector<std::vector<Text>> out(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        out[r].reserve(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) out[r].push_back(ui.cell(list, r, c));
    }
    return out;
}

// Empties the list, then appends each row. Cells past the list's column count are dropped, and a
// row with fewer cells leaves the rest empty. An empty cell vector still adds a row, with an empty
// first cell.
void fillRows(Ui& ui, Ctl list, const std::vector<std::vector<Text>>& rows) {
    ui.deleteAllRows(list);
    const int cols = static_cast<int>(listColumns(list).size());
    for (const auto& cells : rows) {
        const int row = ui.appendRow(list, cells.empty() ? Text() : cells[0]);
        // A new row's cells are empty: only the others need setting.
        for (int c = 1; c < cols && c < static_cast<int>(cells.size()); ++c)
            if (!cells[c].empty()) ui.setCell(list, row, c, cells[c]);
    }
}

}  // namespace

WorkingLists captureWorkingLists(const App& app) {
    WorkingLists lists;
    lists.bills = listRows(app.ui, Ctl::BillsList);
    lists.billColours = app.colours.records(Ctl::BillsList);
    lists.stats = listRows(app.ui, Ctl::BillStatsList);
    lists.resultLog = app.ui.text(Ctl::ResultLog);
    return lists;
}

void restoreWorkingLists(App& app, const WorkingLists& lists) {
    Ui& ui = app.ui;
    // The registry is set below without the port: the lists go to the disk whole next time.
    app.watch.changes().unrecorded();
    fillRows(ui, Ctl::BillsList, lists.bills);
    fillRows(ui, Ctl::BillStatsList, lists.stats);

    // Colours belong to positions, not rows: the registry is made to hold exactly the
    // records kept, whatever rows it had records for.
    const Ctl list = Ctl::BillsList;
    const Colour ownText = listTextColour(list), ownBackground = listBackgroundColour(list);
    std::set<std::pair<int, int>> kept;
    for (const CellColour& c : lists.billColours) kept.emplace(c.row, c.col);
    // A record that `lists` does not keep is painted over with the list's own colours rather than
    // removed. For example, a record at (3,1) with none kept there leaves (3,1) in ownText on
    // ownBackground.
    for (const CellColour& c : app.colours.records(list))
        if (!kept.count({c.row, c.col}))
            app.colours.registerCell(list, c.row, c.col, ownText, ownBackground, true, ownText,
                                     ownBackground);
    // Runs after the repainting above, so a kept position ends with its kept colours.
    for (const CellColour& c : lists.billColours)
        app.colours.registerCell(list, c.row, c.col, c.text, c.background, true, ownText,
                                 ownBackground);
    // One redraw after every registry change, instead of one per cell.
    ui.redrawList(list);

    // Skips a set that would change nothing.
    if (ui.text(Ctl::ResultLog) != lists.resultLog) ui.setText(Ctl::ResultLog, lists.resultLog);
}

bool applyListsEdit(App& app, const ListsEdit& edit) {
    if (edit.whole()) {
        restoreWorkingLists(app, *edit.whole());
        return true;
    }
    Ui& ui = app.ui;
    bool made = true;
    for (const ListsChange& c : edit.changes()) {
        switch (c.kind) {
            case ListsChange::Kind::Append:
                // A refused Append (a negative row) turns `made` false, yet the changes after it
                // still run. The results of Set, Delete and Clear are not checked.
                made = ui.appendRow(c.list, c.text) >= 0 && made;
                break;
            case ListsChange::Kind::Set:
                ui.setCell(c.list, c.row, c.col, c.text);
                break;
            case ListsChange::Kind::Delete:
                ui.deleteRow(c.list, c.row);
                break;
            case ListsChange::Kind::Clear:
                ui.deleteAllRows(c.list);
                break;
            case ListsChange::Kind::Colour:
                // Goes through setCellColour, so the registry, the change record and the row
                // repaint follow together. A background is always given.
                setCellColour(app, Ctl::BillsList, c.colour.row, c.colour.col, c.colour.text,
                              c.colour.background, true);
                break;
            case ListsChange::Kind::ResultLog:
                ui.setText(Ctl::ResultLog, c.text);
                break;
        }
    }
    return made;
}

bool listsPassTypedChecks(const WorkingLists& lists) {
    // Collects names across all rows, so a name on a second row fails the check like AddButton's
    // duplicate refusal.
    std::set<Text> names;
    const int name = columnIndex(BillCol::Name), deposit = columnIndex(BillCol::Deposit);
    for (const auto& row : lists.bills) {
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const Text& cell = row[static_cast<std::size_t>(c)];
            // Name and deposit must fit the ledger's record fields. Every other cell only has to
            // be a line the ledger takes.
            if (c == name || c == deposit ? breaksRecordField(cell) : breaksLedger(cell))
                return false;
        }
        // AddButton refuses an empty name and one already listed ("该用户已存在！").
        const Text& player = row[static_cast<std::size_t>(name)];
        if (player.empty() || !names.insert(player).second) return false;
    }
    // The statistics name gets the record-field check too, but without the empty or duplicate
    // test.
    const int statsName = columnIndex(BillStatsCol::Name);
    for (const auto& row : lists.stats)
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            if (c == statsName ? breaksRecordField(row[static_cast<std::size_t>(c)])
                               : breaksLedger(row[static_cast<std::size_t>(c)]))
                return false;
    return isWholeText(lists.resultLog);
}

bool undoPassesTypedChecks(const UndoRecord& undo) {
    // An undo record passes only if its lists, DrawSummary and every saved add field pass.
    if (!listsPassTypedChecks(undo.lists) || !isWholeText(undo.drawSummary)) return false;
    if (undo.addFields)
        for (const Text& field : *undo.addFields)
            if (!isWholeText(field)) return false;
    // The ledger goes back as it was read, and it was read only as a whole text.
    for (const UndoRecord::Ledger& ledger : undo.ledgers)
        if (ledger.before && !isWholeText(*ledger.before)) return false;
    return !undo.logEntry || isWholeText(*undo.logEntry);
}

}  // namespace bk
