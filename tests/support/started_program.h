// The whole program on the headless face over a disk of the test's choosing, started as the
// program starts: its bill-log writer (which finishes what an earlier run left), MainWindow
// with its creation handler, and the start-up question answered as the test says. With the
// banker's actions a session is written as he works.
#pragma once

#include <memory>

#include "app/session.h"
#include "ledger/bill_log.h"
#include "shell/headless/headless_ui.h"

namespace bk {

struct StartedProgram {
    explicit StartedProgram(FileSystem& disk, DateTime now = DateTime{2016, 2, 28, 12, 0, 0},
                            const Text& folder = "run")
        : clock(now),
          random(makeRandomSource(1)),
          session(ui, clock, *random, disk, folder),
          app(session.app()),
          log(session.billLog()) {
        ui.hooks.answer = [this](DefaultAnswer) { return answer; };
        ui.createMainWindow();
    }

    // Answers the question about the last run's lists, if it is asked; true when it was.
    bool answerStart(bool yes) {
        const std::size_t before = ui.messages().size();
        answer = yes;
        ui.runPosted();
        answer = true;
        return ui.messages().size() > before;
    }

    // ---- the banker's actions ----
    void add(const Text& name, const Text& deposit, const Text& bet) {
        ui.setText(Ctl::PlayerNameEdit, name);
        ui.setText(Ctl::DepositEdit, deposit);
        ui.setText(Ctl::BetContentEdit, bet);
        ui.userClick(Ctl::AddButton);
    }
    void draw(const char* digits) {
        const Ctl boxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                              Ctl::DigitBox5};
        for (int i = 0; i < 5; ++i) ui.setText(boxes[i], Text(1, digits[i]));
    }
    void pickBill(int row) {
        ui.userSelectRow(Ctl::BillsList, row);
        ui.userClick(Ctl::BillsList);
    }
    void recharge(int row, const Text& amount) {
        pickBill(row);
        ui.setText(Ctl::RechargeAmountBox, amount);
        ui.userClick(Ctl::RechargeButton);
    }
    void settleAll() {
        ui.userClick(Ctl::CalculateButton);
        log->drain();
    }
    void settleOne(int row) {
        ui.userSelectRow(Ctl::BillsList, row);
        ui.userClick(Ctl::SingleCalculateButton);
        log->drain();
    }
    // Chooses an item of the list's menu; a Yes/No box it asks gets `answer`.
    void menu(Ctl list, const Text& caption) {
        ui.userRightClick(list);
        ui.userChooseMenu(caption);
        ui.runPosted();
        log->drain();
    }
    void undo() { menu(Ctl::BillsList, "撤销"); }

    Text lastMessage() const { return ui.messages().empty() ? Text() : ui.messages().back().text; }

    bool answer = true;  // to every Yes/No box
    HeadlessUi ui;
    FixedClock clock;
    std::unique_ptr<RandomSource> random;
    Session session;
    App& app;
    BillLogWriter* log;
};

}  // namespace bk
