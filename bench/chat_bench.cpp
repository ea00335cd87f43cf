// Working with the chat on the headless program, its files in a temporary folder: a chat of N
// lines pasted into BulkAddWindow until the preview is whole, 全部增加 of those N new players,
// and 复制账单 and 复制结果 of N open bills. The real windows beside it: chat_windows_bench.
#include <benchmark/benchmark.h>

#include "headless_day.h"

namespace bk {
namespace {

Text chat(int lines) {
    Text text;
    for (int i = 0; i < lines; ++i) text += Day::name(i) + " 1000 3/10 二连80/5 大20\r\n";
    return text;
}

// Opens BulkAddWindow from menu 一 with `inside` as its modal loop.
void inBulkWindow(Day& day, const std::function<void()>& inside) {
    day.ui.hooks.modalLoop = inside;
    day.ui.userRightClick(Ctl::BillsList);
    day.ui.userChooseMenu("批量增加");
    day.ui.runPosted();
    day.ui.hooks.modalLoop = nullptr;
}

void BM_PasteUntilPreviewed(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    Day day;
    day.ui.setClipboard(chat(lines));
    inBulkWindow(day, [&] {
        for (auto _ : state) {
            day.ui.setText(Ctl::BulkTextEdit, "");
            day.ui.userPaste();
        }
        if (day.ui.rowCount(Ctl::BulkPreviewList) != lines)
            state.SkipWithError("the preview does not show every line");
    });
    state.SetComplexityN(lines);
}
BENCHMARK(BM_PasteUntilPreviewed)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_AddThemAll(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Day day;
        day.ui.setClipboard(chat(lines));
        inBulkWindow(day, [&] {
            day.ui.userPaste();
            state.ResumeTiming();
            day.ui.userClick(Ctl::BulkAddButton);
            state.PauseTiming();
            if (day.ui.rowCount(Ctl::BillsList) != lines)
                state.SkipWithError("not every line became a bill");
        });
        state.ResumeTiming();
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_AddThemAll)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CopyBillsAndResults(benchmark::State& state) {
    const int bills = static_cast<int>(state.range(0));
    Day day;
    day.prepareBills(bills);
    day.ui.userClick(Ctl::CalculateButton);
    day.prepareBills(bills);  // open bills again, and the settlement's results kept
    for (auto _ : state) {
        day.ui.userRightClick(Ctl::BillsList);
        day.ui.userChooseMenu("复制账单");
        day.ui.userRightClick(Ctl::BillStatsList);
        day.ui.userChooseMenu("复制结果");
    }
    if (day.ui.clipboard().size() < static_cast<std::size_t>(bills) * 20)
        state.SkipWithError("the results were not copied");
    state.SetComplexityN(bills);
}
BENCHMARK(BM_CopyBillsAndResults)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bk

BENCHMARK_MAIN();
