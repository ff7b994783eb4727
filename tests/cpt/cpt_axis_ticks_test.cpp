// The tick tables of the CPT axes: one typical maximum per code in SI units
// and the same maximum in English display units, with the six ticks from the
// rule table by hand (steps written out by a python3 reading of the rules,
// single precision: tick k = k·s); the documented examples; and that the
// range routine and the drawing routine agree, every maximum included.
//
// English maxima = SI maximum × display factor: qc ×1/0.09576 (tsf); fs, u2
// ×1/6.89476 (psi); stresses ×20.885434 (lbf/ft²); unit weight and Ks
// ×6.3658804 (lbf/ft³); G0, Es, M ×0.14503774 (ksi); Vs, k ×1/0.3048 (ft);
// cv ×1/0.0254² (in²). For example code 1, qc 25 MPa: ≤ 30 → s = 6, 0..30;
// 261.07 tsf: ≤ 300 → s = 60, 0..300. Code 64, cv 90 m²/yr = 139500 in²/yr:
// the hundreds rule, n = ⌈1395.0028⌉ = 1396, s = 27920, 0..139600.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cpt/cpt_axis_ticks.h"

namespace quelmar {
namespace {

// A row pairs one axis code with two independent cases, one per unit system. The rows are filled
// by position, so the field order is part of the table's format.
struct TickRow {
  // Must equal the row's one-based position in the table; the test counts along and compares.
  int Code;
  // Kept in single precision like the ticks. The literals carry up to nine significant digits,
  // which is enough to name one float exactly, so 25.1000004f is simply the float nearest 25.1.
  float SiMax;
  CptAxisTicks Si;
  // Equal to SiMax for the codes whose quantity has no unit conversion here; both cases then
  // expect the same ticks.
  float EnglishMax;
  CptAxisTicks English;
};

// Several patterns recur in the rows. Under the hundreds rule n is the maximum over 100 rounded up
// and s = 20n: code 6 at 12531.26 has n = 126, s = 2520 and ends at 12600. Rows such as code 14
// have fixed ticks 0 to 200 and the maximum itself as the sixth, so their ticks need not increase.
// Code 19 steps by a factor of 100 from 1e-10 to 1, and code 61 starts at −0.4. Code 30 ends at
// 250 although its maximum is 320, so a last tick below the maximum can be the expected result.
const TickRow kTickTable[] = {
    {1,
     25.0f,
     {0.0f, 6.0f, 12.0f, 18.0f, 24.0f, 30.0f},
     261.069336f,
     {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f}},
    {2,
     150.0f,
     {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f},
     21.7556515f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {3,
     800.0f,
     {0.0f, 160.0f, 320.0f, 480.0f, 640.0f, 800.0f},
     116.030144f,
     {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f}},
    {4,
     25.1000004f,
     {0.0f, 6.0f, 12.0f, 18.0f, 24.0f, 30.0f},
     262.113617f,
     {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f}},
    {5,
     3.20000005f,
     {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f},
     3.20000005f,
     {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
    {6,
     600.0f,
     {0.0f, 120.0f, 240.0f, 360.0f, 480.0f, 600.0f},
     12531.2607f,
     {0.0f, 2520.0f, 5040.0f, 7560.0f, 10080.0f, 12600.0f}},
    {7,
     300.0f,
     {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f},
     6265.63037f,
     {0.0f, 1260.0f, 2520.0f, 3780.0f, 5040.0f, 6300.0f}},
    {8,
     320.0f,
     {0.0f, 80.0f, 160.0f, 240.0f, 320.0f, 400.0f},
     6683.33887f,
     {0.0f, 1340.0f, 2680.0f, 4020.0f, 5360.0f, 6700.0f}},
    {9,
     350.0f,
     {0.0f, 80.0f, 160.0f, 240.0f, 320.0f, 400.0f},
     350.0f,
     {0.0f, 80.0f, 160.0f, 240.0f, 320.0f, 400.0f}},
    {10, 4.5f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 4.5f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
    {11,
     3.20000005f,
     {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f},
     3.20000005f,
     {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
    {12,
     280.0f,
     {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f},
     280.0f,
     {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f}},
    {13,
     1.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.0f},
     1.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.0f}},
    {14,
     9.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 9.0f},
     9.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 9.0f}},
    {15,
     320.0f,
     {0.0f, 80.0f, 160.0f, 240.0f, 320.0f, 400.0f},
     1049.86877f,
     {0.0f, 220.0f, 440.0f, 660.0f, 880.0f, 1100.0f}},
    {16,
     45.0f,
     {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f},
     45.0f,
     {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f}},
    {17,
     21.2999992f,
     {0.0f, 6.0f, 12.0f, 18.0f, 24.0f, 30.0f},
     135.593246f,
     {0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f}},
    {18,
     180.0f,
     {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f},
     26.1067924f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {19,
     9.99999975e-05f,
     {1.00000001e-10f, 9.99999994e-09f, 9.99999997e-07f, 9.99999975e-05f, 0.00999999978f, 1.0f},
     0.000328083988f,
     {1.00000001e-10f, 9.99999994e-09f, 9.99999997e-07f, 9.99999975e-05f, 0.00999999978f, 1.0f}},
    {20,
     42.0f,
     {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f},
     42.0f,
     {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f}},
    {21,
     12.0f,
     {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 12.5f},
     12.0f,
     {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 12.5f}},
    {22,
     1.79999995f,
     {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f},
     1.79999995f,
     {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}},
    {23,
     85.0f,
     {0.0f, 18.0f, 36.0f, 54.0f, 72.0f, 90.0f},
     85.0f,
     {0.0f, 18.0f, 36.0f, 54.0f, 72.0f, 90.0f}},
    {24,
     150.0f,
     {0.0f, 30.0f, 60.0f, 90.0f, 120.0f, 150.0f},
     3132.81519f,
     {0.0f, 630.0f, 1260.0f, 1890.0f, 2520.0f, 3150.0f}},
    {25, 6.5f, {0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f}, 6.5f, {0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f}},
    {26,
     100.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f},
     100.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {27,
     90.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f},
     13.0533962f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {28,
     210.0f,
     {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f},
     30.4579258f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {29,
     7.30000019f,
     {0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f},
     7.30000019f,
     {0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f}},
    {30,
     320.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 250.0f},
     320.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 250.0f}},
    {31,
     0.400000006f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 0.400000006f},
     0.400000006f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 0.400000006f}},
    {32,
     1.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.0f},
     1.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.0f}},
    {33,
     0.219999999f,
     {0.0f, 0.0500000007f, 0.100000001f, 0.150000006f, 0.200000003f, 0.25f},
     0.219999999f,
     {0.0f, 0.0500000007f, 0.100000001f, 0.150000006f, 0.200000003f, 0.25f}},
    {34,
     1.70000005f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.70000005f},
     1.70000005f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.70000005f}},
    {35,
     0.600000024f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 0.600000024f},
     0.600000024f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 0.600000024f}},
    {36,
     180.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 180.0f},
     180.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 180.0f}},
    {37,
     60.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 60.0f},
     60.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 60.0f}},
    {38,
     240.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 240.0f},
     240.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 240.0f}},
    {39,
     1.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.0f},
     1.0f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.0f}},
    {40,
     1.10000002f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.10000002f},
     1.10000002f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 1.10000002f}},
    {41,
     0.349999994f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 0.349999994f},
     0.349999994f,
     {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, 0.349999994f}},
    {42,
     0.400000006f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f},
     0.400000006f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f}},
    {43, 2.0f, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}, 2.0f, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}},
    {44, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
    {45,
     150.0f,
     {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f},
     150.0f,
     {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f}},
    {46,
     0.449999988f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f},
     0.449999988f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f}},
    {47,
     0.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f},
     0.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {48,
     0.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f},
     0.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {49,
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f},
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f}},
    {50,
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f},
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f}},
    {51,
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f},
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f}},
    {52,
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f},
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f}},
    {53,
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f},
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f}},
    {54,
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f},
     0.0f,
     {0.0f, 0.200000003f, 0.400000006f, 0.600000024f, 0.800000012f, 1.0f}},
    {55,
     98.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f},
     98.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {56,
     12.3000002f,
     {0.0f, 3.0f, 6.0f, 9.0f, 12.0f, 15.0f},
     12.3000002f,
     {0.0f, 3.0f, 6.0f, 9.0f, 12.0f, 15.0f}},
    {57,
     0.449999988f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f},
     0.449999988f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f}},
    {58,
     0.400000006f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f},
     0.400000006f,
     {0.0f, 0.100000001f, 0.200000003f, 0.300000012f, 0.400000006f, 0.5f}},
    {59,
     60.0f,
     {0.0f, 12.0f, 24.0f, 36.0f, 48.0f, 60.0f},
     1253.1261f,
     {0.0f, 200.0f, 400.0f, 600.0f, 800.0f, 1000.0f}},
    {60,
     25.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f},
     159.147003f,
     {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f}},
    {61,
     0.600000024f,
     {-0.400000006f, 0.0f, 0.400000006f, 0.800000012f, 1.20000005f, 1.60000002f},
     0.600000024f,
     {-0.400000006f, 0.0f, 0.400000006f, 0.800000012f, 1.20000005f, 1.60000002f}},
    {62,
     400.0f,
     {0.0f, 80.0f, 160.0f, 240.0f, 320.0f, 400.0f},
     8354.17383f,
     {0.0f, 1680.0f, 3360.0f, 5040.0f, 6720.0f, 8400.0f}},
    {63,
     4.0f,
     {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f},
     83.5417404f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f}},
    {64,
     90.0f,
     {0.0f, 20.0f, 40.0f, 60.0f, 80.0f, 100.0f},
     139500.281f,
     {0.0f, 27920.0f, 55840.0f, 83760.0f, 111680.0f, 139600.0f}},
    {65, 4.5f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 4.5f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
};

// Runs one maximum through both routines and holds each to the same expected ticks, so a rule
// changed in only one of them fails here. Expected ticks must not contain NaN, which compares
// unequal even to itself.
void ExpectTicks(int code, float max, const CptAxisTicks& expected) {
  CptAxisTicks range{}, drawn{};
  // The fill value is no expected tick, so a rule that leaves an element untouched shows up as
  // −777 instead of passing on a leftover zero.
  range.fill(-777.0f);
  drawn.fill(-777.0f);
  ComputeCptAxisTicks(code, max, range);
  ComputeCptPanelAxisTicks(code, max, drawn);
  for (int k = 0; k < 6; ++k) {
    // Exact comparison, because both sides are single-precision values: a step multiplied out in
    // double precision, or summed tick by tick, could differ in the last digit. The message counts
    // ticks from 1, the arrays from 0.
    EXPECT_EQ(range[k], expected[k]) << "code " << code << " max " << max << " tick " << k + 1;
    EXPECT_EQ(drawn[k], expected[k]) << "code " << code << " max " << max << " tick " << k + 1;
  }
}

// Each row gives two calls of ExpectTicks, hence four tick computations: two unit systems times
// two routines.
TEST(CptAxisTicksTest, EveryCodeInBothUnitSystems) {
  int code = 0;
  for (const TickRow& row : kTickTable) {
    // Ties the table to the codes 1, 2, 3 and so on: a row left out, repeated or moved breaks the
    // count at that point.
    EXPECT_EQ(row.Code, ++code);
    ExpectTicks(row.Code, row.SiMax, row.Si);
    ExpectTicks(row.Code, row.EnglishMax, row.English);
  }
  // Catches rows missing at the end of the table, which the check inside the loop cannot notice.
  EXPECT_EQ(code, 65);
}

// The documented examples, with the two routines alike.
TEST(CptAxisTicksTest, DocumentedExamples) {
  // A maximum equal to a band's upper edge stays in that band: 10 gives s = 2, while 10.001 moves
  // on to s = 4 and an axis to 20.
  ExpectTicks(1, 10.0f, {0, 2, 4, 6, 8, 10});
  ExpectTicks(1, 10.001f, {0, 4, 8, 12, 16, 20});
  // A negative maximum still gets an ascending axis from 0, here the one ending at 5.
  ExpectTicks(1, -3.0f, {0, 1, 2, 3, 4, 5});
  ExpectTicks(1, 300.0f, {0, 60, 120, 180, 240, 300});
  ExpectTicks(1, 450.0f, {0, 100, 200, 300, 400, 500});
  // The rule depends on the code as well as the maximum: 800 ends at 1000 here, but at 800 in the
  // table row of code 3.
  ExpectTicks(1, 800.0f, {0, 200, 400, 600, 800, 1000});
  // The edge at 100 is inclusive too: 100 keeps s = 20, and 100.5 doubles it to 40.
  ExpectTicks(2, 100.0f, {0, 20, 40, 60, 80, 100});
  ExpectTicks(2, 100.5f, {0, 40, 80, 120, 160, 200});
  ExpectTicks(21, 0.99f, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
  // A whole number of hundreds is not rounded up further: n = 60, s = 1200, and the last tick is
  // the maximum itself.
  ExpectTicks(24, 6000.0f, {0, 1200, 2400, 3600, 4800, 6000});
  ExpectTicks(14, 9.0f, {0, 50, 100, 150, 200, 9});
  ExpectTicks(17, 120.0f, {0, 30, 60, 90, 120, 150});
  // Multiples of 0.01f and 0.02f in single precision: 5·0.01f = 0.049999997,
  // 5·0.02f = 0.099999994, both within their bands.
  ExpectTicks(56, 0.04f, {0.0f, 0.01f, 0.02f, 0.03f, 0.04f, 0.049999997f});
  ExpectTicks(56, 0.07f, {0.0f, 0.02f, 0.04f, 0.06f, 0.08f, 0.099999994f});
  ExpectTicks(65, 4.5f, {0, 1, 2, 3, 4, 5});
  // Code 70 lies past the last code of the table and gets the fixed ticks 0 to 200 with the
  // maximum as the sixth.
  ExpectTicks(70, 3.0f, {0, 50, 100, 150, 200, 3});
}

// Where a rule left the ticks unchanged, a panel took over the ticks of
// the panel before it. Now every maximum gets ticks of its own rule: a
// maximum of 0 or below the first band, large maxima the rule continued.
TEST(CptAxisTicksTest, NoMaximumInheritsTicks) {
  ExpectTicks(2, 0.0f, {0, 20, 40, 60, 80, 100});            // fs all zero
  ExpectTicks(2, -3.4028235e38f, {0, 20, 40, 60, 80, 100});  // no readings
  ExpectTicks(24, 0.0f, {0, 5, 10, 15, 20, 25});
  // The hundreds rule goes on without an upper band: n = 600 gives s = 12000.
  ExpectTicks(24, 60000.0f, {0, 12000, 24000, 36000, 48000, 60000});
  ExpectTicks(6, 60000.0f, {0, 12000, 24000, 36000, 48000, 60000});
  // n = 2 for a maximum of 120, so s = 40 and the axis ends at 200.
  ExpectTicks(16, 120.0f, {0, 40, 80, 120, 160, 200});  // past 100: the hundreds
  ExpectTicks(23, 100.0f, {0, 20, 40, 60, 80, 100});
  // The hundreds rule also serves a maximum below 100: 45 rounds up to n = 1, so s = 20 and the
  // axis ends at 100.
  ExpectTicks(21, 45.0f, {0, 20, 40, 60, 80, 100});
  // Inputs chosen to fall outside ordinary bands: zero, negatives, the lowest finite float, values
  // around 50000, very large ones and NaN. NaN fails every ordered comparison, so a chain of band
  // tests reaches its last branch with it.
  const float maxima[] = {0.0f,   -1.0f, -3.4028235e38f,
                          1e6f,   5e4f,  50001.0f,
                          120.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()};
  // Code 0 and codes 66 to 70 lie outside the table, so the path for unknown codes is checked with
  // the same maxima.
  for (int code = 0; code <= 70; ++code) {
    for (float max : maxima) {
      CptAxisTicks a{}, b{};
      // Both arrays are refilled for every case; otherwise ticks from the previous maximum could
      // hide a rule that writes nothing.
      a.fill(-777.0f);
      b.fill(-777.0f);
      ComputeCptAxisTicks(code, max, a);
      ComputeCptPanelAxisTicks(code, max, b);
      // Only the first five ticks must be numbers. The sixth can be the maximum itself, as in the
      // rows of codes 13 and 14, and is then NaN for a NaN maximum.
      for (int k = 0; k < 5; ++k) {
        EXPECT_NE(a[k], -777.0f) << "code " << code << " max " << max;
        EXPECT_FALSE(std::isnan(a[k])) << "code " << code << " max " << max;
      }
      for (int k = 0; k < 6; ++k) {
        // NaN never equals NaN, so a NaN tick is left out of the comparison of the two routines;
        // all other ticks must match exactly, the sixth included.
        if (!std::isnan(a[k])) {
          EXPECT_EQ(a[k], b[k]);
        }
      }
    }
  }
}

// The drawing draws the axis of a prepared range from the range's maximum
// (the last tick); it must give that range back, or readings below the drawn
// maximum would have been blanked and a curve drawn off its axis. With a
// band "below 1" the OCR rule failed this: a maximum of 0.99 gave the
// range 0..1 and the drawing 0..2.5. Maxima from −0.1 to 10^6 (single
// precision holds the hundreds exactly up to 2^24).
TEST(CptAxisTicksTest, DrawingAPreparedRangeGivesItBack) {
  // Code 66 is one past the table, so the fallback ticks must survive the round trip as well.
  for (int code = 1; code <= 66; ++code) {
    for (int step = -20; step <= 600; ++step) {
      // There are 100 steps per decade. Steps 0 to 600 run from 1 to 10^6; steps −20 to −1 give
      // magnitudes of 0.631 to 0.977 with the sign turned, so they probe negative maxima.
      const float max =
          static_cast<float>(std::pow(10.0, step / 100.0)) * (step < 0 ? -1.0f : 1.0f);
      CptAxisTicks range{};
      ComputeCptAxisTicks(code, max, range);
      CptAxisTicks drawn{};
      // The second call sees only the last tick of the first result. For code 1, a maximum of
      // 10.001 gives 0 to 20, and 20 must select s = 4 again; this is why a band has to include
      // its own upper edge. When changing a band, check that its last tick falls back into the
      // same band.
      ComputeCptPanelAxisTicks(code, range[5], drawn);
      // Compares all six ticks at once and stops the test at the first mismatch, so one wrong rule
      // does not report hundreds of neighbouring maxima.
      ASSERT_EQ(drawn, range) << "code " << code << " max " << max;
      // The range covers the maximum wherever its rule reaches it.
      if (code != 19 && code != 61 && max > 0.0f && max <= 30.0f) {
        // Codes left out of the coverage check. Several of them end low in the table, such as code
        // 33 at 0.25 or code 5 at 5, so a maximum of up to 30 may lie beyond the axis. A new code
        // whose axis stops at a set value belongs in this list.
        const bool fixed = code == 33 || code == 42 || code == 43 || code == 46 || code == 55 ||
                           code == 57 || code == 58 || code == 11 || code == 5 || code == 10 ||
                           code == 30 || code == 45 || code == 56 || code == 65;
        if (!fixed) {
          // Equality is allowed because the last tick may be the maximum itself. With the limit of
          // 30 above, this runs for steps 0 to 147, maxima from 1 to about 29.5.
          EXPECT_GE(range[5], max) << "code " << code << " max " << max;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quelmar
