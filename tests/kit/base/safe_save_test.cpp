#include "kit/base/safe_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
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
  int FilesInFolder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_), {}));
  }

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
  struct sigaction ignore {
  }, previous{};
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

// What a save must leave of the file it replaces: its permission bits.
TEST_F(SafeSaveTest, SaveKeepsThePermissionBits) {
  for (const fs::perms mode :
       {fs::perms(0600), fs::perms(0640), fs::perms(0444), fs::perms(0755)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    fs::permissions(target_, mode);
    SafeSave save(target_);
    int h = save.Open();
    ASSERT_GT(h, 0);
    IFileWriteChar(h, "new", 3);
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(fs::status(target_).permissions() & fs::perms::mask, mode);
    EXPECT_EQ(Contents(), "new");
  }
}

TEST_F(SafeSaveTest, SaveKeepsTheOwnerWhereItMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file to another user";
  ASSERT_EQ(::chown(target_.c_str(), 4242, 4343), 0);
  SafeSave save(target_);
  int h = save.Open();
  ASSERT_GT(h, 0);
  IFileWriteChar(h, "new", 3);
  ASSERT_TRUE(save.Commit());
  struct stat st {};
  ASSERT_EQ(::stat(target_.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4242u);
  EXPECT_EQ(st.st_gid, 4343u);
}

TEST_F(SafeSaveTest, SaveOverALinkReplacesItsTargetInTheTargetsFolder) {
  // A relative link and a chain of two links into another folder: the links
  // stay links, the file at the end takes the new contents, and no
  // temporary file is left in either folder.
  fs::path other = folder_ / "elsewhere";
  fs::create_directories(other);
  fs::path real = other / "real.kvx";
  std::ofstream(real, std::ios::binary) << "old";
  fs::permissions(real, fs::perms(0640));
  fs::path link = folder_ / "link.kvx";
  fs::path chain = folder_ / "chain.kvx";
  fs::create_symlink(fs::path("elsewhere") / "real.kvx", link);
  fs::create_symlink(link, chain);
  for (const fs::path& name : {link, chain}) {
    SCOPED_TRACE(name.string());
    SafeSave save(name);
    EXPECT_EQ(fs::weakly_canonical(save.Target()), fs::weakly_canonical(real));
    EXPECT_EQ(save.TemporaryPath().parent_path(), save.Target().parent_path());
    int h = save.Open();
    ASSERT_GT(h, 0);
    IFileWriteChar(h, name.filename().string(), static_cast<int>(name.filename().string().size()));
    ASSERT_TRUE(save.Commit());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(chain)));
    std::ifstream in(real, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), name.filename().string());
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask, fs::perms(0640));
  }
  EXPECT_EQ(FilesInFolder(), 4);  // project.kvx, elsewhere, link.kvx, chain.kvx
  EXPECT_EQ(std::distance(fs::directory_iterator(other), {}), 1);
}

TEST_F(SafeSaveTest, ADanglingLinkIsSavedThroughToTheFileItNames) {
  fs::path link = folder_ / "new.kvx";
  fs::create_symlink("created.kvx", link);
  SafeSave save(link);
  int h = save.Open();
  ASSERT_GT(h, 0);
  IFileWriteChar(h, "made", 4);
  ASSERT_TRUE(save.Commit());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder_ / "created.kvx")));
}

TEST_F(SafeSaveTest, ALongFileNameStillGetsATemporaryFile) {
  target_ = folder_ / (std::string(250, 'n') + ".kvx");
  SafeSave save(target_);
  EXPECT_LE(save.TemporaryPath().filename().native().size(), 255u);
  int h = save.Open();
  ASSERT_GT(h, 0);
  IFileWriteChar(h, "long", 4);
  ASSERT_TRUE(save.Commit());
  EXPECT_EQ(Contents(), "long");
}

TEST_F(SafeSaveTest, AFailureSaysWhy) {
  SafeSave missing(folder_ / "no" / "such" / "folder.kvx");
  EXPECT_EQ(missing.Open(), -1);
  EXPECT_EQ(missing.FailureReason(), "No such file or directory");
  fs::path blocked = folder_ / "blocked";
  fs::create_directories(blocked / "inside");
  SafeSave save(blocked);
  ASSERT_GT(save.Open(), 0);
  EXPECT_FALSE(save.Commit());
  EXPECT_EQ(save.FailureReason(), "Is a directory");
}

}  // namespace
}  // namespace quelmar
