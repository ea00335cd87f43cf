// The real clipboard: what the program copies is Unicode text converted from its GBK by code
// page 936, so that any program pastes the same characters, and what the banker pastes into
// the edit boxes comes back as the program's GBK, characters GBK lacks kept, not replaced.

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "shell/win32/clipboard.h"

#include <gtest/gtest.h>

#include "base/code_page_win32.h"
#include "shell/win32/win32_ui.h"
#include "win32_test_support.h"

namespace bk {
namespace {

class Clipboard : public ::testing::Test, public UiEvents {
  protected:
    void onEvent(Ctl c, Event e) override {
        if (e == Event::TextChanged) ++changes_[static_cast<int>(c)];
    }
    void onMenu(MenuItem) override {}
    void onWindowCreated(Window) override {}
    void onWindowClosing(Window) override {}
    bool listHasCellColours(Ctl) const override { return false; }
    bool cellColours(Ctl, int, int, Colour&, Colour&) const override { return false; }

    void SetUp() override {
        ui_.connect(this);
        ASSERT_TRUE(ui_.openMainWindow(SW_SHOWNORMAL));
        SetForegroundWindow(ui_.hwnd(Ctl::MainWindow));
        test::pumpPending();
    }

    // Ctrl+V in the box: the character the keys make, which the box pastes on.
    void paste(Ctl box, const Text& before) {
        ui_.setText(box, before);
        HWND h = ui_.hwnd(box);
        SetFocus(h);
        const int end = GetWindowTextLengthW(h);
        SendMessageW(h, EM_SETSEL, end, end);
        changes_[static_cast<int>(box)] = 0;
        SendMessageW(h, WM_CHAR, 0x16, 1);
    }
    int changes(Ctl box) const { return changes_[static_cast<int>(box)]; }

    Win32Ui ui_{GetModuleHandleW(nullptr)};
    int changes_[kControlCount] = {};
};

TEST_F(Clipboard, ChineseTextGoesOutAsUnicodeAndComesBackAsTheSameGbk) {
    const Text copied =
        "张三 100 3/10 大20\r\n开奖号码：3-8-0-8-5  大  单  虎\r\n本期合计：1人，加成+8\r\n";
    ASSERT_TRUE(ui_.setClipboardText(copied));
    std::wstring unicode;
    ASSERT_TRUE(readClipboardText(nullptr, unicode));
    EXPECT_EQ(
        unicode,
        L"张三 100 3/10 大20\r\n开奖号码：3-8-0-8-5  大  单  虎\r\n本期合计：1人，加成+8\r\n");
    EXPECT_EQ(wideToGbkKeeping(unicode), copied);
    // Copied again, the clipboard holds the new text alone.
    ASSERT_TRUE(ui_.setClipboardText("乙 50 小5\r\n"));
    ASSERT_TRUE(readClipboardText(nullptr, unicode));
    EXPECT_EQ(unicode, L"乙 50 小5\r\n");
}

// What the headless face's paste does (HeadlessModel.PasteReplacesTheSelection...) is what the
// system's boxes do.
TEST_F(Clipboard, TheBoxesPasteAsTheHeadlessFaceDoes) {
    ASSERT_TRUE(ui_.setClipboardText("乙 100\r\n丙 50"));
    paste(Ctl::PlayerNameEdit, "甲");
    EXPECT_EQ(ui_.text(Ctl::PlayerNameEdit), "甲乙 100");
    EXPECT_EQ(changes(Ctl::PlayerNameEdit), 1);
    paste(Ctl::ResultLog, "x");
    EXPECT_EQ(ui_.text(Ctl::ResultLog), "x乙 100\r\n丙 50");
    ASSERT_TRUE(ui_.setClipboardText("-2a"));
    paste(Ctl::DepositEdit, "1");
    EXPECT_EQ(ui_.text(Ctl::DepositEdit), "1-2a");
    ASSERT_TRUE(ui_.setClipboardText("78"));
    paste(Ctl::DigitBox1, "");
    EXPECT_EQ(ui_.text(Ctl::DigitBox1), "7");
    paste(Ctl::DigitBox1, "5");
    EXPECT_EQ(ui_.text(Ctl::DigitBox1), "5");
}

TEST_F(Clipboard, AnEmojiPastedIsKeptAndShownAgain) {
    const std::wstring chat = L"己\U0001F600 100 大10";
    ASSERT_TRUE(writeClipboardText(ui_.hwnd(Ctl::MainWindow), chat, FailureReport()));
    paste(Ctl::PlayerNameEdit, "");
    const Text read = ui_.text(Ctl::PlayerNameEdit);
    EXPECT_EQ(read, Text("己\xFF"
                         "D83D\xFF"
                         "DE00 100 大10"));
    EXPECT_FALSE(isWholeText(read));  // refused wherever a text is stored
    ui_.setText(Ctl::BetContentEdit, read);
    wchar_t shown[64] = {};
    GetWindowTextW(ui_.hwnd(Ctl::BetContentEdit), shown, 64);
    EXPECT_EQ(std::wstring(shown), chat);
}

}  // namespace
}  // namespace bk
