#pragma once
// The one chart construction of a single p-y curve (the test of a material
// set, the p-y curve tool and the user-defined curve of a set) and the chart
// of the node curves after a run. Each draws into the graphics target its
// caller selected.
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "pytools/core/py_chart_texts.h"

namespace quelmar {

enum class PyCurveChartKind { Tool, Test, UserCurve };

struct PyCurveChart {
  PyCurveChartKind Kind = PyCurveChartKind::Test;
  std::vector<float> X;  // display units
  std::vector<float> Y;
  std::string Title;  // main title (the user curve's)
  std::string XTitle;
  std::string YTitle;
  std::string Legend;  // the tool's depth; empty for none
  // Custom points drawn over the curve, in the chart's units; none with
  // fewer than two.
  std::vector<float> OverlayX;
  std::vector<float> OverlayY;
};

// Draws the chart over the whole current area and returns its axis ranges.
PyChartRange DrawPyCurveChart(const PyCurveChart& chart);

// The compare points in the test and tool charts' units (m and kN/m, or ft
// and lbf/ft), when their display flag is set.
void PyCompareOverlay(const PyCompareData& compare, bool english, std::vector<float>& x,
                      std::vector<float>& y);

// One curve of the output chart, in display units.
struct PyOutputCurve {
  int Node = 0;
  double DepthShown = 0.0;
  std::vector<float> X;
  std::vector<float> Y;
};

struct PyOutputChart {
  std::vector<PyOutputCurve> Curves;
  std::string LengthLabel;
  std::string ForceLabel;
  std::vector<float> OverlayX;  // display units; drawn with two points or more
  std::vector<float> OverlayY;
  bool ForClipboard = false;  // decimals and legend width of the copy
};

// The output chart over the whole current area; returns the read-out ranges.
PyChartRange DrawPyCurvesOutputChart(const PyOutputChart& chart);

// One curve of the hand-built chart: deflections in mm, resistances in kN/m.
struct PyHandDrawnCurve {
  int Node = 0;
  std::vector<float> X;
  std::vector<float> Y;
};

// The hand-built chart of the output's curves (its own axes, ticks, frame,
// lines, markers and node numbers) over the whole current area; nothing at
// all without curves.
void DrawPyHandDrawnChart(std::span<const PyHandDrawnCurve> curves);

}  // namespace quelmar
