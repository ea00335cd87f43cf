// Thin wrappers of the child controls made from the control map. Each owns its window
// handle, turns Windows' notifications into the port's events (ControlArgs::onEvent), and
// does the port's operations on its kind with the W functions (texts in code page 936).
//
// Every control of a window is a direct child of that window, placed at its offsets summed
// over its containers: a group box or a page is a set of controls shown and hidden together,
// so every notification reaches the top-level window, which hands it back to the control's
// wrapper. The edit box (edit_box.h) and the list view (list_view.h) have files of their own.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "shell/ui.h"
#include "shell/win32/failure_report.h"
#include "shell/win32/unique_handle.h"

namespace bk {

// What every wrapper is made from.
struct ControlArgs {
    Ctl id = Ctl::None;
    HWND parent = nullptr;
    HINSTANCE instance = nullptr;
    // In the parent's client area, scaled; a drop-down list's height is that of its open
    // list (the closed box sizes itself).
    RECT rect{};
    HFONT font = nullptr;
    const FailureReport* failures = nullptr;
    // The control's events, as the port names them.
    std::function<void(Event)> onEvent;
    // A control that can take the focus: the keys with a meaning of their own (ui.h), true
    // when the key was used, and the focus arriving.
    std::function<bool(Key)> onKey;
    std::function<void()> onFocus;
};

// The id a child window carries: its control's place in the map, offset past the ids that
// Windows gives meanings of its own (IDOK, IDCANCEL and the like).
int childIdOf(Ctl c);
Ctl controlOfChildId(int id);

class Control {
  public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Ctl id() const { return id_; }
    HWND hwnd() const { return hwnd_; }
    const ControlInfo& info() const { return controlInfo(id_); }

    // Makes the child window; false (reported) when it, or a part of it, cannot be made.
    virtual bool create() = 0;

    // A WM_COMMAND notification code from this control.
    virtual void onCommand(UINT) {}
    // A WM_NOTIFY from this control; nothing leaves it to the window's default.
    virtual std::optional<LRESULT> onNotify(NMHDR&) { return std::nullopt; }
    // WM_CTLCOLORSTATIC or WM_CTLCOLOREDIT: the brush to paint with, null for the default.
    virtual HBRUSH onColour(UINT, HDC) { return nullptr; }

    virtual Text text() const;
    virtual void setText(const Text& t);

    // The parent window is gone, and the child window with it.
    void forgetWindow() { hwnd_ = nullptr; }

  protected:
    explicit Control(const ControlArgs& args);
    // param: the creation parameter a window of the face's own class finds its object by.
    bool makeWindow(const wchar_t* windowClass, DWORD style, DWORD exStyle, void* param = nullptr);
    HINSTANCE instance() const { return instance_; }
    void raise(Event e) const {
        if (onEvent_) onEvent_(e);
    }
    // Reports a failed call on this control, with the control's name.
    bool failed(const wchar_t* call) const;
    // Takes the keys' procedure off the window; true when it was on. Under Wine every
    // procedure of the window costs trips to the window server at every message.
    bool takeKeysOff();
    // Puts it back, where takeKeysOff found it on.
    void putKeysBack();

    const FailureReport& failures_;

  private:
    // Every control that can take the focus hands Tab, Enter and Esc to its window before
    // its own procedure sees them, and says when the focus arrives.
    static LRESULT CALLBACK keyProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);
    LRESULT onKeyMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

    Ctl id_;
    HWND parent_;
    HINSTANCE instance_;
    RECT rect_;
    HFONT font_;
    std::function<void(Event)> onEvent_;
    std::function<bool(Key)> onKey_;
    std::function<void()> onFocus_;
    HWND hwnd_ = nullptr;
    bool keySubclassed_ = false;
    // The character the keyboard sends after a key the window used (Tab, Enter, Esc), which
    // the control must not take as typing.
    WPARAM swallowChar_ = 0;
};

// A page of PageTabs or a group box: a frame the controls on it are shown and hidden with.
class Frame final : public Control {
  public:
    explicit Frame(const ControlArgs& args) : Control(args) {}
    bool create() override;
};

// A label; one that notifies reports the press of the left button (MouseDown).
class Label final : public Control {
  public:
    explicit Label(const ControlArgs& args) : Control(args) {}
    bool create() override;
    void onCommand(UINT code) override;
    HBRUSH onColour(UINT msg, HDC dc) override;
    // A label without a background is drawn afresh over its window's when its text changes.
    void setText(const Text& t) override;
    // The text's colour (transparent labels: others keep the skin's).
    void setColour(Colour colour);
    Colour colour() const { return colour_; }

  private:
    void repaintBehind();
    Colour colour_ = 0;
};

// A push button or a check box; both report Clicked, a check box after it changed.
class Button final : public Control {
  public:
    explicit Button(const ControlArgs& args) : Control(args) {}
    bool create() override;
    void onCommand(UINT code) override;
    bool isChecked() const;
};

// A drop-down list of the map's items, item 0 chosen at start, or of the items the program
// gives it (setItems); a choice of the person's is reported (ItemChosen). The banker sees each
// item by its caption (a blank as "空格"), in an open list wide enough for every caption and in
// the closed box, which draws itself so that the caption has the box's whole width but a
// narrow arrow: the separator's box is too narrow for "空格" beside the system's arrow. The
// program reads the items' own texts.
class ComboList final : public Control {
  public:
    explicit ComboList(const ControlArgs& args) : Control(args) {}
    ~ComboList() override;
    bool create() override;
    void onCommand(UINT code) override;
    int current() const;  // -1: none
    Text currentText() const;
    std::vector<Text> items() const { return items_; }
    // Replaces the items and selects one (-1: none); false (reported) when that fails.
    bool setItems(const std::vector<Text>& items, int selected);
    // Draws the closed box as it is now.
    void paint(HDC dc);

  private:
    static LRESULT CALLBACK subclassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT onMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
    bool replaceItems(const std::vector<Text>& items, int selected);
    // Draws the box whole when what it shows is no longer what it last drew.
    void redrawIfChanged();
    // The font the current item's caption is drawn in: the box's face in bold, as tall as
    // the field allows and as wide as `room` allows, so that "," and "." stand apart and
    // "空格" fits whole. Made once per item.
    HFONT captionFont(HDC dc, int item, const std::wstring& caption, int room, int height);
    Text captionOf(int item) const;

    // What the box showed when it was last drawn: the item, focus, open list, enabled.
    std::array<int, 4> shownState() const;

    std::vector<Text> items_;  // what the program reads; the list holds their captions
    bool subclassed_ = false;
    // Asking the box its state, and painting it (its frame, its colours, its font), go
    // through its procedure too: meanwhile a message starts no redrawing, which would
    // otherwise find the state changed since the last drawing and paint inside the painting.
    bool busy_ = false;
    std::vector<UniqueFont> captionFonts_;  // by item
    std::array<int, 4> drawn_{-2, 0, 0, 0};
};

// The text of a window, as UTF-16.
std::wstring windowText(HWND h);

}  // namespace bk
