// Every handler run paints each list it changed once, however many rows it changed: the
// run is one batch of row changes. What a run changed before it shows a message box is
// painted before the box.
#include <gtest/gtest.h>

#include <functional>

#include "../support/headless_program.h"
#include "../support/started_program.h"

namespace bk {
namespace {

struct Repaints {
    int bills;
    int stats;
};

// Three bills on the draw 3 8 0 8 5; the second one selected, so that settling it raises the
// selection handlers in the middle of the run.
struct Day {
    Day() {
        p.add("甲", "100", "3/10");
        p.add("乙", "100", "大20 1/5");
        p.add("丙", "100", "二连80/5");
        const Ctl boxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                              Ctl::DigitBox5};
        const char* digits[5] = {"3", "8", "0", "8", "5"};
        for (int i = 0; i < 5; ++i) p.ui.setText(boxes[i], digits[i]);
        p.pickBill(1);
    }
    Repaints now() const {
        return {p.ui.redrawCount(Ctl::BillsList), p.ui.redrawCount(Ctl::BillStatsList)};
    }

    HeadlessProgram p;
};

TEST(ListRepaint, EachHandlerRunPaintsEveryListItChangedOnce) {
    struct Case {
        const char* what;
        std::function<void(HeadlessProgram&)> run;
        Repaints repaints;
        int billsLeft;
    };
    const Case cases[] = {
        // A new row, its cells and the six colours of its first columns.
        {"adding a bill", [](HeadlessProgram& q) { q.add("丁", "100", "和10"); }, {1, 0}, 4},
        {"settling all bills",
         [](HeadlessProgram& q) { q.ui.userClick(Ctl::CalculateButton); },
         {1, 1},
         0},
        {"settling the selected bill",
         [](HeadlessProgram& q) { q.ui.userClick(Ctl::SingleCalculateButton); },
         {1, 1},
         2},
        {"全部删除",
         [](HeadlessProgram& q) {
             q.ui.queueAnswer(true);
             q.ui.userRightClick(Ctl::BillsList);
             q.ui.userChooseMenu("全部删除");
         },
         {1, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Day day;
        const Repaints before = day.now();
        c.run(day.p);
        EXPECT_EQ(day.p.ui.rowCount(Ctl::BillsList), c.billsLeft);
        EXPECT_EQ(day.now().bills - before.bills, c.repaints.bills);
        EXPECT_EQ(day.now().stats - before.stats, c.repaints.stats);
    }
}

TEST(ListRepaint, ClearingTheStatisticsRowsPaintsThemOnce) {
    Day day;
    HeadlessProgram& p = day.p;
    p.ui.userClick(Ctl::CalculateButton);
    ASSERT_EQ(p.ui.rowCount(Ctl::BillStatsList), 3);
    const Repaints before = day.now();
    p.ui.userRightClick(Ctl::BillStatsList);
    p.ui.userChooseMenu("点击全部清空");
    EXPECT_EQ(p.ui.rowCount(Ctl::BillStatsList), 0);
    EXPECT_EQ(day.now().stats - before.stats, 1);
}

TEST(ListRepaint, TheStatisticsWindowIsPaintedOnceFilled) {
    Day day;
    HeadlessProgram& p = day.p;
    int rows = -1, repaints = -1;
    p.ui.hooks.modalLoop = [&] {
        rows = p.ui.rowCount(Ctl::PlayerStatsList);
        repaints = p.ui.redrawCount(Ctl::PlayerStatsList);
    };
    p.ui.userClick(Ctl::StatisticsButton);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(repaints, 1);
}

TEST(ListRepaint, AFailedSettlementRepaintsNothing) {
    Day day;
    HeadlessProgram& p = day.p;
    // The ledger cannot be written: the settlement says so and changes nothing, so no list
    // is repainted, neither before the message nor after it.
    p.disk.refuseWrites = true;
    const Repaints before = day.now();
    Repaints atMessage{-1, -1};
    p.ui.hooks.messageShown = [&](const Text&, bool) { atMessage = day.now(); };
    p.ui.userClick(Ctl::CalculateButton);
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(atMessage.bills - before.bills, 0);
    EXPECT_EQ(atMessage.stats - before.stats, 0);
    EXPECT_EQ(day.now().bills - before.bills, 0);
    EXPECT_EQ(day.now().stats - before.stats, 0);
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 3);
}

// Putting many rows back is one batch of row changes too: the lists taken back at start and
// a large settlement undone paint each list once, not once a row.
TEST(ListRepaint, RestoringAndUndoingPaintEachListOnce) {
    MemoryDisk disk;
    {
        StartedProgram p(disk);
        for (int i = 0; i < 40; ++i) p.add("客" + std::to_string(i), "100", "大10 1/5");
        p.draw("38085");
        p.settleOne(0);
    }
    StartedProgram again(disk);
    auto repaints = [&] {
        return Repaints{again.ui.redrawCount(Ctl::BillsList),
                        again.ui.redrawCount(Ctl::BillStatsList)};
    };
    Repaints before = repaints();
    ASSERT_TRUE(again.answerStart(true));
    ASSERT_EQ(again.ui.rowCount(Ctl::BillsList), 39);
    EXPECT_EQ(repaints().bills - before.bills, 1);
    EXPECT_EQ(repaints().stats - before.stats, 1);

    again.draw("12347");
    again.settleAll();
    ASSERT_EQ(again.ui.rowCount(Ctl::BillsList), 0);
    before = repaints();
    again.undo();
    ASSERT_EQ(again.ui.rowCount(Ctl::BillsList), 39);
    EXPECT_EQ(repaints().bills - before.bills, 1);
    EXPECT_EQ(repaints().stats - before.stats, 1);
}

}  // namespace
}  // namespace bk
