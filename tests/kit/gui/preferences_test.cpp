// The preferences file: written byte for byte, read back by its line rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/base/fixed_text.h"
#include "kit/gui/os_services.h"
#include "kit/gui/preferences.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kit_gui_prefs_" + std::to_string(getpid()));
    fs::remove_all(root_);
    setenv("KIT_APPDATA", root_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("KIT_APPDATA");
    fs::remove_all(root_);
  }
  fs::path File() const { return root_ / "Quelmar" / "RecentFiles.cfg"; }
  std::string Bytes() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteBytes(const std::string& bytes) const {
    fs::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << bytes;
  }
  fs::path root_;
};

TEST_F(PreferencesTest, WrittenLinesAreKeyBlankValueCrLf) {
  int h = -1;
  // The folder is made when missing.
  WPrefOpen("Quelmar", "RecentFiles", kPrefReplace, h);
  ASSERT_GE(h, 1);
  WPrefPutString(h, "Prev1", "  C:\\data\\pile a.kvx  ");
  WPrefPutString(h, "Prev2   ", "   ");
  WPrefPutString(h, "Prev3", "");
  WPrefClose(h);
  EXPECT_EQ(Bytes(), "Prev1 C:\\data\\pile a.kvx\r\nPrev2\r\nPrev3\r\n");
  std::string appData;
  WInfoFilename(16, appData);
  EXPECT_EQ(fs::path(appData), root_);
}

TEST_F(PreferencesTest, ReadingFollowsTheLineRules) {
  // A long line is read whole: a path of 4000 characters comes back as it
  // was written (no fixed cut may turn it into another path). The key is
  // the first word, cut to 12 characters and
  // lower-cased; the value loses its leading blanks, keeps its inner ones;
  // LF and CR LF both end lines; a tab is an ordinary character.
  std::string longValue(4000, 'v');
  WriteBytes("Prev1 " + longValue + "\r\n" + "  PREV2     C:\\a  b\\c.kvx\n" +
             "AVeryLongKeyIndeed value\r\n" + "Prev4\r\n" + "tab\there rest");
  int h = -1;
  WPrefOpen("Quelmar", "RecentFiles", kPrefRead, h);
  ASSERT_GE(h, 1);
  struct Line {
    std::string key, value;
  } expected[] = {
      {"prev1", longValue}, {"prev2", "C:\\a  b\\c.kvx"}, {"averylongkey", "value"},
      {"prev4", ""},        {"tab\there", "rest"},
  };
  for (const Line& e : expected) {
    std::string key, value;
    int status = -9;
    WPrefGetString(h, key, value, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(key, e.key);
    EXPECT_EQ(value, e.value);
  }
  // At the end: a non-zero status, key and value blank to their lengths.
  FixedText<12> key("x");
  FixedText<256> value("y");
  int status = 0;
  WPrefGetString(h, key, value, status);
  EXPECT_NE(status, 0);
  EXPECT_TRUE(key.IsBlank());
  EXPECT_TRUE(value.IsBlank());
  WPrefClose(h);
}

TEST_F(PreferencesTest, RoundTripAndAMissingFile) {
  int h = -1;
  WPrefOpen("Quelmar", "RecentFiles", kPrefRead, h);
  EXPECT_EQ(h, -1);
  WPrefOpen("Quelmar", "RecentFiles", kPrefReplace, h);
  for (int n = 1; n <= 9; ++n)
    WPrefPutString(h, "Prev" + std::to_string(n),
                   n <= 2 ? "/home/u/p" + std::to_string(n) + ".kvx" : "");
  WPrefClose(h);
  WPrefOpen("Quelmar", "RecentFiles", kPrefRead, h);
  ASSERT_GE(h, 1);
  for (int n = 1; n <= 9; ++n) {
    std::string key, value;
    int status = 1;
    WPrefGetString(h, key, value, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(key, "prev" + std::to_string(n));
    EXPECT_EQ(value, n <= 2 ? "/home/u/p" + std::to_string(n) + ".kvx" : "");
  }
  WPrefClose(h);
}

}  // namespace
}  // namespace quelmar
