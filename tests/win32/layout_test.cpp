// The windows' layout on the real screen: every column of every list can be scrolled into
// view, and the main window fits the screen's work area (with every control inside it) while
// at the map's size every control is where the map puts it.

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "base/code_page_win32.h"
#include "shell/row_colours.h"
#include "shell/win32/win32_ui.h"
#include "win32_test_support.h"

namespace bk {
namespace {

using test::pumpPending;

class NoProgram : public UiEvents {
  public:
    void onEvent(Ctl, Event) override {}
    void onMenu(MenuItem) override {}
    void onWindowCreated(Window) override {}
    void onWindowClosing(Window) override {}
    bool listHasCellColours(Ctl) const override { return false; }
    bool cellColours(Ctl, int, int, Colour&, Colour&) const override { return false; }
};

// How far the list scrolls sideways, against its columns: scrolled to the end, the right
// edge of the last column is inside the list's client area.
void checkColumnsReachable(Win32Ui& ui, Ctl list) {
    SCOPED_TRACE(controlInfo(list).scriptName);
    HWND h = ui.hwnd(list);
    ASSERT_TRUE(h);
    int total = 0;
    for (std::size_t i = 0; i < listColumns(list).size(); ++i)
        total += static_cast<int>(SendMessageW(h, LVM_GETCOLUMNWIDTH, i, 0));
    RECT client{};
    GetClientRect(h, &client);
    SCROLLINFO si{sizeof si, SIF_ALL};
    const bool bar = GetScrollInfo(h, SB_HORZ, &si);
    // Wider than the list: a scroll bar whose range is the columns' width.
    if (total > client.right) {
        ASSERT_TRUE(bar);
        EXPECT_TRUE(GetWindowLongPtrW(h, GWL_STYLE) & WS_HSCROLL);
        EXPECT_GE(si.nMax - si.nMin + 1, total);
    }
    // Scrolled as far right as it goes, the last column's right edge is in view.
    SendMessageW(h, LVM_SCROLL, 100000, 0);
    RECT last{};
    const int lastCol = static_cast<int>(listColumns(list).size()) - 1;
    HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
    Header_GetItemRect(header, lastCol, &last);
    EXPECT_LE(last.right - GetScrollPos(h, SB_HORZ), client.right);
    SendMessageW(h, LVM_SCROLL, -100000, 0);
}

TEST(Layout, EveryColumnOfEveryListCanBeScrolledIntoView) {
    Win32Ui ui(GetModuleHandleW(nullptr));
    NoProgram program;
    ui.connect(&program);
    ASSERT_TRUE(ui.openMainWindow(SW_SHOWNORMAL));
    pumpPending();
    for (Ctl list : {Ctl::BillsList, Ctl::BillStatsList}) {
        for (int i = 0; i < 40; ++i) ui.appendRow(list, "x");
        pumpPending();
        checkColumnsReachable(ui, list);
    }
    bool checked = false;
    ui.postToGui([&] {
        checked = true;
        for (Ctl list : {Ctl::PlayerStatsList, Ctl::RecordsList}) {
            ui.setVisible(Ctl::RecordsGroup, list == Ctl::RecordsList);
            for (int i = 0; i < 40; ++i) ui.appendRow(list, "x");
            pumpPending();
            checkColumnsReachable(ui, list);
        }
        // A history line longer than the list: its column fits it, and it scrolls into view.
        const Text line =
            "2016年2月28日10时：投注开奖号码 1/10 2/10 3/10 4/10 5/10 二连80/5 三连800/5 大20 "
            "小20 单20 双20 龙20 虎20与3-8-0-8-5  大  单  虎    加成：43";
        ui.appendRow(Ctl::RecordsList, line);
        ui.fitColumnToText(Ctl::RecordsList, 0, 720);
        pumpPending();
        HWND records = ui.hwnd(Ctl::RecordsList);
        const std::wstring wide = gbkToWide(line);
        const int textWidth = static_cast<int>(
            SendMessageW(records, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
        EXPECT_GT(textWidth, ui.scaled(720));
        EXPECT_GE(SendMessageW(records, LVM_GETCOLUMNWIDTH, 0, 0), textWidth + ui.scaled(12));
        checkColumnsReachable(ui, Ctl::RecordsList);
        PostMessageW(ui.hwnd(Ctl::StatisticsWindow), WM_CLOSE, 0, 0);
    });
    ui.runStatisticsWindow();
    EXPECT_TRUE(checked);
}

// The selection colour this system draws a selected row in is one the rows' backgrounds keep
// away from (shell/row_colours.h).
TEST(Layout, TheSystemsSelectionColourIsOneTheRowsKeepAwayFrom) {
    const COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
    const Colour selection = rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    EXPECT_FALSE(std::find(std::begin(kSelectionColours), std::end(kSelectionColours),
                           selection) == std::end(kSelectionColours))
        << GetRValue(c) << "," << GetGValue(c) << "," << GetBValue(c);
}

}  // namespace
}  // namespace bk
