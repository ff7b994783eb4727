// The open output window follows the program's menu commands at once, in
// the running program offscreen, before anything repaints it: a unit switch
// redraws its plot and refills its table in the new units, and Save As
// names the new file at the plot's foot.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/main_program.h"
#include "kit/base/cp1252.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/kit_test_environment.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/output_window.h"
#include "ui/command_ids.h"
#include "views/3d/ui/results_3d_window.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kViewAnalysisResults = 40103;

std::vector<std::string> PlotTexts() {
  std::vector<std::string> out;
  const DisplayList* list =
      GraphicsDisplayList(kTargetPicture, kResultPlotPane, kResultPlotPicture);
  if (list == nullptr) return out;
  for (const GrPrimitive& p : list->items)
    if (p.kind == GrKind::kText) out.push_back(p.text);
  return out;
}

// How many texts hold `part`.
int Holding(const std::vector<std::string>& texts, const std::string& part) {
  int n = 0;
  for (const std::string& t : texts) n += t.find(part) != std::string::npos ? 1 : 0;
  return n;
}

class OutputWindowFollowsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    folder_ = app_test::MakeTestFolder("outfollow_");
    KitTest::SetScreenSize(1920, 1080);
    OutputWindow(App().Settings).Open = 0;
  }
  void TearDown() override {
    OutputWindow(App().Settings).Open = 0;
    KitGuiTest::TearDown();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(OutputWindowFollowsTest, UnitSwitchAndSaveAsShowInTheOpenWindowAtOnce) {
  const fs::path path = folder_ / "pile.kvx";
  ASSERT_TRUE(app_test::WriteTwoLayerProject(path.string()));
  StartProgram(path);
  ASSERT_TRUE(app_test::RunCommand(kCmdRunAnalysis));
  ASSERT_EQ(App().Store->ResultsAvailable, 1);
  ASSERT_TRUE(app_test::RunCommand(kViewAnalysisResults));
  ASSERT_EQ(OutputWindow(App().Settings).Open, 1);
  ASSERT_TRUE(app_test::RunCommand(kCmdViewResults3DTool));
  ASSERT_EQ(Results3dWindow(App().Settings).Open, 1);
  KitTest::Drain();  // what the window's opening raised is left undelivered

  struct Case {
    int command;
    const char* depth;      // the plot's depth axis and the table's first heading
    const char* moment;     // the table's moment heading
    const char* unitShown;  // a unit some of the plot's texts carry
    const char* unitGone;   // the other system's, carried by none
  };
  const Case cases[] = {
      {kCmdSiUnits, "Depth (m)", "BM (kN.m)", "(m)", "(ft)"},
      {kCmdEnglishUnits, "Depth (ft)", "BM (kip.ft)", "(ft)", "(m)"},
      {kCmdSiUnits, "Depth (m)", "BM (kN.m)", "(m)", "(ft)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    ASSERT_TRUE(app_test::RunCommand(c.command));
    const std::vector<std::string> texts = PlotTexts();
    EXPECT_GE(Holding(texts, c.depth), 1);
    EXPECT_GE(Holding(texts, c.unitShown), 2);
    EXPECT_EQ(Holding(texts, c.unitGone), 0);
    EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 1), c.depth);
    EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 5), c.moment);
    // The 3D results window's summary names the depth in the same unit.
    const std::string summary = KitTest::FieldText(kResults3dControls, kResults3dSummaryField);
    EXPECT_NE(summary.find(std::string(c.unitShown).substr(1, std::strlen(c.unitShown) - 2) +
                           " below Pile Top"),
              std::string::npos)
        << summary;
  }

  // Save As: the foot names the new file, no longer the old one.
  const std::string before = KitTextFromPath(path);
  EXPECT_EQ(Holding(PlotTexts(), before), 1);
  const fs::path renamed = folder_ / "pier-b.kvx";
  KitTest::AnswerFile(renamed.string());
  ASSERT_TRUE(app_test::RunCommand(kCmdSaveAs));
  ASSERT_TRUE(fs::exists(renamed));
  const std::vector<std::string> texts = PlotTexts();
  EXPECT_EQ(Holding(texts, KitTextFromPath(renamed)), 1);
  EXPECT_EQ(Holding(texts, before), 0);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
}

}  // namespace
}  // namespace quelmar
