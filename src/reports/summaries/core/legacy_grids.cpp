/*
 * Turns stored analysis results into two grids of numbers, with headings, widths and colours but
 * no formatted text. Both builders read the model store without changing it, choose SI or English
 * from the unit option, and scale values as they push them. The SI factors of 1 show that the
 * store holds metres, kilonewtons and kilopascals; settlement alone is scaled in SI, to
 * millimetres. Counts are clamped to the table sizes before any indexed read, and Rows is one more
 * than the clamped count.
 */
#include "reports/summaries/core/legacy_grids.h"

#include <algorithm>
#include <utility>

namespace quelmar {

namespace {

constexpr double kMetreToInch = 39.37007874;
constexpr double kKnToKip = 0.2248089430997105;
constexpr double kFoot = 3.280839895;
// Differs from kMetreToInch only beyond the tenth significant digit; settlement uses the shorter
// factor and pile width this one, so merging them can change the last digits of a value.
constexpr double kMetreToInchExact = 39.37007874015748;
constexpr double kKnPerMToLbfPerIn = 5.710147155;
constexpr double kKpaToPsf = 20.88543423;
constexpr double kKnM2ToKipIn2 = 348.4545586;

// Red sits in the low byte, so Rgb(236, 232, 156) is 236 + 59392 + 10223616 = 10283244. Components
// must stay within 0 to 255 or they carry into the next colour.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

LegacyGridColumn Column(int type, int width, std::string heading, std::string format = {},
                        int background = -1) {
  LegacyGridColumn c;
  c.Type = type;
  c.Width = width;
  c.Heading = std::move(heading);
  c.Format = std::move(format);
  c.Background = background;
  return c;
}

}  // namespace

LegacyGrid AxialSettlementResultsGrid(const ModelStore& store) {
  const bool si = store.Options.UnitSystem == kUnitsSI;
  const LegacyModelData& legacy = store.Legacy;
  const int n = std::clamp(legacy.AxialSettlementCount, 0, kMaxSettlementPoints);
  LegacyGrid g;
  g.Title = "Axial Load Settlement Results";
  g.Rows = n + 1;
  LegacyGridColumn settlement =
      Column(2, 100, si ? "Settlement (mm)" : "Settlement (inch)", "(ES10.3)");
  LegacyGridColumn load = Column(1, 100, si ? "Axial Load (kN)" : "Axial Load (kips)");
  settlement.Values.push_back(0.0);
  load.Values.push_back(0.0);
  // The table stores fractions of the load, so this column follows the axial load held in
  // NewLoadCase: a fraction of 0.5 with 2000 kN gives 1000 kN, or about 224.8 kips.
  const double vertical = store.NewLoadCase.AxialLoad;
  for (int k = 1; k <= n; ++k) {
    settlement.Values.push_back(legacy.AxialSettlement(k) * (si ? 1000.0 : kMetreToInch));
    load.Values.push_back(legacy.AxialSettlementLoadFraction(k) * vertical * (si ? 1.0 : kKnToKip));
  }
  g.Columns = {std::move(settlement), std::move(load)};
  return g;
}

LegacyGrid AnalysisResultsSummaryGrid(const ModelStore& store) {
  const bool si = store.Options.UnitSystem == kUnitsSI;
  const int e = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  LegacyGrid g;
  g.Title = "Analysis Results Summary";
  g.Rows = e + 1;
  struct Head {
    const char* siText;
    const char* englishText;
    int type;
    int width;
  };
  // The order here fixes the column indices used further down. Indices 5 to 9 get a heading but no
  // values in this function.
  const Head heads[13] = {
      {"Node", "Node", 1, 40},
      {"Depth (m)", "Depth (ft)", 2, 40},
      {"Level (m)", "Level (ft)", 2, 40},
      {"Width (m)", "Width (in)", 2, 40},
      {"Pu (kN/m)", "Pu (lbf/in)", 2, 50},
      {"Deflection (mm)", "Deflection (in)", 2, 60},
      {"Rotation (Rad)", "Rotation (Rad)", 3, 60},
      {"Bending (kN.m)", "Bending (ft-kips)", 2, 60},
      {"Shear (kN)", "Shear (kips)", 5, 60},
      {"Reaction (kN/m)", "Reaction (lbf/in)", 5, 70},
      {"Stress (kPa)", "Stress (psf)", 2, 60},
      {"EI (kN.m^2)", "EI (kip.in^2)", 2, 60},
      {"K (kN/m)", "K (lbf/in)", 6, 60},
  };
  for (int c = 0; c < 13; ++c) {
    g.Columns.push_back(Column(heads[c].type, heads[c].width,
                               si ? heads[c].siText : heads[c].englishText, {},
                               c < 4 ? Rgb(236, 232, 156) : Rgb(181, 181, 219)));
  }
  g.Columns[11].Format = "(F14.2)";

  // Layer bottoms, and each layer's own material set colour.
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  const int sets = std::clamp(store.MaterialSets.Count, 0, kMaxMaterialSets);
  std::vector<double> bottom;
  std::vector<int> colour;
  double depth = 0.0;
  for (int j = 1; j <= layers; ++j) {
    depth += store.Layers(j).Thickness;
    bottom.push_back(depth);
    const int s = store.Layers(j).MaterialSet;
    colour.push_back(s >= 1 && s <= sets ? store.MaterialSets(s).Colour : -1);
  }

  const LegacyModelData& r = store.Legacy;
  for (int i = 0; i <= e; ++i) {
    const double d = store.NodeDepths(i);
    // Half of each adjoining element.
    double tributary = 0.0;
    if (i > 0) tributary += 0.5 * (d - store.NodeDepths(i - 1));
    if (i < e) tributary += 0.5 * (store.NodeDepths(i + 1) - d);
    int rowColour = -1;
    // The first layer whose bottom lies below the node wins. With bottoms at 2 and 5 m, a node at
    // exactly 2 m takes the second layer, and a node at 7 m falls back to the last one. Without
    // layers the colour stays -1.
    for (std::size_t j = 0; j < bottom.size(); ++j)
      if (d < bottom[j] || j + 1 == bottom.size()) {
        rowColour = colour[j];
        break;
      }
    g.RowColours.push_back(rowColour);
    g.Columns[0].Values.push_back(i + 1);
    g.Columns[1].Values.push_back(d * (si ? 1.0 : kFoot));
    g.Columns[2].Values.push_back(r.SingleCaseLevel(i) * (si ? 1.0 : kFoot));
    g.Columns[3].Values.push_back(store.ModelPileDiameter * (si ? 1.0 : kMetreToInchExact));
    g.Columns[4].Values.push_back(store.Results.UltimateResistance(1)(i) *
                                  (si ? 1.0 : kKnPerMToLbfPerIn));
    g.Columns[10].Values.push_back(r.SingleCaseEffectiveStress(i) * (si ? 1.0 : kKpaToPsf));
    g.Columns[11].Values.push_back(r.SingleCaseBendingStiffness(i) * (si ? 1.0 : kKnM2ToKipIn2));
    // Modulus times tributary length gives a spring stiffness: 8000 kPa over 0.5 m is 4000 kN/m.
    // End nodes have only one adjoining element, hence half the length on an even mesh.
    g.Columns[12].Values.push_back(r.SingleCaseSoilModulus(i) * tributary *
                                   (si ? 1.0 : kKnPerMToLbfPerIn));
  }
  return g;
}

}  // namespace quelmar
