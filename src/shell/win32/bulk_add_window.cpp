#include "shell/win32/bulk_add_window.h"

namespace bk {

std::optional<LRESULT> BulkAddWindow::onMessage(HWND h, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_CLOSE) return std::nullopt;
    // The owner is enabled before the modal window goes, so that it is the one activated.
    if (args_.owner) EnableWindow(args_.owner, TRUE);
    if (!DestroyWindow(h)) args_.failures->lastError(L"DestroyWindow(BulkAddWindow)");
    return 0;
}

}  // namespace bk
