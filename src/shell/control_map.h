// The control map: one table (control_map.def) describing every window and control of the
// program. Control ids, list columns, drop-down items and popup menus all come from here;
// the headless face builds its model from it and the Win32 face its windows.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

namespace bk {

enum class Ctl : int {
#define BK_CONTROL(id, window, parent, page, kind, x, y, w, h, caption, font, flags, script) id,
#include "shell/control_map.def"
#undef BK_CONTROL
    None,
};
constexpr int kControlCount = static_cast<int>(Ctl::None);

// MainWindow and its two modal windows, each opened from it and closed before it takes input
// again.
enum class Window { Main, Stats, Bulk };
constexpr int kWindowCount = 3;

enum class ControlKind {
    Window,
    PageContainer,
    GroupBox,
    Label,
    Edit,
    Button,
    CheckBox,
    ComboList,
    ListView,
    Chart
};

enum class FontId { Default, Song12, Song12Bold, Song16Bold, Song21 };

enum ControlFlags : std::uint32_t {
    CF_Hidden = 1u << 0,        // created, never shown
    CF_Disabled = 1u << 1,      // shown greyed, takes no input
    CF_IntegerInput = 1u << 2,  // typed characters other than '-' and 0-9 are dropped
    CF_OneChar = 1u << 3,       // holds at most one character
    CF_Multiline = 1u << 4,     // multi-line edit box without scroll bars
    CF_Transparent = 1u << 5,   // label without background
    CF_Notify = 1u << 6,        // label that reports mouse presses
    CF_BlueText = 1u << 7,      // list text RGB 0,136,255 on white
    CF_RedText = 1u << 8,       // edit text RGB 255,0,0
    CF_Inert = 1u << 9,         // exists, but no code reads or writes it
    CF_Scrolled = 1u << 10,     // multi-line box with scroll bars, no wrapping, no length limit
};

struct ControlInfo {
    Ctl id;
    Window window;
    Ctl parent;  // Ctl::None: the window itself
    int page;    // page of PageTabs for its direct children, else -1
    ControlKind kind;
    int x, y, w, h;
    const char* caption;  // GBK
    FontId font;
    std::uint32_t flags;
    const char* scriptName;  // GBK; the name scenario scripts use
};

// The whole table, indexed by Ctl.
const std::vector<ControlInfo>& controlMap();
const ControlInfo& controlInfo(Ctl id);
// Ctl::None when no control has that script name (GBK).
Ctl controlByScriptName(const Text& name);

struct ListColumn {
    const char* title;  // GBK
    int width;
};
// The columns of a list view (empty for other controls).
const std::vector<ListColumn>& listColumns(Ctl list);

// The items a drop-down list starts with; item 0 is selected at start (a list without items
// here is filled by the program: setComboItems). These are the texts the program reads
// (comboText); what the banker sees of each is its caption.
const std::vector<Text>& comboItems(Ctl combo);
// How an item is shown in the box and its open list: a blank item as "空格", so that no
// item is invisible; every other item as its text.
Text comboItemCaption(Ctl combo, int index);
// The same rule for any item, the program's own included.
Text comboItemCaption(const Text& item);

// Popup menus: "一" on BillsList, "二" on BillStatsList, "三" on PlayerStatsList.
enum class Menu { One, Two, Three };
enum class MenuItem {
    DeleteAll,
    DeleteSelected,
    ClearAll,
    Undo,
    CopyBills,
    BulkAdd,
    CopyResults,
    AllDaysAccount
};
struct MenuItemInfo {
    MenuItem item;
    const char* caption;  // GBK, trailing blanks included
};
const std::vector<MenuItemInfo>& menuItems(Menu menu);

// ---- rules derived from the map, the same for both faces and the scenario runner ----
// The control a control is shown within: its parent, else its window (None for a window).
Ctl containerOf(Ctl c);
Ctl windowControl(Window w);
// Controls of these kinds can hold the keyboard focus.
bool takesFocus(Ctl c);
// Controls of these kinds react to a click of the left button.
bool takesClicks(Ctl c);
// Whether the control lies on the page shown (controls off the pages are on every page).
bool onPage(Ctl c, int page);
// Whether the control is shown: its own flag, every container's up to its window, and its
// page. ownShown(Ctl) is a face's own visibility flag of one control.
template <typename OwnShown>
bool shownOn(Ctl c, int page, OwnShown ownShown) {
    for (Ctl x = c; x != Ctl::None; x = containerOf(x)) {
        if (!ownShown(x) || !onPage(x, page)) return false;
    }
    return true;
}

// The later group boxes of c's window whose area holds c's, c's own containers excepted.
const std::vector<Ctl>& coveringGroups(Ctl c);
// Whether a shown group box covers the control: a group lies above the controls before it
// in the map (the statistics window's records group over PlayerStatsList), so a control
// under a shown later group that is not its own container cannot be seen.
template <typename Shown>
bool coveredOn(Ctl c, Shown shown) {
    for (Ctl g : coveringGroups(c))
        if (shown(g)) return true;
    return false;
}

// ---- the keyboard ----
// The controls of a window that Tab walks, in the order it walks them: first the ones the
// banker types into and presses, group by group as the window reads (top to bottom, left to
// right), each group's controls in reading order; then the lists and the multi-line log,
// in reading order. Inert controls are left out.
const std::vector<Ctl>& tabOrder(Window w);
// The control Tab (or Shift+Tab: backward) moves the focus to from `from`: the next one in
// tabOrder that can take the focus now (canFocus) and is not covered (shown), wrapping
// around. From a control outside the order (None: the window itself) Tab goes to the
// first such control and Shift+Tab to the last. None when no control qualifies.
template <typename CanFocus, typename Shown>
Ctl nextTabStop(Window w, Ctl from, bool backward, CanFocus canFocus, Shown shown) {
    const std::vector<Ctl>& order = tabOrder(w);
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[static_cast<std::size_t>(i)] == from) at = i;
    for (int step = 1; step <= n; ++step) {
        int i = at < 0 ? (backward ? n - step : step - 1) : at + (backward ? -step : step);
        i = ((i % n) + n) % n;
        const Ctl c = order[static_cast<std::size_t>(i)];
        if (canFocus(c) && !coveredOn(c, shown)) return c;
    }
    return Ctl::None;
}
// The button Enter presses when pressed in this edit box (the field's own button: AddButton
// for the three add fields, and so on); None where Enter presses nothing, as in the digit
// boxes, so a draw is never settled by the key that ends typing it.
Ctl enterButton(Ctl edit);
// What Esc does in a window: the button it presses (BackButton while the statistics window
// shows a player's records), the window's own control (a modal window closes), or None.
template <typename Shown>
Ctl escapeTarget(Window w, Shown shown) {
    if (w == Window::Bulk) return Ctl::BulkAddWindow;
    if (w != Window::Stats) return Ctl::None;
    return shown(Ctl::BackButton) ? Ctl::BackButton : Ctl::StatisticsWindow;
}

// ---- a window of another size ----
// How a control follows its window's client area when that is dx, dy pixels larger than the
// map makes it (smaller: negative): moved by moveX, moveY within its container, and grown by
// growW, growH. MainWindow's lists and draw log take the room: BillsList gets the upper half
// of dy and BillStatsList the lower half, both the whole of dx; the groups between them move
// down with BillsList; ResultLog keeps to the right edge and grows with dy; the buttons under
// it keep to the bottom right corner and the hint to the bottom. Every other control keeps
// its place in its group, and the statistics window keeps its size.
struct Stretch {
    int moveX = 0, moveY = 0, growW = 0, growH = 0;
};
Stretch stretchOf(Ctl c, int dx, int dy);
// How much smaller than the map MainWindow may become, in the map's units: its lists keep
// some rows and columns.
constexpr int kMainWindowLeastNarrower = 200, kMainWindowLeastLower = 150;

// Colours are Windows colour values: red in the lowest byte, then green, then blue.
using Colour = std::uint32_t;
constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
// A list's own text and text-background colours as the map sets them.
Colour listTextColour(Ctl list);
Colour listBackgroundColour(Ctl list);

}  // namespace bk
