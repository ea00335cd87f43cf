// What both windows share: a window object reached through GWLP_USERDATA (set at
// WM_NCCREATE from the creation parameter), the controls of its window made from the map,
// and the notifications of those controls handed back to their wrappers. One window object
// per window (main_window.h, statistics_window.h); the face owns them.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "shell/win32/chart.h"
#include "shell/win32/controls.h"
#include "shell/win32/edit_box.h"
#include "shell/win32/layout.h"
#include "shell/win32/list_view.h"

namespace bk {

// What a window object asks of the face that owns it.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void controlEvent(Ctl control, Event event) = 0;
    virtual void menuChosen(MenuItem item) = 0;
    virtual void windowClosing(Window window) = 0;
    // Whether the list is drawn cell by cell now, and the colours of one of its cells.
    virtual bool paintsCells(Ctl list) const = 0;
    virtual void paintCell(Ctl list, CellPaint& paint) const = 0;
};

// What the face gives each window; everything outlives the window.
struct WindowArgs {
    HINSTANCE instance = nullptr;
    const Layout* layout = nullptr;
    const FontSet* fonts = nullptr;
    HBRUSH whiteBrush = nullptr;  // behind red edit text
    const FailureReport* failures = nullptr;
    WindowHost* host = nullptr;
    HWND owner = nullptr;
};

class TopLevelWindow {
  public:
    virtual ~TopLevelWindow();
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    // Makes the window with all its controls, not yet shown; false (reported) when the
    // window or any control cannot be made.
    bool create();
    // Destroys the window and its controls (the window's own messages still run).
    void destroy();
    // Null before create() and once the window is destroyed.
    HWND hwnd() const { return hwnd_; }
    Window which() const { return which_; }

    // The wrapper of one of this window's controls; null when the window has none by that
    // name (or is gone), or it is of another kind.
    Control* control(Ctl c) const;
    ListView* listView(Ctl c) const;
    EditBox* editBox(Ctl c) const;
    Button* button(Ctl c) const;
    ComboList* comboList(Ctl c) const;
    Chart* chart(Ctl c) const;

  protected:
    TopLevelWindow(Window which, const WindowArgs& args);
    // The messages of this window beyond what all windows do; nothing: the default.
    virtual std::optional<LRESULT> onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // A chosen menu command (WM_COMMAND without a control).
    virtual void onMenuCommand(UINT) {}
    // Whether this window's lists are drawn cell by cell now.
    virtual bool paintsCells() const { return false; }
    // The client area's size changed (WM_SIZE): every control goes to its place in a window
    // of that size (stretchOf, control_map.h); at the size the map gives, where the map puts it.
    void followClientSize();
    // The window's size as the map gives it less what it may shrink by (the minimum size).
    SIZE leastSize() const;

    const WindowArgs args_;

  private:
    static LRESULT CALLBACK procedure(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
    bool createControls(HWND h);
    std::unique_ptr<Control> makeControl(const ControlInfo& info, HWND parent);
    Control* controlOfWindow(HWND child) const;
    // Events are reported from the end of creation on, and never into system code.
    void raise(Ctl c, Event e);

    // ---- the keyboard, the same rules as the headless face's (control_map.h) ----
    // A key pressed in the control `from` (None: in the window itself); true when used.
    bool onKey(Ctl from, Key key);
    // Whether the control can take the focus now: shown, enabled, in an enabled window.
    bool canFocusNow(Ctl c) const;
    bool shownNow(Ctl c) const;
    // Presses a shown, enabled button as Enter does in a dialog: its click reaches the
    // window, the focus stays where it is.
    bool press(Ctl button);
    // The window was activated: the focus goes back to the control that had it last, or to
    // the first tab stop when that one cannot take it. False when no control can take it.
    bool restoreFocus();

    // Where a control of this window lies in a client area dx, dy pixels larger than the map's.
    RECT placeOf(const ControlInfo& info, int dx, int dy) const;

    Window which_;
    HWND hwnd_ = nullptr;
    SIZE mapClient_{};     // the client area at the size the map gives the window
    int dx_ = 0, dy_ = 0;  // how much larger the client area is now
    bool reporting_ = false;
    Ctl lastFocus_ = Ctl::None;
    std::array<std::unique_ptr<Control>, kControlCount> controls_;
};

// The name of an event, for reports.
const wchar_t* eventName(Event e);

}  // namespace bk
