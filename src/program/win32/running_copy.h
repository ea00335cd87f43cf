// A second copy of the program started in the folder of a running one (the banker
// double-clicked twice, the program taking a second to come up) does not start: it brings the
// running copy's window to the front and ends. The running copy tells where its window is
// through a small shared memory named after the folder (base/instance_lock_win32.h).
#pragma once

#include <windows.h>

#include "base/text.h"

namespace bk {

// Held by the running copy while its main window exists.
class MainWindowNotice {
  public:
    MainWindowNotice(const Text& folder, HWND main);
    ~MainWindowNotice();
    MainWindowNotice(const MainWindowNotice&) = delete;
    MainWindowNotice& operator=(const MainWindowNotice&) = delete;

  private:
    HANDLE mapping_ = nullptr;
};

// Shows the main window of the copy running in `folder` (restored when minimised) and makes
// it the foreground window; false when there is none to show (it is still starting).
bool bringRunningCopyToFront(const Text& folder);

}  // namespace bk
