// The working lists on disk: the file gives back every byte of every cell, a file that is not
// whole is never taken for one, and at start the state is offered, kept aside or finished as
// the disk says.
#include <gtest/gtest.h>

#include "app/columns.h"
#include "ledger/ledger_file.h"
#include "support/crashing_disk.h"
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

// An undo step holding what a day may: the lists before, the add fields, the ledger's bytes
// and the bill-log entry.
UndoRecord someUndo() {
    UndoRecord u;
    u.kind = UndoRecord::Kind::Settlement;
    u.lists = awkward().lists;
    u.billsSelection = 1;
    u.drawSummary = " 大  单  虎";
    u.addFields = std::array<Text, 3>{"甲", "", "3/10\r\n"};
    u.ledgers = {{kLedgerPath, newRecordText("甲", "100"), fingerprintOf(Text("after"))},
                 {"run/shuju/2016年2月29日", std::nullopt, fingerprintOf(Text("new"))}};
    u.logEntry = "账单：\r\n";
    return u;
}

TEST(SavedListsFile, GivesBackEveryCell) {
    SavedLists plain = awkward();
    SavedLists awaiting = awkward();
    awaiting.awaitsLedger = true;
    awaiting.awaits = {
        {kLedgerPath, fingerprintOf(Text("before")), {true, false, 1234, 18446744073709551557ull}}};
    SavedLists removing = awkward();
    removing.awaitsLedger = true;
    removing.awaits = {{kLedgerPath, fingerprintOf(Text("before")), fingerprintOf(std::nullopt)}};
    // A settlement after midnight writes the day before's file and today's.
    SavedLists twoFiles = awaiting;
    twoFiles.awaits.push_back(
        {"run/shuju/2016年2月29日", fingerprintOf(std::nullopt), fingerprintOf(Text("x"))});
    SavedLists undoable = awkward();
    undoable.undo = someUndo();
    SavedLists undoDeleteAll = awkward();
    undoDeleteAll.undo = someUndo();
    undoDeleteAll.undo->kind = UndoRecord::Kind::DeleteAll;
    undoDeleteAll.undo->billsSelection = -1;
    undoDeleteAll.undo->addFields.reset();
    undoDeleteAll.undo->ledgers.resize(1);
    undoDeleteAll.undo->ledgers[0].before.reset();
    undoDeleteAll.undo->logEntry.reset();
    for (const SavedLists& s :
         {plain, awaiting, removing, twoFiles, undoable, undoDeleteAll, SavedLists{}}) {
        SavedLists back;
        ASSERT_TRUE(parseSavedLists(savedListsText(s), back));
        EXPECT_EQ(back.sequence, s.sequence);
        EXPECT_EQ(back.day.year, s.day.year);
        EXPECT_EQ(back.day.day, s.day.day);
        EXPECT_EQ(back.awaitsLedger, s.awaitsLedger);
        ASSERT_EQ(back.awaits.size(), s.awaits.size());
        for (std::size_t k = 0; k < s.awaits.size(); ++k) {
            // A mark names the ledger by its day, never by a path.
            EXPECT_EQ("run/shuju/" + back.awaits[k].path, s.awaits[k].path);
            EXPECT_EQ(back.awaits[k].from, s.awaits[k].from);
            EXPECT_EQ(back.awaits[k].to, s.awaits[k].to);
        }
        EXPECT_EQ(back.lists, s.lists);
        ASSERT_EQ(back.undo.has_value(), s.undo.has_value());
        if (s.undo) {
            const UndoRecord &a = *back.undo, &b = *s.undo;
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(a.lists, b.lists);
            EXPECT_EQ(a.billsSelection, b.billsSelection);
            EXPECT_EQ(a.drawSummary, b.drawSummary);
            EXPECT_EQ(a.addFields, b.addFields);
            ASSERT_EQ(a.ledgers.size(), b.ledgers.size());
            for (std::size_t k = 0; k < a.ledgers.size(); ++k) {
                EXPECT_EQ("run/shuju/" + a.ledgers[k].path, b.ledgers[k].path);
                EXPECT_EQ(a.ledgers[k].before, b.ledgers[k].before);
                EXPECT_EQ(a.ledgers[k].after, b.ledgers[k].after);
            }
            EXPECT_EQ(a.logEntry, b.logEntry);
        }
    }
}

// A file of the first version marked a ledger write by the ledger's path: only the day's name
// at its end is taken, and a path that names no day's ledger matches none. No path read from
// a file is ever opened.
TEST(SavedListsFile, AFirstVersionMarkIsReadByTheDayAlone) {
    const std::pair<Text, Text> paths[] = {
        {"C:\\程序\\shuju\\2016年2月28日", "2016年2月28日"},
        {"/dev/zero", ""},
        {"run/shuju/2016年2月30日", ""},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.first);
        Text file = savedListsText(awkward());
        file.replace(0, 27, "Brackenmoor working lists 1");
        const Text day = "day 2016 2 28\r\n";
        file.insert(file.find(day) + day.size(),
                    "awaits 5 123\r\n" + std::to_string(p.first.size()) + " " + p.first + "\r\n");
        SavedLists back;
        ASSERT_TRUE(parseSavedLists(file, back));
        EXPECT_TRUE(back.awaitsLedger);
        ASSERT_EQ(back.awaits.size(), 1u);
        EXPECT_EQ(back.awaits[0].path, p.second);
        EXPECT_FALSE(back.awaits[0].from.known);
        EXPECT_EQ(back.awaits[0].to, (LedgerFingerprint{true, false, 5, 123}));
        EXPECT_EQ(back.lists, awkward().lists);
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

const Text kKeptAside = "上次的数据无法恢复，已另存为：";
const Text kLedgerChanged = "数据已变化，上次未结算的账单无法恢复，已另存为：";
const Text kShownBackup1 = "run\\shuju\\工作列表.备份1.txt";
const Text kShownBackup2 = "run\\shuju\\工作列表.备份2.txt";

// What start-up makes of the files a previous run left: what it offers, what it keeps aside
// (never deleted) and the one message that names what it kept for a reason the banker must
// hear of.
TEST(SavedListsStart, OffersOnlyAWholeStateOfTodayOrAnEarlierDay) {
    const DateTime today{2016, 2, 28};
    struct Case {
        const char* what;
        std::map<Text, Text> files;
        std::optional<WorkingLists> offered;  // asked, and what the lists show after Yes
        std::vector<Text> backups;            // the contents of backup 1, 2, ...
        Text message;                         // before the question, if any
    };
    const Text todays = listsOn(someLists("甲"), today);
    const Text yesterdays = listsOn(someLists("乙"), {2016, 2, 27});
    const Text tomorrows = listsOn(someLists("乙"), {2016, 2, 29});
    const Text damaged = todays.substr(0, todays.size() - 3);
    const Text empty = listsOn(WorkingLists{}, today);
    const Text before = newRecordText("甲", "100");
    const Text after = before + newRecordText("丙", "10");
    SavedLists pending;
    pending.sequence = 2;
    pending.day = today;
    pending.lists = someLists("丙");
    pending.awaitsLedger = true;
    pending.awaits = {{kLedgerPath, fingerprintOf(before), fingerprintOf(after)}};
    const Text pendingText = savedListsText(pending);
    pending.day = {2016, 2, 27};
    const Text strayPending = savedListsText(pending);
    const std::vector<Case> cases = {
        {"today's", {{kListsPath, todays}}, someLists("甲"), {}, ""},
        // An evening that ran past midnight: offered as that day's.
        {"an earlier day's", {{kListsPath, yesterdays}}, someLists("乙"), {}, ""},
        {"a day still to come (a clock set back)",
         {{kListsPath, tomorrows}},
         std::nullopt,
         {tomorrows},
         ""},
        {"not whole",
         {{kListsPath, damaged}},
         std::nullopt,
         {damaged},
         kKeptAside + "\r\n" + kShownBackup1},
        {"empty", {{kListsPath, empty}}, std::nullopt, {}, ""},
        {"a pending state whose ledger was written",
         {{kListsPath, todays}, {kPendingPath, pendingText}, {kLedgerPath, after}},
         someLists("丙"),
         {},
         ""},
        {"a pending state whose ledger was not",
         {{kListsPath, todays}, {kPendingPath, pendingText}, {kLedgerPath, before}},
         someLists("甲"),
         {},
         ""},
        {"a pending state whose ledger is neither (edited since)",
         {{kListsPath, todays}, {kPendingPath, pendingText}, {kLedgerPath, after + "\r\n"}},
         std::nullopt,
         {pendingText, todays},
         kLedgerChanged + "\r\n" + kShownBackup1 + "\r\n" + kShownBackup2},
        {"a pending state of another day",
         {{kListsPath, todays}, {kPendingPath, strayPending}, {kLedgerPath, after}},
         someLists("甲"),
         {strayPending},
         kKeptAside + "\r\n" + kShownBackup1},
        {"a pending state older than the state",
         {{kListsPath, listsOn(someLists("甲"), today, 3)},
          {kPendingPath, pendingText},
          {kLedgerPath, after}},
         someLists("甲"),
         {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDisk disk;
        disk.files = c.files;
        StartedProgram p(disk);
        p.answerStart(true);
        std::vector<Text> shown;
        for (const auto& m : p.ui.messages()) shown.push_back(m.text);
        std::vector<Text> expected;
        if (!c.message.empty()) expected.push_back(c.message);
        if (c.offered)
            expected.push_back(c.files.count(kListsPath) && c.files.at(kListsPath) == yesterdays
                                   ? "恢复2016年2月27日未结算的账单和统计吗？"
                                   : "恢复上次未结算的账单和统计吗？");
        EXPECT_EQ(shown, expected);
        if (c.offered) {
            EXPECT_EQ(p.ui.messages().back().defaultAnswer, DefaultAnswer::Yes);
        }
        EXPECT_EQ(captureWorkingLists(p.app), c.offered.value_or(WorkingLists{}));
        EXPECT_EQ(disk.files.count(kPendingPath), 0u);
        for (std::size_t i = 0; i <= c.backups.size(); ++i) {
            const Text backup = "run/shuju/工作列表.备份" + std::to_string(i + 1) + ".txt";
            if (i < c.backups.size()) {
                EXPECT_EQ(disk.files[backup], c.backups[i]) << backup;
            } else {
                EXPECT_EQ(disk.files.count(backup), 0u) << backup;
            }
        }
        if (!c.offered) {
            EXPECT_EQ(disk.files.count(kListsPath),
                      c.files.count(kListsPath) && !c.backups.size() ? 1u : 0u);
        }
    }
}

// Lists read back hold only what typing lets in: a state holding anything else (a NUL, a
// broken character, a forged record in a bet content, a player listed twice) is not put back,
// where a settlement would carry it into the ledger and the bill log, but kept and named.
TEST(SavedListsStart, ListsThatTypingWouldRefuseAreKeptAside) {
    struct Case {
        const char* what;
        std::function<void(SavedLists&)> spoil;
    };
    const Case cases[] = {
        {"a NUL in a name", [](SavedLists& s) { s.lists.bills[0][0] += Text(1, '\0'); }},
        {"a lone lead byte ending a bet content",
         [](SavedLists& s) { s.lists.bills[0][3] = "大10\xB0"; }},
        {"a record forged in a bet content",
         [](SavedLists& s) {
             s.lists.bills[0][3] = "大10】\r\n\r\n用户数据：\r\n用户名称：假】\r\n押金：999999】";
         }},
        {"a field label in a deposit", [](SavedLists& s) { s.lists.bills[0][1] = "100总余额：5"; }},
        {"a line break in a hidden cell", [](SavedLists& s) { s.lists.bills[0][6] = "1\r\n"; }},
        {"a name listed twice", [](SavedLists& s) { s.lists.bills.push_back(s.lists.bills[0]); }},
        {"an empty name", [](SavedLists& s) { s.lists.bills[0][0].clear(); }},
        {"the euro sign in a statistics cell", [](SavedLists& s) { s.lists.stats[0][3] = "\x80"; }},
        {"a NUL in ResultLog", [](SavedLists& s) { s.lists.resultLog += Text(1, '\0'); }},
        {"an undo step whose ledger is not a text",
         [](SavedLists& s) { s.undo->ledgers[0].before = Text("a\0b", 3); }},
        {"an undo step whose lists hold a NUL",
         [](SavedLists& s) { s.undo->lists.bills[0][0] = Text(1, '\0'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedLists state;
        state.sequence = 4;
        state.day = DateTime{2016, 2, 28};
        state.lists = someLists("甲");
        state.lists.stats = {{"1", "乙", "110", "3-8-0-8-5  大  单  虎", "大10", "10"}};
        state.undo = someUndo();
        state.undo->lists = someLists("丁");
        c.spoil(state);
        MemoryDisk disk;
        const Text file = savedListsText(state);
        disk.files[kListsPath] = file;
        StartedProgram p(disk);
        p.answerStart(true);
        ASSERT_EQ(p.ui.messages().size(), 1u);
        EXPECT_EQ(p.ui.messages()[0].text, kKeptAside + "\r\n" + kShownBackup1);
        EXPECT_EQ(captureWorkingLists(p.app), WorkingLists{});
        EXPECT_EQ(disk.files[kBackup1], file);
        EXPECT_EQ(disk.files.count(kListsPath), 0u);
        // Nothing comes back to take back either.
        p.undo();
        EXPECT_EQ(p.lastMessage(), "没有可以撤销的操作！");
    }
}

// A settlement killed after its ledger write and before the block that confirms it: the
// settled bills never come back open. A ledger edited since (it is then neither the one
// before nor the one after) keeps the lists aside with a word; a folder moved elsewhere finds
// its ledger by the day and finishes the settlement.
TEST(SavedListsStart, ASettlementCutOffBeforeItsConfirmationIsNeverBookedTwice) {
    std::map<Text, Text> day;
    {
        CrashingDisk disk;
        StartedProgram p(disk);
        p.add("甲", "100", "大10");
        p.add("乙", "50", "小5");
        day = disk.files;
    }
    auto settle = [&](CrashingDisk& disk, int dieAfter) {
        disk.files = day;
        StartedProgram p(disk);
        p.answerStart(true);
        p.draw("38085");
        disk.dieAfter(dieAfter);
        p.settleAll();
    };
    Text settled;
    {
        CrashingDisk disk;
        settle(disk, -1);
        settled = disk.files[kLedgerPath];
        ASSERT_NE(settled.find("加成：9】"), Text::npos);
    }
    std::map<Text, Text> killed;
    for (int changes = 0; killed.empty() && changes < 40; ++changes) {
        CrashingDisk disk;
        settle(disk, changes);
        // The first write of a run goes whole to the pending file; a later one is a block.
        SavedLists last;
        if (disk.files[kLedgerPath] == settled &&
            (disk.files.count(kPendingPath) ||
             (parseSavedLists(disk.files[kListsPath], last) && last.awaitsLedger)))
            killed = disk.files;
    }
    ASSERT_FALSE(killed.empty());

    {
        SCOPED_TRACE("the ledger saved once more by an editor");
        CrashingDisk disk;
        disk.files = killed;
        disk.files[kLedgerPath] += "\r\n";
        StartedProgram p(disk);
        p.answerStart(true);
        ASSERT_EQ(p.ui.messages().size(), 1u);
        const Text& told = p.ui.messages()[0].text;
        EXPECT_EQ(told.compare(0, kLedgerChanged.size(), kLedgerChanged), 0);
        EXPECT_NE(told.find(kShownBackup1), Text::npos);
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);
        EXPECT_NE(disk.files[kBackup1].find("2 甲\r\n"), Text::npos);
        p.draw("38085");
        p.settleAll();
        EXPECT_EQ(disk.files[kLedgerPath], settled + "\r\n");
    }
    {
        SCOPED_TRACE("the program's folder moved");
        CrashingDisk disk;
        for (const auto& file : killed) disk.files["moved" + file.first.substr(3)] = file.second;
        StartedProgram p(disk, DateTime{2016, 2, 28, 12, 0, 0}, "moved");
        EXPECT_TRUE(p.answerStart(true));
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);
        EXPECT_EQ(p.ui.rowCount(Ctl::BillStatsList), 2);
        p.draw("38085");
        p.settleAll();
        EXPECT_EQ(disk.files["moved/shuju/2016年2月28日"], settled);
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
// lists on screen, and it stays within a small multiple of their size (with the undo step's)
// however long the day.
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
        // What the file holds whole: the lists, and the step 撤销 would take back.
        SavedLists now;
        now.lists = captureWorkingLists(p.app);
        if (p.app.undo && p.app.undo->revision == p.app.watch.revision()) now.undo = p.app.undo;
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
        EXPECT_FALSE(tail.damaged) << n;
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
    EXPECT_TRUE(tail.damaged);
}

// One block spoilt between good ones: the state before it may be older than the ledger, so
// nothing of the file is offered; it is kept aside whole, and the banker is told where.
TEST(SavedListsBlocks, ADamagedBlockKeepsTheFileAside) {
    MemoryDisk disk;
    {
        StartedProgram p(disk);
        p.add("甲", "100", "大10");
        p.add("乙", "50", "小5");
        p.add("丙", "200", "单10");
    }
    Text damaged = disk.files[kListsPath];
    const std::size_t first = damaged.find("\r\nchange ");
    const std::size_t second = damaged.find("\r\nchange ", first + 1);
    ASSERT_NE(second, Text::npos);
    damaged[second - 1] ^= 1;  // the last byte of a whole block
    disk.files[kListsPath] = damaged;
    StartedProgram again(disk);
    again.answerStart(true);
    ASSERT_EQ(again.ui.messages().size(), 1u);
    EXPECT_EQ(again.ui.messages()[0].text, kKeptAside + "\r\n" + kShownBackup1);
    EXPECT_EQ(again.ui.rowCount(Ctl::BillsList), 0);
    EXPECT_EQ(disk.files[kBackup1], damaged);
    EXPECT_EQ(disk.files.count(kListsPath), 0u);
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
