// What the benchmarks of the real windows share: a folder of the program's own, the thread's
// message pump, and the printing of figures and verdicts.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/code_page_win32.h"

namespace bk {
namespace bench {

// A fresh folder of the program's own, removed with everything in it afterwards.
class Folder {
  public:
    explicit Folder(std::wstring prefix = L"bk-bench-") : prefix_(std::move(prefix)) {
        // A RAM disk when Wine shows one (Linux's /dev/shm as Z:): the disk's flush times are
        // the machine's, not the program's, and would only blur the comparison of the faces.
        std::wstring base = L"Z:\\dev\\shm\\";
        const DWORD shm = GetFileAttributesW(base.c_str());
        if (shm == INVALID_FILE_ATTRIBUTES || !(shm & FILE_ATTRIBUTE_DIRECTORY)) {
            wchar_t temp[MAX_PATH] = {};
            GetTempPathW(MAX_PATH, temp);
            base = temp;
        }
        for (int i = 0;; ++i) {
            path_ = base + prefix_ + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(GetTickCount() + i);
            if (CreateDirectoryW(path_.c_str(), nullptr)) break;
        }
    }
    ~Folder() { removeTree(path_); }
    Text text() const { return wideToGbk(path_); }

  private:
    static void removeTree(const std::wstring& dir) {
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring path = dir + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    removeTree(path);
                else
                    DeleteFileW(path.c_str());
            } while (FindNextFileW(h, &found));
            FindClose(h);
        }
        RemoveDirectoryW(dir.c_str());
    }
    std::wstring prefix_;
    std::wstring path_;
};

// Every message of the thread, painting included, until none is left.
void runMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

using SteadyClock = std::chrono::steady_clock;

double millisecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::string figure(double ms) {
    char buf[32];
    if (ms >= 1000)
        std::snprintf(buf, sizeof buf, "%.2f s", ms / 1000);
    else if (ms >= 10)
        std::snprintf(buf, sizeof buf, "%.0f ms", ms);
    else
        std::snprintf(buf, sizeof buf, "%.1f ms", ms);
    return buf;
}

std::vector<int> parseList(const std::string& s) {
    std::vector<int> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

const char* verdict(bool ok) { return ok ? "met" : "NOT met"; }

}  // namespace bench
}  // namespace bk
