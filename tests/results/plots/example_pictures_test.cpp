// The bundled example project run and charted into clipboard-sized bitmaps:
// each picture has ink on it (a smoke test of the painted charts). With
// QUELMAR_CHART_PICTURES set to a folder, the pictures are also written
// there as PNG files (docs/ holds them).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "process_temp_path.h"
#include "kit/graphics/bitmaps.h"
#include "kit/gui/grids.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "plots_test_support.h"
#include "results/plots/core/head_and_special_charts.h"
#include "results/plots/core/result_quantity.h"
#include "results/plots/multiple_load_case_plot.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/results_plot.h"
#include "results/plots/single_curve_charts.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"
#include "views/core/load_case_line_styles.h"

namespace quelmar::testing {
namespace {

namespace fs = std::filesystem;

class ExamplePicturesTest : public PlotsTest {
 protected:
  void SetUp() override {
    PlotsTest::SetUp();
    folder = quelmar::ProcessTempPath("plots_example");
    fs::create_directories(folder);
    const fs::path copy = folder / "example.kvx";
    fs::copy_file(QUELMAR_SOURCE_DIR "/examples/example.kvx", copy,
                  fs::copy_options::overwrite_existing);
    NewProjectServices services;
    services.InitLoadCaseLineStyles = InitLoadCaseLineStyles;
    ResetModelToProgramStart(*store, services);
    ASSERT_EQ(ReadProjectFile(copy.string(), *store).Status, ProjectReadStatus::kDone);
    RefreshMeshAfterOpen(*store);
    store->Special.RunPileHeadStiffness = 1;
    store->Special.PileHeadStiffnessSteps = 10;
    store->Special.PileHeadStiffnessLoadCase = 2;
    store->Special.RunPushover = 1;
    store->Special.PushoverSteps = 10;
    store->Special.PushoverMinimum = 0.2;
    store->Special.PushoverMaximum = 2.0;
    store->Special.PushoverLoadCase = 2;
    RunState state;
    state.Project = {copy, "example.kvx"};
    RunObserver quiet;
    RunAllAnalyses(*store, state, quiet);
    ASSERT_EQ(store->ResultsAvailable, 1);
    SetUnitTable(store->Options.UnitSystem, units);
    ComputeResultAxisLevels(*store, units);
  }
  void TearDown() override {
    fs::remove_all(folder);
    PlotsTest::TearDown();
  }
  void NewBitmap(int width, int height) {
    WBitmapCreate(bitmap, width, height);
    IGrSelect(kTargetBitmap, bitmap);
  }
  // The share of pixels that are not white; saved when asked.
  double Ink(const std::string& name) {
    IGrSelect(kTargetBitmap, bitmap);
    IGrArea(0.0, 0.0, 1.0, 1.0);
    if (const char* out = std::getenv("QUELMAR_CHART_PICTURES"))
      IGrSaveImage((fs::path(out) / name).string());
    WClipboardPutBitmap(bitmap);
    WBitmapDestroy(bitmap);
    const RasterImage& image = KitTest::ClipboardImages().back();
    std::size_t ink = 0;
    for (std::uint32_t p : image.pixels) ink += p != 0xFFFFFFu;
    return static_cast<double>(ink) / static_cast<double>(image.pixels.size());
  }

  // The multiple-load-case dialog with `quantity` chosen and load cases
  // 1 .. cases ticked.
  static void ShowMultipleLoadCaseDialog(int quantity, int cases) {
    WDialogLoad(kMultipleLoadCaseDialog);
    std::vector<std::string> quantities;
    for (int q = 1; q <= 11; ++q) quantities.emplace_back(ResultQuantityListText(q));
    WDialogPutMenu(kMultipleQuantityCombo, quantities, 11, quantity);
    WGridRows(kMultipleLoadCaseGrid, cases);
    for (int r = 1; r <= cases; ++r) {
      WGridPutCellString(kMultipleLoadCaseGrid, 1, r, LoadCaseLabel(r));
      WGridPutCellCheckBox(kMultipleLoadCaseGrid, 2, r, 1);
    }
  }

  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  UnitTable units;
  fs::path folder;
  int bitmap = 0;
};

TEST_F(ExamplePicturesTest, EveryChartPutsInkOnItsBitmap) {
  // The results plot of every load case.
  for (int id : {kResultPlotPane, kResultGridPane, kResultLoadCaseListPane}) WDialogLoad(id);
  const int cases = store->LoadCases.Count;
  std::vector<std::string> items;
  for (int k = 1; k <= cases; ++k) items.push_back(LoadCaseLabel(k));
  WDialogSelect(kResultLoadCaseListPane);
  WDialogPutMenu(kResultLoadCaseList, items, cases, std::vector<int>(cases, 1));
  ResultChartSettings chart;
  chart.ChartQuantity = {1, 3, 4, 5, 1};
  ResultsPlotSources src{*store, units, chart, "Quelmar", "2.6.3", "example.kvx"};
  NewBitmap(1800, 1250);
  ASSERT_TRUE(CopyResultsPlot(src));
  EXPECT_GT(Ink("results-plot.png"), 0.02);

  // The multiple-load-case chart of the soil reaction.
  ShowMultipleLoadCaseDialog(5, cases);
  UserDataSeries user;
  MultipleLoadCaseSources multiple{*store, units, user, 0};
  NewBitmap(1800, 2575);
  ASSERT_TRUE(CopyMultipleLoadCasePlot(multiple));
  EXPECT_GT(Ink("multiple-load-case-plot.png"), 0.01);

  // The bending moment of both cases with their min and max marked.
  ShowMultipleLoadCaseDialog(3, cases);
  multiple.ShowMinMaxLocation = 1;
  NewBitmap(1800, 2575);
  ASSERT_TRUE(CopyMultipleLoadCasePlot(multiple));
  EXPECT_GT(Ink("multiple-load-case-plot-min-max.png"), 0.01);

  // K22 against the head deflection.
  const ChartPoints k22 = PileHeadStiffnessPoints(ComputePileHeadStiffnessTerms(*store), 2, units);
  ASSERT_EQ(k22.N(), 10);
  NewBitmap(1800, 1250);
  DrawPileHeadStiffnessChart(k22.X, k22.Y, k22.N(), 2, 2, units);
  EXPECT_GT(Ink("pile-head-stiffness-chart.png"), 0.01);

  // The pushover's top deflection against its load factor.
  std::vector<float> x, y;
  const PushoverResults& p = store->SpecialResults.Pushover;
  for (int s = 1; s <= store->Special.PushoverSteps; ++s) {
    if (p.Status(s) != 107) continue;
    x.push_back(static_cast<float>(std::abs(p.Multiplier(s))));
    y.push_back(static_cast<float>(p.TopUx(s) * units.LengthToDisplay));
  }
  ASSERT_FALSE(x.empty());
  NewBitmap(1800, 1250);
  DrawPushoverChart(x, y, static_cast<int>(x.size()), 1, store->Options.UnitSystem);
  EXPECT_GT(Ink("pushover-chart.png"), 0.01);
}

// Six load cases of the example whose head loads differ in sign and size,
// so that their moment curves cross, run in SI and charted in English after
// the unit switch (which recomputes the preset levels), extremes marked.
TEST_F(ExamplePicturesTest, SixCrossingCasesInEnglishAfterAUnitSwitch) {
  const double shear[] = {200.0, -150.0, 100.0, 300.0, -250.0, 50.0};
  const double moment[] = {0.0, 400.0, -600.0, -300.0, -100.0, 700.0};
  store->LoadCases.Count = 6;
  for (int c = 1; c <= 6; ++c) {
    if (c > 1) store->LoadCases(c) = store->LoadCases(1);
    store->LoadCases(c).Condition = 1;
    store->LoadCases(c).ShearOrDeflection = shear[c - 1];
    store->LoadCases(c).MomentOrRotation = moment[c - 1];
  }
  store->Special = SpecialAnalysisSettings{};
  RunState state;
  state.Project = {folder / "example.kvx", "example.kvx"};
  RunObserver quiet;
  RunAllAnalyses(*store, state, quiet);
  ASSERT_EQ(store->ResultsAvailable, 1);
  ASSERT_EQ(store->Options.UnitSystem, kUnitsSI);
  SetUnitTable(kUnitsSI, units);
  ComputeResultAxisLevels(*store, units);
  store->Options.UnitSystem = kUnitsEnglish;
  SetUnitTable(kUnitsEnglish, units);
  ComputeResultAxisLevels(*store, units);

  ShowMultipleLoadCaseDialog(3, 6);
  UserDataSeries user;
  MultipleLoadCaseSources multiple{*store, units, user, 1};
  NewBitmap(1800, 1250);
  ASSERT_TRUE(CopyMultipleLoadCasePlot(multiple));
  EXPECT_GT(Ink("multiple-load-case-plot-six-cases-english.png"), 0.01);
}

}  // namespace
}  // namespace quelmar::testing
