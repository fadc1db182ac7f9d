/*
 * Runs FileSystem against real files in a temporary folder: whole-file reads and atomic writes,
 * renames, folder creation and listing. The fixture gives each test an empty folder and removes it
 * afterwards, so the tests share no files. Failures are provoked with missing paths and with a
 * file standing where a folder is needed, and are checked through the return value, the outputs
 * and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct FileSystemTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep parallel runs apart.
        dir = ::testing::TempDir() + "vaeloria_fs_" + info->name() + "_" + std::to_string(::getpid());
        // Clears what an aborted run with the same id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};
} // namespace

TEST_F(FileSystemTest, AtomicWriteReplacesContentsAndLeavesNoTemp) {
    const std::string path = dir + "/data.bin";
    ASSERT_TRUE(FileSystem::AtomicWriteFile(path, "first version, longer than the second"));
    // Shorter than the first contents, so leftover bytes would show. The explicit length 6 keeps
    // the zero byte and what follows it; without it the string would end after "sec".
    ASSERT_TRUE(FileSystem::AtomicWriteFile(path, std::string("sec\0nd", 6)));
    std::string read;
    ASSERT_TRUE(FileSystem::ReadFile(path, read));
    EXPECT_EQ(read, std::string("sec\0nd", 6));
    EXPECT_FALSE(FileSystem::Exists(path + FileSystem::TEMP_SUFFIX));

    ASSERT_TRUE(FileSystem::AtomicWriteFile(path, ""));
    ASSERT_TRUE(FileSystem::ReadFile(path, read));
    EXPECT_TRUE(read.empty());
}

TEST_F(FileSystemTest, FailuresReturnFalseAndLogOneLine) {
    LogCapture capture;
    // Filled beforehand to prove that a failed read clears the output instead of leaving old data
    // in it.
    std::string out = "stale";
    EXPECT_FALSE(FileSystem::ReadFile(dir + "/missing", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(FileSystem::ReadFile(dir, out)) << "a folder is not a file";
    EXPECT_FALSE(FileSystem::AtomicWriteFile(dir + "/no/such/folder/file", "x"));
    EXPECT_FALSE(FileSystem::Rename(dir + "/missing", dir + "/other"));
    std::vector<std::string> names{"stale"};
    EXPECT_FALSE(FileSystem::ListDirectory(dir + "/missing", names));
    EXPECT_TRUE(names.empty());
    // One line for each of the five failed calls above, so a new failing call here must raise the
    // count.
    EXPECT_EQ(capture.Lines().size(), 5u);
    EXPECT_TRUE(capture.Contains("no/such/folder/file"));
}

TEST_F(FileSystemTest, AtomicWriteIntoAFileInPlaceOfAFolderKeepsTheTarget) {
    // A path whose parent is a regular file behaves like an unwritable folder, even for root.
    const std::string blocker = dir + "/blocker";
    std::ofstream(blocker) << "keep me";
    LogCapture capture;
    EXPECT_FALSE(FileSystem::AtomicWriteFile(blocker + "/file", "x"));
    EXPECT_FALSE(FileSystem::MakeDirectories(blocker + "/sub"));
    std::string read;
    ASSERT_TRUE(FileSystem::ReadFile(blocker, read));
    EXPECT_EQ(read, "keep me");
}

TEST_F(FileSystemTest, DirectoriesRenameAndListing) {
    ASSERT_TRUE(FileSystem::MakeDirectories(dir + "/a/b/c"));
    EXPECT_TRUE(FileSystem::MakeDirectories(dir + "/a/b/c")) << "an existing folder is fine";
    // The temporary stream closes at the end of the statement, so the contents are on disk before
    // the rename.
    std::ofstream(dir + "/zeta") << "z";
    std::ofstream(dir + "/alpha") << "a";
    ASSERT_TRUE(FileSystem::Rename(dir + "/alpha", dir + "/beta"));
    EXPECT_FALSE(FileSystem::Exists(dir + "/alpha"));
    EXPECT_TRUE(FileSystem::Exists(dir + "/beta"));

    std::ofstream(dir + "/zeta") << "replaced";
    ASSERT_TRUE(FileSystem::Rename(dir + "/beta", dir + "/zeta")) << "rename replaces an existing file";
    std::string read;
    ASSERT_TRUE(FileSystem::ReadFile(dir + "/zeta", read));
    // The text written to alpha, carried through both renames.
    EXPECT_EQ(read, "a");

    std::vector<std::string> names;
    ASSERT_TRUE(FileSystem::ListDirectory(dir, names));
    // Bare names in sorted order, folders included. The nested b and c are absent, so the listing
    // does not descend.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "zeta"}));
}
