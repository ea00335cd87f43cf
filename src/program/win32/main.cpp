// The program's entry: no command line is read; the program ends when MainWindow closes.
#include <windows.h>

#include <ctime>

#include "base/instance_lock.h"
#include "base/module_path_win32.h"
#include "program/win32/program.h"
#include "program/win32/running_copy.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    auto clock = bk::makeSystemClock();
    const auto seed = static_cast<std::uint32_t>(std::time(nullptr)) ^ GetTickCount();
    auto random = bk::makeRandomSource(seed);
    auto fs = bk::makeSystemFileSystem();
    const bk::Text folder = bk::executableFolder();
    // One copy per folder: a second one shows the first and ends, before it touches a file.
    const auto lock = bk::lockProgramFolder(folder);
    if (!lock) {
        bk::bringRunningCopyToFront(folder);
        return 0;
    }
    int exitCode = 0;
    {
        bk::Program program(instance, *clock, *random, *fs, folder);
        if (!program.start(true, showCommand)) {
            // What failed is in the debug output; the banker must at least learn that the
            // program did not start, instead of seeing nothing at all.
            MessageBoxW(nullptr, L"主窗口无法创建，程序无法启动。", L"信息：",
                        MB_OK | MB_ICONERROR | MB_TASKMODAL);
            return 1;
        }
        const bk::MainWindowNotice notice(folder, program.ui().hwnd(bk::Ctl::MainWindow));
        exitCode = program.run();
    }  // the bill log's queue is finished here, before the process ends
    return exitCode;
}
