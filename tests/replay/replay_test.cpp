// The scenario runner itself: parsing, escapes, output and exit codes, the modal loop.
// Script texts are written as u8 literals: scripts are UTF-8 while the program's own
// literals are GBK.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/gbk.h"
#include "interpreter.h"
#include "replay_face.h"
#include "script.h"

namespace bk {
namespace {

// Each malformed script must make parseScript return false with a non-empty message and the number
// of the offending line; comment and blank lines still count, so frobnicate on the third line
// reports 3, and the close case reports 2 because its first line parses.
TEST(ReplayParse, MalformedLinesAreNamedByTheirNumber) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {u8"# comment\n\nfrobnicate\n", 3},
        {u8"click Nowhere\n", 1},
        {u8"click BillsGroup\n", 1},         // a group cannot be clicked
        {u8"focus HelpLabel\n", 1},          // a label cannot take the focus
        {u8"select PlayerNameEdit 0\n", 1},  // not a list
        {u8"select BillsList x\n", 1},
        {u8"select BillsList -2\n", 1},
        {u8"key space\n", 1},
        {u8"key tab now\n", 1},
        {u8"answer maybe\n", 1},
        {u8"clock 2026-13-01 00:00:00\n", 1},
        {u8"clock 2026-12-01\n", 1},
        {u8"close\nset PlayerNameEdit a\\q\n", 2},  // unknown escape
        {u8"type abc\\\n", 1},                      // a lone backslash at the end
        {u8"expect colour BillsList 0 0 FFFFFF red\n", 1},
        {u8"expect odds 1 2 3\n", 1},
        {u8"expect odds 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n", 1},
        {u8"expect size ledger\n", 1},
        {u8"expect file journal x\n", 1},
        {u8"expect visible BillsList maybe\n", 1},
        {u8"select  BillsList 0\n", 1},  // words are separated by one space
        {u8"wait now\n", 1},
        {u8"restart now\n", 1},
        {u8"expect size backup0 10\n", 1},  // backups count from 1
        {u8"expect contains backupx a\n", 1},
        {u8"dump nothing\n", 1},
        {u8"choose SeparatorCombo\n", 1},  // no item
        {u8"expect chart BillsList x\n", 1},
        {u8"expect items BillsList x\n", 1},
        {u8"write journal x\n", 1},
        {u8"expect file ./ x\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<Command> out;
        ParseError error{0, ""};
        EXPECT_FALSE(parseScript(c.script, out, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_FALSE(error.message.empty());
    }
}

// One script covers the commands that take a text; the first line ends in CRLF to check that the
// real CR is dropped while the \r and \n escapes become bytes.
TEST(ReplayParse, TextsRunToTheEndOfTheLineWithTheirEscapes) {
    std::vector<Command> cmds;
    ParseError error{0, ""};
    ASSERT_TRUE(
        parseScript(u8"set PlayerNameEdit \\sa\\tb\\\\c\\r\\n\r\n"
                    u8"expect text PlayerNameEdit  two  blanks \n"
                    u8"expect text odds:大：\n"
                    u8"menu 点击删除 \n"
                    u8"expect cell BillsList 2 3 大10 小5\n"
                    u8"expect colour BillsList 0 1 0088FF *\n"
                    u8"select BillsList -1\n",
                    cmds, error))
        << error.message;
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0].text, " a\tb\\c\r\n");  // the CR of a CRLF line end is not text
    // The text starts after the one separating space, so of the two blanks after the control name
    // one stays, and the trailing blank stays too.
    EXPECT_EQ(cmds[1].text, " two  blanks ");
    // The name resolves to OddsBigBox and nothing follows it, so the expected text is empty.
    EXPECT_EQ(cmds[2].control, Ctl::OddsBigBox);
    EXPECT_EQ(cmds[2].text, "");
    EXPECT_EQ(cmds[3].text, "点击删除 ");  // GBK, trailing blank kept
    EXPECT_EQ(cmds[4].row, 2);
    EXPECT_EQ(cmds[4].col, 3);
    EXPECT_EQ(cmds[4].text, "大10 小5");
    // A hex colour becomes rgb(0, 0x88, 0xFF); the star leaves the second slot unset.
    ASSERT_TRUE(cmds[5].colours[0].has_value());
    EXPECT_EQ(*cmds[5].colours[0], rgb(0, 0x88, 0xFF));
    EXPECT_FALSE(cmds[5].colours[1].has_value());
    // -1 is accepted as a row, while -2 is refused in the malformed cases.
    EXPECT_EQ(cmds[6].row, -1);
}

// escapeText and parseScript are inverses: each text written escaped after set reads back byte for
// byte, including empty, all-blank and CRLF texts.
TEST(ReplayParse, EscapedOutputReadsBackAsTheSameText) {
    const Text texts[] = {" a\tb\\c\r\n ", "押金：100】\r\n", "", "  ", "a b"};
    for (const Text& t : texts) {
        std::vector<Command> cmds;
        ParseError error{0, ""};
        ASSERT_TRUE(parseScript("set PlayerNameEdit " + escapeText(t) + "\n", cmds, error));
        EXPECT_EQ(cmds[0].text, t);
    }
    // Only the blanks at the two ends become \s; the blank inside stays as it is.
    EXPECT_EQ(escapeText(" a b "), "\\sa b\\s");
}

// Each test gets its own empty temporary folder, named by the run's random seed and the test name,
// and removed again after the test.
struct ReplayRun : ::testing::Test {
    std::filesystem::path dir;
    std::ostringstream out, notes;

    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("bk-replay-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes anything left in a folder of the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A parse error fails the test but the parsed commands still run on a fresh headless face; out
    // collects printed lines and notes the notes, and neither is cleared between runs, so tests
    // reset out themselves.
    int run(const std::string& script) {
        std::vector<Command> cmds;
        ParseError error{0, ""};
        EXPECT_TRUE(parseScript(script, cmds, error)) << error.message;
        auto face = makeHeadlessReplayFace();
        // The folder is handed over in GBK, the encoding of the program's own texts.
        return runScenario(cmds, *face, utf8ToGbk(dir.string()), out, notes);
    }
};

TEST_F(ReplayRun, MessagesArePrintedAndTheFirstFailureEndsTheRun) {
    const int code =
        run(u8"click HelpLabel\n"
            u8"expect page 1\n"
            u8"click HelpLabel\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(
        out.str(),
        u8"message: 押金：带进来的钱\\r\\n投注内容：用空格进行分开\\r\\n玩法名称：1/钱，二连/钱，"
        u8"三连/钱，四连/钱，五连/钱，小钱，大钱，单钱，双钱，龙钱，虎钱，和钱\n"
        u8"FAIL line 2: page: expected 1, found 0\n");
}

// An expected message is compared with the oldest one waiting, here the help text, not the delete
// question.
TEST_F(ReplayRun, MessagesAreExpectedOldestFirst) {
    EXPECT_EQ(run(u8"click HelpLabel\n"
                  u8"rightclick BillsList\n"
                  u8"menu 全部删除\n"
                  u8"expect message 确定删除全部账单并清空今日数据吗？\n"),
              1);  // the help message is the oldest
    EXPECT_NE(out.str().find(u8"FAIL line 4: message: expected \"确定删除"), std::string::npos);

    // out is emptied so the next check sees only this run's output.
    out.str("");
    EXPECT_EQ(run(u8"click HelpLabel\nexpect nomessage\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 2: expected no message, found 1"), std::string::npos);

    out.str("");
    EXPECT_EQ(run(u8"expect message x\n"), 1);
    EXPECT_NE(out.str().find("found no message"), std::string::npos);

    // A message nobody expects does not fail the run.
    EXPECT_EQ(run(u8"click HelpLabel\n"), 0);
}

// Answers are queued before any box appears; the no leaves no ledger (size -1), the help box takes
// no answer, and the yes leaves an empty ledger.
TEST_F(ReplayRun, AnswersGoToYesNoBoxesInOrder) {
    // The first "全部删除" takes the queued no, the second the yes; the help box in
    // between takes none.
    EXPECT_EQ(run(u8"clock 2026-12-11 08:00:00\n"
                  u8"answer no\n"
                  u8"answer yes\n"
                  u8"rightclick BillsList\n"
                  u8"menu 全部删除\n"
                  u8"expect size ledger -1\n"
                  u8"click HelpLabel\n"
                  u8"rightclick BillsList\n"
                  u8"menu 全部删除\n"
                  u8"expect size ledger 0\n"),
              0)
        << out.str();
    // The ledger lives under shuju, named by the day the clock was set to.
    EXPECT_TRUE(std::filesystem::exists(dir / std::filesystem::u8path(u8"shuju/2026年12月11日")));
}

// While the statistics window is open the main window takes no input: a click on it gives a note,
// not a failure, and close ends only the statistics window.
TEST_F(ReplayRun, TheStatisticsWindowRunsTheScriptUntilClose) {
    EXPECT_EQ(run(u8"click StatisticsButton\n"
                  u8"expect visible PlayerStatsList yes\n"
                  u8"click PageSwitchButton\n"  // MainWindow is disabled meanwhile
                  u8"close\n"
                  u8"expect page 0\n"
                  u8"click PageSwitchButton\n"
                  u8"expect page 1\n"
                  u8"click StatisticsButton\n"),  // the script may end with it open
              0)
        << out.str();
    // The note goes to the notes stream, not to out.
    EXPECT_NE(notes.str().find("note line 3: click PageSwitchButton takes no input now"),
              std::string::npos);

    out.str("");
    EXPECT_EQ(run(u8"click StatisticsButton\nexpect page 1\nclick HelpLabel\n"), 1);
    EXPECT_EQ(out.str(), "FAIL line 2: page: expected 1, found 0\n");

    out.str("");
    // Expecting a control of a window that is not open fails the run.
    EXPECT_EQ(run(u8"expect text SellerIncomeLabel x\n"), 1);
    EXPECT_NE(out.str().find("which is not open"), std::string::npos);
}

TEST_F(ReplayRun, AfterClosingOnlyTheFilesRemain) {
    EXPECT_EQ(run(u8"close\nexpect size billlog -1\nexpect odds 2 4 6 8 10 4 8 16 40 65 1.9 "
                  u8"1.9 1.9 2 2 6 1.9\nexpect page 0\n"),
              1);
    EXPECT_EQ(out.str(), "FAIL line 4: the program has ended (MainWindow was closed)\n");
}

// A menu item with no menu open, a row of an empty list and combo item 5 all fail; item 4 exists
// and passes.
TEST_F(ReplayRun, AnActionWithNothingToActOnFails) {
    EXPECT_EQ(run(u8"menu 全部删除\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 1: cannot choose menu item"), std::string::npos);
    out.str("");
    EXPECT_EQ(run(u8"select BillsList 0\n"), 1);
    out.str("");
    EXPECT_EQ(run(u8"choose SeparatorCombo 5\n"), 1);
    out.str("");
    EXPECT_EQ(run(u8"choose SeparatorCombo 4\nexpect text SeparatorCombo t\n"), 0) << out.str();
}

// Days of ledgers made by sessions of their own in one folder: another day chosen by its name
// in the day list, its chart and export; the program's folder reads <dir> in messages.
TEST_F(ReplayRun, SessionsFollowOneAnotherInOneFolder) {
    // restart begins a second session in the same folder a day later; the queued no answers the
    // restore question, the day list shows the newest day first, and the exported path names the
    // folder as <dir>.
    EXPECT_EQ(run(u8"clock 2016-02-27 10:00:00\n"
                  u8"set PlayerNameEdit 甲\n"
                  u8"set DepositEdit 5\n"
                  u8"click AddButton\n"
                  u8"restart\n"
                  u8"clock 2016-02-28 10:00:00\n"
                  u8"answer no\n"
                  u8"write ./shuju/备份 x\n"
                  u8"click StatisticsButton\n"
                  u8"expect message 恢复2016年2月27日未结算的账单和统计吗？\n"
                  u8"expect items DayCombo 2016年2月28日\\t2016年2月27日\n"
                  u8"choose DayCombo 2016年2月27日\n"
                  u8"expect cell PlayerStatsList 0 0 甲\n"
                  u8"expect chart IncomeChart *2月27日=0\n"
                  u8"click ExportButton\n"
                  u8"expect message 已导出：<dir>\\\\导出\\\\2016年2月27日.csv\n"
                  u8"expect file ./导出/2016年2月27日.csv 玩家名称,押金,加成,总余额,下注总额,胜负"
                  u8"\\r\\n甲,5,0,5,0,平\\r\\n当日卖家收入,0\\r\\n\n"
                  u8"dump DayCombo\n"),
              0)
        << out.str();
    // Only messages and dumps are printed; expectations that pass print nothing.
    EXPECT_EQ(out.str(),
              u8"message: 恢复2016年2月27日未结算的账单和统计吗？\n"
              u8"message: 已导出：<dir>\\\\导出\\\\2016年2月27日.csv\n"
              u8"DayCombo: 2016年2月28日\\t2016年2月27日\n");
}

// A dump prints the text escaped, the trailing blank as \s, so it can be pasted back as an
// expectation; an empty list dumps as 0 rows, so the colour check of cell 0,0 fails.
TEST_F(ReplayRun, DumpsCanBePastedBackAsExpectations) {
    EXPECT_EQ(run(u8"set ResultLog a\\r\\nb \n"
                  u8"dump ResultLog\n"
                  u8"dump BillsList\n"
                  u8"expect colour BillsList 0 0 * *\n"),
              1);
    EXPECT_EQ(out.str(),
              "ResultLog: a\\r\\nb\\s\n"
              "BillsList: 0 rows\n"
              "FAIL line 4: colour of cell 0,0 of BillsList: there is no such cell\n");
}

}  // namespace
}  // namespace bk
