#include "solver/stiffness_assembly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "solver/banded_solver.h"
#include "solver/vector_utils.h"

namespace quelmar {
namespace {

// ---------------------------------------------------------------------------
// Independent reference: the element matrix of a Bernoulli beam element from
// the energy of its cubic Hermite shape functions, integrated numerically
// (5-point Gauss-Legendre, exact for the polynomials of degree <= 9 met here):
//   bending      EI  integral N_a'' N_b'' dx
//   second order -P  integral N_a'  N_b'  dx   (compression lowers stiffness)
//   soil             integral k(x) N_a N_b dx, k linear from ki to kj
// With xi = x / L in [0, 1]:
//   N1 = 1 - 3xi^2 + 2xi^3, N2 = L(xi - 2xi^2 + xi^3), N3 = 3xi^2 - 2xi^3,
//   N4 = L(-xi^2 + xi^3).
struct Gauss5 {
  double x[5];
  double w[5];
};
Gauss5 GaussOnUnitInterval() {
  const double a = std::sqrt(5.0 - 2.0 * std::sqrt(10.0 / 7.0)) / 3.0;
  const double b = std::sqrt(5.0 + 2.0 * std::sqrt(10.0 / 7.0)) / 3.0;
  const double wa = (322.0 + 13.0 * std::sqrt(70.0)) / 900.0;
  const double wb = (322.0 - 13.0 * std::sqrt(70.0)) / 900.0;
  const double t[5] = {-b, -a, 0.0, a, b};
  const double w[5] = {wb, wa, 128.0 / 225.0, wa, wb};
  Gauss5 g{};
  for (int i = 0; i < 5; ++i) {
    g.x[i] = 0.5 * (t[i] + 1.0);
    g.w[i] = 0.5 * w[i];
  }
  return g;
}

void Shape(double xi, double l, double n[4], double d1[4], double d2[4]) {
  n[0] = 1 - 3 * xi * xi + 2 * xi * xi * xi;
  n[1] = l * (xi - 2 * xi * xi + xi * xi * xi);
  n[2] = 3 * xi * xi - 2 * xi * xi * xi;
  n[3] = l * (-xi * xi + xi * xi * xi);
  d1[0] = (-6 * xi + 6 * xi * xi) / l;
  d1[1] = 1 - 4 * xi + 3 * xi * xi;
  d1[2] = (6 * xi - 6 * xi * xi) / l;
  d1[3] = -2 * xi + 3 * xi * xi;
  d2[0] = (-6 + 12 * xi) / (l * l);
  d2[1] = (-4 + 6 * xi) / l;
  d2[2] = (6 - 12 * xi) / (l * l);
  d2[3] = (-2 + 6 * xi) / l;
}

struct Parts {
  double bending[4][4] = {};
  double second[4][4] = {};
  double soilLinear[4][4] = {};  // k varying linearly from ki to kj
};

Parts IntegrateElement(double ei, double l, double ki, double kj, double p) {
  Parts parts;
  const Gauss5 g = GaussOnUnitInterval();
  for (int q = 0; q < 5; ++q) {
    double n[4], d1[4], d2[4];
    Shape(g.x[q], l, n, d1, d2);
    const double k = ki + (kj - ki) * g.x[q];
    const double w = g.w[q] * l;
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b) {
        parts.bending[a][b] += w * ei * d2[a] * d2[b];
        parts.second[a][b] += -w * p * d1[a] * d1[b];
        parts.soilLinear[a][b] += w * k * n[a] * n[b];
      }
  }
  return parts;
}

// A small pile with unequal elements, EI, springs and concentrated springs.
struct TestPile {
  int n = 4;
  std::vector<double> z = {0.0, 0.7, 1.9, 2.4, 4.0};
  std::vector<double> ei = {2.0e5, 3.5e5, 1.2e5, 8.0e4};
  std::vector<double> e = {2.0e8, 2.0e8, 3.0e7, 3.0e7};
  std::vector<double> nu = {0.3, 0.3, 0.2, 0.2};
  std::vector<double> as = {0.05, 0.05, 0.6, 0.6};
  std::vector<double> kappa = {0.9, 0.9, 0.9, 0.9};
  std::vector<double> k = {0.0, 1500.0, 4000.0, 9000.0, 12000.0};
  std::vector<double> lateral = {0.0, 0.0, 250.0, 0.0, 0.0};
  std::vector<double> rotational = {0.0, 0.0, 0.0, 75.0, 0.0};

  PileStructure Structure(int formulation, double p) const {
    PileStructure s;
    s.ElementCount = n;
    s.NodeDepth = z;
    s.ElementE = e;
    s.ElementPoisson = nu;
    s.ElementAs = as;
    s.ElementShearCoefficient = kappa;
    s.NodeLateralSpring = lateral;
    s.NodeRotationalSpring = rotational;
    s.AxialForce = p;
    s.ElementFormulation = formulation;
    return s;
  }
};

double MaxAbs(const GlobalStiffnessMatrix& m) {
  double v = 0.0;
  for (int r = 1; r <= m.EquationCount; ++r)
    for (int c = 1; c <= m.EquationCount; ++c) v = std::max(v, std::fabs(m.At(r, c)));
  return v;
}

TEST(StiffnessAssemblyTest, BernoulliFormulationsEqualTheIntegratedShapeFunctionEnergy) {
  // Formulation 1: lumped soil k L/2 at the two deflections; 2: consistent
  // soil with the element's mean modulus; 3: consistent soil with k linear.
  const TestPile pile;
  const double p = 350.0;  // compressive axial force
  for (int formulation : {1, 2, 3}) {
    std::vector<std::vector<double>> ref(10, std::vector<double>(10, 0.0));
    for (int el = 0; el < pile.n; ++el) {
      const double l = pile.z[el + 1] - pile.z[el];
      const double ki = pile.k[el];
      const double kj = pile.k[el + 1];
      const double mean = 0.5 * (ki + kj);
      const Parts parts = IntegrateElement(pile.ei[el], l, ki, kj, p);
      const Parts meanParts = IntegrateElement(pile.ei[el], l, mean, mean, p);
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
          double v = parts.bending[a][b] + parts.second[a][b];
          if (formulation == 2) v += meanParts.soilLinear[a][b];
          if (formulation == 3) v += parts.soilLinear[a][b];
          ref[2 * el + a][2 * el + b] += v;
        }
      if (formulation == 1) {
        ref[2 * el][2 * el] += ki * l / 2;
        ref[2 * el + 2][2 * el + 2] += kj * l / 2;
      }
    }
    for (int i = 0; i <= pile.n; ++i) {
      ref[2 * i][2 * i] += pile.lateral[i];
      ref[2 * i + 1][2 * i + 1] += pile.rotational[i];
    }
    GlobalStiffnessMatrix m;
    AssembleGlobalStiffness(pile.Structure(formulation, p), pile.ei, pile.k, kHeadFree, m);
    ASSERT_EQ(m.EquationCount, 10);
    const double scale = MaxAbs(m);
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) {
        EXPECT_NEAR(m.At(r, c), ref[r - 1][c - 1], 1e-12 * scale)
            << "formulation " << formulation << " entry (" << r << "," << c << ")";
        EXPECT_EQ(m.At(r, c), m.At(c, r));
      }
  }
}

TEST(StiffnessAssemblyTest, LinearlyVaryingSoilEntriesFollowTheHermiteIntegrals) {
  // The two entries the formulation-3 soil part used to lack, on their own:
  //   (1,4) = -(7 ki + 6 kj) L^2 / 420,  (3,3) = (36 ki + 120 kj) L / 420,
  // and every other entry, against the integrals of k(x) N_a N_b.
  const double l = 1.7;
  for (const auto& kk :
       {std::pair{1000.0, 0.0}, std::pair{0.0, 1000.0}, std::pair{300.0, 2600.0}}) {
    ElementMatrix m;
    // EI = 0 and P = 0 leave the soil part alone.
    FormElementMatrix(kFormulationBernoulliLinear, 0.0, 0.0, 0.0, 0.0, 0.0, l, kk.first, kk.second,
                      0.0, true, m);
    const Parts parts = IntegrateElement(0.0, l, kk.first, kk.second, 0.0);
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        EXPECT_NEAR(m[a][b], parts.soilLinear[a][b], 1e-12 * (kk.first + kk.second))
            << "ki " << kk.first << " kj " << kk.second << " (" << a + 1 << "," << b + 1 << ")";
    EXPECT_NEAR(m[0][3], -(7 * kk.first + 6 * kk.second) * l * l / 420,
                1e-12 * (kk.first + kk.second));
    EXPECT_NEAR(m[2][2], (36 * kk.first + 120 * kk.second) * l / 420,
                1e-12 * (kk.first + kk.second));
  }
}

TEST(StiffnessAssemblyTest, LinearSoilEqualsMeanSoilForEqualModuliAndLumpedPartsAgree) {
  const double l = 0.83;
  ElementMatrix f2, f3, f5, f1, f4;
  FormElementMatrix(2, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 2500.0, 2500.0, 120.0, true, f2);
  FormElementMatrix(3, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 2500.0, 2500.0, 120.0, true, f3);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) EXPECT_NEAR(f3[a][b], f2[a][b], 1e-14 * 4.0e5 / (l * l * l));
  // The soil parts of 2 and 5 are the same, and those of 1 and 4: the
  // difference of two element matrices with different moduli depends only on
  // the soil part.
  ElementMatrix f2b, f5b, f1b, f4b;
  FormElementMatrix(2, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 100.0, 7000.0, 0.0, true, f2b);
  FormElementMatrix(2, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 0.0, 0.0, 0.0, true, f2);
  FormElementMatrix(5, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 100.0, 7000.0, 0.0, true, f5b);
  FormElementMatrix(5, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 0.0, 0.0, 0.0, true, f5);
  FormElementMatrix(1, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 100.0, 7000.0, 0.0, true, f1b);
  FormElementMatrix(1, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 0.0, 0.0, 0.0, true, f1);
  FormElementMatrix(4, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 100.0, 7000.0, 0.0, true, f4b);
  FormElementMatrix(4, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 0.0, 0.0, 0.0, true, f4);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      EXPECT_NEAR(f5b[a][b] - f5[a][b], f2b[a][b] - f2[a][b], 1e-6);
      EXPECT_NEAR(f4b[a][b] - f4[a][b], f1b[a][b] - f1[a][b], 1e-6);
    }
  EXPECT_DOUBLE_EQ(f1b[0][0] - f1[0][0], 100.0 * l / 2);
  EXPECT_DOUBLE_EQ(f1b[2][2] - f1[2][2], 7000.0 * l / 2);
  // Without the lumped soil (as the end forces use it) nothing is added.
  ElementMatrix f1n;
  FormElementMatrix(1, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 100.0, 7000.0, 0.0, false, f1n);
  EXPECT_EQ(f1n[0][0], f1[0][0]);
  // An unknown formulation adds nothing.
  ElementMatrix f9;
  FormElementMatrix(9, 4.0e5, 2.0e8, 0.3, 0.05, 0.9, l, 100.0, 7000.0, 0.0, true, f9);
  for (const auto& row : f9)
    for (double v : row) EXPECT_EQ(v, 0.0);
}

TEST(StiffnessAssemblyTest, RigidBodyModesAreTheNullSpaceWithoutSprings) {
  // No soil, no concentrated springs, no axial force: a translation
  // (y = 1, theta = 0) and a rotation (y = z, theta = 1) produce no forces.
  TestPile pile;
  std::fill(pile.k.begin(), pile.k.end(), 0.0);
  std::fill(pile.lateral.begin(), pile.lateral.end(), 0.0);
  std::fill(pile.rotational.begin(), pile.rotational.end(), 0.0);
  for (int formulation = 1; formulation <= 5; ++formulation) {
    GlobalStiffnessMatrix m;
    AssembleGlobalStiffness(pile.Structure(formulation, 0.0), pile.ei, pile.k, kHeadFree, m);
    std::vector<double> translate(10), rotate(10), f(10);
    for (int i = 0; i <= pile.n; ++i) {
      translate[2 * i] = 1.0;
      rotate[2 * i] = pile.z[i];
      rotate[2 * i + 1] = 1.0;
    }
    const double scale = MaxAbs(m);
    MultiplyMatrixVector(m, translate, f, pile.n + 1);
    for (double v : f)
      EXPECT_NEAR(v, 0.0, 1e-12 * scale) << "translation, formulation " << formulation;
    MultiplyMatrixVector(m, rotate, f, pile.n + 1);
    for (double v : f)
      EXPECT_NEAR(v, 0.0, 1e-12 * scale * 4.0) << "rotation, formulation " << formulation;
    // A soil spring anywhere removes the translation from the null space.
    std::vector<double> k(5, 0.0);
    k[3] = 1000.0;
    AssembleGlobalStiffness(pile.Structure(formulation, 0.0), pile.ei, k, kHeadFree, m);
    MultiplyMatrixVector(m, translate, f, pile.n + 1);
    EXPECT_GT(std::fabs(f[6]), 100.0);
  }
}

TEST(StiffnessAssemblyTest, ShearFlexibleTendsToBernoulliAsPhiVanishes) {
  // Phi = 12 EI (2 + 2 nu) / (E As kappa L^2): a growing shear area drives
  // Phi to 0, and the shear-flexible element to the Bernoulli one, with a
  // difference proportional to Phi.
  const double ei = 3.0e5, e = 2.0e8, nu = 0.3, kappa = 0.9, l = 0.5;
  ElementMatrix bernoulli;
  FormElementMatrix(1, ei, e, nu, 0.01, kappa, l, 500.0, 800.0, 40.0, true, bernoulli);
  double previous = 1e300;
  for (double as : {0.01, 1.0, 100.0, 1.0e4, 1.0e6}) {
    const double phi = 12.0 * ei * (2.0 + 2.0 * nu) / (e * as * kappa * l * l);
    ElementMatrix shear;
    FormElementMatrix(4, ei, e, nu, as, kappa, l, 500.0, 800.0, 40.0, true, shear);
    double diff = 0.0;
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        diff =
            std::max(diff, std::fabs(shear[a][b] - bernoulli[a][b]) / std::fabs(bernoulli[0][0]));
    EXPECT_LT(diff, previous);
    EXPECT_LT(diff, 2.0 * phi);  // first order in Phi
    previous = diff;
  }
  EXPECT_LT(previous, 1e-6);  // Phi = 2.1e-7 at the largest area
}

TEST(StiffnessAssemblyTest, ShearFlexibleCantileverGivesBendingPlusShearDeflection) {
  // Cantilever (head fixed: condition 5), tip load Q, no soil. Timoshenko
  // beam theory: tip deflection Q L^3 / (3 EI) + Q L / (kappa G As),
  // G = E / (2 + 2 nu); the element is exact for end loads, so any mesh
  // reproduces it.
  const int n = 6;
  const double length = 3.0, ei = 2.0e4, e = 3.0e7, nu = 0.25, as = 0.02, kappa = 0.8;
  std::vector<double> z(n + 1), eiv(n, ei), ev(n, e), nuv(n, nu), asv(n, as), kv(n, kappa),
      zero(n + 1, 0.0);
  for (int i = 0; i <= n; ++i) z[i] = length * i / n;
  PileStructure s;
  s.ElementCount = n;
  s.NodeDepth = z;
  s.ElementE = ev;
  s.ElementPoisson = nuv;
  s.ElementAs = asv;
  s.ElementShearCoefficient = kv;
  s.NodeLateralSpring = zero;
  s.NodeRotationalSpring = zero;
  s.ElementFormulation = kFormulationShearLumped;
  GlobalStiffnessMatrix m;
  AssembleGlobalStiffness(s, eiv, zero, kHeadDeflectionAndRotation, m);
  std::vector<double> f(2 * n + 2, 0.0), u(2 * n + 2);
  const double q = 10.0;
  f[2 * n] = q;
  BandedSolveWork work;
  ASSERT_TRUE(SolveSkylineSystem(m, f, u, n, work).Solved());
  const double g = e / (2.0 + 2.0 * nu);
  EXPECT_NEAR(u[2 * n], q * length * length * length / (3 * ei) + q * length / (kappa * g * as),
              1e-10 * u[2 * n]);
  EXPECT_NEAR(u[2 * n + 1], q * length * length / (2 * ei), 1e-10 * u[2 * n + 1]);
}

TEST(StiffnessAssemblyTest, CompressiveAxialForceLowersTheStiffness) {
  // Node 2 joins elements of L1 = 0.7 and L2 = 1.2: (3,3) falls by
  // 36 P / (30 L1) + 36 P / (30 L2); a tensile force raises it.
  const TestPile pile;
  GlobalStiffnessMatrix m0, mp, mt;
  AssembleGlobalStiffness(pile.Structure(1, 0.0), pile.ei, pile.k, kHeadFree, m0);
  AssembleGlobalStiffness(pile.Structure(1, 500.0), pile.ei, pile.k, kHeadFree, mp);
  AssembleGlobalStiffness(pile.Structure(1, -500.0), pile.ei, pile.k, kHeadFree, mt);
  const double drop = 36.0 * 500.0 / (30.0 * 0.7) + 36.0 * 500.0 / (30.0 * 1.2);
  EXPECT_NEAR(m0.At(3, 3) - mp.At(3, 3), drop, 1e-9 * m0.At(3, 3));
  EXPECT_NEAR(mt.At(3, 3) - m0.At(3, 3), drop, 1e-9 * m0.At(3, 3));
}

TEST(StiffnessAssemblyTest, PileHeadConditionsChangeOnlyTheHeadRows) {
  TestPile pile;
  pile.lateral[0] = 777.0;    // overwritten where the head deflection is fixed
  pile.rotational[0] = 55.0;  // overwritten where the head rotation is fixed
  PileStructure s = pile.Structure(2, 100.0);
  s.HeadRotationalSpring = 4321.0;
  GlobalStiffnessMatrix free;
  AssembleGlobalStiffness(s, pile.ei, pile.k, kHeadFree, free);
  GlobalStiffnessMatrix zeroCondition;
  AssembleGlobalStiffness(s, pile.ei, pile.k, 0, zeroCondition);
  for (int condition = 2; condition <= 5; ++condition) {
    GlobalStiffnessMatrix m;
    AssembleGlobalStiffness(s, pile.ei, pile.k, condition, m);
    const bool fixRotation = condition == 2 || condition == 5;
    const bool fixDeflection = condition == 4 || condition == 5;
    for (int r = 1; r <= 10; ++r)
      for (int c = 1; c <= 10; ++c) {
        double expected = free.At(r, c);
        if (fixRotation && (r == 2 || c == 2)) expected = (r == c) ? 1.0 : 0.0;
        if (fixDeflection && (r == 1 || c == 1)) expected = (r == c) ? 1.0 : 0.0;
        if (condition == 3 && r == 2 && c == 2) expected = free.At(2, 2) + 4321.0;
        EXPECT_EQ(m.At(r, c), expected)
            << "condition " << condition << " (" << r << "," << c << ")";
      }
  }
  for (int r = 1; r <= 10; ++r)
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(zeroCondition.At(r, c), free.At(r, c));
  // Condition 3 with no head spring is condition 1.
  s.HeadRotationalSpring = 0.0;
  GlobalStiffnessMatrix spring0;
  AssembleGlobalStiffness(s, pile.ei, pile.k, kHeadRotationalSpring, spring0);
  EXPECT_EQ(spring0.At(2, 2), free.At(2, 2));
}

TEST(StiffnessAssemblyTest, OneElementIsItsElementMatrixPlusNodeSprings) {
  const std::vector<double> z = {0.0, 2.0}, ei = {1.0e5}, e = {2.0e8}, nu = {0.3}, as = {0.03},
                            kappa = {0.9}, k = {100.0, 300.0}, lateral = {5.0, 7.0},
                            rotational = {11.0, 13.0};
  PileStructure s;
  s.ElementCount = 1;
  s.NodeDepth = z;
  s.ElementE = e;
  s.ElementPoisson = nu;
  s.ElementAs = as;
  s.ElementShearCoefficient = kappa;
  s.NodeLateralSpring = lateral;
  s.NodeRotationalSpring = rotational;
  s.AxialForce = 20.0;
  s.ElementFormulation = 3;
  GlobalStiffnessMatrix m;
  AssembleGlobalStiffness(s, ei, k, kHeadFree, m);
  ElementMatrix el;
  FormElementMatrix(3, 1.0e5, 2.0e8, 0.3, 0.03, 0.9, 2.0, 100.0, 300.0, 20.0, true, el);
  const double springs[4] = {5.0, 11.0, 7.0, 13.0};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(m.At(r + 1, c + 1), el[r][c] + (r == c ? springs[r] : 0.0));
}

// An iteration rewrites only the deflection diagonal; the matrix must be the
// one the whole assembly gives with the new springs, bit for bit, for every
// lumped formulation and head condition, with node springs and an axial
// force, on uneven elements.
TEST(StiffnessAssemblyTest, SpringDiagonalUpdateEqualsTheWholeAssembly) {
  const int n = 37;
  std::vector<double> z(n + 1), e(n, 3.1e7), nu(n, 0.22), as(n, 0.8), kappa(n, 0.9);
  std::vector<double> lateral(n + 1, 0.0), rotational(n + 1, 0.0), ei(n);
  for (int i = 0; i <= n; ++i) z[static_cast<std::size_t>(i)] = 0.37 * i + 0.011 * i * i;
  for (int i = 0; i < n; ++i) ei[static_cast<std::size_t>(i)] = 2.0e6 * (1.0 + 0.03 * i);
  lateral[5] = 1234.5;
  rotational[9] = 77.0;
  lateral[n] = 99.0;
  std::vector<double> first(n + 1), second(n + 1);
  for (int i = 0; i <= n; ++i) {
    first[static_cast<std::size_t>(i)] = 1000.0 * std::sin(1.0 + i);
    second[static_cast<std::size_t>(i)] = i % 7 == 0 ? 0.0 : 350.0 * (i + 1) / 3.0;
  }
  for (const int formulation : {kFormulationBernoulliLumped, kFormulationShearLumped}) {
    for (const int head : {0, 1, 2, 3, 4, 5}) {
      PileStructure pile{n, z, e, nu, as, kappa, lateral, rotational, 345.0, 1800.0, formulation};
      SpringDiagonal diagonal;
      PrepareSpringDiagonal(pile, ei, head, diagonal);
      ASSERT_TRUE(diagonal.Usable);
      GlobalStiffnessMatrix updated;
      AssembleGlobalStiffness(pile, ei, first, head, updated);
      UpdateSpringDiagonal(pile, diagonal, second, updated);
      GlobalStiffnessMatrix whole;
      AssembleGlobalStiffness(pile, ei, second, head, whole);
      EXPECT_EQ(updated.EquationCount, whole.EquationCount);
      EXPECT_EQ(std::memcmp(updated.band.data(), whole.band.data(), sizeof whole.band), 0)
          << "formulation " << formulation << " head " << head;
    }
  }
  // Consistent soil couples the springs off the diagonal: no update there.
  for (const int formulation :
       {kFormulationBernoulliMean, kFormulationBernoulliLinear, kFormulationShearMean, 0, 6}) {
    PileStructure pile{n, z, e, nu, as, kappa, lateral, rotational, 0.0, 0.0, formulation};
    SpringDiagonal diagonal;
    PrepareSpringDiagonal(pile, ei, 1, diagonal);
    EXPECT_FALSE(diagonal.Usable) << formulation;
  }
}

}  // namespace
}  // namespace quelmar
