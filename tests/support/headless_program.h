// The program on the headless face, wired as the real one is (App on the face, the dispatch
// connected, MainWindow made), for handler tests and benchmarks. HeadlessProgram keeps its
// files in memory, for what a scenario script cannot arrange: a disk that refuses writes, a
// ledger of any content. A benchmark gives ProgramOn a disk of its own.
#pragma once

#include <memory>
#include <vector>

#include "app/session.h"
#include "shell/headless/headless_ui.h"
#include "support/memory_disk.h"

namespace bk {

// Holds the disk ahead of the program that uses it (a base class is made before members).
template <typename Disk>
struct DiskHolder {
    Disk disk;
};

// The program's folder on a disk; a disk with a folder of its own overloads this.
inline Text runFolderOf(const FileSystem&) { return "run"; }

// The program over a disk of type Disk, in the disk's run folder, its clock at `now`.
template <typename Disk>
struct ProgramOn : DiskHolder<Disk> {
    explicit ProgramOn(DateTime now = DateTime{2016, 2, 28, 12, 0, 0})
        : clock(now),
          random(makeRandomSource(1)),
          session(ui, clock, *random, this->disk, runFolderOf(this->disk), {false}),
          app(session.app()) {
        ui.createMainWindow();
    }

    std::vector<Text> messages() const {
        std::vector<Text> out;
        for (const auto& m : ui.messages()) out.push_back(m.text);
        return out;
    }
    Text todayPath() const { return app.dataDirectory + "/" + dateText(clock.now()); }

    void add(const Text& name, const Text& deposit, const Text& bet = Text()) {
        ui.setText(Ctl::PlayerNameEdit, name);
        ui.setText(Ctl::DepositEdit, deposit);
        ui.setText(Ctl::BetContentEdit, bet);
        ui.userClick(Ctl::AddButton);
    }
    void pickBill(int row) {
        ui.userSelectRow(Ctl::BillsList, row);
        ui.userClick(Ctl::BillsList);
    }
    void typeDraw(const char* digits) {
        const Ctl boxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3, Ctl::DigitBox4,
                              Ctl::DigitBox5};
        for (int i = 0; i < 5; ++i) ui.setText(boxes[i], Text(1, digits[i]));
    }

    HeadlessUi ui;
    FixedClock clock;
    std::unique_ptr<RandomSource> random;
    // No bill log: these programs look at the ledger and the lists.
    Session session;
    App& app;
};

struct HeadlessProgram : ProgramOn<MemoryDisk> {
    Text ledger() const {
        auto it = disk.files.find(todayPath());
        return it == disk.files.end() ? Text() : it->second;
    }
};

}  // namespace bk
