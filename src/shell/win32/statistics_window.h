// StatisticsWindow: the modal window owned by MainWindow. The face disables its owner
// while it is open and runs its modal loop; closing it gives the owner back its input.
#pragma once

#include "shell/win32/top_level_window.h"

namespace bk {

class StatisticsWindow final : public TopLevelWindow {
  public:
    explicit StatisticsWindow(const WindowArgs& args) : TopLevelWindow(Window::Stats, args) {}

  private:
    std::optional<LRESULT> onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Its popup menu's command, when a menu kept for later sends it (as MainWindow's).
    void onMenuCommand(UINT command) override;
};

}  // namespace bk
