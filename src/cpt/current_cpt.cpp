/*
 * Loads a stored sounding into the working table, smooths its readings and starts the
 * interpretation. ProcessCpt checks a completed copy of the settings first, then fills the store's
 * current settings and the measured columns, and last the averaged columns. The interpretation
 * runs at the end because it works from these settings and averaged readings.
 */
#include "cpt/current_cpt.h"

#include <algorithm>

#include "cpt/cpt_groundwater.h"
#include "cpt/cpt_interpretation.h"
#include "cpt/cpt_settings_check.h"

namespace quelmar {

namespace {

// Mean of x over rows first..last (1-based), clipped to 1..n. A full window
// of three or five readings is scaled by the reciprocal constant; a window
// cut short by the ends of a short sounding is divided by its own count.
double WindowMean(int n, std::span<const double> x, int first, int last) {
  const int from = std::max(first, 1);
  const int to = std::min(last, n);
  double sum = 0.0;
  for (int k = from; k <= to; ++k) sum += x[k - 1];
  const int members = to - from + 1;
  // The count after clipping picks the divisor: a five-wide window on a sounding of two readings
  // covers rows 1..2 and is divided by 2.
  if (members == 3) return sum * 0.3333333333333333;
  if (members == 5) return sum * 0.2;
  return sum / members;
}

}  // namespace

void AverageCptReadings(int code, int n, std::span<const double> x, std::span<double> out) {
  // The shortest of n and the two spans sets the row count, so neither span is indexed past its
  // end.
  n = std::min({n, static_cast<int>(x.size()), static_cast<int>(out.size())});
  for (int i = 1; i <= n; ++i) {
    if (code == kCptAverageThree) {
      if (i == 1) {
        out[i - 1] = WindowMean(n, x, 1, 3);
      } else if (i == n) {
        // With two readings this asks for rows 0..2, which WindowMean clips to 1..2. A single
        // reading never gets here, since row 1 is tested first.
        out[i - 1] = WindowMean(n, x, n - 2, n);
      } else {
        out[i - 1] = WindowMean(n, x, i - 1, i + 1);
      }
    } else if (code == kCptAverageFive) {
      if (i == 1 || i == 2) {
        out[i - 1] = WindowMean(n, x, 1, 5);
      } else if (i == n - 1 || i == n) {
        out[i - 1] = WindowMean(n, x, i - 4, i);
      } else {
        out[i - 1] = WindowMean(n, x, i - 2, i + 2);
      }
    } else {
      out[i - 1] = x[i - 1];
    }
  }
}

CptStatus ProcessCpt(ModelStore& store, CptWorkingTable& working, int s) {
  if (s < 1 || s > store.CptSoundings.Count || s > kMaxCptSoundings) {
    return {CptStatusCode::kNoSuchSounding, {}};
  }
  const CptSounding& sounding = store.CptSoundings(s);
  // The clamp keeps the row loop and the spans below within the fixed columns, and turns a
  // negative count into an empty sounding.
  const int n = std::clamp(sounding.ReadingCount, 0, kMaxCptReadings);

  // This is a copy, so a refusal below leaves the stored slot as it was. The site's groundwater
  // and ground level go in before the check, which therefore judges the values that will be used.
  CptSoundingSetting setting = store.CptSettings(s);
  setting.GroundwaterDepth = CptGroundwaterDepth(store);
  setting.GroundLevel = CptGroundLevel(store);
  const CptStatus status = CheckCptSettingForSounding(store, s, setting);
  if (!status.Ok()) return status;
  store.CptSettings(s) = setting;

  CurrentCptSettings& current = store.CurrentCpt;
  current.AreaRatio = setting.AreaRatio;
  current.SoilUnitWeight = setting.SoilUnitWeight;
  current.WaterUnitWeight = setting.WaterUnitWeight;
  current.GroundwaterDepth = setting.GroundwaterDepth;
  current.AtmosphericPressure = setting.AtmosphericPressure;
  current.GroundLevel = setting.GroundLevel;
  current.Nkt = setting.Nkt;
  current.Averaging = setting.Averaging;
  current.PlotLevels = setting.PlotLevels;

  working.PointCount = n;
  for (int i = 1; i <= n; ++i) {
    working.Depth(i) = sounding.Depth(i);
    working.QcMeasured(i) = sounding.Qc(i);
    working.FsMeasured(i) = sounding.Fs(i);
    working.U2Measured(i) = sounding.U2(i);
  }
  const std::span<const double> qc(sounding.Qc.data.data(), n);
  const std::span<const double> fs(sounding.Fs.data.data(), n);
  const std::span<const double> u2(sounding.U2.data.data(), n);
  // The input is the sounding's own column and the output the working table's. Averaging in place
  // would feed already averaged rows into the windows of later ones.
  AverageCptReadings(current.Averaging, n, qc, std::span<double>(working.Qc.data.data(), n));
  AverageCptReadings(current.Averaging, n, fs, std::span<double>(working.Fs.data.data(), n));
  AverageCptReadings(current.Averaging, n, u2, std::span<double>(working.U2.data.data(), n));

  ComputeCptInterpretation(working, current);
  return {};
}

}  // namespace quelmar
