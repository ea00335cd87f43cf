// The face a scenario runs against. The interpreter (script.h, interpreter.h) is common;
// the runner's face is chosen by one file: replay_headless.cpp (the in-memory model of
// headless_face.cpp) natively, replay_win32.cpp (the real windows) on Windows.
#pragma once

#include <memory>
#include <optional>

#include "shell/ui.h"

namespace bk {

// What the interpreter offers the face while a script runs.
class ReplayHost {
  public:
    virtual ~ReplayHost() = default;
    // Every message box, as it is shown (OK and Yes/No boxes alike).
    virtual void messageShown(const Text& text) = 0;
    // The answer for a Yes/No box: the next queued `answer`, else the box's default button.
    virtual bool answerYesNo(DefaultAnswer defaultAnswer) = 0;
    // The modal loop of a modal window (StatisticsWindow, BulkAddWindow): runs script
    // commands until `close` (or the end of the script, or a failure, or an action that closed
    // the window) and returns; the face then destroys the window if it is still there.
    virtual void runModal() = 0;
    // The folder picker's answer: the next queued `answer folder`, else cancelled.
    virtual std::optional<Text> answerFolder() = 0;
};

class ReplayFace {
  public:
    virtual ~ReplayFace() = default;

    // The port the program's handlers use; valid from construction.
    virtual Ui& ui() = 0;
    // Start-up: MainWindow and its controls made from the control map, then its creation
    // event. `events` is the program built on ui(); it outlives the face's use.
    virtual void start(UiEvents& events, ReplayHost& host) = 0;
    // MainWindow closes: its closing handler runs, the program ends.
    virtual void closeMainWindow() = 0;
    virtual bool windowOpen(Window w) = 0;

    // ---- the user's actions, each as a person at the keyboard and mouse does it ----
    virtual Input focus(Ctl c) = 0;
    // Each character goes to the control that has the focus when it is typed.
    virtual Input type(const Text& gbk) = 0;
    virtual Input backspace() = 0;
    // Ctrl+V in the focused control: an edit box pastes the clipboard's text.
    virtual Input paste() = 0;
    // A key pressed in the focused control (in the active window when none has the focus).
    virtual Input key(Key k) = 0;
    // Buttons and check boxes (which take the focus), labels (pressed), edit boxes (the
    // focus, then the caret placed after the text, then the button released), list views
    // (a click that leaves the selection as it is).
    virtual Input click(Ctl c) = 0;
    virtual Input doubleClick(Ctl list) = 0;
    virtual Input rightClick(Ctl list) = 0;  // its handler pops the menu up
    virtual Input chooseMenu(const Text& caption) = 0;
    virtual Input chooseCombo(Ctl combo, int index) = 0;
    // Drops the list's items down, as a click on its arrow does; they stay down until a key
    // or another action closes them.
    virtual Input dropDown(Ctl combo) = 0;
    // Keyboard selection: no click, the focus stays where it is. -1: none.
    virtual Input selectRow(Ctl list, int row) = 0;

    // The clipboard, as the program's handlers and the script's `set clipboard` leave it
    // (GBK, characters GBK lacks kept as marks); `utf8` is the text as the script wrote it.
    virtual Text clipboardText() = 0;
    virtual void setClipboard(const Text& gbk, const std::string& utf8) = 0;

    // The text and background colour the cell is drawn with; false when there is no
    // such cell.
    virtual bool cellColour(Ctl list, int row, int col, Colour& text, Colour& background) = 0;
    // Runs work posted to the GUI thread (between commands, and after `wait`).
    virtual void processPending() = 0;
};

// The face of this build of the runner, made by the face's own file.
std::unique_ptr<ReplayFace> makeReplayFace();
// The headless face (every build has it; the runner's tests use it).
std::unique_ptr<ReplayFace> makeHeadlessReplayFace();

}  // namespace bk
