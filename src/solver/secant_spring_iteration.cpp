#include "solver/secant_spring_iteration.h"

#include <cmath>
#include <limits>

#include "solver/load_vector.h"
#include "solver/spring_moduli.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The code of an iteration that its caller's limit stopped before it
// converged (shared with a converged arc-length step).
constexpr RunStatus kStoppedByCallerLimit = kRunStatusArcLengthStepConverged;

}  // namespace

void IterateLoadStepSecant(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  const std::span<double> u = out.Displacement.first(At(count));
  const std::span<double> secant = out.SecantModulus.first(At(nodes));
  const std::span<double> x(work.Solution.data(), At(count));
  const std::span<double> y(work.Deflection.data(), At(nodes));
  const std::span<double> tangent(work.Tangent.data(), At(nodes));
  const std::span<double> oldSecant(work.TrialSecant.data(), At(nodes));
  const std::span<double> relative(work.Previous.data(), At(count));  // u - d
  const std::span<const double> d = in.SoilMovement;
  for (int r = 0; r < count; ++r) {
    u[At(r)] = 0.0;
    x[At(r)] = 0.0;
  }
  for (int i = 0; i < nodes; ++i) {
    secant[At(i)] = 0.0;
    y[At(i)] = 0.0;
  }
  BeginIterationOutput(out);
  if (in.Limits.MaxLoadSteps <= 0) return;

  PyCurveSetSoilCurves curves = SoilCurvesOf(in.Curves, n);
  for (int k = 1;; ++k) {
    // The side of each curve follows the pile's deflection less d.
    for (int r = 0; r < count; ++r) relative[At(r)] = u[At(r)] - d[At(r)];
    curves.SelectDirections(relative, 2);
    // The moduli the iteration starts from (at the previous solution).
    EvaluateNodeSoilSprings(n, curves, in.ElementDiameter, in.BendingStiffness, y, tangent,
                            oldSecant);
    // The first solution uses the tangent springs; every later one the
    // secant matrix assembled at the end of the iteration before.
    if (k == 1) AssembleLoadStepSystem(in, tangent, work);
    if (!SolveLoadStepSystem(std::span<const double>(work.LoadVector.data(), At(count)), x, out,
                             work, n))
      return;
    for (int i = 0; i < nodes; ++i) y[At(i)] = x[At(2 * i)] - d[At(2 * i)];
    // The secants on the side of the new solution; a node that turned to a
    // curve of its own leaves the iteration unsettled.
    const int turned = curves.SelectDirectionsCountingTurns(y, 1);
    EvaluateNodeSoilSecants(n, curves, in.ElementDiameter, in.BendingStiffness, y, secant);
    AssembleLoadStepSystem(in, secant, work);
    for (int r = 0; r < count; ++r) u[At(r)] = x[At(r)];

    out.Status = kStoppedByCallerLimit;
    const double rho = turned == 0 ? RelativeChange(secant, oldSecant, nodes)
                                   : std::numeric_limits<double>::infinity();
    const double largest = LargestDeflection(u, nodes);
    if (EndSecantIteration(in.Limits, k, rho, largest, out)) return;
    if (k >= in.Limits.MaxLoadSteps) return;
  }
}

}  // namespace quelmar
