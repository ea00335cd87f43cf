// The headless face: both windows as an in-memory model built from the control map. It
// behaves as Windows does wherever a handler can tell: a programmatic setText raises the
// edit box's TextChanged once, a one-character box refuses a second typed character, the
// integer-only boxes drop other typed characters, focus, text selection and list
// selection exist, hidden controls and controls behind a modal window take no input,
// message boxes are recorded and answered by the caller, and the clipboard is a text of the
// face's own that a paste (Ctrl+V) puts into the focused edit box.
//
// Two sides: the Ui port (what handlers do) and the user's actions (what a person at the
// keyboard and mouse does: typing, clicking, choosing a menu item). Tests and the replay
// runner drive the second side.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "shell/ui.h"

namespace bk {

class HeadlessUi : public Ui {
  public:
    // What the one driving the model (a test, the scenario runner) hears of it; unset hooks
    // are skipped. Events go to the sink the face is connected to.
    struct Hooks {
        // Runs while a modal window (StatisticsWindow, BulkAddWindow) is open: its modal loop;
        // returns when it closes.
        std::function<void()> modalLoop;
        // Every message box as it is shown (yesNo: a Yes/No box).
        std::function<void(const Text&, bool yesNo)> messageShown;
        // The answer of a Yes/No box, told the box's default; unset: the queued answers, else
        // the default button.
        std::function<bool(DefaultAnswer)> answer;
        // The folder picker's answer; unset: the queued folders, else cancelled.
        std::function<std::optional<Text>()> folder;
    };

    struct ShownMessage {
        Text text;
        bool yesNo;
        bool answer;  // what a Yes/No box returned
        DefaultAnswer defaultAnswer = DefaultAnswer::No;
    };

    HeadlessUi();
    Hooks hooks;

    // ---- windows ----
    void createMainWindow();  // builds MainWindow from the control map, then `created`
    void closeMainWindow();   // `closing`, then MainWindow and its controls are gone
    bool windowOpen(Window w) const;

    // ---- the user's actions ----
    Input userFocus(Ctl c);
    Input userType(const Text& gbk);  // each character as the keyboard sends it
    Input userBackspace();
    // Tab and Shift+Tab walk the tab order (a one-line box entered so has its text
    // selected, as in a dialog); Enter presses the focused button or the focused box's
    // button, and in the multi-line box starts a new line; Esc in the statistics window
    // presses BackButton while the records show, else closes the window.
    Input userKey(Key key);
    Input userClick(Ctl c);
    Input userDoubleClick(Ctl list);
    Input userRightClick(Ctl list);
    Input userChooseMenu(const Text& caption);  // in the popped menu
    Input userChooseCombo(Ctl combo, int index);
    // Drops the drop-down list's items down, as a click on its arrow does (the focus goes to
    // it); Esc then closes them first, as any other action of the person does.
    Input userDropDown(Ctl combo);
    bool droppedDown(Ctl combo) const { return combo != Ctl::None && dropped_ == combo; }
    Input userSelectRow(Ctl list, int row);  // keyboard selection: no click
    // Ctrl+V in the focused edit box: the clipboard's text replaces the selection, as the
    // system's edit box pastes it (a one-line box takes the text up to its first line break,
    // a one-character box what fits, an integer box anything); one TextChanged.
    Input userPaste();
    // What another program put on the clipboard.
    void setClipboard(const Text& t) { clipboard_ = t; }
    // Whether a person could act on the control now.
    bool takesInput(Ctl c) const;
    std::optional<Menu> poppedMenu() const { return popped_; }

    const Text& clipboard() const { return clipboard_; }

    // ---- message boxes ----
    const std::vector<ShownMessage>& messages() const { return messages_; }
    void queueAnswer(bool yes) { answers_.push_back(yes); }
    // The next folder the picker returns (nullopt: the banker cancels it).
    void queueFolder(std::optional<Text> folder) { folders_.push_back(std::move(folder)); }
    int foldersAsked() const { return foldersAsked_; }

    // ---- inspection ----
    // The text selection of an edit box as 0-based byte offsets [start, end).
    std::pair<std::size_t, std::size_t> textSelection(Ctl edit) const;
    // How often the list has been repainted: once for every change of its rows and every
    // repaint asked for outside a batch, once for a batch that changed it (Ui::beginRowChanges).
    int redrawCount(Ctl list) const;
    // The text and background colour a cell is drawn with: its own colours as the sink
    // gives them, else the list's. False when there is no such cell.
    bool drawnColours(Ctl list, int row, int col, Colour& text, Colour& background) const;
    // Runs the work posted so far (and what it posts in turn); returns how many ran.
    int runPosted();

    // ---- the Ui port ----
    Text text(Ctl c) const override;
    void setText(Ctl c, const Text& t) override;
    bool isChecked(Ctl c) const override;
    int comboIndex(Ctl c) const override;
    Text comboText(Ctl c) const override;
    std::vector<Text> comboItemTexts(Ctl c) const override;
    void setComboItems(Ctl c, const std::vector<Text>& items, int selected) override;
    int rowCount(Ctl list) const override;
    Text cell(Ctl list, int row, int col) const override;
    int findRow(Ctl list, int col, const Text& text) const override;
    void setCell(Ctl list, int row, int col, const Text& t) override;
    int appendRow(Ctl list, const Text& col0) override;
    void deleteRow(Ctl list, int row) override;
    void deleteAllRows(Ctl list) override;
    int selectedRow(Ctl list) const override;
    void setSelectedRow(Ctl list, int row) override;
    int columnWidth(Ctl list, int col) const override;
    void setColumnWidth(Ctl list, int col, int width) override;
    // The model measures a text as the program's 16-pixel 宋体 does: 8 pixels a byte (a
    // Chinese character's two bytes are 16), and 12 pixels of room.
    void fitColumnToText(Ctl list, int col, int least) override;
    void redrawList(Ctl list) override;
    void redrawRow(Ctl list, int) override { listChanged(list); }
    void setChart(Ctl chart, const ChartData& data) override;
    ChartData chart(Ctl chart) const override;
    void setFocus(Ctl c) override;
    Ctl focused() const override { return focus_; }
    void selectAllText(Ctl edit) override;
    void scrollToEnd(Ctl edit) override;
    int currentPage() const override { return page_; }
    void setCurrentPage(int page) override;
    void setVisible(Ctl c, bool visible) override;
    bool isVisible(Ctl c) const override;
    void setTextColour(Ctl label, Colour colour) override { m(label).colour = colour; }
    Colour textColour(Ctl label) const override { return m(label).colour; }
    std::optional<Text> chooseFolder() override;
    void popupMenu(Menu m) override;
    void showMessage(const Text& t) override;
    bool askYesNo(const Text& t, DefaultAnswer defaultAnswer = DefaultAnswer::No) override;
    void runStatisticsWindow() override { runModalWindow(Window::Stats); }
    void runBulkAddWindow() override { runModalWindow(Window::Bulk); }
    void closeWindow(Window w) override;
    bool setClipboardText(const Text& t) override;
    void postToGui(std::function<void()> fn) override;

  private:
    struct Model {
        bool exists = false;
        Text text;
        std::size_t selStart = 0, selEnd = 0;  // byte offsets; the caret is at selEnd
        bool shown = true;                     // the control's own visibility flag
        bool checked = false;
        Colour colour = 0;  // a label's text colour
        int combo = -1;
        std::vector<Text> items;  // a drop-down list's
        ChartData chart;
        std::vector<std::vector<Text>> rows;
        int selected = -1;
        std::vector<int> widths;
        int redraws = 0;
        bool repaintPending = false;  // changed in the open batch
    };
    Model& m(Ctl c) { return controls_[static_cast<int>(c)]; }
    const Model& m(Ctl c) const { return controls_[static_cast<int>(c)]; }
    void buildWindow(Window w);
    void destroyWindow(Window w);
    bool isEdit(Ctl c) const;
    bool canHoldFocus(Ctl c) const;
    void dropFocusIfHidden();
    Window activeWindow() const;
    // The window becomes the active one again: the focus returns to the control of it that
    // had it last, or, when that one cannot take it now, goes to its first tab stop.
    void activate(Window w);
    void runModalWindow(Window w);
    void closeModalWindow(Window w);
    void replaceSelection(Ctl edit, const Text& with);
    void typeCharacter(Ctl edit, const Text& ch);
    // Any action of the person closes a popped menu and a dropped-down list first.
    void dismissMenu() {
        popped_.reset();
        dropped_ = Ctl::None;
    }
    // The list's rows changed, or its repaint was asked for.
    void listChanged(Ctl list);
    void repaintChangedLists() override;

    std::vector<Model> controls_;
    Ctl focus_ = Ctl::None;
    std::array<Ctl, kWindowCount> lastFocused_{Ctl::None, Ctl::None, Ctl::None};  // by window
    int page_ = 0;
    std::optional<Menu> popped_;
    Ctl dropped_ = Ctl::None;  // the drop-down list whose items are dropped down
    std::vector<ShownMessage> messages_;
    std::deque<bool> answers_;
    Text clipboard_;
    std::deque<std::optional<Text>> folders_;
    int foldersAsked_ = 0;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace bk
