// OCR and Ko of a reading by its soil behaviour type zone: zones 1 to 4 and
// 9 are clay-like and overconsolidated (OCR = 0.33 Qtn, Ko = (1 - sin φ')
// OCR^sin φ'); zones 5 to 8 are sand-like (OCR 0, Ko = 1 - sin φ').
#include <gtest/gtest.h>

#include <memory>

#include "cpt/cpt_derived_parameters.h"
#include "cpt/cpt_interpretation.h"
#include "cpt/cpt_test_support.h"
#include "cpt/cpt_working_table.h"

namespace quelmar {
namespace {

using cpt_test::ExpectClose;
using cpt_test::MakeWorkingTable;
using cpt_test::TestCptSettings;

// One prepared reading, Qtn = Qt1 = 300, Fr = 2.5 %, u2 = u0 (Bq = 0, so
// every zone takes φ' from Qtn), in the given zone. By hand:
//   φ' = 17.6 + 11 log10 300 = 17.6 + 27.24833 = 44.84833°,
//   sin φ' = 0.7052325;
//   clay-like: OCR = 0.33 x 300 = 99,
//              Ko = (1 - 0.7052325) x 99^0.7052325 = 0.2947675 x 25.54976
//                 = 7.531239;
//   sand-like: OCR = 0, Ko = 1 - 0.7052325 = 0.2947675.
std::unique_ptr<CptWorkingTable> ReadingInZone(int zone) {
  auto w = std::make_unique<CptWorkingTable>();
  w->PointCount = 1;
  w->Depth(1) = 10.0;
  w->Qc(1) = w->Qt(1) = 30.0;
  w->SigmaV(1) = 190.0;
  w->U0(1) = w->U2(1) = 78.48;
  w->SigmaVEff(1) = 111.52;
  w->Qt1(1) = 300.0;
  w->Qtn(1) = 300.0;
  w->Fr(1) = 2.5;
  w->Ic(1) = 1.9;
  w->Zone(1) = zone;
  ComputeCptSoilParameters(*w, TestCptSettings(), 1);
  return w;
}

TEST(OverconsolidationByZone, ClayLikeZonesOnlyAreOverconsolidated) {
  const struct {
    int zone;
    double ocr, ko;
  } cases[] = {
      {4, 99.0, 7.531239},  // the last clay-like zone below the sands
      {5, 0.0, 0.2947675},  // the first sand-like zone
      {8, 0.0, 0.2947675},  // the last sand-like zone
      {9, 99.0, 7.531239},  // clay-like again, above the sands
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    const auto w = ReadingInZone(c.zone);
    ExpectClose(w->FrictionAngle(1), 44.84833380, 1e-9);
    ExpectClose(w->Ocr(1), c.ocr);
    ExpectClose(w->Ko(1), c.ko, 1e-6);
  }
}

// A stiff clay reading read through the whole pass: z = 30 m, qc = 27.1 MPa,
// fs = 2500 kPa, u2 = 274.68 kPa (the hydrostatic pressure, so Bq = 0). By
// hand, with γ = 19, γw = 9.81, water 2 m down, pa = 100, a = 0.8:
//   qt = 27.1 + 0.001 x 274.68 x 0.2 = 27.154936 MPa; σv = 30 x 19 = 570,
//   u0 = 9.81 x 28 = 274.68, σ'v = 295.32; net = 26584.936 kPa;
//   Qt1 = 90.02078, Fr = 100 x 2500 / 26584.936 = 9.40382 %;
//   pass 1, n = 1: Qtn = 90.02078, Ic = √((3.47 - 1.95434)² + (0.97330 +
//   1.22)²) = 2.66605, n' = 0.38 Ic + 0.05 x 2.9532 - 0.15 = 1.01076,
//   change 0.0108; pass 2, n = 1.00538: n' = 1.01130, change 0.0059, so
//   n = 1.0083, held at 1: Qtn = Qt1 = 90.02078, a point (9.4, 90) of
//   zone 9, clay-like;
//   φ' = 17.6 + 11 log10 90.02078 = 39.09777°, sin φ' = 0.6306456;
//   OCR = 0.33 x 90.02078 = 29.70686;
//   Ko = (1 - 0.6306456) x 29.70686^0.6306456 = 0.3693544 x 8.488884
//      = 3.135407.
TEST(OverconsolidationByZone, ZoneNineReadingThroughTheInterpretation) {
  auto w = MakeWorkingTable({{30.0, 27.1, 2500.0, 274.68}});
  ComputeCptInterpretation(*w, TestCptSettings());
  ExpectClose(w->Qtn(1), 90.02078, 1e-6);
  ExpectClose(w->Fr(1), 9.40382, 1e-5);
  EXPECT_EQ(w->Zone(1), 9);
  ExpectClose(w->Ocr(1), 29.70686, 1e-6);
  ExpectClose(w->Ko(1), 3.135407, 1e-6);
}

}  // namespace
}  // namespace quelmar
