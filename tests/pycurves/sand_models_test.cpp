// Ultimate resistance of the wedge-and-flow sand models (API sand and Reese
// sand), checked against the published method evaluated independently:
//   φ, α = φ/2, βw = 45° + φ/2, K0 = 0.4, Ka = tan²(45° − φ/2);
//   on a slope θ (at most 0.99 φ) Ka_s = cosθ(cosθ − w)/(cosθ + w),
//   w = √(cos²θ − cos²φ), T = tanθ·tanβw, D1 = T/(T+1), D3 = T/(1−T),
//   Pst = σ'v·(W1·N + Q·(D·Dk + H·Dk²) + W3·N − Ka_s·D) for each direction,
//   Psd = σ'v·D·(K0 tanφ tan⁴βw + Ka (tan⁸βw − 1)), Pc = min(Pst, Psd);
//   API: Pu = A·Pc, A = max(0.9, 3 − 0.8 z/D) static, 0.9 cyclic;
//   Reese: Pu = A·Pc with A from the Reese charts.
// The numbers were evaluated with a short python script of these formulas
// (written apart from the code) and agree with the published worked example
// φ = 35°, D = 1 m, z = 2 m, σ'v = 20 kPa: Ka = 0.270990, Kp = 3.690172,
// C1 = 2.970448, C2 = 3.419182, C3 = 53.793453, Pst = 187.201546,
// Psd = 1075.869066, Pu = 1.4·187.201546 = 262.082165.
#include <gtest/gtest.h>

#include "pu_test_support.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/unit_table.h"
#include "pycurves/sand_models.h"

namespace quelmar {
namespace {

using namespace pu_test;

UltimateResistanceInputs SandInputs(double D, double z, double gamma, double q, int n,
                                    double phiDeg, double slope = 0.0, double batter = 0.0) {
  UltimateResistanceInputs in = MakeInputs(D, z, gamma, q, slope, batter, n);
  in.PhiDeg = phiDeg;
  in.Phi = phiDeg * 0.017453292519943295;
  return in;
}

TEST(SandComponents, WorkedExampleLevelAndSloping) {
  SandResistanceComponents p;
  ComputeSandResistanceComponents(1.0, 2.0, 20.0, 35.0, 0.0, 0.0, p);
  EXPECT_NEAR(p.KaLevel, 0.270990, 5e-7);
  EXPECT_NEAR(p.KaSloping, 0.270990, 5e-7);
  EXPECT_NEAR(1.0 / p.KaSloping, 3.690172, 5e-7);
  EXPECT_NEAR(p.C1, 2.970448, 5e-7);
  EXPECT_NEAR(p.C2, 3.419182, 5e-7);
  EXPECT_NEAR(p.C3, 53.793453, 5e-7);
  EXPECT_NEAR(p.PstReduced, 187.201546, 5e-7);
  EXPECT_NEAR(p.Psd, 1075.869066, 5e-7);
  // Pst equals (C1·z + C2·D)·σ'v.
  EXPECT_NEAR(p.PstReduced, (p.C1 * 2.0 + p.C2 * 1.0) * 20.0, 1e-9);

  // A ground slope of +10°: θ = 10°, D1 = 0.253018, D3 = 0.512221.
  const double b10 = 10.0 * 0.017453292519943295;
  ComputeSandResistanceComponents(1.0, 2.0, 20.0, 35.0, 10.0, b10, p);
  EXPECT_NEAR(p.Theta, b10, 1e-15);
  EXPECT_NEAR(p.D1, 0.253018, 5e-7);
  EXPECT_NEAR(p.D3, 0.512221, 5e-7);
  EXPECT_NEAR(p.PstReduced, 125.051472, 5e-7);
  EXPECT_NEAR(p.PstIncreased, 332.494602, 5e-7);
  EXPECT_NEAR(p.Psd, 1075.869066, 5e-7);

  // φ = 30° on level ground: Ka = 1/3, Kp = 3.
  ComputeSandResistanceComponents(1.0, 2.0, 20.0, 30.0, 0.0, 0.0, p);
  EXPECT_NEAR(p.KaLevel, 1.0 / 3.0, 1e-12);
  EXPECT_NEAR(1.0 / p.KaSloping, 3.0, 1e-12);
}

TEST(SandComponents, SlopeAtOrAboveTheFrictionAngleIsUsedAsNinetyNinePercent) {
  SandResistanceComponents p;
  for (double slope : {30.0, 35.0, 70.0}) {
    ComputeSandResistanceComponents(1.0, 2.0, 20.0, 30.0, slope, slope * 0.017453292519943295, p);
    EXPECT_NEAR(p.Theta, 0.99 * 30.0 * 0.017453292519943295, 1e-15) << slope;
  }
}

TEST(SandComponents, SteepSlopeIncreasedDirectionTakesTheFlowResistance) {
  // φ = 40°, β = +30°: T = tan 30°·tan 65° = 1.238 ≥ 1, where the wedge of the
  // increased direction has grown without bound (the formula would give
  // −24435.7, a negative resistance). The flow resistance Psd = 2082.962995
  // bounds it; the reduced direction keeps its wedge 94.864367.
  SandResistanceComponents p;
  ComputeSandResistanceComponents(1.0, 2.0, 20.0, 40.0, 30.0, 30.0 * 0.017453292519943295, p);
  EXPECT_NEAR(p.PstReduced, 94.86436671030502, 1e-8);
  EXPECT_NEAR(p.Psd, 2082.962994521445, 1e-8);
  EXPECT_DOUBLE_EQ(p.PstIncreased, p.Psd);
  EXPECT_DOUBLE_EQ(p.PcPlus, p.PstReduced);
  EXPECT_DOUBLE_EQ(p.PcMinus, p.Psd);
  ComputeSandResistanceComponents(1.0, 2.0, 20.0, 40.0, -30.0, 30.0 * 0.017453292519943295, p);
  EXPECT_DOUBLE_EQ(p.PcPlus, p.Psd);
  EXPECT_NEAR(p.PcMinus, 94.86436671030502, 1e-8);
}

struct SandCase {
  double z;
  int n;
  double slope;
  double apiPlus, apiMinus, reesePlus, reeseMinus;
};

TEST(SandModels, TwoDepthsStaticCyclicAndSloping) {
  // D = 0.8, γ' = 9, q = 5, φ = 32.
  // z = 1 (σ'v = 14, z/D = 1.25): Pst = 64.948876 < Psd = 412.316760;
  //   API A = 3 − 0.8·1.25 = 2.0 → 129.897752; cyclic 0.9 → 58.453988;
  //   Reese A static 1.92625 → 125.107772, cyclic 1.105 → 71.768508.
  // z = 6 (σ'v = 59, z/D = 7.5): Pst = 946.708888 < Psd = 1737.620630;
  //   API A = 0.9 (floor) → 852.037999; Reese A = 0.88 → 833.103821.
  // β = −12 (static): z = 1: Pst_i = 124.173136 governs positive movement,
  //   Pst_r = 42.147161 negative: API 248.346272 / 84.294321;
  //   z = 6: Pst_i = 1971.299 > Psd = 1737.620630 → Psd for positive movement.
  const SandCase cases[] = {
      {1.0, 1, 0.0, 129.89775152959152, 129.89775152959152, 125.10777194193783, 125.10777194193783},
      {1.0, 2, 0.0, 58.45398818831618, 58.45398818831618, 71.76850772009932, 71.76850772009932},
      {6.0, 1, 0.0, 852.0379991779615, 852.0379991779615, 833.1038214184513, 833.1038214184513},
      {6.0, 2, 0.0, 852.0379991779615, 852.0379991779615, 833.1038214184513, 833.1038214184513},
      {1.0, 1, -12.0, 248.34627158382293, 84.29432119533692, 1.92625 * 124.17313579191146,
       1.92625 * 42.14716059766846},
      {6.0, 1, -12.0, 1563.8585672062384, 529.0426643480886, 0.88 * 1737.6206302291537,
       0.88 * 587.8251826089872},
      {6.0, 1, 12.0, 529.0426643480886, 1563.8585672062384, 0.88 * 587.8251826089872,
       0.88 * 1737.6206302291537},
  };
  const UnitTable units = Units(1);
  for (const SandCase& c : cases) {
    const UltimateResistanceInputs in = SandInputs(0.8, c.z, 9.0, 5.0, c.n, 32.0, c.slope);
    const std::string what = "z=" + std::to_string(c.z) + " N=" + std::to_string(c.n) +
                             " slope=" + std::to_string(c.slope);
    UltimateResistanceResult api, reese;
    ComputePuApiSand(in, api, units);
    ComputePuReeseSand(in, reese, units);
    EXPECT_NEAR(api.PuPlus, c.apiPlus, 1e-8) << what;
    EXPECT_NEAR(api.PuMinus, c.apiMinus, 1e-8) << what;
    EXPECT_NEAR(reese.PuPlus, c.reesePlus, 1e-8) << what;
    EXPECT_NEAR(reese.PuMinus, c.reeseMinus, 1e-8) << what;
    EXPECT_EQ(api.SPlus, api.PuPlus) << what;
    EXPECT_EQ(api.SMinus, api.PuMinus) << what;
    EXPECT_EQ(reese.SPlus, reese.PuPlus) << what;
    EXPECT_EQ(reese.SMinus, reese.PuMinus) << what;
  }
}

TEST(SandModels, WorkedExampleAndApiFactorFloor) {
  const UnitTable units = Units(1);
  UltimateResistanceResult out;
  ComputePuApiSand(SandInputs(1.0, 2.0, 10.0, 0.0, 1, 35.0), out, units);
  EXPECT_NEAR(out.PuPlus, 262.082165, 5e-7);
  EXPECT_NEAR(out.PuMinus, 262.082165, 5e-7);
  ComputePuApiSand(SandInputs(1.0, 2.0, 10.0, 0.0, 2, 35.0), out, units);
  EXPECT_NEAR(out.PuPlus, 0.9 * 187.201546, 5e-7);
  ComputePuApiSand(SandInputs(1.0, 2.0, 10.0, 0.0, 1, 35.0, 10.0), out, units);
  EXPECT_NEAR(out.PuPlus, 175.072060, 5e-7);
  EXPECT_NEAR(out.PuMinus, 465.492443, 5e-7);
  ComputePuApiSand(SandInputs(1.0, 2.0, 10.0, 0.0, 1, 35.0, -10.0), out, units);
  EXPECT_NEAR(out.PuPlus, 465.492443, 5e-7);
  EXPECT_NEAR(out.PuMinus, 175.072060, 5e-7);
  // A = max(0.9, 3 − 0.8 z/D) reaches 0.9 at z/D = 2.625 and keeps it.
  for (double z : {2.625, 3.0, 10.0}) {
    UltimateResistanceResult st, cy;
    ComputePuApiSand(SandInputs(1.0, z, 10.0, 0.0, 1, 35.0), st, units);
    ComputePuApiSand(SandInputs(1.0, z, 10.0, 0.0, 2, 35.0), cy, units);
    EXPECT_NEAR(st.PuPlus, cy.PuPlus, 1e-9 * cy.PuPlus) << z;
  }
}

TEST(SandModels, ApiSandTraceTextInSiAndEnglishUnits) {
  // φ = 35, D = 1, z = 2, γ' = 10, slope +10, static (values as in the worked
  // example): Kp = 1/Ka_s = 3.54923, C1 1.88892, C2 2.47474, C3 55.77810,
  // Pst 125.05147 / 332.49460, Psd 1075.86907, A = 1.4 → 175.07206 / 465.49244.
  // English: lengths × 3.280839895013123, unit weight × 6.365880354264159,
  // stress × 20.88543423315013, kN/m × 0.06852176585679176 (Psd too).
  const std::string si =
      "API Sand - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 2.00000\r"
      "Average Effective Unit Weight (kN/m\xC2\xB3) = 10.00000\r"
      "Effective Vertical Stress (kPa) = 20.00000\r"
      "Effective Friction Angle (deg) = 35.00000\r"
      "Ground Surface Slope Angle (deg) = 10.00000\r"
      "Pile Batter Angle (deg) = 0.00000\r"
      "Effective Slope Angle (deg) = 10.00000\r"
      "Ka = 0.27099\rKp = 3.54923\rK0 = 0.40000\r"
      "C1 = 1.88892\rC2 = 2.47474\rC3 = 55.77810\r"
      "Pst - Positive Movement Direction (kN/m) = 125.05147\r"
      "Pst - Negative Movement Direction (kN/m) = 332.49460\r"
      "Psd = 1075.86907\r"
      "Pc - Postive Movement Direction (kN/m) = 125.05147\r"
      "Pc - Negative Movement Direction (kN/m) = 332.49460\r"
      "A Factor (API Sand) = 1.40000\r"
      "Pu - Postive Movement Direction (kN/m) = 175.07206\r"
      "Pu - Negative Movement Direction (kN/m) = 465.49244\r"
      "Load Cycle Number = 1";
  const std::string english =
      "API Sand - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (ft) = 6.56168\r"
      "Average Effective Unit Weight (lbf/ft\xC2\xB3) = 63.65880\r"
      "Effective Vertical Stress (lbf/ft\xC2\xB2) = 417.70868\r"
      "Effective Friction Angle (deg) = 35.00000\r"
      "Ground Surface Slope Angle (deg) = 10.00000\r"
      "Pile Batter Angle (deg) = 0.00000\r"
      "Effective Slope Angle (deg) = 10.00000\r"
      "Ka = 0.27099\rKp = 3.54923\rK0 = 0.40000\r"
      "C1 = 1.88892\rC2 = 2.47474\rC3 = 55.77810\r"
      "Pst - Positive Movement Direction (kip/ft) = 8.56875\r"
      "Pst - Negative Movement Direction (kip/ft) = 22.78312\r"
      "Psd = 73.72045\r"
      "Pc - Postive Movement Direction (kip/ft) = 8.56875\r"
      "Pc - Negative Movement Direction (kip/ft) = 22.78312\r"
      "A Factor (API Sand) = 1.40000\r"
      "Pu - Postive Movement Direction (kip/ft) = 11.99625\r"
      "Pu - Negative Movement Direction (kip/ft) = 31.89636\r"
      "Load Cycle Number = 1";
  for (int system : {1, 2}) {
    UltimateResistanceResult out;
    ComputePuApiSand(SandInputs(1.0, 2.0, 10.0, 0.0, 1, 35.0, 10.0), out, Units(system));
    const std::string& expected = system == 1 ? si : english;
    EXPECT_EQ(std::string(out.Trace.View()), expected + std::string(1024 - expected.size(), ' '))
        << "unit system " << system;
  }
}

TEST(SandModels, LevelGroundTracesAndReeseLines) {
  // Level API sand: 20 lines; level Reese sand: 18; sloping Reese sand: 20.
  auto lines = [](const PyCalculationTrace& t) {
    const std::string s = t.Trimmed();
    return std::count(s.begin(), s.end(), '\r') - 1;  // two after the heading
  };
  const UnitTable units = Units(1);
  UltimateResistanceResult api, reese, reeseSloped;
  ComputePuApiSand(SandInputs(1.0, 2.0, 10.0, 0.0, 1, 35.0), api, units);
  ComputePuReeseSand(SandInputs(1.0, 2.0, 10.0, 0.0, 1, 35.0), reese, units);
  ComputePuReeseSand(SandInputs(1.0, 2.0, 10.0, 0.0, 1, 35.0, 5.0), reeseSloped, units);
  EXPECT_EQ(lines(api.Trace), 20);
  EXPECT_EQ(lines(reese.Trace), 18);
  EXPECT_EQ(lines(reeseSloped.Trace), 20);
  const std::string a = api.Trace.Trimmed();
  EXPECT_NE(a.find("\rK0 = 0.40000\rC1 = 2.97045\rC2 = 3.41918\rC3 = 53.79345\r"
                   "Pst (kN/m) = 187.20155\rPsd (kN/m) = 1075.86907\r"
                   "Pc (kN/m) = 187.20155\rA Factor (API Sand) = 1.40000\r"
                   "Pu - Postive Movement Direction (kN/m) = 262.08216\r"),
            std::string::npos);
  // Reese at z/D = 2: A = 1.48 and B = 1.05 (chart points), Pu = 1.48·187.201546.
  const std::string r = reese.Trace.Trimmed();
  EXPECT_EQ(r.substr(0, r.find('\r')), "Reese Sand - Ultimate Lateral Resistance Calculation");
  EXPECT_NE(r.find("\rK0 = 0.40000\rPst (kN/m) = 187.20155\rPsd (kN/m) = 1075.86907\r"
                   "Pc (kN/m) = 187.20155\rAsc = 1.48000\rBsc = 1.05000\r"
                   "Pu - Postive Movement Direction (kN/m) = 277.05829\r"),
            std::string::npos);
  EXPECT_NEAR(reese.PuPlus, 1.48 * 187.20154627606308, 1e-9);
}

}  // namespace
}  // namespace quelmar
