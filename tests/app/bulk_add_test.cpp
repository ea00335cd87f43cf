// 批量增加 and the chat's line format: what a pasted line is read as, and what 全部增加 does
// where a scenario script cannot look (the number of ledger writes and repaints, a ledger that
// cannot be read or written).
#include <gtest/gtest.h>

#include <map>

#include "app/chat_lines.h"
#include "app/columns.h"
#include "ledger/ledger_file.h"
#include "support/headless_program.h"

namespace bk {
namespace {

TEST(ChatLines, ANameADepositAndTheRestTrimmed) {
    struct Case {
        Text line;
        Text name;
        std::optional<Text> deposit;
        Text betContent;
    };
    const Case cases[] = {
        {"张三 100 3/10 大20", "张三", Text("100"), "3/10 大20"},
        {"张三 3/10 大20", "张三", std::nullopt, "3/10 大20"},  // no deposit
        {"张三\t-20\t\t大5 ", "张三", Text("-20"), "大5"},      // tabs
        {"　张三　　100　大5　", "张三", Text("100"), "大5"},   // full-width blanks
        {"张三：100 大5", "张三", Text("100"), "大5"},
        {"张三:  大5", "张三", std::nullopt, "大5"},
        {"张三 100", "张三", Text("100"), ""},
        {"张三 100元 大5", "张三", std::nullopt, "100元 大5"},  // not wholly a number
        {"张三 1/10", "张三", std::nullopt, "1/10"},
        {"张三 - 大5", "张三", std::nullopt, "- 大5"},
        {"张三 ：100", "张三", std::nullopt, "：100"},  // the name ended at the blank
        {"：100 大5", "", Text("100"), "大5"},
        // The bytes of "：" (A3 BA) and of "　" (A1 A1) across two characters are neither:
        // "埃喊" and "啊“" are names.
        {"\xB0\xA3\xBA\xB0 5", "\xB0\xA3\xBA\xB0", Text("5"), ""},
        {"\xB0\xA1\xA1\xB0 5", "\xB0\xA1\xA1\xB0", Text("5"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ChatLine l = readChatLine(c.line, 7);
        EXPECT_EQ(l.number, 7);
        EXPECT_EQ(l.source, c.line);
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.deposit, c.deposit);
        EXPECT_EQ(l.betContent, c.betContent);
    }
}

TEST(ChatLines, LinesAreNumberedAsTheyStandAndBlankOnesLeftOut) {
    const Text text = "甲 1 大5\r\n\r\n 　\n乙 2\r丙 3\r\n";
    const std::vector<ChatLine> lines = readChatLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].name, "乙");
    EXPECT_EQ(lines[2].number, 5);
    EXPECT_EQ(keepChatLines(text, {1, 5}), "乙 2");
    EXPECT_EQ(keepChatLines(text, {}), "甲 1 大5\r\n乙 2\r\n丙 3");
    EXPECT_TRUE(readChatLines("").empty());
}

TEST(ChatLines, ResultsAsTheChatReadsThem) {
    EXPECT_EQ(signedAmount(8), "+8");
    EXPECT_EQ(signedAmount(-10), "-10");
    EXPECT_EQ(signedAmount(0), "0");
    EXPECT_EQ(signedAmount(-0.0), "0");
    EXPECT_EQ(signedAmount(0.1 + 0.2), "+0.3");
    EXPECT_EQ(settlementChatText("3-8-0-8-5  大  单  虎",
                                 {{"甲", "1/10 大20", 8, 30, "108"}, {"乙", "小5", -5, 5, "45"}}),
              "开奖号码：3-8-0-8-5  大  单  虎\r\n甲：1/10 大20，加成+8，余额108\r\n"
              "乙：小5，加成-5，余额45\r\n本期合计：2人，下注35，加成+3\r\n");
    EXPECT_EQ(billChatLine("甲", "100", ""), "甲 100 \r\n");
}

// A disk that counts the writes of each file.
struct CountingDisk : MemoryDisk {
    bool writeWhole(const Text& path, const Text& bytes) override {
        ++writesOf[path];
        return MemoryDisk::writeWhole(path, bytes);
    }
    std::map<Text, int> writesOf;
};

struct BulkAdd : ::testing::Test {
    ProgramOn<CountingDisk> p;
    const Text ledgerPath = "run/shuju/2016年2月28日";

    // Opens BulkAddWindow from menu 一, pastes `text` and runs `inside` while it is open.
    void inWindow(const Text& text, const std::function<void()>& inside) {
        p.ui.hooks.modalLoop = [&] {
            p.ui.setClipboard(text);
            p.ui.userPaste();
            inside();
        };
        p.ui.userRightClick(Ctl::BillsList);
        p.ui.userChooseMenu("批量增加");
        p.ui.runPosted();
    }
    Text result(int row) const { return p.ui.cell(Ctl::BulkPreviewList, row, 4); }
};

TEST_F(BulkAdd, ManyBillsAreOneLedgerWriteAndOneRepaint) {
    p.add("甲", "100", "大10");
    Text text;
    for (int i = 0; i < 300; ++i) text += "p" + intToText(i) + " " + intToText(i) + " 大1\r\n";
    inWindow(text, [&] {
        EXPECT_EQ(p.ui.rowCount(Ctl::BulkPreviewList), 300);
        const int ledgerWrites = p.disk.writesOf[ledgerPath];
        const int repaints = p.ui.redrawCount(Ctl::BillsList);
        p.ui.userClick(Ctl::BulkAddButton);
        EXPECT_EQ(p.disk.writesOf[ledgerPath], ledgerWrites + 1);
        EXPECT_EQ(p.ui.redrawCount(Ctl::BillsList), repaints + 1);
    });
    EXPECT_EQ(p.messages().back(), "已增加300个玩家。");
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 301);
    EXPECT_EQ(cellAt(p.ui, 300, BillCol::Name), "p299");
    EXPECT_EQ(cutRecordPieces(p.disk.files[ledgerPath], kRecordMarker).size(), 302u);
}

TEST_F(BulkAdd, AnUnreadableLedgerAddsNothing) {
    p.disk.files[ledgerPath] = "\r\n用户数据：\r\n用户名称：乙】\r\n押金：5】\r\n总余额：5】\r\n";
    p.disk.unreadable.insert(ledgerPath);
    const Text text = "乙 大5\r\n丙 大十\r\n丁 10 大5";
    inWindow(text, [&] {
        // Only the lines that need the day's records wait on it.
        EXPECT_EQ(result(0), "数据保存失败！");
        EXPECT_EQ(result(1), "投注内容肯定有错的！");
        EXPECT_EQ(result(2), "数据保存失败！");
        p.ui.userClick(Ctl::BulkAddButton);
        EXPECT_EQ(p.ui.text(Ctl::BulkTextEdit), text);
    });
    EXPECT_EQ(p.messages(), std::vector<Text>{"数据保存失败！"});
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 0);
    EXPECT_EQ(p.disk.writesOf[ledgerPath], 0);
}

TEST_F(BulkAdd, AFailedLedgerWriteChangesNothing) {
    p.add("甲", "100", "大10");
    const Text ledger = p.disk.files[ledgerPath];
    p.disk.refusedPaths.insert(ledgerPath);
    inWindow("乙 50 大5\r\n丙 20", [&] {
        p.ui.userClick(Ctl::BulkAddButton);
        EXPECT_EQ(p.ui.text(Ctl::BulkTextEdit), "乙 50 大5\r\n丙 20");
        EXPECT_EQ(result(1), "可以增加");
    });
    EXPECT_EQ(p.messages(), std::vector<Text>{"数据保存失败！"});
    EXPECT_EQ(p.ui.rowCount(Ctl::BillsList), 1);
    EXPECT_EQ(p.disk.files[ledgerPath], ledger);
    // Nothing happened, so there is nothing to take back.
    p.ui.userRightClick(Ctl::BillsList);
    p.ui.userChooseMenu("撤销");
    EXPECT_EQ(p.messages().back(), "没有可以撤销的操作！");
}

// The preview looks a name up in the ledger only when a quick pass over the day says it may be
// there: on a day whose records a hand or a crash has mangled, it finds exactly the players
// the add button's own lookup (findRecordPiece) finds.
TEST_F(BulkAdd, PlayersAreFoundInTheLedgerAsTheAddButtonFindsThem) {
    const Text ledger = newRecordText("甲乙", "10") + newRecordText("乙", "20") +
                        "\r\n用户数据：\r\n用户名称：丙\r\n押金：5\r\n用户名称：丁】\r\n" +
                        "2016年2月28日：投注开奖号码 用户名称：戊】与1-2-3-4-5\r\n" +
                        newRecordText("埃喊", "30") + "用户名称：己";
    p.disk.files[ledgerPath] = ledger;
    const std::vector<Text> names = {"甲", "甲乙", "乙",   "丙", "丁",
                                     "戊", "己",   "埃喊", "喊", "庚"};
    Text text;
    for (const Text& name : names) text += name + " 大5\r\n";
    inWindow(text, [&] {
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const bool found = findRecordPiece(ledger, names[i]).has_value();
            EXPECT_EQ(result(static_cast<int>(i)), found ? "从数据恢复" : "信息不完整！");
        }
    });
    // Some of them are found at all.
    EXPECT_TRUE(findRecordPiece(ledger, "丁").has_value());
    EXPECT_FALSE(findRecordPiece(ledger, "丙").has_value());
}

// The checks the add button makes of its fields, made of each line (the bet content with the
// separator chosen), in the add button's order where a line fails several.
TEST_F(BulkAdd, EachLineIsCheckedAsTheAddButtonChecks) {
    p.ui.userChooseCombo(Ctl::SeparatorCombo, 1);  // ","
    p.add("甲", "100", "大10");
    inWindow(
        "乙 50 大5,小5\r\n"
        "丙 50 大5 小5\r\n"
        "甲 -0 大5\r\n"
        "丁】 5\r\n"
        "戊\x80 5\r\n"
        "己 99999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999999999999999999999999999999999999999999999999999999\r\n"
        "庚 5 1/10",
        [&] {
            EXPECT_EQ(result(0), "可以增加");
            EXPECT_EQ(result(1), "投注内容肯定有错的！");  // the blank is no separator now
            EXPECT_EQ(result(2), "金额有误！");            // before the listed name
            EXPECT_EQ(result(3), "内容含有非法字符！");
            EXPECT_EQ(result(4), "内容含有非法字符！");
            EXPECT_EQ(result(5), "金额超出范围！");
            EXPECT_EQ(result(6), "可以增加");
        });
}

}  // namespace
}  // namespace bk
