/*
 * Assembles the program: the face, the application over it with the bill log writer attached, and
 * the dispatcher the face reports to. start() installs the skin when asked before opening the main
 * window, and the destructor takes the windows down before draining the log.
 */
#include "shell/win32/program.h"

#include <vector>

#include "shell/win32/code_page.h"
#include "shell/win32/skin_loader.h"

namespace bk {

Program::Program(HINSTANCE instance, Clock& clock, RandomSource& random, FileSystem& fs,
                 Text runDirectory)
    : ui_(instance), app_(ui_, clock, random, fs, std::move(runDirectory)), dispatch_(app_) {
    // Failures of the log's worker reach the banker as a message on the GUI thread.
    billLog_ = makeBillLogWriter(app_);
    app_.billLog = billLog_.get();
    ui_.connect(&dispatch_);
}

Program::~Program() {
    // The windows go before the state their procedures would reach.
    ui_.destroyWindows();
    if (billLog_) billLog_->drain();
    app_.billLog = nullptr;
}

bool Program::start(bool withSkin, int showCommand) {
    if (withSkin) {
        installAndAttachSkin();
        app_.adjustSkinHsv = [](int hue, int saturation, int value) {
            adjustSkinHsv(hue, saturation, value);
        };
    }
    return ui_.openMainWindow(showCommand);
}

Text executableFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    // Starting at MAX_PATH, the buffer doubles while the returned length fills it, since a cut-off
    // path comes back as the full buffer size; a failure gives "." and so does a path with no
    // separator.
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return Text(".");
        if (n < path.size()) {
            std::wstring full(path.data(), n);
            const auto slash = full.find_last_of(L"\\/");
            return wideToGbk(slash == std::wstring::npos ? std::wstring(L".")
                                                         : full.substr(0, slash));
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace bk
