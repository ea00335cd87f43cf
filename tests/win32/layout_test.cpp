// The windows' layout on the real screen: every column of every list can be scrolled into
// view, and the main window fits the screen's work area (with every control inside it) while
// at the map's size every control is where the map puts it.

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "shell/win32/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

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

// Where every shown control of MainWindow lies, against the map stretched by dx, dy; each
// inside the client area.
void checkMainWindowPlaces(Win32Ui& ui, int dx, int dy) {
    const Layout layout(ui.dpi());
    HWND top = ui.hwnd(Ctl::MainWindow);
    RECT client{};
    GetClientRect(top, &client);
    for (const ControlInfo& info : controlMap()) {
        if (info.window != Window::Main || info.kind == ControlKind::Window) continue;
        SCOPED_TRACE(info.scriptName);
        HWND h = ui.hwnd(info.id);
        ASSERT_TRUE(h);
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
        const RECT want = layout.rectOf(info.id, dx, dy);
        EXPECT_EQ(r.left, want.left);
        EXPECT_EQ(r.top, want.top);
        EXPECT_EQ(r.right, want.right);
        if (info.kind != ControlKind::ComboList) EXPECT_EQ(r.bottom, want.bottom);
        // What can be shown is inside the window (the never-shown page and the inert list
        // beside the window excepted).
        if (info.page == 2 || (info.flags & CF_Inert) ||
            controlInfo(info.parent == Ctl::None ? info.id : info.parent).page == 2)
            continue;
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);
    }
}

SIZE clientSize(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return SIZE{r.right, r.bottom};
}

// At the map's size every control is where the map puts it; larger or smaller, the lists and
// the draw log take the room, every other control keeps its place in its group, and back at
// the map's size all is as before.
TEST(Layout, MainWindowFollowsItsSizeAndLooksAsTheMapAtTheMapsSize) {
    Win32Ui ui(GetModuleHandleW(nullptr));
    NoProgram program;
    ui.connect(&program);
    ASSERT_TRUE(ui.openMainWindow(SW_SHOWNORMAL));
    pumpPending();
    HWND main = ui.hwnd(Ctl::MainWindow);
    EXPECT_TRUE(GetWindowLongPtrW(main, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_TRUE(GetWindowLongPtrW(main, GWL_STYLE) & WS_MAXIMIZEBOX);
    RECT atStart{};
    GetWindowRect(main, &atStart);
    ASSERT_EQ(atStart.right - atStart.left, ui.scaled(800));
    ASSERT_EQ(atStart.bottom - atStart.top, ui.scaled(763));
    const SIZE mapClient = clientSize(main);
    checkMainWindowPlaces(ui, 0, 0);

    const auto resize = [&](int w, int h) {
        SetWindowPos(main, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpPending();
    };
    for (const SIZE size : {SIZE{1100, 950}, SIZE{700, 640}, SIZE{800, 763}}) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        resize(ui.scaled(size.cx), ui.scaled(size.cy));
        const SIZE now = clientSize(main);
        checkMainWindowPlaces(ui, now.cx - mapClient.cx, now.cy - mapClient.cy);
    }
    checkMainWindowPlaces(ui, 0, 0);
    // Larger: the lists are larger; no smaller than the least size.
    resize(ui.scaled(1100), ui.scaled(950));
    RECT list{};
    GetWindowRect(ui.hwnd(Ctl::BillStatsList), &list);
    EXPECT_EQ(list.right - list.left, ui.scaled(560) + ui.scaled(300));
    resize(10, 10);
    RECT least{};
    GetWindowRect(main, &least);
    EXPECT_EQ(least.right - least.left, ui.scaled(800 - kMainWindowLeastNarrower));
    EXPECT_EQ(least.bottom - least.top, ui.scaled(763 - kMainWindowLeastLower));
    // Maximised: every control inside the window.
    ShowWindow(main, SW_MAXIMIZE);
    pumpPending();
    const SIZE maximised = clientSize(main);
    checkMainWindowPlaces(ui, maximised.cx - mapClient.cx, maximised.cy - mapClient.cy);
    ui.destroyWindows();
}

TEST(Layout, AWindowIsFittedIntoTheWorkArea) {
    // 1366 x 768 less a taskbar of 40: the window's 763 become 728, and it starts at the top.
    const RECT work{0, 0, 1366, 728};
    RECT fitted = fitInto(RECT{50, 50, 850, 813}, work);
    EXPECT_EQ(fitted.left, 50);
    EXPECT_EQ(fitted.top, 0);
    EXPECT_EQ(fitted.right, 850);
    EXPECT_EQ(fitted.bottom, 728);
    // Room enough: as it was; past the right edge: moved in.
    fitted = fitInto(RECT{50, 50, 850, 813}, RECT{0, 0, 1280, 1024});
    EXPECT_EQ(fitted.top, 50);
    EXPECT_EQ(fitted.bottom, 813);
    fitted = fitInto(RECT{1000, 10, 1800, 773}, RECT{0, 0, 1366, 728});
    EXPECT_EQ(fitted.left, 566);
    EXPECT_EQ(fitted.right, 1366);
}

// At start the main window lies inside the screen's work area, with every control of it.
// Run on a 1366 x 768 screen as well (BK_SCREEN=1366x768 says which screen it must be).
TEST(Layout, AtStartTheMainWindowAndEveryControlAreInsideTheWorkArea) {
    if (const char* screen = std::getenv("BK_SCREEN")) {
        const std::string want = screen;
        EXPECT_EQ(std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                      std::to_string(GetSystemMetrics(SM_CYSCREEN)),
                  want);
    }
    // A taskbar of that many pixels at the bottom of the screen (BK_TASKBAR), as on a laptop.
    RECT before{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &before, 0);
    const char* taskbar = std::getenv("BK_TASKBAR");
    if (taskbar) {
        RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN),
                  GetSystemMetrics(SM_CYSCREEN) - std::atoi(taskbar)};
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0));
    }
    Win32Ui ui(GetModuleHandleW(nullptr));
    NoProgram program;
    ui.connect(&program);
    ASSERT_TRUE(ui.openMainWindow(SW_SHOWNORMAL));
    pumpPending();
    HWND main = ui.hwnd(Ctl::MainWindow);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT window{};
    GetWindowRect(main, &window);
    std::printf("work area %ldx%ld, window %ld,%ld %ldx%ld\n", work.right - work.left,
                work.bottom - work.top, window.left, window.top, window.right - window.left,
                window.bottom - window.top);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    const SIZE now = clientSize(main);
    // The map's client area is the window's at 800 x 763 less its frame and caption.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(main, GWL_EXSTYLE)));
    const int mapClientW = ui.scaled(800) - (frame.right - frame.left);
    const int mapClientH = ui.scaled(763) - (frame.bottom - frame.top);
    checkMainWindowPlaces(ui, now.cx - mapClientW, now.cy - mapClientH);
    ui.destroyWindows();
    if (taskbar) SystemParametersInfoW(SPI_SETWORKAREA, 0, &before, 0);
}

// The selection colour this system draws a selected row in is one the rows' backgrounds keep
// away from (shell/row_colours.h).
TEST(Layout, TheSystemsSelectionColourIsOneTheRowsKeepAwayFrom) {
    const COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
    const Colour selection = rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    EXPECT_FALSE(std::find(std::begin(kSelectionColours), std::end(kSelectionColours), selection) ==
                 std::end(kSelectionColours))
        << GetRValue(c) << "," << GetGValue(c) << "," << GetBValue(c);
}

}  // namespace
}  // namespace bk
