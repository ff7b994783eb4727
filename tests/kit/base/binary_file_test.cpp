/*
 * Checks the kit's binary file routines, which work on integer handles and report through a bool
 * result, or a handle of -1 for a failed open, plus an error code read with InfoError(). Each test
 * runs in a scratch folder of its own. Put and Bytes go to the disk through standard streams, so
 * what the routines read or wrote is compared with bytes they had no part in. A test that wrote a
 * file closes the handle before it looks at the bytes.
 */
#include "kit/base/binary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/base/kit_error.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class BinaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() /
              ("quelmar_binary_file_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run skips TearDown, and its process id can come round again, so leftovers go before
    // the folder is made.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The result is dropped on purpose: an error left by an earlier test must not reach a check
    // that expects 0.
    InfoError();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  // A file that cannot be opened gives an empty string, so a comparison with expected bytes fails
  // instead of crashing.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The stream is a temporary, flushed and closed at the end of the statement, so the file is
  // complete when Put returns.
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path folder_;
};

TEST_F(BinaryFile, ItemsAreRawLittleEndianBytes) {
  int h = 0;
  IFileOpen("  " + PathOf("items.bin") + "  ", kFileAccessWrite,
            h);  // blanks around the path are ignored
  ASSERT_GT(h, 0);
  // The explicit std::int32_t fixes the item size at 4 bytes, which the expected string relies on.
  EXPECT_TRUE(IFileWrite(h, std::int32_t{0x01020304}));
  EXPECT_TRUE(IFileWrite(h, std::int32_t{-2}));
  EXPECT_TRUE(IFileWrite(h, 1.0));
  EXPECT_TRUE(IFileWriteChar(h, "abcdef", 4));  // cut to 4
  EXPECT_TRUE(IFileWriteChar(h, "xy", 3));      // padded to 3
  const std::array<double, 2> pair{-2.0, 0.5};
  // The span adds only its elements, with no count in front: 4+4+8+4+3+16 gives 39 bytes in all.
  EXPECT_TRUE(IFileWrite(h, std::span<const double>(pair)));
  EXPECT_TRUE(IFileClose(h));
  EXPECT_EQ(InfoError(), 0);
  // int32 0x01020304 -> 04 03 02 01; -2 -> FE FF FF FF; 1.0 is 0x3FF0000000000000;
  // -2.0 is 0xC000000000000000; 0.5 is 0x3FE0000000000000.
  const std::string expected =
      std::string("\x04\x03\x02\x01\xFE\xFF\xFF\xFF", 8) + std::string("\0\0\0\0\0\0\xF0\x3F", 8) +
      "abcdxy " + std::string("\0\0\0\0\0\0\0\xC0", 8) + std::string("\0\0\0\0\0\0\xE0\x3F", 8);
  EXPECT_EQ(Bytes(PathOf("items.bin")), expected);

  IFileOpen(PathOf("items.bin"), kFileAccessRead, h);
  ASSERT_GT(h, 0);
  std::int32_t a = 0, b = 0;
  double c = 0;
  FixedText<4> word;
  std::string rest;
  std::array<double, 2> back{};
  EXPECT_TRUE(IFileRead(h, a));
  EXPECT_TRUE(IFileRead(h, b));
  EXPECT_TRUE(IFileRead(h, c));
  // No count is passed here: the four characters come from the size of FixedText<4>, while a
  // std::string needs the count given.
  EXPECT_TRUE(IFileReadChar(h, word));
  EXPECT_TRUE(IFileReadChar(h, rest, 3));
  EXPECT_TRUE(IFileRead(h, std::span<double>(back)));
  EXPECT_EQ(a, 0x01020304);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(word.View(), "abcd");
  // The padding blank comes back as data, since the file does not record that the text was "xy".
  EXPECT_EQ(rest, "xy ");
  EXPECT_EQ(back, pair);
  EXPECT_TRUE(IFileClose(h));
}

TEST_F(BinaryFile, ReadPastTheEndTransfersNothing) {
  // Seven bytes: one whole int32 of value 7, then three that are too few for another number.
  Put(PathOf("short.bin"), std::string("\x07\0\0\0\x01\x02\x03", 7));
  int h = 0;
  IFileOpen(PathOf("short.bin"), kFileAccessRead, h);
  ASSERT_GT(h, 0);
  std::int32_t i = 0;
  EXPECT_TRUE(IFileRead(h, i));
  EXPECT_EQ(i, 7);
  double d = 42.0;
  EXPECT_FALSE(IFileRead(h, d));  // 3 bytes left of the 8
  EXPECT_EQ(d, 42.0);
  EXPECT_EQ(InfoError(), kErrFileEnd);
  // Nonzero start values would reveal a partly filled array; it needs 8 bytes and 3 are left.
  std::array<std::int32_t, 2> two{5, 6};
  EXPECT_FALSE(IFileRead(h, std::span<std::int32_t>(two)));
  EXPECT_EQ(two, (std::array<std::int32_t, 2>{5, 6}));
  std::string text = "keep";
  EXPECT_FALSE(IFileReadChar(h, text, 1000000000));  // a count from a damaged file
  EXPECT_EQ(text, "keep");
  EXPECT_EQ(InfoError(), kErrFileEnd);
  // The position stayed: the three bytes are still there to read.
  EXPECT_TRUE(IFileReadChar(h, text, 3));
  EXPECT_EQ(text, "\x01\x02\x03");
  EXPECT_FALSE(IFileRead(h, i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(IFileClose(h));
}

TEST_F(BinaryFile, SeekFromStartAndFromCurrent) {
  Put(PathOf("seek.bin"), std::string("\x01\0\0\0\x02\0\0\0\x03\0\0\0", 12));
  int h = 0;
  IFileOpen(PathOf("seek.bin"), kFileAccessRead, h);
  ASSERT_GT(h, 0);
  std::int32_t v = 0;
  EXPECT_TRUE(IFileSeek(h, 4, kFileSeekCurrent));
  EXPECT_TRUE(IFileRead(h, v));
  EXPECT_EQ(v, 2);
  EXPECT_TRUE(IFileSeek(h, 0, kFileSeekStart));
  EXPECT_TRUE(IFileRead(h, v));
  EXPECT_EQ(v, 1);
  // The last read left the position at 4, so this asks for -96, before the start of the file.
  EXPECT_FALSE(IFileSeek(h, -100, kFileSeekCurrent));
  EXPECT_EQ(InfoError(), kErrFileIo);
  EXPECT_FALSE(IFileSeek(h, 0, 2));  // only origins 0 and 1
  EXPECT_TRUE(IFileClose(h));
}

TEST_F(BinaryFile, ReadWriteAccessUpdatesInPlace) {
  Put(PathOf("rw.bin"), std::string("\x01\0\0\0\x02\0\0\0", 8));
  int h = 0;
  IFileOpen(PathOf("rw.bin"), kFileAccessReadWrite, h);
  ASSERT_GT(h, 0);
  std::int32_t v = 0;
  EXPECT_TRUE(IFileRead(h, v));
  // The write follows a read with no seek between them and lands at offset 4, on the second
  // number.
  EXPECT_TRUE(IFileWrite(h, std::int32_t{9}));
  EXPECT_TRUE(IFileSeek(h, 0, kFileSeekStart));
  EXPECT_TRUE(IFileRead(h, v));
  EXPECT_EQ(v, 1);
  EXPECT_TRUE(IFileRead(h, v));
  EXPECT_EQ(v, 9);
  EXPECT_TRUE(IFileClose(h));
  EXPECT_EQ(Bytes(PathOf("rw.bin")), std::string("\x01\0\0\0\x09\0\0\0", 8));
}

TEST_F(BinaryFile, FailedOpenGivesMinusOne) {
  // Starting from 5 shows that the failed open itself stores -1 rather than leaving the handle
  // alone.
  int h = 5;
  IFileOpen(PathOf("missing.bin"), kFileAccessRead, h);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(InfoError(), kErrFileOpen);
  h = 5;
  // Read-write access does not create a missing file.
  IFileOpen(PathOf("missing.bin"), kFileAccessReadWrite, h);
  EXPECT_EQ(h, -1);
  IFileOpen(folder_.string(), kFileAccessRead, h);  // a folder is no file
  EXPECT_EQ(h, -1);
  IFileOpen(PathOf("no/such/folder.bin"), kFileAccessWrite, h);
  EXPECT_EQ(h, -1);
  IFileOpen("   ", kFileAccessRead, h);
  EXPECT_EQ(h, -1);
  // An access code of 3 is refused before anything is created on disk, as the exists check
  // confirms.
  IFileOpen(PathOf("x.bin"), 3, h);
  EXPECT_EQ(h, -1);
  EXPECT_FALSE(fs::exists(PathOf("x.bin")));
}

TEST_F(BinaryFile, EveryRoutineIsSafeOnABadHandle) {
  for (int h : {-1, 0, 1, 64, 65, 1000000}) {
    std::int32_t i = 3;
    double d = 4.0;
    char chars[2] = {'a', 'b'};
    EXPECT_FALSE(IFileRead(h, i));
    EXPECT_FALSE(IFileRead(h, d));
    EXPECT_FALSE(IFileReadChar(h, chars, 2));
    EXPECT_FALSE(IFileWrite(h, i));
    EXPECT_FALSE(IFileWrite(h, d));
    EXPECT_FALSE(IFileWriteChar(h, "x", 1));
    EXPECT_FALSE(IFileSeek(h, 0, kFileSeekStart));
    EXPECT_FALSE(IFileClose(h));
    EXPECT_EQ(InfoError(), kErrFileHandle);
    // Failed reads leave their targets as they were.
    EXPECT_EQ(i, 3);
    EXPECT_EQ(d, 4.0);
    EXPECT_EQ(chars[0], 'a');
  }
  // A closed handle is bad as well.
  int h = 0;
  IFileOpen(PathOf("closed.bin"), kFileAccessWrite, h);
  ASSERT_GT(h, 0);
  EXPECT_TRUE(IFileClose(h));
  EXPECT_FALSE(IFileWrite(h, 1.0));
  EXPECT_FALSE(IFileClose(h));
  EXPECT_EQ(InfoError(), kErrFileHandle);
}

TEST_F(BinaryFile, WriteToAReadOnlyFileIsAnError) {
  Put(PathOf("ro.bin"), "abcd");
  int h = 0;
  IFileOpen(PathOf("ro.bin"), kFileAccessRead, h);
  ASSERT_GT(h, 0);
  EXPECT_FALSE(IFileWriteChar(h, "zz", 2));
  EXPECT_EQ(InfoError(), kErrFileIo);
  // The handle remembers the failed write, so even a caller that ignored that result learns of it
  // at the close.
  EXPECT_FALSE(IFileClose(h));  // the file was not written as asked
  EXPECT_EQ(Bytes(PathOf("ro.bin")), "abcd");
}

// A full disk: whether the bytes fail on the write (a large one goes straight
// to the file) or only when the close flushes them, the close fails with
// the system's reason in errno, not a generic I/O error.
TEST_F(BinaryFile, AFullDiskFailsTheCloseWithItsOwnReason) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  for (std::size_t size : {std::size_t{10}, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    const int h = IFileOpenPath("/dev/full", kFileAccessWrite);
    ASSERT_GT(h, 0);
    // The result is not checked, because it depends on whether the bytes were buffered.
    IFileWriteChar(h, std::string(size, 'x'), static_cast<int>(size));
    // Cleared after the write, so ENOSPC must be set during the close, even when it was the write
    // that failed.
    errno = 0;
    EXPECT_FALSE(IFileClose(h));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(InfoError(), kErrFileIo);
  }
}

}  // namespace
}  // namespace quelmar
