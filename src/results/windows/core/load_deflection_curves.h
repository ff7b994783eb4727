#pragma once
// The load-deflection curves of the pile head (three options: shear force
// against deflection, moment against rotation, maximum moment against
// deflection): their points in display units, ranges and titles.
#include <span>
#include <string>
#include <vector>

#include "model/unit_table.h"

namespace quelmar {

struct LoadDeflectionChart {
  std::vector<float> X;  // |displacement| in the axis unit
  std::vector<float> Y;  // load in the axis unit
  double XHigh = 1.0;    // 1.05 x the largest x
  double YHigh = 1.0;    // 1.2 x the largest y
  std::string Title;
  std::string XTitle;
  std::string YTitle;
};

// Loads in kN or kN.m, displacements in m or rad (SI as the runs hold
// them); English units convert with the unit table's force and moment
// factors and show deflections in inches.
LoadDeflectionChart LoadDeflectionChartOf(std::span<const double> loads,
                                          std::span<const double> displacements, int n, int option,
                                          int unitSystem, const UnitTable& units);

// The SI drawing of the same curve: deflections and rotations x 1000.
struct LoadDeflectionCurves {
  std::vector<float> X;
  std::vector<float> Y;
  double XLow = 0.0, XHigh = 1.0, YLow = 0.0, YHigh = 1.0;  // the user units
  std::string Title;
  std::string XTitle;
  std::string YTitle;
};
LoadDeflectionCurves LoadDeflectionCurvesOf(std::span<const double> loads,
                                            std::span<const double> displacements, int n,
                                            int option);

}  // namespace quelmar
