/*
 * Shares the running copy's main window handle with a later copy through a named shared memory of
 * eight bytes backed by the page file. MainWindowNotice creates that memory under a name
 * programFolderObjectName builds from the folder, writes the handle once, and keeps its handle to
 * the memory until it is destroyed. bringRunningCopyToFront opens the memory by the same name,
 * reads the value and raises the window if it still exists.
 */
#include "program/win32/running_copy.h"

#include <cstdint>

#include "base/instance_lock_win32.h"

namespace bk {

namespace {

const wchar_t* const kWindowSuffix = L".window";

}  // namespace

MainWindowNotice::MainWindowNotice(const Text& folder, HWND main) {
    const std::wstring name = programFolderObjectName(folder, kWindowSuffix);
    // An empty name or a null window leaves mapping_ null, so nothing is published and the
    // destructor has nothing to close.
    if (name.empty() || !main) return;
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                  sizeof(std::uint64_t), name.c_str());
    if (!mapping_) return;
    if (void* view = MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(std::uint64_t))) {
        // A window handle means the same in every process of the session; it is written whole
        // as 64 bits so that a 32-bit and a 64-bit copy read each other's.
        *static_cast<volatile std::uint64_t*>(view) =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(main));
        UnmapViewOfFile(view);
    }
}

MainWindowNotice::~MainWindowNotice() {
    if (mapping_) CloseHandle(mapping_);
}

bool bringRunningCopyToFront(const Text& folder) {
    const std::wstring name = programFolderObjectName(folder, kWindowSuffix);
    if (name.empty()) return false;
    // This fails when no copy has created the memory yet, or when the copy that created it has
    // closed it.
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    if (!mapping) return false;
    std::uint64_t value = 0;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(std::uint64_t))) {
        value = *static_cast<const volatile std::uint64_t*>(view);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    const HWND main = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
    // IsWindow also catches a stale handle whose window is already gone. A zero value means the
    // view could not be mapped or nothing was written yet.
    if (!main || !IsWindow(main)) return false;
    if (IsIconic(main)) ShowWindow(main, SW_RESTORE);
    SetForegroundWindow(main);
    return true;
}

}  // namespace bk
