// Ultimate resistance of the rock models, called directly.
//
// Expected numbers are the published formulas evaluated in double precision
// outside the code (python3, math module):
//   Weak rock (Reese 1997): α = 1 - RQD/150; Pu = α qur D 1000 (1 + 1.4 z/D)
//     for z <= 3D, α qur D 5200 beyond; kir = min(500, 100 + 400 z/(3D));
//     yA = (Pu / (2 Eir kir (krm D)^0.25))^(4/3).
//   Strong rock: 500 qu D.   Fragio: min((100 qu z/D + 300 qu) D, 900 qu D).
//   Massive rock (Liang et al.): Hoek-Brown mb, s, a -> equivalent c', φ at
//     σ3 = σ'v/3, then min(wedge, flow) as written out in the model.
//   Weak carbonate rock (Abbs): peak min(2.83 ca z + (γ'z + 2 ca) D, 11 c D);
//     residual 0.9 min(Pst, Psd) of the sand wedge with the residual angle.
#include <gtest/gtest.h>

#include "pu_test_support.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "model/unit_table.h"
#include "pycurves/py_curve_evaluation.h"
#include "pycurves/rock_models.h"

namespace quelmar {
namespace {

using namespace pu_test;

class RockModelsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUnitTable(1, si_); }  // unit system 1: SI
  UnitTable si_;
};

TEST_F(RockModelsTest, WeakRockTable) {
  struct Case {
    double qu, D, rqd, krm, eir, z, pu, yA;
  };
  const Case cases[] = {
      // Worked example: α = 2/3; z = 1: Pu = 2/3 5 1000 2.4 = 8000, kir = 233.333
      {5.0, 1.0, 50.0, 0.0005, 1e6, 1.0, 8000.0, 5.569133217015159e-06},
      // z = 3 D: both branches give 17333.3, kir = 500
      {5.0, 1.0, 50.0, 0.0005, 1e6, 3.0, 17333.333333333332, 5.651791307076777e-06},
      // z beyond 3 D: 5200 α qur D, kir stays 500
      {5.0, 1.0, 50.0, 0.0005, 1e6, 4.5, 17333.333333333332, 5.651791307076779e-06},
      // α = 5/6, D = 0.8, z = 0.6: Pu = 5/6 2 800 2.05 = 2733.33, kir = 200
      {2.0, 0.8, 25.0, 0.0002, 5e5, 0.6, 2733.333333333333, 6.0188031803411975e-06},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "z=" << k.z << " D=" << k.D);
    UltimateResistanceInputs in = MakeInputs(k.D, k.z, 10.0);
    in.Qu = k.qu;
    in.Rqd = k.rqd;
    in.Krm = k.krm;
    in.Eir = k.eir;
    UltimateResistanceResult out;
    ComputePuWeakRock(in, out, si_);
    ExpectAllFour(out, k.pu);
    EXPECT_NEAR(out.Yref, k.yA, 1e-9 * k.yA);
  }
}

// The reference deflection the weak rock's routine writes is where its
// curve's straight part p = Eir kir y meets the quarter-power part
// 0.5 Pu (y / yrm)^0.25: the springs take the curve as linear up to it.
// Hand values (python3) of the published curve at half, once and four
// times yA, at yrm, 16 yrm and beyond, for the first and last rows above.
TEST_F(RockModelsTest, WeakRockCurveIsStraightUpToItsReferenceDeflection) {
  struct Case {
    double qu, D, rqd, krm, eir, z;
    double half, atYA, fourTimes, atYrm, plateau;
  };
  const Case cases[] = {
      {5.0, 1.0, 50.0, 0.0005, 1e6, 1.0, 649.7322086517687, 1299.4644173035367, 1837.720202771913,
       4000.0000000000005, 8000.000000000001},
      {2.0, 0.8, 25.0, 0.0002, 5e5, 0.6, 300.94015901706, 601.8803180341198, 851.1873086892839,
       1366.6666666666667, 2733.3333333333335},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "z=" << k.z << " D=" << k.D);
    UltimateResistanceInputs in = MakeInputs(k.D, k.z, 10.0);
    in.Qu = k.qu;
    in.Rqd = k.rqd;
    in.Krm = k.krm;
    in.Eir = k.eir;
    UltimateResistanceResult out;
    ComputePuWeakRock(in, out, si_);
    const PyMaterialParameters parameters{20.0, k.qu, k.krm, k.eir, k.rqd, 14.0, 0.0, 0.0};
    PyDirectionResistances r;
    r.PuPositive = r.PuNegative = r.SPositive = r.SNegative = out.PuPlus;
    const auto p = [&](double y) {
      return EvaluatePyCurve(1, k.D, k.z, parameters, 1e6, 10.0, r, UserPyPoints{}, 1.0, y);
    };
    const double yA = out.Yref;
    const double yrm = k.krm * k.D;
    const std::pair<double, double> table[] = {{0.5 * yA, k.half},      {yA, k.atYA},
                                               {4.0 * yA, k.fourTimes}, {yrm, k.atYrm},
                                               {16.0 * yrm, k.plateau}, {20.0 * yrm, k.plateau}};
    for (const auto& [y, expected] : table) EXPECT_NEAR(p(y), expected, 1e-11 * expected) << y;
    // The straight part's modulus reaches to yA and no further.
    const double kir = std::min(500.0, 100.0 + 400.0 * k.z / (3.0 * k.D));
    EXPECT_NEAR(p(yA) / yA, k.eir * kir, 1e-11 * k.eir * kir);
    EXPECT_LT(p(1.01 * yA), k.eir * kir * 1.01 * yA);
  }
}

TEST_F(RockModelsTest, StrongRockIsHalfTheStrengthTimesDiameter) {
  for (const auto& [qu, D, z] : {std::tuple{4.0, 1.2, 1.0}, std::tuple{10.0, 0.5, 6.0}}) {
    UltimateResistanceInputs in = MakeInputs(D, z, 12.0);
    in.Qu = qu;
    UltimateResistanceResult out;
    ComputePuStrongRock(in, out, si_);
    ExpectAllFour(out, 500.0 * qu * D);  // 2400 and 2500 kN/m
  }
}

TEST_F(RockModelsTest, WeakCalcareousRockTable) {
  // qu = 2 MPa, D = 1: Pus = 200 z + 600 (the constant gives 600.0000000000001
  // at z = 0), Pud = 1800; they meet at z = 6.
  struct Case {
    double z, pu;
  };
  for (const Case& k :
       {Case{0.0, 600.0000000000001}, Case{3.0, 1200.0}, Case{6.0, 1800.0}, Case{8.0, 1800.0}}) {
    SCOPED_TRACE(testing::Message() << "z=" << k.z);
    UltimateResistanceInputs in = MakeInputs(1.0, k.z, 10.0);
    in.Qu = 2.0;
    UltimateResistanceResult out;
    ComputePuWeakCalcareousRock(in, out, si_);
    ExpectAllFour(out, k.pu);
  }
  UltimateResistanceInputs top = MakeInputs(1.0, 0.0, 10.0);
  top.Qu = 2.0;
  UltimateResistanceResult out;
  ComputePuWeakCalcareousRock(top, out, si_);
  EXPECT_EQ(out.PuPlus, 600.0000000000001);  // 300.00000000000006 x 2, one ulp above 600
}

TEST_F(RockModelsTest, MassiveRockTable) {
  struct Case {
    double qu, mi, gsi, D, z, gamma, q, slope, pu;
  };
  const Case cases[] = {
      // Worked example (level): flow governs, Pus = 9828.32, Pud = 1665.18
      {10.0, 10.0, 50.0, 1.0, 2.0, 12.0, 0.0, 0.0, 1665.1757475637517},
      // Same with ±15 degrees: Pus drops to 9772.08, the flow value still governs
      {10.0, 10.0, 50.0, 1.0, 2.0, 12.0, 0.0, 15.0, 1665.1757475637517},
      // GSI = 20 (a = 0.55), z = 0.5: the wedge governs (Pud = 336.00187)
      {1.0, 8.0, 20.0, 1.0, 0.5, 12.0, 0.0, 0.0, 140.89514547657114},
      // ... and a slope of 10 degrees lowers it equally for both directions
      {1.0, 8.0, 20.0, 1.0, 0.5, 12.0, 0.0, 10.0, 140.50050194791328},
      {1.0, 8.0, 20.0, 1.0, 0.5, 12.0, 0.0, -10.0, 140.50050194791328},
      // GSI = 20, z = 3: the flow governs (Pus = 885.90239)
      {1.0, 8.0, 20.0, 1.0, 3.0, 12.0, 0.0, 0.0, 405.79460957337693},
      // A surcharge of 20 kPa near the top (σ'v = 26): c' = 1.66411,
      // φ' = 44.583°, and the surcharge lifts the tension crack above the
      // rock (zt = 2 c'/(√Ka γ') - q/γ' = -1.00391), so the active pressure
      // acts over the whole depth (C5 = 3.16053) and the wedge governs
      // (Pud = 386.49133). Without the surcharge's part of zt, C5 would be 0
      // and Pus 331.49, on the unsafe side.
      {1.0, 8.0, 20.0, 1.0, 0.5, 12.0, 20.0, 0.0, 328.3249104319989},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "GSI=" << k.gsi << " z=" << k.z << " q=" << k.q << " slope=" << k.slope);
    UltimateResistanceInputs in = MakeInputs(k.D, k.z, k.gamma, k.q, k.slope);
    in.Qu = k.qu;
    in.Mi = k.mi;
    in.Gsi = k.gsi;
    UltimateResistanceResult out;
    ComputePuMassiveRock(in, out, si_);
    EXPECT_NEAR(out.PuPlus, k.pu, 1e-8 * k.pu);
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_EQ(out.SPlus, out.PuPlus);
    EXPECT_EQ(out.SMinus, out.PuPlus);
  }
}

// a = 0.65 - 0.005 GSI below GSI 25 only: GSI exactly 25 takes a = 0.5.
TEST_F(RockModelsTest, MassiveRockExponentSwitchesAtGsi25) {
  UltimateResistanceInputs in = MakeInputs(1.0, 2.0, 12.0);
  in.Qu = 10.0;
  in.Mi = 10.0;
  in.Gsi = 25.0;
  UltimateResistanceResult out;
  ComputePuMassiveRock(in, out, si_);
  EXPECT_NE(std::string(out.Trace.View()).find("\ra = 0.50000\r"), std::string::npos);
  in.Gsi = 20.0;
  ComputePuMassiveRock(in, out, si_);
  EXPECT_NE(std::string(out.Trace.View()).find("\ra = 0.55000\r"), std::string::npos);
}

TEST_F(RockModelsTest, WeakCarbonateRockTable) {
  struct Case {
    double ca, c, phiDeg, z, peak, residual;
  };
  const Case cases[] = {
      // UCS 400 kPa at the layer top, 100 kPa/m: node 1 m down, ca = 500 x mean
      // strength (0.45 MPa) = 225, c = 250; Pct = 2.83 225 + (10 + 450) = 1096.75
      // < Pcd = 2750; residual 0.9 Pst = 0.9 x 32.76133 (Psd = 156.84583)
      {225.0, 250.0, 25.0, 1.0, 1096.75, 29.48519848636948},
      // node 4 m down: ca = 300, c = 400; Pct = 4036 < Pcd = 4400; Pst = 277.21479
      {300.00000000000006, 400.0, 25.0, 4.0, 4036.000000000001, 249.49331205093483},
      // node 6 m down: ca = 350, c = 500; Pct = 6703 > Pcd = 5500; Pst = 561.99165
      {350.0, 500.0, 25.0, 6.0, 5500.0, 505.79248618185926},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "z=" << k.z);
    UltimateResistanceInputs in = MakeInputs(1.0, k.z, 10.0, 0.0, 5.0);  // slope ignored
    in.ca = k.ca;
    in.c = k.c;
    in.PhiDeg = k.phiDeg;
    in.Phi = k.phiDeg * 0.017453292519943295;
    UltimateResistanceResult out;
    ComputePuWeakCarbonateRock(in, out, si_);
    EXPECT_NEAR(out.PuPlus, k.peak, Tol(k.peak));
    EXPECT_EQ(out.PuMinus, out.PuPlus);
    EXPECT_NEAR(out.SPlus, k.residual, Tol(k.residual));
    EXPECT_EQ(out.SMinus, out.SPlus);
  }
  // A residual friction angle of 0 leaves no residual resistance.
  UltimateResistanceInputs in = MakeInputs(1.0, 1.0, 10.0);
  in.ca = 200.0;
  in.c = 200.0;
  UltimateResistanceResult out;
  ComputePuWeakCarbonateRock(in, out, si_);
  EXPECT_NEAR(out.PuPlus, 976.0, Tol(976.0));
  EXPECT_NEAR(out.SPlus, 0.0, 1e-12);
}

TEST_F(RockModelsTest, WeakRockTraceWhole) {
  UltimateResistanceInputs in = MakeInputs(1.0, 1.0, 10.0);
  in.Qu = 5.0;
  in.Rqd = 50.0;
  in.Krm = 0.0005;
  in.Eir = 1e6;
  UltimateResistanceResult out;
  ComputePuWeakRock(in, out, si_);
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "Weak Rock Reese - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 1.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 10.00000\r"
      "Effective Vertical Stress (kPa) = 10.00000\r"
      "UCS (kPa) = 5000.00000\r"
      "RQD = 50.00000\r"
      "Alpha - strength reduction factor = 0.66667\r"
      "Yrm = 5.00000E-04\r"
      "YA = 5.56913E-06\r"
      "Eir = 1.00000E+06\r"
      "krm = 5.00000E-04\r"
      "Pu (kN/m) = 8000.00000";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

TEST_F(RockModelsTest, MassiveRockTraceWhole) {
  // The worked example; intermediate values from the same evaluation.
  UltimateResistanceInputs in = MakeInputs(1.0, 2.0, 12.0);
  in.Qu = 10.0;
  in.Mi = 10.0;
  in.Gsi = 50.0;
  UltimateResistanceResult out;
  ComputePuMassiveRock(in, out, si_);
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "Massive Rock - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 2.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 12.00000\r"
      "Effective Vertical Stress (kPa) = 24.00000\r"
      "UCS (kPa) = 10000.00000\r"
      "GSI = 50.00000\r"
      "mb = 1.67677\r"
      "s = 0.00387\r"
      "a = 0.50000\r"
      "Effective cohesion, c' = 88.49075\r"
      "Effective friction angle, Phi' = 58.55452\r"
      "Limiting Pressure, PL (kPa) = 912.26652\r"
      "Peak firction resistance (kPa) = 1423.02495\r"
      "Ka = 0.07925\r"
      "Active earth pressure (kPa) = 0.00000\r"
      "Pus (kN/m) = 9828.32468\r"
      "Pud (kN/m) = 1665.17575\r"
      "Pu (kN/m) = 1665.17575\r"
      "C1 = 744.21224\r"
      "C2 = 7871.00791\r"
      "C3 = 3022.63889\r"
      "C4 = 14.35402\r"
      "C5 = 0.00000\r"
      "Pile Diameter (m) = 1.00000";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

}  // namespace
}  // namespace quelmar
