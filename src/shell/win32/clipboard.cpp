#include "shell/win32/clipboard.h"

#include <cstring>

namespace bk {

namespace {

// Another program may have the clipboard open for a moment: it is asked for a few times.
bool openClipboard(HWND owner) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

// Closes the clipboard when it goes out of scope.
struct OpenedClipboard {
    ~OpenedClipboard() { CloseClipboard(); }
};

}  // namespace

bool writeClipboardText(HWND owner, const std::wstring& text, const FailureReport& failures) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return failures.lastError(L"GlobalAlloc(the clipboard's text)");
    void* data = GlobalLock(memory);
    if (!data) {
        GlobalFree(memory);
        return failures.lastError(L"GlobalLock(the clipboard's text)");
    }
    std::memcpy(data, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!openClipboard(owner)) {
        GlobalFree(memory);
        return failures.lastError(L"OpenClipboard");
    }
    OpenedClipboard opened;
    if (!EmptyClipboard()) {
        GlobalFree(memory);
        return failures.lastError(L"EmptyClipboard");
    }
    // The clipboard owns the memory once it takes it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
        return failures.lastError(L"SetClipboardData");
    }
    return true;
}

bool readClipboardText(HWND owner, std::wstring& text) {
    text.clear();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(owner)) return false;
    OpenedClipboard opened;
    HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    if (!memory) return false;
    const auto* data = static_cast<const wchar_t*>(GlobalLock(memory));
    if (!data) return false;
    // Up to the terminating zero, never past the memory's end.
    const std::size_t room = GlobalSize(memory) / sizeof(wchar_t);
    std::size_t n = 0;
    while (n < room && data[n]) ++n;
    text.assign(data, n);
    GlobalUnlock(memory);
    return true;
}

}  // namespace bk
