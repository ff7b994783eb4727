// The derived-parameter stages on one prepared row (qt, stresses, Qt1, Fr,
// Qtn, Ic and zone set directly), for the branches the interpretation rows do
// not reach. Expected values from the published correlations by hand or with
// python3 (math module), as noted beside each case.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cpt/cpt_derived_parameters.h"
#include "cpt/cpt_test_support.h"
#include "cpt/cpt_working_table.h"

namespace quelmar {
namespace {

using cpt_test::ExpectClose;
using cpt_test::TestCptSettings;

struct Row {
  double Qc = 2.0;        // MPa, averaged
  double Qt = 2.0;        // MPa
  double SigmaV = 100.0;  // kPa; net = 1000 qt − σv
  double SigmaVEff = 60.0;
  double U0 = 40.0;
  double U2 = 40.0;
  double Qt1 = 20.0;
  double Fr = 1.0;
  double Qtn = 20.0;
  double Ic = 2.0;
  int Zone = 5;
};

std::unique_ptr<CptWorkingTable> Evaluate(const Row& r) {
  auto w = std::make_unique<CptWorkingTable>();
  w->PointCount = 1;
  w->Depth(1) = 5.0;
  w->Qc(1) = r.Qc;
  w->Qt(1) = r.Qt;
  w->SigmaV(1) = r.SigmaV;
  w->SigmaVEff(1) = r.SigmaVEff;
  w->U0(1) = r.U0;
  w->U2(1) = r.U2;
  w->Qt1(1) = r.Qt1;
  w->Fr(1) = r.Fr;
  w->Qtn(1) = r.Qtn;
  w->Ic(1) = r.Ic;
  w->Zone(1) = r.Zone;
  const CurrentCptSettings c = TestCptSettings();
  ComputeCptSoilParameters(*w, c, 1);
  ComputeCptStrengthAndConsolidation(*w, c, 1);
  return w;
}

// Zone 1: N60 = qt·500/pa = 2·500/100 = 10; other zones use Ic.
TEST(CptDerivedParametersTest, SptN60) {
  Row r;
  r.Zone = 1;
  EXPECT_EQ(Evaluate(r)->SptN60(1), 10);
  // Zone 5, Ic 2: 2000/(100·10^(1.1268 − 0.5634)) = 20/3.6592 = 5.47 → 5.
  r.Zone = 5;
  EXPECT_EQ(Evaluate(r)->SptN60(1), 5);
}

// αM: above Ic 2.2 it is Qt1, at most 8 (Ic 3: Qt1 20 → 8, Qt1 5 → 5); at or
// below 2.2 it is 0.0188·10^(0.550000011920929 Ic + 1.68), at most 8
// (Ic 1.5: 6.0139230538336585, with the exact 0.55 it would be 6.0139228062).
// net = 2000 − 100 = 1900 kPa, M = αM·1.9 MPa; clay-like Es = M/1.2.
TEST(CptDerivedParametersTest, ConstrainedModulusFactor) {
  Row r;
  r.Ic = 3.0;
  r.Zone = 3;
  r.Qt1 = 20.0;
  ExpectClose(Evaluate(r)->ConstrainedModulus(1), 8.0 * 1.9);
  r.Qt1 = 5.0;
  auto w = Evaluate(r);
  ExpectClose(w->ConstrainedModulus(1), 5.0 * 1.9);
  ExpectClose(w->Es(1), 5.0 * 1.9 / 1.2);
  r.Ic = 2.0;
  ExpectClose(Evaluate(r)->ConstrainedModulus(1), 8.0 * 1.9);  // 11.33 held at 8
  r.Ic = 1.5;
  ExpectClose(Evaluate(r)->ConstrainedModulus(1), 6.0139230538336585 * 1.9, 1e-12);
}

// G0 uses the single-precision 0.55, Vs and the sand Es the exact one
// (Ic 2, net 500 kPa): G0 = 5.664060420044011 (5.664060109 with 0.55);
// Vs = √(10^2.78·500/100) = 54.88896000446529; Es = 0.015·10^2.78·0.5
// = 4.519196895557686.
TEST(CptDerivedParametersTest, StiffnessConstants) {
  Row r;
  r.Qt = 0.6;
  r.Ic = 2.0;
  r.Zone = 5;
  auto w = Evaluate(r);
  ExpectClose(w->G0(1), 5.664060420044011, 1e-12);
  ExpectClose(w->Vs(1), 54.88896000446529, 1e-12);
  ExpectClose(w->Es(1), 4.519196895557686, 1e-12);
}

// FC = 80 Ic − 137 within 0..100: 0 up to Ic 1.7125, 100 from 2.9625.
TEST(CptDerivedParametersTest, FinesContentLimits) {
  const struct {
    double Ic, Fc;
  } cases[] = {{1.0, 0.0}, {1.7125, 0.0}, {2.0, 23.0}, {2.9625, 100.0}, {3.5, 100.0}};
  for (const auto& k : cases) {
    Row r;
    r.Ic = k.Ic;
    ExpectClose(Evaluate(r)->FinesContent(1), k.Fc);
  }
}

// A clay-like reading in zone 0: OCR 0, so Ko = (1 − sin φ')·0^sin φ' = 0,
// unless φ' = 0 (Qtn 0), where 0⁰ = 1 gives Ko = 1.
TEST(CptDerivedParametersTest, ZoneZeroHasNoOverconsolidation) {
  Row r;
  r.Zone = 0;
  auto w = Evaluate(r);
  EXPECT_EQ(w->Ocr(1), 0.0);
  EXPECT_EQ(w->Ko(1), 0.0);
  ExpectClose(w->FrictionAngle(1), 17.6 + 11.0 * std::log10(20.0));
  r.Qtn = 0.0;
  w = Evaluate(r);
  EXPECT_EQ(w->FrictionAngle(1), 0.0);
  EXPECT_EQ(w->Ko(1), 1.0);
}

// ε50: 0 in zones 6 to 8; elsewhere 0.86 qc − 0.5 with qc the averaged cone
// resistance, at least 0.5 (qc 3: 2.08; qc 0.5: −0.07 → 0.5).
TEST(CptDerivedParametersTest, StrainFactor) {
  Row r;
  r.Qc = 3.0;
  r.Zone = 5;
  ExpectClose(Evaluate(r)->Eps50(1), 2.08);
  r.Zone = 6;
  EXPECT_EQ(Evaluate(r)->Eps50(1), 0.0);
  r.Zone = 3;
  r.Qc = 0.5;
  EXPECT_EQ(Evaluate(r)->Eps50(1), 0.5);
}

// Permeability by Ic: 10^(0.952 − 3.04 Ic) up to 3.27, 10^(−4.52 − 1.37 Ic) above.
TEST(CptDerivedParametersTest, PermeabilityBranches) {
  Row r;
  r.Ic = 3.27;
  ExpectClose(Evaluate(r)->Permeability(1), 1.0261243651933434e-09, 1e-12);
  r.Ic = 3.3;
  ExpectClose(Evaluate(r)->Permeability(1), 9.099132726322508e-10, 1e-12);
}

// su(liq)/σ'v from Qtn,cs (= Kc·Qtn, Kc = 1 for Ic <= 1.64): 0.03 at or below
// 0 and as a floor, 0.4 above 70, else (0.02199 − 0.0003124 Q)/(1 − 0.02676 Q
// + 0.0001783 Q²): Q 50 → 0.05911832946635723, Q 10 → 0.0251 → 0.03.
TEST(CptDerivedParametersTest, LiquefiedStrengthRatio) {
  const struct {
    double Qtn, Ratio;
  } cases[] = {{0.0, 0.03},
               {10.0, 0.03},
               {50.0, 0.05911832946635723},
               {69.9, 0.23518108974603827},
               {80.0, 0.4}};
  for (const auto& k : cases) {
    Row r;
    r.Ic = 1.5;
    r.Qtn = k.Qtn;
    auto w = Evaluate(r);
    ExpectClose(w->SuLiqRatio(1), k.Ratio, 1e-12);
    ExpectClose(w->SuLiq(1), k.Ratio * 60.0, 1e-12);
  }
}

// Ks by Vesić, 0.65/(1 − ν²)·Es·(Es B⁴/(Ep Ip))^(1/12), for a solid circular
// pile (B⁴/(Ep Ip) = 64/(π Ep)) of Ep = 32.8 GPa = 3.28e7 kPa, ν = 0.3, with
// Es in kPa inside the root like Ep and the result held per MPa of Es:
// Es 10 MPa → 0.65/0.91·10·(10000·64/(π·3.28e7))^(1/12) = 4.677010222.
// Taking Es in MPa inside the root would give 2.6300761300, 1000^(1/12) =
// 1.778 times too small.
TEST(CptDerivedParametersTest, SubgradeModulusUsesConsistentUnits) {
  const double es = 10.0;
  const double vesic = 0.65 / (1.0 - 0.09) * es *
                       std::pow(es * 1000.0 * 64.0 / (std::numbers::pi * 3.28e7), 1.0 / 12.0);
  ExpectClose(ComputeCptSubgradeModulus(es), vesic, 1e-8);
  ExpectClose(ComputeCptSubgradeModulus(es), 4.677010228898307, 1e-12);
  EXPECT_EQ(ComputeCptSubgradeModulus(0.0), 0.0);
}

// A reading above the ground surface has σ'v < 0: no preconsolidation stress
// rather than the power of a negative number.
TEST(CptDerivedParametersTest, NegativeEffectiveStressGivesNoPreconsolidation) {
  Row r;
  r.Zone = 3;
  r.Ic = 3.0;
  r.SigmaVEff = -5.0;
  auto w = Evaluate(r);
  EXPECT_EQ(w->PreconsolidationStress(1), 0.0);
  EXPECT_EQ(w->EffectiveCohesion(1), 0.0);
  EXPECT_FALSE(std::isnan(w->Cv(1)));
}

}  // namespace
}  // namespace quelmar
