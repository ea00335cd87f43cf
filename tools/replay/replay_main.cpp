// replay [--dir DIR] [--face headless|win32] SCRIPT
// Runs a scenario script against the program. DIR is the program's folder (made when
// missing); without it a fresh temporary folder is used and removed afterwards. The face is
// the build's own (the real windows in a Windows build) unless --face says otherwise: a
// Windows build runs the headless face too, so that both are measured under the same Wine.
// Exit code: 0 the script ran through, 1 an expectation failed, 2 the script or the
// command line is malformed, or another copy of the program runs in DIR.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "base/gbk.h"
#include "base/instance_lock.h"
#include "interpreter.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: replay [--dir DIR] [--face headless|win32] SCRIPT" << std::endl;
    return 2;
}

// The program keeps its folder as GBK text. Linux hands us UTF-8; Windows hands a
// narrow argv in the ANSI code page, which is 936 where the program runs.
bk::Text programText(const fs::path& p) {
#ifdef _WIN32
    return p.string();
#else
    return bk::utf8ToGbk(p.string());
#endif
}

fs::path freshTempFolder() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("bk-replay-" + std::to_string(rd() % 100000000));
        std::error_code ec;
        if (fs::create_directory(p, ec)) return p;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string dirArg, faceArg, scriptArg;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dir" && i + 1 < argc && dirArg.empty()) {
            dirArg = argv[++i];
        } else if (a == "--face" && i + 1 < argc && faceArg.empty()) {
            faceArg = argv[++i];
        } else if (scriptArg.empty() && !a.empty() && a[0] != '-') {
            scriptArg = a;
        } else {
            return usage();
        }
    }
    if (scriptArg.empty()) return usage();
#ifdef _WIN32
    const bool knownFace = faceArg.empty() || faceArg == "headless" || faceArg == "win32";
#else
    const bool knownFace = faceArg.empty() || faceArg == "headless";
#endif
    if (!knownFace) return usage();

    std::ifstream in(scriptArg, std::ios::binary);
    if (!in) {
        std::cerr << "replay: cannot read " << scriptArg << std::endl;
        return 2;
    }
    std::stringstream content;
    content << in.rdbuf();

    std::vector<bk::Command> script;
    bk::ParseError error;
    if (!bk::parseScript(content.str(), script, error)) {
        std::cout << "error line " << error.line << ": " << error.message << std::endl;
        return 2;
    }

    fs::path dir;
    bool temporary = false;
    std::error_code ec;
    if (!dirArg.empty()) {
        dir = fs::absolute(fs::path(dirArg), ec);
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir)) {
            std::cerr << "replay: cannot make the folder " << dirArg << std::endl;
            return 2;
        }
    } else {
        dir = freshTempFolder();
        temporary = !dir.empty();
        if (!temporary) {
            std::cerr << "replay: cannot make a temporary folder" << std::endl;
            return 2;
        }
    }
    // The program's folder has no trailing separator.
    bk::Text runDirectory = programText(dir.lexically_normal());
    while (runDirectory.size() > 1 && (runDirectory.back() == '/' || runDirectory.back() == '\\'))
        runDirectory.pop_back();

    // One copy of the program per folder, as the program itself: a second runner in a folder
    // that another one (or the program) runs in would write the same files.
    const auto lock = bk::lockProgramFolder(runDirectory);
    if (!lock) {
        std::cerr << "replay: another copy of the program runs in " << dir.string() << std::endl;
        if (temporary) fs::remove_all(dir, ec);
        return 2;
    }
    int code;
    {
        auto face = faceArg == "headless" ? bk::makeHeadlessReplayFace() : bk::makeReplayFace();
        code = bk::runScenario(script, *face, runDirectory, std::cout, std::cerr);
    }
    if (temporary) fs::remove_all(dir, ec);
    return code;
}
