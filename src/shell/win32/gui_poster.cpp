/*
 * Runs work on the constructing thread through a message-only window. post boxes each function on
 * the heap and posts its pointer as the lParam of kRunPosted. The window procedure takes ownership
 * back and runs the work under the failure guard. The destructor frees whatever is still queued,
 * so no boxed work is leaked.
 */
#include "shell/win32/gui_poster.h"

#include <memory>

#include "shell/win32/window_class.h"

namespace bk {

namespace {
constexpr wchar_t kPosterClass[] = L"BrackenmoorPost";
// Numbers from WM_APP upward do not collide with the system's own messages.
constexpr UINT kRunPosted = WM_APP + 1;
using Work = std::function<void()>;
}  // namespace

GuiThreadPoster::GuiThreadPoster(HINSTANCE instance, const FailureReport& failures)
    : failures_(failures) {
    // If the class cannot be registered, window_ stays empty, so ready() is false and post drops
    // all work.
    if (!registerWindowClass({instance, kPosterClass, procedure, false}, failures)) return;
    window_.reset(CreateWindowExW(0, kPosterClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, this));
    if (!window_) failures.lastError(L"CreateWindowExW(the GUI-thread poster)");
}

GuiThreadPoster::~GuiThreadPoster() {
    if (!window_) return;
    MSG msg;
    // The filter on this window and this one message drains only queued work, freeing each item
    // unrun, before the window goes while its messages can still be found.
    while (PeekMessageW(&msg, window_.get(), kRunPosted, kRunPosted, PM_REMOVE))
        std::unique_ptr<Work> dropped(reinterpret_cast<Work*>(msg.lParam));
    window_.reset();
}

bool GuiThreadPoster::post(std::function<void()> work) {
    if (!window_) {
        failures_.report(L"work for the GUI thread dropped: the poster has no window");
        return false;
    }
    auto boxed = std::make_unique<Work>(std::move(work));
    // If posting fails, boxed still owns the work and frees it on return.
    if (!PostMessageW(window_.get(), kRunPosted, 0, reinterpret_cast<LPARAM>(boxed.get())))
        return failures_.lastError(L"PostMessageW(work for the GUI thread)");
    // The message owns the work now; the procedure (or the destructor) frees it.
    boxed.release();
    return true;
}

LRESULT CALLBACK GuiThreadPoster::procedure(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = windowObject<GuiThreadPoster>(h, msg, lParam);
    if (msg == kRunPosted) {
        // Ownership is taken first, so the work is freed even when self is missing, the function
        // is empty, or it throws.
        std::unique_ptr<Work> work(reinterpret_cast<Work*>(lParam));
        if (self && *work) self->failures_.guard(L"work posted to the GUI thread", *work);
        return 0;
    }
    if (msg == WM_NCDESTROY) forgetWindowObject(h);
    return DefWindowProcW(h, msg, wParam, lParam);
}

}  // namespace bk
