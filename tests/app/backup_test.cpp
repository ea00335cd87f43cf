// The backup on a disk in memory, for what a scenario cannot arrange: a write that fails
// half-way, and a copy that does not read back as it was written.
#include <gtest/gtest.h>

#include <functional>

#include "app/messages.h"
#include "support/headless_program.h"

namespace bk {
namespace {

struct Backup : ::testing::Test {
    HeadlessProgram p;
    const Text target = "D:\\备份\\Brackenmoor备份 2016年2月28日 12时00分00秒";

    void SetUp() override {
        p.disk.dirs.insert("D:\\备份");
        p.disk.files[p.app.dataDirectory + "/2016年2月27日"] = "yesterday";
        p.disk.files[p.app.dataDirectory + "/2016年2月28日"] = "today";
        p.disk.files[p.app.dataDirectory + "/设置.txt"] = "settings";
        p.disk.files["run\\账单.txt"] = "bills";
    }
    void backUp() {
        p.ui.queueFolder(Text("D:\\备份"));
        p.ui.hooks.modalLoop = [&] { p.ui.userClick(Ctl::BackupButton); };
        p.ui.userClick(Ctl::StatisticsButton);
    }
    // What the backup left on the disk.
    std::map<Text, Text> inTarget() const {
        std::map<Text, Text> out;
        for (const auto& file : p.disk.files)
            if (file.first.compare(0, target.size(), target) == 0) out.insert(file);
        return out;
    }
};

TEST_F(Backup, EveryFileIsCopiedAndTheTimeRemembered) {
    backUp();
    EXPECT_EQ(p.messages(), std::vector<Text>{kMessageBackedUp + target});
    EXPECT_EQ(inTarget(), (std::map<Text, Text>{
                              {target + "\\shuju\\2016年2月27日", "yesterday"},
                              {target + "\\shuju\\2016年2月28日", "today"},
                              {target + "\\shuju\\设置.txt", "settings"},
                              {target + "\\账单.txt", "bills"},
                          }));
    EXPECT_NE(p.disk.files[p.app.dataDirectory + "/设置.txt"].find("上次备份=2016-02-28 12:00:00"),
              Text::npos);
    ASSERT_TRUE(p.app.settings.lastBackup);
}

// A drive's root comes with its separator: the backup's folder is right inside it.
TEST_F(Backup, IntoADrivesRoot) {
    p.disk.dirs.insert("E:");
    p.ui.queueFolder(Text("E:\\"));
    p.ui.hooks.modalLoop = [&] { p.ui.userClick(Ctl::BackupButton); };
    p.ui.userClick(Ctl::StatisticsButton);
    const Text root = "E:\\Brackenmoor备份 2016年2月28日 12时00分00秒";
    EXPECT_EQ(p.messages(), std::vector<Text>{kMessageBackedUp + root});
    EXPECT_EQ(p.disk.files[root + "\\账单.txt"], "bills");
}

// A write refused half-way (the third file): said, and every file and folder made so far goes.
TEST_F(Backup, AWriteThatFailsHalfWayLeavesNothing) {
    p.disk.refusedPaths.insert(target + "\\shuju\\设置.txt");
    backUp();
    EXPECT_EQ(p.messages(), std::vector<Text>{kMessageBackupFailed});
    EXPECT_TRUE(inTarget().empty());
    EXPECT_EQ(p.disk.dirs.count(target), 0u);
    EXPECT_EQ(p.disk.dirs.count(target + "\\shuju"), 0u);
    EXPECT_EQ(p.disk.dirs.count("D:\\备份"), 1u);
    EXPECT_FALSE(p.app.settings.lastBackup);
}

// A disk that writes one file's bytes otherwise than it was given them.
struct CorruptingDisk : MemoryDisk {
    Text corrupted;
    bool writeWhole(const Text& path, const Text& bytes) override {
        return MemoryDisk::writeWhole(path, path == corrupted ? bytes + "x" : bytes);
    }
};

// A copy that reads back otherwise than written, and a file that cannot be read: the same.
TEST_F(Backup, ACopyThatDiffersOrAFileThatCannotBeReadLeavesNothing) {
    ProgramOn<CorruptingDisk> q;
    q.disk.dirs.insert("D:\\备份");
    q.disk.files[q.app.dataDirectory + "/2016年2月27日"] = "yesterday";
    q.disk.files[q.app.dataDirectory + "/2016年2月28日"] = "today";
    q.disk.files["run\\账单.txt"] = "bills";
    q.disk.corrupted = target + "\\账单.txt";
    q.ui.queueFolder(Text("D:\\备份"));
    q.ui.hooks.modalLoop = [&] { q.ui.userClick(Ctl::BackupButton); };
    q.ui.userClick(Ctl::StatisticsButton);
    EXPECT_EQ(q.messages(), std::vector<Text>{kMessageBackupFailed});
    for (const auto& file : q.disk.files)
        EXPECT_NE(file.first.compare(0, target.size(), target), 0);
    EXPECT_EQ(q.disk.dirs.count(target), 0u);

    p.disk.unreadable.insert(p.app.dataDirectory + "/2016年2月27日");
    backUp();
    EXPECT_EQ(p.messages(), std::vector<Text>{kMessageBackupFailed});
    EXPECT_TRUE(inTarget().empty());
    EXPECT_EQ(p.disk.dirs.count(target), 0u);
}

}  // namespace
}  // namespace bk
