#include "shell/win32/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "base/code_page_win32.h"

namespace bk {

namespace {
constexpr int kChildIdBase = 1000;
constexpr UINT_PTR kKeySubclassId = 0xB0C4;
constexpr UINT_PTR kComboSubclassId = 0xB0C6;

// Sets a flag for as long as it lives, then gives the flag back the value it had.
class FlagRaised {
  public:
    explicit FlagRaised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FlagRaised() { flag_ = was_; }
    FlagRaised(const FlagRaised&) = delete;
    FlagRaised& operator=(const FlagRaised&) = delete;

  private:
    bool& flag_;
    bool was_;
};

// Whether the message only asks a drop-down list something, changing nothing it shows.
bool asksOnly(UINT msg) {
    switch (msg) {
        case CB_GETCURSEL:
        case CB_GETDROPPEDSTATE:
        case CB_GETCOUNT:
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN:
        case CB_GETITEMDATA:
        case CB_GETITEMHEIGHT:
        case CB_GETDROPPEDWIDTH:
        case CB_GETDROPPEDCONTROLRECT:
        case CB_GETEXTENDEDUI:
        case CB_GETTOPINDEX:
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case WM_GETFONT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case WM_GETDLGCODE:
        case WM_GETOBJECT:
        case WM_NCHITTEST:
        case WM_SETCURSOR:
            return true;
        default:
            return false;
    }
}
}  // namespace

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
      onEvent_(args.onEvent),
      onKey_(args.onKey),
      onFocus_(args.onFocus) {}

Control::~Control() {
    if (keySubclassed_ && hwnd_) RemoveWindowSubclass(hwnd_, keyProc, kKeySubclassId);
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
    if (takesFocus(id_) && (onKey_ || onFocus_)) {
        if (!SetWindowSubclass(hwnd_, keyProc, kKeySubclassId, reinterpret_cast<DWORD_PTR>(this)))
            return failed(L"SetWindowSubclass");
        keySubclassed_ = true;
    }
    return true;
}

bool Control::takeKeysOff() {
    if (!keySubclassed_ || !hwnd_) return false;
    if (!RemoveWindowSubclass(hwnd_, keyProc, kKeySubclassId))
        return failed(L"RemoveWindowSubclass");
    keySubclassed_ = false;
    return true;
}

void Control::putKeysBack() {
    if (keySubclassed_ || !hwnd_) return;
    if (!SetWindowSubclass(hwnd_, keyProc, kKeySubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        failed(L"SetWindowSubclass");
        return;
    }
    keySubclassed_ = true;
}

LRESULT CALLBACK Control::keyProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR self) {
    auto* control = reinterpret_cast<Control*>(self);
    LRESULT result = 0;
    const bool ran = control->failures_.guard(
        L"a control's keys", [&] { result = control->onKeyMessage(h, msg, wParam, lParam); });
    return ran ? result : DefSubclassProc(h, msg, wParam, lParam);
}

LRESULT Control::onKeyMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_KEYDOWN: {
            // With Ctrl or Alt held the key is another one (Ctrl+Tab, ...).
            if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || !onKey_) break;
            std::optional<Key> key;
            WPARAM character = 0;
            switch (wParam) {
                case VK_TAB:
                    key = GetKeyState(VK_SHIFT) < 0 ? Key::ShiftTab : Key::Tab;
                    character = L'\t';
                    break;
                case VK_RETURN:
                    key = Key::Enter;
                    character = L'\r';
                    break;
                case VK_ESCAPE:
                    key = Key::Escape;
                    character = 0x1B;
                    break;
                default:
                    break;
            }
            if (!key) break;
            // A dropped-down list takes Esc and Enter itself: they close the list first, as
            // Windows does, and the window's meaning of the key waits for the next press.
            if ((*key == Key::Escape || *key == Key::Enter) &&
                info().kind == ControlKind::ComboList && SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0))
                break;
            // Set before the window acts: what the key does may run a modal window, whose
            // loop delivers the character meanwhile.
            swallowChar_ = character;
            if (onKey_(*key)) return 0;
            swallowChar_ = 0;
            break;
        }
        case WM_CHAR:
            if (swallowChar_ != 0 && wParam == swallowChar_) {
                swallowChar_ = 0;
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (onFocus_) onFocus_();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(h, keyProc, kKeySubclassId);
            keySubclassed_ = false;
            break;
        default:
            break;
    }
    return DefSubclassProc(h, msg, wParam, lParam);
}

// What the banker typed or pasted may hold characters GBK lacks: they are kept, so that the
// program refuses the text instead of storing "?" for them.
Text Control::text() const { return hwnd_ ? wideToGbkKeeping(windowText(hwnd_)) : Text(); }

void Control::setText(const Text& t) {
    if (hwnd_ && !SetWindowTextW(hwnd_, gbkToWideKeeping(t).c_str())) failed(L"SetWindowTextW");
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
    SetTextColor(dc, colour_);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void Label::setText(const Text& t) {
    Control::setText(t);
    repaintBehind();
}

void Label::setColour(Colour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    repaintBehind();
}

void Label::repaintBehind() {
    if (!hwnd() || !(info().flags & CF_Transparent)) return;
    HWND parent = GetParent(hwnd());
    RECT r{};
    GetWindowRect(hwnd(), &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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

ComboList::~ComboList() {
    if (subclassed_ && hwnd()) RemoveWindowSubclass(hwnd(), subclassProc, kComboSubclassId);
}

bool ComboList::create() {
    if (!makeWindow(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0)) return false;
    if (!setItems(comboItems(id()), 0)) return false;
    if (!SetWindowSubclass(hwnd(), subclassProc, kComboSubclassId,
                           reinterpret_cast<DWORD_PTR>(this)))
        return failed(L"SetWindowSubclass");
    subclassed_ = true;
    return true;
}

void ComboList::onCommand(UINT code) {
    if (code == CBN_SELCHANGE) raise(Event::ItemChosen);
}

Text ComboList::captionOf(int item) const {
    if (item < 0 || item >= static_cast<int>(items_.size())) return Text();
    return comboItemCaption(items_[static_cast<std::size_t>(item)]);
}

bool ComboList::setItems(const std::vector<Text>& items, int selected) {
    // Every item is a message to the box, which went through both of its procedures (each a
    // few trips to the window server under Wine) and had the box compare what it shows: for
    // the days of a year of ledgers, thousands of trips. The box is filled without them and
    // drawn once, after; the program's filling raises no event the procedures would report.
    const bool keys = takeKeysOff();
    const bool own = subclassed_;
    if (own && RemoveWindowSubclass(hwnd(), subclassProc, kComboSubclassId)) subclassed_ = false;
    const bool replaced = replaceItems(items, selected);
    // Back in their order: the box's own procedure sees a message before the keys' one.
    if (keys) putKeysBack();
    if (own && !subclassed_) {
        if (SetWindowSubclass(hwnd(), subclassProc, kComboSubclassId,
                              reinterpret_cast<DWORD_PTR>(this)))
            subclassed_ = true;
        else
            failed(L"SetWindowSubclass");
    }
    if (subclassed_) redrawIfChanged();
    return replaced;
}

bool ComboList::replaceItems(const std::vector<Text>& items, int selected) {
    if (!hwnd()) return false;
    items_ = items;
    captionFonts_.clear();
    SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
    const int count = static_cast<int>(items_.size());
    std::vector<std::wstring> captions;
    for (int i = 0; i < count; ++i) {
        captions.push_back(gbkToWide(captionOf(i)));
        const LRESULT added = SendMessageW(hwnd(), CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(captions.back().c_str()));
        if (added == CB_ERR || added == CB_ERRSPACE) return failed(L"CB_ADDSTRING");
    }
    // The open list is as wide as its widest caption needs, with the room of its border,
    // its margins and a scroll bar.
    int widest = 0;
    if (HDC dc = GetDC(hwnd())) {
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0)));
        for (const std::wstring& caption : captions) {
            SIZE size{};
            if (GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size))
                widest = std::max(widest, static_cast<int>(size.cx));
        }
        SelectObject(dc, old);
        ReleaseDC(hwnd(), dc);
    }
    RECT box{};
    GetWindowRect(hwnd(), &box);
    const int listWidth = widest + 4 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    if (listWidth > box.right - box.left &&
        SendMessageW(hwnd(), CB_SETDROPPEDWIDTH, listWidth, 0) == CB_ERR)
        return failed(L"CB_SETDROPPEDWIDTH");
    const bool none = selected < 0 || selected >= count;
    // Selecting none answers CB_ERR by design.
    if (SendMessageW(hwnd(), CB_SETCURSEL, none ? -1 : selected, 0) == CB_ERR && !none)
        return failed(L"CB_SETCURSEL");
    return true;
}

int ComboList::current() const {
    return hwnd() ? static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)) : -1;
}

Text ComboList::currentText() const {
    // The list holds the captions; the item a caption stands for is kept here.
    const int i = current();
    return i >= 0 && i < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(i)]
                                                         : Text();
}

HFONT ComboList::captionFont(HDC dc, int item, const std::wstring& caption, int room, int height) {
    HFONT boxFont = reinterpret_cast<HFONT>(SendMessageW(hwnd(), WM_GETFONT, 0, 0));
    if (!boxFont) boxFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (item < 0) return boxFont;
    if (captionFonts_.size() <= static_cast<std::size_t>(item)) captionFonts_.resize(item + 1);
    UniqueFont& made = captionFonts_[static_cast<std::size_t>(item)];
    if (made) return made.get();
    LOGFONTW face{};
    GetObjectW(boxFont, sizeof face, &face);
    face.lfWidth = 0;
    face.lfWeight = FW_BOLD;
    for (int h = height; h >= 6 && !made; --h) {
        face.lfHeight = -h;
        UniqueFont font(CreateFontIndirectW(&face));
        if (!font) break;
        HGDIOBJ old = SelectObject(dc, font.get());
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        SelectObject(dc, old);
        if (size.cx <= room || h == 6) made = std::move(font);
    }
    if (!made) {
        failed(L"CreateFontIndirectW");
        return boxFont;
    }
    return made.get();
}

std::array<int, 4> ComboList::shownState() const {
    HWND h = hwnd();
    return {current(), GetFocus() == h, SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0) != FALSE,
            IsWindowEnabled(h) != FALSE};
}

void ComboList::paint(HDC dc) {
    HWND h = hwnd();
    const FlagRaised busy(busy_);
    drawn_ = shownState();
    const int item = drawn_[0];
    const bool focused = drawn_[1] != 0, dropped = drawn_[2] != 0, enabled = drawn_[3] != 0;
    RECT r{};
    GetClientRect(h, &r);

    // The field's colours are the parent's, as for the system's own drawing (the skin's).
    HBRUSH field = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(h), enabled ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
    if (!field) field = GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE);

    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&r, -1, -1);
    const int arrowWidth = std::max(7, static_cast<int>((r.bottom - r.top) * 2 / 5));
    RECT arrow = r, text = r;
    arrow.left = r.right - arrowWidth;
    text.right = arrow.left;
    FillRect(dc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
    // A small downward triangle in the arrow's middle.
    const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
    const int half = std::max(2, (arrowWidth - 3) / 2);
    HBRUSH ink = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int row = 0; row <= half; ++row) {
        RECT line{cx - half + row, cy - half / 2 + row, cx + half - row + 1,
                  cy - half / 2 + row + 1};
        FillRect(dc, &line, ink);
    }

    const bool highlighted = focused && !dropped && enabled;
    FillRect(dc, &text, highlighted ? GetSysColorBrush(COLOR_HIGHLIGHT) : field);
    const std::wstring caption = gbkToWide(captionOf(item));
    if (caption.empty()) return;
    HGDIOBJ old = SelectObject(
        dc, captionFont(dc, item, caption, text.right - text.left - 2, text.bottom - text.top - 2));
    SetBkMode(dc, TRANSPARENT);
    if (highlighted) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

LRESULT CALLBACK ComboList::subclassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
    auto* combo = reinterpret_cast<ComboList*>(self);
    LRESULT result = 0;
    const bool ran = combo->failures_.guard(
        L"a drop-down list procedure", [&] { result = combo->onMessage(h, msg, wParam, lParam); });
    return ran ? result : DefSubclassProc(h, msg, wParam, lParam);
}

LRESULT ComboList::onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            const FlagRaised busy(busy_);
            // The system repaints only its own text field at times (a change of focus); the
            // caption reaches over its arrow, so the whole box is drawn each time.
            InvalidateRect(h, nullptr, FALSE);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            if (dc) paint(dc);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_NCDESTROY:
            RemoveWindowSubclass(h, subclassProc, kComboSubclassId);
            subclassed_ = false;
            return DefSubclassProc(h, msg, wParam, lParam);
        default:
            break;
    }
    const LRESULT result = DefSubclassProc(h, msg, wParam, lParam);
    if (!asksOnly(msg)) redrawIfChanged();
    return result;
}

void ComboList::redrawIfChanged() {
    // The system draws its own narrow text field at once when the item, the focus or the
    // open list changes (a key, a click in the list): drawn over at once.
    if (busy_) return;
    bool changed = false;
    {
        const FlagRaised busy(busy_);
        changed = shownState() != drawn_;
    }
    if (changed) RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace bk
