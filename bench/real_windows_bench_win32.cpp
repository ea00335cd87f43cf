// The real windows against the headless face, side by side in one run (under Wine here):
// adding bills one by one, settling them all with CalculateButton, taking that settlement
// back with 撤销, starting with open bills from the last run (the question answered Yes), and
// opening the statistics window on a long day. Each face runs the whole program (handlers, ledger
// file in a temporary folder, bill-log writer); on the real windows every step is a click on the
// real button followed by every message it caused, painting included, so the figures are
// what the banker waits for.
//
//   real_windows_bench [--bills 100,300,1000] [--restore 100,1000] [--records 10000] [--runs 3]
//
// Beside the adds, the real windows time what Wine itself charges for the same typing and a
// click on a plain button that does nothing: the part of an add no program can save.
//
// Prints one table and the targets the figures are held to. Each figure is the fastest of the
// runs (wall time): on a machine shared with other work the slower runs measure that work.
// A run whose windows show the wrong rows stops the program with exit code 1.

// <windows.h> must come before the other Windows headers.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/day_ledger.h"
#include "app/lists_safety_net.h"
#include "app/session.h"
#include "base/code_page_win32.h"
#include "ledger/ledger_batch.h"
#include "ledger/ledger_file.h"
#include "program/win32/program.h"
#include "shell/headless/headless_ui.h"
#include "shell/win32/message_box_hook.h"
#include "windows_bench_win32.h"

namespace bk {
namespace {

using namespace bench;

const DateTime kToday{2016, 2, 28, 20, 30, 15};
const char* const kBet = "3/10 二连80/5 大20";
const Ctl kDigitBoxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                            Ctl::DigitBox5};

Text playerName(int i) { return "玩家" + std::to_string(i); }

[[noreturn]] void fail(const std::string& what) {
    std::printf("real_windows_bench: %s\n", what.c_str());
    std::fflush(stdout);
    std::exit(1);
}

// One program on one face, in a folder of its own, on the benchmark's day.
class BenchProgram {
  public:
    virtual ~BenchProgram() = default;
    virtual App& app() = 0;
    Ui& ui() { return app().ui; }
    // A click on the control as the banker makes it; returns once everything it caused is
    // done (on the real windows: painted).
    virtual void click(Ctl c) = 0;
    // StatisticsButton clicked; `shown` runs while the window is open, once it is painted.
    // Returns when the window is closed again.
    virtual void openStatistics(const std::function<void()>& shown) = 0;
    // Everything pending done (posted work, painting).
    virtual void settle() = 0;
    // A menu item chosen (its handler run as one run of the program), and everything it
    // caused done; every Yes/No box it asks is answered Yes.
    virtual void choose(MenuItem item) = 0;

    // A player typed into the add fields and added.
    void addBill(int i) {
        typeBill(i);
        click(Ctl::AddButton);
    }
    void typeBill(int i) {
        ui().setText(Ctl::PlayerNameEdit, playerName(i));
        ui().setText(Ctl::DepositEdit, "1000");
        ui().setText(Ctl::BetContentEdit, kBet);
    }
    void typeDraw() {
        const char* digits[5] = {"3", "8", "0", "8", "5"};
        for (int i = 0; i < 5; ++i) ui().setText(kDigitBoxes[i], digits[i]);
        settle();
    }
};

class HeadlessBench final : public BenchProgram {
  public:
    explicit HeadlessBench(const Text& folder)
        : fs_(makeSystemFileSystem()),
          random_(makeRandomSource(1)),
          clock_(kToday),
          session_(ui_, clock_, *random_, *fs_, folder) {
        ui_.hooks.answer = [](DefaultAnswer) { return true; };
        ui_.createMainWindow();
        settle();
    }
    ~HeadlessBench() override { ui_.closeMainWindow(); }
    App& app() override { return session_.app(); }
    void click(Ctl c) override {
        if (ui_.userClick(c) != Input::Done) fail("the headless face took no click");
        settle();
    }
    void openStatistics(const std::function<void()>& shown) override {
        ui_.hooks.modalLoop = shown;
        click(Ctl::StatisticsButton);
        ui_.hooks.modalLoop = nullptr;
    }
    void settle() override { ui_.runPosted(); }
    void choose(MenuItem item) override {
        session_.dispatch().onMenu(item);
        settle();
    }

  private:
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<RandomSource> random_;
    FixedClock clock_;
    HeadlessUi ui_;
    Session session_;
};

// A mouse press and release in the middle of a window.
void pressAndRelease(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(h, WM_LBUTTONUP, 0, at);
}

// The statistics window's modal part: it runs once the window is painted, then the window
// is closed as through its close box.
class BenchInteraction final : public Interaction {
  public:
    std::function<void()> shown;
    void runModal(const std::function<bool()>&) override {
        runMessages();
        if (shown) shown();
    }
    UINT trackMenu(PopupMenu, HWND, POINT) override { return 0; }
};

class WindowsBench final : public BenchProgram {
  public:
    explicit WindowsBench(const Text& folder)
        : fs_(makeSystemFileSystem()),
          random_(makeRandomSource(1)),
          clock_(kToday),
          yes_([](const SeenMessageBox& box) { return box.yesNo ? IDYES : IDOK; }),
          program_(GetModuleHandleW(nullptr), clock_, *random_, *fs_, folder) {
        if (!program_.start(false)) fail("MainWindow could not be made");
        program_.ui().setInteraction(&interaction_);
        SetForegroundWindow(program_.ui().hwnd(Ctl::MainWindow));
        runMessages();
    }
    App& app() override { return program_.app(); }
    void click(Ctl c) override {
        HWND h = program_.ui().hwnd(c);
        if (!h) fail("no window to click");
        pressAndRelease(h);
        settle();
    }
    void openStatistics(const std::function<void()>& shown) override {
        interaction_.shown = shown;
        click(Ctl::StatisticsButton);
        interaction_.shown = nullptr;
    }
    void settle() override { runMessages(); }
    void choose(MenuItem item) override {
        program_.dispatch().onMenu(item);
        settle();
    }

    // The add fields typed as for a bill, then a click on a plain button of MainWindow that
    // no handler hears, and every message that caused.
    void typeAndClickNothing(int i) {
        if (!plain_) {
            const HWND main = program_.ui().hwnd(Ctl::MainWindow);
            RECT add{};
            GetWindowRect(program_.ui().hwnd(Ctl::AddButton), &add);
            plain_ = CreateWindowW(L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                                   add.right - add.left, add.bottom - add.top, main, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
            if (!plain_) fail("the plain button could not be made");
            runMessages();
        }
        typeBill(i);
        pressAndRelease(plain_);
        runMessages();
    }

  private:
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<RandomSource> random_;
    FixedClock clock_;
    HWND plain_ = nullptr;
    BenchInteraction interaction_;
    MessageBoxHook yes_;
    Program program_;
};

enum class Face { Headless, Windows };

std::unique_ptr<BenchProgram> makeBench(Face face, const Text& folder) {
    if (face == Face::Headless) return std::make_unique<HeadlessBench>(folder);
    return std::make_unique<WindowsBench>(folder);
}

struct BillTimes {
    double add = 0;     // all bills, one by one
    double settle = 0;  // one click on CalculateButton
    double undo = 0;    // 撤销 of that settlement
    Text lastBalance;   // what the last statistics row shows: the same on both faces
};

BillTimes runBills(Face face, int bills) {
    Folder folder;
    auto session = makeBench(face, folder.text());
    Ui& ui = session->ui();
    BillTimes t;
    auto start = SteadyClock::now();
    for (int i = 0; i < bills; ++i) session->addBill(i);
    t.add = millisecondsSince(start);
    if (ui.rowCount(Ctl::BillsList) != bills) fail("not every bill was added");
    if (ui.cell(Ctl::BillsList, bills - 1, 0) != playerName(bills - 1))
        fail("the last bill shows another player");

    session->typeDraw();
    start = SteadyClock::now();
    session->click(Ctl::CalculateButton);
    t.settle = millisecondsSince(start);
    if (ui.rowCount(Ctl::BillsList) != 0) fail("bills were left unsettled");
    if (ui.rowCount(Ctl::BillStatsList) != bills) fail("not every bill has its statistics row");
    t.lastBalance = ui.cell(Ctl::BillStatsList, bills - 1, 2);

    start = SteadyClock::now();
    session->choose(MenuItem::Undo);
    t.undo = millisecondsSince(start);
    if (ui.rowCount(Ctl::BillsList) != bills || ui.rowCount(Ctl::BillStatsList) != 0)
        fail("撤销 did not bring every bill back");
    return t;
}

// The working lists a run left with `bills` open bills (each with the colours an add gives
// it), as the next start finds them.
Text openBills(int bills) {
    SavedLists saved;
    saved.sequence = 1;
    saved.day = kToday;
    for (int i = 0; i < bills; ++i) {
        saved.lists.bills.push_back(
            {playerName(i), "1000", "", kBet, "", "1000", "", "可以自定义", "955"});
        for (int col = 0; col <= 5; ++col)
            saved.lists.billColours.push_back(
                {i, col, rgb(255, 255, 255), rgb(i % 128, 64, 200 - i % 100)});
    }
    saved.lists.resultLog = "3-8-0-8-5  大  单  虎\r\n";
    return savedListsText(saved);
}

// The program started on a folder whose last run left `bills` open bills, the question
// answered Yes: from the start to the lists shown (0 bills: an empty start).
double runRestore(Face face, int bills) {
    Folder folder;
    auto fs = makeSystemFileSystem();
    if (bills > 0) {
        const Text data = folder.text() + "\\shuju";
        if (!fs->makeDirectory(data) || !fs->writeWhole(data + "/工作列表.txt", openBills(bills)))
            fail("the last run's lists could not be written");
    }
    const auto start = SteadyClock::now();
    auto session = makeBench(face, folder.text());
    session->settle();
    const double ms = millisecondsSince(start);
    Ui& ui = session->ui();
    if (ui.rowCount(Ctl::BillsList) != bills ||
        (bills > 0 && ui.cell(Ctl::BillsList, bills - 1, 0) != playerName(bills - 1)))
        fail("the open bills did not come back");
    return ms;
}

// Today's ledger of `records` players, each settled once.
Text longDay(int records) {
    Text ledger;
    for (int i = 0; i < records; ++i) ledger += newRecordText(playerName(i), "1000");
    LedgerBatch batch(ledger);
    const Text boxes[5] = {"3", "8", "0", "8", "5"};
    for (int i = 0; i < records; ++i) {
        batch.apply(settlementUpdate(playerName(i), "1005", 40, 35,
                                     settlementEntry(kToday, kBet, boxes, "大  单  虎", "5")));
    }
    return batch.text();
}

// Typing and clicking as for `bills` adds, with nothing done by the program.
double runTypingAlone(int bills) {
    Folder folder;
    WindowsBench session(folder.text());
    const auto start = SteadyClock::now();
    for (int i = 0; i < bills; ++i) session.typeAndClickNothing(i);
    return millisecondsSince(start);
}

double runStatistics(Face face, const Text& ledger, int records) {
    Folder folder;
    auto session = makeBench(face, folder.text());
    if (!writeTodayLedger(session->app(), ledger)) fail("the day's ledger could not be written");
    int shown = -1;
    Text lastName;
    const auto start = SteadyClock::now();
    session->openStatistics([&] {
        shown = session->ui().rowCount(Ctl::PlayerStatsList);
        lastName = session->ui().cell(Ctl::PlayerStatsList, records - 1, 0);
    });
    const double ms = millisecondsSince(start);
    if (shown != records || lastName != playerName(records - 1))
        fail("the statistics window did not list every record");
    return ms;
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

int run(int argc, char** argv) {
    std::vector<int> sizes = {100, 300, 1000};
    std::vector<int> restores = {100, 1000};
    int records = 10000;
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--bills")
            sizes = parseList(argv[i + 1]);
        else if (a == "--restore")
            restores = parseList(argv[i + 1]);
        else if (a == "--records")
            records = std::atoi(argv[i + 1]);
        else if (a == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (sizes.empty() || records < 1)
        fail(
            "usage: real_windows_bench [--bills N,N,..] [--restore N,N,..] [--records N] "
            "[--runs N]");

    struct Row {
        int bills;
        BillTimes face[2];
        double typing = 0;  // real windows, no program at work
    };
    // Loading what the first settlement needs (the regular-expression object, fonts) is a
    // cost of the process, not of the work measured.
    for (Face face : {Face::Headless, Face::Windows}) runBills(face, 2);

    // The runs go round every size and face in turn, so that a burst of other work on the
    // machine slows one run of each figure rather than every run of one.
    std::vector<Row> rows;
    for (int bills : sizes) rows.push_back(Row{bills, {}});
    const Text ledger = longDay(records);
    std::vector<double> stats[2];
    restores.insert(restores.begin(), 0);
    std::vector<std::vector<double>> restore(restores.size(), std::vector<double>(2, 0));
    for (int r = 0; r < runs; ++r) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (Face face : {Face::Headless, Face::Windows}) {
                const BillTimes t = runBills(face, rows[i].bills);
                BillTimes& best = rows[i].face[static_cast<int>(face)];
                if (r == 0 || t.add < best.add) best.add = t.add;
                if (r == 0 || t.settle < best.settle) best.settle = t.settle;
                if (r == 0 || t.undo < best.undo) best.undo = t.undo;
                best.lastBalance = t.lastBalance;
            }
            const double typing = runTypingAlone(rows[i].bills);
            if (r == 0 || typing < rows[i].typing) rows[i].typing = typing;
            if (rows[i].face[0].lastBalance.empty() ||
                rows[i].face[0].lastBalance != rows[i].face[1].lastBalance)
                fail("the two faces settled to different balances");
        }
        for (Face face : {Face::Headless, Face::Windows})
            stats[static_cast<int>(face)].push_back(runStatistics(face, ledger, records));
        for (std::size_t i = 0; i < restores.size(); ++i) {
            for (Face face : {Face::Headless, Face::Windows}) {
                const double ms = runRestore(face, restores[i]);
                double& best = restore[i][static_cast<int>(face)];
                if (r == 0 || ms < best) best = ms;
            }
        }
    }
    const double statsTime[2] = {fastest(stats[0]), fastest(stats[1])};

    std::printf("| Work (fastest of %d runs) | Face |", runs);
    for (const Row& r : rows) std::printf(" %d bills |", r.bills);
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < rows.size(); ++i) std::printf("---|");
    std::printf("\n");
    const char* faceNames[2] = {"headless", "real windows"};
    const char* workNames[3] = {"add the bills one by one", "settle all (CalculateButton)",
                                "undo (the menu item) of that settlement"};
    for (int work = 0; work < 3; ++work) {
        for (int face = 0; face < 2; ++face) {
            std::printf("| %s | %s |", workNames[work], faceNames[face]);
            for (const Row& r : rows) {
                const BillTimes& t = r.face[face];
                std::printf(" %s |", figure(work == 0   ? t.add
                                            : work == 1 ? t.settle
                                                        : t.undo)
                                         .c_str());
            }
            std::printf("\n");
        }
        if (work != 0) continue;
        std::printf("| the same typing and a click that does nothing | real windows |");
        for (const Row& r : rows) std::printf(" %s |", figure(r.typing).c_str());
        std::printf("\n");
    }
    std::printf("\nOpen the statistics window on %d records: headless %s, real windows %s\n",
                records, figure(statsTime[0]).c_str(), figure(statsTime[1]).c_str());
    std::printf("\n| Start, open bills of the last run taken back | headless | real windows |\n");
    std::printf("|---|---|---|\n");
    for (std::size_t i = 0; i < restores.size(); ++i)
        std::printf("| %d bills | %s | %s |\n", restores[i], figure(restore[i][0]).c_str(),
                    figure(restore[i][1]).c_str());

    // The targets: the real windows within 5 times the headless cost plus 0.3 s of painting;
    // ten times the bills in at most twelve times the time; the long day's window in 0.3 s.
    std::printf("\nTargets:\n");
    for (const Row& r : rows) {
        const bool add = r.face[1].add <= 5 * r.face[0].add + 300;
        const bool settle = r.face[1].settle <= 5 * r.face[0].settle + 300;
        std::printf(
            "  %d bills: add within 5x headless + 0.3 s %s (%.2f per bill, of which the "
            "typing and click alone %.2f), settle %s\n",
            r.bills, verdict(add), r.face[1].add / r.bills, r.typing / r.bills, verdict(settle));
    }
    for (const Row& small : rows) {
        for (const Row& big : rows) {
            if (big.bills != 10 * small.bills) continue;
            for (int face = 0; face < 2; ++face) {
                const double add = big.face[face].add / small.face[face].add;
                const double settle = big.face[face].settle / small.face[face].settle;
                std::printf("  %s, %d -> %d bills: add x%.1f, settle x%.1f, at most x12 %s\n",
                            faceNames[face], small.bills, big.bills, add, settle,
                            verdict(add <= 12 && settle <= 12));
            }
        }
    }
    std::printf("  statistics window under 300 ms on the real windows %s\n",
                verdict(statsTime[1] < 300));
    // Taking 1,000 bills back (at start, or by 撤销) costs one batch of row changes: under
    // 0.5 s on the real windows beyond what the empty start costs.
    for (std::size_t i = 1; i < restores.size(); ++i)
        std::printf("  start with %d open bills within the empty start + 0.5 s %s\n", restores[i],
                    verdict(restore[i][1] <= restore[0][1] + 500));
    for (const Row& r : rows)
        std::printf("  undo of %d bills under 0.5 s on the real windows %s\n", r.bills,
                    verdict(r.face[1].undo < 500));
    return 0;
}

}  // namespace
}  // namespace bk

int main(int argc, char** argv) {
    // Every count of a settlement makes its own regular-expression object. A thread with
    // windows keeps its COM apartment open under Wine (the input method opens one), so the
    // headless face, which has none, would pay COM's start-up for every count: both faces
    // run in one apartment, as the program's GUI thread does.
    const bool com = SUCCEEDED(CoInitialize(nullptr));
    const int code = bk::run(argc, argv);
    if (com) CoUninitialize();
    return code;
}
