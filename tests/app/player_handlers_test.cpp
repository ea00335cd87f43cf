#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/columns.h"
#include "app/day_ledger.h"
#include "app/session.h"
#include "ledger/bill_log.h"
#include "ledger/ledger_file.h"
#include "support/headless_program.h"

namespace bk {
namespace {

using Messages = std::vector<Text>;

// A ledger write that fails changes nothing in the lists, and the banker is told once per
// button press.
TEST(PlayerHandlers, FailedLedgerWriteChangesNothingAndIsReportedOncePerPress) {
    HeadlessProgram p;
    p.add("甲", "100", "1/10");
    p.disk.refuseWrites = true;

    p.add("乙", "50");
    EXPECT_EQ(p.messages(), Messages{"数据保存失败！"});
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 1);
    EXPECT_EQ(p.ledger(), newRecordText("甲", "100"));

    p.pickBill(0);
    p.ui.setText(Ctl::RechargeAmountBox, "5");
    p.ui.userClick(Ctl::RechargeButton);
    p.ui.setText(Ctl::WithdrawAmountBox, "2");
    p.ui.userClick(Ctl::WithdrawButton);
    EXPECT_EQ(p.messages(), (Messages{"数据保存失败！", "数据保存失败！", "数据保存失败！"}));
    EXPECT_EQ(p.ui.text(Ctl::EditBalanceBox), "100");
    EXPECT_EQ(cellAt(p.ui, 0, BillCol::Balance), "100");
    EXPECT_EQ(p.ledger(), newRecordText("甲", "100"));

    // Modify writes no ledger, but the working lists it changes cannot be written either:
    // the first change that reaches them says so, once.
    p.ui.setText(Ctl::EditBetBox, "2/5");
    p.ui.userClick(Ctl::ModifyButton);
    p.ui.setText(Ctl::EditBetBox, "3/5");
    p.ui.userClick(Ctl::ModifyButton);
    EXPECT_EQ(p.messages().size(), 4u);
}

// The ledger is not written, so no ledger failure is reported: a player restored from his
// record. The working lists are written after it, and that failure is heard.
TEST(PlayerHandlers, NoWriteNoFailureMessage) {
    HeadlessProgram p;
    p.add("甲", "100");
    p.ui.userSelectRow(Ctl::BillsList, 0);
    p.ui.deleteRow(Ctl::BillsList, 0);
    p.disk.refuseWrites = true;
    const Text ledgerPath = p.todayPath();
    const Text ledgerBefore = p.ledger();

    p.add("甲", "999", "1/10");
    EXPECT_EQ(p.messages(), (Messages{"账号已在数据，已自动添加！", "数据保存失败！"}));
    EXPECT_EQ(p.ui.text(Ctl::DepositEdit), "100");
    EXPECT_EQ(cellAt(p.ui, 0, BillCol::Deposit), "100");
    EXPECT_EQ(cellAt(p.ui, 0, BillCol::Gain), "0");
    EXPECT_EQ(cellAt(p.ui, 0, BillCol::Remaining), "90");
    EXPECT_EQ(p.disk.files[ledgerPath], ledgerBefore);
}

// Money moved for a bill whose player has a record in no file of the evening (the day's file
// emptied by hand) would be written nowhere: refused, and nothing changes.
TEST(PlayerHandlers, MoneyForAPlayerWithoutARecordIsRefused) {
    HeadlessProgram p;
    p.add("甲", "100");
    p.disk.files[p.todayPath()] = newRecordText("乙", "5");
    p.pickBill(0);
    for (const Ctl button : {Ctl::RechargeButton, Ctl::WithdrawButton}) {
        p.ui.setText(Ctl::RechargeAmountBox, "5");
        p.ui.setText(Ctl::WithdrawAmountBox, "5");
        p.ui.userClick(button);
    }
    EXPECT_EQ(p.messages(), (Messages{"数据保存失败！", "数据保存失败！"}));
    EXPECT_EQ(cellAt(p.ui, 0, BillCol::Balance), "100");
    EXPECT_EQ(p.ledger(), newRecordText("乙", "5"));
}

// A restored player's deposit, balance and gain come from his record, whatever was typed.
TEST(PlayerHandlers, RestoredFromTheRecord) {
    HeadlessProgram p;
    p.disk.files[p.todayPath()] =
        "\r\n用户数据：\r\n用户名称：甲】\r\n押金：100】\r\n总余额：80】\r\n加成：-20】\r\n"
        "下注总额：20】\r\n\r\n2016年2月28日：充值5元\r\n";
    const Text before = p.ledger();
    p.add("甲", "7", "大5");
    EXPECT_EQ(p.messages(), Messages{"账号已在数据，已自动添加！"});
    EXPECT_EQ(p.ui.text(Ctl::DepositEdit), "100");
    const std::vector<Text> row = {"甲", "100", "", "大5", "-20", "80", "", "可以自定义", "75"};
    for (int col = 0; col < 9; ++col) EXPECT_EQ(p.ui.cell(Ctl::BillsList, 0, col), row[col]);
    EXPECT_EQ(p.ledger(), before);
}

// The same on the real disk: today's ledger name taken by a folder can be neither read nor
// written, so nobody is added.
TEST(PlayerHandlers, LedgerPathTakenByAFolder) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() /
        ("bk_ledger_" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    ASSERT_TRUE(fs::create_directory(dir));
    HeadlessUi ui;
    FixedClock clock{DateTime{2016, 2, 28, 12, 0, 0}};
    auto random = makeRandomSource(1);
    auto disk = makeSystemFileSystem();
    Session session(ui, clock, *random, *disk, dir.string(), {false});
    App& app = session.app();
    ui.createMainWindow();
    ASSERT_TRUE(disk->isDirectory(app.dataDirectory));
    ASSERT_TRUE(disk->makeDirectory(todayLedgerPath(app)));

    ui.setText(Ctl::PlayerNameEdit, "甲");
    ui.setText(Ctl::DepositEdit, "100");
    ui.userClick(Ctl::AddButton);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "数据保存失败！");
    EXPECT_EQ(ui.rowCount(Ctl::BillsList), 0);
    EXPECT_TRUE(disk->isDirectory(todayLedgerPath(app)));
    ui.closeMainWindow();
    fs::remove_all(dir);
}

TEST(PlayerHandlers, FailedBillLogWriteIsShownOnTheGuiThread) {
    HeadlessProgram p;
    p.disk.refuseWrites = true;
    {
        auto writer = makeBillLogWriter(p.app);
        writer->enqueue("one");
        writer->enqueue("two");
        writer->drain();
        EXPECT_TRUE(p.messages().empty());  // not shown from the worker itself
    }
    p.ui.runPosted();
    EXPECT_EQ(p.messages(), (Messages{"账单保存失败！", "账单保存失败！"}));
}

// A ledger that is there but cannot be read is never rewritten from an empty text (that
// would drop every record of the day), and the records it may hold are unknown: adding a
// player would show the typed deposit as the balance of a player it may know, and moving
// money would show a balance the file never gets. Each press says so, once, and nothing
// changes.
TEST(PlayerHandlers, UnreadableLedgerChangesNothing) {
    HeadlessProgram p;
    p.add("甲", "100", "1/10");
    const Text before = p.ledger();
    p.disk.unreadable.insert(p.todayPath());

    p.ui.userSelectRow(Ctl::BillsList, 0);
    p.ui.deleteRow(Ctl::BillsList, 0);
    p.add("甲", "500");  // known to the file, which cannot tell
    p.add("乙", "50");
    EXPECT_EQ(p.messages(), (Messages{"数据保存失败！", "数据保存失败！"}));
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);

    p.disk.unreadable.clear();
    p.add("甲", "500");
    p.disk.unreadable.insert(p.todayPath());
    p.pickBill(0);
    p.ui.setText(Ctl::RechargeAmountBox, "5");
    p.ui.userClick(Ctl::RechargeButton);
    p.ui.setText(Ctl::WithdrawAmountBox, "2");
    p.ui.userClick(Ctl::WithdrawButton);
    EXPECT_EQ(p.messages(),
              (Messages{"数据保存失败！", "数据保存失败！", "账号已在数据，已自动添加！",
                        "数据保存失败！", "数据保存失败！"}));
    EXPECT_EQ(p.ui.text(Ctl::EditBalanceBox), "100");
    EXPECT_EQ(cellAt(p.ui, 0, BillCol::Balance), "100");
    EXPECT_EQ(p.ledger(), before);
}

Text madeFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directory(folder);
    return folder.string();
}

// A program on the real disk of the system the tests run on, in a fresh folder.
struct DiskProgram {
    DiskProgram()
        : dir(std::filesystem::temp_directory_path() /
              ("bk_damaged_" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          random(makeRandomSource(1)),
          disk(makeSystemFileSystem()),
          session(ui, clock, *random, *disk, madeFolder(dir), {false}),
          app(session.app()) {
        ui.createMainWindow();
    }
    ~DiskProgram() {
        ui.closeMainWindow();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    Text ledger() const {
        Text bytes;
        disk->readWhole(todayLedgerPath(app), bytes);
        return bytes;
    }

    std::filesystem::path dir;
    HeadlessUi ui;
    FixedClock clock{DateTime{2016, 2, 28, 12, 0, 0}};
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<FileSystem> disk;
    Session session;
    App& app;
};

// One bad byte in today's ledger: a NUL (the text would end there, and the records after it
// would be lost at the next write), a stray lead byte before a record or a euro sign before
// a field's end (either swallows the first byte of what follows, so that two records melt
// into one and a re-added player gets another's money). Such a file is never rewritten:
// every press that would write it says "数据保存失败！" and changes nothing.
TEST(PlayerHandlers, DamagedLedgerIsNeverRewritten) {
    const Text first = newRecordText("甲", "100");
    const Text second = newRecordText("乙", "50");
    const struct {
        const char* what;
        Text ledger;
    } cases[] = {
        {"NUL between records", first + Text(1, '\0') + second},
        {"stray lead byte before a record", first + "\xB0" + second},
        {"euro sign before a field's end", newRecordText("甲", "100\x80") + second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DiskProgram p;
        ASSERT_TRUE(p.disk->writeWhole(todayLedgerPath(p.app), c.ledger));
        for (const Text& name : {Text("丙"), Text("乙")}) {
            p.ui.setText(Ctl::PlayerNameEdit, name);
            p.ui.setText(Ctl::DepositEdit, "10");
            p.ui.userClick(Ctl::AddButton);
        }
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);

        // 甲's bill, as an earlier press left it.
        const int row = p.ui.appendRow(Ctl::BillsList, "甲");
        setCellAt(p.ui, row, BillCol::BetContent, "大10");
        setCellAt(p.ui, row, BillCol::Balance, "100");
        p.ui.userSelectRow(Ctl::BillsList, row);
        p.ui.userClick(Ctl::BillsList);
        p.ui.setText(Ctl::RechargeAmountBox, "5");
        p.ui.userClick(Ctl::RechargeButton);
        p.ui.setText(Ctl::WithdrawAmountBox, "5");
        p.ui.userClick(Ctl::WithdrawButton);
        const Ctl boxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                              Ctl::DigitBox5};
        for (int i = 0; i < 5; ++i) p.ui.setText(boxes[i], Text(1, "38085"[i]));
        p.ui.userClick(Ctl::CalculateButton);
        p.ui.userClick(Ctl::SingleCalculateButton);

        std::vector<Text> shown;
        for (const auto& m : p.ui.messages()) shown.push_back(m.text);
        EXPECT_EQ(shown, Messages(6, "数据保存失败！"));
        EXPECT_EQ(p.ledger(), c.ledger);
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 1);
        EXPECT_EQ(cellAt(p.ui, 0, BillCol::Balance), "100");
        EXPECT_EQ(p.ui.text(Ctl::ResultLog), "");
    }
}

// Another program damages the ledger after this one has read and written it: the next add
// finds the bytes changed, checks them again and leaves the file alone.
TEST(PlayerHandlers, ALedgerDamagedWhileTheProgramRunsIsNotRewritten) {
    for (const bool sameSize : {false, true}) {
        SCOPED_TRACE(sameSize ? "a byte replaced" : "a byte added");
        HeadlessProgram p;
        p.add("甲", "100", "大10");
        Text damaged = p.ledger();
        ASSERT_FALSE(damaged.empty());
        if (sameSize)
            damaged.back() = '\xB0';
        else
            damaged += '\xB0';
        p.disk.files[p.todayPath()] = damaged;
        p.add("乙", "10", "小5");
        EXPECT_EQ(p.messages(), Messages{"数据保存失败！"});
        EXPECT_EQ(p.ledger(), damaged);
        EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 1);
    }
}

// A stored figure can overflow where the figures shown do not: a record whose balance or
// total stake is near the largest number. The press is refused and nothing changes.
TEST(PlayerHandlers, StoredFiguresThatWouldOverflowAreRefused) {
    HeadlessProgram p;
    p.disk.files[p.todayPath()] =
        "\r\n用户数据：\r\n用户名称：甲】\r\n押金：100】\r\n总余额：1.7e308】\r\n加成：0】\r\n"
        "下注总额：1.7e308】\r\n";
    const Text before = p.ledger();
    const int row = p.ui.appendRow(Ctl::BillsList, "甲");
    // 1 followed by 308 zeros: as much as 1e308, which only digits may say.
    const Text e308 = "1" + Text(308, '0');
    setCellAt(p.ui, row, BillCol::BetContent, "小" + e308);  // loses on 3 8 0 8 5: stake kept
    setCellAt(p.ui, row, BillCol::Balance, "100");
    p.pickBill(row);
    p.ui.setText(Ctl::RechargeAmountBox, e308);
    p.ui.userClick(Ctl::RechargeButton);
    const Ctl boxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                          Ctl::DigitBox5};
    for (int i = 0; i < 5; ++i) p.ui.setText(boxes[i], Text(1, "38085"[i]));
    p.ui.userClick(Ctl::CalculateButton);
    p.ui.userClick(Ctl::SingleCalculateButton);
    EXPECT_EQ(p.messages(), Messages(3, "金额超出范围！"));
    EXPECT_EQ(p.ledger(), before);
    EXPECT_EQ(p.ui.text(Ctl::EditBalanceBox), "100");
    EXPECT_EQ(cellAt(p.ui, 0, BillCol::Balance), "100");
    EXPECT_EQ(p.ui.rowCount(Ctl::BillStatsList), 0);
    EXPECT_EQ(p.ui.text(Ctl::ResultLog), "");
}

// Midnight passing between the read and the write of one press: the press keeps to the
// day it read, so the new day's file never starts with the old day's records.
TEST(PlayerHandlers, PressAcrossMidnightKeepsToOneDay) {
    const DateTime lastSecond{2016, 2, 28, 23, 59, 59};
    const DateTime nextDay{2016, 2, 29, 0, 0, 0};
    const Text oldDay = newRecordText("甲", "100");
    struct Case {
        const char* what;
        Ctl button;
        Text dayAfter;  // the old day's file after the press
    } cases[] = {
        {"add", Ctl::AddButton, oldDay + newRecordText("乙", "50")},
        {"recharge", Ctl::RechargeButton,
         "\r\n用户数据：\r\n用户名称：甲】\r\n押金：100】\r\n总余额：105】\r\n加成：0】\r\n"
         "下注总额：0】\r\n\r\n2016年2月28日23时59分59秒：充值5元\r\n"},
        {"withdraw", Ctl::WithdrawButton,
         "\r\n用户数据：\r\n用户名称：甲】\r\n押金：100】\r\n总余额：98】\r\n加成：0】\r\n"
         "下注总额：0】\r\n\r\n2016年2月28日23时59分59秒：取走2元\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessProgram p;
        p.clock.set(lastSecond);
        p.add("甲", "100");
        ASSERT_EQ(p.ledger(), oldDay);
        const Text oldPath = p.todayPath();
        p.pickBill(0);
        p.ui.setText(Ctl::PlayerNameEdit, "乙");
        p.ui.setText(Ctl::DepositEdit, "50");
        p.ui.setText(Ctl::RechargeAmountBox, "5");
        p.ui.setText(Ctl::WithdrawAmountBox, "2");

        p.disk.afterRead = [&p, nextDay] { p.clock.set(nextDay); };
        p.ui.userClick(c.button);
        EXPECT_EQ(p.disk.files[oldPath], c.dayAfter);
        EXPECT_EQ(p.disk.files.count(p.todayPath()), 0u) << "no file for the new day";
        EXPECT_TRUE(p.messages().empty());
    }
}

// A field label inside a name or deposit would be found before the field itself, so later
// updates would rewrite the name instead of the balance. Such names are refused like the
// other texts the layout cannot hold, after the usual checks; such a deposit is no amount.
// Nothing changes.
TEST(PlayerHandlers, FieldLabelsInNameOrDepositAreRefused) {
    HeadlessProgram p;
    p.add("甲", "100");
    const Text before = p.ledger();
    const std::pair<Text, Text> refused[] = {
        {"a总余额：", "100"}, {"用户名称：b", "100"}, {"c", "押金：1"},
        {"d", "5加成："},     {"下注总额：e", "1"},
    };
    for (const auto& [name, deposit] : refused) p.add(name, deposit);
    Messages expected{"内容含有非法字符！", "内容含有非法字符！", "金额有误！", "金额有误！",
                      "内容含有非法字符！"};
    EXPECT_EQ(p.messages(), expected);
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 1);
    EXPECT_EQ(p.ledger(), before);

    // The usual checks still speak first.
    p.add("a总余额：", "");
    p.add("甲", "押金：1");
    expected.push_back("信息不完整！");
    expected.push_back("金额有误！");
    // Words of a label without its colon are plain text, and the record keeps working.
    p.add("总余额", "100");
    EXPECT_EQ(p.messages(), expected);
    p.pickBill(1);
    p.ui.setText(Ctl::RechargeAmountBox, "5");
    p.ui.userClick(Ctl::RechargeButton);
    EXPECT_NE(p.ledger().find("用户名称：总余额】\r\n押金：100】\r\n总余额：105】"), Text::npos);
}

}  // namespace
}  // namespace bk
