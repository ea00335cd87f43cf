// The replay runner's headless face: the in-memory model of shell/headless. Built on
// every platform, so the runner's own tests can use it.
#include "replay_face.h"
#include "shell/headless/headless_ui.h"

namespace bk {

namespace {

// Adapts the replay runner's face onto a HeadlessUi that it owns, forwarding each call to the
// matching HeadlessUi member.
class HeadlessFace : public ReplayFace {
  public:
    Ui& ui() override { return ui_; }

    // The sink is connected and the hooks are set before the main window is made, so anything
    // raised during creation already reaches them. The hooks capture host by reference, so host
    // must outlive any later modal loop, message, question or folder request.
    void start(UiEvents& events, ReplayHost& host) override {
        ui_.connect(&events);
        ui_.hooks.modalLoop = [&host] { host.runModal(); };
        ui_.hooks.messageShown = [&host](const Text& t, bool) { host.messageShown(t); };
        ui_.hooks.answer = [&host](DefaultAnswer d) { return host.answerYesNo(d); };
        ui_.hooks.folder = [&host] { return host.answerFolder(); };
        ui_.createMainWindow();
    }

    void closeMainWindow() override { ui_.closeMainWindow(); }
    bool windowOpen(Window w) override { return ui_.windowOpen(w); }

    // Each user action returns HeadlessUi's Input unchanged.
    Input focus(Ctl c) override { return ui_.userFocus(c); }
    Input type(const Text& gbk) override { return ui_.userType(gbk); }
    Input backspace() override { return ui_.userBackspace(); }
    Input paste() override { return ui_.userPaste(); }
    Input key(Key k) override { return ui_.userKey(k); }
    Input click(Ctl c) override { return ui_.userClick(c); }
    Input doubleClick(Ctl list) override { return ui_.userDoubleClick(list); }
    Input rightClick(Ctl list) override { return ui_.userRightClick(list); }
    Input chooseMenu(const Text& caption) override { return ui_.userChooseMenu(caption); }
    Input chooseCombo(Ctl combo, int index) override { return ui_.userChooseCombo(combo, index); }
    Input dropDown(Ctl combo) override { return ui_.userDropDown(combo); }
    Input selectRow(Ctl list, int row) override { return ui_.userSelectRow(list, row); }

    Text clipboardText() override { return ui_.clipboard(); }
    // The second argument is ignored: only the GBK text reaches the headless clipboard.
    void setClipboard(const Text& gbk, const std::string&) override { ui_.setClipboard(gbk); }

    // The result and colours come from drawnColours.
    bool cellColour(Ctl list, int row, int col, Colour& text, Colour& background) override {
        return ui_.drawnColours(list, row, col, text, background);
    }

    // Runs the work queued with HeadlessUi's posted queue.
    void processPending() override { ui_.runPosted(); }

  private:
    HeadlessUi ui_;
};

}  // namespace

// The caller owns the returned face and sees it only through the ReplayFace interface.
std::unique_ptr<ReplayFace> makeHeadlessReplayFace() { return std::make_unique<HeadlessFace>(); }

}  // namespace bk
