// Programs started from an argument list and followed to their end: real
// starts of system programs with real waits, and scripted outcomes on the
// test's clock.
#include "kit/gui/child_programs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Each test starts programs through IOsProgramStart, which hands back a handle above 0, or 0 with
// a reason. The handle is then polled with IOsProgramRunning and IOsWait, asked for its exit
// status and error output, and released last, since releasing it drops the status. Tests of real
// programs switch RealPrograms on before the first start; the scripted ones queue an outcome
// before each start. The fixture gives every test an empty folder for its files.
class ChildProgramsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = fs::temp_directory_path() / ("kit_program_" + std::to_string(getpid()));
    // The process id keeps test programs running side by side apart; an earlier process with the
    // same id may have left files here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    KitGuiTest::TearDown();
  }
  // Follows a program as a caller does: polls with waits until it ends.
  static void WaitForEnd(int handle, int maxPolls) {
    // The bound makes a program that hangs fail the caller's next check instead of blocking the
    // run.
    for (int i = 0; i < maxPolls && IOsProgramRunning(handle); ++i) IOsWait(5);
  }
  fs::path dir_;
};

std::string Which(const char* name) {
  // Gives a full path, as a start refuses bare names, or an empty text when neither folder has the
  // program.
  for (const char* folder : {"/usr/bin/", "/bin/"}) {
    std::string path = std::string(folder) + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

TEST_F(ChildProgramsTest, RealProgramsEndWithTheirStatusAndErrorOutput) {
  KitTest::RealPrograms(true);
  // Split at its blanks, this name would reach the program as several arguments; cut at the first
  // blank it would be "a", which the fourth case shows does not exist.
  fs::path odd = dir_ / "a \"quoted\" name with  blanks.Out";
  std::ofstream(odd) << "x";
  struct Case {
    std::vector<std::string> args;
    int exitStatus;
    bool errorOutput;
  };
  const Case cases[] = {
      {{Which("true")}, 0, false},
      {{Which("false")}, 1, false},
      // One argument per word, blanks and quotes included.
      {{Which("test"), "-f", odd.string()}, 0, false},
      {{Which("test"), "-f", (dir_ / "a").string()}, 1, false},
      {{Which("ls"), (dir_ / "missing file").string()}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    ASSERT_FALSE(c.args[0].empty());
    // A successful start must clear the old reason.
    std::string why = "stale";
    int h = IOsProgramStart(c.args, kProgramHidden, why);
    ASSERT_GT(h, 0) << why;
    EXPECT_TRUE(why.empty());
    WaitForEnd(h, 400);
    EXPECT_FALSE(IOsProgramRunning(h));
    EXPECT_EQ(IOsProgramExitStatus(h), c.exitStatus);
    // Only the presence of error output is compared, as the wording of ls varies between systems.
    EXPECT_EQ(!IOsProgramErrorOutput(h).empty(), c.errorOutput) << IOsProgramErrorOutput(h);
    IOsProgramRelease(h);
    EXPECT_FALSE(IOsProgramRunning(h));
    EXPECT_EQ(IOsProgramExitStatus(h), -1);
  }
  EXPECT_EQ(KitTest::Commands().size(), std::size(cases));
  // Third case, third argument: recorded exactly as passed.
  EXPECT_EQ(KitTest::Commands()[2][2], odd.string());
}

TEST_F(ChildProgramsTest, RealProgramIsStoppedOnRequest) {
  KitTest::RealPrograms(true);
  std::string why;
  int h = IOsProgramStart({Which("sleep"), "30"}, kProgramHidden, why);
  ASSERT_GT(h, 0) << why;
  IOsWait(5);
  EXPECT_TRUE(IOsProgramRunning(h));
  // A running program and a stopped one both give -1, so only IOsProgramRunning tells them apart.
  EXPECT_EQ(IOsProgramExitStatus(h), -1);
  IOsProgramStop(h);
  EXPECT_FALSE(IOsProgramRunning(h));
  EXPECT_EQ(IOsProgramExitStatus(h), -1);  // stopped, not ended
  EXPECT_EQ(KitTest::StoppedPrograms(), 1);
  IOsProgramRelease(h);
}

TEST_F(ChildProgramsTest, StartsThatCannotHappenSayWhy) {
  KitTest::RealPrograms(true);
  fs::path plain = dir_ / "not a program";
  // A file written this way has no execute permission. A folder usually has it, so the last case
  // needs a check of the file's kind too.
  std::ofstream(plain) << "echo hello";
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const Case cases[] = {
      {{}, "no program named"},
      {{"ls", "/"}, "not a full path"},  // never searched for along the path
      {{(dir_ / "missing").string()}, "no such file"},
      {{plain.string()}, "not an executable file"},
      {{dir_.string()}, "not an executable file"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(IOsProgramStart(c.args, 0, why), 0);
    EXPECT_EQ(why, c.why);
  }
}

TEST_F(ChildProgramsTest, ScriptedProgramsRunOnTheTestClock) {
  // Runs for 120: still running after two waits of 50 (100), ended after the third (150), with
  // status 3.
  KitTest::ScriptProgram({true, "", 120, 3, "bad results file\n"});
  std::string why;
  int h = IOsProgramStart({"/opt/q/helper", "in put", "out"}, kProgramHidden, why);
  ASSERT_GT(h, 0);
  EXPECT_EQ(KitTest::Commands().back(),
            (std::vector<std::string>{"/opt/q/helper", "in put", "out"}));
  IOsWait(50);
  IOsWait(50);
  EXPECT_TRUE(IOsProgramRunning(h));
  EXPECT_EQ(IOsProgramExitStatus(h), -1);
  IOsWait(50);
  EXPECT_FALSE(IOsProgramRunning(h));
  EXPECT_EQ(IOsProgramExitStatus(h), 3);
  EXPECT_EQ(IOsProgramErrorOutput(h), "bad results file\n");
  IOsProgramRelease(h);

  KitTest::ScriptProgram({false, "no such file", 0, 0, ""});
  EXPECT_EQ(IOsProgramStart({"/opt/q/helper"}, 0, why), 0);
  EXPECT_EQ(why, "no such file");

  KitTest::ScriptProgram({true, "", -1, 0, ""});  // never ends by itself
  h = IOsProgramStart({"/opt/q/helper"}, 0, why);
  IOsWait(10000);
  EXPECT_TRUE(IOsProgramRunning(h));
  IOsProgramStop(h);
  EXPECT_FALSE(IOsProgramRunning(h));
  EXPECT_EQ(IOsProgramExitStatus(h), -1);
  // The first program ended by itself and the second never started, so only this stop counts.
  EXPECT_EQ(KitTest::StoppedPrograms(), 1);
  IOsProgramRelease(h);
}

TEST_F(ChildProgramsTest, TheProgramsFolderAndTheStartupFolder) {
  EXPECT_EQ(IOsProgramFolder(), fs::canonical("/proc/self/exe").parent_path().string());
  KitTest::SetProgramFolder("/opt/quelmar/bin");
  EXPECT_EQ(IOsProgramFolder(), "/opt/quelmar/bin");
  const std::string startup = IOsStartupFolder();
  EXPECT_EQ(startup, fs::current_path().string());  // no test of this program moves it
  fs::current_path(dir_);
  EXPECT_EQ(IOsStartupFolder(), startup);  // noted once, at the start
  // The current folder belongs to the whole process, and TearDown is about to delete dir_.
  fs::current_path(startup);
}

}  // namespace
}  // namespace quelmar
