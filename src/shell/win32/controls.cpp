#include "shell/win32/controls.h"

#include <commctrl.h>

#include "base/code_page_win32.h"

namespace bk {

namespace {
constexpr int kChildIdBase = 1000;
}

int childIdOf(Ctl c) { return kChildIdBase + static_cast<int>(c); }

Ctl controlOfChildId(int id) {
    const int i = id - kChildIdBase;
    return i >= 0 && i < kControlCount ? static_cast<Ctl>(i) : Ctl::None;
}

std::wstring windowText(HWND h) {
    const int n = GetWindowTextLengthW(h);
    if (n <= 0) return std::wstring();
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(h, &s[0], n + 1);
    s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return s;
}

// ---------------------------------------------------------------- Control

Control::Control(const ControlArgs& args)
    : failures_(*args.failures),
      id_(args.id),
      parent_(args.parent),
      instance_(args.instance),
      rect_(args.rect),
      font_(args.font),
      onEvent_(args.onEvent) {}

Control::~Control() {
    if (hwnd_) DestroyWindow(hwnd_);
}

bool Control::failed(const wchar_t* call) const {
    return failures_.lastError(std::wstring(call) + L" on " + gbkToWide(info().scriptName));
}

bool Control::makeWindow(const wchar_t* windowClass, DWORD style, DWORD exStyle, void* param) {
    const ControlInfo& map = info();
    if (map.flags & CF_Disabled) style |= WS_DISABLED;
    hwnd_ = CreateWindowExW(
        exStyle, windowClass, gbkToWide(map.caption).c_str(), WS_CHILD | WS_CLIPSIBLINGS | style,
        rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, parent_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(childIdOf(id_))), instance_, param);
    if (!hwnd_) return failed(L"CreateWindowExW");
    // Later rows of the map lie above earlier ones: a group's controls above its frame, the
    // statistics window's records group above the list it covers.
    if (!SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
        return failed(L"SetWindowPos");
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return true;
}

Text Control::text() const { return hwnd_ ? wideToGbk(windowText(hwnd_)) : Text(); }

void Control::setText(const Text& t) {
    if (hwnd_ && !SetWindowTextW(hwnd_, gbkToWide(t).c_str())) failed(L"SetWindowTextW");
}

// ---------------------------------------------------------------- the small kinds

bool Frame::create() {
    if (info().kind == ControlKind::GroupBox) return makeWindow(WC_BUTTONW, BS_GROUPBOX, 0);
    return makeWindow(WC_STATICW, 0, 0);
}

bool Label::create() {
    const DWORD notify = (info().flags & CF_Notify) ? SS_NOTIFY : 0;
    return makeWindow(WC_STATICW, SS_LEFT | notify, 0);
}

void Label::onCommand(UINT code) {
    // A notifying label reports the press of the left button, not its release.
    if (code == STN_CLICKED) raise(Event::MouseDown);
}

HBRUSH Label::onColour(UINT msg, HDC dc) {
    if (msg != WM_CTLCOLORSTATIC || !(info().flags & CF_Transparent)) return nullptr;
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

bool Button::create() {
    const DWORD kind =
        info().kind == ControlKind::CheckBox ? BS_AUTOCHECKBOX : (BS_PUSHBUTTON | BS_MULTILINE);
    return makeWindow(WC_BUTTONW, kind | WS_TABSTOP, 0);
}

void Button::onCommand(UINT code) {
    if (code == BN_CLICKED) raise(Event::Clicked);
}

bool Button::isChecked() const {
    return hwnd() && SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool ComboList::create() {
    if (!makeWindow(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0)) return false;
    const std::vector<Text>& items = comboItems(id());
    return items.empty() || setItems(items, 0);
}

void ComboList::onCommand(UINT code) {
    if (code == CBN_SELCHANGE) raise(Event::ItemChosen);
}

bool ComboList::setItems(const std::vector<Text>& items, int selected) {
    if (!hwnd()) return false;
    SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
    for (const Text& item : items) {
        const LRESULT added = SendMessageW(hwnd(), CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(gbkToWide(item).c_str()));
        if (added == CB_ERR || added == CB_ERRSPACE) return failed(L"CB_ADDSTRING");
    }
    const bool none = selected < 0 || selected >= static_cast<int>(items.size());
    // Selecting none answers CB_ERR by design.
    if (SendMessageW(hwnd(), CB_SETCURSEL, none ? -1 : selected, 0) == CB_ERR && !none)
        return failed(L"CB_SETCURSEL");
    return true;
}

int ComboList::current() const {
    return hwnd() ? static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)) : -1;
}

Text ComboList::currentText() const { return itemText(current()); }

std::vector<Text> ComboList::items() const {
    std::vector<Text> out;
    const LRESULT n = hwnd() ? SendMessageW(hwnd(), CB_GETCOUNT, 0, 0) : 0;
    for (int i = 0; i < static_cast<int>(n); ++i) out.push_back(itemText(i));
    return out;
}

Text ComboList::itemText(int i) const {
    if (!hwnd() || i < 0) return Text();
    const LRESULT n = SendMessageW(hwnd(), CB_GETLBTEXTLEN, i, 0);
    if (n == CB_ERR || n <= 0) return Text();
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    const LRESULT got = SendMessageW(hwnd(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&s[0]));
    s.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return wideToGbk(s);
}

}  // namespace bk
