// The run log opened from "View Log": a file that is there goes to the
// desktop; one that is not is named in a message and nothing is opened.
#include "runs/ui/run_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class RunLogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = fs::path(::testing::TempDir()) / ("quelmar_runlog_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    KitGuiTest::TearDown();
  }
  fs::path dir_;
};

TEST_F(RunLogTest, OpensTheFileOrNamesTheMissingOne) {
  std::ofstream(dir_ / "pile.DAT") << "log\n";
  struct Case {
    fs::path log;
    bool opened;
  };
  const Case cases[] = {
      {dir_ / "pile.DAT", true},
      {dir_ / "pile.SRA", false},  // the other run's log was never written
      {"NewFile.DAT", false},      // before any run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log.string());
    KitTest::Reset();
    if (!c.opened) KitTest::AnswerMessageBox(1);
    EXPECT_EQ(OpenRunLog(c.log, "Analyze"), c.opened);
    if (c.opened) {
      ASSERT_EQ(KitTest::Opened().size(), 1u);
      EXPECT_EQ(KitTest::Opened()[0].how, "document");
      EXPECT_EQ(KitTest::Opened()[0].target, c.log.string());
      EXPECT_TRUE(KitTest::MessageBoxes().empty());
    } else {
      EXPECT_TRUE(KitTest::Opened().empty());
      ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
      EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Analyze");
      EXPECT_NE(KitTest::MessageBoxes()[0].text.find(c.log.string()), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace quelmar
