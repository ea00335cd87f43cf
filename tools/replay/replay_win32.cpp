// The replay runner's Win32 face: the script runs on the GUI thread of the real program.
// Every user action is a real message to a real control (clicks as button presses and
// releases at a point of the control, typing as characters to the focused control), so
// the one-character limit, the number-only style, focus and selection are Windows' own.
// Message boxes are the program's own MessageBoxW calls, read and answered by a thread
// CBT hook. The face waits for no person: the statistics window's modal loop runs the
// script, and popup menus are built as the program builds them but kept for the script's
// `menu` command instead of being tracked at the cursor (scripted_win32.h).

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <iterator>
#include <memory>

#include "base/code_page_win32.h"
#include "replay_face.h"
#include "scripted_win32.h"
#include "shell/win32/clipboard.h"
#include "shell/win32/message_box_hook.h"
#include "shell/win32/win32_ui.h"

namespace bk {

namespace {

POINT centreOf(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void leftClickAt(HWND h, POINT at) {
    const LPARAM p = MAKELPARAM(at.x, at.y);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, p);
    SendMessageW(h, WM_LBUTTONUP, 0, p);
}

bool isEditKind(Ctl c) { return c != Ctl::None && controlInfo(c).kind == ControlKind::Edit; }

class Win32Face : public ReplayFace {
  public:
    Win32Face() : ui_(GetModuleHandleW(nullptr)) {}

    // Windows still open (a script that failed inside the statistics window) go without
    // reaching the program's state, which the interpreter has already released.
    ~Win32Face() override { ui_.destroyWindows(); }

    Ui& ui() override { return ui_; }

    void start(UiEvents& events, ReplayHost& host) override {
        ui_.connect(&events);
        // A second start (the script's `restart`) replaces what the first one set up; the
        // old hook goes first, as hooks of one thread nest.
        hook_.reset();
        ui_.setInteraction(nullptr);
        scripted_ = std::make_unique<ScriptedInteraction>([&host] { host.runModal(); });
        scripted_->setFolderAnswer([&host]() -> std::optional<std::wstring> {
            const std::optional<Text> folder = host.answerFolder();
            if (!folder) return std::nullopt;
            return gbkToWide(*folder);
        });
        ui_.setInteraction(scripted_.get());
        hook_ = std::make_unique<MessageBoxHook>([&host](const SeenMessageBox& box) {
            host.messageShown(wideToGbk(box.text));
            if (!box.yesNo) return IDOK;
            const DefaultAnswer defaultAnswer =
                box.defaultButton == IDYES ? DefaultAnswer::Yes : DefaultAnswer::No;
            return host.answerYesNo(defaultAnswer) ? IDYES : IDNO;
        });
        ui_.openMainWindow(SW_SHOWNORMAL);
        if (HWND main = ui_.hwnd(Ctl::MainWindow)) SetForegroundWindow(main);
        processPending();
    }

    void closeMainWindow() override {
        if (HWND main = ui_.hwnd(Ctl::MainWindow)) SendMessageW(main, WM_CLOSE, 0, 0);
        processPending();
    }

    bool windowOpen(Window w) override { return ui_.windowOpen(w); }

    Input focus(Ctl c) override {
        if (!takesFocus(c)) return Input::Impossible;
        if (!takesInput(c)) return Input::Ignored;
        dismissMenu();
        SetFocus(ui_.hwnd(c));
        return Input::Done;
    }

    Input type(const Text& gbk) override {
        dismissMenu();
        const std::wstring chars = gbkToWideKeeping(gbk);
        bool reached = false;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            wchar_t ch = chars[i];
            // Enter is one key, whether the script wrote \r, \n or \r\n.
            if (ch == L'\r' && i + 1 < chars.size() && chars[i + 1] == L'\n') ++i;
            if (ch == L'\n') ch = L'\r';
            // Each key goes to the control that has the focus at that moment: a handler
            // may have moved it on after the previous character.
            const Ctl target = ui_.focused();
            if (!isEditKind(target) || !takesInput(target)) continue;
            reached = true;
            SendMessageW(ui_.hwnd(target), WM_CHAR, ch, 1);
        }
        return reached || chars.empty() ? Input::Done : Input::Ignored;
    }

    Input backspace() override {
        dismissMenu();
        const Ctl target = ui_.focused();
        if (!isEditKind(target) || !takesInput(target)) return Input::Ignored;
        HWND h = ui_.hwnd(target);
        SendMessageW(h, WM_KEYDOWN, VK_BACK, 1);
        SendMessageW(h, WM_CHAR, VK_BACK, 1);
        SendMessageW(h, WM_KEYUP, VK_BACK, 0xC0000001);
        return Input::Done;
    }

    Input paste() override {
        dismissMenu();
        const Ctl target = ui_.focused();
        if (!isEditKind(target) || !takesInput(target)) return Input::Ignored;
        HWND h = ui_.hwnd(target);
        // Ctrl held as the keyboard holds it; the box pastes on the character the keys make.
        BYTE before[256] = {};
        GetKeyboardState(before);
        BYTE held[256];
        std::copy(std::begin(before), std::end(before), std::begin(held));
        held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
        held[VK_SHIFT] = held[VK_LSHIFT] = held[VK_MENU] = 0;
        SetKeyboardState(held);
        SendMessageW(h, WM_KEYDOWN, 'V', 1);
        if (IsWindow(h)) SendMessageW(h, WM_CHAR, 0x16, 1);
        if (IsWindow(h)) SendMessageW(h, WM_KEYUP, 'V', 0xC0000001);
        SetKeyboardState(before);
        return Input::Done;
    }

    Text clipboardText() override {
        std::wstring text;
        return readClipboardText(nullptr, text) ? wideToGbkKeeping(text) : Text();
    }

    void setClipboard(const Text&, const std::string& utf8) override {
        // The script's own characters, those GBK lacks too: what another program copied.
        std::wstring wide;
        const int n =
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        if (n > 0) {
            wide.resize(static_cast<std::size_t>(n));
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                                n);
        }
        writeClipboardText(ui_.hwnd(Ctl::MainWindow), wide, failures_);
    }

    Input key(Key k) override {
        dismissMenu();
        // Where the keyboard sends it: the focused control, or the active window itself.
        HWND target = GetFocus();
        if (!target) target = GetActiveWindow();
        if (!target) return Input::Ignored;
        HWND top = GetAncestor(target, GA_ROOT);
        if (!top || !IsWindowEnabled(top)) return Input::Ignored;
        WPARAM vk = VK_RETURN, ch = L'\r';
        if (k == Key::Tab || k == Key::ShiftTab) {
            vk = VK_TAB;
            ch = L'\t';
        } else if (k == Key::Escape) {
            vk = VK_ESCAPE;
            ch = 0x1B;
        }
        // Shift held as the keyboard holds it: in the thread's key state, which is what the
        // program reads.
        BYTE before[256] = {};
        GetKeyboardState(before);
        BYTE held[256];
        std::copy(std::begin(before), std::end(before), std::begin(held));
        held[VK_SHIFT] = k == Key::ShiftTab ? 0x80 : 0;
        held[VK_LSHIFT] = held[VK_SHIFT];
        held[VK_CONTROL] = held[VK_MENU] = 0;
        SetKeyboardState(held);
        // The character follows the key down, as the message loop's translation sends it, to
        // the window the key went to.
        SendMessageW(target, WM_KEYDOWN, vk, 1);
        if (IsWindow(target)) SendMessageW(target, WM_CHAR, ch, 1);
        if (IsWindow(target)) SendMessageW(target, WM_KEYUP, vk, 0xC0000001);
        SetKeyboardState(before);
        return Input::Done;
    }

    Input click(Ctl c) override {
        dismissMenu();
        if (!takesClicks(c)) return Input::Impossible;
        const ControlKind kind = controlInfo(c).kind;
        if (!takesInput(c)) return Input::Ignored;
        HWND h = ui_.hwnd(c);
        if (kind == ControlKind::ListView) {
            listClick(c, false);
        } else if (kind == ControlKind::Edit) {
            // Right of the text, as a click after the last character.
            RECT r{};
            GetClientRect(h, &r);
            leftClickAt(h, POINT{r.right - 2, (r.top + r.bottom) / 2});
        } else {
            leftClickAt(h, centreOf(h));
        }
        return Input::Done;
    }

    Input doubleClick(Ctl list) override {
        dismissMenu();
        if (controlInfo(list).kind != ControlKind::ListView) return Input::Impossible;
        if (!takesInput(list)) return Input::Ignored;
        listClick(list, true);
        return Input::Done;
    }

    Input rightClick(Ctl list) override {
        dismissMenu();
        if (controlInfo(list).kind != ControlKind::ListView) return Input::Impossible;
        if (!takesInput(list)) return Input::Ignored;
        HWND h = ui_.hwnd(list);
        const LPARAM at = MAKELPARAM(quietPoint(list).x, quietPoint(list).y);
        SetFocus(h);
        // The list watches the queue for the release while it tells a click from a drag.
        PostMessageW(h, WM_RBUTTONUP, 0, at);
        SendMessageW(h, WM_RBUTTONDOWN, MK_RBUTTON, at);
        return Input::Done;
    }

    Input chooseMenu(const Text& caption) override {
        if (!scripted_) return Input::Impossible;
        return scripted_->choose(caption) ? Input::Done : Input::Impossible;
    }

    Input chooseCombo(Ctl combo, int index) override {
        dismissMenu();
        if (controlInfo(combo).kind != ControlKind::ComboList) return Input::Impossible;
        if (!takesInput(combo)) return Input::Ignored;
        if (index < 0 || index >= static_cast<int>(ui_.comboItemTexts(combo).size()))
            return Input::Impossible;
        HWND h = ui_.hwnd(combo);
        SetFocus(h);
        SendMessageW(h, CB_SETCURSEL, index, 0);
        SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(h));
        return Input::Done;
    }

    Input dropDown(Ctl combo) override {
        dismissMenu();
        if (controlInfo(combo).kind != ControlKind::ComboList) return Input::Impossible;
        if (!takesInput(combo)) return Input::Ignored;
        HWND h = ui_.hwnd(combo);
        SetFocus(h);
        SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0);
        return Input::Done;
    }

    Input selectRow(Ctl list, int row) override {
        dismissMenu();
        if (controlInfo(list).kind != ControlKind::ListView) return Input::Impossible;
        if (!takesInput(list)) return Input::Ignored;
        if (row < -1 || row >= ui_.rowCount(list)) return Input::Impossible;
        ui_.setSelectedRow(list, row);
        return Input::Done;
    }

    bool cellColour(Ctl list, int row, int col, Colour& text, Colour& background) override {
        if (!ui_.hwnd(list) || row < 0 || row >= ui_.rowCount(list) || col < 0 ||
            col >= static_cast<int>(listColumns(list).size()))
            return false;
        drawnCellColours(ui_.hwnd(list), row, col, text, background);
        return true;
    }

    void processPending() override {
        // Bounded, so that work that keeps posting more cannot hold the script forever.
        MSG msg;
        for (int i = 0; i < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (msg.message == WM_QUIT) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

  private:
    // A control takes input when it is shown and enabled and its window is enabled (the
    // main window is not while the statistics window is open).
    bool takesInput(Ctl c) {
        HWND h = ui_.hwnd(c);
        if (!h || !ui_.isVisible(c) || !IsWindowEnabled(h)) return false;
        HWND top = GetAncestor(h, GA_ROOT);
        return top && IsWindowEnabled(top);
    }

    // Where a click leaves the selection as it is: on the selected row, or below the last
    // row when none is selected.
    POINT quietPoint(Ctl list) {
        HWND h = ui_.hwnd(list);
        const int selected = ui_.selectedRow(list);
        RECT r{};
        if (selected >= 0) {
            r.left = LVIR_BOUNDS;
            SendMessageW(h, LVM_ENSUREVISIBLE, selected, FALSE);
            SendMessageW(h, LVM_GETITEMRECT, selected, reinterpret_cast<LPARAM>(&r));
            return POINT{r.left + 10, (r.top + r.bottom) / 2};
        }
        RECT client{};
        GetClientRect(h, &client);
        int below = client.top + 30;  // under the column headers
        const int rows = ui_.rowCount(list);
        if (rows > 0) {
            r.left = LVIR_BOUNDS;
            SendMessageW(h, LVM_GETITEMRECT, rows - 1, reinterpret_cast<LPARAM>(&r));
            below = r.bottom + 3;
        }
        if (below >= client.bottom - 2) below = client.bottom - 3;
        return POINT{client.left + 10, below};
    }

    void listClick(Ctl list, bool twice) {
        HWND h = ui_.hwnd(list);
        const POINT at = quietPoint(list);
        leftClickAt(h, at);
        if (twice) {
            const LPARAM p = MAKELPARAM(at.x, at.y);
            SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, p);
            SendMessageW(h, WM_LBUTTONUP, 0, p);
        }
    }

    // Any other action closes a popped menu without a choice, as a click elsewhere does.
    void dismissMenu() {
        if (scripted_) scripted_->dismiss();
    }

    FailureReport failures_;
    // Declared first, so that it outlives the face that may still hold it.
    std::unique_ptr<ScriptedInteraction> scripted_;
    Win32Ui ui_;
    std::unique_ptr<MessageBoxHook> hook_;
};

}  // namespace

std::unique_ptr<ReplayFace> makeReplayFace() { return std::make_unique<Win32Face>(); }

}  // namespace bk
