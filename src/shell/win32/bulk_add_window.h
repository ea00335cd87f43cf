// BulkAddWindow: the modal window of 批量增加, owned by MainWindow like the statistics window.
// The face disables its owner while it is open and runs its modal loop; closing it gives the
// owner back its input.
#pragma once

#include "shell/win32/top_level_window.h"

namespace bk {

class BulkAddWindow final : public TopLevelWindow {
  public:
    explicit BulkAddWindow(const WindowArgs& args) : TopLevelWindow(Window::Bulk, args) {}

  private:
    std::optional<LRESULT> onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace bk
