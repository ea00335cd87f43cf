// The statistics window over a year of ledgers on the headless face: 365 days of 1,000 records
// each (a player with two settlements, about 300 KB a day), the last of them today. Timed:
//   opening the window: the day list, today's 1,000 players, the fourteen days of the chart;
//   choosing a day none of whose chart days was read yet (the worst case: fifteen files).
//
//   reports_bench --write-year DIR   writes the same year into DIR/shuju and ends, for the
//                                    timed runs of the real windows (bench/win32-timing).
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>

#include "base/gbk.h"
#include "headless_day.h"

namespace bk {
namespace {

constexpr int kDays = 365;
constexpr int kRecords = 1000;
// The day the Day fixture's clock reads.
constexpr DateTime kToday{2016, 2, 28};

DateTime daysBefore(const DateTime& day, int count) {
    std::tm tm{};
    tm.tm_year = day.year - 1900;
    tm.tm_mon = day.month - 1;
    tm.tm_mday = day.day - count;
    tm.tm_hour = 12;
    timegm(&tm);  // brings the day of the month back into its month
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

Text dayLedger(const DateTime& day) {
    const Text boxes[5] = {"3", "8", "0", "8", "5"};
    Text out;
    for (int i = 0; i < kRecords; ++i) {
        const int gain = (i * 37 + day.day * 11) % 201 - 100;
        out += "\r\n用户数据：\r\n用户名称：玩家" + intToText(i) +
               "】\r\n押金：1000】\r\n总余额：" + intToText(1000 + gain) + "】\r\n加成：" +
               intToText(gain) + "】\r\n下注总额：" + intToText(70) + "】\r\n";
        for (int hour : {19, 20}) {
            DateTime when = day;
            when.hour = hour;
            out += "\r\n" + settlementEntry(when, "3/10 二连80/5 大20", boxes, " 大  单  虎",
                                            intToText(gain / 2));
        }
    }
    return out;
}

void writeYear(const std::filesystem::path& folder) {
    const std::filesystem::path data = folder / "shuju";
    std::filesystem::create_directories(data);
    for (int back = 0; back < kDays; ++back) {
        const DateTime day = daysBefore(kToday, back);
        std::ofstream file(data / std::filesystem::u8path(gbkToUtf8(ledgerFileName(day))),
                           std::ios::binary);
        file << dayLedger(day);
        if (!file) std::abort();
    }
}

void BM_OpenStatisticsWindowOverAYear(benchmark::State& state) {
    Day day;
    writeYear(std::filesystem::path(day.disk.folder()));
    int rows = 0;
    std::size_t bars = 0;
    day.ui.hooks.modalLoop = [&] {
        rows = day.ui.rowCount(Ctl::PlayerStatsList);
        bars = day.ui.chart(Ctl::IncomeChart).bars.size();
    };
    for (auto _ : state) {
        day.ui.userClick(Ctl::StatisticsButton);
        benchmark::ClobberMemory();
    }
    if (rows != kRecords || bars != kChartDays)
        state.SkipWithError("the window did not show today and fourteen days");
}
BENCHMARK(BM_OpenStatisticsWindowOverAYear)->Unit(benchmark::kMillisecond);

void BM_ChooseADayNotReadYet(benchmark::State& state) {
    Day day;
    writeYear(std::filesystem::path(day.disk.folder()));
    bool shown = true;
    day.ui.hooks.modalLoop = [&] {
        int index = 0;
        for (auto _ : state) {
            // Days twenty apart, and nothing kept of the ones before: fifteen files each time.
            state.PauseTiming();
            day.app.reports.summaries.clear();
            index = index >= kDays - 25 ? 20 : index + 20;
            state.ResumeTiming();
            day.ui.userChooseCombo(Ctl::DayCombo, index);
            benchmark::ClobberMemory();
            shown = shown && day.ui.rowCount(Ctl::PlayerStatsList) == kRecords &&
                    day.ui.chart(Ctl::IncomeChart).highlighted == static_cast<int>(kChartDays) - 1;
        }
    };
    day.ui.userClick(Ctl::StatisticsButton);
    if (!shown) state.SkipWithError("a chosen day was not shown, or not the chart's last day");
}
BENCHMARK(BM_ChooseADayNotReadYet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bk

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-year") {
        bk::writeYear(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
