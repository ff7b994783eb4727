// Ultimate resistance of the liquefied-sand models (Rollins, hybrid Franke and
// Rollins) and the three NZTA 553 models, called directly.
//
// Expected numbers come from the published formulas evaluated in double
// precision outside the code (python3, math module):
//   Rollins: zn = 0.1 σ'v; A = 3e-7 (1+zn)^6.05; B = 2.8 (1+zn)^0.11;
//   C = 2.85 (1+zn)^-0.41; p150 = min(15, A (420 (1+zn)^0.11)^C);
//   Pd = 9.240498605554532 (D >= 2.6), D/0.3 (D <= 0.3), 3.81 ln D + 5.6 else;
//   Pu = p150 Pd.
//   Residual (Wang and Reese): min(Sr D (3 + γ'z/Sr + J z/D), 9 Sr D), J = 0.5.
//   NZTA 553: crust 9 Su D; cohesionless αc σ'v Kp D with Kp = (1+sinφ)/(1-sinφ);
//   liquefied Sr αL D.
#include <gtest/gtest.h>

#include "pu_test_support.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "model/unit_table.h"
#include "pycurves/liquefied_models.h"

namespace quelmar {
namespace {

using namespace pu_test;

class LiquefiedModelsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUnitTable(1, si_); }  // unit system 1: SI
  UnitTable si_;
};

// Rollins liquefied sand: one stress level below the 15 kN/m cap (σ'v = 8,
// zn = 0.8: p150 = 9.1119...) and one above it (σ'v = 50), across the three
// branches of the diameter correction.
TEST_F(LiquefiedModelsTest, LiquefiedSandResistanceTable) {
  struct Case {
    double D, z, gamma, q, pu, a, b, c;
  };
  const Case cases[] = {
      // σ'v = 8, D = 1: Pd = 5.6; p150 = 9.111926847072981
      {1.0, 1.0, 8.0, 0.0, 51.02679034360869, 1.0507996285512925e-05, 2.987019149976518,
       2.239665359599344},
      // σ'v = 8 + 5 x 8 + 10 = 50 incl. surcharge: zn = 5, p150 capped at 15, Pu = 84
      {1.0, 5.0, 8.0, 10.0, 84.0, 0.015308629752817464, 3.4100022761785516, 1.3671080713019053},
      // σ'v = 20 (zn = 2, capped): Pd = 3.81 ln 0.6 + 5.6 = 3.6537543734515747
      {0.6, 2.0, 10.0, 0.0, 54.80631560177362, 0.00023104940037978387, 3.159667400126038,
       1.8164571006756838},
      // D = 3 beyond 2.6: Pd held at 9.240498605554532
      {3.0, 2.0, 10.0, 0.0, 138.60747908331797, 0.00023104940037978387, 3.159667400126038,
       1.8164571006756838},
      // D = 0.2 below 0.3: Pd = 0.2 / 0.3
      {0.2, 2.0, 10.0, 0.0, 10.000000000000002, 0.00023104940037978387, 3.159667400126038,
       1.8164571006756838},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "D=" << k.D << " z=" << k.z);
    UltimateResistanceResult out;
    ComputePuLiquefiedSand(MakeInputs(k.D, k.z, k.gamma, k.q), out, si_);
    EXPECT_NEAR(out.PuPlus, k.pu, Tol(k.pu));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_EQ(out.SPlus, out.PuPlus);
    EXPECT_EQ(out.SMinus, out.PuPlus);
    EXPECT_NEAR(out.RollinsA, k.a, Tol(k.a) * 1e-3);
    EXPECT_NEAR(out.RollinsB, k.b, Tol(k.b));
    EXPECT_NEAR(out.RollinsC, k.c, Tol(k.c));
  }
}

// The two worked examples: at the ground surface the curve's own
// coefficients, and at σ'v = 50 the capped resistance; the reference
// deflection the dispatch derives from the handed-back A, B, C.
TEST_F(LiquefiedModelsTest, LiquefiedSandWorkedExamples) {
  UltimateResistanceResult top;
  ComputePuLiquefiedSand(MakeInputs(1.0, 0.0, 10.0), top, si_);
  EXPECT_DOUBLE_EQ(top.RollinsA, 3e-7);
  EXPECT_DOUBLE_EQ(top.RollinsB, 2.8);
  EXPECT_DOUBLE_EQ(top.RollinsC, 2.85);
  EXPECT_NEAR(top.PuPlus, 50.3002, 5e-5);  // p150 = 8.98218 below the cap, Pd = 5.6
  const double yTop = 0.001 * std::pow(15.0 / top.RollinsA, 1.0 / top.RollinsC) / top.RollinsB;
  EXPECT_GT(yTop, 0.15);  // so the dispatch caps it at 0.15 m

  UltimateResistanceResult deep;
  ComputePuLiquefiedSand(MakeInputs(1.0, 5.0, 10.0), deep, si_);
  EXPECT_NEAR(deep.PuPlus, 84.0, 1e-12);
  const double yDeep = 0.001 * std::pow(15.0 / deep.RollinsA, 1.0 / deep.RollinsC) / deep.RollinsB;
  EXPECT_NEAR(yDeep, 0.0452052, 5e-8);
}

// Diameter correction at the ends of its range: 2.6 m takes the constant;
// 0.3 m takes D / 0.3 = 1 (the logarithm would give 1.01286).
TEST_F(LiquefiedModelsTest, DiameterCorrectionBoundaries) {
  UltimateResistanceResult at26, at03;
  ComputePuLiquefiedSand(MakeInputs(2.6, 5.0, 10.0), at26, si_);  // p150 = 15
  ComputePuLiquefiedSand(MakeInputs(0.3, 5.0, 10.0), at03, si_);
  EXPECT_DOUBLE_EQ(at26.PuPlus, 15.0 * 9.240498605554532);
  EXPECT_DOUBLE_EQ(at03.PuPlus, 15.0 * (0.3 * 3.3333333333333335));
  EXPECT_NEAR(at03.PuPlus, 15.0, 1e-12);
}

// Hybrid: first pair the Rollins resistance, second pair the residual
// strength resistance min(Sr D (3 + γ'z/Sr + 0.5 z/D), 9 Sr D).
TEST_F(LiquefiedModelsTest, HybridLiquefiedSandTable) {
  struct Case {
    double D, z, gamma, q, sr, first, second;
  };
  const Case cases[] = {
      // z = 1: shallow 20 (3 + 8/20 + 0.5) = 78 < 180
      {1.0, 1.0, 8.0, 0.0, 20.0, 51.02679034360869, 78.0},
      // z = 5, q = 10: σ'v = 50 for Rollins (84), but γ'z = 40 for the residual:
      // shallow 20 (3 + 2 + 2.5) = 150 < 180
      {1.0, 5.0, 8.0, 10.0, 20.0, 84.0, 150.0},
      // z = 12, D = 0.8: shallow 20 0.8 (3 + 4.8 + 7.5) = 244.8 > deep 144
      {0.8, 12.0, 8.0, 0.0, 20.0, 15.0 * (3.81 * std::log(0.8) + 5.6), 144.0},
      // z = 0: 3 Sr D
      {1.0, 0.0, 8.0, 0.0, 20.0, 50.30020550035705, 60.0},
      // Sr = 0: the shallow value is NaN, the deep value 0 is taken; the
      // Rollins pair is unaffected (σ'v = 16, p150 = 13.445915087332015)
      {1.0, 2.0, 8.0, 0.0, 0.0, 75.29712448905927, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "D=" << k.D << " z=" << k.z << " Sr=" << k.sr);
    UltimateResistanceInputs in = MakeInputs(k.D, k.z, k.gamma, k.q);
    in.Sr = k.sr;
    in.J = 0.5;
    UltimateResistanceResult out;
    ComputePuHybridLiquefiedSand(in, out, si_);
    EXPECT_NEAR(out.PuPlus, k.first, Tol(k.first));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_NEAR(out.SPlus, k.second, Tol(k.second));
    EXPECT_EQ(out.SMinus, out.SPlus);
    EXPECT_GT(out.RollinsA, 0.0);
  }
}

TEST_F(LiquefiedModelsTest, NztaModelsTable) {
  // Crust: 9 Su D.
  for (const auto& [su, D, pu] : {std::tuple{30.0, 0.8, 216.0}, std::tuple{45.0, 0.8, 324.0}}) {
    UltimateResistanceInputs in = MakeInputs(D, 2.0, 9.0);
    in.Su = su;
    UltimateResistanceResult out;
    ComputePuNonLiquefiedCrust(in, out, si_);
    EXPECT_NEAR(out.PuPlus, pu, Tol(pu));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_EQ(out.SPlus, out.PuPlus);
    EXPECT_EQ(out.SMinus, out.PuPlus);
  }
  // Cohesionless: φ' = 30 gives Kp = 3, so Pu = 0.8 x 20 x 3 x 1.2 = 57.6;
  // φ' = 35 gives Kp = 3.690172332142665 and at σ'v = 50 Pu = 177.12827194284793.
  struct Cohesionless {
    double phi, z, gamma, q, kp, pu;
  };
  for (const Cohesionless& k :
       {Cohesionless{30.0, 2.0, 10.0, 0.0, 3.0, 57.6},
        Cohesionless{35.0, 4.0, 10.0, 10.0, 3.690172332142665, 177.12827194284793}}) {
    UltimateResistanceInputs in = MakeInputs(1.2, k.z, k.gamma, k.q);
    in.PhiDeg = k.phi;
    in.Phi = k.phi * 0.017453292519943295;
    in.AlphaC = 0.8;
    UltimateResistanceResult out;
    ComputePuNonLiquefiedCohesionless(in, out, si_);
    EXPECT_NEAR(out.PuPlus, k.pu, Tol(k.pu));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_EQ(out.SPlus, out.PuPlus);
    EXPECT_EQ(out.SMinus, out.PuPlus);
  }
  // Liquefied soils: Sr αL D.
  for (const auto& [sr, pu] : {std::pair{20.0, 1.5}, std::pair{35.0, 2.625}}) {
    UltimateResistanceInputs in = MakeInputs(1.5, 3.0, 8.0);
    in.Sr = sr;
    in.AlphaL = 0.05;
    UltimateResistanceResult out;
    ComputePuLiquefiedSoils(in, out, si_);
    EXPECT_NEAR(out.PuPlus, pu, Tol(pu));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_EQ(out.SPlus, out.PuPlus);
    EXPECT_EQ(out.SMinus, out.PuPlus);
  }
}

// A sloping ground changes only the printed angles of the liquefied sand.
TEST_F(LiquefiedModelsTest, SlopeLeavesResistanceUnchanged) {
  UltimateResistanceResult level, sloped;
  ComputePuLiquefiedSand(MakeInputs(1.0, 1.0, 8.0), level, si_);
  ComputePuLiquefiedSand(MakeInputs(1.0, 1.0, 8.0, 0.0, -12.0, 3.0), sloped, si_);
  EXPECT_EQ(sloped.PuPlus, level.PuPlus);
  EXPECT_EQ(sloped.PuMinus, level.PuMinus);
}

TEST_F(LiquefiedModelsTest, LiquefiedSandTraceWhole) {
  // σ'v = 8 x 5 + 10 = 50; zn = 5; A, B, C as in the table above.
  UltimateResistanceResult out;
  ComputePuLiquefiedSand(MakeInputs(1.0, 5.0, 8.0, 10.0, 5.0, -2.0), out, si_);
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "Liquefied Sand - Ultimate Lateral Resistance Calculation\r\r"
      "Node Depth (m) = 5.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 8.00000\r"
      "Effective Vertical Stress (kPa) = 50.00000\r"
      "Normalised Calculation Depth (m) = 5.00000\r"
      "Ground Surface Slope Angle (deg) = 5.00000\r"
      "Pile Batter Angle (deg) = -2.00000\r"
      "Effective Slope Angle (deg) = 3.00000\r"
      "A = 0.01531\r"
      "B = 3.41000\r"
      "C = 1.36711\r"
      "Pd - Pile diameter correction = 5.60000\r"
      "Pu (kN/m) = 84.00000";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

TEST_F(LiquefiedModelsTest, HybridTraceWhole) {
  UltimateResistanceInputs in = MakeInputs(1.0, 1.0, 8.0);
  in.Sr = 20.0;
  in.J = 0.5;
  UltimateResistanceResult out;
  ComputePuHybridLiquefiedSand(in, out, si_);
  // zn = 0.8: A = 3e-7 x 1.8^6.05 = 1.0508e-05, B = 2.8 x 1.8^0.11 = 2.98702,
  // C = 2.85 x 1.8^-0.41 = 2.23967; Pd = 5.6.
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "Hybrid Liquefied Sand - Ultimate Lateral Resistance Calculation\r\r"
      "Node Depth (m) = 1.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 8.00000\r"
      "Residual Undrained Shear Strength (kPa) = 20.00000\r"
      "Effective Vertical Stress (kPa) = 8.00000\r"
      "Normalised Calculation Depth (m) = 0.80000\r"
      "Ground Surface Slope Angle (deg) = 0.00000\r"
      "Pile Batter Angle (deg) = 0.00000\r"
      "Effective Slope Angle (deg) = 0.00000\r"
      "A = 0.00001\r"
      "B = 2.98702\r"
      "C = 2.23967\r"
      "Pd - Pile diameter correction = 5.60000\r"
      "Pu (kN/m) based on Frank and Rollins (2013) = 51.02679\r"
      "Pu (kN/m) based on Wang and Reese (1998) = 78.00000";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

// English display units convert every value with a unit; the NZTA 553 crust.
TEST_F(LiquefiedModelsTest, CrustTraceInEnglishUnits) {
  UnitTable english;
  SetUnitTable(2, english);  // any system but 1 is English
  UltimateResistanceInputs in = MakeInputs(0.8, 5.0, 8.0);
  in.Su = 30.0;
  UltimateResistanceResult out;
  ComputePuNonLiquefiedCrust(in, out, english);
  // 5 m = 16.40420 ft; 8 kN/m³ x 6.365880354264159 = 50.92704 lbf/ft³;
  // 40 kPa x 20.88543423315013 = 835.41737 lbf/ft²; 30 kPa = 626.56303 lbf/ft²;
  // Pu = 9 x 30 x 0.8 = 216 kN/m x 0.06852176585679176 = 14.80070 kip/ft.
  const std::string uw = english.UnitWeightLabel.Trimmed();
  const std::string stress = english.StressLabel.Trimmed();
  const std::string expected =
      "Non-liquefied Crust for Cohesive Soils (NZTA 553) - Ultimate Lateral Resistance "
      "Calculation\r\r"
      "Calculation Depth (ft) = 16.40420\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 50.92704\r"
      "Effective Vertical Stress (" +
      stress +
      ") = 835.41737\r"
      "Undrained Shear Strength (" +
      stress +
      ") = 626.56303\r"
      "Pu (kip/ft) = 14.80070";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
  EXPECT_NEAR(out.PuPlus, 216.0, 1e-12);  // results stay SI
}

}  // namespace
}  // namespace quelmar
