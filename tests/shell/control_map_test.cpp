// The keyboard's rules derived from the control map, which both faces follow.
#include "shell/control_map.h"

#include <gtest/gtest.h>

#include <set>

namespace bk {
namespace {

TEST(TabOrder, TheWorkingControlsGroupByGroupThenTheLists) {
    // Disabled, hidden and off-page controls are in the order; the faces skip them when
    // they cannot take the focus. Inert ones (the odds boxes 奇 and 偶) are not.
    const std::vector<Ctl> main = {
        // the odds page, whose group lies above the main page's groups
        Ctl::OddsOneHitOneBox, Ctl::OddsTwoRunOneBox, Ctl::OddsOneHitTwoBox, Ctl::OddsTwoRunTwoBox,
        Ctl::OddsOneHitThreeBox, Ctl::OddsThreeRunOneBox, Ctl::OddsDragonBox,
        Ctl::OddsOneHitFourBox, Ctl::OddsFourRunOneBox, Ctl::OddsTigerBox, Ctl::OddsOddBox,
        Ctl::OddsBigBox, Ctl::OddsOneHitFiveBox, Ctl::OddsFiveRunOneBox, Ctl::OddsTieBox,
        Ctl::OddsEvenBox, Ctl::OddsSmallBox, Ctl::OddsConfirmButton, Ctl::OddsDefaultsButton,
        // the main page: the add group, row by row
        Ctl::PlayerNameEdit, Ctl::DepositEdit, Ctl::BetContentEdit, Ctl::SeparatorCombo,
        Ctl::SymbolCombo, Ctl::AddButton, Ctl::ShowColumnCheck,
        // the edit group
        Ctl::EditNameBox, Ctl::EditBalanceBox, Ctl::EditBetBox, Ctl::ModifyButton,
        Ctl::RechargeAmountBox, Ctl::RechargeButton, Ctl::WithdrawAmountBox, Ctl::WithdrawButton,
        // the draw
        Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4, Ctl::DigitBox5,
        Ctl::CalculateButton, Ctl::SingleCalculateButton,
        // the window's buttons (PageSwitchButton is on every page)
        Ctl::PageSwitchButton, Ctl::StatisticsButton,
        // what the banker reads
        Ctl::BillsList, Ctl::ResultLog, Ctl::BillStatsList};
    EXPECT_EQ(tabOrder(Window::Main), main);
    EXPECT_EQ(tabOrder(Window::Stats),
              (std::vector<Ctl>{Ctl::BackButton, Ctl::DayCombo, Ctl::ExportButton,
                                Ctl::BackupButton, Ctl::PlayerStatsList, Ctl::RecordsList}));
    // The banker pastes first; the preview is read.
    EXPECT_EQ(tabOrder(Window::Bulk),
              (std::vector<Ctl>{Ctl::BulkTextEdit, Ctl::BulkAddButton, Ctl::BulkCloseButton,
                                Ctl::BulkPreviewList}));
}

// A window state for the rules: which controls can take the focus and which are shown.
struct State {
    std::set<Ctl> hidden;
    bool canFocus(Ctl c) const { return takesFocus(c) && shown(c); }
    bool shown(Ctl c) const { return !hidden.count(c); }
    Ctl next(Window w, Ctl from, bool backward) const {
        return nextTabStop(
            w, from, backward, [this](Ctl c) { return canFocus(c); },
            [this](Ctl c) { return shown(c); });
    }
};

TEST(TabOrder, TabWalksWhatCanTakeTheFocusAndWrapsAround) {
    // Page 0 shown; the hidden SymbolCombo and the two disabled boxes cannot take the focus.
    State page0;
    for (const ControlInfo& info : controlMap())
        for (Ctl x = info.id; x != Ctl::None; x = controlInfo(x).parent)
            if (controlInfo(x).page > 0) page0.hidden.insert(info.id);
    page0.hidden.insert({Ctl::SymbolCombo, Ctl::EditNameBox, Ctl::EditBalanceBox});
    struct Case {
        Ctl from;
        bool backward;
        Ctl to;
    };
    const Case cases[] = {
        {Ctl::None, false, Ctl::PlayerNameEdit},  // from the window: the first, or the last
        {Ctl::None, true, Ctl::BillStatsList},
        {Ctl::SeparatorCombo, false, Ctl::AddButton},    // past the hidden SymbolCombo
        {Ctl::ShowColumnCheck, false, Ctl::EditBetBox},  // past the two disabled boxes
        {Ctl::EditBetBox, true, Ctl::ShowColumnCheck},
        {Ctl::DigitBox5, false, Ctl::CalculateButton},
        {Ctl::StatisticsButton, false, Ctl::BillsList},    // past the odds page
        {Ctl::BillStatsList, false, Ctl::PlayerNameEdit},  // around
        {Ctl::PlayerNameEdit, true, Ctl::BillStatsList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlInfo(c.to).scriptName);
        EXPECT_EQ(page0.next(Window::Main, c.from, c.backward), c.to);
    }
    State nothing;
    for (Ctl c : tabOrder(Window::Stats)) nothing.hidden.insert(c);
    EXPECT_EQ(nothing.next(Window::Stats, Ctl::None, false), Ctl::None);
}

TEST(TabOrder, TheRecordsGroupCoversThePlayersList) {
    State list;  // at opening: the records group is hidden
    list.hidden = {Ctl::RecordsGroup, Ctl::RecordsList, Ctl::BackButton};
    EXPECT_EQ(list.next(Window::Stats, Ctl::None, false), Ctl::DayCombo);
    EXPECT_EQ(list.next(Window::Stats, Ctl::ExportButton, false), Ctl::BackupButton);
    EXPECT_EQ(list.next(Window::Stats, Ctl::BackupButton, false), Ctl::PlayerStatsList);
    EXPECT_EQ(list.next(Window::Stats, Ctl::PlayerStatsList, false), Ctl::DayCombo);
    // Shown, the group lies over PlayerStatsList, which Tab then passes by.
    State records;
    EXPECT_TRUE(coveredOn(Ctl::PlayerStatsList, [](Ctl) { return true; }));
    EXPECT_FALSE(coveredOn(Ctl::RecordsList, [](Ctl) { return true; }));
    EXPECT_EQ(records.next(Window::Stats, Ctl::BackupButton, false), Ctl::RecordsList);
    EXPECT_EQ(records.next(Window::Stats, Ctl::RecordsList, false), Ctl::BackButton);
    // The day list and the export lie below the group and are still there.
    EXPECT_FALSE(coveredOn(Ctl::DayCombo, [](Ctl) { return true; }));
    EXPECT_EQ(records.next(Window::Stats, Ctl::BackButton, false), Ctl::DayCombo);
    // The odds page's group lies over the edit group, but only while its page is shown.
    EXPECT_TRUE(coveredOn(Ctl::EditBetBox, [](Ctl c) { return controlInfo(c).page <= 1; }));
    EXPECT_FALSE(coveredOn(Ctl::EditBetBox, [](Ctl c) { return controlInfo(c).page <= 0; }));
}

TEST(Keys, EnterPressesTheFieldsButtonAndNothingInTheDigitBoxes) {
    const std::pair<Ctl, Ctl> buttons[] = {
        {Ctl::PlayerNameEdit, Ctl::AddButton},
        {Ctl::DepositEdit, Ctl::AddButton},
        {Ctl::BetContentEdit, Ctl::AddButton},
        {Ctl::EditBetBox, Ctl::ModifyButton},
        {Ctl::RechargeAmountBox, Ctl::RechargeButton},
        {Ctl::WithdrawAmountBox, Ctl::WithdrawButton},
        {Ctl::DigitBox1, Ctl::None},
        {Ctl::DigitBox5, Ctl::None},
        {Ctl::ResultLog, Ctl::None},
        {Ctl::OddsBigBox, Ctl::None},
    };
    for (const auto& [box, button] : buttons) {
        SCOPED_TRACE(controlInfo(box).scriptName);
        EXPECT_EQ(enterButton(box), button);
    }
}

TEST(Keys, EscGoesBackFromTheRecordsOrClosesTheStatisticsWindow) {
    auto shownIf = [](bool backShown) {
        return [=](Ctl c) { return c != Ctl::BackButton || backShown; };
    };
    EXPECT_EQ(escapeTarget(Window::Stats, shownIf(true)), Ctl::BackButton);
    EXPECT_EQ(escapeTarget(Window::Stats, shownIf(false)), Ctl::StatisticsWindow);
    EXPECT_EQ(escapeTarget(Window::Main, shownIf(true)), Ctl::None);
    EXPECT_EQ(escapeTarget(Window::Bulk, shownIf(true)), Ctl::BulkAddWindow);
}

TEST(ComboCaptions, EveryItemIsShownAndDistinctAndStandsForItsText) {
    const auto& items = comboItems(Ctl::SeparatorCombo);
    ASSERT_EQ(items, (std::vector<Text>{" ", ",", "。", ".", "t"}));
    std::set<Text> captions;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Text caption = comboItemCaption(Ctl::SeparatorCombo, i);
        EXPECT_EQ(caption.find_first_not_of(' '), 0u) << i;
        captions.insert(caption);
    }
    EXPECT_EQ(captions.size(), items.size());
    EXPECT_EQ(comboItemCaption(Ctl::SeparatorCombo, 0), "空格");
    EXPECT_EQ(comboItemCaption(Ctl::SeparatorCombo, 4), "t");
    EXPECT_EQ(comboItemCaption(Ctl::SymbolCombo, 0), "可以自定义");
    EXPECT_EQ(comboItemCaption(Ctl::SeparatorCombo, 5), "");
}

}  // namespace
}  // namespace bk
