/*
 * Moves water table and ground level from the pile head to the sounding's top: water at 3 and a
 * top at 1 give 2.
 */
#include "cpt/cpt_groundwater.h"

#include "kit/base/min_max.h"

namespace quelmar {

double CptGroundwaterDepth(double waterTableDepth, double topBelowPileHead) {
  return TakeLarger(waterTableDepth - topBelowPileHead, 0.0);
}

double CptGroundwaterDepth(const ModelStore& store) {
  return CptGroundwaterDepth(store.Site.WaterTableDepth, store.CptProfile.TopDepth);
}

double CptGroundLevel(const ModelStore& store) {
  return store.Site.PileHeadElevation - store.CptProfile.TopDepth;
}

}  // namespace quelmar
