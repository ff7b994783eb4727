#include "pytools/user_py_curves_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/soil/core/user_py_curve.h"
#include "input/soil/soil_dialog_fixture.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"

namespace quelmar {
namespace {

constexpr int kDlg = kUserPyCurvesDialog;
constexpr int kGrid = kUserPyCurvesGrid;

class UserPyCurvesDialogTest : public SoilDialogTest {
 protected:
  // Set 2 on the user p-y curve model, its curve opened through 171 and 170;
  // the positions after the points never used (0, 0).
  void OpenCurve(std::vector<UserPyPoint> points) {
    PyMaterialSet& s = Store().MaterialSets(2);
    s.Parameters = {18, 0, 0, 0, 0, 22, 0, 0};
    s.SoilCategory = 3;
    s.UserPointCount = static_cast<int>(points.size());
    for (int i = 1; i <= kMaxUserPyPoints; ++i) {
      const UserPyPoint p =
          i <= s.UserPointCount ? points[static_cast<std::size_t>(i - 1)] : UserPyPoint{};
      s.UserDeflection(i) = p.YOverD;
      s.UserResistance(i) = p.POverPu;
    }
    Open(kMaterialSetsDialogId);
    ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, 2));
    Route();
    Press(kMaterialSetsDialogId, kMaterialSetsEdit);
    Press(kSoilMaterialDialogId, kSoilMaterialUserCurves);
    ASSERT_TRUE(KitTest::DialogShown(kDlg));
  }
  std::string Cell(int col, int row) { return KitTest::CellText(kDlg, kGrid, col, row); }
  const PyMaterialSet& Set() { return Store().MaterialSets(2); }
};

TEST_F(UserPyCurvesDialogTest, FillShowsThePointsAndLocksTheStartPoint) {
  UseUnits(2);
  Store().MaterialSets(2).UserUltimateResistanceTop = 14.593902937206362;
  Store().MaterialSets(2).Name = "Soft Clay";
  OpenCurve({{0, 0}, {0.02, 0.5}, {0.1, 1}});
  // The chart names the set by its number, not by its name.
  const DisplayList* chart = GraphicsDisplayList(kTargetPicture, kDlg, kUserPyCurvesChart);
  ASSERT_NE(chart, nullptr);
  const auto drawn = [&](const std::string& text) {
    return std::any_of(chart->items.begin(), chart->items.end(),
                       [&](const GrPrimitive& p) { return p.text == text; });
  };
  EXPECT_TRUE(drawn("User-defined P-y curve for 2"));
  EXPECT_FALSE(drawn("User-defined P-y curve for Soft Clay"));
  EXPECT_EQ(WInfoGrid(kGrid, 3), 3);
  EXPECT_EQ(Cell(2, 2), "0.0200");
  EXPECT_EQ(Cell(3, 3), "1.00");
  EXPECT_EQ(KitTest::CellState(kDlg, kGrid, 2, 1), 2);
  EXPECT_EQ(KitTest::FieldText(kDlg, kUserPyCurvesPuTop), "1.000");
  EXPECT_EQ(KitTest::FieldText(kDlg, kUserPyCurvesPuTopUnit), "(kip/ft)");
  EXPECT_EQ(KitTest::FieldState(kDlg, kUserPyCurvesDelete), 1);
  // Typed kip/ft come back in kN/m.
  ASSERT_TRUE(KitTest::Type(kDlg, kUserPyCurvesRate, "1"));
  Press(kDlg, kUserPyCurvesApply);
  EXPECT_EQ(Set().UserUltimateResistanceRate, 47.88025898033584);
  EXPECT_EQ(Set().UserUltimateResistanceTop, 14.593902937206362);
}

TEST_F(UserPyCurvesDialogTest, ApplySortsAndKeepsASharedYOverD) {
  OpenCurve({{0, 0}, {0.05, 0.8}, {0.1, 1}});
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, 2, 2, "0.2"));
  Route();
  Press(kDlg, kUserPyCurvesPlot);
  EXPECT_EQ(Set().UserDeflection(2), 0.1);
  EXPECT_EQ(Set().UserDeflection(3), 0.2);
  EXPECT_EQ(Set().UserResistance(3), 0.8);
  // Two points may share a y/D: stored in the order shown. (A shared y/D
  // used to be refused.)
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, 2, 3, "0.1"));
  Route();
  Press(kDlg, kUserPyCurvesOk);
  EXPECT_FALSE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(Set().UserDeflection(3), 0.1);
  EXPECT_EQ(Set().UserResistance(2), 1.0);
  EXPECT_EQ(Set().UserResistance(3), 0.8);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
}

TEST_F(UserPyCurvesDialogTest, AddAndDeleteFollowTheirRules) {
  OpenCurve({{0, 0}, {0.05, 0.8}, {0.1, 1}});
  ASSERT_TRUE(KitTest::ClickCell(kDlg, kGrid, 2, 1));
  Route();
  KitTest::AnswerMessageBox(1);
  Press(kDlg, kUserPyCurvesDelete);
  EXPECT_EQ(KitTest::MessageBoxes().back().text,
            "The original start point of the user-defined p-y curves cannot be deleted");
  EXPECT_EQ(Set().UserPointCount, 3);
  ASSERT_TRUE(KitTest::ClickCell(kDlg, kGrid, 2, 3));
  Route();
  Press(kDlg, kUserPyCurvesDelete);
  EXPECT_EQ(Set().UserPointCount, 2);
  EXPECT_EQ(KitTest::FieldState(kDlg, kUserPyCurvesDelete), 2);
  // Add gives a row showing what the set holds at that position: the point
  // just deleted there. The set keeps its points until the rows are applied.
  // (The row used to show 0 and 0 whatever the position held.)
  Press(kDlg, kUserPyCurvesAdd);
  EXPECT_EQ(Set().UserPointCount, 2);
  EXPECT_EQ(WInfoGrid(kGrid, 3), 3);
  EXPECT_EQ(Cell(2, 3), "0.1000");
  EXPECT_EQ(Cell(3, 3), "1.00");
  // A position never used shows 0 and 0.
  Press(kDlg, kUserPyCurvesAdd);
  EXPECT_EQ(Cell(2, 4), "0.0000");
  EXPECT_EQ(Cell(3, 4), "0.00");
}

// Every row is a point: Apply, OK and the close box store the rows Add left
// as shown (typed ones not yet applied included), sorted, and the dialog
// opened again shows them all; two points may share a y/D. (A row left at
// 0 and 0 used to be dropped without a word.) A cell that holds no number is
// refused naming its point, and nothing is stored.
TEST_F(UserPyCurvesDialogTest, EveryRowAddedIsStored) {
  struct Case {
    int button;
    const char* y;  // typed into the added row; nullptr: left as shown
    std::vector<double> stored;
  };
  const Case cases[] = {
      {kUserPyCurvesApply, nullptr, {0, 0, 0.05, 0.1}},
      {kUserPyCurvesOk, nullptr, {0, 0, 0.05, 0.1}},
      {2, nullptr, {0, 0, 0.05, 0.1}},
      {2, "0.3", {0, 0.05, 0.1, 0.3}},
      {kUserPyCurvesOk, "0.05", {0, 0.05, 0.05, 0.1}},  // a shared y/D
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.button) + " " + (c.y != nullptr ? c.y : "as shown"));
    OpenCurve({{0, 0}, {0.05, 0.8}, {0.1, 1}});
    const std::size_t boxes = KitTest::MessageBoxes().size();
    ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, 3, 2, "0.6"));  // typed before Add
    Route();
    Press(kDlg, kUserPyCurvesAdd);
    ASSERT_EQ(WInfoGrid(kGrid, 3), 4);
    EXPECT_EQ(Cell(3, 2), "0.60");
    if (c.y != nullptr) {
      ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, 2, 4, c.y));
      Route();
      ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, 3, 4, "0.9"));
      Route();
    }
    if (c.button == 2) {
      ASSERT_TRUE(KitTest::CloseBox(kDlg));
      Route();
    } else {
      Press(kDlg, c.button);
    }
    EXPECT_EQ(KitTest::MessageBoxes().size(), boxes);
    EXPECT_EQ(KitTest::DialogShown(kDlg), c.button == kUserPyCurvesApply);
    ASSERT_EQ(Set().UserPointCount, 4);
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(Set().UserDeflection(i), c.stored[static_cast<std::size_t>(i - 1)]) << i;
    bool typedKept = false;  // the 0.6 typed before Add
    for (int i = 1; i <= 4; ++i) typedKept |= Set().UserResistance(i) == 0.6;
    EXPECT_TRUE(typedKept);
    for (int d : {kDlg, kSoilMaterialDialogId, kMaterialSetsDialogId}) {
      WDialogSelect(d);
      WDialogHide();
    }
  }
  // Opened again, the dialog shows the four points.
  OpenCurve(StoredUserPyPoints(Set()));
  EXPECT_EQ(WInfoGrid(kGrid, 3), 4);
  // A blank cell names its point and stores nothing.
  Press(kDlg, kUserPyCurvesAdd);
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, 2, 5, ""));
  Route();
  KitTest::AnswerMessageBox(1);
  Press(kDlg, kUserPyCurvesOk);
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  EXPECT_NE(KitTest::MessageBoxes().back().text.find("point 5"), std::string::npos)
      << KitTest::MessageBoxes().back().text;
  EXPECT_TRUE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(Set().UserPointCount, 4);
}

TEST_F(UserPyCurvesDialogTest, ExportedTableImportsBack) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("soil-curve-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "curve.CSV").string();
  OpenCurve({{0, 0}, {0.025, 0.5}, {0.2, 1}});
  KitTest::AnswerFile(file);
  Press(kDlg, kUserPyCurvesExport);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "\"Point\",\"Y/D\",\"P/Pu\"\r\n1,0.0000,0.00\r\n2,0.0250,0.50\r\n3,0.2000,1.00\r\n");
  ASSERT_FALSE(KitTest::Opened().empty());
  EXPECT_EQ(KitTest::Opened().back().how, "document");
  // A file that cannot be written is named and nothing is opened.
  const std::string bad = (dir / "no-such-folder" / "curve.CSV").string();
  const std::size_t opened = KitTest::Opened().size();
  KitTest::AnswerFile(bad);
  KitTest::AnswerMessageBox(1);
  Press(kDlg, kUserPyCurvesExport);
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  EXPECT_NE(KitTest::MessageBoxes().back().text.find(bad), std::string::npos);
  EXPECT_EQ(KitTest::Opened().size(), opened);
  Store().MaterialSets(2).UserPointCount = 2;
  OpenUserPyCurvesDialog(Ctx());
  KitTest::AnswerFile(file);
  Press(kDlg, kUserPyCurvesImport);
  EXPECT_EQ(WInfoGrid(kGrid, 3), 3);
  EXPECT_EQ(Set().UserPointCount, 2);  // stored only by Apply or OK
  Press(kDlg, kUserPyCurvesOk);
  EXPECT_EQ(Set().UserPointCount, 3);
  EXPECT_EQ(Set().UserDeflection(2), 0.025);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quelmar
