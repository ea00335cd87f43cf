// The real program on real windows: start-up, the window's own handlers through the real
// dispatch, the modal statistics window, the digit boxes under keyboard input from the
// system's input queue, and the bill log's failure message reaching the screen.

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "program/win32/program.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/day_ledger.h"
#include "base/code_page_win32.h"
#include "base/instance_lock.h"
#include "ledger/bill_log.h"
#include "program/win32/running_copy.h"
#include "shell/win32/message_box_hook.h"
#include "win32_test_support.h"

namespace bk {
namespace {

using test::clickAt;
using test::pumpPending;
using test::pumpUntil;

std::wstring freshFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    for (int i = 0;; ++i) {
        // A Chinese folder name: the program's paths are GBK all the way to the disk.
        std::wstring dir = std::wstring(temp) + L"程序-" + std::to_wstring(GetCurrentProcessId()) +
                           L"-" + std::to_wstring(GetTickCount() + i);
        if (CreateDirectoryW(dir.c_str(), nullptr)) return dir;
    }
}

void removeTree(const std::wstring& dir) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

void clickControl(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    clickAt(h, r.right / 2, r.bottom / 2);
}

// A left click through the system's input queue at a point of the screen.
void mouseClickAt(int x, int y) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(x, 65535, w - 1);
        i.mi.dy = MulDiv(y, 65535, h - 1);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, in, sizeof(INPUT));
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = freshFolder();
        clock_.set(DateTime{2026, 12, 11, 9, 30, 0});
        random_ = makeRandomSource(7);
        fs_ = makeSystemFileSystem();
        program_ = std::make_unique<Program>(GetModuleHandleW(nullptr), clock_, *random_, *fs_,
                                             wideToGbk(folder_));
        hook_ = std::make_unique<MessageBoxHook>([this](const SeenMessageBox& box) {
            seen_.push_back(box);
            return box.yesNo ? IDNO : IDOK;
        });
        ASSERT_TRUE(program_->start(false));
        SetForegroundWindow(ui().hwnd(Ctl::MainWindow));
        pumpPending();
    }

    void TearDown() override {
        hook_.reset();
        program_.reset();
        removeTree(folder_);
    }

  public:
    Win32Ui& ui() { return program_->ui(); }
    HWND hwnd(Ctl c) { return ui().hwnd(c); }
    bool statisticsOpen() { return ui().statisticsWindowOpen(); }
    Ctl focused() { return ui().focused(); }

  protected:
    std::wstring folder_;
    FixedClock clock_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<MessageBoxHook> hook_;
    std::vector<SeenMessageBox> seen_;
};

TEST_F(ProgramTest, StartUpLoadsTheOddsAndMakesTheDataFolder) {
    App& app = program_->app();
    EXPECT_EQ(app.dataDirectory, wideToGbk(folder_) + "/shuju");
    const DWORD attributes = GetFileAttributesW((folder_ + L"\\shuju").c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // The odds page's defaults, without OddsConfirmButton being pressed.
    EXPECT_DOUBLE_EQ(app.odds.oddsOneHitOne, 2);
    EXPECT_DOUBLE_EQ(app.odds.oddsFiveRunOne, 65);
    EXPECT_DOUBLE_EQ(app.odds.oddsBig, 1.9);
    EXPECT_TRUE(IsWindowVisible(hwnd(Ctl::MainWindow)));
    EXPECT_EQ(app.billLog->path(), wideToGbk(folder_) + "\\账单.txt");
}

TEST_F(ProgramTest, WindowHandlersRunOnRealClicks) {
    clickControl(hwnd(Ctl::PageSwitchButton));
    EXPECT_EQ(ui().currentPage(), 1);
    EXPECT_TRUE(IsWindowVisible(hwnd(Ctl::OddsConfirmButton)));
    EXPECT_FALSE(IsWindowVisible(hwnd(Ctl::BillsList)));
    clickControl(hwnd(Ctl::PageSwitchButton));
    EXPECT_EQ(ui().currentPage(), 0);
    EXPECT_TRUE(IsWindowVisible(hwnd(Ctl::BillsList)));
    EXPECT_FALSE(IsWindowVisible(hwnd(Ctl::OddsConfirmButton)));

    // Column toggle: checking hides column 4 of BillStatsList, unchecking restores 200 even
    // after the user resized it.
    HWND stats = hwnd(Ctl::BillStatsList);
    clickControl(hwnd(Ctl::ShowColumnCheck));
    EXPECT_EQ(SendMessageW(stats, LVM_GETCOLUMNWIDTH, 4, 0), 0);
    SendMessageW(stats, LVM_SETCOLUMNWIDTH, 4, 123);
    clickControl(hwnd(Ctl::ShowColumnCheck));
    EXPECT_EQ(SendMessageW(stats, LVM_GETCOLUMNWIDTH, 4, 0), ui().scaled(200));

    // The help message, pressed with the left button.
    SendMessageW(hwnd(Ctl::HelpLabel), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageW(hwnd(Ctl::HelpLabel), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].caption, L"信息：");
    EXPECT_EQ(seen_[0].text,
              L"押金：带进来的钱\r\n投注内容：用空格进行分开\r\n"
              L"玩法名称：1/钱，二连/钱，三连/钱，四连/钱，五连/"
              L"钱，小钱，大钱，单钱，双钱，龙钱，虎钱，和钱");
    EXPECT_FALSE(seen_[0].yesNo);
}

TEST_F(ProgramTest, StatisticsWindowRunsModally) {
    bool inside = false;
    ui().postToGui([&] {
        inside = true;
        HWND window = hwnd(Ctl::StatisticsWindow);
        ASSERT_TRUE(window);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(GetWindow(window, GW_OWNER), hwnd(Ctl::MainWindow));
        EXPECT_FALSE(IsWindowEnabled(hwnd(Ctl::MainWindow)));
        EXPECT_EQ(ui().text(Ctl::SellerIncomeLabel), "今日卖家收入：0");
        // The main window takes no input: a real click on the page switch changes nothing.
        RECT r{};
        GetWindowRect(hwnd(Ctl::PageSwitchButton), &r);
        mouseClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        pumpPending(300);
        EXPECT_EQ(ui().currentPage(), 0);
        PostMessageW(window, WM_CLOSE, 0, 0);
    });
    clickControl(hwnd(Ctl::StatisticsButton));  // returns once the window is closed
    EXPECT_TRUE(inside);
    // The same real click reaches the enabled main window again.
    RECT r{};
    GetWindowRect(hwnd(Ctl::PageSwitchButton), &r);
    mouseClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(pumpUntil([&] { return ui().currentPage() == 1; }));
    EXPECT_EQ(hwnd(Ctl::StatisticsWindow), nullptr);
    EXPECT_TRUE(IsWindowEnabled(hwnd(Ctl::MainWindow)));
}

// Keys through the system's input queue, as the keyboard delivers them to the focused
// window of the foreground window.
void pressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = vk;
        INPUT up = down;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(down);
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST_F(ProgramTest, DigitBoxesHandTheFocusOnUnderTheKeyboard) {
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == hwnd(Ctl::MainWindow); }))
        << "the main window must be in front to receive keys";
    clickControl(hwnd(Ctl::DigitBox1));
    ASSERT_EQ(GetFocus(), hwnd(Ctl::DigitBox1));
    pressKeys({'1', '2', '3', '4', '5'});
    ASSERT_TRUE(pumpUntil([&] { return ui().text(Ctl::DigitBox5) == "5"; }));
    const Ctl boxes[] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                         Ctl::DigitBox5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui().text(boxes[i]), std::string(1, char('1' + i)));
    EXPECT_EQ(GetFocus(), hwnd(Ctl::DigitBox5));

    // Backspace in DigitBox2 empties it and hands the focus on with the next digit selected.
    clickControl(hwnd(Ctl::DigitBox2));
    pressKeys({VK_BACK});
    ASSERT_TRUE(pumpUntil([&] { return ui().text(Ctl::DigitBox2).empty(); }));
    EXPECT_EQ(GetFocus(), hwnd(Ctl::DigitBox3));
    pressKeys({'9'});
    ASSERT_TRUE(pumpUntil([&] { return ui().text(Ctl::DigitBox3) == "9"; }));
    EXPECT_EQ(GetFocus(), hwnd(Ctl::DigitBox4));

    // The deposit box drops letters and takes the minus sign.
    clickControl(hwnd(Ctl::DepositEdit));
    pressKeys({'A', VK_OEM_MINUS, '5', 'B'});
    pumpPending(200);
    EXPECT_EQ(ui().text(Ctl::DepositEdit), "-5");
}

// Characters as the keys of a US keyboard that make them (letters unshifted: lowercase),
// and the keys of their own: \t Tab, \n Enter, \x1b Esc.
std::vector<WORD> keysOf(const char* text) {
    std::vector<WORD> keys;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c >= 'a' && c <= 'z')
            keys.push_back(static_cast<WORD>('A' + (c - 'a')));
        else if (c >= '0' && c <= '9')
            keys.push_back(static_cast<WORD>(c));
        else if (c == '/')
            keys.push_back(VK_OEM_2);
        else if (c == ' ')
            keys.push_back(VK_SPACE);
        else if (c == '\t')
            keys.push_back(VK_TAB);
        else if (c == '\n')
            keys.push_back(VK_RETURN);
        else if (c == '\x1b')
            keys.push_back(VK_ESCAPE);
        else
            ADD_FAILURE() << "no key for " << c;
    }
    return keys;
}

// Run by a thread timer inside the statistics window's modal loop: a timer's message comes
// after the keys that opened the window.
ProgramTest* escapeTest = nullptr;
Ctl focusInStatistics = Ctl::None;
void CALLBACK pressEscInStatistics(HWND, UINT, UINT_PTR timer, DWORD) {
    if (!escapeTest || !escapeTest->statisticsOpen()) return;
    KillTimer(nullptr, timer);
    focusInStatistics = escapeTest->focused();
    pressKeys(keysOf("\x1b"));
}

TEST_F(ProgramTest, TwoPlayersAddedAndSettledWithTheKeyboardAlone) {
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == hwnd(Ctl::MainWindow); }))
        << "the main window must be in front to receive keys";
    // At start the name has the focus. Enter with nothing typed: the message, then the
    // typing goes on where it was.
    ASSERT_EQ(GetFocus(), hwnd(Ctl::PlayerNameEdit));
    pressKeys(keysOf("\n"));
    ASSERT_TRUE(pumpUntil([&] { return seen_.size() == 1; }));
    EXPECT_EQ(seen_[0].text, L"信息不完整！");
    pumpPending(100);
    EXPECT_EQ(GetFocus(), hwnd(Ctl::PlayerNameEdit));

    pressKeys(keysOf("ann\t100\t3/10 8/5\n"));
    ASSERT_TRUE(pumpUntil([&] { return ui().rowCount(Ctl::BillsList) == 1; }));
    EXPECT_EQ(ui().cell(Ctl::BillsList, 0, 0), "ann");
    EXPECT_EQ(ui().cell(Ctl::BillsList, 0, 3), "3/10 8/5");
    // The name is selected, so the next one overtypes it.
    EXPECT_EQ(GetFocus(), hwnd(Ctl::PlayerNameEdit));
    DWORD from = 1, to = 0;
    SendMessageW(hwnd(Ctl::PlayerNameEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 3u);
    pressKeys(keysOf("bob\t50\t1/20\n"));
    ASSERT_TRUE(pumpUntil([&] { return ui().rowCount(Ctl::BillsList) == 2; }));
    EXPECT_EQ(ui().cell(Ctl::BillsList, 1, 0), "bob");
    EXPECT_EQ(ui().cell(Ctl::BillsList, 1, 1), "50");

    // Twelve stops on: past the separator, the add group's buttons and the edit group (whose
    // two disabled boxes are passed by) to the first digit. Enter after the fifth digit
    // settles nothing.
    pressKeys(keysOf("\t\t\t\t\t\t\t\t\t\t\t\t38085\n"));
    ASSERT_TRUE(pumpUntil([&] { return ui().text(Ctl::DigitBox5) == "5"; }));
    pumpPending(200);
    EXPECT_EQ(GetFocus(), hwnd(Ctl::DigitBox5));
    EXPECT_EQ(ui().text(Ctl::ResultLog), "");
    EXPECT_EQ(ui().rowCount(Ctl::BillStatsList), 0);

    // Tab to CalculateButton, Enter: both bills are settled and leave the list.
    pressKeys(keysOf("\t\n"));
    ASSERT_TRUE(pumpUntil([&] {
        return ui().rowCount(Ctl::BillStatsList) == 2 && ui().rowCount(Ctl::BillsList) == 0;
    }));
    // ann: 3 once pays 20, 8 twice pays 20, for a stake of 15; bob's 1 is not drawn.
    EXPECT_EQ(ui().cell(Ctl::BillStatsList, 0, 1), "ann");
    EXPECT_EQ(ui().cell(Ctl::BillStatsList, 0, 2), "125");
    EXPECT_EQ(ui().cell(Ctl::BillStatsList, 0, 5), "25");
    EXPECT_EQ(ui().cell(Ctl::BillStatsList, 1, 1), "bob");
    EXPECT_EQ(ui().cell(Ctl::BillStatsList, 1, 2), "30");
    Text ledger;
    ASSERT_EQ(program_->app().fs.readWhole(todayLedgerPath(program_->app()), ledger),
              ReadResult::Read);
    EXPECT_NE(ledger.find("用户名称：ann】\r\n押金：100】\r\n总余额：125】\r\n加成：25】"),
              Text::npos);
    EXPECT_NE(ledger.find("用户名称：bob】\r\n押金：50】\r\n总余额：30】\r\n加成：-20】"),
              Text::npos);
    EXPECT_EQ(seen_.size(), 1u);

    // On to StatisticsButton; Enter opens the window, whose day list has the focus, and
    // Esc closes it: the focus is back on the button.
    escapeTest = this;
    SetTimer(nullptr, 0, 50, pressEscInStatistics);
    pressKeys(keysOf("\t\t\t\n"));
    ASSERT_TRUE(pumpUntil([&] { return focusInStatistics != Ctl::None && !statisticsOpen(); }));
    escapeTest = nullptr;
    EXPECT_EQ(focusInStatistics, Ctl::DayCombo);
    pumpPending(100);
    EXPECT_EQ(GetFocus(), hwnd(Ctl::StatisticsButton));
}

TEST_F(ProgramTest, TheDrawLogShowsItsNewestLineAfterEveryDraw) {
    HWND log = hwnd(Ctl::ResultLog);
    ASSERT_EQ(GetWindowLongPtrW(log, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
    TEXTMETRICW metrics{};
    HDC dc = GetDC(log);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(log, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(log, dc);
    RECT shown{};
    SendMessageW(log, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    const Ctl boxes[] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                         Ctl::DigitBox5};
    for (int draw = 1; draw <= 40; ++draw) {
        SCOPED_TRACE(draw);
        const std::string digits = std::to_string(draw / 10) + std::to_string(draw % 10) + "123";
        for (int i = 0; i < 5; ++i) ui().setText(boxes[i], digits.substr(i, 1));
        clickControl(hwnd(Ctl::CalculateButton));
        // Each line ends in CR LF: the last line is the empty one after the newest draw.
        const int lines = static_cast<int>(SendMessageW(log, EM_GETLINECOUNT, 0, 0));
        ASSERT_EQ(lines, draw + 1);
        const LRESULT start = SendMessageW(log, EM_LINEINDEX, lines - 2, 0);
        wchar_t line[64] = {};
        line[0] = static_cast<wchar_t>(std::size(line));
        SendMessageW(log, EM_GETLINE, lines - 2, reinterpret_cast<LPARAM>(line));
        EXPECT_EQ(std::wstring(line).substr(0, 9),
                  gbkToWide(digits.substr(0, 1) + "-" + digits.substr(1, 1) + "-1-2-3"));
        const int top = static_cast<short>(HIWORD(SendMessageW(log, EM_POSFROMCHAR, start, 0)));
        EXPECT_GE(top, shown.top);
        EXPECT_LE(top + metrics.tmHeight, shown.bottom);
    }
    // The box holds about 28 lines: the first ones are above its top edge now.
    EXPECT_GT(SendMessageW(log, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(ProgramTest, AnAddedBillShowsItsColourOnScreen) {
    ui().setText(Ctl::PlayerNameEdit, "张三");
    ui().setText(Ctl::DepositEdit, "500");
    ui().setText(Ctl::BetContentEdit, "1/10");
    clickControl(hwnd(Ctl::AddButton));
    ASSERT_EQ(ui().rowCount(Ctl::BillsList), 1)
        << (seen_.empty() ? std::string() : wideToGbk(seen_[0].text));
    ui().setSelectedRow(Ctl::BillsList, -1);
    Colour text = 0, background = 0;
    ASSERT_TRUE(program_->app().colours.find(Ctl::BillsList, 0, 1, text, background));
    pumpPending(200);
    UpdateWindow(hwnd(Ctl::BillsList));
    // Right of the deposit's text inside its cell, and in the margin before the text of the
    // balance column (only columns 0 to 5 get the bill's colour; the list's right edge cuts
    // that last column).
    RECT deposit{};
    deposit.top = 1;
    deposit.left = LVIR_BOUNDS;
    SendMessageW(hwnd(Ctl::BillsList), LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&deposit));
    RECT balance{};
    balance.top = 8;
    balance.left = LVIR_BOUNDS;
    SendMessageW(hwnd(Ctl::BillsList), LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&balance));
    POINT inDeposit{deposit.right - 4, (deposit.top + deposit.bottom) / 2};
    POINT inBalance{balance.left + 2, inDeposit.y};
    ClientToScreen(hwnd(Ctl::BillsList), &inDeposit);
    ClientToScreen(hwnd(Ctl::BillsList), &inBalance);
    EXPECT_EQ(test::screenPixel(inDeposit.x, inDeposit.y), background);
    EXPECT_EQ(test::screenPixel(inBalance.x, inBalance.y), RGB(255, 255, 255));
}

TEST_F(ProgramTest, AFailedBillLogWriteIsShown) {
    // A folder where the log should be makes every write of it fail.
    ASSERT_TRUE(CreateDirectoryW((folder_ + L"\\账单.txt").c_str(), nullptr));
    program_->app().billLog->enqueue("entry");
    program_->app().billLog->drain();
    ASSERT_TRUE(pumpUntil([&] { return !seen_.empty(); }));
    EXPECT_EQ(seen_[0].text, L"账单保存失败！");
    EXPECT_EQ(seen_[0].caption, L"信息：");
}

TEST_F(ProgramTest, ClosingTheMainWindowEndsTheLoop) {
    PostMessageW(hwnd(Ctl::MainWindow), WM_CLOSE, 0, 0);
    EXPECT_EQ(program_->run(), 0);
    EXPECT_EQ(hwnd(Ctl::MainWindow), nullptr);
}

// A second copy started in the folder of a running one finds the folder held, shows the
// running copy's main window (restored from the task bar) and starts nothing itself; a copy in
// another folder is left alone.
TEST_F(ProgramTest, ASecondCopyInTheFolderShowsTheFirst) {
    const Text folder = wideToGbk(folder_);
    const auto lock = lockProgramFolder(folder);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lockProgramFolder(folder), nullptr);
    const MainWindowNotice notice(folder, hwnd(Ctl::MainWindow));
    ShowWindow(hwnd(Ctl::MainWindow), SW_MINIMIZE);
    pumpPending();
    ASSERT_TRUE(IsIconic(hwnd(Ctl::MainWindow)));
    EXPECT_TRUE(bringRunningCopyToFront(folder));
    pumpPending();
    EXPECT_FALSE(IsIconic(hwnd(Ctl::MainWindow)));

    const std::wstring other = freshFolder();
    EXPECT_FALSE(bringRunningCopyToFront(wideToGbk(other)));
    EXPECT_NE(lockProgramFolder(wideToGbk(other)), nullptr);
    removeTree(other);
}

// The program's manifest (which this test program carries too) asks for common controls 6:
// the library then comes from the side-by-side store, not the system folder (Wine's copy
// reports 5.81 as its version either way).
TEST(ProgramManifest, GivesCommonControls6) {
    HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
    ASSERT_TRUE(comctl);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(comctl, path, MAX_PATH);
    CharLowerW(path);
    EXPECT_NE(std::wstring(path).find(L"microsoft.windows.common-controls"), std::wstring::npos)
        << "loaded from the system folder: no common controls 6";
}

}  // namespace
}  // namespace bk
