#include "shell/win32/window_class.h"

namespace bk {

bool registerWindowClass(const WindowClassArgs& args, const FailureReport& failures) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(args.instance, args.name, &existing)) {
        if (existing.lpfnWndProc == args.procedure) return true;
        failures.report(std::wstring(L"window class ") + args.name +
                        L" is registered with another procedure");
        return false;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = args.procedure;
    wc.hInstance = args.instance;
    wc.lpszClassName = args.name;
    if (args.framed) {
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    }
    if (RegisterClassExW(&wc)) return true;
    return failures.lastError(std::wstring(L"RegisterClassExW(") + args.name + L")");
}

}  // namespace bk
