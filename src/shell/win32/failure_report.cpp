/*
 * Sends failure text to the sink given at construction, or, when there is none, to the debug
 * output with a fixed prefix. lastError and reportCurrentException build their text and pass it to
 * report, and describeError turns a system error code into its number and the system's message.
 */
#include "shell/win32/failure_report.h"

#include <iterator>

#include "base/code_page_win32.h"

namespace bk {

void FailureReport::report(const std::wstring& what) const {
    if (sink_) {
        sink_(what);
        return;
    }
    const std::wstring line = L"Brackenmoor: " + what + L"\n";
    OutputDebugStringW(line.c_str());
}

bool FailureReport::lastError(const std::wstring& call) const {
    // Read before anything else can overwrite it.
    const DWORD error = GetLastError();
    report(call + L" failed: " + describeError(error));
    return false;
}

// The outer try covers building the text and the sink itself, so nothing escapes this noexcept
// function.
void FailureReport::reportCurrentException(const wchar_t* where, const char* of) const noexcept {
    try {
        std::wstring text = std::wstring(L"exception in ") + where;
        if (of) text += L" of " + gbkToWide(of);
        try {
            // Rethrowing the exception being handled is what lets its type be tested; outside a
            // catch block this would terminate.
            throw;
        } catch (const std::exception& e) {
            text += L": " + gbkToWide(e.what());
        } catch (...) {
            text += L": not a standard exception";
        }
        report(text);
    } catch (...) {
        // Out of memory while reporting: the plain debug output needs no allocation.
        OutputDebugStringW(L"Brackenmoor: exception in a window procedure\n");
    }
}

std::wstring describeError(DWORD error) {
    std::wstring text = L"error " + std::to_wstring(error);
    wchar_t buffer[512] = {};
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, buffer, static_cast<DWORD>(std::size(buffer)), nullptr);
    // n is 0 when the system has no text for the code, which leaves only "error N".
    std::wstring message(buffer, n);
    // Trailing line breaks, spaces and full stops are trimmed, so "...not found.\r\n" ends as
    // "...not found".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    if (!message.empty()) text += L": " + message;
    return text;
}

}  // namespace bk
