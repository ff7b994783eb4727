/*
 * Prepares slope, batter, layer names and surcharge headings for display, and checks angles and
 * p-multipliers. The checks only return a message, empty when all is well; the caller shows it and
 * decides what to store or reset. SlopeBatterWarning reads the angles from the store, so they must
 * be stored before it is called.
 */
#include "input/options/core/site_forms.h"

#include <algorithm>
#include <cmath>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/input_value_rules.h"

namespace quelmar {

SlopeBatterForm FillSlopeBatterForm(const ModelStore& store, const UnitTable& units) {
  SlopeBatterForm f;
  f.Slope = store.Site.GroundSlope;
  f.Batter = store.Site.PileBatter;
  f.PileTopLevel = store.Site.PileTopLevel * units.LengthToDisplay;
  f.UnitText = "(" + std::string(TrimBlanks(units.LengthLabel.View())) + ")";
  return f;
}

std::string SlopeBatterWarning(const ModelStore& store) {
  // The signed angles are added first, so a batter of 10 and a slope of -10 cancel to 0.
  const double e = std::fabs(store.Site.PileBatter + store.Site.GroundSlope);
  const int n = std::clamp(store.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= n; ++i) {
    const int set = store.Layers(i).MaterialSet;
    if (set < 1 || set > kMaxMaterialSets) continue;
    const PyMaterialSet& m = store.MaterialSets(set);
    const int model = PyModelIdOf(m.Parameters);
    // Equality fails too: batter 20 and slope 10 give 30, which a layer with a friction angle of
    // 30 does not pass.
    if ((model == 8 || model == 9) && m.Parameters[1] <= e)
      return "The equivalent ground surface slope must be smaller than the effective friction angle of " +
             m.Name.Trimmed() +
             "\r\r"
             "Ground surface slope and pile batter will be reset to 0. Press OK button to continue.";
  }
  return {};
}

std::vector<LayerNameCell> LayerNameCells(const ModelStore& store) {
  std::vector<LayerNameCell> cells;
  const int n = std::clamp(store.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= n; ++i) {
    const int set = store.Layers(i).MaterialSet;
    // A layer without a valid set still gets a cell, with an empty name and colour -1, so that
    // cell i - 1 stays that of layer i.
    LayerNameCell c;
    if (set >= 1 && set <= kMaxMaterialSets) {
      const PyMaterialSet& m = store.MaterialSets(set);
      c.Name = std::string(TrimBlanks(m.Name.View().substr(0, 128)));
      c.Colour = m.Colour;
    }
    cells.push_back(c);
  }
  return cells;
}

std::string SurchargeHeading(const UnitTable& units) {
  return "Surcharge at the layer top (" + std::string(TrimBlanks(units.StressLabel.View())) + ")";
}

std::string CheckPMultipliers(const std::vector<double>& multipliers) {
  for (std::size_t i = 0; i < multipliers.size(); ++i)
    if (!InputValuePasses(input_rules::kPMultiplier, multipliers[i]))
      return "The p-multiplier of layer " + std::to_string(i + 1) + " must " +
             InputValueRequirement(input_rules::kPMultiplier) + ".";
  return {};
}

void ClearGroupEffects(ModelStore& store) {
  store.Site.GroupEffectOption = 1;
  // Covers the whole layer table, not just the layers in use, so no slot beyond the current count
  // keeps an older multiplier.
  for (int i = 1; i <= kMaxLayers; ++i) store.Layers(i).PMultiplier = 1.0;
}

}  // namespace quelmar
