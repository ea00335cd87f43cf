/*
 * Implements the Win32 face. Nearly every Ui call finds the control's window through
 * controlInfo(c).window, then asks that window object for the control's wrapper, and quietly
 * returns a neutral value (empty text, -1, 0, false) when the window is not open or the control is
 * of another kind. The face also keeps state that spans the windows: shown_ holds each control's
 * own visibility flag and page_ the page shown, and applyVisibility combines the two onto the real
 * windows. held_ collects the lists that are held during a batch of row changes until
 * repaintChangedLists releases them. The modal windows are created, run and destroyed entirely
 * inside runModalWindow.
 */
#include "shell/win32/win32_ui.h"

#include <commctrl.h>

#include "base/code_page_win32.h"
#include "shell/win32/clipboard.h"

namespace bk {

// Members are initialised in declaration order, and failures_ comes before layout_, so screenDpi
// can already report through it; a dpi of 0 or less takes the screen's.
Win32Ui::Win32Ui(HINSTANCE instance, int dpi, FailureReport::Sink failureSink)
    : instance_(instance),
      failures_(std::move(failureSink)),
      layout_(dpi > 0 ? dpi : screenDpi(failures_)),
      fonts_(layout_, failures_),
      whiteBrush_(CreateSolidBrush(RGB(255, 255, 255))),
      poster_(instance, failures_),
      boxes_(failures_),
      windowsInteraction_(failures_) {
    // A failed brush is only reported: the face is still built, with a null whiteBrush_.
    if (!whiteBrush_) failures_.lastError(L"CreateSolidBrush");
    // Sets shown_ from the map's CF_Hidden flags before any window exists, so setVisible and
    // applyVisibility start from the map.
    resetShown(Window::Main);
    resetShown(Window::Stats);
    resetShown(Window::Bulk);
    // Registers the list view and standard control classes, which the windows' controls need
    // before they can be created.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    if (!InitCommonControlsEx(&icc)) failures_.report(L"InitCommonControlsEx failed");
}

// destroyWindows disconnects the sink first, so no handler runs while the face goes.
Win32Ui::~Win32Ui() { destroyWindows(); }

// Every pointer here is to a member of the face, which owns the window objects, so each one
// outlives the window it is given to.
WindowArgs Win32Ui::windowArgs(HWND owner) {
    WindowArgs args;
    args.instance = instance_;
    args.layout = &layout_;
    args.fonts = &fonts_;
    args.whiteBrush = whiteBrush_.get();
    args.failures = &failures_;
    args.host = this;
    args.owner = owner;
    return args;
}

// ---------------------------------------------------------------- windows

TopLevelWindow* Win32Ui::window(Window w) const {
    // An object counts as a window only while it has a handle, so an object before create() or
    // after destroy() reads as not open.
    TopLevelWindow* object = nullptr;
    switch (w) {
        case Window::Main:
            object = main_.get();
            break;
        case Window::Stats:
            object = stats_.get();
            break;
        case Window::Bulk:
            object = bulk_.get();
            break;
    }
    return object && object->hwnd() ? object : nullptr;
}

// Ctl::None belongs to no window, so it is answered before the map is consulted.
Control* Win32Ui::control(Ctl c) const {
    if (c == Ctl::None) return nullptr;
    TopLevelWindow* w = window(controlInfo(c).window);
    return w ? w->control(c) : nullptr;
}

ListView* Win32Ui::listView(Ctl c) const {
    if (c == Ctl::None) return nullptr;
    TopLevelWindow* w = window(controlInfo(c).window);
    return w ? w->listView(c) : nullptr;
}

ComboList* Win32Ui::comboList(Ctl c) const {
    TopLevelWindow* w = c == Ctl::None ? nullptr : window(controlInfo(c).window);
    return w ? w->comboList(c) : nullptr;
}

Chart* Win32Ui::chartControl(Ctl c) const {
    TopLevelWindow* w = c == Ctl::None ? nullptr : window(controlInfo(c).window);
    return w ? w->chart(c) : nullptr;
}

// A control of kind Window stands for the top-level window itself, so its handle comes from the
// window object, not from a child wrapper.
HWND Win32Ui::hwnd(Ctl c) const {
    if (c == Ctl::None) return nullptr;
    if (controlInfo(c).kind == ControlKind::Window) {
        TopLevelWindow* w = window(controlInfo(c).window);
        return w ? w->hwnd() : nullptr;
    }
    Control* w = control(c);
    return w ? w->hwnd() : nullptr;
}

Ctl Win32Ui::controlOf(HWND h) const {
    if (!h) return Ctl::None;
    // Children carry their control's id; the two windows are known by handle.
    const Ctl c = controlOfChildId(GetDlgCtrlID(h));
    // The id alone is not enough: a foreign window can carry the same control id, so the handle
    // must also match the one the map's control has now.
    if (c != Ctl::None && hwnd(c) == h) return c;
    if (h == hwnd(Ctl::MainWindow)) return Ctl::MainWindow;
    if (h == hwnd(Ctl::StatisticsWindow)) return Ctl::StatisticsWindow;
    if (h == hwnd(Ctl::BulkAddWindow)) return Ctl::BulkAddWindow;
    return Ctl::None;
}

// Each control of window w goes back to shown unless the map marks it CF_Hidden.
void Win32Ui::resetShown(Window w) {
    for (const ControlInfo& info : controlMap())
        if (info.window == w) shown_[static_cast<int>(info.id)] = (info.flags & CF_Hidden) == 0;
}

// The script name is converted from GBK so that a failure inside the handler is reported under the
// window's name.
void Win32Ui::windowCreated(Window w) {
    const std::wstring handler =
        L"the creation handler of " + gbkToWide(controlInfo(windowControl(w)).scriptName);
    failures_.guard(handler.c_str(), [&] {
        if (events()) events()->onWindowCreated(w);
    });
}

bool Win32Ui::openMainWindow(int showCommand) {
    // An open main window is left as it is, and the call still succeeds.
    if (hwnd(Ctl::MainWindow)) return true;
    // A window starts with its controls as the map has them.
    resetShown(Window::Main);
    main_ = std::make_unique<MainWindow>(windowArgs(nullptr));
    // On failure the object is dropped, so window(Window::Main) stays null.
    if (!main_->create()) {
        main_.reset();
        return false;
    }
    // Visibility is applied before showing, so controls that are off the current page are never
    // drawn.
    applyVisibility();
    // Never past the screen's work area: on a small screen (1366 x 768 less the taskbar) the
    // window starts smaller, its lists taking less room, and every control is on the screen.
    HWND h = main_->hwnd();
    RECT window{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // If either call fails, the window keeps the size the map gives it.
    if (GetWindowRect(h, &window) &&
        GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        // The primary screen's work area as the system keeps it (the same on Windows; Wine's
        // monitor information does not follow a changed work area).
        RECT work = monitor.rcWork;
        if (monitor.dwFlags & MONITORINFOF_PRIMARY)
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const RECT fitted = fitInto(window, work);
        // The window is moved only when fitInto changed the rectangle.
        if (!EqualRect(&fitted, &window))
            SetWindowPos(h, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                         fitted.bottom - fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The creation handler runs after the fitting and before ShowWindow, so its changes are in
    // place by the first paint.
    windowCreated(Window::Main);
    ShowWindow(main_->hwnd(), showCommand);
    if (!UpdateWindow(main_->hwnd())) failures_.lastError(L"UpdateWindow");
    return true;
}

// Also drops any interaction given through setInteraction, then destroys the modal windows before
// MainWindow.
void Win32Ui::destroyWindows() {
    // The program behind the sink may already be gone: the windows go without a word to it.
    connect(nullptr);
    interaction_ = &windowsInteraction_;
    if (stats_) stats_->destroy();
    if (bulk_) bulk_->destroy();
    if (main_) main_->destroy();
}

void Win32Ui::setInteraction(Interaction* interaction) {
    interaction_ = interaction ? interaction : &windowsInteraction_;
}

int Win32Ui::runMessageLoop() {
    MSG msg;
    BOOL got;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; the loop ends on either.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (got < 0) {
        failures_.lastError(L"GetMessageW");
        return 1;
    }
    // On WM_QUIT, wParam holds the exit code passed to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

void Win32Ui::runModalWindow(Window w) {
    // One modal window at a time, over MainWindow.
    if (w == Window::Main || windowOpen(Window::Stats) || windowOpen(Window::Bulk)) return;
    BankerWait wait(*this);
    HWND main = hwnd(Ctl::MainWindow);
    // Disabling the owner first is what makes the window modal: MainWindow takes no input
    // until the modal window is gone.
    if (main) EnableWindow(main, FALSE);
    resetShown(w);
    TopLevelWindow* made = nullptr;
    if (w == Window::Stats) {
        stats_ = std::make_unique<StatisticsWindow>(windowArgs(main));
        made = stats_.get();
    } else {
        bulk_ = std::make_unique<BulkAddWindow>(windowArgs(main));
        made = bulk_.get();
    }
    // Drops the object of the window being run, so window(w) reads null afterwards.
    const auto forget = [&] {
        if (w == Window::Stats)
            stats_.reset();
        else
            bulk_.reset();
    };
    if (!made->create()) {
        forget();
        // MainWindow is enabled again, so a failed creation does not leave it dead.
        if (main) EnableWindow(main, TRUE);
        return;
    }
    applyVisibility();
    windowCreated(w);
    ShowWindow(made->hwnd(), SW_SHOWNORMAL);
    if (!UpdateWindow(made->hwnd())) failures_.lastError(L"UpdateWindow");
    // The loop runs for as long as the window still has a handle.
    interaction_->runModal([this, w] { return windowOpen(w); });
    // The modal part ended with the window still there (a script is done with it, or the
    // program is ending): it is closed as through its close box.
    if (windowOpen(w)) SendMessageW(made->hwnd(), WM_CLOSE, 0, 0);
    if (windowOpen(w)) made->destroy();
    forget();
    // Enabling MainWindow before activating it matters: a disabled window cannot be activated.
    if (main) {
        EnableWindow(main, TRUE);
        SetActiveWindow(main);
    }
}

// Main is never closed this way.
void Win32Ui::closeWindow(Window w) {
    // Posted: the window must not go while the handler that closes it still runs in it.
    if (w != Window::Main && windowOpen(w))
        if (!PostMessageW(hwnd(windowControl(w)), WM_CLOSE, 0, 0))
            failures_.lastError(L"PostMessageW(WM_CLOSE)");
}

bool Win32Ui::setClipboardText(const Text& t) {
    // MainWindow is the clipboard owner; without it the handle passed is null.
    return writeClipboardText(hwnd(Ctl::MainWindow), gbkToWideKeeping(t), failures_);
}

void Win32Ui::menuChosen(MenuItem item) {
    if (events()) events()->onMenu(item);
}

void Win32Ui::windowClosing(Window w) {
    if (events()) events()->onWindowClosing(w);
}

// False while no sink is connected, so lists then draw normally.
bool Win32Ui::paintsCells(Ctl list) const { return events() && events()->listHasCellColours(list); }

void Win32Ui::paintCell(Ctl list, CellPaint& paint) const {
    // Fills the paint's text and background colours for its row and column.
    drawnCellColours(list, paint.row, paint.col, paint.text, paint.background);
}

// ---------------------------------------------------------------- texts

Text Win32Ui::text(Ctl c) const {
    Control* w = control(c);
    return w ? w->text() : Text();
}

void Win32Ui::setText(Ctl c, const Text& t) {
    if (Control* w = control(c)) w->setText(t);
}

// False when the window is closed or the control is not a button.
bool Win32Ui::isChecked(Ctl c) const {
    TopLevelWindow* w = c == Ctl::None ? nullptr : window(controlInfo(c).window);
    Button* b = w ? w->button(c) : nullptr;
    return b && b->isChecked();
}

int Win32Ui::comboIndex(Ctl c) const {
    ComboList* combo = comboList(c);
    return combo ? combo->current() : -1;
}

Text Win32Ui::comboText(Ctl c) const {
    ComboList* combo = comboList(c);
    return combo ? combo->currentText() : Text();
}

std::vector<Text> Win32Ui::comboItemTexts(Ctl c) const {
    ComboList* combo = comboList(c);
    return combo ? combo->items() : std::vector<Text>();
}

void Win32Ui::setComboItems(Ctl c, const std::vector<Text>& items, int selected) {
    if (ComboList* combo = comboList(c)) combo->setItems(items, selected);
}

// ---------------------------------------------------------------- list views

int Win32Ui::rowCount(Ctl list) const {
    ListView* l = listView(list);
    return l ? l->rowCount() : 0;
}

Text Win32Ui::cell(Ctl list, int row, int col) const {
    ListView* l = listView(list);
    return l ? l->cell(row, col) : Text();
}

int Win32Ui::findRow(Ctl list, int col, const Text& text) const {
    ListView* l = listView(list);
    return l ? l->findRow(col, text) : -1;
}

void Win32Ui::setCell(Ctl list, int row, int col, const Text& t) {
    // Writes go through changingList so that inside a batch the list is held; reads use listView
    // directly.
    if (ListView* l = changingList(list)) l->setCell(row, col, t);
}

int Win32Ui::appendRow(Ctl list, const Text& col0) {
    ListView* l = changingList(list);
    return l ? l->appendRow(col0) : -1;
}

void Win32Ui::deleteRow(Ctl list, int row) {
    if (ListView* l = changingList(list)) l->deleteRow(row);
}

void Win32Ui::deleteAllRows(Ctl list) {
    if (ListView* l = changingList(list)) l->deleteAllRows();
}

int Win32Ui::selectedRow(Ctl list) const {
    ListView* l = listView(list);
    return l ? l->selectedRow() : -1;
}

void Win32Ui::setSelectedRow(Ctl list, int row) {
    if (ListView* l = listView(list)) l->setSelectedRow(row);
}

int Win32Ui::columnWidth(Ctl list, int col) const {
    ListView* l = listView(list);
    return l ? l->columnWidth(col) : 0;
}

void Win32Ui::setColumnWidth(Ctl list, int col, int width) {
    if (ListView* l = listView(list)) l->setColumnWidth(col, width);
}

void Win32Ui::fitColumnToText(Ctl list, int col, int least) {
    if (ListView* l = listView(list)) l->fitColumnToText(col, least);
}

// For a list of the main window, cell colouring is started before the redraw.
void Win32Ui::redrawList(Ctl list) {
    ListView* l = changingList(list);
    if (!l) return;
    if (controlInfo(list).window == Window::Main && main_) main_->startCellColouring();
    l->redraw();
}

void Win32Ui::redrawRow(Ctl list, int row) {
    ListView* l = changingList(list);
    if (!l) return;
    if (controlInfo(list).window == Window::Main && main_) main_->startCellColouring();
    l->redrawRow(row);
}

// Inside a batch, each list whose hold() returns true is added to held_ for repaintChangedLists.
ListView* Win32Ui::changingList(Ctl list) {
    ListView* l = listView(list);
    if (l && inRowChanges() && l->hold()) held_.push_back(list);
    return l;
}

// A list whose window closed during the batch is skipped: listView returns null for it.
void Win32Ui::repaintChangedLists() {
    // A list whose window closed meanwhile went with its window.
    for (Ctl list : held_)
        if (ListView* l = listView(list)) l->release();
    held_.clear();
}

// ---------------------------------------------------------------- charts

void Win32Ui::setChart(Ctl chart, const ChartData& data) {
    if (Chart* c = chartControl(chart)) c->setData(data);
}

ChartData Win32Ui::chart(Ctl chart) const {
    Chart* c = chartControl(chart);
    return c ? c->data() : ChartData();
}

// ---------------------------------------------------------------- focus, pages, visibility

void Win32Ui::setFocus(Ctl c) {
    if (HWND h = hwnd(c)) SetFocus(h);
}

Ctl Win32Ui::focused() const {
    HWND f = GetFocus();
    Ctl c = controlOf(f);
    // The closed part of a drop-down list is the combo box itself.
    if (c == Ctl::None && f) c = controlOf(GetParent(f));
    return c;
}

void Win32Ui::selectAllText(Ctl edit) {
    TopLevelWindow* w = edit == Ctl::None ? nullptr : window(controlInfo(edit).window);
    if (EditBox* box = w ? w->editBox(edit) : nullptr) box->selectAll();
}

void Win32Ui::scrollToEnd(Ctl edit) {
    TopLevelWindow* w = edit == Ctl::None ? nullptr : window(controlInfo(edit).window);
    if (EditBox* box = w ? w->editBox(edit) : nullptr) box->scrollToEnd();
}

void Win32Ui::setCurrentPage(int page) {
    // Setting the same page again changes nothing.
    if (page == page_) return;
    page_ = page;
    applyVisibility();
}

void Win32Ui::setVisible(Ctl c, bool visible) {
    if (c == Ctl::None) return;
    // A window's visibility is not kept in shown_; it is shown or hidden at once.
    if (controlInfo(c).kind == ControlKind::Window) {
        if (HWND h = hwnd(c)) ShowWindow(h, visible ? SW_SHOW : SW_HIDE);
        return;
    }
    // The flag is stored even while the control's window is closed; resetShown overwrites it when
    // that window opens.
    shown_[static_cast<int>(c)] = visible;
    applyVisibility();
}

bool Win32Ui::isVisible(Ctl c) const {
    HWND h = hwnd(c);
    if (!h) return false;
    if (controlInfo(c).kind == ControlKind::Window) return IsWindowVisible(h) != FALSE;
    // Reads the control's own WS_VISIBLE bit, so a control counts as visible even in a hidden
    // window.
    return (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32Ui::applyVisibility() {
    for (const ControlInfo& info : controlMap()) {
        HWND h = hwnd(info.id);
        if (!h || info.kind == ControlKind::Window) continue;
        // shownOn decides from the page and the controls' own flags; for example, a control whose
        // flag is true but which is off page_ stays hidden.
        const bool want =
            shownOn(info.id, page_, [this](Ctl x) { return shown_[static_cast<int>(x)]; });
        const bool is = (GetWindowLongPtrW(h, GWL_STYLE) & WS_VISIBLE) != 0;
        // SW_SHOWNA shows the control without activating it; ShowWindow is called only when the
        // state actually differs.
        if (want != is) ShowWindow(h, want ? SW_SHOWNA : SW_HIDE);
    }
}

// ---------------------------------------------------------------- menus, messages, threads

void Win32Ui::popupMenu(Menu m) {
    PopupMenu menu = PopupMenu::build(m, failures_);
    if (!menu) return;
    POINT at{};
    // If the cursor position cannot be read, the menu opens near the screen origin.
    if (!GetCursorPos(&at)) failures_.lastError(L"GetCursorPos");
    // The statistics window's menu belongs to it: the main window takes no input meanwhile.
    HWND owner = hwnd(statisticsWindowOpen() ? Ctl::StatisticsWindow : Ctl::MainWindow);
    UINT command = 0;
    {
        BankerWait wait(*this);
        command = interaction_->trackMenu(std::move(menu), owner,
                                          POINT{at.x + scaled(3), at.y + scaled(3)});
    }
    // The handler runs only for a command that PopupMenu maps to an item, and only after the wait
    // scope has ended.
    if (const std::optional<MenuItem> item = PopupMenu::itemOf(command))
        failures_.guard(L"the menu handler", [&] { menuChosen(*item); });
}

std::optional<Text> Win32Ui::chooseFolder() {
    HWND owner = hwnd(statisticsWindowOpen() ? Ctl::StatisticsWindow : Ctl::MainWindow);
    std::optional<std::wstring> chosen;
    {
        BankerWait wait(*this);
        chosen = interaction_->chooseFolder(owner);
    }
    // Nothing chosen gives nullopt; a chosen path is converted to GBK.
    if (!chosen) return std::nullopt;
    return wideToGbk(*chosen);
}

void Win32Ui::setTextColour(Ctl label, Colour colour) {
    Control* c = control(label);
    // Only labels keep a colour; the call is ignored for other kinds of control.
    if (c && c->info().kind == ControlKind::Label) static_cast<Label*>(c)->setColour(colour);
}

Colour Win32Ui::textColour(Ctl label) const {
    Control* c = control(label);
    // 0 for a control that is not a label or whose window is closed.
    return c && c->info().kind == ControlKind::Label ? static_cast<Label*>(c)->colour() : 0;
}

void Win32Ui::showMessage(const Text& t) {
    BankerWait wait(*this);
    boxes_.show(t);
}

bool Win32Ui::askYesNo(const Text& t, DefaultAnswer defaultAnswer) {
    BankerWait wait(*this);
    return boxes_.ask(t, defaultAnswer == DefaultAnswer::Yes);
}

// fn is handed to poster_, which runs it on the GUI thread.
void Win32Ui::postToGui(std::function<void()> fn) { poster_.post(std::move(fn)); }

}  // namespace bk
