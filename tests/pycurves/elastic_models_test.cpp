// Ultimate resistance of the elastic-plastic sand, elastic subgrade,
// user-defined and c-phi models, called directly.
//
// Expected numbers are the published formulas evaluated in double precision
// outside the code (python3, math module):
//   Elastic-plastic sand: sand wedge with the sloping-ground active pressure
//     Ka = cos θ (cos θ - √(cos²θ - cos²φ)) / (cos θ + √(...)), the slope
//     factors r1 = T/(1+T), r2 = T/(1-T) with T = tan θ tan(45° + φ/2), the
//     flow value Psd = (0.4 tan φ D tan⁴β + Ka D (tan⁸β - 1)) σ'v, and
//     A = max(3 - 0.8 z/D, 0.9).
//   Elastic subgrade: 0.1 Kh D².
//   C-phi: Puc = min((J z/D + γ'z/c' + 3) c' D, 9 c' D); Pu,phi = level sand
//     wedge; A from the Reese sand chart (static at z/D = 2: 1.48, cyclic 1.03;
//     at z/D = 0.5: 2.48 and 0.93); Pm = 1.5 Pu,phi + Puc; Pu = A Pu,phi;
//     m = (Pu - Pm)/(0.0208333 D); n = Pm/(|m| ym); S = Pm ym^(-1/n);
//     yk = (S/(Ki z))^(n/(n-1)).
//   The same evaluation reproduces the worked c-phi figures for A = 0.9
//   (Pu = 116.821, m = -6618.28, n = 2.30908, S = 1500.04, yk = 0.00305323)
//   and A = 2 (Pu = 259.603, m = 235.236, n = 64.965, yk = 0.00627249).
#include <gtest/gtest.h>

#include "pu_test_support.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "model/unit_table.h"
#include "pycurves/elastic_models.h"

namespace quelmar {
namespace {

using namespace pu_test;

UltimateResistanceInputs SandInputs(double phiDeg, double D, double z, double gamma, double q,
                                    double slope, double batter = 0.0, int N = 1) {
  UltimateResistanceInputs in = MakeInputs(D, z, gamma, q, slope, batter, N);
  in.PhiDeg = phiDeg;
  in.Phi = phiDeg * 0.017453292519943295;
  return in;
}

UltimateResistanceInputs CphiInputs(double c, double phiDeg, double ki, double D, double z,
                                    double gamma, double q, int N) {
  UltimateResistanceInputs in = MakeInputs(D, z, gamma, q, 0.0, 0.0, N);
  in.c = c;
  in.PhiDeg = phiDeg;
  in.Phi = phiDeg * 0.017453292519943295;
  in.Ki = ki;
  in.J = 0.5;
  return in;
}

class ElasticModelsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUnitTable(1, si_); }  // unit system 1: SI
  UnitTable si_;
};

TEST_F(ElasticModelsTest, ElasticPlasticSandTable) {
  struct Case {
    double phi, D, z, gamma, q, slope, batter;
    int N;
    double puPlus, puMinus;
  };
  const Case cases[] = {
      // Worked example, level: Pst = 63.8963 < Psd = 537.935, A = 2.2
      {35, 1, 1, 10, 0, 0, 0, 1, 140.57185551008243, 140.57185551008243},
      // ... the load cycle number plays no part
      {35, 1, 1, 10, 0, 0, 0, 2, 140.57185551008243, 140.57185551008243},
      // Worked example, θ = +10: Pst_r1 = 43.6366, Pst_r2 = 109.617, Psd = 557.781
      {35, 1, 1, 10, 0, 10, 0, 1, 96.00045083036574, 241.15668724839279},
      // θ = -10 swaps the directions; slope and batter add up
      {35, 1, 1, 10, 0, -10, 0, 1, 241.15668724839279, 96.00045083036574},
      {35, 1, 1, 10, 0, 4, 6, 1, 96.00045083036574, 241.15668724839279},
      // z = 5 D: As = -1, A = 0.9; Pst = 913.571
      {35, 1, 5, 10, 0, 0, 0, 1, 822.2138940363344, 822.2138940363344},
      // φ' = 30, D = 0.8, z = 2.5, q = 5: σ'v = 27.5, As = 0.5 -> A = 0.9; Pst = 190.096
      {30, 0.8, 2.5, 9, 5, 0, 0, 1, 171.0867190151104, 171.0867190151104},
      // θ = 27 (T = 0.979 < 1): Pst_r2 = 2.89e6 so Psd = 753.489 governs the
      // strengthened direction
      {35, 1, 1, 10, 0, 27, 0, 1, 57.18687209474108, 1657.675299282833},
      // θ = 30 (T = 1.109 >= 1): the strengthened wedge is unbounded, Psd = 852.681
      {35, 1, 1, 10, 0, 30, 0, 1, 51.99775325707963, 1875.8975464311895},
      // θ = 40 >= φ': held at 0.99 φ = 34.65 degrees (T = 1.328); Psd = 1299.72
      {35, 1, 1, 10, 0, 40, 0, 1, 41.301101072576145, 2859.387808750958},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "phi=" << k.phi << " z=" << k.z << " slope=" << k.slope
                                    << "+" << k.batter << " N=" << k.N);
    UltimateResistanceResult out;
    ComputePuElasticPlasticSand(SandInputs(k.phi, k.D, k.z, k.gamma, k.q, k.slope, k.batter, k.N),
                                out, si_);
    EXPECT_NEAR(out.PuPlus, k.puPlus, Tol(k.puPlus));
    EXPECT_NEAR(out.PuMinus, k.puMinus, Tol(k.puMinus));
    EXPECT_EQ(out.SPlus, out.PuPlus);
    EXPECT_EQ(out.SMinus, out.PuMinus);
  }
}

// Every slope gives finite, non-negative resistances, the strengthened
// direction never below the weakened one, and no jump where the strengthened
// wedge stops closing (tan θ tan(45° + φ/2) = 1 at θ = 27.5° for φ' = 35).
TEST_F(ElasticModelsTest, ElasticPlasticSandSlopeLimits) {
  for (double slope = -60.0; slope <= 60.0; slope += 0.5) {
    SCOPED_TRACE(testing::Message() << "slope=" << slope);
    UltimateResistanceResult out;
    ComputePuElasticPlasticSand(SandInputs(35, 1, 1, 10, 0, slope), out, si_);
    EXPECT_TRUE(std::isfinite(out.PuPlus));
    EXPECT_TRUE(std::isfinite(out.PuMinus));
    EXPECT_GT(out.PuPlus, 0.0);
    EXPECT_GT(out.PuMinus, 0.0);
    if (slope > 0) {
      EXPECT_LE(out.PuPlus, out.PuMinus);
    } else if (slope < 0) {
      EXPECT_GE(out.PuPlus, out.PuMinus);
    }
  }
  UltimateResistanceResult below, above;
  ComputePuElasticPlasticSand(SandInputs(35, 1, 1, 10, 0, 27.499999), below, si_);
  ComputePuElasticPlasticSand(SandInputs(35, 1, 1, 10, 0, 27.500001), above, si_);
  EXPECT_NEAR(below.PuMinus, above.PuMinus, 1e-3);
  EXPECT_NEAR(below.PuPlus, above.PuPlus, 1e-3);
  // Past the limit the trace shows the strengthened wedge as unbounded and the
  // flow value (852.68070 at θ = 30) as that direction's Pc.
  UltimateResistanceResult steep;
  ComputePuElasticPlasticSand(SandInputs(35, 1, 1, 10, 0, 30), steep, si_);
  const std::string trace(steep.Trace.View());
  EXPECT_NE(trace.find("\rPst - Negative Movement Direction (kN/m) = Inf\r"), std::string::npos);
  EXPECT_NE(trace.find("\rPc - Negative Movement Direction (kN/m) = 852.68070\r"),
            std::string::npos);
}

TEST_F(ElasticModelsTest, ElasticPlasticSandWorkedExampleLines) {
  UltimateResistanceResult out;
  ComputePuElasticPlasticSand(SandInputs(35, 1, 1, 10, 0, 0), out, si_);
  const std::string trace(out.Trace.View());
  for (const char* line :
       {"\rKa = 0.27099\r", "\rKp = 3.69017\r", "\rK0 = 0.40000\r", "\rPst (kN/m) = 63.89630\r",
        "\rPsd (kN/m) = 537.93453\r", "\rPc (kN/m) = 63.89630\r", "\rAsc = 2.20000\r",
        "\rPu - Postive Movement Direction (kN/m) = 140.57186\r",
        "\rPu - Negative Movement Direction (kN/m) = 140.57186 "}) {
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  }
  // As is printed unclamped at z = 5 D.
  ComputePuElasticPlasticSand(SandInputs(35, 1, 5, 10, 0, 0), out, si_);
  EXPECT_NE(std::string(out.Trace.View()).find("\rAsc = -1.00000\r"), std::string::npos);
}

TEST_F(ElasticModelsTest, ElasticPlasticSandSlopedTraceWhole) {
  UltimateResistanceResult out;
  ComputePuElasticPlasticSand(SandInputs(35, 1, 1, 10, 0, 10), out, si_);
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "Elastic-Plastic Sand - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 1.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 10.00000\r"
      "Effective Vertical Stress (kPa) = 10.00000\r"
      "Effective Friction Angle (deg) = 35.00000\r"
      "Ground Surface Slope Angle (deg) = 10.00000\r"
      "Pile Batter Angle (deg) = 0.00000\r"
      "Effective Slope Angle (deg) = 10.00000\r"
      "Ka = 0.28175\r"
      "Kp = 3.54923\r"
      "K0 = 0.40000\r"
      "Pst - Positive Movement Direction (kN/m) = 43.63657\r"
      "Pst - Negative Movement Direction (kN/m) = 109.61668\r"
      "Psd = 557.78100\r"
      "Pc - Postive Movement Direction (kN/m) = 43.63657\r"
      "Pc - Negative Movement Direction (kN/m) = 109.61668\r"
      "Asc = 2.20000\r"
      "Pu - Postive Movement Direction (kN/m) = 96.00045\r"
      "Pu - Negative Movement Direction (kN/m) = 241.15669";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

TEST_F(ElasticModelsTest, SubgradeAndUserCurve) {
  // 0.1 Kh D²: 0.1 x 20000 x 0.36 = 720; with Kh = 30000, 1080.
  for (const auto& [kh, pu] : {std::pair{20000.0, 720.0}, std::pair{30000.0, 1080.0}}) {
    UltimateResistanceInputs in = MakeInputs(0.6, 2.0, 9.0);
    in.Kh = kh;
    UltimateResistanceResult out;
    ComputePuElasticSubgrade(in, out, si_);
    EXPECT_NEAR(out.PuPlus, pu, Tol(pu));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_EQ(out.SPlus, out.PuPlus);
    EXPECT_EQ(out.SMinus, out.PuPlus);
  }
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  UltimateResistanceInputs in = MakeInputs(0.6, 2.0, 9.0);
  in.Kh = 20000.0;
  UltimateResistanceResult out;
  ComputePuElasticSubgrade(in, out, si_);
  EXPECT_EQ(std::string(out.Trace.View()),
            Padded("Elastic Soils - Ultimate Lateral Resistance Calculation\r\r"
                   "Calculation Depth (m) = 2.00000\r"
                   "Average Effective Unit Weight (" +
                   uw +
                   ") = 9.00000\r"
                   "Effective Vertical Stress (kPa) = 18.00000\r"
                   "Elastic subgrade modulus (" +
                   uw +
                   ") = 20000.00000\r"
                   "Pu (kN/m) for 10% Pile Diameter = 720.00000"));

  // The user curve's Pu at the depth passes through to all four.
  for (double pu : {150.0, 37.5}) {
    UltimateResistanceInputs user = MakeInputs(0.6, 2.0, 9.0, 0.0, 8.0);
    user.PuUser = pu;
    ComputePuUserCurve(user, out, si_);
    EXPECT_EQ(out.PuPlus, pu);
    EXPECT_EQ(out.PuMinus, pu);
    EXPECT_EQ(out.SPlus, pu);
    EXPECT_EQ(out.SMinus, pu);
  }
  EXPECT_NE(std::string(out.Trace.View()).find("\rPu (kN/m) = 37.50000 "), std::string::npos);
}

TEST_F(ElasticModelsTest, CphiSoilTable) {
  struct Case {
    double c, z;
    int N;
    double pm, pu, yk;
  };
  const Case cases[] = {
      // Worked example soil: Puc = 60, Pu,phi = 129.802, Pm = 254.702; static A = 1.48
      {10, 2, 1, 254.70227298434946, 192.10624267789146, 0.005031626873442316},
      // cyclic A = 1.03
      {10, 2, 2, 254.70227298434946, 133.69556078258663, 0.0035300132505751702},
      // a load cycle number below 1 is static loading
      {10, 2, 0, 254.70227298434946, 192.10624267789146, 0.005031626873442316},
      // z = 0.5: Puc = 37.5, Pu,phi = 18.1126; A = 2.48 static, 0.93 cyclic
      {10, 0.5, 1, 64.66889206152183, 44.91923487504942, 0.004761752526251641},
      {10, 0.5, 2, 64.66889206152183, 16.844713078143535, 0.001640817364046308},
      // z = 0: Pm = 3 c' D = 30, Pu = 0, yk = 1e-8
      {10, 0, 1, 30.0, 0.0, 1e-8},
      // c' = 0: Puc,s is NaN, Puc = Puc,d = 0, Pm = 1.5 Pu,phi
      {0, 2, 1, 1.5 * 129.80151532289963, 192.10624267789146, -1.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "c=" << k.c << " z=" << k.z << " N=" << k.N);
    UltimateResistanceResult out;
    ComputePuCphiSoil(CphiInputs(k.c, 30, 20000, 1, k.z, 10, 0, k.N), out, si_);
    EXPECT_NEAR(out.PuPlus, k.pm, Tol(k.pm));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_NEAR(out.SPlus, k.pu, Tol(k.pu));
    EXPECT_EQ(out.SMinus, out.SPlus);
    if (k.yk > 0) {
      EXPECT_NEAR(out.Yref, k.yk, 1e-9 * k.yk);
    }
  }
}

// n = 1 turns the parabola into a straight line through the origin; the
// bend then sits at ym instead of (S / (Ki z))^(n/(n-1)) overflowing.
// With σ'v = -20 (z = 2, q = -40): Pu,phi = Psd = -574.90255, Pu = 1.48 x that
// = -850.85578; c' = 1061.4442352862975 gives Puc,s = 4265.77694 and
// Pm = 3403.42311 = -4 Pu, so n = Pm / (0.8 |Pu - Pm|) = 1 (to one ulp), and
// the unguarded yk = 5.105^(4.5e15) would be infinite.
TEST_F(ElasticModelsTest, CphiSoilStraightParabolaTakesYm) {
  UltimateResistanceResult out;
  ComputePuCphiSoil(CphiInputs(1061.4442352862975, 30, 20000, 1, 2, 10, -40, 1), out, si_);
  EXPECT_NEAR(out.PuPlus, 3403.4231120727122, 1e-8);
  EXPECT_NEAR(out.SPlus, -850.8557780181781, 1e-8);
  EXPECT_EQ(out.Yref, 0.016666666666666666);
  EXPECT_NE(std::string(out.Trace.View()).find("\rn = 1.00000\r"), std::string::npos);
}

// A flat straight part (Pu = Pm) puts yk at ym without computing n and S.
TEST_F(ElasticModelsTest, CphiSoilFlatStraightPartTakesYm) {
  // z = 0: Pu,phi = 0 and Pu = 0; c' chosen 0 too, so Pm = 0 and m = 0.
  UltimateResistanceResult out;
  ComputePuCphiSoil(CphiInputs(0, 30, 20000, 1, 0, 10, 0, 1), out, si_);
  EXPECT_EQ(out.PuPlus, 0.0);
  EXPECT_EQ(out.SPlus, 0.0);
  EXPECT_EQ(out.Yref, 0.016666666666666666);
}

TEST_F(ElasticModelsTest, CphiSoilTraceWhole) {
  UltimateResistanceResult out;
  ComputePuCphiSoil(CphiInputs(10, 30, 20000, 1, 2, 10, 0, 1), out, si_);
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "c-phi soils - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 2.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 10.00000\r"
      "Effective Vertical Stress (kPa) = 20.00000\r"
      "Effective cohesion (kPa) = 10.00000\r"
      "Residual Friction Angle (deg) = 30.00000\r"
      "Puc,s (kN/m) = 60.00000\r"
      "Puc,d (kN/m) = 90.00000\r"
      "Puc = min[(Puc,s), (Puc,d)]\r"
      "Pm (kN/m) = 1.5 x Pu,phi + Puc = 254.70227\r"
      "Pu,phi-s (kN/m) = 129.80152\r"
      "Pu,phi-d (kN/m) = 574.90255\r"
      "Pu,phi = min[(Pu,phi-s), (Pu,phi-d)]\r"
      "Pu (kN/m) = A x Pu,phi = 192.10624\r"
      "m = -3004.60945\r"
      "n = 5.08623\r"
      "S = 569.68373\r"
      "ym (m) = 0.01667\r"
      "yu (m) = 0.03750\r"
      "yk (m) = 0.00503\r"
      "A Parameter = 1.48000";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

}  // namespace
}  // namespace quelmar
