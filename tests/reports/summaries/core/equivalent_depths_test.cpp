// The soil summary's equivalent depths: those of a deep many-layer model,
// bit for bit against a stored table (making their computation fast must not
// move a single number), and those of a project opened from its file, which
// are the depths its run computed and saved.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/model_defaults.h"
#include "model/unit_table.h"
#include "reports/summaries/core/input_summaries.h"
#include "runs/layered_pile_model.h"
#include "runs/opened_project.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"
#include "solver/design_factors.h"
#include "solver/layer_equivalent_depths.h"

namespace quelmar {
namespace {

void AddSet(ModelStore& s, int model, double gamma, double p1, double p2, double p3, double p4,
            double r1) {
  const int k = ++s.MaterialSets.Count;
  PyMaterialParameters& p = s.MaterialSets(k).Parameters;
  p = PyMaterialParameters{};
  p[0] = gamma;
  p[1] = p1;
  p[2] = p2;
  p[3] = p3;
  p[4] = p4;
  p[5] = model;
  p[6] = r1;
}

// 40 layers of 2.5 m cycling through soft clay, sand, stiff clay, another
// sand and a weak rock, under water from 6 m.
std::unique_ptr<ModelStore> ManyLayerModel(int correction, double slope) {
  auto s = std::make_unique<ModelStore>();
  ResetModelToDefaults(*s);
  s->MaterialSets.Count = 0;
  AddSet(*s, 2, 17.0, 20.0, 0.02, 0.5, 0.0, 1.5);
  AddSet(*s, 8, 19.0, 32.0, 0.0, 0.0, 20000.0, 0.0);
  AddSet(*s, 3, 18.0, 60.0, 0.01, 0.25, 0.0, 2.0);
  AddSet(*s, 9, 20.0, 36.0, 0.0, 0.0, 40000.0, 0.0);
  AddSet(*s, 14, 22.0, 5000.0, 0.0005, 1.0e6, 50.0, 0.0);
  s->Layers.Count = 40;
  for (int l = 1; l <= 40; ++l) {
    s->Layers(l).Thickness = 2.5;
    s->Layers(l).MaterialSet = 1 + (l - 1) % 5;
  }
  s->Site.WaterTableDepth = 6.0;
  s->Site.SoilLayeringCorrection = correction;
  s->Site.GroundSlope = slope;
  s->ModelPileDiameter = 1.2;
  return s;
}

std::string DepthLines(const EquivalentDepthTable& t, int n) {
  std::ostringstream out;
  for (int l = 1; l <= n; ++l) {
    char line[160];
    std::snprintf(line, sizeof line, "%d %a %a %d\n", l, t(l).PositiveDepth, t(l).NegativeDepth,
                  t(l).CorrectionFlag);
    out << line;
  }
  return out.str();
}

TEST(SoilSummaryDepths, ManyLayerModelKeepsEveryBit) {
  const std::string file =
      std::string(QUELMAR_SOURCE_DIR) + "/tests/reports/summaries/data/many_layer_depths.txt";
  std::string actual;
  const auto start = std::chrono::steady_clock::now();
  for (const auto& [correction, slope] : {std::pair{1, 0.0}, {2, 0.0}, {1, 12.0}}) {
    const auto store = ManyLayerModel(correction, slope);
    actual += "option " + std::to_string(correction) + " slope " + std::to_string(slope) + "\n";
    actual += DepthLines(SummaryEquivalentDepths(*store), 40);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (std::getenv("QUELMAR_WRITE_GOLDEN") != nullptr)
    std::ofstream(file, std::ios::binary) << actual;
  std::ifstream in(file, std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(actual, golden.str());
  std::printf("three many-layer models: %.3f s\n", seconds);
}

// A pile that is not 1.2 m wide (the width the p-y tools start a session
// with), run, saved and opened again: the summary shows, layer by layer,
// the depths the run used and saved, before any p-y window has been opened.
// So it does with the strengths of load case 1 divided by a design
// approach's partial factors, as the run divides them, and before the pile
// is meshed again (its head section gives the width).
TEST(SoilSummaryDepths, OpenedProjectShowsTheDepthsItsRunSaved) {
  struct Case {
    double width;  // m
    int correction;
    double strengthFactor = 1.0;  // on c', phi' and Su of load case 1; 1: no design approach
    bool unmeshed = false;        // the summary of the opened project with its mesh undone
  };
  for (const Case& c :
       {Case{2.0, kLayeringCorrectionAll}, Case{0.6, kLayeringCorrectionAll},
        Case{2.0, kLayeringCorrectionWhereTypeDiffers}, Case{2.0, kLayeringCorrectionAll, 1.4},
        Case{2.0, kLayeringCorrectionWhereTypeDiffers, 1.4},
        Case{2.0, kLayeringCorrectionAll, 1.0, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " m, option " + std::to_string(c.correction) +
                 ", factor " + std::to_string(c.strengthFactor) + (c.unmeshed ? ", unmeshed" : ""));
    runs_test::TempFolder folder("summary_depths");
    auto model = runs_test::LayeredPileModel(60, 3.0);
    model->Sections(1).Dimensions(1) = c.width;
    model->Site.SoilLayeringCorrection = c.correction;
    model->LoadCases.Count = 1;
    model->LoadCases(1).ShearOrDeflection = 100.0;
    model->LoadCases(1).MomentOrRotation = 0.0;
    if (c.strengthFactor != 1.0) {
      model->DesignApproaches.DesignApproachEnabled = 1;
      DesignApproach& approach = model->DesignApproaches(1);
      for (int f = 1; f <= 5; ++f) approach.MaterialFactors(f) = 1.0;
      for (int f = 1; f <= 4; ++f) approach.LoadFactors(f) = 1.0;
      approach.MaterialFactors(kFactorCohesion) = c.strengthFactor;
      approach.MaterialFactors(kFactorFrictionAngle) = c.strengthFactor;
      approach.MaterialFactors(kFactorUndrainedStrength) = c.strengthFactor;
    }
    RunState state;
    state.Project = {folder.path / "run.kvx", folder.path / "run.kvx"};
    RunObserver observer;
    ASSERT_EQ(RunStandardAnalysis(*model, state, observer), StandardRunOutcome::AllSucceeded);

    const runs_test::OpenedProject opened = runs_test::OpenAsFile(*model, folder.path);
    ASSERT_EQ(opened.refusal, "");
    if (c.unmeshed) opened.store->Options.PileElementCount = 0;
    const ModelStore& store = *opened.store;
    const EquivalentDepthTable depths = SummaryEquivalentDepths(store);
    UnitTable units;
    SetUnitTable(kUnitsSI, units);
    const SummaryGrid grid = SoilLayerInputSummary(store, units);
    ASSERT_EQ(grid.Columns.size(), 4u);
    for (int l = 1; l <= 3; ++l) {
      SCOPED_TRACE(l);
      const EquivalentDepthEntry& saved = store.EquivalentDepths(1, l);
      EXPECT_EQ(depths(l).NegativeDepth, saved.NegativeDepth);
      EXPECT_EQ(depths(l).PositiveDepth, saved.PositiveDepth);
      EXPECT_EQ(depths(l).CorrectionFlag, saved.CorrectionFlag);
      EXPECT_EQ(grid.Columns[static_cast<std::size_t>(l)].Cells[5],
                std::string(TrimBlanks(IDoubleToString(saved.NegativeDepth, "(F6.2)"))));
    }
    // The width the p-y tools hold gives other depths, so the check above
    // tells the two apart.
    auto tool = std::make_unique<ModelStore>(store);
    ComputeEquivalentDepthTable(*tool);
    EXPECT_NE(tool->ToolEquivalentDepths(2).NegativeDepth,
              store.EquivalentDepths(1, 2).NegativeDepth);
  }
}

}  // namespace
}  // namespace quelmar
