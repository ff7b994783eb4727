// The liquefaction stages: stress reduction, magnitude and overburden
// factors, the resistance caps, probability and index weights, and the
// readings above an excavation. Expected values by hand or from
// tests/cpt/cpt_interpretation_reference.py, as noted beside each case.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cpt/cpt_interpretation.h"
#include "cpt/cpt_liquefaction.h"
#include "cpt/cpt_test_support.h"
#include "cpt/cpt_working_table.h"

namespace quelmar {
namespace {

using cpt_test::ExpectClose;
using cpt_test::MakeWorkingTable;
using cpt_test::TestCptSettings;

// rd of the first procedure, exp(α + β M) with α = −1.012 − 1.126 sin(z/11.73
// + 5.133), β = 0.106 + 0.118 sin(z/11.28 + 5.142): at z = 0 and M = 7.5,
// exp(0.016370 − 0.010078) = 1.0062990339994564. The second: 1 − 0.00765 z
// below 9.15 m, 1.174 − 0.0267 z below 23, 0.744 − 0.008 z below 30, then 0.5.
TEST(CptLiquefactionTest, StressReduction) {
  const struct {
    double Z, Rd2;
  } cases[] = {{0.0, 1.0},   {9.1, 0.930385}, {9.15, 0.929695}, {22.9, 0.56257},
               {23.0, 0.56}, {29.9, 0.5048},  {30.0, 0.5},      {45.0, 0.5}};
  for (const auto& k : cases) {
    auto w = MakeWorkingTable({{k.Z, 2.0, 20.0, 0.0}});
    ComputeCptInterpretation(*w, TestCptSettings());
    ExpectClose(w->Rd2(1), k.Rd2, 1e-12);
  }
  auto w = MakeWorkingTable({{0.0, 2.0, 20.0, 0.0}});
  ComputeCptInterpretation(*w, TestCptSettings());
  ExpectClose(w->Rd1(1), 1.0062990339994564, 1e-12);
}

// MSF = min(1.8, 6.9 exp(−M/4) − 0.058).
TEST(CptLiquefactionTest, MagnitudeScalingFactor) {
  const struct {
    double M, Msf;
  } cases[] = {
      {7.5, 1.0001492712300064}, {5.5, 1.6865932110527506}, {5.0, 1.8}, {8.5, 0.7660874810403654}};
  for (const auto& k : cases) {
    auto w = MakeWorkingTable({{5.0, 2.0, 20.0, 0.0}});
    CurrentCptSettings c = TestCptSettings();
    c.Magnitude = k.M;
    ComputeCptInterpretation(*w, c);
    ExpectClose(w->Msf(1), k.Msf, 1e-12);
  }
}

// Dense sand at 20 m (qc 30, fs 150, u2 180; σ'liq = 203.42 kPa; zone 6):
// qc1Ncs = 247.58, so x = 37.3 − 8.27·247.58^0.264 = 1.86 and Cσ takes its
// limit 0.3: Kσ = 1 − 0.3 ln 2.0342 = 0.78697; CRR7.5 held at 4; CRR =
// 4·1.00015·0.78697 = 3.1483 (below 4, kept); FS = min(CRR/CSR, 2) = 2.
TEST(CptLiquefactionTest, DenseSandOverburdenLimits) {
  auto w = MakeWorkingTable({{20.0, 30.0, 150.0, 180.0}});
  ComputeCptInterpretation(*w, TestCptSettings());
  EXPECT_EQ(w->Zone(1), 6);
  ExpectClose(w->Cn(1), 0.8242643405757669);
  ExpectClose(w->CnExponent(1), 0.27216347761082105);
  ExpectClose(w->Qc1Ncs(1), 247.57603733533736);
  ExpectClose(w->KSigma(1), 0.7869692136371924);
  EXPECT_EQ(w->Crr75(1), 4.0);
  ExpectClose(w->Crr1(1), 3.1483467419987567);
  ExpectClose(w->Crr2(1), 0.8875087691576223);
  ExpectClose(w->Csr2(1), 0.06994002556287483);
  EXPECT_EQ(w->SafetyFactor1(1), 2.0);
  EXPECT_EQ(w->SafetyFactor2(1), 2.0);
}

// PL = 1/(1 + (FS/0.9)^6.3): FS 0.9 → 0.5; FS 2 → 0.0064924707174594219.
// Index contribution (1 − FS)·(10 − 0.5 z)·Δz, nothing from 20 m down:
// depths 18, 19, 20, 25 with FS 0.5: Δz = 0.5, 1, 3, 5;
// 0.5·1·0.5 = 0.25, 0.5·0.5·1 = 0.25, then 0 and 0.
TEST(CptLiquefactionTest, ProbabilityAndIndexWeights) {
  auto w = MakeWorkingTable({{18.0, 2.0, 20.0, 0.0},
                             {19.0, 2.0, 20.0, 0.0},
                             {20.0, 2.0, 20.0, 0.0},
                             {25.0, 2.0, 20.0, 0.0}});
  const CurrentCptSettings c = TestCptSettings();
  for (int i = 1; i <= 4; ++i) {
    w->SafetyFactor1(i) = 0.5;
    w->SafetyFactor2(i) = i == 1 ? 0.9 : 2.0;
    ComputeCptLiquefactionIndex(*w, c, i, 4);
  }
  ExpectClose(w->IndexContribution1(1), 0.25);
  ExpectClose(w->IndexContribution1(2), 0.25);
  EXPECT_EQ(w->IndexContribution1(3), 0.0);
  EXPECT_EQ(w->IndexContribution1(4), 0.0);
  ExpectClose(w->Probability2(1), 0.5, 1e-14);
  ExpectClose(w->Probability2(2), 0.0064924707174594219, 1e-12);
  // FS 0.9 at 18 m: 0.1·1·0.5 = 0.05; FS at or above 1 adds nothing.
  ExpectClose(w->IndexContribution2(1), 0.05, 1e-14);
  EXPECT_EQ(w->IndexContribution2(2), 0.0);
}

// One reading has no depth interval: PL as usual, no index contribution.
TEST(CptLiquefactionTest, SingleReadingHasNoInterval) {
  auto w = MakeWorkingTable({{4.0, 2.0, 16.0, 20.0}});
  CurrentCptSettings c = TestCptSettings();
  c.Amax = 0.25;
  ComputeCptInterpretation(*w, c);
  EXPECT_LT(w->SafetyFactor1(1), 1.0);
  EXPECT_GT(w->Probability1(1), 0.5);
  EXPECT_EQ(w->IndexContribution1(1), 0.0);
  EXPECT_EQ(w->IndexContribution2(1), 0.0);
}

// Loose sand (the reference's second sounding, amax 0.25) with an excavation
// to 3 m: the reading at 3 m keeps rd, CN, m, qc1N, Δqc1N, qc1Ncs, MSF, Kσ,
// CRR7.5 and the second CRR as without it, everything else is 0.
TEST(CptLiquefactionTest, ReadingsAboveTheExcavation) {
  auto w = MakeWorkingTable({{3.0, 2.0, 16.0, 20.0},
                             {3.5, 2.5, 20.0, 30.0},
                             {4.5, 3.0, 24.0, 40.0},
                             {5.0, 3.2, 28.0, 40.0}});
  CurrentCptSettings c = TestCptSettings();
  c.Amax = 0.25;
  c.ExcavationDepth = 3.0;
  ComputeCptInterpretation(*w, c);
  ExpectClose(w->Rd1(1), 0.98187541755489149);
  ExpectClose(w->Rd2(1), 0.97704999999999997);
  ExpectClose(w->Cn(1), 1.5019157202965376);
  ExpectClose(w->CnExponent(1), 0.54160831130377718);
  ExpectClose(w->Qc1N(1), 30.098391034742612);
  ExpectClose(w->DeltaQc1N(1), 50.835838788699192);
  ExpectClose(w->Qc1Ncs(1), 80.934229823441797);
  ExpectClose(w->Msf(1), 1.0001492712300064);
  ExpectClose(w->KSigma(1), 1.0687632549284547);
  ExpectClose(w->Crr75(1), 0.11664500079947969);
  ExpectClose(w->Crr2(1), 0.10065876458813053);
  EXPECT_EQ(w->Csr1(1), 0.0);
  EXPECT_EQ(w->Csr2(1), 0.0);
  EXPECT_EQ(w->Crr1(1), 0.0);
  EXPECT_EQ(w->SafetyFactor1(1), 0.0);
  EXPECT_EQ(w->SafetyFactor2(1), 0.0);
  EXPECT_EQ(w->Probability1(1), 0.0);
  EXPECT_EQ(w->Probability2(1), 0.0);
  EXPECT_EQ(w->IndexContribution1(1), 0.0);
  EXPECT_EQ(w->IndexContribution2(1), 0.0);
  // The reading below keeps its values: FS1 = 0.6286605552495671.
  ExpectClose(w->SafetyFactor1(2), 0.6286605552495671);
}

// Readings at or above the Ic cut-off are not liquefiable: FS 2 in both
// procedures, CRR1 4, no index. Cut-off 2.0 puts every loose-sand reading
// (Ic 2.17 to 2.25) above it.
TEST(CptLiquefactionTest, ClayLikeReadingsAreNotLiquefiable) {
  auto w = MakeWorkingTable({{3.0, 2.0, 16.0, 20.0}, {3.5, 2.5, 20.0, 30.0}});
  CurrentCptSettings c = TestCptSettings();
  c.Amax = 0.25;
  c.IcCutOff = 2.0;
  ComputeCptInterpretation(*w, c);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(w->SafetyFactor1(i), 2.0);
    EXPECT_EQ(w->SafetyFactor2(i), 2.0);
    EXPECT_EQ(w->Crr1(i), 4.0);
    EXPECT_EQ(w->DeltaQc1N(i), 0.0);
    EXPECT_EQ(w->IndexContribution1(i), 0.0);
    EXPECT_EQ(w->IndexContribution2(i), 0.0);
  }
}

}  // namespace
}  // namespace quelmar
