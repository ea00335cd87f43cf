// The real disk of whichever system the tests run on: a missing file is told apart from
// one that is there but cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/services.h"

namespace bk {
namespace {

TEST(SystemDisk, MissingUnreadableAndReadFilesAreToldApart) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() /
        ("bk_disk_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    ASSERT_TRUE(fs::create_directory(dir));
    const Text base = dir.string();
    auto disk = makeSystemFileSystem();

    Text back = "stale";
    EXPECT_EQ(disk->readWhole(base + "/missing", back), ReadResult::Missing);
    EXPECT_EQ(back, "");
    // A folder of the path missing, or a plain file standing where a folder should be.
    EXPECT_EQ(disk->readWhole(base + "/nowhere/x", back), ReadResult::Missing);
    std::ofstream(dir / "plain") << "x";
    EXPECT_EQ(disk->readWhole(base + "/plain/x", back), ReadResult::Missing);

    // A folder where the file should be: something is there, its content unknown. (Root
    // reads any file whatever its permissions, so a folder stands in for an unreadable file.)
    ASSERT_TRUE(disk->makeDirectory(base + "/ledger"));
    back = "stale";
    EXPECT_EQ(disk->readWhole(base + "/ledger", back), ReadResult::Failed);
    EXPECT_EQ(back, "");

    // Every byte comes back, NUL bytes too: whether they are a text is the reader's question.
    ASSERT_TRUE(disk->writeWhole(base + "/day", Text("ab\0cd", 5)));
    EXPECT_EQ(disk->readWhole(base + "/day", back), ReadResult::Read);
    EXPECT_EQ(back, Text("ab\0cd", 5));
    ASSERT_TRUE(disk->writeWhole(base + "/day", ""));
    back = "stale";
    EXPECT_EQ(disk->readWhole(base + "/day", back), ReadResult::Read);
    EXPECT_EQ(back, "");

    fs::remove_all(dir);
}

// The folder's plain files by their GBK names (a write leaves no temporary file behind), and
// removal, which counts a file that is not there as removed.
TEST(SystemDisk, ListsAndRemovesFiles) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() /
        ("bk_list_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    ASSERT_TRUE(fs::create_directory(dir));
    const Text base = dir.string();
    auto disk = makeSystemFileSystem();
    ASSERT_TRUE(disk->writeWhole(base + "\\账单.txt", "log"));
    ASSERT_TRUE(disk->writeWhole(base + "/a.tmp~", "x"));
    ASSERT_TRUE(disk->makeDirectory(base + "/shuju"));
    std::vector<Text> names = disk->listFiles(base);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<Text>{"a.tmp~", "账单.txt"}));

    EXPECT_TRUE(disk->removeFile(base + "/a.tmp~"));
    EXPECT_TRUE(disk->removeFile(base + "/a.tmp~"));
    EXPECT_EQ(disk->listFiles(base), std::vector<Text>{"账单.txt"});
    EXPECT_TRUE(disk->listFiles(base + "/nowhere").empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk
