#include "cpt/cpt_settings_check.h"

#include <algorithm>

#include "cpt/cpt_groundwater.h"
#include "kit/base/min_max.h"

namespace quelmar {

namespace {

CptStatus Refused(const char* message) { return {CptStatusCode::kRefusedSettings, message}; }

}  // namespace

CptStatus CheckCptSoundingSetting(const CptSoundingSetting& setting, double groundwaterDepth,
                                  double deepestDepth) {
  // Written as "not above" so that a value that is not a number fails too.
  if (!(setting.AtmosphericPressure > 0.0)) return Refused(kCptPressureMessage);
  if (!(setting.Nkt > 0.0)) return Refused(kCptNktMessage);
  const double gammaW = setting.WaterUnitWeight;
  if (!(gammaW > 0.0)) return Refused(kCptWaterWeightMessage);
  // Below the water table σ'v = (γ - γw) z + γw max(zw, 0); above it σ'v = γ z.
  const double z = deepestDepth;
  if (z > groundwaterDepth) {
    const double gamma = setting.SoilUnitWeight;
    const double effective = (gamma - gammaW) * z + gammaW * TakeLarger(groundwaterDepth, 0.0);
    if (!(effective >= 0.0)) return Refused(kCptSoilWeightMessage);
  } else if (!(setting.SoilUnitWeight == setting.SoilUnitWeight)) {
    return Refused(kCptSoilWeightMessage);
  }
  return {};
}

CptStatus CheckCptSettingForSounding(const ModelStore& store, int s,
                                     const CptSoundingSetting& setting) {
  if (s < 1 || s > store.CptSoundings.Count || s > kMaxCptSoundings) {
    return {CptStatusCode::kNoSuchSounding, {}};
  }
  const CptSounding& sounding = store.CptSoundings(s);
  const int n = std::clamp(sounding.ReadingCount, 0, kMaxCptReadings);
  double deepest = 0.0;
  for (int i = 1; i <= n; ++i) deepest = TakeLarger(deepest, sounding.Depth(i));
  return CheckCptSoundingSetting(setting, CptGroundwaterDepth(store), deepest);
}

}  // namespace quelmar
