/*
 * Finds the file of a loaded module through a buffer that grows until the path fits, and from that
 * path the executable's folder in UTF-16 or GBK.
 */
#include "base/module_path_win32.h"

#include <vector>

#include "base/code_page_win32.h"

namespace bk {

std::wstring modulePath(HMODULE module) {
    // A path longer than MAX_PATH is cut silently by the call: grow until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::wstring();
        // A result equal to the buffer size means the path was cut, so the buffer doubles: 260,
        // 520, and so on up to 33280.
        if (n < buffer.size()) return std::wstring(buffer.data(), n);
        // Stops once the buffer reaches 32768 units, and a path still too long then gives the
        // empty string.
        if (buffer.size() >= 32768) return std::wstring();
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring executableFolderW() {
    const std::wstring path = modulePath();
    // Either separator ends the folder part.
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

Text executableFolder() {
    const std::wstring folder = executableFolderW();
    return folder.empty() ? Text(".") : wideToGbk(folder);
}

}  // namespace bk
