/*
 * Builds the window layer and the session that runs on it, opens the main window with an optional
 * skin whose colour adjustment is routed to the skin loader, and destroys the windows when the
 * program ends.
 */
#include "program/win32/program.h"

#include "program/win32/skin_loader.h"

namespace bk {

Program::Program(HINSTANCE instance, Clock& clock, RandomSource& random, FileSystem& fs,
                 Text runDirectory)
    : ui_(instance), session_(ui_, clock, random, fs, std::move(runDirectory)) {}

Program::~Program() { ui_.destroyWindows(); }

bool Program::start(bool withSkin, int showCommand) {
    if (withSkin) {
        installAndAttachSkin();
        app().adjustSkinHsv = [](int hue, int saturation, int value) {
            adjustSkinHsv(hue, saturation, value);
        };
    }
    return ui_.openMainWindow(showCommand);
}

}  // namespace bk
