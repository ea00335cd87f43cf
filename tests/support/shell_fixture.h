// A program on the headless face with a fixed clock and an in-memory disk.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/columns.h"
#include "app/session.h"
#include "shell/headless/headless_ui.h"
#include "support/memory_disk.h"

namespace bk {

class ConstantRandom : public RandomSource {
  public:
    int nextByte() override { return 7; }
};

struct ShellFixture : ::testing::Test {
    HeadlessUi ui;
    FixedClock clock{DateTime{2026, 12, 11, 9, 30, 0}};
    ConstantRandom random;
    MemoryDisk fs;
    Session session{ui, clock, random, fs, "D:\\tools\\calc", {false}};
    App& app = session.app();

    void start() { ui.createMainWindow(); }

    // A bill row as the add path leaves it: name, deposit, bet content, total balance.
    int addBill(const Text& name, const Text& deposit, const Text& bet, const Text& total) {
        const int row = ui.appendRow(Ctl::BillsList, name);
        setCellAt(ui, row, BillCol::Deposit, deposit);
        setCellAt(ui, row, BillCol::BetContent, bet);
        setCellAt(ui, row, BillCol::Balance, total);
        return row;
    }

    int addStatsRow(const Text& name, const Text& balance, const Text& bet) {
        const int row = ui.appendRow(Ctl::BillStatsList, "1");
        setCellAt(ui, row, BillStatsCol::Name, name);
        setCellAt(ui, row, BillStatsCol::Balance, balance);
        setCellAt(ui, row, BillStatsCol::BetContent, bet);
        return row;
    }

    std::vector<Text> messageTexts() const {
        std::vector<Text> out;
        for (const auto& m : ui.messages()) out.push_back(m.text);
        return out;
    }
};

}  // namespace bk
