#include "kit/base/safe_save.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

TEST_F(SafeSaveTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  // Let the file system refuse bytes beyond 16 per file: a small write then
  // fails when the buffered data is flushed at the commit, a large one at
  // once. Either way the reason is the system's own, as on a full disk.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 16;
  for (int size : {100, 1 << 20}) {
    SCOPED_TRACE(size);
    SafeSave save(target_);
    int h = save.Open();
    ASSERT_GT(h, 0);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    IFileWriteChar(h, std::string(static_cast<std::size_t>(size), 'x'), size);
    bool committed = save.Commit();
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(committed);
    EXPECT_EQ(save.FailureReason(), "File too large");
    EXPECT_EQ(Contents(), "old contents");
    EXPECT_EQ(FilesInFolder(), 1);  // the temporary file is gone
  }
  sigaction(SIGXFSZ, &previous, nullptr);
}

// A save killed part way leaves "<name>.~<stamp>-<n>.tmp" behind; the next
// save to the same target removes those that no running save holds locked,
// however fresh, and nothing else: not one a running save holds (however
// old), not another file's, not a name that only looks alike.
// (A fresh leftover used to stay for a minute; a save's lock now tells.)
TEST_F(SafeSaveTest, ASaveRemovesTheLeftoversOfKilledSaves) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const struct {
    std::string name;
    bool aged;
    bool held;
    bool removed;
  } files[] = {
      {"project.kvx.~123456-0.tmp", true, false, true},
      {"project.kvx.~9-17.tmp", true, false, true},
      {"project.kvx.~123456-1.tmp", false, false, true},  // killed a moment ago
      {"project.kvx.~123456-2.tmp", true, true, false},   // a save running now
      {"other.kvx.~123456-0.tmp", true, false, false},
      {"project.kvx.~abc-0.tmp", true, false, false},
      {"project.kvx.~123456-0.tmp.bak", true, false, false},
      {"project.kvx.~123456.tmp", true, false, false},
      {"project.kvx", true, false, false},
  };
  std::vector<int> locks;
  for (const auto& f : files) {
    if (f.name != "project.kvx") std::ofstream(folder_ / f.name) << "left";
    if (f.aged) fs::last_write_time(folder_ / f.name, old);
    if (f.held) {
      const int fd = ::open((folder_ / f.name).c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::flock(fd, LOCK_EX), 0);
      locks.push_back(fd);
    }
  }
  // A target whose name is cut in its temporary names.
  const fs::path longTarget = folder_ / (std::string(250, 'n') + ".kvx");
  const std::string tail = ".~1234567-12.tmp";
  const fs::path longLeftover =
      folder_ / (longTarget.filename().string().substr(0, 255 - tail.size()) + tail);
  ASSERT_EQ(longLeftover.filename().native().size(), 255u);
  std::ofstream(longLeftover) << "left";

  SafeSave save(target_);
  int h = save.Open();
  ASSERT_GT(h, 0);
  IFileWriteChar(h, "new", 3);
  ASSERT_TRUE(save.Commit());
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(fs::exists(folder_ / f.name), !f.removed);
  }
  EXPECT_EQ(Contents(), "new");
  EXPECT_TRUE(fs::exists(longLeftover));  // another target's
  SafeSave longSave(longTarget);
  EXPECT_FALSE(fs::exists(longLeftover));
  for (int fd : locks) ::close(fd);
}

// Two saves of one target at once: neither takes the other's temporary
// file for a leftover, and each commits whole.
TEST_F(SafeSaveTest, ARunningSaveKeepsItsTemporaryFileFromAnother) {
  SafeSave first(target_);
  const int a = first.Open();
  ASSERT_GT(a, 0);
  IFileWriteChar(a, "first", 5);
  SafeSave second(target_);
  EXPECT_TRUE(fs::exists(first.TemporaryPath()));
  const int b = second.Open();
  ASSERT_GT(b, 0);
  IFileWriteChar(b, "second", 6);
  ASSERT_TRUE(first.Commit());
  EXPECT_EQ(Contents(), "first");
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(Contents(), "second");
  EXPECT_EQ(FilesInFolder(), 1);
}

// Read-only is judged by the file's mode, as the desktop judges it, also
// for the superuser, who could write any file.
TEST_F(SafeSaveTest, AFileIsReadOnlyByItsMode) {
  const struct {
    fs::perms mode;
    bool readOnly;
  } cases[] = {
      {fs::perms(0644), false}, {fs::perms(0600), false}, {fs::perms(0444), true},
      {fs::perms(0400), true},  {fs::perms(0000), true},  {fs::perms(0555), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    fs::permissions(target_, c.mode);
    EXPECT_EQ(FileModeDeniesWriting(target_), c.readOnly);
  }
  fs::permissions(target_, fs::perms(0444));
  const fs::path link = folder_ / "link.kvx";
  fs::create_symlink(target_, link);
  EXPECT_TRUE(FileModeDeniesWriting(link));  // the file the link leads to
  EXPECT_FALSE(FileModeDeniesWriting(folder_ / "new.kvx"));
  EXPECT_FALSE(FileModeDeniesWriting(folder_));
}

TEST_F(SafeSaveTest, SameFileOnDiskComparesTheFileNotItsName) {
  fs::create_directories(folder_ / "sub");
  fs::create_symlink(target_, folder_ / "sub" / "link.kvx");
  fs::create_hard_link(target_, folder_ / "hard.kvx");
  std::ofstream(folder_ / "other.kvx") << "old contents";
  EXPECT_TRUE(SameFileOnDisk(target_, folder_ / "sub" / "link.kvx"));
  EXPECT_TRUE(SameFileOnDisk(folder_ / "hard.kvx", target_));
  EXPECT_TRUE(SameFileOnDisk(folder_ / "sub" / ".." / "project.kvx", target_));
  EXPECT_FALSE(SameFileOnDisk(folder_ / "other.kvx", target_));
  EXPECT_FALSE(SameFileOnDisk(folder_ / "gone.kvx", target_));
  EXPECT_TRUE(SameFileOnDisk(folder_ / "sub" / ".." / "gone.kvx", folder_ / "gone.kvx"));
}

TEST_F(SafeSaveTest, WhatIsNoFileIsNeverReplaced) {
  // A folder in the target's place.
  fs::path blocked = folder_ / "blocked";
  fs::create_directories(blocked / "inside");
  SafeSave save(blocked);
  const int first = save.Open();
  ASSERT_GT(first, 0);
  IFileWriteChar(first, "data", 4);
  EXPECT_FALSE(save.Commit());
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  // One that appears while the file is written is not replaced either.
  const fs::path later = folder_ / "later";
  SafeSave racing(later);
  const int h = racing.Open();
  ASSERT_GT(h, 0);
  IFileWriteChar(h, "data", 4);
  fs::create_directories(later / "inside");
  EXPECT_FALSE(racing.Commit());
  EXPECT_EQ(racing.FailureReason(), "the path names a folder, not a file");
  EXPECT_TRUE(fs::is_directory(later / "inside"));
  EXPECT_EQ(FilesInFolder(), 3);  // project.kvx and the two folders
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
  EXPECT_EQ(save.FailureReason(), "the path names a folder, not a file");
}

}  // namespace
}  // namespace quelmar
