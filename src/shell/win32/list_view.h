// A report-style list view of the map: its columns, rows and cells, its selection, and its
// notifications as the port's events. Cells are painted in the colours the owner gives
// (Painting) once the list is drawn cell by cell.
//
// Everything a user of the list does goes through this class, rows included, so that the
// list can later keep its rows itself and hand them to Windows on demand (an owner-data
// list) without its users changing.
#pragma once

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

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
    int rowCount() const;
    // A row or column that does not exist reads as empty text and is not written.
    Text cell(int row, int col) const;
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
    // Repaints the whole list (its cells' colours changed).
    void redraw();

  private:
    bool hasCell(int row, int col) const;
    LRESULT onCustomDraw(NMLVCUSTOMDRAW& draw);
    // Windows reports a change of selection as a deselection and a selection; the owner
    // hears of it once per change of the selected row.
    void noteSelection();

    const Layout& layout_;
    Painting painting_;
    int lastSelected_ = -1;
};

}  // namespace bk
