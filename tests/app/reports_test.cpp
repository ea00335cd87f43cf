// The statistics window's reports: the day list, any day shown as today is, the income chart
// and its totals, the export. Ledgers of any content on a disk in memory.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/columns.h"
#include "app/messages.h"
#include "ledger/ledger_file.h"
#include "support/headless_program.h"

namespace bk {
namespace {

Text record(const Text& name, const Text& gain, const Text& stake = "0",
            const Text& entries = Text()) {
    return "\r\n用户数据：\r\n用户名称：" + name + "】\r\n押金：10】\r\n总余额：10】\r\n加成：" +
           gain + "】\r\n下注总额：" + stake + "】\r\n" + entries;
}

Text dayPath(const HeadlessProgram& p, int year, int month, int day) {
    return p.app.dataDirectory + "/" + ledgerFileName(DateTime{year, month, day});
}

// Runs `inside` while the statistics window is open.
void withStatistics(HeadlessProgram& p, const std::function<void()>& inside) {
    bool ran = false;
    p.ui.hooks.modalLoop = [&] {
        ran = true;
        inside();
    };
    p.ui.userClick(Ctl::StatisticsButton);
    EXPECT_TRUE(ran);
}

// The chart as a line: LABEL=CAPTION for each bar, the highlighted one marked *, a bar
// without a value marked "(no bar)".
std::string describe(const ChartData& chart) {
    std::string out;
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        const ChartBar& bar = chart.bars[i];
        if (i) out += ' ';
        if (static_cast<int>(i) == chart.highlighted) out += '*';
        out += bar.label + "=" + bar.caption;
        if (!bar.value)
            out += "(no bar)";
        else if (numberToText(*bar.value) != bar.caption)
            out += "(drawn " + numberToText(*bar.value) + ")";
    }
    return out;
}

std::vector<Text> rowsOf(const HeadlessUi& ui) {
    std::vector<Text> rows;
    for (int r = 0; r < ui.rowCount(Ctl::PlayerStatsList); ++r) {
        Text row;
        for (int c = 0; c < 6; ++c) row += (c ? "|" : "") + ui.cell(Ctl::PlayerStatsList, r, c);
        rows.push_back(row);
    }
    return rows;
}

// Exactly the days named as the program names its ledgers, newest first; today is listed,
// and chosen, whether or not it has a file yet.
TEST(Reports, TheDayListHoldsTheLedgerDaysNewestFirstWithTodayChosen) {
    struct Case {
        std::vector<Text> names;
        std::vector<Text> listed;
        int today;
    } const cases[] = {
        {{"2016年2月26日", "2016年2月28日", "2015年12月31日", "2016年2月27日.csv", "2016年02月25日",
          "2016年2月30日", "2016年2月24日.tmp~", "备份"},
         {"2016年2月28日", "2016年2月26日", "2015年12月31日"},
         0},
        // No file today yet; one of a later day (the clock was set back).
        {{"2016年3月1日", "2016年2月27日"}, {"2016年3月1日", "2016年2月28日", "2016年2月27日"}, 1},
        {{}, {"2016年2月28日"}, 0},
    };
    for (const Case& c : cases) {
        HeadlessProgram p;
        for (const Text& name : c.names) p.disk.files[p.app.dataDirectory + "/" + name] = "";
        withStatistics(p, [&] {
            EXPECT_EQ(p.ui.comboItemTexts(Ctl::DayCombo), c.listed);
            EXPECT_EQ(p.ui.comboIndex(Ctl::DayCombo), c.today);
        });
    }
}

// A chosen day fills the list, the income and the history from its own file exactly as today
// is filled from today's; nothing is written.
TEST(Reports, AChosenDayIsShownAsTodayIs) {
    HeadlessProgram p;
    p.disk.files[dayPath(p, 2016, 2, 26)] =
        record("甲", "28", "30", "\r\n\r\n2016年2月26日20时：充值5元\r\n\r\n") +
        record("乙", "-10", "10");
    p.disk.files[dayPath(p, 2016, 2, 27)] = record("丙", "1.9") + record("丁", "1.9");
    p.disk.files[dayPath(p, 2016, 2, 28)] = record("戊", "abc", "7");
    const std::map<Text, Text> before = p.disk.files;
    withStatistics(p, [&] {
        EXPECT_EQ(rowsOf(p.ui), (std::vector<Text>{"戊|10|abc|10|7|平"}));
        EXPECT_EQ(p.ui.text(Ctl::SellerIncomeLabel), "今日卖家收入：0");

        ASSERT_EQ(p.ui.userChooseCombo(Ctl::DayCombo, 2), Input::Done);  // 2016年2月26日
        EXPECT_EQ(rowsOf(p.ui), (std::vector<Text>{"甲|10|28|10|30|胜", "乙|10|-10|10|10|负"}));
        EXPECT_EQ(p.ui.text(Ctl::SellerIncomeLabel), "当日卖家收入：-18");
        p.ui.userSelectRow(Ctl::PlayerStatsList, 0);
        p.ui.userDoubleClick(Ctl::PlayerStatsList);
        ASSERT_EQ(p.ui.rowCount(Ctl::RecordsList), 1);
        EXPECT_EQ(p.ui.cell(Ctl::RecordsList, 0, 0), "2016年2月26日20时：充值5元");

        // Another day while a history is shown: back to the list, of the other day.
        ASSERT_EQ(p.ui.userChooseCombo(Ctl::DayCombo, 1), Input::Done);
        EXPECT_FALSE(p.ui.isVisible(Ctl::RecordsGroup));
        EXPECT_EQ(rowsOf(p.ui), (std::vector<Text>{"丙|10|1.9|10|0|胜", "丁|10|1.9|10|0|胜"}));
        EXPECT_EQ(p.ui.text(Ctl::SellerIncomeLabel), "当日卖家收入：-2");
        p.ui.userSelectRow(Ctl::PlayerStatsList, 1);
        p.ui.userDoubleClick(Ctl::PlayerStatsList);
        EXPECT_EQ(p.ui.rowCount(Ctl::RecordsList), 0);
    });
    EXPECT_TRUE(p.messages().empty());
    EXPECT_EQ(p.disk.writes, 0);
    EXPECT_EQ(p.disk.files, before);
}

// A player's history line shows whole: the records column is as wide as its longest line
// (the model measures 8 pixels a byte), and never narrower than the map makes it.
TEST(Reports, AHistoryLineShowsWhole) {
    HeadlessProgram p;
    const Text longLine =
        "2016年2月28日10时：投注开奖号码 1/10 2/10 3/10 4/10 5/10 二连80/5 三连800/5 大20 小20 "
        "单20 双20 龙20 虎20与3-8-0-8-5  大  单  虎    加成：43";
    p.disk.files[dayPath(p, 2016, 2, 28)] =
        record("甲", "43", "30", "\r\n\r\n" + longLine + "\r\n\r\n") +
        record("乙", "1", "1", "\r\n\r\n2016年2月28日9时：充值5元\r\n\r\n");
    withStatistics(p, [&] {
        p.ui.userSelectRow(Ctl::PlayerStatsList, 0);
        p.ui.userDoubleClick(Ctl::PlayerStatsList);
        ASSERT_EQ(p.ui.rowCount(Ctl::RecordsList), 1);
        EXPECT_EQ(p.ui.cell(Ctl::RecordsList, 0, 0), longLine);
        EXPECT_EQ(p.ui.columnWidth(Ctl::RecordsList, 0),
                  static_cast<int>(longLine.size()) * 8 + 12);
        EXPECT_GT(p.ui.columnWidth(Ctl::RecordsList, 0), 720);
        p.ui.userClick(Ctl::BackButton);
        // A short history: the column as the map makes it.
        p.ui.userSelectRow(Ctl::PlayerStatsList, 1);
        p.ui.userDoubleClick(Ctl::PlayerStatsList);
        EXPECT_EQ(p.ui.columnWidth(Ctl::RecordsList, 0), 720);
    });
}

// Each bar is the day's income as its label reads, summed and cut as the label's is; the
// totals are those of the days drawn, a player of several days counted once.
TEST(Reports, TheChartDrawsEachDaysIncomeAsItsLabelReadsIt) {
    HeadlessProgram p;
    const std::vector<std::vector<Text>> gains = {
        {"1.9", "1.9"}, {"0.5", "-0.5"}, {"-3.7", "1.2", "-0.9"}, {"", "abc", "-0.0000002"}};
    for (int d = 0; d < 4; ++d) {
        Text ledger;
        for (std::size_t i = 0; i < gains[d].size(); ++i)
            ledger += record("p" + std::to_string(i + d), gains[d][i], "2.5");
        p.disk.files[dayPath(p, 2016, 2, 25 + d)] = ledger;
    }
    withStatistics(p, [&] {
        for (int index = 0; index < 4; ++index) {
            ASSERT_EQ(p.ui.userChooseCombo(Ctl::DayCombo, index), Input::Done);
            const ChartData chart = p.ui.chart(Ctl::IncomeChart);
            ASSERT_EQ(chart.bars.size(), 4u);
            ASSERT_EQ(chart.highlighted, 3 - index);
            const ChartBar& bar = chart.bars[static_cast<std::size_t>(chart.highlighted)];
            // Today's income is today's, an earlier day's that day's.
            EXPECT_EQ((index == 0 ? "今日卖家收入：" : "当日卖家收入：") + bar.caption,
                      p.ui.text(Ctl::SellerIncomeLabel));
        }
        EXPECT_EQ(describe(p.ui.chart(Ctl::IncomeChart)),
                  "*2月25日=-2 2月26日=0 2月27日=1 2月28日=0");
        // p0 p1 | p1 p2 | p2 p3 p4 | p3 p4 p5: six players; stakes 10 × 2.5.
        EXPECT_EQ(p.ui.text(Ctl::ChartTotalsLabel), "4天合计：收入-1，下注25，玩家6人");
    });
}

// Fourteen days at most: the newest, or for an older day shown the fourteen ending with it
// (the oldest fourteen for the first days); today without a file has no bar.
TEST(Reports, TheChartFollowsTheDayShownBackInTime) {
    HeadlessProgram p;
    p.clock.set(DateTime{2016, 3, 31, 12, 0, 0});
    for (int day = 1; day <= 30; ++day)  // March 1 to 30, income -day
        p.disk.files[dayPath(p, 2016, 3, day)] = record("p", std::to_string(day), "1");
    auto bars = [&](int first, int last, int shown) {
        std::string out;
        for (int day = first; day <= last; ++day)
            out += std::string(day > first ? " " : "") + (day == shown ? "*" : "") + "3月" +
                   std::to_string(day) + "日=-" + std::to_string(day);
        return out;
    };
    withStatistics(p, [&] {
        EXPECT_EQ(p.ui.comboText(Ctl::DayCombo), "2016年3月31日");
        EXPECT_EQ(describe(p.ui.chart(Ctl::IncomeChart)), bars(17, 30, 0));
        EXPECT_EQ(p.ui.text(Ctl::ChartTotalsLabel), "14天合计：收入-329，下注14，玩家1人");
        struct Choice {
            const char* day;
            int first, last;
        } const choices[] = {{"2016年3月30日", 17, 30}, {"2016年3月17日", 17, 30},
                             {"2016年3月16日", 3, 16},  {"2016年3月14日", 1, 14},
                             {"2016年3月1日", 1, 14},   {"2016年3月31日", 17, 30}};
        for (const Choice& c : choices) {
            SCOPED_TRACE(c.day);
            const std::vector<Text> items = p.ui.comboItemTexts(Ctl::DayCombo);
            const int index = static_cast<int>(std::find(items.begin(), items.end(), Text(c.day)) -
                                               items.begin());
            ASSERT_EQ(p.ui.userChooseCombo(Ctl::DayCombo, index), Input::Done);
            const int shown = index == 0 ? 0 : ledgerDayOfFileName(c.day)->day;  // 0: today
            EXPECT_EQ(describe(p.ui.chart(Ctl::IncomeChart)), bars(c.first, c.last, shown));
        }
    });
}

// A day whose file cannot be read, or holds what is not a text, shows no figures at all (not
// an empty day): a message, no rows, no income, no bar, nothing to export.
TEST(Reports, ADamagedOrUnreadableDayShowsNoFigures) {
    struct Case {
        const char* what;
        Text bytes;
        bool unreadable;
    } const cases[] = {
        {"unreadable", record("甲", "5"), true},
        {"a euro sign", record("甲", "5") + "\x80", false},
        {"a NUL byte", record("甲", "5") + Text(1, '\0') + record("乙", "1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessProgram p;
        p.disk.files[dayPath(p, 2016, 2, 27)] = record("乙", "-4", "3");
        p.disk.files[dayPath(p, 2016, 2, 28)] = c.bytes;
        if (c.unreadable) p.disk.unreadable.insert(dayPath(p, 2016, 2, 28));
        const std::map<Text, Text> before = p.disk.files;
        withStatistics(p, [&] {
            // Today is the day that cannot be read: said as the window opens.
            EXPECT_EQ(p.messages(), std::vector<Text>{kMessageReadFailed});
            EXPECT_EQ(p.ui.rowCount(Ctl::PlayerStatsList), 0);
            EXPECT_EQ(p.ui.text(Ctl::SellerIncomeLabel), "今日卖家收入：");
            EXPECT_EQ(describe(p.ui.chart(Ctl::IncomeChart)),
                      "2月27日=4 *2月28日=读取失败(no bar)");
            EXPECT_EQ(p.ui.text(Ctl::ChartTotalsLabel), "1天合计：收入4，下注3，玩家1人");
            p.ui.userDoubleClick(Ctl::PlayerStatsList);
            p.ui.userClick(Ctl::ExportButton);
            EXPECT_EQ(p.messages(), (std::vector<Text>{kMessageReadFailed, kMessageSelectRecord,
                                                       kMessageReadFailed}));
            // The day before reads as ever, and back again says it again.
            p.ui.userChooseCombo(Ctl::DayCombo, 1);
            EXPECT_EQ(p.ui.text(Ctl::SellerIncomeLabel), "当日卖家收入：4");
            p.ui.userChooseCombo(Ctl::DayCombo, 0);
            EXPECT_EQ(p.messages().size(), 4u);
            EXPECT_EQ(p.ui.rowCount(Ctl::PlayerStatsList), 0);
        });
        EXPECT_EQ(p.disk.writes, 0);
        EXPECT_EQ(p.disk.files, before);
    }
}

// The day as shown, for a spreadsheet: GBK, CR LF, the list's titles, one row per record
// with its texts as shown (quoted where a comma or quote would split them), the income last;
// into the export folder, made when missing, named after the day.
TEST(Reports, TheExportIsTheDayAsShown) {
    HeadlessProgram p;
    p.disk.files[dayPath(p, 2016, 2, 26)] =
        record("王,五", "10", "30") + record("\"老六\"", "-30.5", "30") + record("甲", "", "");
    const Text folder = "run\\导出";
    withStatistics(p, [&] {
        p.ui.userChooseCombo(Ctl::DayCombo, 1);
        p.ui.userClick(Ctl::ExportButton);
    });
    const Text path = folder + "\\2016年2月26日.csv";
    EXPECT_EQ(p.messages(), std::vector<Text>{"已导出：" + path});
    EXPECT_EQ(p.disk.dirs.count(folder), 1u);
    EXPECT_EQ(p.disk.writes, 1);
    EXPECT_EQ(p.disk.files[path],
              "玩家名称,押金,加成,总余额,下注总额,胜负\r\n"
              "\"王,五\",10,10,10,30,胜\r\n"
              "\"\"\"老六\"\"\",10,-30.5,10,30,负\r\n"
              "甲,10,,10,,平\r\n"
              "当日卖家收入,20\r\n");

    // Today, with no file yet: the titles and an income of 0.
    p.ui.hooks.modalLoop = [&] { p.ui.userClick(Ctl::ExportButton); };
    p.ui.userClick(Ctl::StatisticsButton);
    EXPECT_EQ(p.disk.files[folder + "\\2016年2月28日.csv"],
              "玩家名称,押金,加成,总余额,下注总额,胜负\r\n今日卖家收入,0\r\n");
}

// An export that cannot be written says so and leaves every file as it was: a file where the
// folder would be made, or a folder that takes no writes.
TEST(Reports, ARefusedExportChangesNothing) {
    for (const bool fileInTheWay : {true, false}) {
        SCOPED_TRACE(fileInTheWay ? "a file in the way" : "no write");
        HeadlessProgram p;
        p.disk.files[dayPath(p, 2016, 2, 28)] = record("甲", "3");
        if (fileInTheWay) {
            p.disk.files["run\\导出"] = "x";
        } else {
            p.disk.dirs.insert("run\\导出");
            p.disk.refuseWrites = true;
        }
        const std::set<Text> folders = p.disk.dirs;
        const std::map<Text, Text> before = p.disk.files;
        withStatistics(p, [&] {
            p.ui.userClick(Ctl::ExportButton);
            EXPECT_EQ(p.ui.rowCount(Ctl::PlayerStatsList), 1);
        });
        EXPECT_EQ(p.messages(), std::vector<Text>{kMessageExportFailed});
        EXPECT_EQ(p.disk.files, before);
        EXPECT_EQ(p.disk.dirs, folders);
    }
}

}  // namespace
}  // namespace bk
