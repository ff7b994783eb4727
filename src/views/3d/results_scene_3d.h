#pragma once
// The 3D results view's scene: the pile as a line, one result quantity of
// one load case drawn as a diagram beside it, optionally the global axes and
// the soil layers; the vertices its labels stand at; and the result summary
// (largest and smallest value and where they are).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/3d/model_scene_3d.h"
#include "views/3d/plot3d_settings.h"

namespace quelmar {

// Result quantity codes 1..8 of the 3D results view.
inline constexpr int kResults3dQuantityCount = 8;

struct Results3dQuantityInfo {
  const char* Title;
  const char* UnitSi;
  const char* UnitEnglish;
};
// The summary's title and unit texts (CP1252: the "²" is one byte).
const Results3dQuantityInfo& Results3dQuantityOf(int quantity);

// Stored (SI) value of `quantity` at node 0..n of load case c; bending
// stiffness is held per element, and the last node takes the last element's.
double Results3dStoredValue(const ModelStore& store, int quantity, int loadCase, int node);
// Factor from the stored to the shown value (rotation: radians in both).
double Results3dDisplayFactor(const UnitTable& units, int quantity);

struct ResultExtremes {
  double Max = 0.0;
  int MaxNode = 1;
  double DepthAtMax = 0.0;
  double Min = 0.0;
  int MinNode = 1;
  double DepthAtMin = 0.0;
};
// Over entries 1..n+1 of `depths` and `values` (spans of n+1 entries): the
// first (lowest-numbered) largest and smallest; NaN never becomes one. With
// no entries: -DBL_MAX and +DBL_MAX at node 1.
ResultExtremes FindResultExtremes(int n, std::span<const double> depths,
                                  std::span<const double> values);

// The vertices labels are written at, numbered as the kit numbered them.
struct Results3dLabelAnchors {
  std::vector<int> NodeVertex;    // node i = 1..n+1 at [i-1]
  std::vector<int> ValueVertex;   // the node's diagram point
  std::vector<double> NodeValue;  // stored value, before the display factor
  int AxisTipX = 0;               // 0: the axes are not drawn
  int AxisTipY = 0;
  int AxisTipZ = 0;
};

struct Results3dScene {
  Results3dLabelAnchors Anchors;
  LayerCornerTable LayerTopCornerVertices;
  int LayerBoxCount = 0;
  std::string SummaryText;                // Results3dSummaryText
  std::vector<std::array<int, 2>> Lines;  // every line of the scene, as vertex pairs
  float DiagramScale = 0.0f;
};

// Half the largest diagram width: S = factor x 2 m in both unit systems.
float Results3dDiagramScale(int scalingFactor);

// A value of the 3D view written with `fixed`, or with `exponent` where
// below 1 in size it would keep fewer than three significant digits there:
// a rotation of -0.002697 rad is "-2.70E-03", never "-0.003". A zero stays
// in the fixed form, unsigned.
std::string Results3dNumber(double value, std::string_view fixed, std::string_view exponent);

// The summary of displayed values (CR LF between lines).
std::string Results3dSummaryText(const ModelStore& store, const UnitTable& units, int quantity,
                                 int loadCase);
// The summary field: the project's time and date, three line breaks, the
// summary.
std::string Results3dSummaryField(const ProjectTitleBlock& title, const std::string& summary);

// Replaces the kit's scene with the results scene of `quantity` (1..8) and
// load case `loadCase`.
Results3dScene BuildResults3dScene(const ModelStore& store, const UnitTable& units,
                                   const Plot3dSettings& settings, int quantity, int loadCase);

}  // namespace quelmar
