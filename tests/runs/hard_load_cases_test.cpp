// Load cases far out in their fields' ranges (a point moment of 100 000
// kN.m 4 m down a 30 m pile, a head pushed 1 m aside), run as a project:
// written to a project file, opened as the program opens it and run. Each
// run comes to an end with a status for its case. A case that converged is
// checked for the equilibrium of its own results, worked out here from the
// node deflections, the secant spring moduli and the node depths (the lumped
// springs, secant modulus times deflection times the node's tributary
// length, must carry the applied force and moment); and on springs that stay
// linear, against the beam on elastic springs solved here in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "model/codes.h"
#include "runs/elastic_subgrade_pile.h"
#include "runs/layered_pile_model.h"
#include "runs/opened_project.h"
#include "runs/recording_observer.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"
#include "solver/run_status.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::TempFolder;

// Dense system solved by Gaussian elimination with partial pivoting.
std::vector<double> SolveDense(std::vector<double> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t c = 0; c < n; ++c) {
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c])) pivot = r;
    for (std::size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[pivot * n + k]);
    std::swap(b[c], b[pivot]);
    for (std::size_t r = c + 1; r < n; ++r) {
      const double f = a[r * n + c] / a[c * n + c];
      for (std::size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t c = n; c-- > 0;) {
    double v = b[c];
    for (std::size_t k = c + 1; k < n; ++k) v -= a[c * n + k] * x[k];
    x[c] = v / a[c * n + c];
  }
  return x;
}

// A free-free beam of length L on linear springs k (per unit length),
// EI y'''' + k y = 0, with a concentrated moment at depth a that steps the
// bending moment EI y'' by m downwards. On each side of a the deflection is
// four terms e^(-+l z) (cos l z, sin l z), l = (k / 4EI)^(1/4), each term
// scaled to 1 at the end of its side where it is largest. Eight conditions:
// no moment and no shear at z = 0 and z = L; at a, y, y' and EI y'''
// continuous and EI y'' stepping by m.
class BeamOnSprings {
 public:
  BeamOnSprings(double ei, double k, double length, double a, double m)
      : ei_(ei), l_(std::pow(k / (4.0 * ei), 0.25)), length_(length), a_(a) {
    std::vector<double> matrix(64, 0.0), rhs(8, 0.0);
    std::size_t row = 0;
    const auto put = [&](int side, double z, int derivative, double factor) {
      for (int t = 0; t < 4; ++t)
        matrix[row * 8 + static_cast<std::size_t>(4 * side + t)] +=
            factor * Term(side, t, z, derivative);
    };
    put(0, 0.0, 2, 1.0), ++row;
    put(0, 0.0, 3, 1.0), ++row;
    put(1, length_, 2, 1.0), ++row;
    put(1, length_, 3, 1.0), ++row;
    for (const int d : {0, 1, 3}) {
      put(1, a_, d, 1.0);
      put(0, a_, d, -1.0);
      ++row;
    }
    put(1, a_, 2, ei);
    put(0, a_, 2, -ei);
    rhs[row] = m;
    c_ = SolveDense(matrix, rhs);
  }
  double Deflection(double z) const { return Value(z, 0); }
  double Moment(double z) const { return ei_ * Value(z, 2); }

 private:
  // Term t of side `side` (0 above a, 1 below): derivative d at z.
  double Term(int side, int t, double z, int d) const {
    const double s = t < 2 ? -1.0 : 1.0;
    const double z0 = side == 0 ? (t < 2 ? 0.0 : a_) : (t < 2 ? a_ : length_);
    const std::complex<double> mu(s * l_, l_);
    std::complex<double> v = std::exp(mu * z - s * l_ * z0);
    for (int k = 0; k < d; ++k) v *= mu;
    return t % 2 == 0 ? v.real() : v.imag();
  }
  double Value(double z, int d) const {
    const int side = z < a_ ? 0 : 1;
    double v = 0.0;
    for (int t = 0; t < 4; ++t)
      v += c_[static_cast<std::size_t>(4 * side + t)] * Term(side, t, z, d);
    return v;
  }
  double ei_, l_, length_, a_;
  std::vector<double> c_;
};

// The layered 30 m pile in 300 elements of 0.1 m: node 41 lies 4 m down.
constexpr int kElements = 300;
constexpr int kNodeAt4m = 41;

// The spring forces of the results of case 1 (kN, along +y on the pile is
// -k y t) summed, and their moment about the pile head (kN.m, z down).
struct SpringResultants {
  double force = 0.0;
  double momentAboutHead = 0.0;
  double largestDeflection = 0.0;
};

SpringResultants SpringResultantsOf(const ModelStore& s) {
  SpringResultants r;
  const int n = s.Options.PileElementCount;
  for (int i = 0; i <= n; ++i) {
    const double above = i > 0 ? s.NodeDepths(i) - s.NodeDepths(i - 1) : 0.0;
    const double below = i < n ? s.NodeDepths(i + 1) - s.NodeDepths(i) : 0.0;
    const double tributary = 0.5 * (above + below);
    const double y = s.Results.Deflection(1)(i);
    const double f = -s.Results.SpringStiffness(1)(i) * y * tributary;
    r.force += f;
    r.momentAboutHead += f * s.NodeDepths(i);
    r.largestDeflection = std::max(r.largestDeflection, std::fabs(y));
  }
  return r;
}

TEST(HardLoadCasesTest, RunsEndWithAStatusAndConvergedCasesBalanceTheirLoads) {
  TempFolder folder("hard_load_cases");
  struct Case {
    const char* what;
    LoadCase loadCase;
    double pointMoment;  // kN.m at node 41; 0 for none
    RunStatus expected;
  };
  const Case cases[] = {
      {"a point moment of 100 000 kN.m at 4 m, free head without load",
       {kHeadFree, 0.0, 0.0, 0.0, 0.0, 1, 1, 0, 0},
       1.0e5,
       kRunStatusSuccessful},
      {"the same moment turned the other way",
       {kHeadFree, 0.0, 0.0, 0.0, 0.0, 1, 1, 0, 0},
       -1.0e5,
       kRunStatusSuccessful},
      {"a prescribed head deflection of -1 m, no head moment",
       {kHeadDeflectionAndMoment, 0.0, -1.0, 0.0, 0.0, 1, 0, 0, 0},
       0.0,
       kRunStatusSuccessful},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = runs_test::LayeredPileModel(kElements, 100.0);
    ASSERT_EQ(model->NodeDepths(kNodeAt4m - 1), 4.0);
    model->LoadCases.Count = 1;
    model->LoadCases(1) = c.loadCase;
    model->PointLoads.Count = 1;
    model->PointLoads(1) = {kNodeAt4m, 0.0, c.pointMoment};
    runs_test::OpenedProject opened = runs_test::OpenAsFile(*model, folder.path);
    ASSERT_EQ(opened.refusal, "");
    ModelStore& s = *opened.store;
    ASSERT_EQ(s.Options.PileElementCount, kElements);

    RunState state;
    state.Project = {folder.path / "case.kvx", folder.path / "case.kvx"};
    RecordingObserver observer;
    observer.recordSolverProgress = false;
    const StandardRunOutcome outcome = RunStandardAnalysis(s, state, observer);
    ASSERT_EQ(observer.summary, std::vector<RunStatus>{c.expected});
    ASSERT_EQ(outcome, StandardRunOutcome::AllSucceeded);
    EXPECT_EQ(std::string(RunStatusText(c.expected)), ": Analysis is successful.");

    const SpringResultants r = SpringResultantsOf(s);
    EXPECT_LT(r.largestDeflection, s.Options.MaxDeflection);
    if (c.loadCase.Condition == kHeadFree) {
      const double m = c.pointMoment;
      // No lateral load: the springs balance each other, and their moment
      // about the head is the applied moment.
      EXPECT_NEAR(r.force, 0.0, 1e-5 * std::fabs(m));
      EXPECT_NEAR(r.momentAboutHead, m, 1e-4 * std::fabs(m));
      // Free head, no head load: neither moment nor shear at the head.
      EXPECT_NEAR(s.Results.BendingMoment(1)(0), 0.0, 1e-6 * std::fabs(m));
      EXPECT_NEAR(s.Results.ShearForce(1)(0), 0.0, 1e-4 * std::fabs(m));
      // Over the loaded node (entry 40) the bending moment steps by the
      // applied moment, less what the springs of the two elements beside it
      // carry.
      const double step =
          s.Results.BendingMoment(1)(kNodeAt4m) - s.Results.BendingMoment(1)(kNodeAt4m - 2);
      EXPECT_NEAR(step, m, 0.01 * std::fabs(m));
    } else {
      // The head is held at -1 m and free to turn: the head's shear holds
      // the springs' force, their moment about the head is nothing beside
      // the pile's moments, and the head carries no moment.
      double largestMoment = 0.0;
      for (int i = 0; i <= kElements; ++i)
        largestMoment = std::max(largestMoment, std::fabs(s.Results.BendingMoment(1)(i)));
      EXPECT_EQ(s.Results.Deflection(1)(0), -1.0);
      EXPECT_GT(r.force, 0.0);
      EXPECT_NEAR(s.Results.ShearForce(1)(0), -r.force, 2e-3 * r.force);
      EXPECT_NEAR(r.momentAboutHead, 0.0, 5e-3 * largestMoment);
      EXPECT_NEAR(s.Results.BendingMoment(1)(0), 0.0, 1e-6 * largestMoment);
    }
  }
}

// The same point moment on a pile whose springs stay linear (the elastic
// subgrade model, p = Kh D y below Pu = 0.1 Kh D^2): a 40 m pile of D = 1 m,
// E = 3e7 kPa in 200 elements of 0.2 m with Kh = 4e5 kN/m3, so k = 4e5
// kN/m2, l = 0.52 /m and the deflections reach about 0.02 m, well under 0.1 m. The run must give
// the beam on springs solved above.
TEST(HardLoadCasesTest, PointMomentOnLinearSpringsFollowsTheBeamOnSprings) {
  TempFolder folder("point_moment_linear");
  constexpr double kKh = 4.0e5;
  constexpr double kE = 3.0e7;
  constexpr int kLinearElements = 200;
  constexpr int kNode = 21;  // 4 m down
  const double ei = kE * 3.14159265358979323846 / 64.0;
  for (const double m : {1.0e5, -1.0e5}) {
    SCOPED_TRACE(m);
    auto model = runs_test::ElasticSubgradePile(kKh, kE, kLinearElements);
    ASSERT_EQ(model->NodeDepths(kNode - 1), 4.0);
    model->LoadCases.Count = 1;
    model->LoadCases(1) = {kHeadFree, 0.0, 0.0, 0.0, 0.0, 1, 1, 0, 0};
    model->PointLoads.Count = 1;
    model->PointLoads(1) = {kNode, 0.0, m};
    runs_test::OpenedProject opened = runs_test::OpenAsFile(*model, folder.path);
    ASSERT_EQ(opened.refusal, "");
    ModelStore& s = *opened.store;
    RunState state;
    state.Project = {folder.path / "case.kvx", folder.path / "case.kvx"};
    RecordingObserver observer;
    ASSERT_EQ(RunStandardAnalysis(s, state, observer), StandardRunOutcome::AllSucceeded);

    const BeamOnSprings beam(ei, kKh, 40.0, 4.0, m);
    double largest = 0.0;
    for (int i = 0; i <= kLinearElements; ++i)
      largest = std::max(largest, std::fabs(beam.Deflection(s.NodeDepths(i))));
    ASSERT_GT(largest, 0.01);
    ASSERT_LT(largest, 0.1);
    for (int i = 0; i <= kLinearElements; i += 5) {
      const double z = s.NodeDepths(i);
      SCOPED_TRACE(z);
      EXPECT_NEAR(s.Results.Deflection(1)(i), beam.Deflection(z), 0.01 * largest);
      if (i != kNode - 1)
        EXPECT_NEAR(s.Results.BendingMoment(1)(i), beam.Moment(z), 0.01 * std::fabs(m));
    }
  }
}

}  // namespace
}  // namespace quelmar
