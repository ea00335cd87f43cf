#include "shell/win32/message_boxes.h"

#include <windows.h>

#include "base/code_page_win32.h"

namespace bk {

namespace {
constexpr wchar_t kCaption[] = L"信息：";
}

int MessageBoxes::run(const Text& text, unsigned style) {
    // A task-modal box disables the program's windows until it has gone, so when it goes
    // Windows finds none of them to activate and the keyboard reaches nothing. The window
    // that was active is activated again, and its control has the focus back.
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    const bool inFront = active && GetForegroundWindow() == active;
    ++open_;
    const int answer = MessageBoxW(nullptr, gbkToWide(text).c_str(), kCaption, style);
    --open_;
    if (answer == 0) failures_.lastError(L"MessageBoxW(" + gbkToWide(text) + L")");
    if (active && IsWindow(active) && IsWindowEnabled(active)) {
        if (inFront) SetForegroundWindow(active);
        SetActiveWindow(active);
        if (focus && GetFocus() != focus && IsWindow(focus) && IsWindowVisible(focus) &&
            IsWindowEnabled(focus))
            SetFocus(focus);
    }
    return answer;
}

void MessageBoxes::show(const Text& text) { run(text, MB_OK | MB_TASKMODAL); }

bool MessageBoxes::ask(const Text& text, bool defaultYes) {
    return run(text, MB_YESNO | (defaultYes ? MB_DEFBUTTON1 : MB_DEFBUTTON2) | MB_TASKMODAL) ==
           IDYES;
}

}  // namespace bk
