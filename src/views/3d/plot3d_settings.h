#pragma once
// What the 3D results view contains and how it looks ("Quelmar 3D Plot
// Setting"). The record lasts while the program runs; a new or opened
// project keeps it, and it is never saved. Flags are on when exactly 1.
#include "views/3d/scene_building.h"

namespace quelmar {

struct Plot3dSettings {
  int ShowGlobalAxes = 1;
  int ShowSoilLayers = 0;
  int ShowNodeDepths = 0;
  int ShowNodeValues = 1;
  int ResultLineThickness = 1;
  int ResultDecimalPlaces = 3;
  int ResultLineColour = Rgb(255, 0, 128);
  int LabelFontSize = 9;
  int SoilLayerLineThickness = 1;
  int LabelFontColour = Rgb(0, 0, 64);
  int DiagramScalingFactor = 5;
};

}  // namespace quelmar
