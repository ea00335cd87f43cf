// Where the Win32 face says that something failed. A Win32 call that fails, or an exception
// that reaches a window procedure, must not vanish: it is written to the debug output (or
// to the sink a test gives), and the face goes on as far as it can.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace bk {

class FailureReport {
  public:
    using Sink = std::function<void(const std::wstring& what)>;

    // An empty sink writes to the debug output.
    explicit FailureReport(Sink sink = {}) : sink_(std::move(sink)) {}

    void report(const std::wstring& what) const;
    // `call` failed just now: reports it with the thread's last error. Returns false, so that
    // a failing path can end with `return failures.lastError(L"...")`.
    bool lastError(const std::wstring& call) const;

    // Runs f; an exception it throws is reported as thrown inside `where` and goes no
    // further, since it must never unwind through system code that called a procedure.
    // False when f threw.
    template <typename F>
    bool guard(const wchar_t* where, F&& f) const noexcept {
        try {
            f();
            return true;
        } catch (...) {
            reportCurrentException(where);
            return false;
        }
    }
    // Only inside a catch block: reports the exception being handled as thrown inside
    // `where` (of the control or thing named `of`, GBK, when given).
    void reportCurrentException(const wchar_t* where, const char* of = nullptr) const noexcept;

  private:
    Sink sink_;
};

// "error N: the system's text for it".
std::wstring describeError(DWORD error);

}  // namespace bk
