// The UI port: everything the handlers may do to the windows (Ui), and the one sink both
// faces report what happens to (UiEvents). Two faces implement Ui: the headless model
// (shell/headless) for tests and scripted runs, and the real Win32 windows (shell/win32).
// The program's dispatch implements UiEvents. Every call is made on the GUI thread, except
// postToGui.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "shell/control_map.h"

namespace bk {

// Events a face reports to the sink.
enum class Event {
    Clicked,      // button or check box clicked (a check box has already changed state)
    TextChanged,  // edit box text changed, by typing or by setText
    GotFocus,
    MouseUp,      // left mouse button released over the control
    MouseDown,    // left mouse button pressed over the control (HelpLabel)
    LeftClick,    // list view: a left click anywhere in the list
    RightClick,   // list view: a right click anywhere in the list
    DoubleClick,  // list view
    ItemFocused,  // list view: a row became the focused row
    // list view: the selected row changed by any means: a click, the keyboard, the program,
    // or the selected row being deleted (then to none). Deleting an earlier row moves the
    // selected row's index without this event: the same row stays selected.
    SelectionChanged,
    // drop-down list: the person chose an item (the program setting the items raises none)
    ItemChosen,
};

// What a chart shows: one bar per entry, left to right, drawn from the zero line up for a
// positive value and down for a negative one; a bar without a value is left out, its caption
// standing in its place.
struct ChartBar {
    Text label;                   // under the bar
    Text caption;                 // at the bar's end
    std::optional<double> value;  // the bar's height in the chart's own units
    bool operator==(const ChartBar& o) const {
        return label == o.label && caption == o.caption && value == o.value;
    }
};
struct ChartData {
    std::vector<ChartBar> bars;
    int highlighted = -1;  // the bar drawn apart from the others; -1: none
    bool operator==(const ChartData& o) const {
        return bars == o.bars && highlighted == o.highlighted;
    }
};

// The button a Yes/No box has as its default (what Enter presses).
enum class DefaultAnswer { No, Yes };

// What became of an action of the user's (a test or a script acting as the banker).
enum class Input {
    Done,
    Ignored,     // the control takes no input now: hidden, disabled, behind the modal window
    Impossible,  // nothing to act on: no such row, item or menu entry, or a kind that cannot
};

// The keys the faces give a meaning of their own (control_map.h: tabOrder, enterButton,
// escapeTarget); every other key is the control's own business.
enum class Key { Tab, ShiftTab, Enter, Escape };

// Where a face reports what happened. The faces know nothing of the program behind it.
class UiEvents {
  public:
    virtual ~UiEvents() = default;
    virtual void onEvent(Ctl control, Event event) = 0;
    // An item of the popped menu was chosen.
    virtual void onMenu(MenuItem item) = 0;
    // The window and all its controls exist.
    virtual void onWindowCreated(Window window) = 0;
    // The window is about to be destroyed.
    virtual void onWindowClosing(Window window) = 0;
    // Cell colours, asked for while a list paints. A list is drawn cell by cell only once it
    // has colours of its own; a cell without a colour of its own is drawn in the list's.
    virtual bool listHasCellColours(Ctl list) const = 0;
    virtual bool cellColours(Ctl list, int row, int col, Colour& text,
                             Colour& background) const = 0;
};

class Ui {
  public:
    virtual ~Ui() = default;

    // Where this face reports from now on; null: nowhere (the program is going away).
    void connect(UiEvents* events) { events_ = events; }

    // ---- texts ----
    virtual Text text(Ctl c) const = 0;
    // Sets the text; an edit box then raises TextChanged once, as typing does.
    virtual void setText(Ctl c, const Text& t) = 0;
    virtual bool isChecked(Ctl c) const = 0;
    virtual int comboIndex(Ctl c) const = 0;
    virtual Text comboText(Ctl c) const = 0;  // text of the current item
    // A drop-down list's items; setComboItems replaces them and selects one (-1: none).
    virtual std::vector<Text> comboItemTexts(Ctl c) const = 0;
    virtual void setComboItems(Ctl c, const std::vector<Text>& items, int selected) = 0;

    // ---- list views ----
    virtual int rowCount(Ctl list) const = 0;
    // A row or column that does not exist reads as empty text.
    virtual Text cell(Ctl list, int row, int col) const = 0;
    // The first row whose cell in column `col` is exactly `text`, or -1: a handler looks a
    // player up in a long list at every typed character, without copying each cell.
    virtual int findRow(Ctl list, int col, const Text& text) const = 0;
    virtual void setCell(Ctl list, int row, int col, const Text& t) = 0;
    // Appends a row whose column 0 is col0; returns its index.
    virtual int appendRow(Ctl list, const Text& col0) = 0;
    virtual void deleteRow(Ctl list, int row) = 0;
    virtual void deleteAllRows(Ctl list) = 0;
    virtual int selectedRow(Ctl list) const = 0;  // -1: none
    virtual void setSelectedRow(Ctl list, int row) = 0;
    virtual int columnWidth(Ctl list, int col) const = 0;
    virtual void setColumnWidth(Ctl list, int col, int width) = 0;
    // Makes the column as wide as the widest text in it, with the room a list keeps around a
    // cell's text, and never narrower than `least`: a line longer than the list then shows
    // whole, the list scrolling sideways to it.
    virtual void fitColumnToText(Ctl list, int col, int least) = 0;
    // Repaint the whole list (cell colours changed).
    virtual void redrawList(Ctl list) = 0;
    // Repaint one row (the colours of its cells changed).
    virtual void redrawRow(Ctl list, int row) = 0;

    // ---- many row changes, one repaint ----
    // While a batch is open, a change of a list's rows (or a repaint asked for) changes the
    // rows only; every list so changed is repainted once, when the outermost batch ends. The
    // program opens one per handler run (RowChangeBatch), so work on many rows never paints
    // row by row. Where the face waits for the banker inside a batch (a message box, a popped
    // menu, the statistics window), what changed so far is painted first.
    void beginRowChanges() { ++batchDepth_; }
    void endRowChanges() {
        if (batchDepth_ > 0 && --batchDepth_ == 0) repaintChangedLists();
    }

    // ---- charts ----
    // What the chart shows from now on; it repaints.
    virtual void setChart(Ctl chart, const ChartData& data) = 0;
    virtual ChartData chart(Ctl chart) const = 0;

    // ---- focus, selection, pages, visibility ----
    virtual void setFocus(Ctl c) = 0;
    virtual Ctl focused() const = 0;
    virtual void selectAllText(Ctl edit) = 0;
    // Puts the caret after the last character of an edit box and scrolls it into view, so
    // that a box without scroll bars shows its last line.
    virtual void scrollToEnd(Ctl edit) = 0;
    virtual int currentPage() const = 0;
    virtual void setCurrentPage(int page) = 0;
    virtual void setVisible(Ctl c, bool visible) = 0;
    virtual bool isVisible(Ctl c) const = 0;
    // A label's text colour (at start: black, the window's own).
    virtual void setTextColour(Ctl label, Colour colour) = 0;
    virtual Colour textColour(Ctl label) const = 0;

    // ---- menus, messages, windows, threads ----
    // Pops the menu up at the cursor (+3,+3); a chosen item reaches handleMenu().
    virtual void popupMenu(Menu m) = 0;
    // OK box, caption "信息：", no icon, no owner, task-modal; returns once closed.
    virtual void showMessage(const Text& t) = 0;
    // Yes/No box, caption "信息：", default button No unless asked otherwise; true for Yes.
    virtual bool askYesNo(const Text& t, DefaultAnswer defaultAnswer = DefaultAnswer::No) = 0;
    // The standard folder picker, owned by the window in front; the folder chosen (GBK, no
    // trailing separator), or nothing when the banker cancels.
    virtual std::optional<Text> chooseFolder() = 0;
    // Creates StatisticsWindow and runs it modally; returns once it is closed.
    virtual void runStatisticsWindow() = 0;
    // The same for BulkAddWindow.
    virtual void runBulkAddWindow() = 0;
    // Closes a modal window as its close box does (soon: not under the handler that asks).
    virtual void closeWindow(Window w) = 0;
    // Puts the text on the clipboard, for pasting elsewhere (the real one on Windows); false
    // when the clipboard could not be had.
    virtual bool setClipboardText(const Text& t) = 0;
    // Thread-safe: runs fn on the GUI thread soon.
    virtual void postToGui(std::function<void()> fn) = 0;

  protected:
    // Held open around the places where the face waits for the banker: the batch's changes
    // are painted first, and the handler runs while waiting (the statistics window's) are
    // batches of their own.
    class BankerWait {
      public:
        explicit BankerWait(Ui& ui) : ui_(ui), depth_(ui.batchDepth_) {
            ui_.batchDepth_ = 0;
            if (depth_ > 0) ui_.repaintChangedLists();
        }
        ~BankerWait() { ui_.batchDepth_ = depth_; }
        BankerWait(const BankerWait&) = delete;
        BankerWait& operator=(const BankerWait&) = delete;

      private:
        Ui& ui_;
        int depth_;
    };

    bool inRowChanges() const { return batchDepth_ > 0; }
    // Repaints, once each, the lists changed since the outermost batch began.
    virtual void repaintChangedLists() = 0;

    UiEvents* events() const { return events_; }
    void report(Ctl control, Event event) const {
        if (events_ && control != Ctl::None) events_->onEvent(control, event);
    }
    // The colours a cell is drawn with: its own when the sink has some, else the list's.
    void drawnCellColours(Ctl list, int row, int col, Colour& text, Colour& background) const;

  private:
    UiEvents* events_ = nullptr;
    int batchDepth_ = 0;
};

// One batch of row changes for as long as it lives (Ui::beginRowChanges).
class RowChangeBatch {
  public:
    explicit RowChangeBatch(Ui& ui) : ui_(ui) { ui_.beginRowChanges(); }
    ~RowChangeBatch() { ui_.endRowChanges(); }
    RowChangeBatch(const RowChangeBatch&) = delete;
    RowChangeBatch& operator=(const RowChangeBatch&) = delete;

  private:
    Ui& ui_;
};

}  // namespace bk
