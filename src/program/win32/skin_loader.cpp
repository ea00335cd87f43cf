/*
 * Copies the skin library and its data out of the program's raw-data resources into fixed files.
 * It then loads the library lazily through one process-wide SkinLibrary and calls its two entry
 * points. load does its work once per object, and both entry-point wrappers call it first. Each
 * wrapper returns -1 when the library or the function is absent, so the start-up calls quietly do
 * nothing.
 */
#include "program/win32/skin_loader.h"

#include <windows.h>

#include <vector>

#include "base/module_path_win32.h"
#include "skin/skin_api.h"

namespace bk {
namespace {

const wchar_t kLibraryTarget[] = L"C:\\Windows\\jedata.dll";
const wchar_t kSkinTarget[] = L"C:\\Windows\\win8.she";
const char kSkinTargetNarrow[] = "C:\\Windows\\win8.she";

// The query returns 0 on failure, or the needed size when the buffer is too small; both cases give
// an empty folder, which load then skips.
std::wstring systemFolder(UINT(WINAPI* query)(LPWSTR, UINT)) {
    wchar_t buf[MAX_PATH];
    UINT n = query(buf, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(buf, n) : std::wstring();
}

void note(const std::wstring& text) { OutputDebugStringW((text + L"\n").c_str()); }

}  // namespace

bool writeEmbeddedSkinFile(const wchar_t* resource, const std::wstring& path) {
    HMODULE self = GetModuleHandleW(nullptr);
    // 10 is the numeric resource type of raw data blocks.
    HRSRC found = FindResourceW(self, resource, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return false;
    HGLOBAL handle = LoadResource(self, found);
    const void* bytes = handle ? LockResource(handle) : nullptr;
    DWORD size = SizeofResource(self, found);
    if (!bytes) return false;

    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as failure. The file is closed in every case, and a failed close fails
    // the call as well.
    bool ok = WriteFile(f, bytes, size, &written, nullptr) && written == size;
    ok = CloseHandle(f) && ok;
    return ok;
}

SkinLibrary::SkinLibrary(std::wstring name) : name_(std::move(name)) {}

SkinLibrary::~SkinLibrary() {
    // A library whose attach succeeded has pinned itself; this only lets go of our count.
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
}

void SkinLibrary::load() {
    // tried_ is set before any probing, so a failed search is not repeated by later calls.
    if (tried_) return;
    tried_ = true;

    std::vector<std::wstring> candidates;
    // A slash or backslash marks the name as a path, which is then the only candidate.
    if (name_.find_first_of(L"\\/") != std::wstring::npos) {
        candidates.push_back(name_);
    } else {
        for (const std::wstring& folder : {executableFolderW(), systemFolder(GetSystemDirectoryW),
                                           systemFolder(GetWindowsDirectoryW)}) {
            if (!folder.empty()) candidates.push_back(folder + L"\\" + name_);
        }
    }
    for (const std::wstring& path : candidates) {
        // No "cannot find" dialog boxes from the system while probing.
        DWORD oldMode = 0;
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
        HMODULE m = LoadLibraryW(path.c_str());
        // The previous error mode is restored right after each attempt, so the change lasts only
        // for the probe.
        SetThreadErrorMode(oldMode, nullptr);
        if (m) {
            module_ = m;
            // The first folder that loads wins, and later candidates are not tried.
            break;
        }
    }
    if (!module_) {
        note(L"skin: " + name_ + L" not found; running without the skin");
        return;
    }
    HMODULE m = static_cast<HMODULE>(module_);
    // A missing function leaves its pointer null, which attachEx and adjustHsv turn into -1; the
    // library itself stays loaded.
    attach_ = reinterpret_cast<AnyFunction>(GetProcAddress(m, "SkinH_AttachEx"));
    adjust_ = reinterpret_cast<AnyFunction>(GetProcAddress(m, "SkinH_AdjustHSV"));
    if (!attach_) note(L"skin: " + name_ + L" has no SkinH_AttachEx");
    if (!adjust_) note(L"skin: " + name_ + L" has no SkinH_AdjustHSV");
}

bool SkinLibrary::loaded() {
    load();
    return module_ != nullptr;
}

std::wstring SkinLibrary::loadedPath() {
    load();
    if (!module_) return std::wstring();
    return modulePath(static_cast<HMODULE>(module_));
}

int SkinLibrary::attachEx(const char* skinPath, const char* second) {
    load();
    if (!attach_) return -1;
    // The pointer is kept as a generic function pointer and cast back to the real signature only
    // at the call.
    return reinterpret_cast<SkinAttachExFn>(attach_)(skinPath, second);
}

int SkinLibrary::adjustHsv(int hue, int saturation, int value) {
    load();
    if (!adjust_) return -1;
    return reinterpret_cast<SkinAdjustHsvFn>(adjust_)(hue, saturation, value);
}

SkinLibrary& programSkinLibrary() {
    // A function-local static is created on first use and destroyed at exit, and its destructor
    // releases this module's reference.
    static SkinLibrary library(L"jedata.dll");
    return library;
}

void installAndAttachSkin() {
    // Both write results are ignored. If the library file cannot be written, load may still find
    // an existing jedata.dll in one of the searched folders.
    writeEmbeddedSkinFile(BK_SKIN_LIBRARY_RESOURCE, kLibraryTarget);
    writeEmbeddedSkinFile(BK_SKIN_DATA_RESOURCE, kSkinTarget);
    programSkinLibrary().attachEx(kSkinTargetNarrow, "");
}

void adjustSkinHsv(int hue, int saturation, int value) {
    programSkinLibrary().adjustHsv(hue, saturation, value);
}

}  // namespace bk
