// The ledger and bill-log operations, removeBlankLines and the reading of the working lists'
// file on inputs of 64 KB to 1 MB: the shapes a damaged or crafted file can take, and the
// ordinary ones of the same size. Every operation should grow linearly with its input (the
// BigO line of each family).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/lists_file.h"
#include "base/text_hash.h"
#include "betting/regex_object.h"
#include "ledger/bill_log.h"
#include "ledger/ledger_batch.h"
#include "ledger/ledger_file.h"

namespace bk {
namespace {

const DateTime kNoon{2016, 2, 28, 12, 0, 0};
const Text kBoxes[5] = {"3", "8", "0", "8", "5"};

Text repeated(const Text& part, std::size_t size) {
    Text out;
    out.reserve(size + part.size());
    while (out.size() < size) out += part;
    return out;
}

enum class Ledger { Labels, Markers, FieldEnds, LongName, OrdinaryDay };

// One record of the player the update is for follows each shape.
Text ledgerOf(Ledger shape, std::size_t size) {
    const Text record = newRecordText("甲", "100");
    switch (shape) {
        case Ledger::Labels:
            return repeated("用户名称：", size) + "】" + record;
        case Ledger::Markers:
            return repeated("用户数据", size) + record;
        case Ledger::FieldEnds:
            return repeated("】", size) + record;
        case Ledger::LongName:
            return "用户名称：" + Text(size, 'a') + "】" + record;
        case Ledger::OrdinaryDay:
            break;
    }
    Text day;
    for (int i = 0; day.size() < size; ++i) {
        day += newRecordText("玩家" + intToText(i), "1000") +
               settlementEntry(kNoon, "3/10 二连80/5 大20", kBoxes, " 大  单  虎", "-15");
    }
    return day + record;
}

RecordUpdate settlement() {
    return settlementUpdate("甲", "109", 19, 10,
                            settlementEntry(kNoon, "大10", kBoxes, " 大  单  虎", "9"));
}

// Settling all bills: the batch update of one bill, and the text written back.
void BM_SettleOneBill(benchmark::State& state, Ledger shape) {
    const Text ledger = ledgerOf(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        LedgerBatch batch(ledger);
        batch.apply(settlement());
        benchmark::DoNotOptimize(batch.text());
    }
    state.SetComplexityN(static_cast<int64_t>(ledger.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ledger.size()));
}

// A recharge, a withdrawal or the selected bill's settlement: one update of the whole text.
void BM_RecordUpdate(benchmark::State& state, Ledger shape) {
    const Text ledger = ledgerOf(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(applyRecordUpdate(ledger, settlement()));
    state.SetComplexityN(static_cast<int64_t>(ledger.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ledger.size()));
}

// What the statistics window and adding a player read: the text checked, cut into records,
// every field and every history read.
void BM_ReadRecords(benchmark::State& state, Ledger shape) {
    const Text ledger = ledgerOf(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(isWholeText(ledger));
        for (const Text& piece : cutRecordPieces(ledger, kRecordMarker)) {
            for (const char* label :
                 {kLabelName, kLabelDeposit, kLabelBalance, kLabelGain, kLabelStake})
                benchmark::DoNotOptimize(readField(piece, label));
            benchmark::DoNotOptimize(removeBlankLines(textAfterLast(piece, "】")));
        }
    }
    state.SetComplexityN(static_cast<int64_t>(ledger.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ledger.size()));
}

enum class History { ShortRuns, LineFeeds, BlankLines, Ordinary };

Text historyOf(History shape, std::size_t size) {
    switch (shape) {
        case History::ShortRuns:
            return repeated("1 ", size);
        case History::LineFeeds:
            return repeated("1\n", size);
        case History::BlankLines:
            return "a" + repeated("\r\n \t", size) + "\r\nb";
        case History::Ordinary:
            break;
    }
    return repeated("\r\n2016年2月28日12时：投注开奖号码 大10与3-8-0-8-5 大  单  虎    加成：9\r\n",
                    size);
}

void BM_RemoveBlankLinesOf(benchmark::State& state, History shape) {
    const Text history = historyOf(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(removeBlankLines(history));
    state.SetComplexityN(static_cast<int64_t>(history.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(history.size()));
}

// The bill-log writer putting one entry on top of a log of the given size on the real disk:
// the log read and checked, the pending file, the log written.
void BM_BillLogEntry(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "bk-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    auto disk = makeSystemFileSystem();
    const Text path = folder + "/账单.txt";
    const Text log = repeated("账单：\r\n日期：2016年2月28日12时\r\n玩家名称:甲\r\n押金:100\r\n",
                              static_cast<std::size_t>(state.range(0)));
    {
        BillLogWriter writer(*disk, path, [] { std::abort(); });
        for (auto _ : state) {
            state.PauseTiming();
            if (!disk->writeWhole(path, log)) std::abort();
            state.ResumeTiming();
            writer.enqueue("账单：\r\n日期：2016年2月28日12时\r\n\r\n");
            writer.drain();
        }
    }
    std::filesystem::remove_all(folder);
    state.SetComplexityN(static_cast<int64_t>(log.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(log.size()));
}

enum class Lists { Rows, Deletes, Appends, Colours };

// A working lists' file of about the given size: a state of minimal rows, or a state followed
// by one change block of one kind of change (deletes of the first row of as many rows, new
// rows, colours made and taken away again).
Text listsOf(Lists shape, std::size_t size) {
    const auto state = [](std::size_t rows) {
        Text out = "Brackenmoor working lists 2\r\nsequence 1\r\nday 2016 2 28\r\nBillsList " +
                   std::to_string(rows) + " 9\r\n";
        out += repeated("0 \r\n", rows * 9 * 4);
        return out + "colours 0\r\nBillStatsList 0 6\r\nResultLog\r\n0 \r\nend\r\n";
    };
    const auto block = [](const Text& body) {
        return "change 2 " + std::to_string(body.size()) + " " + std::to_string(textHash(body)) +
               "\r\n" + body;
    };
    switch (shape) {
        case Lists::Rows:
            return state(size / 36);
        case Lists::Deletes: {
            const std::size_t rows = size / 56;
            return state(rows) + block(repeated("delete BillsList 0\r\n", rows * 20));
        }
        case Lists::Appends:
            return state(0) + block(repeated("append BillsList\r\n0 \r\n", size));
        case Lists::Colours:
            break;
    }
    Text body;
    for (std::size_t i = 0; body.size() < size / 2; ++i)
        body += "colour " + std::to_string(i) + " 0 1 2\r\n";
    for (std::size_t i = 0; body.size() < size; ++i)
        body += "colour " + std::to_string(i) + " 0 0 16777215\r\n";
    return state(0) + block(body);
}

// The start reading the working lists' file: a crafted block of 200,000 deletes once took
// 32 s to replay.
void BM_ReadListsFile(benchmark::State& state, Lists shape) {
    const Text file = listsOf(shape, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        SavedLists saved;
        if (!parseSavedLists(file, saved)) std::abort();
        benchmark::DoNotOptimize(saved);
    }
    state.SetComplexityN(static_cast<int64_t>(file.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(64 << 10, 1 << 20)->Complexity(benchmark::oN);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(BM_SettleOneBill, labels_without_end, Ledger::Labels)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SettleOneBill, record_markers, Ledger::Markers)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SettleOneBill, field_ends, Ledger::FieldEnds)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SettleOneBill, long_name, Ledger::LongName)->Apply(sizes);
BENCHMARK_CAPTURE(BM_SettleOneBill, ordinary_day, Ledger::OrdinaryDay)->Apply(sizes);
BENCHMARK_CAPTURE(BM_RecordUpdate, labels_without_end, Ledger::Labels)->Apply(sizes);
BENCHMARK_CAPTURE(BM_RecordUpdate, record_markers, Ledger::Markers)->Apply(sizes);
BENCHMARK_CAPTURE(BM_RecordUpdate, ordinary_day, Ledger::OrdinaryDay)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadRecords, labels_without_end, Ledger::Labels)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadRecords, record_markers, Ledger::Markers)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadRecords, ordinary_day, Ledger::OrdinaryDay)->Apply(sizes);
BENCHMARK_CAPTURE(BM_RemoveBlankLinesOf, short_runs, History::ShortRuns)->Apply(sizes);
BENCHMARK_CAPTURE(BM_RemoveBlankLinesOf, line_feeds, History::LineFeeds)->Apply(sizes);
BENCHMARK_CAPTURE(BM_RemoveBlankLinesOf, blank_lines, History::BlankLines)->Apply(sizes);
BENCHMARK_CAPTURE(BM_RemoveBlankLinesOf, ordinary, History::Ordinary)->Apply(sizes);
BENCHMARK(BM_BillLogEntry)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadListsFile, minimal_rows, Lists::Rows)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadListsFile, deletes, Lists::Deletes)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadListsFile, appends, Lists::Appends)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ReadListsFile, colours, Lists::Colours)->Apply(sizes);

}  // namespace
}  // namespace bk

BENCHMARK_MAIN();
