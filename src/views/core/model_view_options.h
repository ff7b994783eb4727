#pragma once
// What the ground-profile view draws: 21 flags (on when 1, off for any other
// value), the load case whose pile-head loads it shows and the colour of the
// qc profile. They last while the program runs and are not saved; the
// start-up values are the member initialisers.
#include "model/model_store.h"

namespace quelmar {

struct ModelViewDisplayOptions {
  int ShowLayerName = 1;
  int ShowWaterTable = 1;
  int ShowPileLength = 1;
  int ShowLevelAndDepth = 1;
  int ShowPileSection = 1;
  int ShowLayerThickness = 1;
  int ShowPileLoading = 1;
  int ShowToeLevel = 1;
  int ShowSoilStrength = 1;
  int ShowMaterialModel = 1;
  int ShowPileMesh = 0;
  int ShowSoilSpring = 0;
  int ShowPointLoad = 1;
  int ShowLineLoad = 1;
  int ShowDisplacementLoad = 1;
  int ShowSurcharge = 1;
  int ShowStrutAndRotationalSpring = 1;
  int ShowCptProfile = 1;
  int ShowResultDeflection = 1;
  int ShowResultBendingMoment = 1;
  int ShowResultShearForce = 1;

  int ViewLoadCase = 1;                      // 1 .. the load-case count
  int CptProfileColour = 128 + 65536 * 255;  // red 128, green 0, blue 255
};

inline bool FlagOn(int flag) { return flag == 1; }

// The load case a view shows: `requested` held to 1 .. loadCaseCount; 0 when
// the model has no load case.
inline int ShownLoadCase(int requested, int loadCaseCount) {
  if (loadCaseCount > kMaxLoadCases) loadCaseCount = kMaxLoadCases;
  if (loadCaseCount < 1) return 0;
  if (requested < 1) return 1;
  return requested > loadCaseCount ? loadCaseCount : requested;
}

}  // namespace quelmar
