/*
 * Answers MainWindow's own messages once TopLevelWindow has handled the shared ones: resizing
 * refits the size-following controls, dragging stops at the least size, closing tells the host and
 * then destroys the window, and destruction posts the quit. Menu commands go back to the host as
 * the map's items.
 */
#include "shell/win32/main_window.h"

#include "shell/win32/popup_menu.h"

namespace bk {

std::optional<LRESULT> MainWindow::onMessage(HWND h, UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            followClientSize();
            return 0;
        case WM_GETMINMAXINFO: {
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE least = leastSize();
            limits.ptMinTrackSize.x = least.cx;
            limits.ptMinTrackSize.y = least.cy;
            return 0;
        }
        case WM_CLOSE:
            // From here its lists are painted in their own colours, whatever the host's closing
            // handler does.
            colouringCells_ = false;
            if (args_.host)
                args_.failures->guard(L"the closing handler of MainWindow",
                                      [&] { args_.host->windowClosing(Window::Main); });
            if (!DestroyWindow(h)) args_.failures->lastError(L"DestroyWindow(MainWindow)");
            return 0;
        case WM_DESTROY:
            colouringCells_ = false;
            PostQuitMessage(0);
            return 0;
        default:
            return std::nullopt;
    }
}

void MainWindow::onMenuCommand(UINT command) {
    const std::optional<MenuItem> item = PopupMenu::itemOf(command);
    if (!item || !args_.host) return;
    args_.failures->guard(L"the menu handler", [&] { args_.host->menuChosen(*item); });
}

}  // namespace bk
