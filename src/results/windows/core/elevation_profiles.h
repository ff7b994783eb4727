#pragma once
// The elevation profile of the "Analysis Results" dialog: one result along
// the pile against elevation, with its scales, title, colour and markers,
// and the ticks of the elevation scale. Deflection, rotation, moment, shear
// and soil reaction (with its limits) are those of load case 1; ultimate
// resistance, effective stress, bending stiffness and axial force are the
// per-node results of the "Run" dialog's analysis.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "runs/run_observer.h"

namespace quelmar {

struct ElevationProfile {
  std::vector<float> Values;  // per node, in the title's unit
  std::vector<float> Elevations;
  std::vector<float> LimitLow, LimitHigh;  // quantity 5 only
  float Minimum = 0.0f, Maximum = 0.0f;
  double M = 1.0;  // the value range is -1.5 M .. 1.5 M
  double X0 = 0.0, X1 = 0.0;
  double Top = 0.0, Toe = 0.0;  // pile top and toe elevations
  std::string Title;
  std::string ElevationTitle;
  int Rgb = 0;
  int Marker1 = 13, Marker2 = 3;
};

// Quantity 1..9 (others give 1).
ElevationProfile ElevationProfileOf(const ModelStore& store, const RunDialogNodeResults& nodes,
                                    const UnitTable& units, int quantity);

// The entry of the step table nearest to width / 70 (the smaller on a tie).
double ElevationValueStep(double width);
// The elevation scale's step from 0.01 of the pile length.
double ElevationScaleStep(double pileLength);

// Ticks every `step` down from the top over `height`: one more when the top
// is a non-negative whole multiple of the step; starting a step lower when
// the top is negative.
std::vector<double> ElevationTicks(double top, double height, double step);

}  // namespace quelmar
