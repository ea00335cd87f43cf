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
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    if (args.framed) {
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        // The executable's icon 1 in the title bar and the task bar; none when the executable
        // carries no icon (the icons are shared resources: nothing to free).
        wc.hIcon = LoadIconW(args.instance, MAKEINTRESOURCEW(1));
        wc.hIconSm = static_cast<HICON>(LoadImageW(args.instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    if (RegisterClassExW(&wc)) return true;
    return failures.lastError(std::wstring(L"RegisterClassExW(") + args.name + L")");
}

}  // namespace bk
