// "撤销" after 计算, 单个计算 and "全部删除": everything the operation changed is as it was,
// the files byte for byte and the lists cell for cell; and it is refused, changing nothing,
// once anything else has changed the lists, the ledger or the bill log. Midnight changes
// nothing: the settlement is taken back in the file it was written to.
#include <gtest/gtest.h>

#include <functional>

#include "app/columns.h"
#include "support/headless_program.h"
#include "support/started_program.h"

namespace bk {
namespace {

const Text kLedgerPath = "run/shuju/2016年2月28日";
const Text kLogPath = "run\\账单.txt";

// Everything an operation may change, and what undo must put back.
struct Everything {
    WorkingLists lists;
    int selection;
    Text drawSummary;
    Text addFields[3];
    std::optional<Text> ledger, log;

    bool operator==(const Everything& o) const {
        return lists == o.lists && selection == o.selection && drawSummary == o.drawSummary &&
               addFields[0] == o.addFields[0] && addFields[1] == o.addFields[1] &&
               addFields[2] == o.addFields[2] && ledger == o.ledger && log == o.log;
    }
};

std::optional<Text> fileOf(const MemoryDisk& disk, const Text& path) {
    auto it = disk.files.find(path);
    return it == disk.files.end() ? std::nullopt : std::optional<Text>(it->second);
}

Everything everything(StartedProgram& p, const MemoryDisk& disk) {
    p.log->drain();
    return {captureWorkingLists(p.app),
            p.ui.selectedRow(Ctl::BillsList),
            p.app.drawSummary,
            {p.ui.text(Ctl::PlayerNameEdit), p.ui.text(Ctl::DepositEdit),
             p.ui.text(Ctl::BetContentEdit)},
            fileOf(disk, kLedgerPath),
            fileOf(disk, kLogPath)};
}

// A day under way: three open bills (one restored after an earlier settlement, so its gain
// and stake cells hold figures), a statistics row, a ResultLog line, an earlier bill log, and
// the add fields holding what was last typed.
void dayUnderWay(StartedProgram& p, MemoryDisk& disk) {
    disk.files[kLogPath] = "earlier entries\r\n";
    p.add("甲", "100", "大10 1/5");
    p.add("乙", "50", "小5");
    p.add("丙", "200", "3/10");
    p.draw("38085");
    p.settleOne(2);
    p.add("丙", "1", "二连80/5");
    p.pickBill(1);
    p.add("丁", "80", "单10");
    p.draw("12347");
}

struct Operation {
    const char* what;
    std::function<void(StartedProgram&, MemoryDisk&)> run;
    const char* question;
    bool logged;
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> ops = {
        {"计算", [](StartedProgram& p, MemoryDisk&) { p.settleAll(); }, "确定撤销上次结算吗？",
         true},
        {"单个计算", [](StartedProgram& p, MemoryDisk&) { p.settleOne(1); }, "确定撤销上次结算吗？",
         true},
        {"全部删除", [](StartedProgram& p, MemoryDisk&) { p.menu(Ctl::BillsList, "全部删除"); },
         "确定撤销全部删除吗？", false},
        // The day's file did not exist: it is made empty, and undo takes it away again.
        {"全部删除 without a ledger file",
         [](StartedProgram& p, MemoryDisk&) { p.menu(Ctl::BillsList, "全部删除"); },
         "确定撤销全部删除吗？", false},
    };
    return ops;
}

TEST(Undo, PutsBackEverythingTheOperationChanged) {
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.what);
        MemoryDisk disk;
        StartedProgram p(disk);
        dayUnderWay(p, disk);
        if (std::string(op.what).find("without") != std::string::npos)
            disk.files.erase(kLedgerPath);
        const Everything before = everything(p, disk);
        ASSERT_EQ(before.lists.bills.size(), 4u);
        ASSERT_EQ(before.lists.stats.size(), 1u);

        op.run(p, disk);
        const Everything after = everything(p, disk);
        EXPECT_NE(after.lists.bills, before.lists.bills);
        EXPECT_NE(after.ledger, before.ledger);
        EXPECT_EQ(after.log != before.log, op.logged);

        const std::size_t shown = p.ui.messages().size();
        p.undo();
        ASSERT_EQ(p.ui.messages().size(), shown + 1);
        EXPECT_EQ(p.ui.messages().back().text, op.question);
        EXPECT_TRUE(p.ui.messages().back().yesNo);
        EXPECT_EQ(p.ui.messages().back().defaultAnswer, DefaultAnswer::No);
        EXPECT_TRUE(everything(p, disk) == before);
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 4);
        Colour text = 0, background = 0;
        EXPECT_TRUE(p.ui.drawnColours(Ctl::BillsList, 2, 0, text, background));
        EXPECT_EQ(text, rgb(255, 255, 255));

        // One step only: the undo is not itself undone.
        p.undo();
        EXPECT_EQ(p.lastMessage(), "没有可以撤销的操作！");
        EXPECT_TRUE(everything(p, disk) == before);

        // The lists on disk are those on screen.
        StartedProgram again(disk);
        EXPECT_TRUE(again.answerStart(true));
        EXPECT_EQ(captureWorkingLists(again.app), before.lists);
    }
}

// Settling again after an undo gives the same files as settling the first time.
TEST(Undo, SettlingAgainAfterUndoGivesTheSameDay) {
    MemoryDisk disk;
    StartedProgram p(disk);
    dayUnderWay(p, disk);
    p.settleAll();
    const Everything first = everything(p, disk);
    p.undo();
    p.settleAll();
    EXPECT_TRUE(everything(p, disk) == first);
}

struct Later {
    const char* what;
    std::function<void(StartedProgram&, MemoryDisk&)> change;
    const char* message;
};

TEST(Undo, RefusedOnceAnythingElseChanged) {
    const std::vector<Later> laters = {
        {"an add", [](StartedProgram& p, MemoryDisk&) { p.add("戊", "30", "龙5"); },
         "没有可以撤销的操作！"},
        {"a recharge", [](StartedProgram& p, MemoryDisk&) { p.recharge(0, "5"); },
         "没有可以撤销的操作！"},
        {"a withdrawal",
         [](StartedProgram& p, MemoryDisk&) {
             p.pickBill(0);
             p.ui.setText(Ctl::WithdrawAmountBox, "5");
             p.ui.userClick(Ctl::WithdrawButton);
         },
         "没有可以撤销的操作！"},
        {"a statistics row deleted",
         [](StartedProgram& p, MemoryDisk&) { p.menu(Ctl::BillStatsList, "点击全部清空"); },
         "没有可以撤销的操作！"},
        {"text typed into ResultLog",
         [](StartedProgram& p, MemoryDisk&) {
             p.ui.userFocus(Ctl::ResultLog);
             p.ui.userType("x");
         },
         "没有可以撤销的操作！"},
        {"the ledger edited outside",
         [](StartedProgram&, MemoryDisk& disk) { disk.files[kLedgerPath] += "\r\n"; },
         "数据已变化，无法撤销！"},
        {"the ledger removed outside",
         [](StartedProgram&, MemoryDisk& disk) { disk.files.erase(kLedgerPath); },
         "数据已变化，无法撤销！"},
        {"the bill log's entry edited outside",
         [](StartedProgram&, MemoryDisk& disk) { disk.files[kLogPath][0] = 'X'; },
         "数据已变化，无法撤销！"},
        {"the bill log edited below the entry",
         [](StartedProgram&, MemoryDisk& disk) { disk.files[kLogPath].back() = 'X'; },
         "数据已变化，无法撤销！"},
    };
    for (const Later& later : laters) {
        SCOPED_TRACE(later.what);
        MemoryDisk disk;
        StartedProgram p(disk);
        dayUnderWay(p, disk);
        p.settleOne(1);  // bills stay open for the later changes
        later.change(p, disk);
        const Everything before = everything(p, disk);
        p.undo();
        EXPECT_EQ(p.lastMessage(), later.message);
        EXPECT_TRUE(everything(p, disk) == before);
    }
}

// The evening runs past midnight: a settlement made before it is taken back after it, in the
// file of the day it was written to, and no file is made for the new day.
TEST(Undo, AfterMidnightInTheFileItWasWrittenTo) {
    MemoryDisk disk;
    StartedProgram p(disk);
    dayUnderWay(p, disk);
    const Everything before = everything(p, disk);
    p.settleAll();
    p.clock.set({2016, 2, 29, 0, 0, 1});
    p.undo();
    EXPECT_EQ(p.lastMessage(), "确定撤销上次结算吗？");
    EXPECT_TRUE(everything(p, disk) == before);
    EXPECT_EQ(disk.files.count("run/shuju/2016年2月29日"), 0u);
}

// A second settlement is the one taken back; the first then stays.
TEST(Undo, OnlyTheLastSettlementIsTakenBack) {
    MemoryDisk disk;
    StartedProgram p(disk);
    dayUnderWay(p, disk);
    p.settleOne(0);
    const Everything afterFirst = everything(p, disk);
    p.settleAll();
    p.menu(Ctl::BillStatsList, "撤销");
    EXPECT_TRUE(everything(p, disk) == afterFirst);
    p.undo();
    EXPECT_EQ(p.lastMessage(), "没有可以撤销的操作！");
    EXPECT_TRUE(everything(p, disk) == afterFirst);
}

// Answering No (the default) changes nothing, and the operation can still be taken back.
TEST(Undo, NoKeepsTheOperation) {
    MemoryDisk disk;
    StartedProgram p(disk);
    dayUnderWay(p, disk);
    const Everything before = everything(p, disk);
    p.settleAll();
    const Everything after = everything(p, disk);
    p.answer = false;
    p.undo();
    EXPECT_EQ(p.lastMessage(), "确定撤销上次结算吗？");
    EXPECT_TRUE(everything(p, disk) == after);
    p.answer = true;
    p.undo();
    EXPECT_TRUE(everything(p, disk) == before);
}

// A ledger that cannot be put back leaves the settlement standing, lists and files alike,
// and says so; once the disk takes writes again the undo goes through.
TEST(Undo, LedgerThatCannotBeWrittenKeepsTheSettlement) {
    MemoryDisk disk;
    StartedProgram p(disk);
    dayUnderWay(p, disk);
    const Everything before = everything(p, disk);
    p.settleAll();
    const Everything after = everything(p, disk);
    disk.refuseWrites = true;
    p.undo();
    EXPECT_EQ(p.lastMessage(), "数据保存失败！");
    EXPECT_TRUE(everything(p, disk) == after);
    disk.refuseWrites = false;
    p.undo();
    EXPECT_TRUE(everything(p, disk) == before);
}

}  // namespace
}  // namespace bk
