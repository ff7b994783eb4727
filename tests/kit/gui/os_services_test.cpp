// Services of the operating system: folders, paths, the registry file, and
// documents and programs started without a shell (recorded in test mode).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/fixed_text.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/os_services.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class OsServicesTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    start_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("kit_gui_os_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(dir_);
    unsetenv("KIT_REGISTRY");
    KitGuiTest::TearDown();
  }
  fs::path start_, dir_;
};

TEST_F(OsServicesTest, FoldersAndFullPaths) {
  ASSERT_TRUE(IOsDirChange(dir_.string()));
  FixedText<256> here;
  IOsDirName(here);
  EXPECT_EQ(here.Trimmed(), dir_.string());
  std::string full;
  IOsFullPathname("sub\\..\\pile.kvx", full);  // either separator
  EXPECT_EQ(full, (dir_ / "pile.kvx").string());
  EXPECT_TRUE(IOsDirMake("a/b/c"));
  EXPECT_TRUE(IOsExists("a\\b\\c"));
  EXPECT_FALSE(IOsExists("   "));  // an empty name counts as missing
  EXPECT_FALSE(IOsDirChange("no such folder"));
  EXPECT_NE(IOsLastError(), 0);
  EXPECT_TRUE(IOsCaseSensitive());
}

TEST_F(OsServicesTest, RegistryValuesComeFromTheIniFile) {
  fs::path ini = dir_ / "registry.ini";
  std::ofstream(ini) << "; the kit's registry\n"
                        "[HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar]\n"
                        "InstallDir = \"/opt/quelmar\"\n"
                        "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                        "InstallDir=/elsewhere\n";
  setenv("KIT_REGISTRY", ini.c_str(), 1);
  FixedText<256> value;
  // Key paths and names compare without regard to case or separator.
  EXPECT_EQ(IOsRegistryGet("HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar", "InstallDir", value),
            0);
  EXPECT_EQ(value.Trimmed(), "/opt/quelmar");
  EXPECT_EQ(IOsRegistryGet("hkey_local_machine/software/orvandel/quelmar", "installdir", value), 0);
  EXPECT_LT(IOsRegistryGet("HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar", "Missing", value), 0);
  EXPECT_TRUE(value.IsBlank());
  setenv("KIT_REGISTRY", (dir_ / "none.ini").c_str(), 1);
  EXPECT_LT(IOsRegistryGet("HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar", "InstallDir", value),
            0);
}

TEST_F(OsServicesTest, DocumentsAndProgramsAreRecordedNotStarted) {
  IOsOpenDocument("\"/home/u/My Project.DAT\"  ");
  IOsOpenDir("/home/u");
  WHelpFile("https://example.org/quelmar");
  IOsCommand("\"/opt/quelmar/export helper\" \"/home/u/a b.Out\" -q", 1);
  const auto& opened = KitTest::Opened();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].how, "document");
  EXPECT_EQ(opened[0].target, "/home/u/My Project.DAT");  // quotes stripped
  EXPECT_EQ(opened[1].how, "folder");
  EXPECT_EQ(opened[2].target, "https://example.org/quelmar");
  ASSERT_EQ(KitTest::Commands().size(), 1u);
  EXPECT_EQ(KitTest::Commands()[0],
            (std::vector<std::string>{"/opt/quelmar/export helper", "/home/u/a b.Out", "-q"}));
  IOsBeep();
  IOsBeep();
  EXPECT_EQ(KitTest::Beeps(), 2);
}

}  // namespace
}  // namespace quelmar

#include "kit/gui/debug_trace.h"

namespace quelmar {
namespace {

TEST_F(OsServicesTest, TheDebugTrace) {
  WDebugTrace("  IWINERROR ", 2);
  WDebugText("No such file or directory");
  WDebugTrace("Bitmap width ", -640);
  // (G15.5E2) of 1228800 is " 0.12288E+07" right-justified; blanks dropped.
  WDebugReal("Total", 1228800.0);
  EXPECT_EQ(KitTest::TraceLines(),
            (std::vector<std::string>{"IWINERROR=2", "No such file or directory",
                                      "Bitmap width=-640", "Total=0.12288E+07"}));
}

}  // namespace
}  // namespace quelmar
