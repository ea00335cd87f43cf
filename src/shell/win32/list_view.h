// A report-style list view of the map: its columns, rows and cells, its selection, and its
// notifications as the port's events. Cells are painted in the colours the owner gives
// (Painting) once the list is drawn cell by cell.
//
// The list keeps its rows itself and hands Windows each cell's text when it is painted (an
// owner-data list: LVS_OWNERDATA, LVN_GETDISPINFO), so that reading a cell costs nothing and
// writing one only invalidates its row. Windows keeps the row count, the selection and the
// focused row. While the list is held (a batch of row changes), changes go to the rows alone
// and the list keeps track of where the selection and the focus go; release() then brings
// Windows up to date and repaints once.
#pragma once

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <vector>

#include "shell/win32/controls.h"
#include "shell/win32/layout.h"

namespace bk {

// One cell about to be painted; its colours start as the list's own.
struct CellPaint {
    int row = 0;
    int col = 0;
    Colour text = 0;
    Colour background = 0;
};

class ListView final : public Control {
  public:
    struct Painting {
        // Whether the list is drawn cell by cell now; unset: never.
        std::function<bool()> byCell;
        // Gives one cell its colours.
        std::function<void(CellPaint&)> cell;
    };

    ListView(const ControlArgs& args, const Layout& layout, Painting painting)
        : Control(args), layout_(layout), painting_(std::move(painting)) {}

    bool create() override;
    std::optional<LRESULT> onNotify(NMHDR& header) override;
    // A list has cells, not a text of its own.
    Text text() const override { return Text(); }
    void setText(const Text&) override {}

    int columnCount() const { return static_cast<int>(listColumns(id()).size()); }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // A row or column that does not exist reads as empty text and is not written.
    Text cell(int row, int col) const;
    int findRow(int col, const Text& text) const;
    void setCell(int row, int col, const Text& t);
    // Appends a row whose column 0 is col0; its index, -1 when it cannot be added.
    int appendRow(const Text& col0);
    // The selection stays with its row: deleting an earlier row only renumbers it, while
    // deleting the selected row ends the selection, which is reported.
    void deleteRow(int row);
    void deleteAllRows();
    int selectedRow() const;  // -1: none
    // -1 selects none; a row that does not exist is ignored.
    void setSelectedRow(int row);
    // In the map's units.
    int columnWidth(int col) const;
    void setColumnWidth(int col, int width);
    // The widest cell text of the column in the list's font, with a cell's margins; at least
    // `least` (unscaled).
    void fitColumnToText(int col, int least);
    // Repaints the whole list (its cells' colours changed); while held, once at release.
    void redraw();
    // Repaints one row (its cells' colours changed): the whole list when it has just begun
    // to be drawn cell by cell.
    void redrawRow(int row);

    // From now until release(), changes touch the rows alone. True when it was not held.
    bool hold();
    // Windows learns the rows' count, selection and focus, and the list is repainted once
    // when anything changed while it was held.
    void release();

  private:
    bool hasCell(int row, int col) const;
    LRESULT onCustomDraw(NMLVCUSTOMDRAW& draw);
    void onGetDispInfo(NMLVDISPINFOW& info) const;
    // Typing in the list finds the next row whose first column starts with the typed text.
    int findRow(const NMLVFINDITEMW& find) const;
    // Windows reports a change of selection as a deselection and a selection; the owner
    // hears of it once per change of the selected row.
    void noteSelection();
    // The first row Windows marks with the state (LVNI_SELECTED, LVNI_FOCUSED); -1: none.
    int markedRow(UINT which) const;
    void setRowState(int row, UINT state, UINT mask);
    bool drawnByCell() const { return painting_.byCell && painting_.byCell(); }
    // While held: the row is to be repainted at release.
    void markRow(int row);
    // A held change is about to make Windows' rows differ from the list's.
    void fallBehind();
    // Brings Windows' row count, selection and focus up to the rows after held changes.
    void catchUp();
    // Repaints those of the rows from first to last that are on the screen.
    void redrawRowsOnScreen(int first, int last);
    // Has a hidden list with rows paint them once where nothing shows.
    void measureWhileHidden();

    const Layout& layout_;
    Painting painting_;
    std::vector<std::vector<Text>> rows_;
    int lastSelected_ = -1;
    bool held_ = false;
    // What a release repaints: the whole list, or the rows from first to last.
    bool repaintAll_ = false;
    int repaintFirst_ = -1, repaintLast_ = -1;
    // Whether the list was drawn cell by cell when it was last repainted whole.
    bool paintedByCell_ = false;
    // Whether the list has painted rows once while hidden (measureWhileHidden).
    bool measured_ = false;
    // Windows' count, selection and focus lag behind the rows; meanwhile the selected and
    // focused rows are these.
    bool behind_ = false;
    int heldSelected_ = -1;
    int heldFocused_ = -1;
    // The list moves Windows' selection itself: no events.
    bool quiet_ = false;
};

}  // namespace bk
