/*
 * Expands control_map.def through BK_CONTROL into the one table of ControlInfo rows. The rows come
 * in the same order as the Ctl enum built from that file, so a Ctl's integer value indexes its own
 * row. Every other function here reads that table: name lookup, containment and page rules, the
 * group boxes that lie over a control, Tab order, Enter and resize behaviour, and list colours.
 * The derived lookups (script names, covering groups, Tab orders) are built in function-local
 * statics on first call and kept for the program's life. The fixed column, drop-down and menu
 * texts are held here as static vectors.
 */
#include "shell/control_map.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace bk {

const std::vector<ControlInfo>& controlMap() {
    static const std::vector<ControlInfo> table = {
#define BK_CONTROL(id, window, parent, page, kind, x, y, w, h, caption, font, flags, script) \
    {Ctl::id, Window::window, Ctl::parent, page,  ControlKind::kind, x, y, w, h,             \
     caption, FontId::font,   flags,       script},
#include "shell/control_map.def"
#undef BK_CONTROL
    };
    return table;
}

// This relies on the rows following the Ctl enum order; Ctl::None lies past the end of the table.
const ControlInfo& controlInfo(Ctl id) { return controlMap()[static_cast<int>(id)]; }

Ctl controlByScriptName(const Text& name) {
    static const std::map<Text, Ctl> byName = [] {
        std::map<Text, Ctl> m;
        // emplace keeps the first control with a given script name and ignores any later
        // duplicate.
        for (const auto& c : controlMap()) m.emplace(c.scriptName, c.id);
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? Ctl::None : it->second;
}

const std::vector<ListColumn>& listColumns(Ctl list) {
    static const std::vector<ListColumn> none;
    // A column of width 0 exists but takes no room, so the columns after it keep their indices.
    static const std::vector<ListColumn> bills = {
        {"玩家名称", 80}, {"押金", 80}, {"", 0},     {"玩家投注内容", 200}, {"加成", 80},
        {"总余额", 80},   {"sa", 0},    {"符号", 0}, {"余额", 50}};
    static const std::vector<ListColumn> billStats = {{"*", 50},         {"玩家名称", 80},
                                                      {"余额", 80},      {"开奖历史", 200},
                                                      {"投注内容", 200}, {"加成", 50}};
    static const std::vector<ListColumn> playerStats = {{"玩家名称", 80}, {"押金", 50},
                                                        {"加成", 80},     {"总余额", 80},
                                                        {"下注总额", 80}, {"胜负", 50}};
    static const std::vector<ListColumn> records = {{"记录", 720}};
    static const std::vector<ListColumn> inertBills = {
        {"玩家名称", 80}, {"当前金额", 80}, {"", 0},   {"玩家投注内容", 200},
        {"加成", 80},     {"总余额", 80},   {"sa", 0}, {"符号", 0}};
    static const std::vector<ListColumn> inertStats = {
        {"*", 50}, {"玩家名称", 80}, {"余额", 80}, {"开奖历史", 200}};
    static const std::vector<ListColumn> bulkPreview = {
        {"行", 40}, {"玩家名称", 80}, {"押金", 60}, {"投注内容", 120}, {"结果", 136}};
    switch (list) {
        case Ctl::BillsList:
            return bills;
        case Ctl::BillStatsList:
            return billStats;
        case Ctl::InertMainList:
            // This shares billStats' vector, so both lists get identical columns.
            return billStats;  // same six columns
        case Ctl::PlayerStatsList:
            return playerStats;
        case Ctl::RecordsList:
            return records;
        case Ctl::InertBillsList:
            return inertBills;
        case Ctl::InertStatsList:
            return inertStats;
        case Ctl::BulkPreviewList:
            return bulkPreview;
        default:
            return none;
    }
}

const std::vector<Text>& comboItems(Ctl combo) {
    static const std::vector<Text> none;
    // Item 0, the blank, is selected at start, and comboItemCaption shows it as a word.
    static const std::vector<Text> separators = {" ", ",", "。", ".", "t"};
    static const std::vector<Text> symbols = {"可以自定义", ",", "特", "/", "。", ".", "t"};
    switch (combo) {
        case Ctl::SeparatorCombo:
            return separators;
        case Ctl::SymbolCombo:
            return symbols;
        default:
            return none;
    }
}

Text comboItemCaption(Ctl combo, int index) {
    const auto& items = comboItems(combo);
    // Any index out of range, negative included, gives an empty caption instead of reading past
    // the list.
    if (index < 0 || index >= static_cast<int>(items.size())) return Text();
    return comboItemCaption(items[static_cast<std::size_t>(index)]);
}

Text comboItemCaption(const Text& item) { return item == " " ? Text("空格") : item; }

const std::vector<MenuItemInfo>& menuItems(Menu menu) {
    // "撤销" ends both menus: it takes back the last settlement, "全部删除" or "批量增加",
    // whichever list the banker is looking at.
    static const std::vector<MenuItemInfo> one = {{MenuItem::DeleteAll, "全部删除"},
                                                  {MenuItem::CopyBills, "复制账单"},
                                                  {MenuItem::BulkAdd, "批量增加"},
                                                  {MenuItem::Undo, "撤销"}};
    static const std::vector<MenuItemInfo> two = {{MenuItem::DeleteSelected, "点击删除 "},
                                                  {MenuItem::ClearAll, "点击全部清空"},
                                                  {MenuItem::CopyResults, "复制结果"},
                                                  {MenuItem::Undo, "撤销"}};
    // The statistics window's: the selected player's account over every day.
    static const std::vector<MenuItemInfo> three = {{MenuItem::AllDaysAccount, "所有日期账目"}};
    switch (menu) {
        case Menu::One:
            return one;
        case Menu::Two:
            return two;
        case Menu::Three:
            // Three leaves the switch instead of returning, so the return after it also serves any
            // value outside the three.
            break;
    }
    return three;
}

Ctl windowControl(Window w) {
    switch (w) {
        case Window::Main:
            return Ctl::MainWindow;
        case Window::Stats:
            return Ctl::StatisticsWindow;
        case Window::Bulk:
            return Ctl::BulkAddWindow;
    }
    // Reached only for a value outside the three windows.
    return Ctl::None;
}

Ctl containerOf(Ctl c) {
    if (c == Ctl::None) return Ctl::None;
    const ControlInfo& info = controlInfo(c);
    // A window has no container, even if its row names a parent.
    if (info.kind == ControlKind::Window) return Ctl::None;
    // A control with no parent sits directly in its window's own control.
    return info.parent != Ctl::None ? info.parent : windowControl(info.window);
}

bool takesFocus(Ctl c) {
    if (c == Ctl::None) return false;
    switch (controlInfo(c).kind) {
        case ControlKind::Edit:
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::ComboList:
        case ControlKind::ListView:
            return true;
        default:
            return false;
    }
}

bool takesClicks(Ctl c) {
    if (c == Ctl::None) return false;
    switch (controlInfo(c).kind) {
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::Label:
        case ControlKind::Edit:
        case ControlKind::ListView:
            return true;
        default:
            return false;
    }
}

bool onPage(Ctl c, int page) {
    const int own = controlInfo(c).page;
    // A negative page means the control is not on a PageTabs page and shows on every page.
    return own < 0 || own == page;
}

namespace {

struct Area {
    int x, y, w, h;
};

// Where a control lies in its window, its offsets summed over its containers.
Area windowArea(Ctl c) {
    const ControlInfo& info = controlInfo(c);
    Area a{info.x, info.y, info.w, info.h};
    // Only the parents' offsets are added, so the area is relative to the window. Example: a
    // control at x 5 in a group at x 10 on a page at x 3 gives x 18.
    for (Ctl p = info.parent; p != Ctl::None; p = controlInfo(p).parent) {
        a.x += controlInfo(p).x;
        a.y += controlInfo(p).y;
    }
    return a;
}

bool contains(const Area& outer, const Area& inner) {
    // Edges may touch, so an inner area flush with the outer border still counts as contained.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool isContainerOf(Ctl container, Ctl c) {
    for (Ctl x = containerOf(c); x != Ctl::None; x = containerOf(x))
        if (x == container) return true;
    return false;
}

// The block a control is read with: the outermost container below the window and its
// pages (a group), or the control itself when it lies on a page or the window directly.
Ctl blockOf(Ctl c) {
    Ctl block = c;
    // Walks up until it meets a page container or runs out of parents, and the last parent passed
    // becomes the block. An edit in a group inside a group on a page gives the outer group; an
    // edit placed directly on a page gives the edit itself.
    for (Ctl x = controlInfo(c).parent; x != Ctl::None; x = controlInfo(x).parent) {
        if (controlInfo(x).kind == ControlKind::PageContainer) break;
        block = x;
    }
    return block;
}

std::vector<Ctl> makeTabOrder(Window w) {
    struct Stop {
        Ctl c;
        // Tuples compare from left to right. Read-last controls follow all the others, then the
        // order goes by the block's top and left, then by the control's own top and left, and last
        // by the Ctl value, so ties keep map order.
        std::tuple<bool, int, int, int, int, int> key;
    };
    std::vector<Stop> stops;
    for (const ControlInfo& info : controlMap()) {
        if (info.window != w || (info.flags & CF_Inert) || !takesFocus(info.id)) continue;
        // What the banker reads rather than fills in comes last; the scrolled box is where he
        // pastes.
        const bool readLast = info.kind == ControlKind::ListView ||
                              ((info.flags & CF_Multiline) != 0 && (info.flags & CF_Scrolled) == 0);
        const Area block = windowArea(blockOf(info.id)), own = windowArea(info.id);
        stops.push_back(
            {info.id, {readLast, block.y, block.x, own.y, own.x, static_cast<int>(info.id)}});
    }
    std::sort(stops.begin(), stops.end(),
              [](const Stop& a, const Stop& b) { return a.key < b.key; });
    std::vector<Ctl> order;
    for (const Stop& s : stops) order.push_back(s.c);
    return order;
}

}  // namespace

const std::vector<Ctl>& coveringGroups(Ctl c) {
    static const std::vector<std::vector<Ctl>> table = [] {
        // One entry per control, indexed by Ctl; windows keep an empty list.
        std::vector<std::vector<Ctl>> t(kControlCount);
        for (const ControlInfo& info : controlMap()) {
            if (info.kind == ControlKind::Window) continue;
            const Area area = windowArea(info.id);
            const int block = static_cast<int>(blockOf(info.id));
            for (const ControlInfo& g : controlMap()) {
                // A group is a candidate only when it is in the same window and comes later in the
                // map than the whole block the control belongs to. Groups that contain the control
                // are skipped.
                if (g.kind != ControlKind::GroupBox || g.window != info.window ||
                    static_cast<int>(g.id) <= block || isContainerOf(g.id, info.id))
                    continue;
                // Only a group whose area holds the control's whole area counts; a partial overlap
                // does not.
                if (contains(windowArea(g.id), area)) t[static_cast<int>(info.id)].push_back(g.id);
            }
        }
        return t;
    }();
    static const std::vector<Ctl> none;
    // Ctl::None would index past the table, so it gets the empty list.
    return c == Ctl::None ? none : table[static_cast<int>(c)];
}

const std::vector<Ctl>& tabOrder(Window w) {
    // The orders are built in the Window enum's order, so indexing by the enum value relies on
    // Main, Stats and Bulk being 0, 1 and 2.
    static const std::array<std::vector<Ctl>, kWindowCount> orders = {
        makeTabOrder(Window::Main), makeTabOrder(Window::Stats), makeTabOrder(Window::Bulk)};
    return orders[static_cast<std::size_t>(w)];
}

Ctl enterButton(Ctl edit) {
    switch (edit) {
        case Ctl::PlayerNameEdit:
        case Ctl::DepositEdit:
        case Ctl::BetContentEdit:
            return Ctl::AddButton;
        case Ctl::EditBetBox:
            return Ctl::ModifyButton;
        case Ctl::RechargeAmountBox:
            return Ctl::RechargeButton;
        case Ctl::WithdrawAmountBox:
            return Ctl::WithdrawButton;
        default:
            return Ctl::None;
    }
}

Stretch stretchOf(Ctl c, int dx, int dy) {
    // The odd pixel goes to the lower half: dy 7 gives upper 3 and lower 4, and dy -7 gives upper
    // -3 and lower -4.
    const int upper = dy / 2, lower = dy - upper;
    switch (c) {
        case Ctl::PageTabs:
            return {0, 0, dx, dy};
        case Ctl::BillsGroup:
        case Ctl::BillsList:
            // The group and the list inside it grow by the same upper share.
            return {0, 0, dx, upper};
        case Ctl::BillStatsGroup:
            // The statistics group moves down by the upper share and grows by the lower one; its
            // list only grows, because its offsets are within the group.
            return {0, upper, dx, lower};
        case Ctl::BillStatsList:
            return {0, 0, dx, lower};
        case Ctl::AddGroup:
        case Ctl::EditGroup:
        case Ctl::DrawGroup:
            // These groups keep their size and only move down by the upper share.
            return {0, upper, 0, 0};
        case Ctl::ResultLog:
            // The log moves right by the full dx and grows only in height.
            return {dx, 0, 0, dy};
        case Ctl::PageSwitchButton:
        case Ctl::StatisticsButton:
            return {dx, dy, 0, 0};
        case Ctl::HintLabel:
            return {0, dy, dx, 0};
        default:
            // A default Stretch leaves the control where the map puts it.
            return {};
    }
}

Colour listTextColour(Ctl list) {
    // Only CF_BlueText changes the colour. With red in the lowest byte, rgb(0, 136, 255) packs to
    // 0xFF8800.
    return (controlInfo(list).flags & CF_BlueText) ? rgb(0, 136, 255) : rgb(0, 0, 0);
}
// Every list gets the same white background, whatever the control.
Colour listBackgroundColour(Ctl) { return rgb(255, 255, 255); }

}  // namespace bk
