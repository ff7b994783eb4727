/*
 * Advances the pile model by one load step, either along an arc length with the load factor
 * unknown, or under load control with the factor held at 1. Both iterations start from the
 * caller's displacement, factor a tangent matrix, correct the displacement and have the springs,
 * matrices and residual re-evaluated at the new state. That evaluation leaves its results in the
 * workspace, where the next iteration's solve picks them up. A step ends either accepted, with its
 * end state copied out, or refused, with the start state handed back and half the arc length. The
 * remaining functions are the matrix product, the quadratic solver for the arc-length constraint,
 * and the text row of an iteration trace.
 */
#include "solver/arc_length_iteration.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "kit/base/number_text.h"
#include "solver/vector_utils.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

double Dot(const double* a, const double* b, int count) {
  double sum = 0.0;
  for (int k = 0; k < count; ++k) sum = sum + a[k] * b[k];
  return sum;
}

void Copy(std::span<const double> from, double* to, int count) {
  for (int k = 0; k < count; ++k) to[k] = from[At(k)];
}

void Clear(std::span<double> v, int count) {
  for (int k = 0; k < count; ++k) v[At(k)] = 0.0;
}

// A converged load factor above this is refused. One between 1 and this value is neither accepted
// nor refused, so the iteration goes on.
constexpr double kFullLoadOvershoot = 1.00001;
constexpr double kExtrapolationStart = 0.95;
// A step that took fewer iterations than this doubles the arc length; from here on the factor is
// sqrt(50 / k).
constexpr int kSlowConvergence = 50;

// The step is refused: the caller gets its start state back and tries again
// with half the arc length.
void RejectStep(const ArcLengthStepInput& in, ArcLengthStepOutput& out,
                const ArcLengthWorkspace& work, RunStatus status, int count) {
  out.Status = status;
  // Repeated refusals keep halving: 8 becomes 4, then 2.
  out.NextArcLength = in.ArcLength / 2.0;
  out.LoadFactor = in.StartLoadFactor;
  out.LoadFell = 0;
  for (int k = 0; k < count; ++k) {
    // Restored from the work copies, not from the input spans, which may share storage with these
    // outputs and have been cleared by BeginStep.
    out.Displacement[At(k)] = work.StartDisplacement[At(k)];
    out.Increment[At(k)] = work.StartIncrement[At(k)];
    out.InternalForce[At(k)] = 0.0;
  }
  for (int i = 0; i <= in.Pile.ElementCount; ++i) {
    out.TangentModulus[At(i)] = 0.0;
    out.SecantModulus[At(i)] = 0.0;
  }
  // The end tangent is written only on acceptance, so the start tangent is still intact here. When
  // both pointers name the same matrix there is nothing to restore.
  if (out.Tangent != in.StartTangent) *out.Tangent = *in.StartTangent;
}

// The start of either step: its work copies of u and the previous
// increment (taken first, as the caller may hand the same storage in and
// out), and an output that holds nothing yet.
void BeginStep(const ArcLengthStepInput& in, ArcLengthStepOutput& out, ArcLengthWorkspace& work,
               int count, int nodes) {
  Copy(in.StartDisplacement, work.StartDisplacement.data(), count);
  Copy(in.StartDisplacement, work.Displacement.data(), count);
  // Kept apart from work.PreviousIncrement, which the arc-length iteration overwrites; a refused
  // step needs the untouched increment.
  Copy(in.PreviousIncrement, work.StartIncrement.data(), count);
  out.Status = kRunStatusNone;
  out.LoadFell = 0;
  out.LoadFactor = 0.0;
  out.NextArcLength = 0.0;
  out.Iterations = 0;
  out.Solve = EquationSolveResult{};
  Clear(out.Displacement, count);
  Clear(out.Increment, count);
  Clear(out.InternalForce, count);
  Clear(out.TangentModulus, nodes);
  Clear(out.SecantModulus, nodes);
}

// The springs, tangent and secant matrices and internal force at the
// displacement in work.Total; the residual lambda F - F_int goes to
// work.Residual and its ratio is returned.
double EvaluateStepState(const ArcLengthStepInput& in, ArcLengthWorkspace& work, double lambda,
                         int count, int nodes) {
  const int n = in.Pile.ElementCount;
  const double* total = work.Total.data();
  const std::span<double> y(work.Deflection.data(), At(nodes));
  const std::span<double> kt(work.TangentModulus.data(), At(nodes));
  const std::span<double> ks(work.SecantModulus.data(), At(nodes));
  const std::span<double> residual(work.Residual.data(), At(count));
  const std::span<double> internal(work.Internal.data(), At(count));
  // Each node has two entries and its deflection is the even one. Soil displacement is taken off
  // here only, so the spring moduli follow the movement relative to the soil.
  for (int j = 0; j < nodes; ++j) y[At(j)] = total[2 * j] - in.SoilDisplacement[At(2 * j)];
  EvaluateNodeSoilSprings(n, *in.Curves, in.ElementDiameter, in.SpringStiffness, y, kt, ks);
  // The secant matrix serves the internal force and the tangent matrix the next solve. Swapping ks
  // and kt would spoil the residual as well as the Newton direction.
  AssembleGlobalStiffness(in.Pile, in.AssemblyStiffness, ks, in.PileHeadCondition, work.Secant);
  AssembleGlobalStiffness(in.Pile, in.AssemblyStiffness, kt, in.PileHeadCondition, work.Tangent);
  // The product uses the whole displacement u + d_b, not the deflection relative to the soil.
  MultiplyStiffnessVector(work.Secant, std::span<const double>(total, At(count)), internal, n);
  double rho = 0.0;
  ComputeResidualRatio(n, internal, in.ReferenceLoad, residual, lambda, rho);
  return rho;
}

// The step is taken: its end state goes out with the load factor reached and
// the arc length the next step starts from.
void AcceptStep(const ArcLengthStepInput& in, ArcLengthStepOutput& out,
                const ArcLengthWorkspace& work, double lambda, double next, int count, int nodes) {
  out.Status = kRunStatusArcLengthStepConverged;
  out.LoadFell = lambda < in.StartLoadFactor ? 1 : 0;
  out.LoadFactor = lambda;
  out.NextArcLength = next;
  for (int r = 0; r < count; ++r) {
    out.Displacement[At(r)] = work.Displacement[At(r)];
    out.Increment[At(r)] = work.Increment[At(r)];
    out.InternalForce[At(r)] = work.Internal[At(r)];
  }
  for (int i = 0; i < nodes; ++i) {
    out.TangentModulus[At(i)] = work.TangentModulus[At(i)];
    out.SecantModulus[At(i)] = work.SecantModulus[At(i)];
  }
  *out.Tangent = work.Tangent;
}

}  // namespace

void MultiplyStiffnessVector(const GlobalStiffnessMatrix& k, std::span<const double> x,
                             std::span<double> y, int elementCount) {
  // The size passed on is the number of nodes, n + 1, not the 2n + 2 entries of the vectors.
  if (elementCount < 0) return;
  MultiplyMatrixVector(k, x, y, elementCount + 1);
}

// Sets only the roots that belong to the reported kind, so the caller must look at kind first: x3
// is untouched with two roots, and no output but kind is written when there is no real root. For a
// = 1, b = -3, c = 2 the discriminant is 1, giving x1 = 2 and x2 = 1. The test of a is exact, so a
// tiny nonzero a is still solved as a quadratic.
void SolveQuadraticRoots(double a, double b, double c, double& x1, double& x2, double& x3,
                         int& kind) {
  if (a != 0.0) {
    const double d = (-4.0 * a) * c + b * b;
    if (d < 0.0) {
      kind = kQuadraticNoRoot;
    } else if (d == 0.0) {
      x1 = -b / (2.0 * a);
      x3 = x1;
      kind = kQuadraticOneRoot;
    } else {
      const double h = 1.0 / (2.0 * a);
      const double root = std::sqrt(d);
      x1 = (root - b) * h;
      x2 = -(root + b) * h;
      kind = kQuadraticTwoRoots;
    }
    return;
  }
  if (b != 0.0) {
    x1 = -c / b;
    x3 = x1;
    kind = kQuadraticOneRoot;
    return;
  }
  kind = kQuadraticNoRoot;
}

// Iteration 1 is a predictor along the tangent solution. Later ones add the residual correction
// and choose the load change that brings the increment back to length S. Each uses the tangent
// matrix of the state the previous one reached, and the first uses StartTangent.
void IterateArcLengthStep(const ArcLengthStepInput& in, ArcLengthStepOutput& out,
                          ArcLengthWorkspace& work) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;

  BeginStep(in, out, work, count, nodes);
  Copy(in.PreviousIncrement, work.PreviousIncrement.data(), count);
  work.Tangent = *in.StartTangent;

  double* u = work.Displacement.data();
  double* increment = work.Increment.data();
  double* du = work.Change.data();
  double* dut = work.TangentSolution.data();
  double* dur = work.Correction.data();
  double* total = work.Total.data();
  double* w = work.Work.data();
  const std::span<double> residual(work.Residual.data(), At(count));
  for (int r = 0; r < count; ++r) {
    increment[r] = 0.0;
    dur[r] = 0.0;
  }

  int limit = in.IterationLimit < 1 ? 1 : in.IterationLimit;
  if (limit > kArcLengthIterationCap) limit = kArcLengthIterationCap;
  const double s = in.ArcLength;
  double lambda = in.StartLoadFactor;

  for (int k = 1; k <= limit; ++k) {
    out.Iterations = k;
    // One factorization serves both solutions of the iteration.
    const EquationSolveResult factored = FactorIndefiniteSkylineSystem(work.Tangent, work.Solve);
    if (!factored.Solved()) {
      out.Solve = factored;
      RejectStep(in, out, work, kRunStatusStructuralInstability, count);
      return;
    }
    SubstituteSkylineSystem(work.Solve, in.ReferenceLoad, std::span<double>(dut, At(count)));

    double dlambda = 0.0;
    if (k == 1) {
      // The negated test below also catches a NaN length, which a plain comparison with zero would
      // let through.
      const double size = std::sqrt(Dot(dut, dut, count));
      // A reference load that moves nothing cannot meet the constraint.
      if (!(size > 0.0) || !std::isfinite(size)) {
        RejectStep(in, out, work, kRunStatusArcLengthNoRoot, count);
        return;
      }
      // Scales the tangent solution to length S: with S = 2 and a solution of length 4 the load
      // factor changes by 0.5.
      dlambda = s / size;
      // Keep going the way the previous step went.
      if (Dot(dut, work.PreviousIncrement.data(), count) < 0.0) dlambda = -dlambda;
    } else {
      // The residual is the one the previous iteration's evaluation left, so this solve is
      // possible only from the second iteration on.
      SubstituteSkylineSystem(work.Solve, residual, std::span<double>(dur, At(count)));
      for (int r = 0; r < count; ++r) w[r] = increment[r] + dur[r];
      // Coefficients of |w + x dut|^2 = S^2, where w is the old increment plus the residual
      // correction and x is the change of the load factor.
      const double a = Dot(dut, dut, count);
      const double b = 2.0 * Dot(dut, w, count);
      const double c = Dot(w, w, count) - s * s;
      double x1 = 0.0, x2 = 0.0, x3 = 0.0;
      int kind = kQuadraticNoRoot;
      SolveQuadraticRoots(a, b, c, x1, x2, x3, kind);
      if (kind == kQuadraticTwoRoots) {
        // The root whose new increment points most along the old one.
        const double along = Dot(increment, w, count);
        const double alongTangent = Dot(increment, dut, count);
        // Both candidate increments have length S, so their dot products with the old increment
        // rank them by angle without any division. The wrong root would turn the step back along
        // the path.
        const double q1 = along + x1 * alongTangent;
        const double q2 = along + x2 * alongTangent;
        dlambda = q1 > q2 ? x1 : x2;
      } else if (kind == kQuadraticOneRoot) {
        dlambda = x3;
      } else {
        RejectStep(in, out, work, kRunStatusArcLengthNoRoot, count);
        return;
      }
    }

    lambda = lambda + dlambda;
    for (int r = 0; r < count; ++r) {
      du[r] = dur[r] + dlambda * dut[r];
      increment[r] = increment[r] + du[r];
      u[r] = u[r] + du[r];
      work.PreviousIncrement[At(r)] = increment[r];
      // The evaluation reads work.Total, so it must be refreshed before the call.
      total[r] = u[r] + in.BaseDisplacement[At(r)];
    }
    const double rho = EvaluateStepState(in, work, lambda, count, nodes);

    if (rho <= in.Tolerance && lambda <= 1.0) {
      double next = 0.0;
      // Up to 0.95 the iteration count sets the next arc length: 50 iterations keep it, 200 halve
      // it, and the caller's maximum caps it. Above 0.95 it is extrapolated: a step from 0.90 to
      // 0.96 with S = 3 gives 0.04 * 3 / 0.06 = 2.
      if (lambda <= kExtrapolationStart) {
        const double f = k < kSlowConvergence
                             ? 2.0
                             : static_cast<double>(std::sqrt(static_cast<float>(kSlowConvergence) /
                                                             static_cast<float>(k)));
        next = TakeSmaller(f * s, in.MaxArcLength);
      } else if (std::fabs(lambda - in.StartLoadFactor) <= 1e-8) {
        // The load factor hardly moved, and dividing by that change would give a meaningless
        // length.
        next = s;
      } else {
        // The arc length that reaches the full load on the line of this step.
        next = std::fabs((1.0 - lambda) * s / (lambda - in.StartLoadFactor));
      }
      AcceptStep(in, out, work, lambda, next, count, nodes);
      return;
    }
    if (rho <= in.Tolerance && lambda > kFullLoadOvershoot) {
      RejectStep(in, out, work, kRunStatusArcLengthBeyondFullLoad, count);
      return;
    }
  }
  RejectStep(in, out, work, kRunStatusArcLengthIterationLimit, count);
}

// StartTangent is read only to hand it back on refusal; the first solve uses the tangent evaluated
// at the start state.
void IterateFullLoadStep(const ArcLengthStepInput& in, ArcLengthStepOutput& out,
                         ArcLengthWorkspace& work) {
  const int n = in.Pile.ElementCount;
  const int count = 2 * n + 2;
  const int nodes = n + 1;

  BeginStep(in, out, work, count, nodes);

  double* u = work.Displacement.data();
  double* increment = work.Increment.data();
  double* du = work.Change.data();
  double* total = work.Total.data();
  const std::span<double> residual(work.Residual.data(), At(count));
  for (int r = 0; r < count; ++r) increment[r] = 0.0;

  int limit = in.IterationLimit < 1 ? 1 : in.IterationLimit;
  if (limit > kArcLengthIterationCap) limit = kArcLengthIterationCap;
  constexpr double kFullLoad = 1.0;

  // Iteration k judges the state k - 1 corrections have reached, so the
  // start state itself is judged first and the limit counts the solutions.
  for (int k = 1; k <= limit + 1; ++k) {
    for (int r = 0; r < count; ++r) total[r] = u[r] + in.BaseDisplacement[At(r)];
    const double rho = EvaluateStepState(in, work, kFullLoad, count, nodes);
    if (rho <= in.Tolerance) {
      AcceptStep(in, out, work, kFullLoad, in.ArcLength, count, nodes);
      return;
    }
    // With a limit of 3 there are up to four evaluations but three solves; the last evaluation
    // only judges the third correction.
    if (k > limit) break;
    // Stays 0 when the start state already meets the tolerance.
    out.Iterations = k;
    const EquationSolveResult factored = FactorIndefiniteSkylineSystem(work.Tangent, work.Solve);
    if (!factored.Solved()) {
      out.Solve = factored;
      RejectStep(in, out, work, kRunStatusStructuralInstability, count);
      return;
    }
    // The residual was evaluated at load factor 1, so this is a full Newton correction towards the
    // whole reference load.
    SubstituteSkylineSystem(work.Solve, residual, std::span<double>(du, At(count)));
    for (int r = 0; r < count; ++r) {
      increment[r] = increment[r] + du[r];
      u[r] = u[r] + du[r];
    }
  }
  RejectStep(in, out, work, kRunStatusArcLengthIterationLimit, count);
}

void WriteArcLengthTraceRow(ArcLengthTrace& trace, int k, double lfStart, double lfEnd, double arc,
                            double stepError, double maxUx, double forceError) {
  if (trace.RunKind != 1) return;
  ArcLengthTraceRow& row = trace.Row;
  // Later iterations leave the step text as it is, so the row keeps the number set at k = 1. Run
  // kinds other than 1 have returned by now and do not advance the counter.
  if (k == 1) {
    trace.TraceStepCounter = trace.TraceStepCounter + 1;
    IntegerToString(trace.TraceStepCounter, row.Step, "(I15)");
  }
  IntegerToString(k, row.Iteration, "(I15)");
  IDoubleToString(lfStart, row.LoadFactorStart, "(F15.8)");
  IDoubleToString(lfEnd, row.LoadFactorEnd, "(F15.8)");
  IDoubleToString(arc, row.ArcLength, "(ES15.8)");
  IDoubleToString(stepError, row.StepError, "(ES15.5)");
  IDoubleToString(maxUx, row.MaxUx, "(ES15.5)");
  IDoubleToString(forceError, row.ForceError, "(ES15.5)");
}

}  // namespace quelmar
