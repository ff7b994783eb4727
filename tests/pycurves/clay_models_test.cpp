// Ultimate resistance of the clay models, checked against hand evaluations
// of the published formulas (Matlock / API soft clay, Reese stiff clay):
//   soft clay   Pus = (3 + γ'z/c + Jz/D)·c·D, Pud = 9cD, Xr = 6Dc/(γ'D + Jc),
//               Pu = min(F·Pus, Pud); cyclic Pu' = 0.72 Pu and S = Pu'·z/Xr
//   stiff clay without water  Pus = ca·D·(3 + γ'z/ca + Jz/D), Pud = 9cD
//   stiff clay with water     Pct = 2caD + γ'Dz + 2.83ca·z, Pcd = 11cD,
//               static r = 1.225√A − 0.75A − 0.411, cyclic
//               r = 0.936A − 0.102·(4.1·As·yref)/(D·ε50), S = r·Pc
//   slope factors  Fdown = 1/(1 + tan b), Fup = cos b / (√2·cos(π/4 + b))
// The numbers beside each case were worked out by hand (and cross-checked
// with a short python evaluation of the same formulas).
#include <gtest/gtest.h>

#include "pu_test_support.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/unit_table.h"
#include "pycurves/clay_models.h"

namespace quelmar {
namespace {

using namespace pu_test;

// The common inputs as the dispatch prepares them.
UltimateResistanceInputs Common(double D, double z, double gamma, double q, int n,
                                double slope = 0.0, double batter = 0.0) {
  return MakeInputs(D, z, gamma, q, slope, batter, n);
}

void ExpectResult(const UltimateResistanceResult& r, double puPlus, double puMinus, double sPlus,
                  double sMinus, const std::string& what) {
  const double tol = 1e-9 * (1.0 + std::fabs(puPlus) + std::fabs(puMinus));
  EXPECT_NEAR(r.PuPlus, puPlus, tol) << what;
  EXPECT_NEAR(r.PuMinus, puMinus, tol) << what;
  EXPECT_NEAR(r.SPlus, sPlus, tol) << what;
  EXPECT_NEAR(r.SMinus, sMinus, tol) << what;
}

TEST(ClaySlopeFactors, LevelSlopedAndCancelling) {
  double fp = 0, fm = 0;
  ComputeClaySlopeFactors(0.0, 0.0, fp, fm);
  EXPECT_EQ(fp, 1.0);
  EXPECT_EQ(fm, 1.0);
  ComputeClaySlopeFactors(1e-9, 1e-9 * 0.017453292519943295, fp, fm);
  EXPECT_EQ(fp, 1.0);
  EXPECT_EQ(fm, 1.0);
  // β = +10°: 1/(1 + tan 10°) and cos 10° / (√2 cos 55°).
  const double b10 = 10.0 * 0.017453292519943295;
  ComputeClaySlopeFactors(10.0, b10, fp, fm);
  EXPECT_NEAR(fp, 0.8501037691048549, 1e-15);
  EXPECT_NEAR(fm, 1.214074003371057, 1e-15);
  ComputeClaySlopeFactors(-10.0, b10, fp, fm);
  EXPECT_NEAR(fp, 1.214074003371057, 1e-15);
  EXPECT_NEAR(fm, 0.8501037691048549, 1e-15);
}

TEST(ClaySlopeFactors, SteepSlopesGiveBoundedNonNegativeResistance) {
  // From 45° on cos(π/4 + b) ≤ 0 and the uphill factor is unbounded: the
  // deep resistance 9cD caps that direction. From 90° on the downhill factor
  // reaches its limit 0. Never a negative or infinite Pu.
  // D = 1, c = 50, γ' = 8, J = 0.5, z = 2: Pus = (3 + 0.32 + 1)·50 = 216,
  // Pud = 450; at β = 50° F+ = 1/(1 + tan 50°) = 0.4562682..., Pu+ = 98.5539...
  struct Case {
    double slope, batter, puPlus, puMinus;
  };
  const double fDown50 = 1.0 / (1.0 + std::tan(50.0 * 0.017453292519943295));
  const Case cases[] = {
      {44.9, 0.0, 216.0 / (1.0 + std::tan(44.9 * 0.017453292519943295)), 450.0},
      {45.0, 0.0, 216.0 * 0.5, 450.0},
      {50.0, 0.0, 216.0 * fDown50, 450.0},
      {-30.0, -20.0, 450.0, 216.0 * fDown50},
      {60.0, 40.0, 0.0, 450.0},
  };
  const UnitTable units = Units(1);
  for (const Case& c : cases) {
    UltimateResistanceInputs in = Common(1.0, 2.0, 8.0, 0.0, 1, c.slope, c.batter);
    in.c = 50.0;
    in.ca = 50.0;
    in.J = 0.5;
    UltimateResistanceResult out;
    ComputePuApiSoftClay(in, out, units);
    EXPECT_NEAR(out.PuPlus, c.puPlus, 1e-9) << "slope " << c.slope << " batter " << c.batter;
    EXPECT_NEAR(out.PuMinus, c.puMinus, 1e-9) << "slope " << c.slope << " batter " << c.batter;
    UltimateResistanceResult stiff;
    ComputePuStiffClayWithoutWater(in, stiff, units);
    EXPECT_NEAR(stiff.PuPlus, c.puPlus, 1e-9) << "stiff, slope " << c.slope;
    EXPECT_NEAR(stiff.PuMinus, c.puMinus, 1e-9) << "stiff, slope " << c.slope;
    UltimateResistanceResult wet;
    in.Eps50 = 0.005;
    wet.Yref = 0.005;
    ComputePuStiffClayWithWater(in, wet, units);
    // Pct = 2·50 + 8·2 + 2.83·50·2 = 399, Pcd = 550.
    EXPECT_GE(wet.PuPlus, 0.0);
    EXPECT_TRUE(std::isfinite(wet.PuMinus));
    EXPECT_NEAR(wet.PuMinus, c.puMinus == 450.0 ? 550.0 : 399.0 * fDown50, 1e-9)
        << "wet, slope " << c.slope;
  }
}

TEST(SoftClay, WorkedExample) {
  // c = 30, γ' = 6, J = 0.5, D = 1, z = 5: Pus = (3 + 1 + 2.5)·30 = 195,
  // Pud = 270, Xr = 180/21; cyclic Pu = 0.72·195 = 140.4, S = 140.4·5/Xr = 81.9.
  const UnitTable units = Units(1);
  for (int n : {1, 2}) {
    UltimateResistanceInputs in = Common(1.0, 5.0, 6.0, 0.0, n);
    in.c = 30.0;
    in.J = 0.5;
    UltimateResistanceResult api, matlock;
    ComputePuApiSoftClay(in, api, units);
    ComputePuMatlockSoftClay(in, matlock, units);
    if (n == 1) {
      ExpectResult(api, 195.0, 195.0, 195.0, 195.0, "static");
    } else {
      ExpectResult(api, 140.4, 140.4, 81.9, 81.9, "cyclic");
    }
    ExpectResult(matlock, api.PuPlus, api.PuMinus, api.SPlus, api.SMinus, "Matlock");
  }
}

struct SoftClayCase {
  double z;
  int n;
  double slope;
  double puPlus, puMinus, sPlus, sMinus;
};

TEST(SoftClay, TwoDepthsStaticCyclicAndSloping) {
  // D = 0.6, γ' = 8, c = 40, J = 0.5; Xr = 144/24.8 = 5.806451612903226.
  // z = 1.5: Pus = (3 + 0.3 + 1.25)·24 = 109.2 (< Pud = 216);
  //   cyclic Pu = 78.624, S = 78.624·1.5/Xr = 20.3112.
  // z = 12: Pus = 369.6, Pud = 216 governs; cyclic Pu = 155.52,
  //   S = 155.52·12/Xr = 321.408 (beyond Xr S exceeds Pu; not capped here).
  // β = 15: F+ = 1/(1 + tan 15°) = 0.7886751345948129,
  //   F- = cos 15°/(√2 cos 60°) = 1.3660254037844386 → 86.12332, 149.16997.
  const SoftClayCase cases[] = {
      {1.5, 1, 0.0, 109.2, 109.2, 109.2, 109.2},
      {1.5, 3, 0.0, 78.624, 78.624, 20.3112, 20.3112},
      {12.0, 1, 0.0, 216.0, 216.0, 216.0, 216.0},
      {12.0, 3, 0.0, 155.52, 155.52, 321.408, 321.408},
      {1.5, 1, 15.0, 86.12332469775357, 149.16997409326066, 86.12332469775357, 149.16997409326066},
      {1.5, 1, -15.0, 149.16997409326066, 86.12332469775357, 149.16997409326066, 86.12332469775357},
      {12.0, 1, 15.0, 216.0, 216.0, 216.0, 216.0},
      {0.0, 2, 0.0, 0.72 * 72.0, 0.72 * 72.0, 0.0, 0.0},  // z = 0: Pus = 3cD
  };
  const UnitTable units = Units(1);
  for (const SoftClayCase& c : cases) {
    UltimateResistanceInputs in = Common(0.6, c.z, 8.0, 0.0, c.n, c.slope);
    in.c = 40.0;
    in.J = 0.5;
    UltimateResistanceResult api, matlock;
    ComputePuApiSoftClay(in, api, units);
    ComputePuMatlockSoftClay(in, matlock, units);
    const std::string what = "z=" + std::to_string(c.z) + " N=" + std::to_string(c.n) +
                             " slope=" + std::to_string(c.slope);
    ExpectResult(api, c.puPlus, c.puMinus, c.sPlus, c.sMinus, "API " + what);
    ExpectResult(matlock, c.puPlus, c.puMinus, c.sPlus, c.sMinus, "Matlock " + what);
  }
}

TEST(StiffClayWithoutWater, TwoDepthsLevelAndSloping) {
  // D = 0.6, γ' = 9, J = 0.5, c = 100 + 10z, ca = (100 + c)/2.
  // z = 1: ca = 105, c = 110: Pus = 63·(3 + 9/105 + 0.5/0.6) = 246.9, Pud = 594.
  // z = 10: ca = 150, c = 200: Pus = 90·(3 + 0.6 + 8.3333...) = 1074, Pud = 1080.
  // β = 20: F+ = 1/(1 + tan 20°) = 0.7331377..., F- = cos 20°/(√2 cos 65°)
  //   = 1.5722656...: z = 1 → 181.01568, 388.18938; z = 10 → 787.40721, 1080.
  struct Case {
    double z, slope, puPlus, puMinus;
  };
  const Case cases[] = {
      {1.0, 0.0, 246.9, 246.9},
      {10.0, 0.0, 1074.0, 1074.0},
      {1.0, 20.0, 181.01568039923458, 388.189379336905},
      {10.0, 20.0, 787.4072124292342, 1080.0},
  };
  const UnitTable units = Units(1);
  for (const Case& c : cases) {
    UltimateResistanceInputs in = Common(0.6, c.z, 9.0, 0.0, 1, c.slope);
    in.c = 100.0 + 10.0 * c.z;
    in.ca = (100.0 + in.c) / 2.0;
    in.J = 0.5;
    in.Eps50 = 0.005;
    UltimateResistanceResult st, cy;
    ComputePuStiffClayWithoutWater(in, st, units);
    ExpectResult(st, c.puPlus, c.puMinus, c.puPlus, c.puMinus, "z=" + std::to_string(c.z));
    // The load cycle number plays no part: same values, same trace.
    in.N = 5;
    ComputePuStiffClayWithoutWater(in, cy, units);
    ExpectResult(cy, st.PuPlus, st.PuMinus, st.SPlus, st.SMinus, "cyclic");
    EXPECT_EQ(cy.Trace, st.Trace);
  }
}

TEST(StiffClayWithWater, TwoDepthsStaticAndCyclic) {
  // D = 0.8, γ' = 9, ca = c = 120, ε50 = 0.005, yref = ε50·D = 0.004.
  // z = 0.6 (z/D = 0.75): Pct = 192 + 4.32 + 203.76 = 400.08 < Pcd = 1056.
  //   static A = As = 0.4115: r = 1.225·√0.4115 − 0.75·0.4115 − 0.411
  //     = 0.0661912555585; S = 26.4817975238
  //   cyclic A = Ac = 0.2745: r = 0.936·0.2745 − 0.102·4.1·0.4115 = 0.0848427;
  //     S = 33.943867416
  // z = 4 (z/D = 5): Pct = 1579.2 > Pcd = 1056.
  //   static A = 0.6: r = 1.225·√0.6 − 0.45 − 0.411 = 0.0878809198208; S = 92.8022513
  //   cyclic A = 0.3, As = 0.6: r = 0.2808 − 0.25092 = 0.02988; S = 31.55328
  struct Case {
    double z;
    int n;
    double pu, s;
  };
  const Case cases[] = {
      {0.6, 1, 400.08, 26.48179752384936},
      {0.6, 10, 400.08, 33.94386741600001},
      {4.0, 1, 1056.0, 92.80225133078308},
      {4.0, 10, 1056.0, 31.55328},
  };
  const UnitTable units = Units(1);
  for (const Case& c : cases) {
    UltimateResistanceInputs in = Common(0.8, c.z, 9.0, 0.0, c.n);
    in.c = 120.0;
    in.ca = 120.0;
    in.Eps50 = 0.005;
    UltimateResistanceResult out;
    out.Yref = in.Eps50 * in.D;
    ComputePuStiffClayWithWater(in, out, units);
    ExpectResult(out, c.pu, c.pu, c.s, c.s,
                 "z=" + std::to_string(c.z) + " N=" + std::to_string(c.n));
  }
}

TEST(StiffClayWithWater, SurfaceUsesTheFirstChartEntry) {
  // z = 0: A = As = 0.235, r = 1.225·√0.235 − 0.75·0.235 − 0.411
  // = 0.006590782533500372, a small positive fraction of Pct = 2·ca·D = 100.
  UltimateResistanceInputs in = Common(1.0, 0.0, 9.0, 0.0, 1);
  in.c = 50.0;
  in.ca = 50.0;
  in.Eps50 = 0.005;
  UltimateResistanceResult out;
  out.Yref = 0.005;
  ComputePuStiffClayWithWater(in, out, Units(1));
  ExpectResult(out, 100.0, 100.0, 0.6590782533500372, 0.6590782533500372, "z=0");
}

TEST(SoftClay, TraceTextInSiAndEnglishUnits) {
  // c = 30, γ' = 6, J = 0.5, D = 1, z = 5, slope +10, N = 2, yref = 0.05:
  // Pus 195, Pud 270, Xr 8.571428..., F+ 0.8501037..., F- 1.2140740...,
  // Pu+ = 0.72·0.8501037·195 = 119.35457, Pu- = 0.72·1.2140740·195 = 170.45599.
  // English: × 3.280839895013123 (ft), 6.365880354264159 (lbf/ft³),
  // 20.88543423315013 (lbf/ft²), 0.06852176585679176 (kip/ft).
  const std::string si =
      "API Soft Clay - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 5.00000\r"
      "Average Effective Unit Weight (kN/m\xC2\xB3) = 6.00000\r"
      "Effective Vertical Stress (kPa) = 30.00000\r"
      "Undrained Shear Strength (kPa) = 30.00000\r"
      "Ground Surface Slope Angle (deg) = 10.00000\r"
      "Pile Batter Angle (deg) = 0.00000\r"
      "Effective Slope Angle (deg) = 10.00000\r"
      "J Parameter = 0.50000\r"
      "Transition Depth Xr (m) = 8.57143\r"
      "Pus (kN/m) = 195.00000\r"
      "Pud (kN/m) = 270.00000\r"
      "Positive Movement Sloping Ground Factor = 0.85010\r"
      "Negative Movement Sloping Ground Factor = 1.21407\r"
      "Pu - Positive Movement Direction (kN/m) = 119.35457\r"
      "Pu - Negative Movement Direction (kN/m) = 170.45599\r"
      "Load Cycle Number = 2\r"
      "Yref (m) = 0.05000";
  const std::string english =
      "API Soft Clay - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (ft) = 16.40420\r"
      "Average Effective Unit Weight (lbf/ft\xC2\xB3) = 38.19528\r"
      "Effective Vertical Stress (lbf/ft\xC2\xB2) = 626.56303\r"
      "Undrained Shear Strength (lbf/ft\xC2\xB2) = 626.56303\r"
      "Ground Surface Slope Angle (deg) = 10.00000\r"
      "Pile Batter Angle (deg) = 0.00000\r"
      "Effective Slope Angle (deg) = 10.00000\r"
      "J Parameter = 0.50000\r"
      "Transition Depth Xr (ft) = 28.12148\r"
      "Pus (kip/ft) = 13.36174\r"
      "Pud (kip/ft) = 18.50088\r"
      "Positive Movement Sloping Ground Factor = 0.85010\r"
      "Negative Movement Sloping Ground Factor = 1.21407\r"
      "Pu - Positive Movement Direction (kip/ft) = 8.17839\r"
      "Pu - Negative Movement Direction (kip/ft) = 11.67995\r"
      "Load Cycle Number = 2\r"
      "Yref (ft) = 0.16404";
  for (int system : {1, 2}) {
    UltimateResistanceInputs in = Common(1.0, 5.0, 6.0, 0.0, 2, 10.0, 0.0);
    in.c = 30.0;
    in.J = 0.5;
    in.Eps50 = 0.02;
    UltimateResistanceResult out;
    out.Yref = 0.02 * 2.5 * 1.0;
    ComputePuApiSoftClay(in, out, Units(system));
    const std::string& expected = system == 1 ? si : english;
    EXPECT_EQ(out.Trace.Trimmed(), expected) << "unit system " << system;
    EXPECT_EQ(std::string(out.Trace.View()), expected + std::string(1024 - expected.size(), ' '));

    // Matlock: same lines under its own heading, without the Yref line.
    UltimateResistanceResult matlock;
    ComputePuMatlockSoftClay(in, matlock, Units(system));
    std::string m = expected.substr(0, expected.rfind('\r'));
    m.replace(0, m.find(" - "), "Matlock Soft Clay");
    EXPECT_EQ(matlock.Trace.Trimmed(), m);
  }
}

TEST(StiffClay, TraceLineCounts) {
  // Stiff clay without water: heading + 15 lines; with water: heading + 18.
  UltimateResistanceInputs in = Common(1.0, 2.0, 8.0, 0.0, 1);
  in.c = 60.0;
  in.ca = 55.0;
  in.J = 0.5;
  in.Eps50 = 0.005;
  UltimateResistanceResult a, b;
  b.Yref = 0.005;
  ComputePuStiffClayWithoutWater(in, a, Units(1));
  ComputePuStiffClayWithWater(in, b, Units(1));
  auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), '\r'); };
  const std::string ta = a.Trace.Trimmed(), tb = b.Trace.Trimmed();
  EXPECT_EQ(count(ta), 16);  // two after the heading, one between 15 lines
  EXPECT_EQ(count(tb), 19);
  EXPECT_EQ(ta.substr(0, ta.find('\r')),
            "Stiff Clay with No Water - Ultimate Lateral Resistance Calculation");
  EXPECT_NE(ta.find("\rAverage Undrained Shear Strength (kPa) = 55.00000\r"
                    "Undrained Shear Strength (kPa) = 60.00000\r"),
            std::string::npos);
  EXPECT_EQ(tb.substr(0, tb.find('\r')),
            "Stiff Clay with Water - Ultimate Lateral Resistance Calculation");
  // As at z/D = 2 is 0.567; Pct = 110 + 16 + 311.3 = 437.3 < Pcd = 660.
  EXPECT_NE(tb.find("\rAs or Ac = 0.56700\rPct (kN/m) = 437.30000\r"
                    "Pcd (kN/m) = 660.00000\r"),
            std::string::npos);
  EXPECT_NE(tb.find("\rPc - Positive Movement Direction (kN/m) = 437.30000\r"), std::string::npos);
  // The second pair is named the residual it is, not the model's Pu:
  // r = 1.225·√0.567 − 0.75·0.567 − 0.411 = 0.0861677, r·Pc = 37.68113.
  EXPECT_NE(tb.find("\rPc - Negative Movement Direction (kN/m) = 437.30000\r"
                    "Residual Pu - Positive Movement Direction (kN/m) = 37.68113\r"
                    "Residual Pu - Negative Movement Direction (kN/m) = 37.68113\r"),
            std::string::npos);
  EXPECT_EQ(tb.find("\rPu - "), std::string::npos);
  EXPECT_EQ(tb.substr(tb.rfind('\r') + 1), "Load Cycle Number = 1");
}

}  // namespace
}  // namespace quelmar
