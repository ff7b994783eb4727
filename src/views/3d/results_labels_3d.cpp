#include "views/3d/results_labels_3d.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

constexpr const char* kExponentFormat = "(ES10.2)";

std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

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
  return "  " + Trimmed(IDoubleToString(shown, exponent ? kExponentFormat : format));
}

std::string NodeDepthLabel(double depth, const UnitTable& units, const std::string& format) {
  return "  " + Trimmed(IDoubleToString(depth * units.LengthToDisplay, format));
}

std::string LayerLevelLabel(double level, const UnitTable& units, bool si,
                            const std::string& format) {
  return " " + Trimmed(IDoubleToString(level * units.LengthToDisplay, format)) +
         (si ? "  RL(m)" : "  RL(ft)");
}

std::vector<Label3d> Results3dLabels(const ModelStore& store, const UnitTable& units,
                                     const Plot3dSettings& settings, int quantity,
                                     const Results3dScene& scene) {
  std::vector<Label3d> out;
  const std::string format = LabelNumberFormat(settings.ResultDecimalPlaces);
  const float w = static_cast<float>(settings.LabelFontSize) * 0.00081479445f;
  const float h = static_cast<float>(settings.LabelFontSize) * 0.002037037f;
  auto label = [&](int vertex, std::string text) {
    out.push_back({vertex, std::move(text), settings.LabelFontColour, 0, false, w, h});
  };
  const Results3dLabelAnchors& a = scene.Anchors;
  const int nodes = static_cast<int>(a.NodeVertex.size());
  if (settings.ShowNodeValues == 1)
    for (int i = 0; i < nodes; ++i)
      label(a.ValueVertex[i], NodeValueLabel(quantity, a.NodeValue[i], units, format));
  if (settings.ShowNodeDepths == 1)
    for (int i = 0; i < nodes; ++i)
      label(a.NodeVertex[i], NodeDepthLabel(store.NodeDepths(i), units, format));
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

}  // namespace quelmar
