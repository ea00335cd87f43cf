// The working lists on disk: the file gives back every byte of every cell, a file that is not
// whole is never taken for one, and at start the state is offered, kept aside or finished as
// the disk says.
#include <gtest/gtest.h>

#include "app/columns.h"
#include "ledger/ledger_file.h"
#include "support/headless_program.h"
#include "support/started_program.h"
#include "support/working_day.h"

namespace bk {
namespace {

const Text kLedgerPath = "run/shuju/2016年2月28日";
const Text kListsPath = "run/shuju/工作列表.txt";
const Text kPendingPath = "run/shuju/工作列表.txt.pending";
const Text kBackup1 = "run/shuju/工作列表.备份1.txt";

// Cells a banker's day can hold: line breaks (ResultLog), blanks at either end, the byte 0x5C
// as the second byte of a character, digits that look like a length, empty cells.
SavedLists awkward() {
    SavedLists s;
    s.sequence = 42;
    s.day = DateTime{2016, 2, 28};
    std::vector<Text> bill(9);
    bill[0] = "甲\x81\x5C";
    bill[1] = " 100 ";
    bill[3] = "3/10\r\n大5";
    bill[7] = "12 end\r\n";
    s.lists.bills = {bill, std::vector<Text>(9)};
    s.lists.billColours = {{0, 0, rgb(255, 255, 255), rgb(1, 2, 3)}, {7, 5, 0xFFFFFF, 0}};
    s.lists.stats = {{"1", "甲", "110", "3-8-0-8-5  大  单  虎", "3/10", "10"}};
    s.lists.resultLog = "3-8-0-8-5  大  单  虎\r\n\r\nend\r\n";
    return s;
}

TEST(SavedListsFile, GivesBackEveryCell) {
    SavedLists plain = awkward();
    SavedLists awaiting = awkward();
    awaiting.awaitsLedger = true;
    awaiting.awaits = {{kLedgerPath, false, 1234, 18446744073709551557ull}};
    SavedLists removing = awkward();
    removing.awaitsLedger = true;
    removing.awaits = {{kLedgerPath, true, 0, 0}};
    // A settlement after midnight writes the day before's file and today's.
    SavedLists twoFiles = awaiting;
    twoFiles.awaits.push_back({"run/shuju/2016年2月29日", false, 99, 7});
    for (const SavedLists& s : {plain, awaiting, removing, twoFiles, SavedLists{}}) {
        SavedLists back;
        ASSERT_TRUE(parseSavedLists(savedListsText(s), back));
        EXPECT_EQ(back.sequence, s.sequence);
        EXPECT_EQ(back.day.year, s.day.year);
        EXPECT_EQ(back.day.day, s.day.day);
        EXPECT_EQ(back.awaitsLedger, s.awaitsLedger);
        ASSERT_EQ(back.awaits.size(), s.awaits.size());
        for (std::size_t k = 0; k < s.awaits.size(); ++k) {
            EXPECT_EQ(back.awaits[k].path, s.awaits[k].path);
            EXPECT_EQ(back.awaits[k].missing, s.awaits[k].missing);
            EXPECT_EQ(back.awaits[k].size, s.awaits[k].size);
            EXPECT_EQ(back.awaits[k].hash, s.awaits[k].hash);
        }
        EXPECT_EQ(back.lists, s.lists);
    }
}

TEST(SavedListsFile, OnlyAWholeFileIsTaken) {
    const Text whole = savedListsText(awkward());
    SavedLists back;
    // Cut anywhere, it is refused.
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(parseSavedLists(whole.substr(0, n), back)) << n;
    const std::vector<std::pair<Text, Text>> damages = {
        {"sequence 42", "sequence x"},
        {"BillsList 2 9", "BillsList 3 9"},
        {"colours 2", "colours 3"},
        {"\r\nend\r\n", "\r\nEnd\r\n"},
        {"BillStatsList 1 6", "BillStatsList 1 7"},
        {"Brackenmoor", "brackenmoor"},
        {"9 3/10\r\n大5", "10 3/10\r\n大5"},
    };
    for (const auto& d : damages) {
        Text damaged = whole;
        const std::size_t at = damaged.rfind(d.first);
        ASSERT_NE(at, Text::npos) << d.first;
        damaged.replace(at, d.first.size(), d.second);
        EXPECT_FALSE(parseSavedLists(damaged, back)) << d.second;
    }
    // Bytes after the end are what a crash left of a change block: the state stands without
    // them.
    SavedListsTail tail;
    ASSERT_TRUE(parseSavedLists(whole + "change 43 1", back, &tail));
    EXPECT_TRUE(tail.torn);
    EXPECT_EQ(tail.blocks, 0);
    EXPECT_TRUE(back.lists == awkward().lists);
}

Text listsOn(const WorkingLists& lists, DateTime day, long long sequence = 1) {
    SavedLists s;
    s.sequence = sequence;
    s.day = day;
    s.lists = lists;
    return savedListsText(s);
}

WorkingLists someLists(const Text& name) {
    WorkingLists l;
    l.bills = {{name, "100", "", "大10", "", "100", "", "可以自定义", "90"}};
    l.billColours = {{0, 0, rgb(255, 255, 255), rgb(9, 9, 9)}};
    l.resultLog = "1-2-3-4-7  大  单  虎\r\n";
    return l;
}

// What start-up makes of the files a previous run left.
TEST(SavedListsStart, OffersOnlyAWholeStateOfTodayOrAnEarlierDay) {
    const DateTime today{2016, 2, 28};
    struct Case {
        const char* what;
        std::map<Text, Text> files;
        const char* question;                 // none: not asked
        std::optional<WorkingLists> offered;  // what the lists show after Yes
        std::optional<Text> backup1;
    };
    const Text todays = listsOn(someLists("甲"), today);
    const Text yesterdays = listsOn(someLists("乙"), {2016, 2, 27});
    const Text tomorrows = listsOn(someLists("乙"), {2016, 2, 29});
    const char* const asked = "恢复上次未结算的账单和统计吗？";
    const Text damaged = todays.substr(0, todays.size() - 3);
    const Text empty = listsOn(WorkingLists{}, today);
    const Text ledger = newRecordText("甲", "100");
    SavedLists pending;
    pending.sequence = 2;
    pending.day = today;
    pending.lists = someLists("丙");
    pending.awaitsLedger = true;
    pending.awaits = {ledgerFingerprint(kLedgerPath, ledger)};
    const Text pendingText = savedListsText(pending);
    const std::vector<Case> cases = {
        {"today's", {{kListsPath, todays}}, asked, someLists("甲"), std::nullopt},
        // An evening that ran past midnight.
        {"an earlier day's",
         {{kListsPath, yesterdays}},
         "恢复2016年2月27日未结算的账单和统计吗？",
         someLists("乙"),
         std::nullopt},
        {"a day still to come (a clock set back)",
         {{kListsPath, tomorrows}},
         nullptr,
         std::nullopt,
         tomorrows},
        {"not whole", {{kListsPath, damaged}}, nullptr, std::nullopt, damaged},
        {"empty", {{kListsPath, empty}}, nullptr, std::nullopt, std::nullopt},
        {"a pending state whose ledger was written",
         {{kListsPath, todays}, {kPendingPath, pendingText}, {kLedgerPath, ledger}},
         asked,
         someLists("丙"),
         std::nullopt},
        {"a pending state whose ledger was not",
         {{kListsPath, todays}, {kPendingPath, pendingText}, {kLedgerPath, ledger + "x"}},
         asked,
         someLists("甲"),
         std::nullopt},
        {"a pending state older than the state",
         {{kListsPath, listsOn(someLists("甲"), today, 3)},
          {kPendingPath, pendingText},
          {kLedgerPath, ledger}},
         asked,
         someLists("甲"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDisk disk;
        disk.files = c.files;
        StartedProgram p(disk);
        EXPECT_EQ(p.answerStart(true), c.question != nullptr);
        if (c.question) {
            EXPECT_EQ(p.ui.messages()[0].text, c.question);
            EXPECT_EQ(p.ui.messages()[0].defaultAnswer, DefaultAnswer::Yes);
        }
        EXPECT_EQ(captureWorkingLists(p.app), c.offered.value_or(WorkingLists{}));
        EXPECT_EQ(disk.files.count(kPendingPath), 0u);
        EXPECT_EQ(
            disk.files.count(kBackup1) ? std::optional<Text>(disk.files[kBackup1]) : std::nullopt,
            c.backup1);
        if (c.backup1) {
            EXPECT_EQ(disk.files.count(kListsPath), 0u);
        }
    }
}

// No: the lists start empty and the state is kept aside, each time in a file of its own;
// nothing is written at exit.
TEST(SavedListsStart, NoKeepsTheStateAside) {
    MemoryDisk disk;
    {
        StartedProgram p(disk);
        p.add("甲", "100", "大10");
    }
    const Text first = disk.files[kListsPath];
    {
        StartedProgram p(disk);
        EXPECT_TRUE(p.answerStart(false));
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);
        EXPECT_EQ(disk.files[kBackup1], first);
        EXPECT_EQ(disk.files.count(kListsPath), 0u);
        p.add("乙", "50", "小5");
        const int writes = disk.writes;
        p.ui.closeMainWindow();
        EXPECT_EQ(disk.writes, writes);
    }
    {
        StartedProgram p(disk);
        EXPECT_TRUE(p.answerStart(false));
        EXPECT_EQ(disk.files[kBackup1], first);
        EXPECT_NE(disk.files["run/shuju/工作列表.备份2.txt"].find("乙"), Text::npos);
    }
}

// The disk refuses the lists: the banker hears it once, not at every change, and again after
// a write has gone through in between.
TEST(SavedListsStart, AFailingDiskIsReportedOncePerSpell) {
    MemoryDisk disk;
    StartedProgram p(disk);
    p.add("甲", "100", "大10");
    disk.unreadable.insert(kLedgerPath);  // the ledger is not written: only the lists fail
    disk.refuseWrites = true;
    p.ui.setText(Ctl::ResultLog, "a");
    p.ui.setText(Ctl::ResultLog, "b");
    int failures = 0;
    for (const auto& m : p.ui.messages()) failures += m.text == "数据保存失败！";
    EXPECT_EQ(failures, 1);
    disk.refuseWrites = false;
    p.ui.setText(Ctl::ResultLog, "c");
    disk.refuseWrites = true;
    p.ui.setText(Ctl::ResultLog, "d");
    failures = 0;
    for (const auto& m : p.ui.messages()) failures += m.text == "数据保存失败！";
    EXPECT_EQ(failures, 2);
}

WorkingLists listsInFile(const Text& bytes) {
    SavedLists saved;
    EXPECT_TRUE(parseSavedLists(bytes, saved));
    return saved.lists;
}

// Each run's changes are appended to the file; read back after any run, the file holds the
// lists on screen, and it stays within a small multiple of their size however long the day.
TEST(SavedListsBlocks, TheFileHoldsTheListsAfterEveryRun) {
    MemoryDisk disk;
    StartedProgram p(disk);
    std::vector<Step> steps = workingDay();
    for (int i = 0; i < 300; ++i)
        steps.push_back(
            [i](StartedProgram& q) { q.add("客" + std::to_string(i), "100", "大10 1/5"); });
    steps.push_back([](StartedProgram& q) { q.ui.setText(Ctl::ResultLog, "晚上\r\n"); });
    steps.push_back([](StartedProgram& q) { q.settleAll(); });
    int appended = 0;
    Text before;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "step " << k + 1);
        steps[k](p);
        const Text& file = disk.files[kListsPath];
        EXPECT_TRUE(listsInFile(file) == captureWorkingLists(p.app));
        if (!before.empty() && file.size() > before.size() &&
            file.compare(0, before.size(), before) == 0)
            ++appended;
        SavedLists now;
        now.lists = captureWorkingLists(p.app);
        EXPECT_LE(file.size(), 2 * savedListsText(now).size() + 20 * 1024);
        before = file;
    }
    EXPECT_GT(appended, 250);
}

// A crash part-way through an append leaves the start of a block: the file reads as it was
// before that block, cut at any byte.
TEST(SavedListsBlocks, ATornBlockLeavesTheStateBeforeIt) {
    MemoryDisk disk;
    StartedProgram p(disk);
    p.add("甲", "100", "大10");
    p.ui.setText(Ctl::ResultLog, "甲\r\n");
    const Text before = disk.files[kListsPath];
    const WorkingLists listsBefore = captureWorkingLists(p.app);
    p.ui.setText(Ctl::ResultLog, "甲\r\n12 change 3 4 5\r\n");
    const Text after = disk.files[kListsPath];
    ASSERT_GT(after.size(), before.size());
    ASSERT_EQ(after.compare(0, before.size(), before), 0);
    EXPECT_TRUE(listsInFile(after) == captureWorkingLists(p.app));
    for (std::size_t n = before.size() + 1; n < after.size(); ++n) {
        SavedLists back;
        SavedListsTail tail;
        ASSERT_TRUE(parseSavedLists(after.substr(0, n), back, &tail)) << n;
        EXPECT_TRUE(back.lists == listsBefore) << n;
    }
    // A whole block that does not follow the state it was written after is not taken.
    Text renumbered = after;
    const std::size_t at = renumbered.find("change ", before.size());
    ASSERT_NE(at, Text::npos);
    renumbered.replace(at, 7, "change 9");
    SavedListsTail tail;
    SavedLists back;
    ASSERT_TRUE(parseSavedLists(renumbered, back, &tail));
    EXPECT_TRUE(back.lists == listsBefore);
    EXPECT_TRUE(tail.torn);
}

// A block written before a ledger write counts at start only with that ledger on the disk,
// unless a later block confirmed it: the ledger edited by hand after the program ended does
// not take the lists back.
TEST(SavedListsBlocks, ALedgerEditedAfterTheRunKeepsTheLists) {
    MemoryDisk disk;
    {
        StartedProgram p(disk);
        p.add("甲", "100", "大10");
        p.add("乙", "50", "小5");
    }
    disk.files[kLedgerPath] += newRecordText("丙", "10");
    StartedProgram again(disk);
    EXPECT_TRUE(again.answerStart(true));
    EXPECT_EQ(again.ui.rowCount(Ctl::BillsList), 2);
}

}  // namespace
}  // namespace bk
