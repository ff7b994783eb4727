/*
 * Paints the ground profile, the pile and the result diagrams into a window whose horizontal axis
 * runs from -50 to 50 and whose vertical axis is elevation. Painting order decides what stays
 * visible: the soil layers are filled first, and the pile, annotations, ground surface, water line
 * and diagrams go on top. Fill pattern, line type, line width, text angle and font are state of
 * the graphics library shared by all steps, so a step that changes one sets it back for the next.
 */
#include "results/windows/results_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/windows.h"
#include "results/windows/core/elevation_profiles.h"
#include "results/windows/core/results_view.h"
#include "views/core/model_view_options.h"

namespace quelmar {

namespace {

// Colours are packed as red + 256 * green + 65536 * blue, so 128 * 256 is a mid green and 255 *
// 65536 a full blue.
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kBlack = 0;
constexpr int kDarkGrey = 60 + 256 * 60 + 65536 * 60;
constexpr int kBlue = 239 * 65536;
constexpr int kDarkBlue = 131 * 65536;
constexpr int kTextBlue = 255 * 65536;
constexpr int kPileGrey = 214 + 256 * 214 + 65536 * 214;
constexpr int kMeshBlue = 255 * 65536;
constexpr std::array<int, 3> kDiagramRgb = {255, 255 * 65536, 128 * 256};
// Left and right edge of the soil block; the elevation scale stands to the left of kLeft.
constexpr double kLeft = -42.5, kRight = 45.0;

// The colour model is set with every colour, so the packed number is read as RGB whichever model
// was active before.
void Rgb(int rgb) {
  IGrColourModel(kColourModelRgb);
  IGrColourN(rgb);
}

// The alignment outlasts the call and also governs numbers drawn later without an alignment of
// their own.
void Text(double x, double y, const std::string& text, int align) {
  IGrTextAlign(align);
  IGrText(x, y, Utf8ToCp1252(text));
}

void Ticks(double top, double height, double step, double x, double length) {
  for (double t : ElevationTicks(top, height, step)) IGrJoin(x, t, x + length, t);
}

// Pattern 0 is restored so that rectangles and triangles drawn afterwards are outlines again.
void Triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  IGrFillPattern(4);
  IGrTriangle(x1, y1, x2, y2, x3, y3);
  IGrFillPattern(0);
}

}  // namespace

void DrawResultsView(DialogContext& ctx, int highlightedLayer) {
  const ModelStore& store = ctx.Store;
  const ModelViewDisplayOptions& o = ctx.ViewOptions;
  const int system = store.Options.UnitSystem;
  const ResultsViewFrame f = ResultsViewFrameOf(store);
  // H is kept at 1e-6 or more so that the window never has zero height. S is the full window
  // height, 1.05 H below the pile top plus 0.2 H above it; with T = 0 and H = 20 the window runs
  // from -21 to 4 and S is 25.
  const double T = f.Top, L = f.Length, H = std::max(f.H, 1e-6), S = 1.25 * H, w = f.Step;
  const double toe = T - L;
  // A value below 1 leaves out the load arrows and the diagrams.
  const int lc = ShownLoadCase(o.ViewLoadCase, store.LoadCases.Count);

  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  IGrUnits(-50.0, T - 1.05 * H, 50.0, T + 0.2 * H);
  WGrTextFont(kFontArial, 0, 0.0102, 0.0170);
  IGrLineWidth(1);
  IGrLineType(0);
  Rgb(kDarkGrey);
  IGrRectangle(-50.0, T - 1.05 * H, 50.0, T + 0.2 * H);

  if (FlagOn(o.ShowLevelAndDepth)) {
    IGrJoin(-44.0, T, -44.0, T - H);
    // The three sets of strokes all end on the axis at x = -44; the longer ones mark every fifth
    // and tenth step.
    Ticks(T, H, w, -44.75, 0.75);
    Ticks(T, H, 5 * w, -45.125, 1.125);
    Ticks(T, H, 10 * w, -45.5, 1.5);
    IGrTextAlign(1);
    for (double t : ElevationTicks(T, H, 10 * w)) IGrNumber(-47.375, t, t, "(F8.1)");
    Text(-45.5, T + 5 * w, "Elevation", 1);
    Text(-45.5, T + 3 * w, system == 1 ? "(m)" : "(ft)", 1);
  }

  // Layers from the top down; the last one reaches the drawing's depth.
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  double layerTop = T;
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = store.Layers(i);
    // With T = 0, H = 20 and thicknesses 5, 5 and 3 the bottoms are -5, -10 and -20.
    const double bottom = i == layers ? T - H : layerTop - layer.Thickness;
    const int setIndex = layer.MaterialSet;
    // A layer with a set number outside the table is drawn from a default set, so the table is not
    // read out of range.
    const bool known = setIndex >= 1 && setIndex <= store.MaterialSets.Count;
    const PyMaterialSet empty;
    const PyMaterialSet& set = known ? store.MaterialSets(setIndex) : empty;
    Rgb(set.SoilCategory == kSoilNull ? kWhite : set.Colour);
    // Layers count from 1, so a highlightedLayer of 0 matches none.
    if (i == highlightedLayer)
      IGrFillPattern(3, 5, 1);
    else
      IGrFillPattern(4, 4, 1);
    IGrRectangle(kLeft, bottom, kRight, layerTop);
    IGrFillPattern(0);
    Rgb(kTextBlue);
    const double boxTop = layerTop - 0.005 * S;
    const std::string description = ResultsViewLayerText(set, o, ctx.Units, system);
    if (!description.empty())
      IGrTextBlock(-37.5, boxTop - 0.01 * S, -7.5, boxTop, Utf8ToCp1252(description), 2);
    if (FlagOn(o.ShowLayerName)) {
      std::string number = IntegerToString(i, "(I3)");
      IGrTextBlock(33.75, boxTop - 0.01 * S, 45.0, boxTop, "Layer No " + number + " #", 2);
    }
    Rgb(kDarkGrey);
    IGrJoin(kLeft, layerTop, kRight, layerTop);
    if (FlagOn(o.ShowLayerThickness)) {
      Rgb(kBlack);
      const double thickness = layer.Thickness * ctx.Units.LengthToDisplay;
      // A layer the pile passes right through shows its full thickness, the layer holding the toe
      // only the part above the toe, and layers below the toe nothing. With the toe at -8, a layer
      // from -5 to -10 shows 3 times the unit factor.
      if (toe <= bottom) {
        IGrCircle(32.5, bottom, 0.125);
        IGrTextAngle(90.0);
        IGrNumber(31.75, (layerTop + bottom) / 2, thickness, "(F5.1)");
        IGrTextAngle(0.0);
        IGrJoin(31.75, bottom, 33.25, bottom);
      } else if (toe < layerTop) {
        IGrTextAngle(90.0);
        IGrNumber(31.75, (layerTop + toe) / 2, (layerTop - toe) * ctx.Units.LengthToDisplay,
                  "(F5.1)");
        IGrTextAngle(0.0);
        IGrJoin(31.75, layerTop, 33.25, layerTop);
      }
      if (i == 1) IGrJoin(31.75, layerTop, 33.25, layerTop);
      // The whole dimension line is drawn again for each layer because the fill of the next layer
      // paints over it.
      IGrJoin(32.5, toe, 32.5, T);
      IGrCircle(32.5, toe, 0.125);
      IGrCircle(32.5, T, 0.125);
    }
    layerTop = bottom;
  }
  // The toe mark waits until the last layer is filled, for the same reason.
  if (FlagOn(o.ShowLayerThickness) && layers > 0) {
    Rgb(kBlack);
    IGrJoin(31.75, toe, 33.25, toe);
  }
  Rgb(kDarkGrey);
  IGrRectangle(kLeft, T - H, kRight, T);

  // The pile.
  Rgb(kPileGrey);
  IGrFillPattern(4);
  IGrRectangle(-0.625, toe, 0.625, T);
  IGrFillPattern(0);
  Rgb(kDarkBlue);
  IGrLineType(4);
  IGrRectangle(-0.625, toe, 0.625, T);
  IGrLineType(0);
  const double length = ctx.Units.LengthToDisplay;
  if (FlagOn(o.ShowToeLevel)) {
    Rgb(kBlack);
    IGrTextAlign(0);
    IGrNumber(33.75, toe + 0.02267, toe * length, "(F6.1)");
  }
  if (FlagOn(o.ShowPileLength)) {
    Rgb(kBlack);
    IGrJoin(26.75, toe, 28.25, toe);
    IGrJoin(27.5, toe, 27.5, T);
    IGrCircle(27.5, toe, 0.125);
    IGrCircle(27.5, T, 0.125);
    IGrTextAngle(90.0);
    Text(28.25, (T + toe) / 2,
         "Pile Length = " + std::string(TrimBlanks(IDoubleToString(L * length, "(F5.1)"))) +
             (system == 1 ? " m" : " ft"),
         1);
    IGrTextAngle(0.0);
  }
  if (FlagOn(o.ShowPileLoading) && lc >= 1) {
    // The texts belong, in this order, to the vertical arrow, the horizontal arrow and the arc.
    const std::array<std::string, 3> loads = ResultsViewLoadTexts(store, ctx.Units, lc);
    Rgb(kDarkGrey);
    IGrJoin(0.0, T + 0.01 * S, 0.0, T + 0.11 * S);
    Triangle(0.0, T + 0.01 * S, -0.3375, T + 0.03 * S, 0.3375, T + 0.03 * S);
    Text(0.0, T + 0.135 * S, loads[0], 0);
    const double y = T + 0.01 * S;
    IGrJoin(-5.25, y, 5.25, y);
    Triangle(5.25, y, 3.9, y - 0.005 * S, 3.9, y + 0.005 * S);
    Text(5.625, y + 0.005 * S, loads[1], 0);
    const double yc = T + 0.035 * S;
    IGrArc(0.0, yc, 3.0, 0.0, 180.0);
    Triangle(3.3375, yc, 2.6625, yc, 3.0, yc - 0.015 * S);
    Text(3.25, yc + 0.025 * S, loads[2], 0);
  }
  if (FlagOn(o.ShowPileSection)) {
    Rgb(kBlue);
    IGrTextBlock(-42.5, T + 7 * w, 0.0, T + 0.135 * S,
                 Utf8ToCp1252(ResultsViewPileBox(store, ctx.Units, lc)), 2);
  }

  // Ground surface at the first layer that is not null material.
  layerTop = T;
  // Only the first layer with a known, non-null material gets the surface strip, in two parts that
  // leave the pile's width free. Under a null layer 2 thick the strip lies at T - 2; if no layer
  // qualifies, none is drawn.
  for (int i = 1; i <= layers; ++i) {
    const int s = store.Layers(i).MaterialSet;
    if (s >= 1 && s <= store.MaterialSets.Count &&
        store.MaterialSets(s).SoilCategory != kSoilNull) {
      Rgb(kDarkGrey);
      IGrFillPattern(-2, 4, 1);
      IGrRectangle(kLeft, layerTop - 0.0075 * S, -0.625, layerTop);
      IGrRectangle(0.625, layerTop - 0.0075 * S, kRight, layerTop);
      IGrFillPattern(0);
      break;
    }
    layerTop -= store.Layers(i).Thickness;
  }
  if (FlagOn(o.ShowWaterTable)) {
    // The water table depth counts downwards from the pile top.
    const double water = T - store.Site.WaterTableDepth;
    Rgb(kBlue);
    IGrLineType(2);
    IGrLineWidth(2);
    IGrJoin(kLeft, water, kRight, water);
    IGrLineType(0);
    IGrLineWidth(1);
    IGrTriangle(-17.5, water, -18.2125, water + 0.015 * S, -16.7875, water + 0.015 * S);
    IGrJoin(-18.9625, water - 0.005 * S, -16.0375, water - 0.005 * S);
    IGrJoin(-18.25, water - 0.01 * S, -16.75, water - 0.01 * S);
  }

  // The diagram axis at the toe and the diagrams of the drawn load case.
  Rgb(kBlack);
  // The axis has ten divisions of 5 units, with zero on the pile axis at x = 0.
  IGrJoin(-25.0, toe, 25.0, toe);
  for (int j = 0; j <= 10; ++j) IGrJoin(-25.0 + 5 * j, toe, -25.0 + 5 * j, toe + 0.01 * H);
  const std::array<int, 3> flags = {o.ShowResultDeflection, o.ShowResultBendingMoment,
                                    o.ShowResultShearForce};
  const std::array<double, 3> labelY = {0.015, 0.035, 0.055};
  const std::array<double, 3> legendY = {0.07, 0.05, 0.03};
  const std::array<const char*, 3> extremeFormat = {"(F11.2)", "(F11.1)", "(F11.1)"};
  // There is one node more than there are elements, so even an element count of 0 leaves one node.
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements) + 1;
  std::vector<float> elevations;
  for (int i = 0; i < n; ++i) elevations.push_back(static_cast<float>(T - store.NodeDepths(i)));
  ResultsDiagram deflection;
  for (int k = 1; k <= 3; ++k) {
    const ResultsDiagram d = ResultsViewDiagram(store, ctx.Units, std::max(lc, 1), k);
    // Kept before the switches are tested, so the status bar gets its extremes even when the
    // deflection diagram is off.
    if (k == 1) deflection = d;
    if (!FlagOn(flags[k - 1]) || lc < 1) continue;
    Rgb(kBlack);
    IGrTextAlign(1);
    // Each diagram has its own row of labels below the toe, which keeps its place when the others
    // are off.
    for (int j = 0; j <= 10; ++j)
      IGrNumber(-25.0 + 5 * j, toe - labelY[k - 1] * H, (j - 5) * d.Step, "(F11.1)");
    Text(-32.5, toe - labelY[k - 1] * H, d.AxisName, 2);
    std::vector<float> x;
    // One axis division stands for d.Step: with a step of 2, a value of 6 lies at x = 15 and the
    // labels run from -10 to 10.
    for (float v : d.Values) x.push_back(static_cast<float>(5.0 * v / d.Step));
    Rgb(kDiagramRgb[k - 1]);
    IGrPolyLine(x, elevations, n);
    IGrJoin(25.0, T + legendY[k - 1] * S, 35.0, T + legendY[k - 1] * S);
    Rgb(kBlack);
    Text(37.5, T + legendY[k - 1] * S, d.AxisName, 0);
    // The extremes stand in one row L / (element count) above the pile
    // top, each at its own abscissa.
    Rgb(kDiagramRgb[k - 1]);
    WGrTextFont(kFontArial, 1, 0.0102, 0.0170);
    // With L = 20 and 40 elements the row stands 0.5 above the pile top; the lower bound of 1
    // avoids a division by zero without elements.
    const double above = T + L / std::max(n - 1, 1);
    IGrNumber(5.0 * d.Maximum / d.Step, above, d.Maximum, extremeFormat[k - 1]);
    IGrNumber(5.0 * d.Minimum / d.Step, above, d.Minimum, extremeFormat[k - 1]);
    // The next diagram's labels need the plain font again.
    WGrTextFont(kFontArial, 0, 0.0102, 0.0170);
  }
  if (FlagOn(o.ShowPileMesh)) {
    Rgb(kMeshBlue);
    const std::vector<float> zero(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) IGrMarker(0.0, elevations[static_cast<std::size_t>(i)], 14);
    IGrPolyLine(zero, elevations, n);
  }
  IGrTextAlign(0);
  // The status bar reports the extremes of the whole deflection table.
  SelectWindow(kMainWindow);
  WindowOutStatusBar(2, ResultsViewStatusText(deflection, system));
}

}  // namespace quelmar
