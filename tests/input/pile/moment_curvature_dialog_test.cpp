// "Nonlinear Moment Curvature Relationship", its charts and its file import
// driven through the kit.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/pile/pile_dialog_test_support.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/graphics_hosts.h"
#include "process_temp_path.h"

namespace quelmar::testing {
namespace {

// Tests the editing of a section's moment-curvature pairs from the grid to the store and on to the
// chart, the CSV export and the file import. A test picks the section through the shared settings,
// opens the dialog, types into cells and presses buttons whose events are routed to the dialog
// modules. Answers to message boxes and file choosers are queued before the press that brings them
// up. Typed cells reach the store on Apply or OK, so the checks compare the grid and the store
// separately.
const std::filesystem::path kData = std::filesystem::path(QUELMAR_TEST_DATA) / "moment_curvature";

// Reads in binary mode so that line endings count in the comparison with the expected files.
std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class MomentCurvatureDialogTest : public PileDialogTest {
 protected:
  // The section index has to be in the settings before Open, because Open itself is given just the
  // dialog and a mode.
  void OpenFor(int section) {
    settings.Get<BendingSectionState>().BendingSectionIndex = section;
    WDialogLoad(kMomentCurvatureDialog);
    WDialogSelect(kMomentCurvatureDialog);
    Open(kMomentCurvatureDialog);
  }
  int Rows() {
    WDialogSelect(kMomentCurvatureDialog);
    return WInfoGrid(kMomentCurvatureGrid, 3);
  }
  // Drain throws the edit's events away instead of routing them, so the typed text waits in the
  // grid until a button handler reads it. The ASSERT ends this helper only, not the calling test.
  void Edit(int col, int row, const std::string& text) {
    ASSERT_TRUE(KitTest::EditCell(kMomentCurvatureDialog, kMomentCurvatureGrid, col, row, text));
    KitTest::Drain();
  }
  PileSection& Section1() { return store->Sections(1); }
};

TEST_F(MomentCurvatureDialogTest, ApplySortsAndRefusesRepeatedCurvatures) {
  OpenFor(1);
  ASSERT_EQ(Rows(), 2);
  EXPECT_NE(KitTest::FieldState(kMomentCurvatureDialog, kDeleteRowButton), kFieldEnabled);
  PressAndRoute(kMomentCurvatureDialog, kAddRowButton);
  ASSERT_EQ(Rows(), 3);
  // The rows are typed in falling order, (0.002, 500) before (0.001, 300). After Apply, pair 2 has
  // curvature 0.001 and pair 3 has moment 500, so each moment has travelled with its curvature.
  Edit(1, 2, "0.002");
  Edit(2, 2, "500");
  Edit(1, 3, "0.001");
  Edit(2, 3, "300");
  PressAndRoute(kMomentCurvatureDialog, kApplyPairsButton);
  ASSERT_EQ(Section1().MomentCurvaturePairCount, 3);
  EXPECT_EQ(Section1().MomentCurvatureCurvature(2), 0.001);
  EXPECT_EQ(Section1().MomentCurvatureMoment(3), 500.0);
  // The grid is filled again from the sorted pairs: row 2 held 0.002 as typed and now shows 0.001
  // with nine decimals.
  EXPECT_EQ(KitTest::CellText(kMomentCurvatureDialog, kMomentCurvatureGrid, 1, 2), "0.001000000");
  // Two equal curvatures: refused, the grid and the store stay.
  Edit(1, 3, "0.001");
  KitTest::AnswerMessageBox(1);
  KitTest::Press(kMomentCurvatureDialog, kPairsOkButton);
  Route();
  EXPECT_TRUE(KitTest::DialogShown(kMomentCurvatureDialog));
  EXPECT_EQ(KitTest::MessageBoxes().back().text,
            "Rows 2 and 3 have the same curvature. Please change or delete one of them.");
  EXPECT_EQ(Section1().MomentCurvatureCurvature(3), 0.002);
  // The cell still reads as typed, without the nine decimals, which shows that the refused OK did
  // not refill the grid.
  EXPECT_EQ(KitTest::CellText(kMomentCurvatureDialog, kMomentCurvatureGrid, 1, 3), "0.001");
}

TEST_F(MomentCurvatureDialogTest, InsertRowAndButtonStates) {
  Section1().MomentCurvatureMoment(2) = 100.0;
  OpenFor(1);
  WDialogSelect(kMomentCurvatureDialog);
  // Insert works at the current row. The new pair takes row 2 with a moment of 50, half of the 100
  // set above, and the old pair moves down to row 3.
  WGridSetCell(kMomentCurvatureGrid, 1, 2);
  PressAndRoute(kMomentCurvatureDialog, kInsertRowButton);
  // The inserted pair is in the store at once, with no Apply in between.
  ASSERT_EQ(Section1().MomentCurvaturePairCount, 3);
  EXPECT_EQ(Section1().MomentCurvatureCurvature(2), 0.05);
  EXPECT_EQ(Section1().MomentCurvatureMoment(2), 50.0);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(KitTest::FieldState(kMomentCurvatureDialog, kDeleteRowButton), kFieldEnabled);
  WGridSetCell(kMomentCurvatureGrid, 1, 2);
  PressAndRoute(kMomentCurvatureDialog, kDeleteRowButton);
  EXPECT_EQ(Rows(), 2);
  // Back at two pairs, the smallest set, Delete is switched off again.
  EXPECT_NE(KitTest::FieldState(kMomentCurvatureDialog, kDeleteRowButton), kFieldEnabled);
  // 150 pairs: no more rows.
  Section1().MomentCurvaturePairCount = 150;
  // Rising curvatures, 0.001 to 0.150, keep the full set free of repeats.
  for (int j = 1; j <= 150; ++j) Section1().MomentCurvatureCurvature(j) = 0.001 * j;
  // The pairs were written behind the dialog's back, so it is opened again to work out the button
  // states from the new count.
  OpenFor(1);
  EXPECT_NE(KitTest::FieldState(kMomentCurvatureDialog, kAddRowButton), kFieldEnabled);
  EXPECT_NE(KitTest::FieldState(kMomentCurvatureDialog, kInsertRowButton), kFieldEnabled);
  EXPECT_EQ(KitTest::FieldState(kMomentCurvatureDialog, kPlotDataButton), kFieldEnabled);
}

TEST_F(MomentCurvatureDialogTest, EnglishUnitsAndTheCsvExport) {
  UseUnits(kUnitsEnglish);
  OpenFor(1);
  EXPECT_EQ(KitTest::ColumnHeading(kMomentCurvatureDialog, kMomentCurvatureGrid, 1),
            "Curvature, K (1/ft)");
  Edit(1, 2, "0.01");
  Edit(2, 2, "1000");
  PressAndRoute(kMomentCurvatureDialog, kApplyPairsButton);
  // The store keeps SI values whatever the display shows: 0.01 per foot is 0.01 / 0.3048 =
  // 0.0328084 per metre, and the moment is multiplied by 1.3558179.
  EXPECT_NEAR(Section1().MomentCurvatureCurvature(2), 0.032808399, 1e-9);
  EXPECT_NEAR(Section1().MomentCurvatureMoment(2), 1355.8179, 1e-4);
  const std::filesystem::path out = quelmar::ProcessTempPath("quelmar_mc_export", ".csv");
  KitTest::AnswerFile(out.string());
  PressAndRoute(kMomentCurvatureDialog, kExportCsvButton);
  EXPECT_EQ(FileText(out), FileText(kData / "export_english.csv"));
  ASSERT_FALSE(KitTest::Opened().empty());
  EXPECT_EQ(KitTest::Opened().back().target, out.string());
  // The exported file must go first, or the check after the cancelled export would find it and
  // prove nothing.
  std::filesystem::remove(out);
  KitTest::CancelFile();
  PressAndRoute(kMomentCurvatureDialog, kExportCsvButton);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(MomentCurvatureDialogTest, PlotDataChartsTheStoredSet) {
  // A new project has one section, so place 3 lies beyond the count; its two pairs are charted all
  // the same.
  OpenFor(3);
  PressAndRoute(kMomentCurvatureDialog, kPlotDataButton);
  ASSERT_TRUE(KitTest::DialogShown(kMomentCurvatureChartDialog));
  WDialogSelect(kMomentCurvatureChartDialog);
  // CurrentPgRecord depends on the selected target, so the dialog and its picture are selected
  // before the record is read, here and again after the redraw.
  IGrSelect(kTargetPicture, kMomentCurvatureChartPicture);
  const PgRecord& chart = CurrentPgRecord();
  ASSERT_EQ(chart.titles.size(), 3u);
  EXPECT_EQ(chart.titles[0].text, "Bending Moment vs Curvature for Pile Section No 3");
  EXPECT_EQ(chart.titles[1].text, "Curvature (1/m)");
  EXPECT_EQ(chart.titles[2].text, "Bending Moment (kN.m)");
  ASSERT_EQ(chart.sets.size(), 1u);
  ASSERT_EQ(chart.sets[0].pieces.size(), 1u);
  EXPECT_EQ(chart.sets[0].pieces[0].size(), 2u);
  // The axis ends 5 % beyond a last curvature of 0.1: 0.1 x 1.05 = 0.105.
  EXPECT_NEAR(chart.axes[0].hi, 0.105, 1e-12);
  EXPECT_EQ(
      KitTest::FieldText(kMomentCurvatureChartDialog, kChartNote),
      "This plot presents the relationship between bending moment and curvature for the input pile section.");
  // The stiffness chart when chosen; a resize redraws the chosen chart.
  ASSERT_TRUE(KitTest::Click(kMomentCurvatureChartDialog, kStiffnessCurvatureRadio));
  Route();
  DialogContext ctx = Ctx();
  // The resize is simulated by calling Expose directly. It must keep the chosen stiffness chart
  // and not fall back to the moment chart that the dialog opened with.
  MomentCurvatureChartDialog().Expose(
      ctx, WindowMessage{.win = 149, .value4 = kMomentCurvatureChartPicture});
  WDialogSelect(kMomentCurvatureChartDialog);
  IGrSelect(kTargetPicture, kMomentCurvatureChartPicture);
  EXPECT_EQ(CurrentPgRecord().titles[0].text,
            "Bending Stiffness vs Curvature for Pile Section No 3");
  EXPECT_EQ(CurrentPgRecord().titles[2].text, "Bending Stiffness (kN.m\xB2)");
  // The stiffness curve has 200 points against the 2 stored pairs of the moment chart, so it is
  // sampled and not drawn pair by pair.
  EXPECT_EQ(CurrentPgRecord().sets[0].pieces[0].size(), 200u);
  // Copy puts the chart on the clipboard.
  const std::size_t images = KitTest::ClipboardImages().size();
  PressAndRoute(kMomentCurvatureChartDialog, kCopyChartButton);
  EXPECT_EQ(KitTest::ClipboardImages().size(), images + 1);
  PressAndRoute(kMomentCurvatureChartDialog, kChartOkButton);
  EXPECT_FALSE(KitTest::DialogShown(kMomentCurvatureChartDialog));
}

TEST_F(MomentCurvatureDialogTest, ImportFillsTheGridAndTheTakeBackStoresIt) {
  OpenFor(1);
  KitTest::AnswerFile((kData / "heading_comma.csv").string());
  PressAndRoute(kMomentCurvatureDialog, kImportFileButton);
  ASSERT_TRUE(KitTest::DialogShown(kMomentCurvatureImportDialog));
  EXPECT_EQ(KitTest::FileChoosers().back().title, "Open User Data File");
  EXPECT_EQ(KitTest::FieldText(kMomentCurvatureImportDialog, kLineCountField), "6");
  EXPECT_EQ(KitTest::CellText(kMomentCurvatureImportDialog, kImportPreviewGrid, 1, 1), "K M");
  EXPECT_EQ(KitTest::FieldText(kMomentCurvatureImportDialog, kCurvatureHeading), "Curvature (1/m)");
  // The heading line as first data line: the report, nothing imported.
  KitTest::AnswerMessageBox(1);
  PressAndRoute(kMomentCurvatureImportDialog, kImportButton);
  EXPECT_EQ(KitTest::MessageBoxes().back().text, FileText(kData / "heading_line1_report.txt"));
  EXPECT_EQ(Rows(), 2);
  // The preview stays up: a click on the row label of line 2 makes it the
  // first data line.
  EXPECT_TRUE(KitTest::DialogShown(kMomentCurvatureImportDialog));
  ASSERT_TRUE(KitTest::ClickHeader(kMomentCurvatureImportDialog, kImportPreviewGrid, 0, 2, false));
  Route();
  PressAndRoute(kMomentCurvatureImportDialog, kImportButton);
  EXPECT_FALSE(KitTest::DialogShown(kMomentCurvatureImportDialog));
  // The import has filled the grid of the parent dialog; the store is checked after OK, which
  // takes the rows over.
  ASSERT_EQ(Rows(), 3);
  PressAndRoute(kMomentCurvatureDialog, kPairsOkButton);
  ASSERT_EQ(Section1().MomentCurvaturePairCount, 3);
  EXPECT_EQ(Section1().MomentCurvatureCurvature(3), 0.01);
  EXPECT_EQ(Section1().MomentCurvatureMoment(3), 1500.0);
}

}  // namespace
}  // namespace quelmar::testing
