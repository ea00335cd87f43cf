// Keeping the working lists on disk: every handler run that changes them writes them whole, so
// a change costs time in proportion to the open bills and statistics rows. Timed: adding one
// more player to a day with N open bills (his record appended to the ledger, the lists written
// before and after), and the capture and text of the lists alone.
#include <benchmark/benchmark.h>

#include "app/working_lists.h"
#include "headless_day.h"

namespace bk {
namespace {

void BM_AddWithOpenBills(benchmark::State& state) {
    const int bills = static_cast<int>(state.range(0));
    Day day;
    day.prepareBills(bills);
    int next = bills;
    for (auto _ : state) {
        day.add(Day::name(next++), "100", "大10");
        benchmark::ClobberMemory();
    }
    if (day.ui.rowCount(Ctl::BillsList) != next) state.SkipWithError("a bill was not added");
    state.SetComplexityN(bills);
}
BENCHMARK(BM_AddWithOpenBills)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ListsText(benchmark::State& state) {
    const int bills = static_cast<int>(state.range(0));
    Day day;
    day.prepareBills(bills);
    for (auto _ : state) {
        SavedLists saved;
        saved.lists = captureWorkingLists(day.app);
        benchmark::DoNotOptimize(savedListsText(saved));
    }
    state.SetComplexityN(bills);
}
BENCHMARK(BM_ListsText)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace bk

BENCHMARK_MAIN();
