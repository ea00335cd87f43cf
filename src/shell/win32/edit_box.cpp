/*
 * Creates the edit control for one entry of the control map, choosing its styles from the entry's
 * flags, then subclasses it so that every message passes through onMessage under the failure
 * guard. The subclass carries the EditBox pointer as its reference data, so subclassProc reaches
 * the box without any lookup. WM_NCDESTROY removes the subclass and clears subclassed_, which the
 * destructor checks. Notifications reaching the box through onCommand become TextChanged and
 * GotFocus events.
 */
#include "shell/win32/edit_box.h"

#include <commctrl.h>

namespace bk {

namespace {
constexpr UINT_PTR kSubclassId = 0xB0C5;
}

EditBox::~EditBox() {
    // Once WM_NCDESTROY has run, both the flag and the handle are cleared, so a box whose window
    // is already gone does nothing here.
    if (subclassed_ && hwnd()) RemoveWindowSubclass(hwnd(), subclassProc, kSubclassId);
}

bool EditBox::create() {
    const ControlInfo& map = info();
    DWORD style = WS_TABSTOP;
    // A multi-line box scrolls down and keeps Enter; a one-line box scrolls sideways instead.
    if (map.flags & CF_Multiline)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    else
        style |= ES_AUTOHSCROLL;
    // A pasted chat: one line of it stays one line on the screen, and however long it is, none
    // of it is cut off.
    if (map.flags & CF_Scrolled) style |= ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL;
    if (map.flags & CF_IntegerInput) style |= ES_NUMBER;
    if (!makeWindow(WC_EDITW, style, WS_EX_CLIENTEDGE)) return false;
    // A limit of 1 lets the box hold a single character.
    if (map.flags & CF_OneChar) SendMessageW(hwnd(), EM_LIMITTEXT, 1, 0);
    // A limit of 0 does not mean zero characters: it lifts the control's default limit.
    if (map.flags & CF_Scrolled) SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
    // subclassProc casts this pointer back, so the box must stay at this address while its window
    // lives.
    if (!SetWindowSubclass(hwnd(), subclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        return failed(L"SetWindowSubclass");
    subclassed_ = true;
    return true;
}

void EditBox::onCommand(UINT code) {
    if (code == EN_CHANGE)
        raise(Event::TextChanged);
    else if (code == EN_SETFOCUS)
        raise(Event::GotFocus);
}

HBRUSH EditBox::onColour(UINT msg, HDC dc) {
    // Every other colour message, a box without CF_RedText, or a missing brush returns no brush of
    // this box's own.
    if (msg != WM_CTLCOLOREDIT || !(info().flags & CF_RedText) || !redTextBrush_) return nullptr;
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    return redTextBrush_;
}

void EditBox::setText(const Text& t) {
    if (!hwnd()) return;
    Control::setText(t);
    if (info().flags & CF_Multiline) raise(Event::TextChanged);
}

void EditBox::selectAll() {
    // The range 0 to -1 selects all of the text.
    if (hwnd()) SendMessageW(hwnd(), EM_SETSEL, 0, -1);
}

void EditBox::scrollToEnd() {
    if (!hwnd()) return;
    // The length is also the position after the last character: for "abc" it is 3, an empty
    // selection at 3.
    const int length = GetWindowTextLengthW(hwnd());
    SendMessageW(hwnd(), EM_SETSEL, length, length);
    SendMessageW(hwnd(), EM_SCROLLCARET, 0, 0);
}

LRESULT CALLBACK EditBox::subclassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
    auto* box = reinterpret_cast<EditBox*>(self);
    LRESULT result = 0;
    // If onMessage throws, the guard reports it and result stays 0, which is what the system gets
    // back.
    box->failures_.guard(L"an edit box procedure",
                         [&] { result = box->onMessage(h, msg, wParam, lParam); });
    return result;
}

LRESULT EditBox::onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CHAR:
            // ES_NUMBER refuses '-', so it is put in as a replacement of the selection (undoable,
            // TRUE) and the keystroke goes no further.
            if (wParam == L'-' && (info().flags & CF_IntegerInput)) {
                // Typed in as text, so the box reports the change itself.
                SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"-"));
                return 0;
            }
            break;
        case WM_LBUTTONUP: {
            // Default processing comes first, so the caret is already placed when MouseUp is
            // raised.
            const LRESULT r = DefSubclassProc(h, msg, wParam, lParam);
            raise(Event::MouseUp);
            return r;
        }
        case WM_NCDESTROY:
            // The subclass goes with the window; the box's handle is gone from here on.
            RemoveWindowSubclass(h, subclassProc, kSubclassId);
            subclassed_ = false;
            forgetWindow();
            break;
        default:
            break;
    }
    // Every other message, and any character the case above did not take, gets the control's own
    // handling.
    return DefSubclassProc(h, msg, wParam, lParam);
}

}  // namespace bk
