#pragma once
// The CPT plots of the current sounding, without drawing: the panel ranges,
// the vertical coordinates, which points a panel shows, the panel titles and
// colours, the plot items of the layout dialog and the panel under a click.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "cpt/cpt_status.h"
#include "cpt/cpt_working_table.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// Sets each panel's range from the largest value it plots: the first and
// last of the six axis ticks of that maximum; SBTn 0 to 10.
void PrepareCptPlotRanges(CptPlotLayout& layout, const CptWorkingTable& working,
                          const CurrentCptSettings& current, const UnitTable& units);

// The layout dialog's OK: each panel's range becomes the first and last tick
// of its maximum as it stands; SBTn 0 to 9.
void AlignCptPlotRangesToTicks(CptPlotLayout& layout);

// ProcessCpt for sounding s followed by the plot ranges of the new current CPT.
CptStatus ProcessCptForPlots(ModelStore& store, CptWorkingTable& working, const UnitTable& units,
                             int s);

// Vertical coordinate of each point in display length units: the level
// (ground surface level less the depth) when the current CPT plots levels,
// else the depth.
std::vector<float> CptPlotHeights(const CptWorkingTable& working, const CurrentCptSettings& current,
                                  const UnitTable& units);

// A panel shows a point whose value lies in its range (ends included) and
// whose depth is below the ground surface; any other point is left out.
bool CptPointShown(double value, double minimum, double maximum, double depth);

// The value the chart leaves out (breaking its line there).
inline constexpr float kCptMissingValue = 1.0e36f;

// The values of panel p (1..5) for drawing: the quantity in display units,
// the points not shown set to kCptMissingValue.
std::vector<float> CptPanelValues(const CptPlotLayout& layout, int p,
                                  const CptWorkingTable& working, const CurrentCptSettings& current,
                                  const UnitTable& units);

// A panel's range is large from 10000 up; titles that say " x 10³" then
// show the tick numbers divided by 1000.
bool CptPanelIsLarge(int code, double maximum);

// The x-axis title of a panel of quantity `code` ("" for codes without one).
std::string CptPanelXTitle(int code, double maximum, const UnitTable& units);

// "Depth (m)", "Level (ft)", ...
std::string CptPanelYTitle(int plotLevels, const UnitTable& units);

// The curve colour of panel p (1..5) showing `code`, as r + 256 g + 65536 b.
int CptPanelCurveColour(int p, int code);

// The Ic bands of the Ic panel: from, to and colour, the first from the
// panel minimum, the last to the right end of the axis.
struct CptBand {
  float From = 0.0f;
  float To = 0.0f;
  int Colour = 0;
};
std::vector<CptBand> CptIcBands(float minimum, float right);

// One bar of the SBTn panel: zone 1..9, its length and heights a to b.
struct CptZoneBar {
  int Zone = 0;
  float Value = 0.0f;
  float A = 0.0f;
  float B = 0.0f;
  int Colour = 0;
};
// Bars of the shown points of zones 1..9; a bar reaches halfway to the next
// and the previous point, the end points' bars end at their own height, and
// a single point's bar has no height.
std::vector<CptZoneBar> CptZoneBars(std::span<const float> values, std::span<const float> heights);

// The panel (1..5) under a click at `fraction` of the picture's width.
int CptPanelAtFraction(float fraction);

// The layout dialog's plot items 1..28.
inline constexpr int kCptPlotItemCount = 28;
std::string CptPlotItemText(int item, bool numbered, const UnitTable& units);
std::vector<std::string> CptPlotItemTexts(const UnitTable& units);  // numbered
int CptCodeOfPlotItem(int item);
int CptPlotItemOfCode(int code);

// The range the layout dialog shows for an item: the smallest and largest
// value of the current CPT, with Ic 1 to 4, K from 1e-10 and SBTn up to 8.
struct CptItemRange {
  double Low = 0.0;
  double High = 0.0;
};
CptItemRange CptPlotItemRange(int item, const CptWorkingTable& working,
                              const CurrentCptSettings& current, const UnitTable& units);

// "Reset Min and Max Values": the automatic range of an item, the first and
// last tick of its largest value (SBTn 0 to 10).
CptItemRange CptAutomaticItemRange(int item, const CptWorkingTable& working,
                                   const CurrentCptSettings& current, const UnitTable& units);

// Refusal of a layout range whose minimum is not below its maximum.
inline constexpr const char* kCptLayoutRangeMessage =
    "The Min Value must be smaller than the Max Value.";

}  // namespace quelmar
