// The GUI-thread poster: work handed over from any thread runs on the thread that made the
// poster, in the order it was posted, through a message-only window of its own.
#pragma once

#include <windows.h>

#include <functional>

#include "shell/win32/failure_report.h"
#include "shell/win32/unique_handle.h"

namespace bk {

class GuiThreadPoster {
  public:
    // Made on the GUI thread; `failures` outlives the poster.
    GuiThreadPoster(HINSTANCE instance, const FailureReport& failures);
    // Work posted but never run goes with the poster.
    ~GuiThreadPoster();
    GuiThreadPoster(const GuiThreadPoster&) = delete;
    GuiThreadPoster& operator=(const GuiThreadPoster&) = delete;

    bool ready() const { return static_cast<bool>(window_); }
    // Thread-safe. False (reported) when the work could not be handed over; it is dropped.
    bool post(std::function<void()> work);

  private:
    static LRESULT CALLBACK procedure(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

    const FailureReport& failures_;
    UniqueWindow window_;
};

}  // namespace bk
