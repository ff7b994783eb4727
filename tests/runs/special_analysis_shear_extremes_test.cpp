// The shear extremes each special-analysis step keeps: the largest and the
// smallest (signed) shear force over the nodes of the step's analysis.
#include <gtest/gtest.h>

#include "elastic_subgrade_pile.h"
#include "recording_observer.h"
#include "temp_folder.h"

#include <cmath>
#include <memory>
#include <string>

#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"
#include "runs/length_variation.h"
#include "runs/pushover.h"
#include "runs/strength_reduction.h"

namespace quelmar {
namespace {

// A free-head pile, D = 1 m, E = 3e7 kPa (EI = 3e7 pi / 64), 160 elements of
// 0.25 m, in one elastic subgrade layer of Kh = 20000 kN/m3: springs
// k = f Kh D under a strength reduction factor f (1 otherwise). The head
// carries X H, H = 100 kN, X the pushover multiplier (1 otherwise). With
// lambda L >= 6.8 on every step the semi-infinite beam holds: with
// a = lambda z, M = (X H / lambda) e^-a sin a, and the shear
// V = dM/dz = X H e^-a (cos a - sin a), largest at the head (X H, less the
// head node's own spring, k 0.125 y0 with y0 = 2 X H lambda / k) and
// smallest, negative, at a = pi/2: -X H e^-pi/2 = -0.2078796 X H, whatever k.
constexpr double kKh = 20000.0;
constexpr double kE = 3.0e7;
constexpr double kH = 100.0;
constexpr double kPi = 3.14159265358979323846;

double HeadShear(double x, double f) {
  const double k = f * kKh;
  const double lambda = std::pow(k / (4.0 * kE * kPi / 64.0), 0.25);
  const double y0 = 2.0 * x * kH * lambda / k;
  return x * kH - k * 0.125 * y0;
}

std::unique_ptr<ModelStore> MakeModel() {
  auto store = runs_test::ElasticSubgradePile(kKh, kE, 160);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{kHeadFree, 0.0, kH, 0.0, 0.0, 1, 0, 0, 0};
  store->Special.StrengthReductionSteps = 2;  // f = 0.625, 0.25
  store->Special.StrengthReductionMaximum = 1.0;
  store->Special.StrengthReductionMinimum = 0.25;
  store->Special.PushoverSteps = 2;  // X = 1.5, 2
  store->Special.PushoverMinimum = 1.0;
  store->Special.PushoverMaximum = 2.0;
  store->Special.PushoverLoadCase = 1;
  store->Special.LengthVariationSteps = 1;  // 30 m and 40 m
  store->Special.LengthVariationMinimum = 30.0;
  store->Special.LengthVariationMaximum = 40.0;
  store->Special.LengthVariationLoadCase = 1;
  return store;
}

TEST(SpecialAnalysisShearExtremes, EachStepKeepsItsSmallestAndLargestShear) {
  runs_test::TempFolder folder("shear_extremes");
  auto store = MakeModel();
  RunState state;
  state.Project = {folder.path / "sp.kvx", folder.path / "sp.kvx"};
  runs_test::RecordingObserver observer;
  observer.recordSolverProgress = false;
  RunStrengthReductionAnalysis(*store, state, observer);
  RunPushoverAnalysis(*store, state, observer);
  RunPileLengthVariationAnalysis(*store, state, observer);
  const SpecialAnalysisResults& r = store->SpecialResults;

  struct Case {
    const char* analysis;
    int step;
    const StepTable<int>& status;
    const StepTable<double>& minSF;
    const StepTable<double>& maxSF;
    double x, f;
    bool headElements;  // the model's own 0.25 m elements at the head
  };
  const Case cases[] = {
      {"strength reduction", 1, r.StrengthReduction.Status, r.StrengthReduction.MinSF,
       r.StrengthReduction.MaxSF, 1.0, 0.625, true},
      {"strength reduction", 2, r.StrengthReduction.Status, r.StrengthReduction.MinSF,
       r.StrengthReduction.MaxSF, 1.0, 0.25, true},
      {"pushover", 1, r.Pushover.Status, r.Pushover.MinSF, r.Pushover.MaxSF, 1.5, 1.0, true},
      {"pushover", 2, r.Pushover.Status, r.Pushover.MinSF, r.Pushover.MaxSF, 2.0, 1.0, true},
      // Each candidate pile has a mesh of its own: only the head shear's
      // spring share depends on it.
      {"length variation", 1, r.LengthVariation.Status, r.LengthVariation.MinSF,
       r.LengthVariation.MaxSF, 1.0, 1.0, false},
      {"length variation", 2, r.LengthVariation.Status, r.LengthVariation.MinSF,
       r.LengthVariation.MaxSF, 1.0, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.analysis) + " step " + std::to_string(c.step));
    ASSERT_EQ(c.status(c.step), kRunStatusSuccessful);
    const double smallest = -std::exp(-kPi / 2.0) * c.x * kH;
    EXPECT_NEAR(c.minSF(c.step), smallest, 0.01 * std::fabs(smallest));
    if (c.headElements) {
      EXPECT_NEAR(c.maxSF(c.step), HeadShear(c.x, c.f), 0.01 * c.x * kH);
    } else {
      EXPECT_GT(c.maxSF(c.step), 0.9 * kH);
      EXPECT_LE(c.maxSF(c.step), kH);
    }
  }
}

}  // namespace
}  // namespace quelmar
