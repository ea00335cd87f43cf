#include "program/win32/program.h"

#include "program/win32/skin_loader.h"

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

}  // namespace bk
