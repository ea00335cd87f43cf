// The system's clipboard as Unicode text (CF_UNICODETEXT), which every program the banker pastes
// into reads; the face converts from and to the program's GBK.
#pragma once

#include <windows.h>

#include <string>

#include "shell/win32/failure_report.h"

namespace bk {

// Replaces what the clipboard holds with the text; false (reported) when the clipboard could
// not be had or the text not put on it.
bool writeClipboardText(HWND owner, const std::wstring& text, const FailureReport& failures);
// The clipboard's text; false when it holds none or cannot be read.
bool readClipboardText(HWND owner, std::wstring& text);

}  // namespace bk
