#include "shell/win32/statistics_window.h"

#include "shell/win32/popup_menu.h"

namespace bk {

std::optional<LRESULT> StatisticsWindow::onMessage(HWND h, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_CLOSE) return std::nullopt;
    // The owner is enabled before the modal window goes, so that it is the one activated.
    if (args_.owner) EnableWindow(args_.owner, TRUE);
    if (!DestroyWindow(h)) args_.failures->lastError(L"DestroyWindow(StatisticsWindow)");
    return 0;
}

void StatisticsWindow::onMenuCommand(UINT command) {
    const std::optional<MenuItem> item = PopupMenu::itemOf(command);
    if (!item || !args_.host) return;
    args_.failures->guard(L"the menu handler", [&] { args_.host->menuChosen(*item); });
}

}  // namespace bk
