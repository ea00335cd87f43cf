// The program's message boxes: caption "信息：", no icon, no owner, task-modal; each call
// returns once the box is closed, with the focus where it was before the box opened.
#pragma once

#include "base/text.h"
#include "shell/win32/failure_report.h"

namespace bk {

class MessageBoxes {
  public:
    explicit MessageBoxes(const FailureReport& failures) : failures_(failures) {}

    // An OK box.
    void show(const Text& text);
    // A Yes/No box whose default button is No, or Yes when asked; true for Yes. A box that
    // cannot be shown answers No and is reported.
    bool ask(const Text& text, bool defaultYes = false);
    // Boxes open at this moment (a box shown while another is open counts twice).
    int open() const { return open_; }

  private:
    int run(const Text& text, unsigned style);

    const FailureReport& failures_;
    int open_ = 0;
};

}  // namespace bk
