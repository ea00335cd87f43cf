// On Windows the lock is a named mutex of the session, named after the folder; the system
// closes it with the process.
#include "base/instance_lock_win32.h"

#include <windows.h>

#include <cwchar>

#include "base/code_page_win32.h"
#include "base/instance_lock.h"

namespace bk {

namespace {

class MutexLock : public InstanceLock {
  public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
    ~MutexLock() override { CloseHandle(mutex_); }

  private:
    HANDLE mutex_;
};

}  // namespace

std::wstring programFolderObjectName(const Text& folder, const wchar_t* suffix) {
    std::wstring wide;
    if (!gbkToWideStrict(folder, wide) || wide.empty()) return std::wstring();
    wchar_t full[32768];
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
    if (length == 0 || length >= std::size(full)) return std::wstring();
    std::wstring path(full, length);
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    // FNV-1a over the UTF-16 units: object names may not hold a backslash, and are short.
    unsigned long long hash = 14695981039346656037ull;
    for (wchar_t c : path) {
        hash ^= static_cast<unsigned long long>(c);
        hash *= 1099511628211ull;
    }
    wchar_t name[64];
    std::swprintf(name, std::size(name), L"Local\\Brackenmoor.%016llx", hash);
    return std::wstring(name) + suffix;
}

std::unique_ptr<InstanceLock> lockProgramFolder(const Text& folder) {
    const std::wstring name = programFolderObjectName(folder);
    if (name.empty()) return std::make_unique<InstanceLock>();
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) return std::make_unique<InstanceLock>();
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return nullptr;
    }
    return std::make_unique<MutexLock>(mutex);
}

}  // namespace bk
