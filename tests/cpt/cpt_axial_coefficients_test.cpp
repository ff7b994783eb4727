// LCPC coefficients (Bustamante and Gianeselli) by pile class, soil and qc
// band, read off the published tables.
#include <gtest/gtest.h>

#include "cpt/cpt_axial_coefficients.h"

namespace quelmar {
namespace {

// One row holds the three inputs first, then the three expected results. The tables fill it by
// position, so reordering the fields would silently shift every number in them.
struct Case {
  int PileClass;
  double Ic, Qc;
  double Alpha, QsLimit, Kc;
};

void Check(const Case& k) {
  // No row expects −1, so an output that a routine leaves unwritten fails the comparison.
  double alpha = -1.0, qs = -1.0, kc = -1.0;
  GetCptShaftCoefficients(k.PileClass, k.Ic, k.Qc, alpha, qs);
  GetCptEndBearingFactor(k.PileClass, k.Ic, k.Qc, kc);
  // The comparison is exact: a coefficient reached by arithmetic that rounds differently from the
  // literal would fail.
  EXPECT_EQ(alpha, k.Alpha) << "class " << k.PileClass << " Ic " << k.Ic << " qc " << k.Qc;
  EXPECT_EQ(qs, k.QsLimit) << "class " << k.PileClass << " Ic " << k.Ic << " qc " << k.Qc;
  EXPECT_EQ(kc, k.Kc) << "class " << k.PileClass << " Ic " << k.Ic << " qc " << k.Qc;
}

TEST(CptAxialCoefficientsTest, ClassOne) {
  // One qc from each band: 0.5, 3 and 8 for the clay-like Ic 3.0, then 3, 10 and 20 for the
  // sand-like Ic 2.0.
  const Case cases[] = {
      {1, 3.0, 0.5, 30, 15, 0.40},  {1, 3.0, 3.0, 40, 35, 0.35},   {1, 3.0, 8.0, 60, 35, 0.45},
      {1, 2.0, 3.0, 60, 35, 0.40},  {1, 2.0, 10.0, 100, 80, 0.40}, {1, 2.0, 20.0, 150, 120, 0.30},
      {1, 0.0, -0.2, 60, 35, 0.40},  // qc < 0: Ic 0, sand-like
  };
  for (const Case& k : cases) Check(k);
}

// Ic 2.6 is clay-like; qc 1, 5 and 12 belong to the lower band.
TEST(CptAxialCoefficientsTest, BandEdges) {
  // Neighbouring inputs straddle an edge: at qc 5, lowering Ic from 2.6 to 2.5999 moves alpha from
  // 40 to 60.
  const Case cases[] = {
      {1, 2.6, 1.0, 30, 15, 0.40},       {1, 2.6, 5.0, 40, 35, 0.35},
      {1, 2.5999, 5.0, 60, 35, 0.40},    {1, 2.0, 12.0, 100, 80, 0.40},
      {1, 2.0, 12.0001, 150, 120, 0.30}, {1, 2.6, 5.0001, 60, 35, 0.45},
  };
  for (const Case& k : cases) Check(k);
}

TEST(CptAxialCoefficientsTest, OtherClassesAndFallbacks) {
  // Classes 0, −3 and 19 exercise the fallback; 0 and 19 expect the same 200, 80 and 0.50 in the
  // middle sand band.
  const Case cases[] = {
      {8, 2.0, 3.0, 150, 35, 0.50},    {8, 2.0, 10.0, 200, 35, 0.50},
      {8, 2.0, 20.0, 300, 80, 0.40},   {9, 3.0, 3.0, 80, 35, 0.45},
      {9, 3.0, 8.0, 120, 35, 0.55},    {13, 2.0, 20.0, 200, 120, 0.40},
      {15, 2.0, 10.0, 100, 120, 0.50}, {17, 3.0, 0.8, 30, 15, 0.50},
      {18, 3.0, 3.0, 80, 35, 0.45},    {18, 3.0, 8.0, 120, 35, 0.55},
      {18, 2.0, 20.0, 150, 150, 0.40}, {0, 2.0, 3.0, 120, 35, 0.50},
      {0, 2.0, 10.0, 200, 80, 0.50},   {0, 2.0, 20.0, 200, 120, 0.40},
      {0, 3.0, 3.0, 80, 35, 0.45},     {-3, 3.0, 0.5, 30, 15, 0.50},
      {19, 2.0, 8.0, 200, 80, 0.50},
  };
  for (const Case& k : cases) Check(k);
}

}  // namespace
}  // namespace quelmar
