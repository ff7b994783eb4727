#include "solver/uniform_beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "solver/banded_solver.h"

namespace quelmar {
namespace {

struct UniformPile {
  int n;
  double length;
  std::vector<double> ei, k, u, deflection, rotation, moment, shear, depth, reaction;
  UniformPile(int elements, double l, double eiValue, double kValue)
      : n(elements),
        length(l),
        ei(elements, eiValue),
        k(elements + 1, kValue),
        u(2 * elements + 2),
        deflection(elements + 1),
        rotation(elements + 1),
        moment(elements + 1),
        shear(elements + 1),
        depth(elements + 1),
        reaction(elements + 1) {}

  void Solve(int headOption, double headForce, double headMoment) {
    GlobalStiffnessMatrix m;
    AssembleUniformBeamStiffness(ei, k, length, n, headOption, m);
    std::vector<double> f(2 * n + 2, 0.0);
    f[0] = headForce;
    f[1] = headMoment;
    BandedSolveWork work;
    ASSERT_TRUE(SolveSkylineSystem(m, f, u, n, work).Solved());
    Results();
  }
  void Results() {
    ComputeElasticBeamResults(u, length, n, deflection, rotation, moment, shear, ei, k, depth,
                              reaction);
  }
};

TEST(UniformBeamTest, LongPileOnLinearSpringsMatchesHetenyi) {
  // Semi-infinite beam, lambda = (k / 4EI)^(1/4), M = EI y'' (see the
  // element-force tests): free head with shear H: y(0) = 2 H lambda / k,
  // M max = e^(-pi/4) sin(pi/4) H / lambda; head option 1 (rotation held by
  // a spring 5000 n EI): y(0) = H lambda / k, M(0) = -H / (2 lambda).
  const double ei = 2.0e6, k = 5.0e3, h = 80.0;
  const double lambda = std::pow(k / (4.0 * ei), 0.25);
  UniformPile pile(240, 8.0 / lambda, ei, k);
  pile.Solve(0, h, 0.0);
  double mmax = 0.0;
  for (double m : pile.moment) mmax = std::max(mmax, std::fabs(m));
  EXPECT_NEAR(pile.deflection[0], 2 * h * lambda / k, 0.005 * 2 * h * lambda / k);
  const double peak = std::exp(-std::numbers::pi / 4) * std::sin(std::numbers::pi / 4) * h / lambda;
  EXPECT_NEAR(mmax, peak, 0.005 * peak);
  pile.Solve(1, h, 0.0);
  EXPECT_NEAR(pile.deflection[0], h * lambda / k, 0.005 * h * lambda / k);
  EXPECT_NEAR(pile.moment[0], -h / (2 * lambda), 0.005 * h / (2 * lambda));
  EXPECT_DOUBLE_EQ(pile.reaction[3], -k * pile.deflection[3]);
}

TEST(UniformBeamTest, HeadOptionHoldsTheRotationAndDepthsAreEven) {
  UniformPile pile(10, 5.0, 1.0e4, 200.0);
  pile.Solve(1, 0.0, 50.0);
  // Spring 5000 x 10 x EI against a pile rotational stiffness of order EI:
  // the head barely turns.
  UniformPile freePile(10, 5.0, 1.0e4, 200.0);
  freePile.Solve(0, 0.0, 50.0);
  EXPECT_LT(std::fabs(pile.rotation[0]), 1e-4 * std::fabs(freePile.rotation[0]));
  for (int i = 0; i <= 10; ++i) EXPECT_DOUBLE_EQ(pile.depth[i], 0.5 * i);
  EXPECT_EQ(pile.depth[10], 5.0);
}

TEST(UniformBeamTest, RigidTranslationWithoutSpringsCarriesNoForce) {
  UniformPile pile(4, 2.0, 1.0e4, 0.0);
  for (int i = 0; i <= 4; ++i) pile.u[2 * i] = 0.03;
  pile.Results();
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(pile.moment[i], 0.0);
    EXPECT_EQ(pile.shear[i], 0.0);
    EXPECT_EQ(pile.deflection[i], 0.03);
  }
  GlobalStiffnessMatrix m;
  AssembleUniformBeamStiffness(pile.ei, pile.k, 2.0, 0, 1, m);
  EXPECT_EQ(m.EquationCount, 0);
}

}  // namespace
}  // namespace quelmar
