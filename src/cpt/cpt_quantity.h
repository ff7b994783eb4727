#pragma once
// CPT quantities by code, as the plot panels, the layout dialog and the axis
// ticks name them, and the accessor that reads one of them for every reading
// of the current CPT in display units.
#include <span>

#include "cpt/cpt_working_table.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

enum CptQuantity : int {
  kCptQcMeasured = 1,
  kCptFsMeasured = 2,
  kCptU2Measured = 3,
  kCptQt = 4,
  kCptRf = 5,
  kCptSigmaV = 6,
  kCptU0 = 7,
  kCptSigmaVEff = 8,
  kCptQt1 = 9,
  kCptFr = 10,
  kCptIc = 11,
  kCptQtn = 12,
  kCptStressExponent = 13,
  kCptZone = 14,
  kCptVs = 15,
  kCptSptN60 = 16,
  kCptUnitWeight = 17,
  kCptG0 = 18,
  kCptPermeability = 19,
  kCptFrictionAngle = 20,
  kCptOcr = 21,
  kCptKo = 22,
  kCptRelativeDensity = 23,
  kCptSu = 24,
  kCptSensitivity = 25,
  kCptFinesContent = 26,
  kCptEs = 27,
  kCptConstrainedModulus = 28,
  kCptFinesCorrectionKc = 29,
  kCptQtnCs = 30,
  kCptStateParameter = 31,
  kCptRd = 32,
  kCptCsr = 33,
  kCptCn = 34,
  kCptCnExponent = 35,
  kCptQc1N = 36,
  kCptDeltaQc1N = 37,
  kCptQc1Ncs = 38,
  kCptMsf = 39,
  kCptKSigma = 40,
  kCptCrr75 = 41,
  kCptCrr = 42,
  kCptSafetyFactor = 43,
  kCptEquivalentQc = 44,
  kCptShaftAlpha = 45,
  kCptEndBearingKc = 46,
  kCptUnitShaftFriction = 47,
  kCptUnitBaseResistance = 48,
  kCptShaftCapacity = 49,
  kCptBaseCapacity = 50,
  kCptCapacityUls = 51,
  kCptDesignResistance = 52,
  kCptAllowableCapacity1 = 53,
  kCptAllowableCapacity2 = 54,
  kCptProbability = 55,
  kCptCumulativeIndex = 56,
  kCptSuRatio = 57,
  kCptSuLiqRatio = 58,
  kCptSuLiq = 59,
  kCptSubgradeModulus = 60,
  kCptBq = 61,
  kCptPreconsolidationStress = 62,
  kCptEffectiveCohesion = 63,
  kCptCv = 64,
  kCptEps50 = 65,
};

inline constexpr int kCptQuantityCount = 65;

// The factor from the stored value of a quantity to its display value (1 in
// SI units, and for quantities without a unit). The moduli G0, Es and M are
// held in MPa and shown in MPa, or in ksi in English units (the modulus
// factor, kPa to psi, is the same number as MPa to ksi). Ks is shown in
// thousands of kN/m³ or of lbf/ft³. Codes outside 1..65 give 0.
double CptQuantityDisplayFactor(int code, const UnitTable& units);

// values[i - 1] = the quantity `code` of reading i, i = 1..count, in display
// units, single precision. qc, fs and u2 show the readings as measured, 0
// where the averaged reading is below 0 (u2: below -1000 kPa). The
// liquefaction quantities come from the procedure `current` shows (1 the
// first, any other value the second). Code 56 sums the index contributions
// from the reading down to the bottom of the sounding. A code outside 1..65
// leaves values as they were; count is held to the table and to values.
void GetCptQuantityForPlot(const CptWorkingTable& working, const CurrentCptSettings& current,
                           const UnitTable& units, std::span<float> values, int count, int code);

}  // namespace quelmar
