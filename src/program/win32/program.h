// The real program around the Win32 face: program-wide state, the bill-log writer, the
// skin, MainWindow and the message loop. The entry and the Win32 scenario runner both
// start the program through this, with their own clock, random source and folder.
#pragma once

#include <windows.h>

#include <memory>

#include "app/session.h"
#include "shell/win32/win32_ui.h"

namespace bk {

class Program {
  public:
    Program(HINSTANCE instance, Clock& clock, RandomSource& random, FileSystem& fs,
            Text runDirectory);
    // The windows go before the state their procedures would reach; the session then finishes
    // every queued bill-log write.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: the skin (when asked for), then MainWindow with its creation handler.
    bool start(bool withSkin, int showCommand = SW_SHOWNORMAL);
    // The message loop until MainWindow is closed; the program's exit code.
    int run() { return ui_.runMessageLoop(); }

    App& app() { return session_.app(); }
    Dispatch& dispatch() { return session_.dispatch(); }
    Win32Ui& ui() { return ui_; }

  private:
    Win32Ui ui_;
    Session session_;
};

}  // namespace bk
