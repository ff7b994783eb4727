#include "views/3d/results_labels_3d.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

constexpr const char* kExponentFormat = "(ES10.2)";

// The kit stretches the font so that an average character fills the cell;
// digits are wider than the average (about 1.26 cells in Arial) and blanks
// narrower (about 0.63).
constexpr double kGlyphCells = 1.3;
constexpr double kBlankCells = 0.63;

}  // namespace

std::string LabelNumberFormat(int decimals) {
  // More than nine decimals would not fit the widest field: held to nine.
  const int d = std::clamp(decimals, 1, 9);
  return (d <= 4 ? "(F10." : "(F15.") + std::to_string(d) + ")";
}

std::string NodeValueLabel(int quantity, double v, const UnitTable& units,
                           const std::string& format) {
  const double a = std::fabs(v);
  // The thresholds are on the stored value, before the display factor.
  bool exponent = a >= 1000.0;
  if (quantity == 1) exponent = exponent || a <= 0.001;
  if (quantity == 2) exponent = true;
  const double shown = v * Results3dDisplayFactor(units, quantity);
  // A small value keeps three significant digits, as the summary does.
  return "  " + (exponent ? WrittenNumber(shown, kExponentFormat)
                          : Results3dNumber(shown, format, kExponentFormat));
}

std::string NodeDepthLabel(double depth, const UnitTable& units, const std::string& format) {
  return "  " + WrittenNumber(depth * units.LengthToDisplay, format);
}

std::string LayerLevelLabel(double level, const UnitTable& units, bool si,
                            const std::string& format) {
  return " " + WrittenNumber(level * units.LengthToDisplay, format) + (si ? "  RL(m)" : "  RL(ft)");
}

std::vector<Label3d> Results3dLabels(const ModelStore& store, const UnitTable& units,
                                     const Plot3dSettings& settings, int quantity,
                                     const Results3dScene& scene) {
  std::vector<Label3d> out;
  const std::string format = LabelNumberFormat(settings.ResultDecimalPlaces);
  const float w = static_cast<float>(settings.LabelFontSize) * 0.00081479445f;
  const float h = static_cast<float>(settings.LabelFontSize) * 0.002037037f;
  auto label = [&](int vertex, std::string text, int node = -1, bool extreme = false) {
    out.push_back(
        {vertex, std::move(text), settings.LabelFontColour, 0, false, w, h, node, extreme});
  };
  const Results3dLabelAnchors& a = scene.Anchors;
  const int nodes = static_cast<int>(std::min(a.NodeVertex.size(), a.ValueVertex.size()));
  if (settings.ShowNodeValues == 1 && nodes > 0) {
    // The first largest and smallest, as the summary names them, and the
    // pile head's and the tip's values: the values a user reads first.
    const auto values = std::span<const double>(a.NodeValue)
                            .first(std::min(a.NodeValue.size(), static_cast<std::size_t>(nodes)));
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const int tip = static_cast<int>(values.size()) - 1;
    for (int i = 0; i <= tip; ++i) {
      const bool extreme =
          i == 0 || i == tip || i == lo - values.begin() || i == hi - values.begin();
      label(a.ValueVertex[i], NodeValueLabel(quantity, a.NodeValue[i], units, format), i, extreme);
      out.back().BeforeAnchor = TrimBlanks(out.back().Text).starts_with('-');
    }
  }
  if (settings.ShowNodeDepths == 1)
    for (int i = 0; i < nodes; ++i) {
      label(a.NodeVertex[i], NodeDepthLabel(store.NodeDepths(i), units, format), i,
            i == 0 || i == nodes - 1);
      Label3d& depth = out.back();
      depth.Depth = true;
      // Across the pile from the diagram point and its value: a value
      // written before its point (a negative one) leaves the depth after
      // the node, any other before it.
      const double v = i < static_cast<int>(a.NodeValue.size()) ? a.NodeValue[i] : 0.0;
      depth.BeforeAnchor = !TrimBlanks(NodeValueLabel(quantity, v, units, format)).starts_with('-');
    }
  if (settings.ShowSoilLayers == 1) {
    const bool si = store.Options.UnitSystem == kUnitsSI;
    double above = 0.0;
    for (int i = 1; i <= scene.LayerBoxCount; ++i) {
      label(scene.LayerTopCornerVertices(1, i),
            LayerLevelLabel(store.Site.PileHeadElevation - above, units, si, format));
      above += store.Layers(i).Thickness;
    }
  }
  if (settings.ShowGlobalAxes == 1 && a.AxisTipX != 0) {
    for (const auto& [vertex, text, colour] : {std::tuple{a.AxisTipX, "   X", Rgb(255, 0, 0)},
                                               std::tuple{a.AxisTipZ, "   Z", Rgb(0, 0, 255)},
                                               std::tuple{a.AxisTipY, "   Y", Rgb(0, 191, 0)}})
      out.push_back({vertex, text, colour, 1, true, 0.0093331f, 0.0233333f});
  }
  return out;
}

LabelBox Label3dBox(const Label3d& label, double x, double y) {
  // The leading blanks push the characters away from the anchor.
  const std::size_t lead = std::min(label.Text.find_first_not_of(' '), label.Text.size());
  const double indent = static_cast<double>(lead) * kBlankCells * label.Width;
  const double width =
      static_cast<double>(TrimBlanks(label.Text).size()) * kGlyphCells * label.Width;
  double left = x + indent;                                          // left-aligned
  if (label.Align == 1) left = x - (indent + width) / 2.0 + indent;  // centred
  if (label.Align == 2) left = x - width;                            // right-aligned
  if (label.BeforeAnchor) left = x - indent - width;  // ends where its blanks would start
  return {left, y - label.Height / 2.0, left + width, y + label.Height / 2.0};
}

bool BoxesOverlap(const LabelBox& a, const LabelBox& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top;
}

std::vector<bool> VisibleLabels3d(const std::vector<Label3d>& labels, std::span<const double> xs,
                                  std::span<const double> ys) {
  const std::size_t n = std::min({labels.size(), xs.size(), ys.size()});
  std::vector<bool> shown(labels.size(), false);
  std::vector<LabelBox> kept;
  // 0: always drawn; 1: the other values; 2: the head's and the tip's
  // depth; 3: the other depths.
  const auto rank = [](const Label3d& l) {
    if (l.Node < 0) return 0;
    if (l.Depth) return l.Extreme ? 2 : 3;
    return l.Extreme ? 0 : 1;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (rank(labels[i]) != 0) continue;
    shown[i] = true;
    kept.push_back(Label3dBox(labels[i], xs[i], ys[i]));
  }
  // No depth stands level with another node's value, where it would be
  // read as that value's depth: its band of height may meet that of its
  // own node's value only.
  const auto besideAnotherValue = [&](std::size_t d) {
    const LabelBox box = Label3dBox(labels[d], xs[d], ys[d]);
    for (std::size_t v = 0; v < n; ++v) {
      const Label3d& value = labels[v];
      if (!shown[v] || value.Node < 0 || value.Depth || value.Node == labels[d].Node) continue;
      const LabelBox other = Label3dBox(value, xs[v], ys[v]);
      if (box.Bottom < other.Top && other.Bottom < box.Top) return true;
    }
    return false;
  };
  for (int r = 1; r <= 3; ++r)
    for (std::size_t i = 0; i < n; ++i) {
      if (rank(labels[i]) != r) continue;
      if (labels[i].Depth && besideAnotherValue(i)) continue;
      const LabelBox box = Label3dBox(labels[i], xs[i], ys[i]);
      if (std::any_of(kept.begin(), kept.end(),
                      [&](const LabelBox& k) { return BoxesOverlap(box, k); }))
        continue;
      shown[i] = true;
      kept.push_back(box);
    }
  return shown;
}

}  // namespace quelmar
