#include "solver/arc_length_iteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "solver/banded_solver.h"
#include "test_pile.h"

namespace quelmar {
namespace {

// p = k y at every node, whatever the side: a linear soil.
class LinearSoil final : public NodeSoilCurves {
 public:
  explicit LinearSoil(double k) : k_(k) {}
  int ModelId(int) const override { return 21; }
  double ReferenceDeflection(int) const override { return 0.01; }
  double Resistance(int, double, double, double y) const override { return k_ * y; }

 private:
  double k_;
};

// A 10 m pile of 20 elements (EI = 1e5 kN m², D = 1 m) on linear springs
// k = 5000 kN/m², free head, 100 kN at the head.
struct ArcPile : solver_test::TestPileArrays {
  static constexpr int kN = 20;
  static constexpr int kCount = 2 * kN + 2;
  std::vector<double> load, zero, start, previous;
  LinearSoil soil{5000.0};
  std::unique_ptr<GlobalStiffnessMatrix> tangent = std::make_unique<GlobalStiffnessMatrix>();
  std::unique_ptr<GlobalStiffnessMatrix> endTangent = std::make_unique<GlobalStiffnessMatrix>();
  std::unique_ptr<ArcLengthWorkspace> work = std::make_unique<ArcLengthWorkspace>();
  std::vector<double> u, du, kt, ks, fint;

  ArcPile() {
    FillUniform(kN, 10.0, 1.0e5);
    load.assign(kCount, 0.0);
    load[0] = 100.0;
    zero.assign(kCount, 0.0);
    start.assign(kCount, 0.0);
    previous.assign(kCount, 0.0);
    u.assign(kCount, 9.0);
    du.assign(kCount, 9.0);
    kt.assign(kN + 1, 9.0);
    ks.assign(kN + 1, 9.0);
    fint.assign(kCount, 9.0);
    std::vector<double> k(kN + 1, 5000.0);
    AssembleGlobalStiffness(Structure(), ei, k, kHeadFree, *tangent);
  }

  PileStructure Structure() const {
    PileStructure p = StructureOf(kN);
    p.ElementFormulation = kFormulationBernoulliLumped;
    return p;
  }

  // The linear response to the full load: K^-1 F.
  std::vector<double> Direct() const {
    std::vector<double> x(kCount, 0.0);
    auto solve = std::make_unique<BandedSolveWork>();
    EXPECT_TRUE(SolveSkylineSystem(*tangent, load, x, kN, *solve).Solved());
    return x;
  }

  ArcLengthStepOutput Step(double lambda0, double arc, double maxArc, int limit = 50) {
    ArcLengthStepInput in;
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.AssemblyStiffness = ei;
    in.SpringStiffness = ei;
    in.Curves = &soil;
    in.PileHeadCondition = kHeadFree;
    in.Tolerance = 1e-8;
    in.IterationLimit = limit;
    in.ReferenceLoad = load;
    in.BaseDisplacement = zero;
    in.SoilDisplacement = zero;
    in.StartLoadFactor = lambda0;
    in.ArcLength = arc;
    in.StartDisplacement = start;
    in.PreviousIncrement = previous;
    in.StartTangent = tangent.get();
    in.MaxArcLength = maxArc;
    ArcLengthStepOutput out;
    out.Displacement = u;
    out.Increment = du;
    out.Tangent = endTangent.get();
    out.TangentModulus = kt;
    out.SecantModulus = ks;
    out.InternalForce = fint;
    IterateArcLengthStep(in, out, *work);
    return out;
  }
};

double Norm(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x * x;
  return std::sqrt(s);
}

// a x^2 + b x + c = 0 by the quadratic formula, root by root.
TEST(ArcLengthIterationTest, QuadraticRoots) {
  struct Case {
    double a, b, c;
    int kind;
    double x1, x2;
  };
  const Case cases[] = {
      {1.0, -3.0, 2.0, kQuadraticTwoRoots, 2.0, 1.0},   // (x - 1)(x - 2)
      {2.0, 0.0, -8.0, kQuadraticTwoRoots, 2.0, -2.0},  // x^2 = 4
      {1.0, 2.0, 1.0, kQuadraticOneRoot, -1.0, -1.0},   // (x + 1)^2
      {0.0, 2.0, -4.0, kQuadraticOneRoot, 2.0, 2.0},    // linear: x = 2
      {1.0, 0.0, 1.0, kQuadraticNoRoot, 0.0, 0.0},      // x^2 = -1
      {0.0, 0.0, 3.0, kQuadraticNoRoot, 0.0, 0.0},      // no equation
  };
  for (const Case& c : cases) {
    double x1 = 0.0, x2 = 0.0, x3 = 0.0;
    int kind = -1;
    SolveQuadraticRoots(c.a, c.b, c.c, x1, x2, x3, kind);
    EXPECT_EQ(kind, c.kind) << c.a << " " << c.b << " " << c.c;
    if (kind == kQuadraticTwoRoots) {
      EXPECT_DOUBLE_EQ(x1, c.x1);
      EXPECT_DOUBLE_EQ(x2, c.x2);
    } else if (kind == kQuadraticOneRoot) {
      EXPECT_DOUBLE_EQ(x1, c.x1);
      EXPECT_DOUBLE_EQ(x3, c.x1);
    }
  }
}

// The product may overwrite its own argument.
TEST(ArcLengthIterationTest, StiffnessProductInPlace) {
  ArcPile pile;
  std::vector<double> x(ArcPile::kCount), expected(ArcPile::kCount, 0.0);
  for (int r = 0; r < ArcPile::kCount; ++r) x[r] = 0.1 * (r + 1) * ((r % 3) - 1);
  for (int r = 1; r <= ArcPile::kCount; ++r)
    for (int c = 1; c <= ArcPile::kCount; ++c) expected[r - 1] += pile.tangent->At(r, c) * x[c - 1];
  MultiplyStiffnessVector(*pile.tangent, x, x, ArcPile::kN);
  for (int r = 0; r < ArcPile::kCount; ++r)
    EXPECT_NEAR(x[r], expected[r], 1e-9 * (1.0 + std::fabs(expected[r])));
}

// Beyond a peak the tangent matrix has a negative pivot, which the shared
// solution refuses and the arc-length factorization uses: for
// K = [[2, 1], [1, -3]] (det -7) and b = (3, -2), u = (1, 1).
TEST(ArcLengthIterationTest, IndefiniteMatrixIsFactored) {
  auto k = std::make_unique<GlobalStiffnessMatrix>();
  k->Reset(0);
  k->Entry(1, 1) = 2.0;
  k->Entry(1, 2) = 1.0;
  k->Entry(2, 2) = -3.0;
  auto work = std::make_unique<BandedSolveWork>();
  std::vector<double> b = {3.0, -2.0}, u(2, 0.0);
  EXPECT_FALSE(SolveSkylineSystem(*k, b, u, 0, *work).Solved());
  ASSERT_TRUE(FactorIndefiniteSkylineSystem(*k, *work).Solved());
  SubstituteSkylineSystem(*work, b, u);
  EXPECT_NEAR(u[0], 1.0, 1e-14);
  EXPECT_NEAR(u[1], 1.0, 1e-14);
  k->Entry(2, 2) = 0.5;  // 2 x 0.5 - 1 = 0: singular
  const EquationSolveResult singular = FactorIndefiniteSkylineSystem(*k, *work);
  EXPECT_EQ(singular.Status, kRunStatusStructuralInstability);
  EXPECT_EQ(singular.PivotEquation, 2);
}

// On a linear pile the first iteration already lies on the equilibrium
// path: lambda = S / |K^-1 F| and u = lambda K^-1 F, converged at once; a
// step converged in fewer than 50 iterations doubles the arc length, up to
// the largest one.
TEST(ArcLengthIterationTest, LinearStepLandsOnThePath) {
  ArcPile pile;
  const std::vector<double> direct = pile.Direct();
  const double size = Norm(direct);
  const ArcLengthStepOutput out = pile.Step(0.0, 0.3 * size, 0.5 * size);
  ASSERT_EQ(out.Status, kRunStatusArcLengthStepConverged);
  EXPECT_EQ(out.Iterations, 1);
  EXPECT_NEAR(out.LoadFactor, 0.3, 1e-12);
  EXPECT_NEAR(out.NextArcLength, 0.5 * size, 1e-12 * size);  // 2 S capped at S_max
  EXPECT_EQ(out.LoadFell, 0);
  for (int r = 0; r < ArcPile::kCount; ++r) {
    EXPECT_NEAR(pile.u[r], 0.3 * direct[r], 1e-9 * size);
    EXPECT_NEAR(pile.du[r], 0.3 * direct[r], 1e-9 * size);
    EXPECT_NEAR(pile.fint[r], 0.3 * pile.load[r], 1e-8);
  }
  for (int i = 0; i <= ArcPile::kN; ++i) {
    EXPECT_NEAR(pile.kt[i], 5000.0, 1e-9);
    EXPECT_NEAR(pile.ks[i], 5000.0, 1e-9);
  }
  const ArcLengthStepOutput doubled = pile.Step(0.0, 0.1 * size, 10.0 * size);
  EXPECT_NEAR(doubled.NextArcLength, 0.2 * size, 1e-12 * size);
}

// The previous increment fixes the direction: against it the load falls.
TEST(ArcLengthIterationTest, PreviousIncrementSetsTheDirection) {
  ArcPile pile;
  const std::vector<double> direct = pile.Direct();
  const double size = Norm(direct);
  for (int r = 0; r < ArcPile::kCount; ++r) {
    pile.start[r] = 0.5 * direct[r];
    pile.previous[r] = -direct[r];
  }
  const ArcLengthStepOutput out = pile.Step(0.5, 0.1 * size, size);
  ASSERT_EQ(out.Status, kRunStatusArcLengthStepConverged);
  EXPECT_NEAR(out.LoadFactor, 0.4, 1e-12);
  EXPECT_EQ(out.LoadFell, 1);
}

// Near the full load the next arc length extrapolates this step to
// lambda = 1: from 0.5 to 0.96 with S, the rest is 0.04 / 0.46 S. A step
// that lands exactly on the full load proposes nothing more.
TEST(ArcLengthIterationTest, NextArcLengthReachesTheFullLoad) {
  ArcPile pile;
  const std::vector<double> direct = pile.Direct();
  const double size = Norm(direct);
  for (int r = 0; r < ArcPile::kCount; ++r) pile.start[r] = 0.5 * direct[r];
  const double s = 0.46 * size;
  const ArcLengthStepOutput out = pile.Step(0.5, s, 10.0 * size);
  ASSERT_EQ(out.Status, kRunStatusArcLengthStepConverged);
  EXPECT_NEAR(out.LoadFactor, 0.96, 1e-12);
  EXPECT_NEAR(out.NextArcLength, 0.04 / 0.46 * s, 1e-9 * s);

  for (int r = 0; r < ArcPile::kCount; ++r) pile.start[r] = 0.0;
  const ArcLengthStepOutput full = pile.Step(0.0, size, 10.0 * size);
  ASSERT_EQ(full.Status, kRunStatusArcLengthStepConverged);
  EXPECT_NEAR(full.LoadFactor, 1.0, 1e-12);
  EXPECT_NEAR(full.NextArcLength, 0.0, 1e-9 * size);
}

// Rejected steps hand back the start state with half the arc length: a step
// beyond 1.00001 at once (102); one converged at 1.000005, which is not
// accepted and cannot move on, at the iteration limit (103).
TEST(ArcLengthIterationTest, RejectedStepsHandBackTheStart) {
  struct Case {
    double factor;
    RunStatus status;
    int iterations;
  };
  const Case cases[] = {{1.5, kRunStatusArcLengthBeyondFullLoad, 1},
                        {1.000005, kRunStatusArcLengthIterationLimit, 7}};
  for (const Case& c : cases) {
    ArcPile pile;
    const std::vector<double> direct = pile.Direct();
    const double size = Norm(direct);
    for (int r = 0; r < ArcPile::kCount; ++r) pile.previous[r] = 0.1 * direct[r];
    const ArcLengthStepOutput out = pile.Step(0.0, c.factor * size, 10.0 * size, 7);
    EXPECT_EQ(out.Status, c.status);
    EXPECT_EQ(out.Iterations, c.iterations);
    EXPECT_EQ(out.LoadFactor, 0.0);
    EXPECT_DOUBLE_EQ(out.NextArcLength, c.factor * size / 2.0);
    EXPECT_EQ(out.LoadFell, 0);
    EXPECT_EQ(pile.u, pile.start);
    EXPECT_EQ(pile.du, pile.previous);
    EXPECT_EQ(pile.endTangent->band, pile.tangent->band);
    for (int i = 0; i <= ArcPile::kN; ++i) {
      EXPECT_EQ(pile.kt[i], 0.0);
      EXPECT_EQ(pile.ks[i], 0.0);
    }
    for (double f : pile.fint) EXPECT_EQ(f, 0.0);
  }
}

// Caller-driven steps of a linear pile from lambda = 0 reach the full load
// and the direct solution K^-1 F.
TEST(ArcLengthIterationTest, LinearPileReachesTheFullLoad) {
  ArcPile pile;
  const std::vector<double> direct = pile.Direct();
  const double size = Norm(direct);
  double lambda = 0.0;
  double arc = 0.15 * size;
  int steps = 0;
  for (; steps < 50 && lambda < 1.0 - 1e-12; ++steps) {
    const ArcLengthStepOutput out = pile.Step(lambda, arc, size);
    ASSERT_NE(out.Status, kRunStatusStructuralInstability);
    lambda = out.LoadFactor;
    arc = out.NextArcLength;
    pile.start = pile.u;
    pile.previous = pile.du;
  }
  EXPECT_LT(steps, 50);
  EXPECT_NEAR(lambda, 1.0, 1e-12);
  for (int r = 0; r < ArcPile::kCount; ++r) EXPECT_NEAR(pile.start[r], direct[r], 1e-9 * size);
}

TEST(ArcLengthIterationTest, TraceRowOnlyInTheStandardRun) {
  ArcLengthTrace trace;
  trace.RunKind = 2;
  WriteArcLengthTraceRow(trace, 1, 0.5, 0.6, 0.25, 1e-3, 0.012, 2e-9);
  EXPECT_EQ(trace.TraceStepCounter, 0);
  EXPECT_TRUE(trace.Row.Iteration.IsBlank());

  trace.RunKind = 1;
  WriteArcLengthTraceRow(trace, 1, 0.5, 0.6, 0.25, 1e-3, 0.012, 2e-9);
  EXPECT_EQ(trace.TraceStepCounter, 1);
  EXPECT_EQ(std::string(trace.Row.Step.View()), "              1");
  EXPECT_EQ(std::string(trace.Row.Iteration.View()), "              1");
  EXPECT_EQ(std::string(trace.Row.LoadFactorStart.View()), "     0.50000000");
  EXPECT_EQ(std::string(trace.Row.LoadFactorEnd.View()), "     0.60000000");
  EXPECT_EQ(std::string(trace.Row.ArcLength.View()), " 2.50000000E-01     ");
  EXPECT_EQ(std::string(trace.Row.StepError.View()), "    1.00000E-03");
  EXPECT_EQ(std::string(trace.Row.MaxUx.View()), "    1.20000E-02");
  EXPECT_EQ(std::string(trace.Row.ForceError.View()), "    2.00000E-09");
  // Later iterations of the step leave the step cell alone.
  WriteArcLengthTraceRow(trace, 2, 0.5, 0.61, 0.25, 1e-4, 0.013, 1e-9);
  EXPECT_EQ(trace.TraceStepCounter, 1);
  EXPECT_EQ(std::string(trace.Row.Iteration.View()), "              2");
}

}  // namespace
}  // namespace quelmar
