// Every operation that writes the day's ledger goes through one commit: whatever refuses it
// (a ledger that cannot be read, a figure that would not be finite, a stored figure that
// would overflow) or makes it fail (the ledger cannot be written: locked by another program)
// says so, and leaves the disk and the lists exactly as they were.
#include <gtest/gtest.h>

#include <functional>

#include "app/columns.h"
#include "app/lists_safety_net.h"
#include "app/working_lists.h"
#include "ledger/ledger_file.h"
#include "support/memory_disk.h"
#include "support/started_program.h"

namespace bk {
namespace {

const Text kLedgerPath = "run/shuju/2016年2月28日";
const Text kListsPath = "run/shuju/工作列表.txt";

enum class Fault { Unreadable, WriteRefused, NotFinite, Overflow };

struct Case {
    const char* operation;
    Fault fault;
    const char* message;
    // Sets the fault up (after the day below), then acts as the banker would.
    std::function<void(StartedProgram&, MemoryDisk&)> arrange, act;
};

void noArrangement(StartedProgram&, MemoryDisk&) {}

// Amounts are typed as digits only: 1 and 400 zeros is more than a double holds, 1 and 308
// zeros is as much as 1e308.
const Text kInfinite = "1" + Text(400, '0');
const Text kE308 = "1" + Text(308, '0');

// The ledger with one of 甲's stored figures replaced.
void storeFor甲(MemoryDisk& disk, const Text& label, const Text& value) {
    Text& ledger = disk.files[kLedgerPath];
    const std::size_t at = ledger.find(label, ledger.find("用户名称：甲】"));
    ledger.replace(at, ledger.find("】", at) - at, label + value);
}

// A bill's bet content as it stands in the list (a state typing cannot reach).
void betOf甲(StartedProgram& p, const Text& content) {
    p.app.ui.setCell(Ctl::BillsList, 0, columnIndex(BillCol::BetContent), content);
}

void add(StartedProgram& p, MemoryDisk&, const Text& deposit) { p.add("丙", deposit, "2/5"); }
void recharge(StartedProgram& p, const Text& amount) { p.recharge(0, amount); }
void withdraw(StartedProgram& p, const Text& amount) {
    p.pickBill(0);
    p.ui.setText(Ctl::WithdrawAmountBox, amount);
    p.ui.userClick(Ctl::WithdrawButton);
}

const Case kCases[] = {
    {"add", Fault::Unreadable, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk& d) { add(p, d, "50"); }},
    {"add", Fault::WriteRefused, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk& d) { add(p, d, "50"); }},
    {"add", Fault::NotFinite, "金额超出范围！", noArrangement,
     [](StartedProgram& p, MemoryDisk& d) { add(p, d, kInfinite); }},
    // A player restored from his record: his stored balance less the stake.
    {"add", Fault::Overflow, "金额超出范围！",
     [](StartedProgram&, MemoryDisk& d) {
         d.files[kLedgerPath] += newRecordText("丙", "-1.7e308");
     },
     [](StartedProgram& p, MemoryDisk&) { p.add("丙", "1", "大" + kE308); }},
    {"recharge", Fault::Unreadable, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { recharge(p, "5"); }},
    {"recharge", Fault::WriteRefused, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { recharge(p, "5"); }},
    {"recharge", Fault::NotFinite, "金额超出范围！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { recharge(p, kInfinite); }},
    {"recharge", Fault::Overflow, "金额超出范围！",
     [](StartedProgram&, MemoryDisk& d) { storeFor甲(d, "总余额：", "1.7e308"); },
     [](StartedProgram& p, MemoryDisk&) { recharge(p, kE308); }},
    {"withdraw", Fault::Unreadable, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { withdraw(p, "5"); }},
    {"withdraw", Fault::WriteRefused, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { withdraw(p, "5"); }},
    // A withdrawal is at most the balance shown, so its figures are always finite, and it
    // moves the stored balance down by no more than that: neither can overflow.
    {"settle all", Fault::Unreadable, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { p.settleAll(); }},
    {"settle all", Fault::WriteRefused, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { p.settleAll(); }},
    {"settle all", Fault::NotFinite, "金额超出范围！",
     [](StartedProgram& p, MemoryDisk&) { betOf甲(p, "大" + kInfinite); },
     [](StartedProgram& p, MemoryDisk&) { p.settleAll(); }},
    {"settle all", Fault::Overflow, "金额超出范围！",
     [](StartedProgram& p, MemoryDisk& d) {
         betOf甲(p, "1/" + kE308);
         storeFor甲(d, "下注总额：", "1.7e308");
     },
     [](StartedProgram& p, MemoryDisk&) { p.settleAll(); }},
    {"settle one", Fault::Unreadable, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { p.settleOne(0); }},
    {"settle one", Fault::WriteRefused, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { p.settleOne(0); }},
    {"settle one", Fault::NotFinite, "金额超出范围！",
     [](StartedProgram& p, MemoryDisk&) { betOf甲(p, "大" + kInfinite); },
     [](StartedProgram& p, MemoryDisk&) { p.settleOne(0); }},
    {"settle one", Fault::Overflow, "金额超出范围！",
     [](StartedProgram& p, MemoryDisk& d) {
         betOf甲(p, "1/" + kE308);
         storeFor甲(d, "下注总额：", "1.7e308");
     },
     [](StartedProgram& p, MemoryDisk&) { p.settleOne(0); }},
    {"delete all", Fault::WriteRefused, "数据保存失败！", noArrangement,
     [](StartedProgram& p, MemoryDisk&) { p.menu(Ctl::BillsList, "全部删除"); }},
    {"undo", Fault::Unreadable, "数据已变化，无法撤销！",
     [](StartedProgram& p, MemoryDisk&) { p.settleAll(); },
     [](StartedProgram& p, MemoryDisk&) { p.undo(); }},
    {"undo", Fault::WriteRefused, "数据保存失败！",
     [](StartedProgram& p, MemoryDisk&) { p.settleAll(); },
     [](StartedProgram& p, MemoryDisk&) { p.undo(); }},
};

struct Snapshot {
    std::map<Text, Text> files;  // every file but the lists'
    WorkingLists listsOnDisk, lists;
    bool undoable = false;
};

Snapshot snapshot(StartedProgram& p, MemoryDisk& disk) {
    p.log->drain();
    Snapshot s;
    s.files = disk.files;
    s.files.erase(kListsPath);
    SavedLists saved;
    EXPECT_TRUE(parseSavedLists(disk.files[kListsPath], saved));
    s.listsOnDisk = saved.lists;
    s.lists = captureWorkingLists(p.app);
    s.undoable = p.app.undo.has_value();
    return s;
}

TEST(DayCommit, RefusedOrFailedOperationsChangeNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.operation) + ", fault " + std::to_string(int(c.fault)));
        MemoryDisk disk;
        StartedProgram p(disk);
        p.add("甲", "100", "1/10");
        p.add("乙", "100", "大20");
        p.draw("38085");
        c.arrange(p, disk);
        if (c.fault == Fault::Unreadable) disk.unreadable.insert(kLedgerPath);
        if (c.fault == Fault::WriteRefused) disk.refusedPaths.insert(kLedgerPath);
        const Snapshot before = snapshot(p, disk);

        c.act(p, disk);
        ASSERT_FALSE(p.ui.messages().empty());
        EXPECT_EQ(p.lastMessage(), c.message);
        const Snapshot after = snapshot(p, disk);
        EXPECT_EQ(after.files, before.files);
        EXPECT_TRUE(after.lists == before.lists);
        // The lists as the banker sees them are what the disk keeps.
        EXPECT_TRUE(after.listsOnDisk == after.lists);
        EXPECT_EQ(after.undoable, before.undoable);
    }
}

// Once the ledger can be written again, the same settlement goes through, and the day ends
// as if the failure had never been: nothing was left half-done in its way.
TEST(DayCommit, AFailedSettlementCanBeMadeOnceTheLedgerIsFree) {
    const auto day = [](bool failFirst) {
        MemoryDisk disk;
        StartedProgram p(disk);
        p.add("甲", "100", "1/10");
        p.draw("38085");
        if (failFirst) {
            disk.refusedPaths.insert(kLedgerPath);
            p.settleAll();
            EXPECT_EQ(p.lastMessage(), "数据保存失败！");
            disk.refusedPaths.clear();
        }
        p.settleAll();
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);
        EXPECT_EQ(p.ui.rowCount(Ctl::BillStatsList), 1);
        std::map<Text, Text> files = disk.files;
        files.erase(kListsPath);
        return files;
    };
    EXPECT_EQ(day(true), day(false));
}

// A settlement after midnight writes the file of the day before (bills added then) and
// today's (players added since). When today's cannot be written, the day before's is put
// back as it was: nothing of the settlement is anywhere.
TEST(DayCommit, ASettlementAcrossMidnightIsWrittenWholeOrNotAtAll) {
    MemoryDisk disk;
    StartedProgram p(disk, DateTime{2016, 2, 28, 23, 30, 0});
    p.add("甲", "100", "1/10");
    p.clock.set({2016, 2, 29, 0, 10, 0});
    p.add("丙", "30", "小5");
    p.draw("38085");
    const Text today = "run/shuju/2016年2月29日";
    disk.refusedPaths.insert(today);
    const Snapshot before = snapshot(p, disk);
    p.settleAll();
    EXPECT_EQ(p.lastMessage(), "数据保存失败！");
    const Snapshot after = snapshot(p, disk);
    EXPECT_EQ(after.files, before.files);
    EXPECT_TRUE(after.lists == before.lists);

    disk.refusedPaths.clear();
    p.settleAll();
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);
    EXPECT_NE(disk.files[kLedgerPath].find("用户名称：甲】\r\n押金：100】\r\n总余额：90】"),
              Text::npos);
    EXPECT_NE(disk.files[today].find("用户名称：丙】\r\n押金：30】\r\n总余额：25】"), Text::npos);
}

}  // namespace
}  // namespace bk
