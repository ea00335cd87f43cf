// One copy of the program per folder: the folder's lock is held once, whoever asks second
// (another process, or this one), and is free again once let go; other folders are not held.
#include "base/instance_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace bk {
namespace {

std::filesystem::path freshFolder(const char* what) {
    const auto path = std::filesystem::temp_directory_path() /
                      (std::string("bk_lock_") + what +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(path);
    return path;
}

TEST(InstanceLock, OneHolderPerFolder) {
    const auto one = freshFolder("one"), other = freshFolder("other");
    {
        const auto first = lockProgramFolder(one.string());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(lockProgramFolder(one.string()), nullptr);
        // The same folder by another spelling of its path.
        EXPECT_EQ(lockProgramFolder((one / "").string()), nullptr);
        const auto second = lockProgramFolder(other.string());
        EXPECT_NE(second, nullptr);
    }
    EXPECT_NE(lockProgramFolder(one.string()), nullptr);
    std::filesystem::remove_all(one);
    std::filesystem::remove_all(other);
}

}  // namespace
}  // namespace bk
