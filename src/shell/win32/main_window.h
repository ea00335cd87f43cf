// MainWindow: closing it tells the program and ends the message loop; the popup menus'
// commands come back to it; its lists are drawn cell by cell once cell colours began.
#pragma once

#include "shell/win32/top_level_window.h"

namespace bk {

class MainWindow final : public TopLevelWindow {
  public:
    explicit MainWindow(const WindowArgs& args) : TopLevelWindow(Window::Main, args) {}

    // From the first repaint of one of its lists for cell colours until the window closes,
    // the owner's colours answer the painting of its lists.
    void startCellColouring() { colouringCells_ = true; }

  private:
    std::optional<LRESULT> onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) override;
    void onMenuCommand(UINT command) override;
    bool paintsCells() const override { return colouringCells_; }

    bool colouringCells_ = false;
};

}  // namespace bk
