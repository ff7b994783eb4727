// Lateral spreads of piles that yield. Under a soil movement every outer
// iteration on the bending stiffnesses carries the pile through all the
// stages of the movement, and while an element yields the iteration can
// settle slowly: its change may even rise for a few iterations before it
// falls. Such a case ends by the convergence tolerance or at the limit of
// outer iterations, never sooner; its answer is that of the converged
// iteration, which a tolerance a thousand times tighter only refines.
#include <gtest/gtest.h>

#include <cmath>

#include "model/model_store.h"
#include "runs/recording_observer.h"
#include "runs/spread_pile_model.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"
#include "solver/iteration_cycles.h"
#include "solver/run_status.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::SpreadPile;
using runs_test::TempFolder;

struct Outcome {
  RunStatus status = kRunStatusNone;
  long long outerIterations = 0;
  double largestMoment = 0.0;
  double headDeflection = 0.0;
};

Outcome RunSpread(ModelStore& m, const char* folderName) {
  TempFolder folder(folderName);
  RunState state;
  state.Project = {folder.path / "spread.kvx", folder.path / "spread.kvx"};
  RecordingObserver observer;
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  hooks = SolverIterationHooks{};
  RunStandardAnalysis(m, state, observer);
  Outcome o;
  o.status = observer.summary.empty() ? kRunStatusNone : observer.summary.front();
  o.outerIterations = hooks.BendingIterations;
  hooks = SolverIterationHooks{};
  if (o.status != kRunStatusSuccessful) return o;
  const int nodes = m.Options.PileElementCount + 1;
  for (int k = 0; k < nodes; ++k)
    o.largestMoment = std::fmax(o.largestMoment, std::fabs(m.Results.BendingMoment(1)(k)));
  o.headDeflection = m.Results.Deflection(1)(0);
  return o;
}

// Each spread settles only after more outer iterations than a rule on the
// rate of its change would have waited (the change does not halve over ten
// of them: they take some 100 to 120); each ends successful with the
// answer that a tolerance a thousand times tighter gives (after some 340)
// to 1e-3: the tolerance bounds the last change, not the distance left.
TEST(YieldingSpreadTest, ASpreadThatSettlesSlowlyEndsSettled) {
  struct Case {
    double plasticMoment, axial, spread;
  };
  const Case cases[] = {{1800.0, 8000.0, 0.2}, {1800.0, 800.0, 0.2}, {1200.0, 8000.0, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "Mp " << c.plasticMoment << ", axial " << c.axial << ", spread " << c.spread);
    auto model = SpreadPile(c.plasticMoment, c.axial, c.spread);
    const Outcome run = RunSpread(*model, "yielding_spread");
    ASSERT_EQ(run.status, kRunStatusSuccessful);
    EXPECT_GT(run.outerIterations, 25);
    auto tight = SpreadPile(c.plasticMoment, c.axial, c.spread);
    tight->Options.ConvergenceTolerance = model->Options.ConvergenceTolerance / 1000.0;
    const Outcome settled = RunSpread(*tight, "yielding_spread_tight");
    ASSERT_EQ(settled.status, kRunStatusSuccessful);
    EXPECT_NEAR(run.largestMoment, settled.largestMoment, 1e-3 * settled.largestMoment);
    EXPECT_NEAR(run.headDeflection, settled.headDeflection,
                1e-3 * std::fabs(settled.headDeflection));
  }
}

}  // namespace
}  // namespace quelmar
