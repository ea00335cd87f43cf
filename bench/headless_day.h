// A program on the headless face whose files live in a fresh temporary folder on the real
// disk, with the draw 3 8 0 8 5 typed in; shared by the benchmarks.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/columns.h"
#include "app/day_ledger.h"
#include "ledger/ledger_file.h"
#include "support/headless_program.h"

namespace bk {

// The system's disk, in a fresh temporary folder that goes with it.
class TemporaryFolderDisk : public FileSystem {
  public:
    TemporaryFolderDisk() : folder_(makeFolder()), disk_(makeSystemFileSystem()) {}
    ~TemporaryFolderDisk() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Text folder() const { return folder_.string(); }

    ReadResult readWhole(const Text& path, Text& out) const override {
        return disk_->readWhole(path, out);
    }
    bool writeWhole(const Text& path, const Text& bytes) override {
        return disk_->writeWhole(path, bytes);
    }
    bool appendDurably(const Text& path, const Text& bytes) override {
        return disk_->appendDurably(path, bytes);
    }
    bool isDirectory(const Text& path) const override { return disk_->isDirectory(path); }
    bool makeDirectory(const Text& path) override { return disk_->makeDirectory(path); }
    std::vector<Text> listFiles(const Text& folder) const override {
        return disk_->listFiles(folder);
    }
    bool removeFile(const Text& path) override { return disk_->removeFile(path); }

  private:
    static std::filesystem::path makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bk-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }
    std::filesystem::path folder_;
    std::unique_ptr<FileSystem> disk_;
};

inline Text runFolderOf(const TemporaryFolderDisk& disk) { return disk.folder(); }

class Day : public ProgramOn<TemporaryFolderDisk> {
  public:
    Day() : ProgramOn(DateTime{2016, 2, 28, 20, 30, 15}) { typeDraw("38085"); }

    // Today's ledger with one record per player and the bills in BillsList, as adding them
    // would leave them; the statistics of earlier runs are cleared.
    void prepareBills(int players) {
        Text ledger;
        for (int i = 0; i < players; ++i) ledger += newRecordText(name(i), "1000");
        if (!writeTodayLedger(app, ledger)) std::abort();
        ui.deleteAllRows(Ctl::BillsList);
        ui.deleteAllRows(Ctl::BillStatsList);
        ui.setText(Ctl::ResultLog, "");
        for (int i = 0; i < players; ++i) {
            const int row = ui.appendRow(Ctl::BillsList, name(i));
            setCellAt(ui, row, BillCol::Deposit, "1000");
            setCellAt(ui, row, BillCol::BetContent, "3/10 二连80/5 大20");
            setCellAt(ui, row, BillCol::Balance, "1000");
        }
    }

    static Text name(int i) { return "玩家" + std::to_string(i); }
};

}  // namespace bk
