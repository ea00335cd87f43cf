#include "shell/win32/message_boxes.h"

#include <windows.h>

#include "base/code_page_win32.h"

namespace bk {

namespace {
constexpr wchar_t kCaption[] = L"信息：";
}

int MessageBoxes::run(const Text& text, unsigned style) {
    ++open_;
    const int answer = MessageBoxW(nullptr, gbkToWide(text).c_str(), kCaption, style);
    --open_;
    if (answer == 0) failures_.lastError(L"MessageBoxW(" + gbkToWide(text) + L")");
    return answer;
}

void MessageBoxes::show(const Text& text) { run(text, MB_OK | MB_TASKMODAL); }

bool MessageBoxes::ask(const Text& text, bool defaultYes) {
    return run(text, MB_YESNO | (defaultYes ? MB_DEFBUTTON1 : MB_DEFBUTTON2) | MB_TASKMODAL) ==
           IDYES;
}

}  // namespace bk
