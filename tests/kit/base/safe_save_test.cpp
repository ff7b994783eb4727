#include "kit/base/safe_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/base/binary_file.h"
#include "kit/base/kit_error.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quelmar_safe_save_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    target_ = folder_ / "project.kvx";
    std::ofstream(target_, std::ios::binary) << "old contents";
  }
  void TearDown() override {
    InfoError();
    fs::remove_all(folder_);
  }

  std::string Contents() const {
    std::ifstream in(target_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int FilesInFolder() const { return static_cast<int>(std::distance(fs::directory_iterator(folder_), {})); }

  fs::path folder_;
  fs::path target_;
};

TEST_F(SafeSaveTest, CommitReplacesTheTarget) {
  SafeSave save(target_);
  int h = save.Open();
  ASSERT_GT(h, 0);
  EXPECT_EQ(save.TemporaryPath().parent_path(), folder_);
  EXPECT_TRUE(IFileWriteChar(h, "new", 3));
  EXPECT_EQ(Contents(), "old contents");  // untouched until the commit
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(Contents(), "new");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SafeSaveTest, AbandonedSaveLeavesTheOldFile) {
  {
    SafeSave save(target_);
    int h = save.Open();
    ASSERT_GT(h, 0);
    IFileWriteChar(h, "half", 4);
  }  // destroyed without a commit
  EXPECT_EQ(Contents(), "old contents");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(SafeSaveTest, FailedWriteKeepsTheOldFile) {
  // Let the file system refuse bytes beyond 16 per file: the buffered data
  // then fails to reach the file when it is flushed at the commit.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 16;
  SafeSave save(target_);
  int h = save.Open();
  ASSERT_GT(h, 0);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  IFileWriteChar(h, std::string(100, 'x'), 100);
  bool committed = save.Commit();
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_FALSE(committed);
  EXPECT_EQ(Contents(), "old contents");
  EXPECT_EQ(FilesInFolder(), 1);  // the temporary file is gone
}

TEST_F(SafeSaveTest, FailedRenameKeepsTheOldTarget) {
  // A folder in the target's place cannot be replaced by a file.
  fs::path blocked = folder_ / "blocked";
  fs::create_directories(blocked / "inside");
  SafeSave save(blocked);
  int h = save.Open();
  ASSERT_GT(h, 0);
  IFileWriteChar(h, "data", 4);
  EXPECT_FALSE(save.Commit());
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(FilesInFolder(), 2);  // project.kvx and the folder
}

TEST_F(SafeSaveTest, UnwritableFolderFailsAtOpen) {
  SafeSave save(folder_ / "no" / "such" / "folder.kvx");
  EXPECT_EQ(save.Open(), -1);
  EXPECT_FALSE(save.Commit());
}

TEST_F(SafeSaveTest, WriterOfItsOwnUsesTheTemporaryPath) {
  SafeSave save(target_);
  std::ofstream(save.TemporaryPath(), std::ios::binary) << "text file\r\n";
  EXPECT_TRUE(save.Commit());
  EXPECT_EQ(Contents(), "text file\r\n");
  EXPECT_FALSE(save.Commit());  // once only
}

}  // namespace
}  // namespace quelmar
