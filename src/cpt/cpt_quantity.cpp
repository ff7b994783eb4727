/*
 * Turns a quantity code into a run of display values for the current CPT. GetCptQuantityForPlot
 * rejects unknown codes, takes one unit factor for the code, and then either computes the values
 * in a case of its own or copies the column that ColumnOf names, times that factor. The two
 * switches complement each other: a code in 1..65 needs either its own case or a ColumnOf entry,
 * because the default branch dereferences the column pointer without a test. Stored values are
 * only read; the results go to the caller's span.
 */
#include "cpt/cpt_quantity.h"

#include <algorithm>

namespace quelmar {

double CptQuantityDisplayFactor(int code, const UnitTable& u) {
  switch (code) {
    case kCptQcMeasured:
    case kCptQt:
    case kCptEquivalentQc: return u.ConeResistanceToDisplay;
    case kCptFsMeasured: return u.SleeveFrictionToDisplay;
    case kCptU2Measured: return u.PorePressureToDisplay;
    case kCptSigmaV:
    case kCptU0:
    case kCptSigmaVEff:
    case kCptSu:
    case kCptUnitShaftFriction:
    case kCptUnitBaseResistance:
    case kCptSuLiq:
    case kCptPreconsolidationStress:
    case kCptEffectiveCohesion: return u.StressToDisplay;
    // These two scale with length alone, so any time part of their unit is the same in both unit
    // systems.
    case kCptVs:
    case kCptPermeability: return u.LengthToDisplay;
    case kCptUnitWeight:
    case kCptSubgradeModulus: return u.UnitWeightToDisplay;
    case kCptG0:
    case kCptEs:
    case kCptConstrainedModulus: return u.CptModulusToDisplay;
    case kCptShaftCapacity:
    case kCptBaseCapacity:
    case kCptCapacityUls:
    case kCptDesignResistance:
    case kCptAllowableCapacity1:
    case kCptAllowableCapacity2: return u.ForceToDisplay;
    case kCptCv: return u.AreaToDisplay;
    // A code in range that is not listed above counts as having no unit. A new quantity with a
    // unit therefore needs a case here, or it is shown unscaled.
    default: return code >= 1 && code <= kCptQuantityCount ? 1.0 : 0.0;
  }
}

namespace {

// The column a code reads, for the codes that copy a column times a factor.
const CptColumn* ColumnOf(const CptWorkingTable& w, int code, bool first) {
  // `first` matters only to the codes that keep one column per liquefaction procedure (rd, CSR,
  // CRR and safety factor); the others ignore it. The result is null for codes outside the range
  // and for those that GetCptQuantityForPlot handles itself, such as the measured readings and the
  // zone.
  switch (code) {
    case kCptQt: return &w.Qt;
    case kCptRf: return &w.Rf;
    case kCptSigmaV: return &w.SigmaV;
    case kCptU0: return &w.U0;
    case kCptSigmaVEff: return &w.SigmaVEff;
    case kCptQt1: return &w.Qt1;
    case kCptFr: return &w.Fr;
    case kCptIc: return &w.Ic;
    case kCptQtn: return &w.Qtn;
    case kCptStressExponent: return &w.StressExponent;
    case kCptVs: return &w.Vs;
    case kCptUnitWeight: return &w.UnitWeight;
    case kCptG0: return &w.G0;
    case kCptPermeability: return &w.Permeability;
    case kCptFrictionAngle: return &w.FrictionAngle;
    case kCptOcr: return &w.Ocr;
    case kCptKo: return &w.Ko;
    case kCptRelativeDensity: return &w.RelativeDensity;
    case kCptSu: return &w.Su;
    case kCptSensitivity: return &w.Sensitivity;
    case kCptFinesContent: return &w.FinesContent;
    case kCptEs: return &w.Es;
    case kCptConstrainedModulus: return &w.ConstrainedModulus;
    case kCptFinesCorrectionKc: return &w.FinesCorrectionKc;
    case kCptQtnCs: return &w.QtnCs;
    case kCptStateParameter: return &w.StateParameter;
    case kCptRd: return first ? &w.Rd1 : &w.Rd2;
    case kCptCsr: return first ? &w.Csr1 : &w.Csr2;
    case kCptCn: return &w.Cn;
    case kCptCnExponent: return &w.CnExponent;
    case kCptQc1N: return &w.Qc1N;
    case kCptDeltaQc1N: return &w.DeltaQc1N;
    case kCptQc1Ncs: return &w.Qc1Ncs;
    case kCptMsf: return &w.Msf;
    case kCptKSigma: return &w.KSigma;
    case kCptCrr75: return &w.Crr75;
    case kCptCrr: return first ? &w.Crr1 : &w.Crr2;
    case kCptSafetyFactor: return first ? &w.SafetyFactor1 : &w.SafetyFactor2;
    case kCptEquivalentQc: return &w.EquivalentQc;
    case kCptShaftAlpha: return &w.ShaftAlpha;
    case kCptEndBearingKc: return &w.EndBearingKc;
    case kCptUnitShaftFriction: return &w.UnitShaftFriction;
    case kCptUnitBaseResistance: return &w.UnitBaseResistance;
    case kCptShaftCapacity: return &w.ShaftCapacity;
    case kCptBaseCapacity: return &w.BaseCapacity;
    case kCptCapacityUls: return &w.CapacityUls;
    case kCptDesignResistance: return &w.DesignResistance;
    case kCptAllowableCapacity1: return &w.AllowableCapacity1;
    case kCptAllowableCapacity2: return &w.AllowableCapacity2;
    case kCptSuRatio: return &w.SuRatio;
    case kCptSuLiqRatio: return &w.SuLiqRatio;
    case kCptSuLiq: return &w.SuLiq;
    case kCptSubgradeModulus: return &w.SubgradeModulus;
    case kCptBq: return &w.Bq;
    case kCptPreconsolidationStress: return &w.PreconsolidationStress;
    case kCptEffectiveCohesion: return &w.EffectiveCohesion;
    case kCptCv: return &w.Cv;
    case kCptEps50: return &w.Eps50;
    default: return nullptr;
  }
}

}  // namespace

void GetCptQuantityForPlot(const CptWorkingTable& w, const CurrentCptSettings& current,
                           const UnitTable& units, std::span<float> values, int count, int code) {
  if (code < 1 || code > kCptQuantityCount) return;
  // The smallest limit wins: a count of 500 with room for 300 values fills 300. A negative count
  // gives a negative n, so no loop runs. Elements past n keep what they held.
  const int n = std::min({count, kMaxCptReadings, static_cast<int>(values.size())});
  const double factor = CptQuantityDisplayFactor(code, units);
  const bool first = current.LiquefactionProcedureShown == 1;

  switch (code) {
    case kCptQcMeasured:
    case kCptFsMeasured:
    case kCptU2Measured: {
      const bool qc = code == kCptQcMeasured;
      const bool fs = code == kCptFsMeasured;
      const CptColumn& averaged = qc ? w.Qc : fs ? w.Fs : w.U2;
      const CptColumn& measured = qc ? w.QcMeasured : fs ? w.FsMeasured : w.U2Measured;
      // The limit is tested on the averaged reading in stored units, before the factor, while the
      // value shown is the measured one. An averaged qc of -0.1 gives 0 even if the measured qc is
      // 0.2, whereas an averaged u2 of -50 passes, since pore pressure may be negative. An
      // averaged value that is not a number fails the comparison and also gives 0.
      const double floor = code == kCptU2Measured ? -1000.0 : 0.0;
      for (int i = 1; i <= n; ++i) {
        values[i - 1] = averaged(i) >= floor ? static_cast<float>(measured(i) * factor) : 0.0f;
      }
      return;
    }
    case kCptZone:
      for (int i = 1; i <= n; ++i) values[i - 1] = static_cast<float>(w.Zone(i));
      return;
    case kCptSptN60:
      for (int i = 1; i <= n; ++i) values[i - 1] = static_cast<float>(w.SptN60(i));
      return;
    case kCptProbability: {
      const CptColumn& pl = first ? w.Probability1 : w.Probability2;
      // The stored fraction is shown as a percentage: 0.25 becomes 25.
      for (int i = 1; i <= n; ++i) values[i - 1] = static_cast<float>(pl(i)) * 100.0f;
      return;
    }
    case kCptCumulativeIndex: {
      const CptColumn& part = first ? w.IndexContribution1 : w.IndexContribution2;
      double sum = 0.0;
      // Running upwards leaves at each reading its own contribution plus those below it:
      // contributions 1, 2, 3 give 6, 5, 3, with the total at reading 1. The sum starts at reading
      // n, so a count short of the sounding's bottom leaves the deeper contributions out of every
      // value.
      for (int i = n; i >= 1; --i) {
        sum += part(i);
        values[i - 1] = static_cast<float>(sum);
      }
      return;
    }
    default: {
      // Not null here: the range test at the top and the cases above leave only codes that
      // ColumnOf knows.
      const CptColumn& column = *ColumnOf(w, code, first);
      for (int i = 1; i <= n; ++i) values[i - 1] = static_cast<float>(column(i) * factor);
      return;
    }
  }
}

}  // namespace quelmar
