// Working with the chat on the real windows against the headless face, side by side in one run
// (under Wine here): a chat of N lines pasted into BulkAddWindow until its preview is whole,
// 全部增加 of those N new players (its message box answered at once), and 复制账单 and 复制结果
// of a day of open bills. Each face runs the whole program (handlers, ledger file and working
// lists in a folder of their own, bill-log writer); on the real windows the paste is Ctrl+V in
// the real edit box and the clipboard the system's, and every step counts until every message
// it caused is done, painting included.
//
//   chat_windows_bench [--lines 500,5000] [--bills 1000] [--runs 3]
//
// Prints one table and the targets the figures are held to; each figure is the fastest of the
// runs. A run whose windows show the wrong rows, or whose clipboard differs between the faces,
// stops the program with exit code 1.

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

#include "app/columns.h"
#include "app/session.h"
#include "base/code_page_win32.h"
#include "program/win32/program.h"
#include "shell/headless/headless_ui.h"
#include "shell/win32/clipboard.h"
#include "shell/win32/message_box_hook.h"
#include "windows_bench_win32.h"

namespace bk {
namespace {

using namespace bench;

const DateTime kToday{2016, 2, 28, 20, 30, 15};

[[noreturn]] void fail(const std::string& what) {
    std::printf("chat_windows_bench: %s\n", what.c_str());
    std::fflush(stdout);
    std::exit(1);
}

// The chat of `lines` new players, as a group's messages read.
Text chat(int lines) {
    Text text;
    for (int i = 0; i < lines; ++i)
        text += "玩家" + std::to_string(i) + " 1000 3/10 二连80/5 大20\r\n";
    return text;
}

// One program on one face, in a folder of its own, on the benchmark's day.
class ChatProgram {
  public:
    virtual ~ChatProgram() = default;
    virtual App& app() = 0;
    Ui& ui() { return app().ui; }
    // Opens BulkAddWindow; `inside` runs while it is open and painted. Returns once it closed.
    virtual void inBulkWindow(const std::function<void()>& inside) = 0;
    // What another program copied.
    virtual void copyElsewhere(const Text& text) = 0;
    virtual Text clipboard() = 0;
    // Ctrl+V in BulkTextEdit; returns once everything it caused is done.
    virtual void paste() = 0;
    virtual void click(Ctl c) = 0;
    // Menu `item` chosen from the list's right-click menu.
    virtual void menu(Ctl list, MenuItem item) = 0;
    virtual void closeBulkWindow() = 0;
};

class HeadlessChat final : public ChatProgram {
  public:
    explicit HeadlessChat(const Text& folder)
        : fs_(makeSystemFileSystem()),
          random_(makeRandomSource(1)),
          clock_(kToday),
          session_(ui_, clock_, *random_, *fs_, folder) {
        ui_.createMainWindow();
    }
    ~HeadlessChat() override { ui_.closeMainWindow(); }
    App& app() override { return session_.app(); }
    void inBulkWindow(const std::function<void()>& inside) override {
        ui_.hooks.modalLoop = inside;
        menu(Ctl::BillsList, MenuItem::BulkAdd);
        ui_.hooks.modalLoop = nullptr;
    }
    void copyElsewhere(const Text& text) override { ui_.setClipboard(text); }
    Text clipboard() override { return ui_.clipboard(); }
    void paste() override {
        if (ui_.userPaste() != Input::Done) fail("the headless face took no paste");
        ui_.runPosted();
    }
    void click(Ctl c) override {
        if (ui_.userClick(c) != Input::Done) fail("the headless face took no click");
        ui_.runPosted();
    }
    void menu(Ctl list, MenuItem item) override {
        ui_.userRightClick(list);
        for (const MenuItemInfo& info : menuItems(list == Ctl::BillsList ? Menu::One : Menu::Two))
            if (info.item == item) ui_.userChooseMenu(info.caption);
        ui_.runPosted();
    }
    void closeBulkWindow() override { ui_.closeWindow(Window::Bulk); }

  private:
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<RandomSource> random_;
    FixedClock clock_;
    HeadlessUi ui_;
    Session session_;
};

// The modal window runs the benchmark's work once painted; a popped menu gives the item asked.
class BenchInteraction final : public Interaction {
  public:
    std::function<void()> inside;
    MenuItem chosen = MenuItem::BulkAdd;
    void runModal(const std::function<bool()>& open) override {
        runMessages();
        if (inside) inside();
        // The window closed by the work goes once its messages have run.
        while (open()) {
            runMessages();
            if (open()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    UINT trackMenu(PopupMenu, HWND, POINT) override { return PopupMenu::commandOf(chosen); }
};

class WindowsChat final : public ChatProgram {
  public:
    explicit WindowsChat(const Text& folder)
        : fs_(makeSystemFileSystem()),
          random_(makeRandomSource(1)),
          clock_(kToday),
          program_(GetModuleHandleW(nullptr), clock_, *random_, *fs_, folder),
          boxes_([](const SeenMessageBox&) { return IDOK; }) {
        if (!program_.start(false)) fail("MainWindow could not be made");
        program_.ui().setInteraction(&interaction_);
        SetForegroundWindow(program_.ui().hwnd(Ctl::MainWindow));
        runMessages();
    }
    App& app() override { return program_.app(); }
    void inBulkWindow(const std::function<void()>& inside) override {
        interaction_.inside = inside;
        menu(Ctl::BillsList, MenuItem::BulkAdd);
        interaction_.inside = nullptr;
    }
    void copyElsewhere(const Text& text) override {
        if (!writeClipboardText(program_.ui().hwnd(Ctl::MainWindow), gbkToWide(text), failures_))
            fail("the clipboard could not be written");
    }
    Text clipboard() override {
        std::wstring text;
        return readClipboardText(nullptr, text) ? wideToGbkKeeping(text) : Text();
    }
    void paste() override {
        HWND h = program_.ui().hwnd(Ctl::BulkTextEdit);
        SetFocus(h);
        SendMessageW(h, WM_CHAR, 0x16, 1);  // Ctrl+V
        runMessages();
    }
    void click(Ctl c) override {
        HWND h = program_.ui().hwnd(c);
        if (!h) fail("no window to click");
        RECT r{};
        GetClientRect(h, &r);
        const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
        SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(h, WM_LBUTTONUP, 0, at);
        runMessages();
    }
    void menu(Ctl list, MenuItem item) override {
        interaction_.chosen = item;
        HWND h = program_.ui().hwnd(list);
        const LPARAM at = MAKELPARAM(10, 200);
        // The list watches the queue for the release while it tells a click from a drag.
        PostMessageW(h, WM_RBUTTONUP, 0, at);
        SendMessageW(h, WM_RBUTTONDOWN, MK_RBUTTON, at);
        runMessages();
    }
    void closeBulkWindow() override { program_.ui().closeWindow(Window::Bulk); }

  private:
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<RandomSource> random_;
    FixedClock clock_;
    FailureReport failures_;
    BenchInteraction interaction_;
    Program program_;
    MessageBoxHook boxes_;
};

enum class Face { Headless, Windows };

std::unique_ptr<ChatProgram> makeProgram(Face face, const Text& folder) {
    if (face == Face::Headless) return std::make_unique<HeadlessChat>(folder);
    return std::make_unique<WindowsChat>(folder);
}

struct BulkTimes {
    double paste = 0;  // Ctrl+V until the preview is whole
    double add = 0;    // 全部增加
};

BulkTimes runBulk(Face face, int lines) {
    Folder folder;
    auto program = makeProgram(face, folder.text());
    Ui& ui = program->ui();
    const Text text = chat(lines);
    BulkTimes t;
    program->inBulkWindow([&] {
        program->copyElsewhere(text);
        auto start = SteadyClock::now();
        program->paste();
        t.paste = millisecondsSince(start);
        if (ui.rowCount(Ctl::BulkPreviewList) != lines ||
            ui.cell(Ctl::BulkPreviewList, lines - 1, 4) != "可以增加")
            fail("the preview does not show every line as one to add");
        start = SteadyClock::now();
        program->click(Ctl::BulkAddButton);
        t.add = millisecondsSince(start);
        if (!ui.text(Ctl::BulkTextEdit).empty()) fail("lines were left in the text");
        program->closeBulkWindow();
    });
    if (ui.rowCount(Ctl::BillsList) != lines ||
        cellAt(ui, lines - 1, BillCol::Name) != "玩家" + std::to_string(lines - 1))
        fail("not every line became a bill");
    return t;
}

struct CopyTimes {
    double bills = 0, results = 0;
    Text billsText, resultsText;  // what was copied: the same on both faces
};

CopyTimes runCopies(Face face, int bills) {
    Folder folder;
    auto program = makeProgram(face, folder.text());
    Ui& ui = program->ui();
    program->inBulkWindow([&] {
        program->copyElsewhere(chat(bills));
        program->paste();
        program->click(Ctl::BulkAddButton);
        program->closeBulkWindow();
    });
    if (ui.rowCount(Ctl::BillsList) != bills) fail("the day's bills were not added");
    CopyTimes t;
    auto start = SteadyClock::now();
    program->menu(Ctl::BillsList, MenuItem::CopyBills);
    t.bills = millisecondsSince(start);
    t.billsText = program->clipboard();

    const Ctl boxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                          Ctl::DigitBox5};
    const char* digits[5] = {"3", "8", "0", "8", "5"};
    for (int i = 0; i < 5; ++i) ui.setText(boxes[i], digits[i]);
    program->click(Ctl::CalculateButton);
    if (ui.rowCount(Ctl::BillStatsList) != bills) fail("not every bill was settled");
    start = SteadyClock::now();
    program->menu(Ctl::BillStatsList, MenuItem::CopyResults);
    t.results = millisecondsSince(start);
    t.resultsText = program->clipboard();
    if (t.billsText != chat(bills)) fail("复制账单 did not copy the bills as they were pasted");
    return t;
}

int run(int argc, char** argv) {
    std::vector<int> sizes = {500, 5000};
    int bills = 1000;
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--lines")
            sizes = parseList(argv[i + 1]);
        else if (a == "--bills")
            bills = std::atoi(argv[i + 1]);
        else if (a == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (sizes.empty() || bills < 1 ||
        std::any_of(sizes.begin(), sizes.end(), [](int n) { return n < 1; }))
        fail("usage: chat_windows_bench [--lines N,N,..] [--bills N] [--runs N]");

    // What the first run of each face loads (fonts, the regular-expression object) is a cost
    // of the process, not of the work measured.
    for (Face face : {Face::Headless, Face::Windows}) runBulk(face, 2);

    // The runs go round every size and face in turn, so that a burst of other work on the
    // machine slows one run of each figure rather than every run of one.
    std::vector<BulkTimes> best[2];
    for (auto& b : best) b.resize(sizes.size());
    CopyTimes copies[2];
    for (int r = 0; r < runs; ++r) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            for (Face face : {Face::Headless, Face::Windows}) {
                const BulkTimes t = runBulk(face, sizes[i]);
                BulkTimes& b = best[static_cast<int>(face)][i];
                if (r == 0 || t.paste < b.paste) b.paste = t.paste;
                if (r == 0 || t.add < b.add) b.add = t.add;
            }
        }
        for (Face face : {Face::Headless, Face::Windows}) {
            const CopyTimes t = runCopies(face, bills);
            CopyTimes& b = copies[static_cast<int>(face)];
            if (r == 0 || t.bills < b.bills) b.bills = t.bills;
            if (r == 0 || t.results < b.results) b.results = t.results;
            b.billsText = t.billsText;
            b.resultsText = t.resultsText;
        }
        if (copies[0].resultsText.empty() || copies[0].resultsText != copies[1].resultsText ||
            copies[0].billsText != copies[1].billsText)
            fail("the two faces copied different texts");
    }

    const char* faceNames[2] = {"headless", "real windows"};
    std::printf("| Work (fastest of %d runs) | Face |", runs);
    for (int n : sizes) std::printf(" %d lines |", n);
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < sizes.size(); ++i) std::printf("---|");
    std::printf("\n");
    for (int work = 0; work < 2; ++work) {
        for (int face = 0; face < 2; ++face) {
            std::printf(
                "| %s | %s |",
                work == 0 ? "paste until the preview is whole" : "add them all (BulkAddButton)",
                faceNames[face]);
            for (const BulkTimes& t : best[face])
                std::printf(" %s |", figure(work == 0 ? t.paste : t.add).c_str());
            std::printf("\n");
        }
    }
    std::printf(
        "\n%d open bills: copy the bills headless %s, real windows %s; copy the "
        "results headless %s, real windows %s\n",
        bills, figure(copies[0].bills).c_str(), figure(copies[1].bills).c_str(),
        figure(copies[0].results).c_str(), figure(copies[1].results).c_str());

    std::printf("\nTargets:\n");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i] != 500) continue;
        std::printf(
            "  500 lines: preview whole within 100 ms of the paste %s; adding them all "
            "within 5x headless + 0.3 s %s\n",
            verdict(best[1][i].paste <= 100), verdict(best[1][i].add <= 5 * best[0][i].add + 300));
    }
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        for (std::size_t b = 0; b < sizes.size(); ++b) {
            if (sizes[b] != 10 * sizes[s]) continue;
            for (int face = 0; face < 2; ++face) {
                const double paste = best[face][b].paste / best[face][s].paste;
                const double add = best[face][b].add / best[face][s].add;
                std::printf("  %s, %d -> %d lines: paste x%.1f, add all x%.1f, at most x12 %s\n",
                            faceNames[face], sizes[s], sizes[b], paste, add,
                            verdict(paste <= 12 && add <= 12));
            }
        }
    }
    std::printf("  %d bills: both copies under 50 ms on the real windows %s\n", bills,
                verdict(copies[1].bills < 50 && copies[1].results < 50));
    return 0;
}

}  // namespace
}  // namespace bk

int main(int argc, char** argv) {
    // As the program's GUI thread: one COM apartment for both faces (real_windows_bench.cpp).
    const bool com = SUCCEEDED(CoInitialize(nullptr));
    const int code = bk::run(argc, argv);
    if (com) CoUninitialize();
    return code;
}
