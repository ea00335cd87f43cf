// A program on the headless face with a fixed clock and an in-memory disk.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/app.h"
#include "app/columns.h"
#include "app/dispatch.h"
#include "shell/headless/headless_ui.h"
#include "support/memory_files.h"

namespace bk {

class MemoryFileSystem : public FileSystem {
  public:
    ReadResult readWhole(const Text& path, Text& out) const override {
        auto it = files.find(path);
        out = it == files.end() ? Text() : it->second;
        return it == files.end() ? ReadResult::Missing : ReadResult::Read;
    }
    bool writeWhole(const Text& path, const Text& bytes) override {
        if (failWrites) return false;
        files[path] = bytes;
        return true;
    }
    bool isDirectory(const Text& path) const override { return dirs.count(path) > 0; }
    bool makeDirectory(const Text& path) override {
        made.push_back(path);
        if (files.count(path)) return false;  // a plain file is in the way
        dirs.insert(path);
        return true;
    }
    std::vector<Text> listFiles(const Text& folder) const override {
        return namesInFolder(files, folder);
    }
    bool removeFile(const Text& path) override {
        files.erase(path);
        return true;
    }

    std::map<Text, Text> files;
    std::set<Text> dirs;
    std::vector<Text> made;
    bool failWrites = false;
};

class ConstantRandom : public RandomSource {
  public:
    int nextByte() override { return 7; }
};

struct ShellFixture : ::testing::Test {
    HeadlessUi ui;
    FixedClock clock{DateTime{2026, 12, 11, 9, 30, 0}};
    ConstantRandom random;
    MemoryFileSystem fs;
    App app{ui, clock, random, fs, "D:\\tools\\calc"};
    Dispatch dispatch{app};

    void start() {
        ui.connect(&dispatch);
        ui.createMainWindow();
    }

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
