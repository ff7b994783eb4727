// The interpretation pass over small soundings, every column against values
// evaluated independently, formula by formula, by
// tests/cpt/cpt_interpretation_reference.py (its output is pasted into the
// tables below), plus the edge cases of the pass.
//
// Mixed sounding (a = 0.8, γ = 19, γw = 9.81, groundwater 2 m, pa = 100,
// Nkt = 14, amax = 0.09, M = 7.5, Ic cut-off 2.6), readings
// (z m, qc MPa, fs kPa, u2 kPa): (1, 0.3, 15, 20), (3, 8, 40, 30),
// (5, 0.8, 35, 300), (7, 4, 40, 60).
// Row 1 by hand: qt = 0.3 + 0.001·20·(1 − 0.8) = 0.304 MPa; Rf = 0.1·15/0.304
//   = 4.934 %; σv = 1·19 = 19 kPa, above the water u0 = 0, σ'v = 19;
//   Qt1 = (304 − 19)/19 = 15; Fr = 100·15/285 = 5.263 %;
//   pass 1 with n = 1: Qtn = 2.85·(100/19)¹ = 15,
//   Ic = √((3.47 − log 15)² + (log 5.263 + 1.22)²) = √(2.2939² + 1.9413²) = 3.0051,
//   n' = 0.38·3.0051 + 0.05·19/100 − 0.15 = 1.0014, change 0.0014 < 0.01:
//   n = min((1.0014 + 1)/2, 1) = 1, Qtn = 15, Ic = 3.0051; (5.26, 15) lies
//   well inside zone 3 (clay-like). Vs = √(10^(0.55·3.0051 + 1.68)·285/100)
//   = √(2151.8·2.85) = 78.31 m/s; SPT-N60 = int(304/(100·10^(1.1268 −
//   0.2817·3.0051))) = int(1.59) = 1; Bq = 20/285 = 0.070 < 0.1, so
//   φ' = 17.6 + 11 log 15 = 30.54°; OCR = 0.33·15 = 4.95;
//   Ko = (1 − sin 30.54°)·4.95^sin 30.54° = 0.4919·2.254 = 1.109;
//   su = 285/14 = 20.36 kPa; St = 7/5.263 = 1.33; FC = 80·3.0051 − 137 > 100
//   → 100; αM = min(Qt1, 8) = 8, M = 8·0.285 = 2.28 MPa, Es = M/1.2 = 1.9 MPa.
// Row 3 is clay-like with 0.1 <= Bq = (300 − 29.43)/765 = 0.354 < 1, so
//   φ' = 29.5·Bq^0.121·(0.256 + 0.336·Bq + log Qt1).
// Rows 2 and 4 are sand-like (zones 6 and 5): Dr = 100 √(Qtn/350), Es from
//   the small-strain stiffness, su = 0; both have Ic below the cut-off and
//   get both liquefaction procedures; rows 1 and 3 (Ic >= 2.6) get FS = 2.
// Loose sand (amax = 0.25): four zone-5 readings below the water table
//   with FS < 1 in both procedures, so every one adds to the index:
//   e.g. row 1, z = 3: w = 10 − 0.5·3 = 8.5, Δz = (3.5 − 3)/2 = 0.25,
//   contribution (1 − 0.64696)·8.5·0.25 = 0.7502.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "cpt/cpt_interpretation.h"
#include "cpt/cpt_test_support.h"
#include "cpt/cpt_working_table.h"

namespace quelmar {
namespace {

using cpt_test::ExpectClose;
using cpt_test::MakeWorkingTable;
using cpt_test::TestCptSettings;

struct ColumnRow {
  const char* Name;
  CptColumn CptWorkingTable::*Column;
  std::array<double, 4> Values;
};

const ColumnRow kMixedNormalisation[] = {
    {"Qt",
     &CptWorkingTable::Qt,
     {0.30399999999999999, 8.0060000000000002, 0.85999999999999999, 4.0119999999999996}},
    {"Rf",
     &CptWorkingTable::Rf,
     {4.9342105263157894, 0.49962528103922055, 4.0697674418604652, 0.99700897308075787}},
    {"SigmaV", &CptWorkingTable::SigmaV, {19, 57, 95, 133}},
    {"U0", &CptWorkingTable::U0, {0, 9.8100000000000005, 29.43, 49.050000000000004}},
    {"SigmaVEff",
     &CptWorkingTable::SigmaVEff,
     {19, 47.189999999999998, 65.569999999999993, 83.949999999999989}},
    {"Qt1",
     &CptWorkingTable::Qt1,
     {15, 168.44670481034117, 11.666920847948758, 46.206075044669447}},
    {"Fr",
     &CptWorkingTable::Fr,
     {5.2631578947368425, 0.50320795068562085, 4.5751633986928102, 1.0311936065996392}},
    {"Qtn",
     &CptWorkingTable::Qtn,
     {15.000000000000002, 116.87094475991576, 11.666920847948759, 44.08231448773487}},
    {"Ic",
     &CptWorkingTable::Ic,
     {3.0050715288648884, 1.67810766930625, 3.0513191037938641, 2.2032790565013012}},
    {"StressExponent",
     &CptWorkingTable::StressExponent,
     {1, 0.51324251475209448, 1, 0.73104923692087742}},
};
const ColumnRow kMixedDerived[] = {
    {"Vs",
     &CptWorkingTable::Vs,
     {78.309977726473036, 178.49902882489212, 132.11236621618252, 173.88480407550912}},
    {"UnitWeight",
     &CptWorkingTable::UnitWeight,
     {15.740841685028917, 18.057281070971683, 17.174653716190971, 17.822923659232444}},
    {"G0",
     &CptWorkingTable::G0,
     {11.529011860641734, 59.900380947036993, 32.8129160858714, 56.843542603917861}},
    {"Permeability",
     &CptWorkingTable::Permeability,
     {6.5551487660753669e-09, 7.0884729320686886e-05, 4.7423098308151776e-09,
      1.7948645014412517e-06}},
    {"Bq",
     &CptWorkingTable::Bq,
     {0.070175438596491224, 0.0025399421310856709, 0.35368627450980389, 0.0028228924980665112}},
    {"FrictionAngle",
     &CptWorkingTable::FrictionAngle,
     {30.537003849612496, 40.344772102785527, 37.506650821751634, 35.68690827394299}},
    {"Ocr", &CptWorkingTable::Ocr, {4.9500000000000011, 0, 3.850083879823091, 0}},
    {"Ko",
     &CptWorkingTable::Ko,
     {1.1086812842678617, 0.35261445327211294, 0.88880198339857452, 0.41664435986506621}},
    {"RelativeDensity",
     &CptWorkingTable::RelativeDensity,
     {0, 57.785550531973882, 0, 35.489360372505558}},
    {"Su", &CptWorkingTable::Su, {20.357142857142858, 0, 54.642857142857146, 0}},
    {"Sensitivity", &CptWorkingTable::Sensitivity, {1.3299999999999998, 0, 1.53, 0}},
    {"FinesContent", &CptWorkingTable::FinesContent, {100, 0, 100, 39.262324520104102}},
    {"ConstrainedModulus",
     &CptWorkingTable::ConstrainedModulus,
     {2.2800000000000002, 59.900380947036993, 6.1200000000000001, 31.031999999999996}},
    {"Es",
     &CptWorkingTable::Es,
     {1.9000000000000004, 47.792854937144497, 5.1000000000000005, 45.353887632567293}},
    {"FinesCorrectionKc",
     &CptWorkingTable::FinesCorrectionKc,
     {6.8006372781744879, 1.0229639776118056, 7.3334397468162074, 1.6748411135196228}},
    {"QtnCs",
     &CptWorkingTable::QtnCs,
     {102.00955917261733, 119.55476651885303, 85.558661069306083, 73.830872683160067}},
    {"StateParameter",
     &CptWorkingTable::StateParameter,
     {-0.10285148736242555, -0.12559707556346167, -0.077647113254972977, -0.056518540602839007}},
    {"SuRatio", &CptWorkingTable::SuRatio, {1.0714285714285714, 0, 0.83335148913919699, 0}},
    {"SuLiqRatio",
     &CptWorkingTable::SuLiqRatio,
     {0.40000000000000002, 0.40000000000000002, 0.40000000000000002, 0.40000000000000002}},
    {"SuLiq",
     &CptWorkingTable::SuLiq,
     {7.6000000000000005, 18.876000000000001, 26.227999999999998, 33.579999999999998}},
    {"SubgradeModulus",
     &CptWorkingTable::SubgradeModulus,
     {0.77378098677925999, 25.465070043677176, 2.2551183759080349, 24.060282160909527}},
    {"PreconsolidationStress",
     &CptWorkingTable::PreconsolidationStress,
     {48.633385528715166, 156.65696396447223, 134.89845591586288, 194.60215760143723}},
    {"EffectiveCohesion",
     &CptWorkingTable::EffectiveCohesion,
     {0.97266771057430335, 0, 2.6979691183172578, 0}},
    {"Cv", &CptWorkingTable::Cv, {48.045752394521138, 0, 93.299420477724269, 0}},
    {"Eps50", &CptWorkingTable::Eps50, {0.5, 0, 0.5, 2.9399999999999999}},
    {"EndBearingKc",
     &CptWorkingTable::EndBearingKc,
     {0.40000000000000002, 0.40000000000000002, 0.40000000000000002, 0.40000000000000002}},
    {"ShaftAlpha", &CptWorkingTable::ShaftAlpha, {30, 100, 30, 60}},
};
const ColumnRow kMixedLiquefaction[] = {
    {"Rd1",
     &CptWorkingTable::Rd1,
     {0.9991941271510919, 0.98187541755489149, 0.9608480446625064, 0.93670827257403733}},
    {"Rd2",
     &CptWorkingTable::Rd2,
     {0.99234999999999995, 0.97704999999999997, 0.96174999999999999, 0.94645000000000001}},
    {"Csr1",
     &CptWorkingTable::Csr1,
     {0.05845285643833887, 0.069380453058630762, 0.08143835608070582, 0.086814278913189977}},
    {"Csr2",
     &CptWorkingTable::Csr2,
     {0.058052474999999992, 0.069039483471074387, 0.081514802882415763, 0.087717143835616448}},
    {"Cn", &CptWorkingTable::Cn, {1.7, 1.4230694542331115, 1.2753444170908708, 1.0924979795427774}},
    {"CnExponent",
     &CptWorkingTable::CnExponent,
     {0.6002495426408756, 0.46980250223762876, 0.57627099044837615, 0.50567250161695898}},
    {"Qc1N",
     &CptWorkingTable::Qc1N,
     {5.1679999999999993, 113.93094050590291, 10.967961986981487, 43.831018939256225}},
    {"DeltaQc1N", &CptWorkingTable::DeltaQc1N, {0, 1.3608278684425776e-27, 0, 52.021030203465266}},
    {"Qc1Ncs",
     &CptWorkingTable::Qc1Ncs,
     {5.1679999999999993, 113.93094050590291, 10.967961986981487, 95.852049142721484}},
    {"Msf",
     &CptWorkingTable::Msf,
     {1.0001492712300064, 1.0001492712300064, 1.0001492712300064, 1.0001492712300064}},
    {"KSigma",
     &CptWorkingTable::KSigma,
     {1.0676721878625277, 1.0890937154293008, 1.0194164648478838, 1.0180052028413278}},
    {"Crr75",
     &CptWorkingTable::Crr75,
     {0.063654385547616307, 0.15890646666992145, 0.066986923751350166, 0.13214159532782277}},
    {"Crr1", &CptWorkingTable::Crr1, {4, 0.1730898676725407, 4, 0.13454091164546467}},
    {"Crr2",
     &CptWorkingTable::Crr2,
     {0.71550000000000002, 0.23892185859388243, 0.55651212444715581, 0.11742802871811603}},
    {"SafetyFactor1", &CptWorkingTable::SafetyFactor1, {2, 2, 2, 1.5497555624461155}},
    {"SafetyFactor2", &CptWorkingTable::SafetyFactor2, {2, 2, 2, 1.3399225690316834}},
    {"Probability1",
     &CptWorkingTable::Probability1,
     {0.0064924707174594219, 0.0064924707174594219, 0.0064924707174594219, 0.031560376510408265}},
    {"Probability2",
     &CptWorkingTable::Probability2,
     {0.0064924707174594219, 0.0064924707174594219, 0.0064924707174594219, 0.075353176946796135}},
    {"IndexContribution1", &CptWorkingTable::IndexContribution1, {0, 0, 0, 0}},
    {"IndexContribution2", &CptWorkingTable::IndexContribution2, {0, 0, 0, 0}},
};
const ColumnRow kLooseNormalisation[] = {
    {"Qt", &CptWorkingTable::Qt, {2.004, 2.5059999999999998, 3.008, 3.2080000000000002}},
    {"Rf",
     &CptWorkingTable::Rf,
     {0.79840319361277445, 0.79808459696727863, 0.79787234042553201, 0.87281795511221949}},
    {"SigmaV", &CptWorkingTable::SigmaV, {57, 66.5, 85.5, 95}},
    {"U0", &CptWorkingTable::U0, {9.8100000000000005, 14.715, 24.525000000000002, 29.43}},
    {"SigmaVEff",
     &CptWorkingTable::SigmaVEff,
     {47.189999999999998, 51.784999999999997, 60.974999999999994, 65.569999999999993}},
    {"Qt1",
     &CptWorkingTable::Qt1,
     {41.25874125874126, 47.108235975668634, 47.929479294792955, 47.475979868842465}},
    {"Fr",
     &CptWorkingTable::Fr,
     {0.82177709296353363, 0.81984013117442101, 0.82121471343028229, 0.89945390298747185}},
    {"Qtn",
     &CptWorkingTable::Qtn,
     {33.706211501182921, 38.990260850724049, 41.502267686836817, 42.134346199434312}},
    {"Ic",
     &CptWorkingTable::Ic,
     {2.2494793580271244, 2.1945723190176873, 2.1717803781390801, 2.1871428435307663}},
    {"StressExponent",
     &CptWorkingTable::StressExponent,
     {0.73078023458344044, 0.71258976475680869, 0.70895317614103659, 0.7171896144658807}},
};
const ColumnRow kLooseLiquefaction[] = {
    {"Rd1",
     &CptWorkingTable::Rd1,
     {0.98187541755489149, 0.97694422832754202, 0.96642117942461392, 0.9608480446625064}},
    {"Rd2",
     &CptWorkingTable::Rd2,
     {0.97704999999999997, 0.97322500000000001, 0.96557499999999996, 0.96174999999999999}},
    {"Csr1",
     &CptWorkingTable::Csr1,
     {0.1927234807184188, 0.20386412218527569, 0.22020851597590374, 0.22621765577973837}},
    {"Csr2",
     &CptWorkingTable::Csr2,
     {0.19177634297520663, 0.20308801112773972, 0.2200157057195572, 0.22643000800671043}},
    {"Cn",
     &CptWorkingTable::Cn,
     {1.5019157202965376, 1.4186697194298878, 1.2961857238395811, 1.244625506516382}},
    {"CnExponent",
     &CptWorkingTable::CnExponent,
     {0.54160831130377718, 0.53143252104848782, 0.52440392121501, 0.5185018255245144}},
    {"Qc1N",
     &CptWorkingTable::Qc1N,
     {30.098391034742612, 35.551863168912995, 38.989266573094604, 39.927586249045532}},
    {"DeltaQc1N",
     &CptWorkingTable::DeltaQc1N,
     {50.835838788699192, 49.59061463215302, 49.126935269602896, 50.221841607136845}},
    {"Qc1Ncs",
     &CptWorkingTable::Qc1Ncs,
     {80.934229823441797, 85.142477801066008, 88.116201842697507, 90.149427856182371}},
    {"Msf",
     &CptWorkingTable::Msf,
     {1.0001492712300064, 1.0001492712300064, 1.0001492712300064, 1.0001492712300064}},
    {"KSigma",
     &CptWorkingTable::KSigma,
     {1.0687632549284547, 1.0622818818186988, 1.0479246180508808, 1.041542047896941}},
    {"Crr75",
     &CptWorkingTable::Crr75,
     {0.11664500079947969, 0.12062919126947799, 0.12360734180019529, 0.1257323004488535}},
    {"Crr1",
     &CptWorkingTable::Crr1,
     {0.12468449975643256, 0.12816133224846102, 0.12955051172228632, 0.13097502558152416}},
    {"Crr2",
     &CptWorkingTable::Crr2,
     {0.10065876458813053, 0.10492447194370474, 0.10725050924505568, 0.11045252900008777}},
    {"SafetyFactor1",
     &CptWorkingTable::SafetyFactor1,
     {0.64696060537949973, 0.6286605552495671, 0.58830836377128282, 0.57897791014619471}},
    {"SafetyFactor2",
     &CptWorkingTable::SafetyFactor2,
     {0.52535029101277086, 0.517112361564112, 0.48790817305240453, 0.48824083121490874}},
    {"Probability1",
     &CptWorkingTable::Probability1,
     {0.88891332296334824, 0.90554905520227225, 0.93574023446304799, 0.94153712054480465}},
    {"Probability2",
     &CptWorkingTable::Probability2,
     {0.96743707031843174, 0.97043197726807318, 0.97931177860122465, 0.97922460382394405}},
    {"IndexContribution1",
     &CptWorkingTable::IndexContribution1,
     {0.75020871356856311, 2.2976628143933038, 2.3929576355794184, 1.5788328369517699}},
    {"IndexContribution2",
     &CptWorkingTable::IndexContribution2,
     {1.0086306315978619, 2.9878672628220571, 2.9765337441328987, 1.9190968829440924}},
};

void ExpectColumns(const CptWorkingTable& w, const ColumnRow* rows, std::size_t count,
                   int readings) {
  for (std::size_t k = 0; k < count; ++k) {
    for (int i = 1; i <= readings; ++i) {
      SCOPED_TRACE(testing::Message() << rows[k].Name << " row " << i);
      ExpectClose((w.*rows[k].Column)(i), rows[k].Values[i - 1]);
    }
  }
}

std::unique_ptr<CptWorkingTable> MixedSounding() {
  auto w = MakeWorkingTable({{1.0, 0.3, 15.0, 20.0},
                             {3.0, 8.0, 40.0, 30.0},
                             {5.0, 0.8, 35.0, 300.0},
                             {7.0, 4.0, 40.0, 60.0}});
  ComputeCptInterpretation(*w, TestCptSettings());
  return w;
}

TEST(CptInterpretationTest, MixedSoundingNormalisationAndZones) {
  auto w = MixedSounding();
  ExpectColumns(*w, kMixedNormalisation, std::size(kMixedNormalisation), 4);
  const int zones[] = {3, 6, 3, 5};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(w->Zone(i), zones[i - 1]) << "row " << i;
}

TEST(CptInterpretationTest, MixedSoundingDerivedParameters) {
  auto w = MixedSounding();
  ExpectColumns(*w, kMixedDerived, std::size(kMixedDerived), 4);
  const int spt[] = {1, 17, 4, 12};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(w->SptN60(i), spt[i - 1]) << "row " << i;
  EXPECT_EQ(w->AxialPileClass, 1);
}

TEST(CptInterpretationTest, MixedSoundingLiquefaction) {
  auto w = MixedSounding();
  ExpectColumns(*w, kMixedLiquefaction, std::size(kMixedLiquefaction), 4);
}

TEST(CptInterpretationTest, LooseSandLiquefiesInBothProcedures) {
  auto w = MakeWorkingTable({{3.0, 2.0, 16.0, 20.0},
                             {3.5, 2.5, 20.0, 30.0},
                             {4.5, 3.0, 24.0, 40.0},
                             {5.0, 3.2, 28.0, 40.0}});
  CurrentCptSettings c = TestCptSettings();
  c.Amax = 0.25;
  ComputeCptInterpretation(*w, c);
  ExpectColumns(*w, kLooseNormalisation, std::size(kLooseNormalisation), 4);
  ExpectColumns(*w, kLooseLiquefaction, std::size(kLooseLiquefaction), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(w->Zone(i), 5) << "row " << i;
}

// A reading 5 mm down (σ'v = 0.095 kPa, qc 100 MPa, Fr = 1 %): the exponent
// iteration still changes by 4.6 % at its 19th pass and stops there with
// n = 0.42975 (a 20th pass would give 0.40766); Qtn = 19899 lies above the
// chart, Fr <= 1.0107673 → zone 7.
TEST(CptInterpretationTest, ExponentIterationStopsAfterNineteenPasses) {
  auto w = MakeWorkingTable({{0.005, 100.0, 1000.0, 0.0}});
  ComputeCptInterpretation(*w, TestCptSettings());
  ExpectClose(w->StressExponent(1), 0.42975089067112293);
  ExpectClose(w->Qtn(1), 19898.739193819012);
  ExpectClose(w->Ic(1), 1.4749077311619361);
  EXPECT_EQ(w->Zone(1), 7);
  // qc1Ncs = 1.7·100000/100 = 1700: CRR7.5's exponent overflows and is held at 4.
  ExpectClose(w->Crr75(1), 4.0);
  ExpectClose(w->Qc1Ncs(1), 1700.0);
}

// qc < 0: no resistance at all.
TEST(CptInterpretationTest, NegativeConeResistance) {
  auto w = MakeWorkingTable({{4.0, -0.01, 5.0, 30.0}});
  ComputeCptInterpretation(*w, TestCptSettings());
  EXPECT_EQ(w->Qt(1), 0.0);
  EXPECT_EQ(w->Rf(1), 0.0);
  EXPECT_EQ(w->Qt1(1), 0.0);
  EXPECT_EQ(w->Fr(1), 0.1);
  EXPECT_EQ(w->Ic(1), 0.0);
  EXPECT_EQ(w->Qtn(1), 0.0);
  EXPECT_EQ(w->StressExponent(1), 1.0);
  EXPECT_EQ(w->Zone(1), 0);
  // Derived: k = 0 and Kc = 1 for Ic = 0; clay-like zone 0 has OCR 0.
  EXPECT_EQ(w->Permeability(1), 0.0);
  EXPECT_EQ(w->FinesCorrectionKc(1), 1.0);
  EXPECT_EQ(w->Ocr(1), 0.0);
  // Liquefaction: CN = m = qc1N = qc1Ncs = 0, CRR7.5 = 4, FS = 2 both; the
  // second procedure still gives CRR = 0.000833·Qtn,cs + 0.05 = 0.05.
  EXPECT_EQ(w->Cn(1), 0.0);
  EXPECT_EQ(w->CnExponent(1), 0.0);
  EXPECT_EQ(w->Qc1N(1), 0.0);
  EXPECT_EQ(w->Qc1Ncs(1), 0.0);
  EXPECT_EQ(w->Crr75(1), 4.0);
  EXPECT_EQ(w->SafetyFactor1(1), 2.0);
  EXPECT_EQ(w->SafetyFactor2(1), 2.0);
  ExpectClose(w->Crr2(1), 0.05);
  // Axial: Ic = 0 is sand-like, qc <= 5: α 60, kc 0.40.
  EXPECT_EQ(w->ShaftAlpha(1), 60.0);
  EXPECT_EQ(w->EndBearingKc(1), 0.40);
}

// qc > 0 but qt·1000 <= σv: the default point Qtn = 1, Fr = 0.1 % → zone 1.
// z = 10: σv = 190, u0 = 9.81·8 = 78.48, σ'v = 111.52; qt = 0.1 + 0.001·50·0.2
// = 0.11 MPa, qtk = 110 <= σ'v, so Fr = 0.1.
TEST(CptInterpretationTest, NoNetResistanceTakesTheDefaultPoint) {
  auto w = MakeWorkingTable({{10.0, 0.1, 5.0, 50.0}});
  ComputeCptInterpretation(*w, TestCptSettings());
  EXPECT_EQ(w->Qtn(1), 1.0);
  EXPECT_EQ(w->Ic(1), 3.476967069156681);
  EXPECT_EQ(w->StressExponent(1), 1.0);
  EXPECT_EQ(w->Fr(1), 0.1);
  EXPECT_EQ(w->Zone(1), 1);
  // That Ic is the Ic of (Qtn 1, Fr 0.1): √(3.47² + (−1 + 1.22)²).
  ExpectClose(std::sqrt(3.47 * 3.47 + 0.22 * 0.22), 3.476967069156681, 1e-15);
}

// Water 2 m above the ground: σv(1) = z·γ + 2·γw, u0 = γw (z + 2), so
// σ'v = z (γ − γw); later rows add (Δz)·γ.
TEST(CptInterpretationTest, FreeWaterAboveTheGround) {
  auto w = MakeWorkingTable({{1.5, 2.0, 20.0, 60.0}, {2.5, 2.0, 20.0, 70.0}});
  ComputeCptInterpretation(*w, TestCptSettings(-2.0));
  ExpectClose(w->SigmaV(1), 1.5 * 19.0 + 2.0 * 9.81);  // 48.12
  ExpectClose(w->U0(1), 9.81 * 3.5);                   // 34.335
  ExpectClose(w->SigmaVEff(1), 1.5 * (19.0 - 9.81));   // 13.785
  ExpectClose(w->SigmaV(2), 48.12 + 1.0 * 19.0);       // 67.12
  ExpectClose(w->SigmaVEff(2), 2.5 * (19.0 - 9.81));   // 22.975
}

// Stresses for liquefaction. Case 2: a 1.5 m layer of 18 kN/m³ added under
// water 2 m deep: σliq = σv + 1.5·18 + 9.81·(2 − 1.5). Case 3 with zw = 1 and
// ze = 3: 0 down to the water, water only down to ze, soil below.
TEST(CptInterpretationTest, LiquefactionStressCases) {
  {
    auto w = MakeWorkingTable({{1.0, 2.0, 20.0, 10.0}, {4.0, 2.0, 20.0, 10.0}});
    CurrentCptSettings c = TestCptSettings(-2.0);
    c.LiquefactionStressCase = 2;
    c.AddedLayerThickness = 1.5;
    c.AddedLayerUnitWeight = 18.0;
    ComputeCptInterpretation(*w, c);
    ExpectClose(w->SigmaVLiq(1), w->SigmaV(1) + 27.0 + 9.81 * 0.5);
    ExpectClose(w->SigmaVLiq(2), w->SigmaV(2) + 27.0 + 9.81 * 0.5);
    ExpectClose(w->SigmaVEffLiq(2), w->SigmaVLiq(2) - w->U0(2));
  }
  {
    auto w = MakeWorkingTable({{0.5, 2.0, 20.0, 0.0},
                               {1.0, 2.0, 20.0, 0.0},
                               {2.0, 2.0, 20.0, 0.0},
                               {5.0, 2.0, 20.0, 0.0}});
    CurrentCptSettings c = TestCptSettings(1.0);
    c.LiquefactionStressCase = 3;
    c.ExcavationDepth = 3.0;
    ComputeCptInterpretation(*w, c);
    EXPECT_EQ(w->SigmaVLiq(1), 0.0);
    EXPECT_EQ(w->SigmaVLiq(2), 0.0);
    ExpectClose(w->SigmaVLiq(3), 9.81 * 1.0);
    ExpectClose(w->SigmaVLiq(4), 9.81 * 2.0 + 19.0 * 2.0);
    // At the water's depth and in the water above ze, nothing is effective.
    ExpectClose(w->SigmaVEffLiq(3), 0.0);
    // Readings at or above the excavation depth have no liquefaction outputs.
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(w->Csr1(i), 0.0);
      EXPECT_EQ(w->Csr2(i), 0.0);
      EXPECT_EQ(w->Crr1(i), 0.0);
      EXPECT_EQ(w->SafetyFactor1(i), 0.0);
      EXPECT_EQ(w->SafetyFactor2(i), 0.0);
      EXPECT_EQ(w->Probability1(i), 0.0);
      EXPECT_EQ(w->IndexContribution2(i), 0.0);
    }
  }
}

// A pass rewrites rows 1..N only; a sounding without readings changes nothing
// but the pile class.
TEST(CptInterpretationTest, RowsAboveTheCountKeepTheirValues) {
  auto w = MakeWorkingTable({{1.0, 2.0, 20.0, 10.0}});
  w->Qt(2) = 123.0;
  w->AxialPileClass = 7;
  ComputeCptInterpretation(*w, TestCptSettings());
  EXPECT_EQ(w->Qt(2), 123.0);
  EXPECT_EQ(w->AxialPileClass, 1);
  w->PointCount = 0;
  w->Qt(1) = -5.0;
  ComputeCptInterpretation(*w, TestCptSettings());
  EXPECT_EQ(w->Qt(1), -5.0);
}

}  // namespace
}  // namespace quelmar
