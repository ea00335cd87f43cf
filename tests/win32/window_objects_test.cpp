// The Win32 face's ownership and failures: each face's windows lead to that face alone,
// a window that cannot be made is reported and leaves nothing behind, an exception thrown
// by a handler is reported without ending the session, work never run goes with the face,
// and an ordinary session reports nothing.

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scripted_win32.h"
#include "shell/win32/win32_ui.h"
#include "win32_test_support.h"

namespace bk {
namespace {

using test::pumpUntil;

// A sink that records what reaches it; `thrower` may throw from any event.
class Recorder : public UiEvents {
  public:
    void onEvent(Ctl c, Event e) override {
        events.emplace_back(c, e);
        if (thrower) thrower(c, e);
    }
    void onMenu(MenuItem item) override { menus.push_back(item); }
    void onWindowCreated(Window w) override {
        created.push_back(w);
        if (throwOnCreated) throw std::runtime_error("creation failed");
    }
    void onWindowClosing(Window) override {}
    bool listHasCellColours(Ctl) const override { return false; }
    bool cellColours(Ctl, int, int, Colour&, Colour&) const override { return false; }

    std::vector<std::pair<Ctl, Event>> events;
    std::vector<MenuItem> menus;
    std::vector<Window> created;
    std::function<void(Ctl, Event)> thrower;
    bool throwOnCreated = false;
};

// A face whose failures are collected instead of written to the debug output.
struct ReportingFace {
    ReportingFace()
        : ui(GetModuleHandleW(nullptr), 96,
             [this](const std::wstring& what) { failures.push_back(what); }) {
        ui.connect(&recorder);
    }
    bool reported(const std::wstring& part) const {
        for (const std::wstring& f : failures)
            if (f.find(part) != std::wstring::npos) return true;
        return false;
    }
    std::string allFailures() const {
        std::string all;
        for (const std::wstring& f : failures) all += std::string(f.begin(), f.end()) + "\n";
        return all;
    }

    std::vector<std::wstring> failures;
    Recorder recorder;
    Win32Ui ui;
};

TEST(WindowObjects, TwoFacesEachHearOnlyTheirOwnWindows) {
    ReportingFace first, second;
    ASSERT_TRUE(first.ui.openMainWindow(SW_SHOWNORMAL));
    ASSERT_TRUE(second.ui.openMainWindow(SW_SHOWNORMAL));
    ASSERT_NE(first.ui.hwnd(Ctl::AddButton), second.ui.hwnd(Ctl::AddButton));

    SendMessageW(first.ui.hwnd(Ctl::AddButton), BM_CLICK, 0, 0);
    SendMessageW(second.ui.hwnd(Ctl::CalculateButton), BM_CLICK, 0, 0);
    first.ui.setText(Ctl::PlayerNameEdit, "甲");
    // Each window gave its first control the focus when it was shown: not counted here.
    for (Recorder* r : {&first.recorder, &second.recorder})
        r->events.erase(std::remove(r->events.begin(), r->events.end(),
                                    std::make_pair(Ctl::PlayerNameEdit, Event::GotFocus)),
                        r->events.end());
    EXPECT_EQ(first.recorder.events,
              (std::vector<std::pair<Ctl, Event>>{{Ctl::AddButton, Event::Clicked},
                                                  {Ctl::PlayerNameEdit, Event::TextChanged}}));
    EXPECT_EQ(second.recorder.events,
              (std::vector<std::pair<Ctl, Event>>{{Ctl::CalculateButton, Event::Clicked}}));
    EXPECT_EQ(second.ui.text(Ctl::PlayerNameEdit), "");

    // Closing one leaves the other working.
    SendMessageW(first.ui.hwnd(Ctl::MainWindow), WM_CLOSE, 0, 0);
    EXPECT_EQ(first.ui.hwnd(Ctl::MainWindow), nullptr);
    EXPECT_EQ(first.ui.hwnd(Ctl::AddButton), nullptr);
    SendMessageW(second.ui.hwnd(Ctl::AddButton), BM_CLICK, 0, 0);
    EXPECT_EQ(second.recorder.events.back(), std::make_pair(Ctl::AddButton, Event::Clicked));
    EXPECT_TRUE(first.failures.empty()) << first.allFailures();
    EXPECT_TRUE(second.failures.empty()) << second.allFailures();
}

// Refuses to make windows of one class on this thread while it lives, as a system out of
// resources would.
class RefuseWindows {
  public:
    explicit RefuseWindows(const wchar_t* windowClass) : class_(windowClass) {
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, proc, nullptr, GetCurrentThreadId());
    }
    ~RefuseWindows() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    bool installed() const { return hook_ != nullptr; }

  private:
    static LRESULT CALLBACK proc(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && current_) {
            const LPCWSTR cls = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
            if (!IS_INTRESOURCE(cls) && lstrcmpiW(cls, current_->class_) == 0) return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static RefuseWindows* current_;
    const wchar_t* class_;
    HHOOK hook_ = nullptr;
};
RefuseWindows* RefuseWindows::current_ = nullptr;

TEST(WindowObjects, AWindowWhoseControlCannotBeMadeIsReportedAndLeavesNothing) {
    ReportingFace face;
    {
        RefuseWindows noLists(WC_LISTVIEWW);
        ASSERT_TRUE(noLists.installed());
        EXPECT_FALSE(face.ui.openMainWindow(SW_SHOWNORMAL));
    }
    // The first list of the map is the one that failed, and the report says which.
    EXPECT_TRUE(face.reported(L"CreateWindowExW on InertMainList failed")) << face.allFailures();
    EXPECT_EQ(face.ui.hwnd(Ctl::MainWindow), nullptr);
    EXPECT_EQ(face.ui.hwnd(Ctl::PageSwitchButton), nullptr);
    EXPECT_EQ(FindWindowW(L"BrackenmoorMain", nullptr), nullptr) << "a half-made window stayed";
    EXPECT_TRUE(face.recorder.created.empty()) << "the creation handler ran without a window";

    // Nothing is left over that stops a second attempt.
    face.failures.clear();
    ASSERT_TRUE(face.ui.openMainWindow(SW_SHOWNORMAL));
    HWND main = face.ui.hwnd(Ctl::MainWindow);
    ASSERT_TRUE(main);

    // The statistics window likewise: the button's handler returns, MainWindow takes input.
    {
        RefuseWindows noStatistics(L"BrackenmoorStats");
        face.ui.runStatisticsWindow();
    }
    EXPECT_TRUE(face.reported(L"CreateWindowExW(数据统计) failed")) << face.allFailures();
    EXPECT_FALSE(face.ui.statisticsWindowOpen());
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(face.recorder.created, std::vector<Window>{Window::Main});
}

TEST(WindowObjects, ExceptionsFromHandlersAreReportedAndTheSessionGoesOn) {
    ReportingFace face;
    face.recorder.throwOnCreated = true;
    ASSERT_TRUE(face.ui.openMainWindow(SW_SHOWNORMAL));
    EXPECT_TRUE(face.reported(L"exception in the creation handler of MainWindow: creation failed"))
        << face.allFailures();

    face.recorder.thrower = [](Ctl c, Event) {
        if (c == Ctl::AddButton) throw std::runtime_error("no such player");
        if (c == Ctl::DigitBox1) throw 42;
    };
    SendMessageW(face.ui.hwnd(Ctl::AddButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(face.reported(L"exception in the Clicked event of AddButton: no such player"))
        << face.allFailures();
    face.ui.setText(Ctl::DigitBox1, "1");
    EXPECT_TRUE(face.reported(L"exception in the TextChanged event of DigitBox1: not a standard"))
        << face.allFailures();
    // A text typed into a box whose handler throws still lands, and the next event is heard.
    SendMessageW(face.ui.hwnd(Ctl::CalculateButton), BM_CLICK, 0, 0);
    EXPECT_EQ(face.ui.text(Ctl::DigitBox1), "1");
    EXPECT_EQ(face.recorder.events.back(), std::make_pair(Ctl::CalculateButton, Event::Clicked));

    // Work posted to the GUI thread: one that throws is reported, the next one still runs.
    bool laterRan = false;
    face.ui.postToGui([] { throw std::runtime_error("log failed"); });
    face.ui.postToGui([&] { laterRan = true; });
    ASSERT_TRUE(pumpUntil([&] { return laterRan; }));
    EXPECT_TRUE(face.reported(L"exception in work posted to the GUI thread: log failed"))
        << face.allFailures();
    EXPECT_EQ(face.failures.size(), 4u) << face.allFailures();
}

TEST(WindowObjects, WorkNeverRunGoesWithTheFace) {
    auto witness = std::make_shared<int>(0);
    {
        Win32Ui ui(GetModuleHandleW(nullptr));
        for (int i = 0; i < 3; ++i) ui.postToGui([witness] { ++*witness; });
        EXPECT_EQ(witness.use_count(), 4);
    }
    EXPECT_EQ(*witness, 0) << "work ran after the face was gone";
    EXPECT_EQ(witness.use_count(), 1) << "posted work was never freed";
}

// The checks only speak of real failures: a whole ordinary session reports none.
TEST(WindowObjects, AnOrdinarySessionReportsNoFailure) {
    ReportingFace face;
    ASSERT_TRUE(face.ui.openMainWindow(SW_SHOWNORMAL));
    Win32Ui& ui = face.ui;
    for (int i = 0; i < 3; ++i)
        ui.setCell(Ctl::BillsList, ui.appendRow(Ctl::BillsList, "甲"), 3, "1/10");
    ui.setSelectedRow(Ctl::BillsList, 1);
    ui.setSelectedRow(Ctl::BillsList, -1);
    ui.deleteRow(Ctl::BillsList, 0);
    ui.deleteAllRows(Ctl::BillsList);
    ui.deleteAllRows(Ctl::BillsList);
    ui.setColumnWidth(Ctl::BillStatsList, 4, 0);
    ui.redrawList(Ctl::BillsList);
    ui.setText(Ctl::ResultLog, "一\r\n二");
    ui.setCurrentPage(1);
    ui.setCurrentPage(0);
    ui.setVisible(Ctl::SymbolCombo, false);

    // A menu tracked at the cursor and closed without a choice.
    SetForegroundWindow(ui.hwnd(Ctl::MainWindow));
    ui.postToGui([] { EndMenu(); });
    ui.popupMenu(Menu::One);

    ScriptedInteraction scripted([&] {
        ui.setVisible(Ctl::RecordsGroup, true);
        ui.appendRow(Ctl::RecordsList, "记录");
    });
    ui.setInteraction(&scripted);
    ui.popupMenu(Menu::Two);
    EXPECT_TRUE(scripted.choose("点击全部清空"));
    ui.runStatisticsWindow();
    ui.setInteraction(nullptr);
    EXPECT_EQ(face.recorder.menus, std::vector<MenuItem>{MenuItem::ClearAll});
    EXPECT_FALSE(ui.statisticsWindowOpen());

    SendMessageW(ui.hwnd(Ctl::MainWindow), WM_CLOSE, 0, 0);
    EXPECT_TRUE(face.failures.empty()) << face.allFailures();
}

}  // namespace
}  // namespace bk
