// The headless model on its own: events recorded instead of handled.
#include "shell/headless/headless_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace bk {
namespace {

struct Raised {
    Ctl c;
    Event e;
    bool operator==(const Raised& o) const { return c == o.c && e == o.e; }
};

// A sink that hands each report to whatever function the test has set.
struct FunctionSink : UiEvents {
    std::function<void(Ctl, Event)> event;
    std::function<void(MenuItem)> menu;
    std::function<void(Window)> created;
    void onEvent(Ctl c, Event e) override {
        if (event) event(c, e);
    }
    void onMenu(MenuItem item) override {
        if (menu) menu(item);
    }
    void onWindowCreated(Window w) override {
        if (created) created(w);
    }
    void onWindowClosing(Window) override {}
    bool listHasCellColours(Ctl) const override { return false; }
    bool cellColours(Ctl, int, int, Colour&, Colour&) const override { return false; }
};

struct HeadlessModel : ::testing::Test {
    HeadlessUi ui;
    FunctionSink sink;
    std::vector<Raised> events;
    std::vector<MenuItem> menus;

    void SetUp() override {
        sink.event = [this](Ctl c, Event e) { events.push_back({c, e}); };
        sink.menu = [this](MenuItem m) { menus.push_back(m); };
        ui.connect(&sink);
        ui.createMainWindow();
        events.clear();  // the first tab stop's focus at start
    }
    int count(Ctl c, Event e) const {
        int n = 0;
        for (const auto& r : events) n += r.c == c && r.e == e;
        return n;
    }
    Text selected(Ctl c) const {
        auto [a, b] = ui.textSelection(c);
        return ui.text(c).substr(a, b - a);
    }
};

TEST_F(HeadlessModel, BuiltFromTheControlMap) {
    for (const ControlInfo& info : controlMap()) {
        SCOPED_TRACE(info.scriptName);
        if (info.window != Window::Main) {
            EXPECT_FALSE(ui.isVisible(info.id));  // made only when opened
            continue;
        }
        if (info.kind != ControlKind::ComboList) {
            EXPECT_EQ(ui.text(info.id), Text(info.caption));
        }
        const auto& cols = listColumns(info.id);
        for (int i = 0; i < static_cast<int>(cols.size()); ++i)
            EXPECT_EQ(ui.columnWidth(info.id, i), cols[i].width);
        if (info.flags & CF_Hidden) {
            EXPECT_FALSE(ui.isVisible(info.id));
        }
    }
    EXPECT_EQ(ui.currentPage(), 0);
    EXPECT_EQ(ui.comboIndex(Ctl::SeparatorCombo), 0);
    EXPECT_EQ(ui.comboText(Ctl::SeparatorCombo), " ");
    EXPECT_EQ(ui.comboText(Ctl::SymbolCombo), "可以自定义");
    EXPECT_FALSE(ui.isChecked(Ctl::ShowColumnCheck));
    // Page 0 shown with the window's own button; page 1 and page 2 hidden.
    EXPECT_TRUE(ui.isVisible(Ctl::BillsList));
    EXPECT_TRUE(ui.isVisible(Ctl::PageSwitchButton));
    EXPECT_FALSE(ui.isVisible(Ctl::OddsBigBox));
    EXPECT_FALSE(ui.isVisible(Ctl::InertBillsList));
    // Shown, the window gives its first tab stop the focus.
    EXPECT_EQ(ui.focused(), Ctl::PlayerNameEdit);
}

TEST_F(HeadlessModel, ProgramSetTextRaisesOneTextChangedAndIsNotFiltered) {
    ui.setText(Ctl::DigitBox1, "12");  // the one-character limit is for typing only
    ui.setText(Ctl::DepositEdit, "abc");
    ui.setText(Ctl::DepositEdit, "abc");  // the same text again still notifies
    ui.setText(Ctl::HelpLabel, "x");      // labels have no text-changed event
    EXPECT_EQ(ui.text(Ctl::DigitBox1), "12");
    EXPECT_EQ(ui.text(Ctl::DepositEdit), "abc");
    EXPECT_EQ(events, (std::vector<Raised>{{Ctl::DigitBox1, Event::TextChanged},
                                           {Ctl::DepositEdit, Event::TextChanged},
                                           {Ctl::DepositEdit, Event::TextChanged}}));
}

TEST_F(HeadlessModel, TypingFollowsTheBoxesRules) {
    struct Case {
        Ctl box;
        Text typed;
        Text result;
        int changes;
    };
    const Case cases[] = {
        {Ctl::DepositEdit, "a-5b.7", "-57", 3},  // integer box: only '-' and digits
        {Ctl::PlayerNameEdit, "张三ab", "张三ab", 4},
        {Ctl::DigitBox5, "98", "9", 1},            // a second character is refused
        {Ctl::DigitBox5, "张", "张", 1},           // one character, two bytes
        {Ctl::PlayerNameEdit, "a\r\nb", "ab", 2},  // Enter adds nothing to a one-line box
        {Ctl::ResultLog, "a\r\nb", "a\r\nb", 3},   // but a line break to the multi-line one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.setText(c.box, "");
        events.clear();
        ASSERT_EQ(ui.userFocus(c.box), Input::Done);
        events.clear();
        EXPECT_EQ(ui.userType(c.typed), Input::Done);
        EXPECT_EQ(ui.text(c.box), c.result);
        EXPECT_EQ(count(c.box, Event::TextChanged), c.changes);
    }
}

TEST_F(HeadlessModel, ASelectedCharacterIsReplacedEvenInAOneCharacterBox) {
    ui.setText(Ctl::DigitBox5, "4");
    ui.userFocus(Ctl::DigitBox5);
    ui.userType("7");
    EXPECT_EQ(ui.text(Ctl::DigitBox5), "4");  // caret at the start, text not selected
    ui.selectAllText(Ctl::DigitBox5);
    EXPECT_EQ(selected(Ctl::DigitBox5), "4");
    ui.userType("7");
    EXPECT_EQ(ui.text(Ctl::DigitBox5), "7");
}

TEST_F(HeadlessModel, BackspaceDeletesTheSelectionOrOneCharacter) {
    ui.setText(Ctl::PlayerNameEdit, "a张b");
    ui.userClick(Ctl::PlayerNameEdit);  // caret after the text
    events.clear();
    ui.userBackspace();
    EXPECT_EQ(ui.text(Ctl::PlayerNameEdit), "a张");
    ui.userBackspace();  // a two-byte character goes whole
    EXPECT_EQ(ui.text(Ctl::PlayerNameEdit), "a");
    ui.selectAllText(Ctl::PlayerNameEdit);
    ui.userBackspace();
    EXPECT_EQ(ui.text(Ctl::PlayerNameEdit), "");
    ui.userBackspace();  // nothing left: no change, no notification
    EXPECT_EQ(count(Ctl::PlayerNameEdit, Event::TextChanged), 3);
}

TEST_F(HeadlessModel, FocusNotifiesOnlyWhenItMovesAndLeavesHiddenControls) {
    ui.setFocus(Ctl::DigitBox1);
    ui.setFocus(Ctl::DigitBox1);
    EXPECT_EQ(count(Ctl::DigitBox1, Event::GotFocus), 1);
    // Clicking a button moves the focus to it.
    ui.userClick(Ctl::AddButton);
    EXPECT_EQ(ui.focused(), Ctl::AddButton);
    EXPECT_EQ(events.back(), (Raised{Ctl::AddButton, Event::Clicked}));
    // The page switch hides it, and the focus goes with it.
    ui.setCurrentPage(1);
    EXPECT_EQ(ui.focused(), Ctl::None);
    EXPECT_EQ(ui.userClick(Ctl::AddButton), Input::Ignored);
    EXPECT_EQ(ui.userFocus(Ctl::EditNameBox), Input::Ignored);  // hidden
    ui.setCurrentPage(0);
    EXPECT_EQ(ui.userFocus(Ctl::EditNameBox), Input::Ignored);  // disabled
    EXPECT_EQ(ui.userFocus(Ctl::HelpLabel), Input::Impossible);
}

TEST_F(HeadlessModel, ClickingAnEditBoxFocusesThenPlacesTheCaretThenReleases) {
    ui.setText(Ctl::DigitBox3, "5");
    events.clear();
    // A focus handler that selects the text sees the selection undone by the caret.
    sink.event = [this](Ctl c, Event e) {
        events.push_back({c, e});
        if (e == Event::GotFocus) ui.selectAllText(c);
    };
    ui.userClick(Ctl::DigitBox3);
    EXPECT_EQ(events, (std::vector<Raised>{{Ctl::DigitBox3, Event::GotFocus},
                                           {Ctl::DigitBox3, Event::MouseUp}}));
    EXPECT_EQ(selected(Ctl::DigitBox3), "");
}

TEST_F(HeadlessModel, ListSelectionNotifiesEveryChange) {
    const Ctl focus = ui.focused();
    for (const char* n : {"a", "b", "c"}) ui.appendRow(Ctl::BillsList, n);
    EXPECT_EQ(ui.cell(Ctl::BillsList, 1, 0), "b");
    EXPECT_EQ(ui.cell(Ctl::BillsList, 1, 8), "");
    EXPECT_EQ(ui.cell(Ctl::BillsList, 7, 0), "");
    ui.setSelectedRow(Ctl::BillsList, 2);
    ui.setSelectedRow(Ctl::BillsList, 2);
    EXPECT_EQ(count(Ctl::BillsList, Event::SelectionChanged), 1);
    // An earlier row goes: the same row stays selected under its new index.
    ui.deleteRow(Ctl::BillsList, 0);
    EXPECT_EQ(ui.selectedRow(Ctl::BillsList), 1);
    EXPECT_EQ(count(Ctl::BillsList, Event::SelectionChanged), 1);
    // The selected row itself goes: no selection, and that is a change.
    ui.deleteRow(Ctl::BillsList, 1);
    EXPECT_EQ(ui.selectedRow(Ctl::BillsList), -1);
    EXPECT_EQ(count(Ctl::BillsList, Event::SelectionChanged), 2);
    EXPECT_EQ(ui.userSelectRow(Ctl::BillsList, 0), Input::Done);
    EXPECT_EQ(ui.userSelectRow(Ctl::BillsList, 5), Input::Impossible);
    ui.deleteAllRows(Ctl::BillsList);
    EXPECT_EQ(ui.selectedRow(Ctl::BillsList), -1);
    EXPECT_EQ(count(Ctl::BillsList, Event::SelectionChanged), 4);
    // Keyboard selection leaves the focus alone; a click does not change the selection.
    EXPECT_EQ(ui.focused(), focus);
}

TEST_F(HeadlessModel, MenusPopUpAndAnyOtherActionDismissesThem) {
    sink.event = [this](Ctl c, Event e) {
        if (e == Event::RightClick) ui.popupMenu(c == Ctl::BillsList ? Menu::One : Menu::Two);
    };
    EXPECT_EQ(ui.userChooseMenu("全部删除"), Input::Impossible);  // nothing popped
    ui.userRightClick(Ctl::BillStatsList);
    EXPECT_EQ(ui.userChooseMenu("点击删除"), Input::Impossible);  // the blank counts
    EXPECT_EQ(ui.userChooseMenu("点击删除 "), Input::Done);
    ui.userRightClick(Ctl::BillsList);
    ui.userClick(Ctl::AddButton);
    EXPECT_EQ(ui.userChooseMenu("全部删除"), Input::Impossible);
    EXPECT_EQ(menus, std::vector<MenuItem>{MenuItem::DeleteSelected});
}

TEST_F(HeadlessModel, StatisticsWindowIsModalAndMadeAfresh) {
    ui.userFocus(Ctl::DigitBox2);
    int opened = 0;
    sink.created = [&](Window w) {
        if (w == Window::Stats) ++opened;
    };
    ui.hooks.modalLoop = [&] {
        EXPECT_TRUE(ui.windowOpen(Window::Stats));
        EXPECT_TRUE(ui.isVisible(Ctl::PlayerStatsList));
        EXPECT_FALSE(ui.isVisible(Ctl::RecordsGroup));
        EXPECT_FALSE(ui.isVisible(Ctl::BackButton));  // inside the hidden group
        EXPECT_EQ(ui.text(Ctl::SellerIncomeLabel), "今日卖家收入：");
        // MainWindow takes no input meanwhile.
        EXPECT_EQ(ui.userClick(Ctl::StatisticsButton), Input::Ignored);
        EXPECT_EQ(ui.userType("1"), Input::Ignored);
        ui.setVisible(Ctl::RecordsGroup, true);
        EXPECT_TRUE(ui.isVisible(Ctl::BackButton));
        ui.appendRow(Ctl::RecordsList, "x");
    };
    ui.runStatisticsWindow();
    EXPECT_FALSE(ui.windowOpen(Window::Stats));
    EXPECT_EQ(ui.focused(), Ctl::DigitBox2);
    ui.hooks.modalLoop = [&] {
        EXPECT_FALSE(ui.isVisible(Ctl::RecordsGroup));
        EXPECT_EQ(ui.rowCount(Ctl::RecordsList), 0);
    };
    ui.runStatisticsWindow();
    EXPECT_EQ(opened, 2);
}

// Items the program gives a drop-down list replace the map's without an event; a person's
// choice is reported. A chart keeps what it was given, and goes with its window.
TEST_F(HeadlessModel, ProgramFilledDropDownListsAndCharts) {
    ChartData chart;
    chart.bars = {{"2月27日", "-3", -3.0}, {"2月28日", "读取失败", std::nullopt}};
    chart.highlighted = 1;
    ui.hooks.modalLoop = [&] {
        EXPECT_TRUE(ui.comboItemTexts(Ctl::DayCombo).empty());
        EXPECT_EQ(ui.comboIndex(Ctl::DayCombo), -1);
        ui.setComboItems(Ctl::DayCombo, {"a", "b", "c"}, 1);
        EXPECT_EQ(ui.comboText(Ctl::DayCombo), "b");
        EXPECT_EQ(ui.text(Ctl::DayCombo), "b");
        EXPECT_EQ(count(Ctl::DayCombo, Event::ItemChosen), 0);
        EXPECT_EQ(ui.userChooseCombo(Ctl::DayCombo, 3), Input::Impossible);
        EXPECT_EQ(ui.userChooseCombo(Ctl::DayCombo, 2), Input::Done);
        EXPECT_EQ(ui.comboText(Ctl::DayCombo), "c");
        EXPECT_EQ(count(Ctl::DayCombo, Event::ItemChosen), 1);
        EXPECT_EQ(ui.focused(), Ctl::DayCombo);
        ui.setComboItems(Ctl::DayCombo, {"x"}, -1);
        EXPECT_EQ(ui.comboIndex(Ctl::DayCombo), -1);
        EXPECT_EQ(ui.comboText(Ctl::DayCombo), "");

        ui.setChart(Ctl::IncomeChart, chart);
        EXPECT_EQ(ui.chart(Ctl::IncomeChart), chart);
    };
    ui.runStatisticsWindow();
    ui.hooks.modalLoop = [&] {
        EXPECT_EQ(ui.chart(Ctl::IncomeChart), ChartData());
        EXPECT_TRUE(ui.comboItemTexts(Ctl::DayCombo).empty());
    };
    ui.runStatisticsWindow();
}

TEST_F(HeadlessModel, TabWalksTheOrderAndEnterPressesTheFieldsButton) {
    ui.setText(Ctl::DepositEdit, "100");
    ui.setText(Ctl::ResultLog, "3-8-0-8-5");
    events.clear();
    // Entered by Tab, a one-line box is ready to overtype; the multi-line log keeps its caret.
    EXPECT_EQ(ui.userKey(Key::Tab), Input::Done);
    EXPECT_EQ(ui.focused(), Ctl::DepositEdit);
    EXPECT_EQ(selected(Ctl::DepositEdit), "100");
    ui.userKey(Key::ShiftTab);
    EXPECT_EQ(ui.focused(), Ctl::PlayerNameEdit);
    ui.userKey(Key::ShiftTab);
    EXPECT_EQ(ui.focused(), Ctl::BillStatsList);
    ui.userKey(Key::ShiftTab);
    EXPECT_EQ(ui.focused(), Ctl::ResultLog);
    EXPECT_EQ(selected(Ctl::ResultLog), "");
    // Enter starts a new line in the log, and Tab leaves it without a tab character.
    ui.userKey(Key::Enter);
    ui.userKey(Key::Tab);
    EXPECT_EQ(ui.text(Ctl::ResultLog), "\r\n3-8-0-8-5");
    EXPECT_EQ(ui.focused(), Ctl::BillStatsList);

    // Enter in a field presses its button where it is; the focus stays in the field.
    events.clear();
    for (Ctl box : {Ctl::PlayerNameEdit, Ctl::BetContentEdit, Ctl::EditBetBox,
                    Ctl::RechargeAmountBox, Ctl::WithdrawAmountBox}) {
        ui.setFocus(box);
        ui.userKey(Key::Enter);
        EXPECT_EQ(ui.focused(), box);
    }
    // Nothing in a digit box; a focused button is pressed.
    ui.setFocus(Ctl::DigitBox5);
    ui.userKey(Key::Enter);
    ui.setFocus(Ctl::CalculateButton);
    ui.userKey(Key::Enter);
    std::vector<Raised> clicks;
    for (const Raised& r : events)
        if (r.e == Event::Clicked) clicks.push_back(r);
    EXPECT_EQ(clicks, (std::vector<Raised>{{Ctl::AddButton, Event::Clicked},
                                           {Ctl::AddButton, Event::Clicked},
                                           {Ctl::ModifyButton, Event::Clicked},
                                           {Ctl::RechargeButton, Event::Clicked},
                                           {Ctl::WithdrawButton, Event::Clicked},
                                           {Ctl::CalculateButton, Event::Clicked}}));
    // A field whose button is on a page not shown presses nothing.
    ui.setFocus(Ctl::PlayerNameEdit);
    ui.setCurrentPage(1);
    events.clear();
    ui.userKey(Key::Enter);
    EXPECT_EQ(count(Ctl::AddButton, Event::Clicked), 0);
    ui.userKey(Key::Tab);
    EXPECT_EQ(ui.focused(), Ctl::OddsOneHitOneBox);
}

TEST_F(HeadlessModel, EscGoesBackFromTheRecordsThenClosesTheStatisticsWindow) {
    ui.userClick(Ctl::StatisticsButton);
    bool closedByEsc = false;
    ui.hooks.modalLoop = [&] {
        EXPECT_EQ(ui.focused(), Ctl::DayCombo);  // the window's first tab stop
        ui.setVisible(Ctl::RecordsGroup, true);
        events.clear();
        ui.userKey(Key::Escape);
        EXPECT_EQ(events, (std::vector<Raised>{{Ctl::BackButton, Event::Clicked}}));
        EXPECT_TRUE(ui.windowOpen(Window::Stats));
        ui.setVisible(Ctl::RecordsGroup, false);  // what BackButton's handler does
        ui.userKey(Key::Escape);
        closedByEsc = !ui.windowOpen(Window::Stats);
    };
    ui.runStatisticsWindow();
    EXPECT_TRUE(closedByEsc);
    EXPECT_EQ(ui.focused(), Ctl::StatisticsButton);
    // Esc means nothing to the main window.
    ui.userKey(Key::Escape);
    EXPECT_TRUE(ui.windowOpen(Window::Main));
}

// BulkAddWindow is modal like the statistics window; Esc or the program closes it, and the
// focus goes back to where it was in MainWindow.
TEST_F(HeadlessModel, BulkAddWindowIsModalAndClosedByEscOrTheProgram) {
    ui.userFocus(Ctl::BetContentEdit);
    int rounds = 0;
    ui.hooks.modalLoop = [&] {
        ++rounds;
        EXPECT_TRUE(ui.windowOpen(Window::Bulk));
        EXPECT_FALSE(ui.windowOpen(Window::Stats));
        EXPECT_EQ(ui.userClick(Ctl::AddButton), Input::Ignored);
        EXPECT_EQ(ui.focused(), Ctl::BulkTextEdit);  // the window's first tab stop
        ui.runStatisticsWindow();                    // one modal window at a time
        EXPECT_FALSE(ui.windowOpen(Window::Stats));
        if (rounds == 1)
            ui.userKey(Key::Escape);
        else
            ui.closeWindow(Window::Bulk);
        EXPECT_FALSE(ui.windowOpen(Window::Bulk));
    };
    ui.runBulkAddWindow();
    ui.runBulkAddWindow();
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(ui.focused(), Ctl::BetContentEdit);
    EXPECT_EQ(ui.userClick(Ctl::AddButton), Input::Done);
}

// Ctrl+V as the system's edit box does it: the clipboard replaces the selection with one
// TextChanged; a one-line box stops at the first line break, a one-character box keeps what
// fits, the integer box filters nothing, and the multi-line box takes every line.
TEST_F(HeadlessModel, PasteReplacesTheSelectionAsTheEditBoxTakesIt) {
    struct Case {
        Ctl box;
        Text before, clipboard, after;
    };
    const Case cases[] = {
        {Ctl::PlayerNameEdit, "甲", "乙 100\r\n丙 50", "甲乙 100"},
        {Ctl::PlayerNameEdit, "", "\n乙", ""},
        {Ctl::DepositEdit, "1", "-2a", "1-2a"},
        {Ctl::DigitBox1, "", "78", "7"},
        {Ctl::DigitBox1, "5", "78", "5"},
        {Ctl::ResultLog, "x", "a\r\nb\r\n", "xa\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlInfo(c.box).scriptName);
        ui.setText(c.box, c.before);
        ui.userClick(c.box);  // the caret after the text
        ui.setClipboard(c.clipboard);
        events.clear();
        EXPECT_EQ(ui.userPaste(), Input::Done);
        EXPECT_EQ(ui.text(c.box), c.after);
        EXPECT_EQ(count(c.box, Event::TextChanged), c.after == c.before ? 0 : 1);
    }
    ui.setText(Ctl::BetContentEdit, "1/10 大5");
    ui.userFocus(Ctl::BetContentEdit);
    ui.selectAllText(Ctl::BetContentEdit);
    ui.setClipboard("小7");
    ui.userPaste();
    EXPECT_EQ(ui.text(Ctl::BetContentEdit), "小7");
    EXPECT_EQ(ui.clipboard(), "小7");  // a paste leaves the clipboard as it was
    ui.userFocus(Ctl::AddButton);
    EXPECT_EQ(ui.userPaste(), Input::Ignored);
    // What the program copies is what the next paste finds.
    EXPECT_TRUE(ui.setClipboardText("丁 80 单10\r\n"));
    EXPECT_EQ(ui.clipboard(), "丁 80 单10\r\n");
}

TEST_F(HeadlessModel, AClosedMessageBoxGivesTheFocusBack) {
    ui.userFocus(Ctl::DigitBox3);
    events.clear();
    Ctl during = Ctl::DigitBox3;
    ui.hooks.messageShown = [&](const Text&, bool) { during = ui.focused(); };
    ui.showMessage("a");
    EXPECT_EQ(during, Ctl::None);  // the box has the keyboard
    EXPECT_EQ(ui.focused(), Ctl::DigitBox3);
    ui.askYesNo("q");
    EXPECT_EQ(ui.focused(), Ctl::DigitBox3);
    // Getting the focus back is getting the focus, as on Windows.
    EXPECT_EQ(count(Ctl::DigitBox3, Event::GotFocus), 2);
}

TEST_F(HeadlessModel, MessageBoxesAreRecordedAndYesNoDefaultsToNo) {
    ui.showMessage("a");
    EXPECT_FALSE(ui.askYesNo("q1"));
    ui.queueAnswer(true);
    ui.queueAnswer(false);
    EXPECT_TRUE(ui.askYesNo("q2"));
    EXPECT_FALSE(ui.askYesNo("q3"));
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_FALSE(ui.messages()[0].yesNo);
    EXPECT_TRUE(ui.messages()[2].yesNo);
    EXPECT_TRUE(ui.messages()[2].answer);
    EXPECT_EQ(ui.messages()[3].text, "q3");
}

TEST_F(HeadlessModel, WorkPostedFromAnotherThreadRunsWhenTheRunnerSaysSo) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) ui.postToGui([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    // Work posted by posted work runs in the same turn.
    ui.postToGui([&] { ui.postToGui([&] { order.push_back(9); }); });
    EXPECT_EQ(ui.runPosted(), 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
}

}  // namespace
}  // namespace bk
