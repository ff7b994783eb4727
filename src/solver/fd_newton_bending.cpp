/*
 * Finds element bending stiffnesses that agree with the deflections they produce. Each round
 * solves the pile for five slightly shifted stiffness vectors, reads a secant stiffness off each
 * solution, and forms one Newton step per element from the differences. The bounded result is
 * solved once more and compared with its own secant stiffness; if they differ too much, that
 * secant stiffness starts the next round. All the inner solutions share the element stiffness
 * argument and the workspace, so results must be read before the next solve overwrites them.
 */
#include "solver/fd_newton_bending.h"

#include <cmath>

#include "model/codes.h"
#include "solver/secant_spring_iteration.h"
#include "solver/spring_forces.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

constexpr int kProbeCount = 5;

}  // namespace

void IterateBendingStiffnessNewton(const BendingNewtonInput& in, std::span<double> elementStiffness,
                                   BendingNewtonOutput& out, BendingNewtonWorkspace& work,
                                   SolverProgress& progress) {
  const LoadStepInput& base = in.Step;
  const int n = base.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;
  for (int r = 0; r < count; ++r) {
    out.Displacement[At(r)] = 0.0;
    work.Zero[At(r)] = 0.0;
    work.Displacement[At(r)] = 0.0;
  }
  for (int e = 0; e < n; ++e) out.BendingStiffness[At(e)] = 0.0;
  for (int i = 0; i < nodes; ++i) out.SecantModulus[At(i)] = 0.0;
  BeginIterationOutput(out);

  const int limit = base.Limits.MaxLoadSteps;
  const PileBendingSections& sections = in.Sections;
  const std::span<const double> stiffness = elementStiffness.first(At(n));
  const std::span<double> displacement(work.Displacement.data(), At(count));
  // The inner solutions overwrite the element stiffness argument with their
  // probes; the secant stiffness must keep reading the sections' own EI.
  const std::span<double> elastic(work.Elastic.data(), At(n));
  for (int e = 0; e < n; ++e) elastic[At(e)] = elementStiffness[At(e)];
  // g: the secant stiffness of a solution.
  auto secantOf = [&](std::span<const double> u, std::span<double> result) {
    ComputeSecantBendingStiffness(n, base.Pile.NodeDepth, elastic, sections.BendingOption,
                                  sections.PlasticMoment, sections.MomentCurvatureCount,
                                  sections.Curvature, sections.Moment, sections.RowLength, u,
                                  result);
  };

  LoadStepInput step = base;
  // A view of the caller's array, not a copy: solveWith changes the stiffness of the next inner
  // solution just by writing to elementStiffness.
  step.BendingStiffness = stiffness;
  LoadStepOutput inner;
  inner.SecantModulus = out.SecantModulus;
  inner.Steps = out.Steps;
  // One inner solution with the stiffness x, which it leaves in the element
  // stiffness argument.
  auto solveWith = [&](std::span<const double> x, std::span<double> u) {
    for (int e = 0; e < n; ++e) elementStiffness[At(e)] = x[At(e)];
    inner.Displacement = u;
    IterateLoadStepSecant(step, inner, work.Step);
    // A failed solution leaves the count of the last converged one in place.
    if (inner.Status == kRunStatusLoadStepConverged) out.StepCount = inner.StepCount;
    return inner.Status;
  };

  // The stiffness at zero displacement. It is also the upper bound of every bounded Newton step,
  // so it must not be overwritten during the rounds.
  const std::span<double> initial(work.Initial.data(), At(n));
  secantOf(std::span<const double>(work.Zero.data(), At(count)), initial);
  for (int e = 0; e < n; ++e) out.BendingStiffness[At(e)] = initial[At(e)];

  if (in.AllElastic == 1) {
    out.Status = solveWith(initial, out.Displacement);
    out.Solve = inner.Solve;
    return;
  }

  const std::span<double> x0(work.Estimate.data(), At(n));
  const std::span<double> h(work.Difference.data(), At(n));
  const std::span<double> next(work.Next.data(), At(n));
  const std::span<double> nextSecant(work.NextSecant.data(), At(n));
  solveWith(initial, displacement);  // a failure here is judged by the probes
  secantOf(displacement, x0);
  // The shift is relative to the estimate: x0 = 200000 gives h = -0.00002, and the last probe lies
  // at 199999.99992.
  for (int e = 0; e < n; ++e) h[At(e)] = kNewtonProbeStep * x0[At(e)];

  // The rounds solve into the workspace, so a failure leaves the caller's displacement at the
  // zeros set on entry.
  auto fail = [&]() {
    out.Status = kRunStatusBendingNotConverged;
    out.Solve = inner.Solve;
  };
  for (int i = 1;; ++i) {
    // Probe 0 is x0 itself, so Secant[0] is g(x0). Each probe shifts all elements together, which
    // costs five solutions a round whatever the number of elements; the slope of an element
    // therefore includes the effect of its neighbours' shifts.
    for (int j = 0; j < kProbeCount; ++j) {
      const std::span<double> probe(work.Probe[At(j)].data(), At(n));
      for (int e = 0; e < n; ++e) probe[At(e)] = x0[At(e)] + j * h[At(e)];
      if (solveWith(probe, displacement) != kRunStatusLoadStepConverged) return fail();
      secantOf(displacement, std::span<double>(work.Secant[At(j)].data(), At(n)));
    }
    for (int e = 0; e < n; ++e) {
      const std::size_t k = At(e);
      double f[kProbeCount];
      for (int j = 0; j < kProbeCount; ++j) f[j] = work.Secant[At(j)][k] - work.Probe[At(j)][k];
      double stepSize = 0.0;
      // A zero estimate gives a zero shift, which cannot be divided by; the element then takes no
      // step.
      if (h[k] != 0.0) {
        const double slope =
            (-25.0 * f[0] + 48.0 * f[1] - 36.0 * f[2] + 16.0 * f[3] - 3.0 * f[4]) / (12.0 * h[k]);
        // Where g does not vary, the slope is -1 and the step lands on g: x0 = 100 and g = 90 give
        // f[0] = -10, a step of 10 and a new value of 90.
        if (!(std::fabs(slope) <= kNewtonFlatSlope)) stepSize = f[0] / slope;
      }
      const double newton = x0[k] - stepSize;
      double lower = 0.0;
      bool bounded = false;
      if (sections.BendingOption[k] == kBendingPlasticMoment) {
        // The element stiffness argument holds the last probe here.
        lower = kNewtonPlasticLowerBound * elementStiffness[k];
        bounded = true;
      } else if (sections.BendingOption[k] == kBendingMomentCurvature &&
                 sections.MomentCurvatureCount[k] >= 1) {
        // Index of the last point on the element's curve, whose secant is the lower bound. With
        // rows of 10, element index 2 and 4 points it is 2 x 10 + 3 = 23.
        const std::size_t last = k * static_cast<std::size_t>(sections.RowLength) +
                                 At(sections.MomentCurvatureCount[k] - 1);
        lower = sections.Moment[last] / sections.Curvature[last];
        bounded = true;
      }
      if (!bounded) {
        next[k] = newton;
      } else if (newton <= lower) {
        // A step at or below the lower bound is dropped for plain substitution, g(x0), rather than
        // cut to the bound.
        next[k] = work.Secant[0][k];
      } else if (newton >= initial[k]) {
        next[k] = initial[k];
      } else {
        next[k] = newton;
      }
    }
    if (solveWith(next, displacement) != kRunStatusLoadStepConverged) return fail();
    secantOf(displacement, nextSecant);

    double change = 0.0;
    double size = 0.0;
    for (int e = 0; e < n; ++e) {
      const double d = next[At(e)] - nextSecant[At(e)];
      change = change + d * d;
      size = size + next[At(e)] * next[At(e)];
    }
    // Relative change in the Euclidean norm: next (3, 4) against secants (3, 4.05) gives 0.05 / 5
    // = 0.01. An all-zero next avoids the division and gives 0 only if the secants are zero too.
    const double rho =
        size > 0.0 ? std::sqrt(change) / std::sqrt(size) : (change == 0.0 ? 0.0 : 1.0);
    if (rho <= base.Limits.ConvergenceTolerance) {
      // The displacement was solved with next, while the stiffness handed out is the secant read
      // off it; the two agree within the tolerance.
      for (int r = 0; r < count; ++r) out.Displacement[At(r)] = displacement[At(r)];
      for (int e = 0; e < n; ++e) out.BendingStiffness[At(e)] = nextSecant[At(e)];
      out.Status = kRunStatusSuccessful;
      return;
    }
    // Tested after convergence, so the round at the limit can still succeed.
    if (i >= limit) {
      out.Status = kRunStatusBendingNotConverged;
      return;
    }
    progress.ShowNonlinearBendingProgress(in.LoadCaseNumber, i, rho, limit);
    // Only the estimate moves on; the shifts h keep the size set from the first estimate.
    for (int e = 0; e < n; ++e) x0[At(e)] = nextSecant[At(e)];
  }
}

}  // namespace quelmar
