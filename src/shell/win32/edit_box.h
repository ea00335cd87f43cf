// An edit box of the map with its subclass: the integer boxes take the minus sign, which
// the system's number-only style refuses, and a released left button is reported after the
// box has placed its caret (MouseUp), so what a handler selects then stays selected.
#pragma once

#include "shell/win32/controls.h"

namespace bk {

class EditBox final : public Control {
  public:
    // `redTextBrush`: the white brush behind red text (CF_RedText); it outlives the box.
    EditBox(const ControlArgs& args, HBRUSH redTextBrush)
        : Control(args), redTextBrush_(redTextBrush) {}
    ~EditBox() override;

    bool create() override;
    void onCommand(UINT code) override;
    HBRUSH onColour(UINT msg, HDC dc) override;

    // A one-line box reports TextChanged for this, as for typing; a multi-line one does not,
    // so its change is reported here.
    void setText(const Text& t) override;
    void selectAll();
    // The caret after the last character, scrolled into view.
    void scrollToEnd();

  private:
    static LRESULT CALLBACK subclassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

    HBRUSH redTextBrush_;
    bool subclassed_ = false;
};

}  // namespace bk
