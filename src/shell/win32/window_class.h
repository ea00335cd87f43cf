// Registering the face's window classes. A class stays registered until the process ends,
// so a second face in the same process (tests make one after another) finds it there.
#pragma once

#include <windows.h>

#include "shell/win32/failure_report.h"

namespace bk {

struct WindowClassArgs {
    HINSTANCE instance = nullptr;
    const wchar_t* name = nullptr;
    WNDPROC procedure = nullptr;
    bool framed = false;  // a top-level window: the dialog face colour, the program's icon
};

// False (reported) when the class neither exists nor can be registered.
bool registerWindowClass(const WindowClassArgs& args, const FailureReport& failures);

// The object a window procedure belongs to, stored in the window at WM_NCCREATE from the
// creation parameter; null before that and after WM_NCDESTROY.
template <typename T>
T* windowObject(HWND h, UINT msg, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(h, GWLP_USERDATA));
}

// Called at WM_NCDESTROY: the window no longer leads to its object.
inline void forgetWindowObject(HWND h) { SetWindowLongPtrW(h, GWLP_USERDATA, 0); }

}  // namespace bk
