/*
 * Two stateless lookups that split soil at Ic 2.6 and then pick a band of qc, whose upper bound
 * belongs to the band. The shaft lookup reads a row per pile class and falls back to fixed values,
 * while the end-bearing lookup only separates classes 1..7 from the rest. Results go out through
 * the reference parameters, which every path sets.
 */
#include "cpt/cpt_axial_coefficients.h"

namespace quelmar {

namespace {

bool IsClayLike(double ic) { return ic >= 2.6; }

// Shaft table by pile class 1..18: α of clay 1 < qc <= 5 and qc > 5 (classes
// 1..17 only), α of sand qc <= 5, α and qs,lim of sand 5 < qc <= 12 and of
// sand qc > 12.
struct ShaftRow {
  double ClayLow;
  double ClayHigh;
  double SandLow;
  double SandMid;
  double SandMidLimit;
  double SandHigh;
  double SandHighLimit;
};

// Class p sits at index p - 1. The rows are filled by position, so their order must follow the
// fields of ShaftRow.
constexpr ShaftRow kShaftTable[18] = {
    {40, 60, 60, 100, 80, 150, 120},    // 1
    {40, 60, 60, 100, 80, 150, 120},    // 2
    {40, 60, 60, 100, 80, 150, 120},    // 3
    {40, 60, 60, 100, 80, 150, 120},    // 4
    {40, 60, 60, 100, 80, 150, 120},    // 5
    {40, 60, 60, 100, 80, 150, 120},    // 6
    {40, 60, 60, 100, 80, 150, 120},    // 7
    {40, 60, 150, 200, 35, 300, 80},    // 8
    {80, 120, 150, 200, 35, 300, 80},   // 9
    {80, 120, 60, 100, 80, 150, 120},   // 10
    {40, 60, 60, 100, 80, 150, 120},    // 11
    {40, 60, 60, 100, 80, 150, 120},    // 12
    {40, 60, 120, 200, 80, 200, 120},   // 13
    {80, 120, 120, 200, 80, 200, 120},  // 14
    {80, 120, 60, 100, 120, 150, 150},  // 15
    {40, 60, 60, 100, 120, 150, 150},   // 16
    {40, 60, 60, 100, 120, 150, 150},   // 17
    {0, 0, 60, 100, 120, 150, 150},     // 18: no clay values
};

}  // namespace

void GetCptShaftCoefficients(int pileClass, double ic, double qc, double& alpha, double& qsLimit) {
  // Class 18 has sand values but zeros for clay, so in clay it must take the fixed α of 80 or 120
  // rather than its row.
  const bool inClayTable = pileClass >= 1 && pileClass <= 17;
  const bool inSandTable = pileClass >= 1 && pileClass <= 18;
  // Null outside 1..18. Each use below is guarded by one of the two flags, and the clay range lies
  // inside the sand range.
  const ShaftRow* row = inSandTable ? &kShaftTable[pileClass - 1] : nullptr;
  if (IsClayLike(ic)) {
    if (qc <= 1.0) {
      alpha = 30.0;
      qsLimit = 15.0;
    } else if (qc <= 5.0) {
      qsLimit = 35.0;
      alpha = inClayTable ? row->ClayLow : 80.0;
    } else {
      qsLimit = 35.0;
      alpha = inClayTable ? row->ClayHigh : 120.0;
    }
    return;
  }
  // Class 9 with Ic 2.0 and qc 8 lands in the middle band: α 200 and a limit of 35.
  if (qc <= 5.0) {
    qsLimit = 35.0;
    alpha = inSandTable ? row->SandLow : 120.0;
  } else if (qc <= 12.0) {
    alpha = inSandTable ? row->SandMid : 200.0;
    qsLimit = inSandTable ? row->SandMidLimit : 80.0;
  } else {
    alpha = inSandTable ? row->SandHigh : 200.0;
    qsLimit = inSandTable ? row->SandHighLimit : 120.0;
  }
}

void GetCptEndBearingFactor(int pileClass, double ic, double qc, double& kc) {
  const bool firstColumn = pileClass >= 1 && pileClass <= 7;
  if (IsClayLike(ic)) {
    if (qc <= 1.0) {
      kc = firstColumn ? 0.40 : 0.50;
    } else if (qc <= 5.0) {
      kc = firstColumn ? 0.35 : 0.45;
    } else {
      kc = firstColumn ? 0.45 : 0.55;
    }
  } else if (qc <= 12.0) {
    kc = firstColumn ? 0.40 : 0.50;
  } else {
    kc = firstColumn ? 0.30 : 0.40;
  }
}

}  // namespace quelmar
