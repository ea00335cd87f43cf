/*
 * Runs the side shared by the program's top-level windows: it registers the class, creates the
 * window, builds one wrapper per map control of that window on WM_CREATE, and drops them all on
 * WM_NCDESTROY. Commands, notifications and colour requests go to the wrapper whose HWND sent
 * them, and the wrappers' events reach the host through raise(), which reports only between a
 * successful create() and teardown. Size-following controls are kept placed by the client's growth
 * since creation, and Tab, Enter and Escape move over the map's tab order. Subclasses answer what
 * is left through onMessage and onMenuCommand.
 */
#include "shell/win32/top_level_window.h"

#include "base/code_page_win32.h"
#include "shell/win32/window_class.h"

namespace bk {

namespace {
// One class per window kind; create() picks by which_, and any kind other than Main and Stats
// takes kBulkClass.
constexpr wchar_t kMainClass[] = L"BrackenmoorMain";
constexpr wchar_t kStatsClass[] = L"BrackenmoorStats";
constexpr wchar_t kBulkClass[] = L"BrackenmoorBulk";
// Below the open list of a drop-down list, in the map's units.
constexpr int kOpenListHeight = 160;
}  // namespace

// Names the event in failure reports; a value the switch does not list falls through to the
// generic name.
const wchar_t* eventName(Event e) {
    switch (e) {
        case Event::Clicked:
            return L"the Clicked event";
        case Event::TextChanged:
            return L"the TextChanged event";
        case Event::GotFocus:
            return L"the GotFocus event";
        case Event::MouseUp:
            return L"the MouseUp event";
        case Event::MouseDown:
            return L"the MouseDown event";
        case Event::LeftClick:
            return L"the LeftClick event";
        case Event::RightClick:
            return L"the RightClick event";
        case Event::DoubleClick:
            return L"the DoubleClick event";
        case Event::ItemFocused:
            return L"the ItemFocused event";
        case Event::SelectionChanged:
            return L"the SelectionChanged event";
        case Event::ItemChosen:
            return L"the ItemChosen event";
    }
    return L"an event";
}

TopLevelWindow::TopLevelWindow(Window which, const WindowArgs& args) : args_(args), which_(which) {}

TopLevelWindow::~TopLevelWindow() {
    if (!hwnd_) return;
    // Only when the owner did not destroy the window first: the object is half gone, so
    // the window's last messages must not reach it, nor the children's reach their wrappers.
    HWND h = hwnd_;
    forgetWindowObject(h);
    for (auto& c : controls_) c.reset();
    DestroyWindow(h);
}

// The controls are built during CreateWindowExW, on WM_CREATE, while reporting_ is still false, so
// the notifications of creation never reach the host; events are reported only once the window
// exists.
bool TopLevelWindow::create() {
    const wchar_t* windowClass = which_ == Window::Main    ? kMainClass
                                 : which_ == Window::Stats ? kStatsClass
                                                           : kBulkClass;
    if (!registerWindowClass({args_.instance, windowClass, procedure, true}, *args_.failures))
        return false;
    const Ctl self = windowControl(which_);
    const RECT r = args_.layout->rectOf(self);
    const std::wstring caption = gbkToWide(controlInfo(self).caption);
    HWND h =
        CreateWindowExW(0, windowClass, caption.c_str(),
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS |
                            // MainWindow can be resized and maximised; its lists take the room.
                            (which_ == Window::Main ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0),
                        r.left, r.top, r.right - r.left, r.bottom - r.top, args_.owner, nullptr,
                        args_.instance, this);
    if (!h) return args_.failures->lastError(L"CreateWindowExW(" + caption + L")");
    reporting_ = true;
    return true;
}

void TopLevelWindow::destroy() {
    if (hwnd_ && !DestroyWindow(hwnd_)) args_.failures->lastError(L"DestroyWindow");
}

// Slots are indexed by the control's enum value and Ctl::None has none; a control of another
// window reads as null, because createControls fills only this window's slots.
Control* TopLevelWindow::control(Ctl c) const {
    if (c == Ctl::None) return nullptr;
    return controls_[static_cast<int>(c)].get();
}

// Each typed lookup checks the map's kind before the static_cast, so asking for the wrong kind
// gives null rather than a mistyped pointer; button() also accepts check boxes, which are built as
// Button too.
ListView* TopLevelWindow::listView(Ctl c) const {
    Control* w = control(c);
    return w && w->info().kind == ControlKind::ListView ? static_cast<ListView*>(w) : nullptr;
}

EditBox* TopLevelWindow::editBox(Ctl c) const {
    Control* w = control(c);
    return w && w->info().kind == ControlKind::Edit ? static_cast<EditBox*>(w) : nullptr;
}

Button* TopLevelWindow::button(Ctl c) const {
    Control* w = control(c);
    const bool isButton =
        w && (w->info().kind == ControlKind::Button || w->info().kind == ControlKind::CheckBox);
    return isButton ? static_cast<Button*>(w) : nullptr;
}

ComboList* TopLevelWindow::comboList(Ctl c) const {
    Control* w = control(c);
    return w && w->info().kind == ControlKind::ComboList ? static_cast<ComboList*>(w) : nullptr;
}

Chart* TopLevelWindow::chart(Ctl c) const {
    Control* w = control(c);
    return w && w->info().kind == ControlKind::Chart ? static_cast<Chart*>(w) : nullptr;
}

// The child id alone is not enough: the wrapper is returned only when its HWND is the very one
// that sent the message, so an unknown child with a matching id is passed on.
Control* TopLevelWindow::controlOfWindow(HWND child) const {
    if (!child) return nullptr;
    Control* c = control(controlOfChildId(GetDlgCtrlID(child)));
    return c && c->hwnd() == child ? c : nullptr;
}

// A drop-down list's window includes its open list, so its bottom grows by the scaled
// kOpenListHeight; if scaled(160) is 200, a box 24 high gets a window 224 high.
RECT TopLevelWindow::placeOf(const ControlInfo& info, int dx, int dy) const {
    RECT r = args_.layout->rectOf(info.id, dx, dy);
    if (info.kind == ControlKind::ComboList) r.bottom += args_.layout->scaled(kOpenListHeight);
    return r;
}

// dx and dy are the client's growth over its size at creation (mapClient_), so each place is
// computed afresh from the map rather than from the last position; a client 800 wide that began at
// 640 gives dx 160. Unchanged growth returns early, and a minimised window is skipped since its
// client area reads as empty.
void TopLevelWindow::followClientSize() {
    if (!hwnd_ || IsIconic(hwnd_)) return;
    RECT client{};
    if (!GetClientRect(hwnd_, &client)) return;
    const int dx = client.right - mapClient_.cx, dy = client.bottom - mapClient_.cy;
    if (dx == dx_ && dy == dy_) return;
    dx_ = dx;
    dy_ = dy;
    // Only the controls that follow the size move; all of them in one step.
    std::vector<std::pair<HWND, RECT>> moves;
    for (const ControlInfo& info : controlMap()) {
        if (info.window != which_ || info.kind == ControlKind::Window) continue;
        Control* c = control(info.id);
        if (!c || !c->hwnd()) continue;
        RECT now{};
        // The current place in client coordinates, to compare with the wanted one.
        GetWindowRect(c->hwnd(), &now);
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&now), 2);
        const RECT want = placeOf(info, dx, dy);
        // A drop-down list is given the height of its open list, and shows its box's.
        RECT seen = want;
        if (info.kind == ControlKind::ComboList) seen.bottom = seen.top + (now.bottom - now.top);
        // Only controls whose place differs are moved, and the full want, with the open-list
        // height, is what is applied.
        if (!EqualRect(&now, &seen)) moves.emplace_back(c->hwnd(), want);
    }
    if (moves.empty()) return;
    // When the deferred batch cannot be started or grown, defer becomes null, and that control and
    // every later one is moved directly with SetWindowPos.
    HDWP defer = BeginDeferWindowPos(static_cast<int>(moves.size()));
    for (const auto& [h, r] : moves) {
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (defer)
            defer = DeferWindowPos(defer, h, nullptr, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, flags);
        if (!defer)
            SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
    }
    if (defer) EndDeferWindowPos(defer);
    // The groups and the page behind the moved controls are drawn afresh.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// The least tracking size is the map's window size less fixed margins, scaled; MainWindow's
// WM_GETMINMAXINFO applies it.
SIZE TopLevelWindow::leastSize() const {
    const ControlInfo& info = controlInfo(windowControl(which_));
    return SIZE{args_.layout->scaled(info.w - kMainWindowLeastNarrower),
                args_.layout->scaled(info.h - kMainWindowLeastLower)};
}

// Every wrapper gets callbacks that carry its id back to this window: events to raise(), keys to
// onKey(), and focus to lastFocus_ for restoreFocus(). A list view is drawn cell by cell only when
// the window allows it (paintsCells) and the host wants it for that list, and the host gives each
// cell its colours. An entry of kind Window makes no wrapper.
std::unique_ptr<Control> TopLevelWindow::makeControl(const ControlInfo& info, HWND parent) {
    ControlArgs a;
    a.id = info.id;
    a.parent = parent;
    a.instance = args_.instance;
    a.rect = placeOf(info, 0, 0);
    a.font = args_.fonts->get(info.font);
    a.failures = args_.failures;
    a.onEvent = [this, id = info.id](Event e) { raise(id, e); };
    a.onKey = [this, id = info.id](Key key) { return onKey(id, key); };
    a.onFocus = [this, id = info.id] { lastFocus_ = id; };
    switch (info.kind) {
        case ControlKind::PageContainer:
        case ControlKind::GroupBox:
            return std::make_unique<Frame>(a);
        case ControlKind::Label:
            return std::make_unique<Label>(a);
        case ControlKind::Edit:
            return std::make_unique<EditBox>(a, args_.whiteBrush);
        case ControlKind::Button:
        case ControlKind::CheckBox:
            return std::make_unique<Button>(a);
        case ControlKind::ComboList:
            return std::make_unique<ComboList>(a);
        case ControlKind::ListView: {
            ListView::Painting painting;
            painting.byCell = [this, id = info.id] {
                return paintsCells() && args_.host && args_.host->paintsCells(id);
            };
            painting.cell = [this, id = info.id](CellPaint& paint) {
                if (args_.host) args_.host->paintCell(id, paint);
            };
            return std::make_unique<ListView>(a, *args_.layout, std::move(painting));
        }
        case ControlKind::Chart:
            return std::make_unique<Chart>(a, *args_.layout);
        case ControlKind::Window:
            break;
    }
    return nullptr;
}

// mapClient_ is the client size at creation, the base that followClientSize measures growth from.
// Any control that cannot be made or created fails the whole creation, which WM_CREATE turns into
// -1.
bool TopLevelWindow::createControls(HWND h) {
    RECT client{};
    GetClientRect(h, &client);
    mapClient_ = SIZE{client.right, client.bottom};
    for (const ControlInfo& info : controlMap()) {
        if (info.window != which_ || info.kind == ControlKind::Window) continue;
        auto& slot = controls_[static_cast<int>(info.id)];
        slot = makeControl(info, h);
        if (!slot || !slot->create()) return false;
    }
    return true;
}

// Events before create() has returned, or after WM_NCDESTROY, are dropped. A host handler that
// throws is caught here and reported with the event's and the control's names, so its exception
// does not unwind into Windows' callbacks.
void TopLevelWindow::raise(Ctl c, Event e) {
    if (!reporting_ || !args_.host) return;
    try {
        args_.host->controlEvent(c, e);
    } catch (...) {
        args_.failures->reportCurrentException(eventName(e), controlInfo(c).scriptName);
    }
}

// A window entry counts as shown when the top-level window is visible; a control needs its own
// HWND visible, and IsWindowVisible is also false when the parent is hidden.
bool TopLevelWindow::shownNow(Ctl c) const {
    if (c == Ctl::None) return false;
    if (controlInfo(c).kind == ControlKind::Window) return hwnd_ && IsWindowVisible(hwnd_);
    const Control* w = control(c);
    return w && w->hwnd() && IsWindowVisible(w->hwnd());
}

// Focus needs the map to allow it, the control shown and enabled, and the top-level window enabled
// as well, so nothing here is focused while a modal window has disabled its owner.
bool TopLevelWindow::canFocusNow(Ctl c) const {
    const Control* w = control(c);
    return w && takesFocus(c) && shownNow(c) && IsWindowEnabled(w->hwnd()) && hwnd_ &&
           IsWindowEnabled(hwnd_);
}

// Presses as a click would, but only a shown, enabled push button, not a check box; BN_CLICKED is
// sent to this window, so it takes the same WM_COMMAND route as the mouse, and it has been handled
// when this returns.
bool TopLevelWindow::press(Ctl button) {
    const Control* w = control(button);
    if (!w || controlInfo(button).kind != ControlKind::Button || !shownNow(button) ||
        !IsWindowEnabled(w->hwnd()))
        return false;
    SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(childIdOf(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(w->hwnd()));
    return true;
}

// The control that last had the focus gets it back while it still can take it; otherwise the first
// focusable tab stop. False when none can, leaving WM_ACTIVATE to Windows' default.
bool TopLevelWindow::restoreFocus() {
    Ctl to = canFocusNow(lastFocus_) ? lastFocus_ : Ctl::None;
    if (to == Ctl::None) {
        to = nextTabStop(
            which_, Ctl::None, false, [this](Ctl c) { return canFocusNow(c); },
            [this](Ctl c) { return shownNow(c); });
    }
    if (to == Ctl::None) return false;
    SetFocus(control(to)->hwnd());
    return true;
}

// True means the key was used up. from is Ctl::None when the window itself has the focus.
bool TopLevelWindow::onKey(Ctl from, Key key) {
    if (!hwnd_) return false;
    switch (key) {
        case Key::Tab:
        case Key::ShiftTab: {
            const Ctl to = nextTabStop(
                which_, from, key == Key::ShiftTab, [this](Ctl c) { return canFocusNow(c); },
                [this](Ctl c) { return shownNow(c); });
            // No tab stop can take the focus: the key is still used up, so it does nothing.
            if (to == Ctl::None) return true;
            HWND h = control(to)->hwnd();
            SetFocus(h);
            // As in a dialog, a one-line box entered from the keyboard is ready to overtype.
            if (controlInfo(to).kind == ControlKind::Edit &&
                !(controlInfo(to).flags & CF_Multiline))
                SendMessageW(h, EM_SETSEL, 0, -1);
            return true;
        }
        case Key::Enter: {
            // From the window itself Enter does nothing; a focused button is pressed, and any
            // other control presses its Enter button if it has one.
            if (from == Ctl::None) return false;
            if (controlInfo(from).kind == ControlKind::Button) return press(from);
            // The multi-line box takes Enter as a new line; the digit boxes use it for nothing.
            const Ctl button = enterButton(from);
            if (button == Ctl::None) return false;
            press(button);
            return true;
        }
        case Key::Escape: {
            const Ctl target = escapeTarget(which_, [this](Ctl c) { return shownNow(c); });
            if (target == Ctl::None) return false;
            // Posted: the window must not go while the key's control is still handling it.
            if (controlInfo(target).kind == ControlKind::Window)
                PostMessageW(hwnd_, WM_CLOSE, 0, 0);
            else
                press(target);
            return true;
        }
    }
    return false;
}

// windowObject gives this object for h, or null, in which case Windows' default handles the
// message. Every message runs under failures->guard, and a throw leaves result at 0.
LRESULT CALLBACK TopLevelWindow::procedure(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    TopLevelWindow* self = windowObject<TopLevelWindow>(h, msg, lParam);
    if (!self) return DefWindowProcW(h, msg, wParam, lParam);
    if (msg == WM_NCCREATE) self->hwnd_ = h;
    LRESULT result = 0;
    const bool handled = self->args_.failures->guard(
        L"a window procedure", [&] { result = self->handle(h, msg, wParam, lParam); });
    // A window whose creation threw is not made.
    if (!handled && msg == WM_CREATE) return -1;
    return result;
}

// Shared messages come first; anything left unhandled here (break) is offered to the subclass's
// onMessage and then to DefWindowProcW.
LRESULT TopLevelWindow::handle(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            return createControls(h) ? 0 : -1;
        case WM_COMMAND: {
            HWND from = reinterpret_cast<HWND>(lParam);
            // A null lParam means a menu or an accelerator; a high word of 0 marks a menu command,
            // and accelerators are ignored.
            if (!from) {
                if (HIWORD(wParam) == 0) onMenuCommand(LOWORD(wParam));
                return 0;
            }
            if (Control* c = controlOfWindow(from)) {
                c->onCommand(HIWORD(wParam));
                return 0;
            }
            break;
        }
        case WM_NOTIFY: {
            auto& header = *reinterpret_cast<NMHDR*>(lParam);
            if (Control* c = controlOfWindow(header.hwndFrom))
                if (auto result = c->onNotify(header)) return *result;
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            if (Control* c = controlOfWindow(reinterpret_cast<HWND>(lParam)))
                if (HBRUSH brush = c->onColour(msg, reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_ACTIVATE:
            // Windows would give the focus to the window itself, where typing goes nowhere.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                if (restoreFocus()) return 0;
            }
            break;
        case WM_KEYDOWN:
            // The window itself has the focus (its focused control was hidden).
            if (wParam == VK_TAB || wParam == VK_ESCAPE) {
                // Ctrl or Alt combinations are left to Windows.
                if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) break;
                const Key key = wParam == VK_ESCAPE         ? Key::Escape
                                : GetKeyState(VK_SHIFT) < 0 ? Key::ShiftTab
                                                            : Key::Tab;
                if (onKey(Ctl::None, key)) return 0;
            }
            break;
        case WM_NCDESTROY:
            // The children are gone before their parent's last message.
            reporting_ = false;
            // Each wrapper forgets its HWND before it is released. Clearing hwnd_ and the object
            // link then means the destructor and the procedure leave this window alone from here
            // on.
            for (auto& c : controls_)
                if (c) c->forgetWindow();
            for (auto& c : controls_) c.reset();
            hwnd_ = nullptr;
            forgetWindowObject(h);
            return DefWindowProcW(h, msg, wParam, lParam);
        default:
            break;
    }
    if (auto result = onMessage(h, msg, wParam, lParam)) return *result;
    return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace bk
