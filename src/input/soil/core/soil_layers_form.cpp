/*
 * Copies the soil layers from the store into a form, edits their levels there and writes them
 * back. FillSoilLayersForm comes first, the row and grid functions then change the form alone, and
 * ApplySoilLayersForm stores the result. Levels are elevations in metres that fall with depth, so
 * a layer's thickness is its top minus its bottom. The levels are the source of truth, and
 * Thickness is derived from them again after each change. The zero-thickness test and the
 * deepening under the pile are separate steps for the caller to run.
 */
#include "input/soil/core/soil_layers_form.h"

#include <cmath>
#include <cstddef>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

void SetThicknesses(SoilLayersForm& form) {
  for (SoilLayer& layer : form.Layers) layer.Thickness = layer.TopLevel - layer.BottomLevel;
}

// A new layer carries over the group-effect and settlement values of the
// layer whose material set it takes; its surcharge starts at 0.
SoilLayer NewLayerLike(const SoilLayer& source) {
  SoilLayer layer = source;
  layer.Surcharge = 0.0;
  return layer;
}

}  // namespace

SoilLayerButtonStates GetSoilLayerButtonStates(int n, bool locked) {
  SoilLayerButtonStates s;
  // The last remaining layer cannot be deleted, so Delete needs at least two.
  s.Delete = n < 2 ? 2 : 1;
  s.Add = n >= kMaxLayers ? 2 : 1;
  s.Insert = s.Add;
  if (locked) s.Add = s.Insert = s.Delete = 2;
  return s;
}

SoilLayersForm FillSoilLayersForm(const ModelStore& store) {
  SoilLayersForm form;
  const int n = store.Layers.Count;
  for (int i = 1; i <= n && i <= kMaxLayers; ++i) form.Layers.push_back(store.Layers(i));
  SetThicknesses(form);
  // Without layers the pile head elevation stands in for the ground level.
  form.GroundLevel = n >= 1 ? form.Layer(1).TopLevel : store.Site.PileHeadElevation;
  form.WaterTableDepth = store.Site.WaterTableDepth;
  form.Correction = store.Site.SoilLayeringCorrection;
  return form;
}

int ShownMaterialSet(int materialSet, int setCount) {
  // Only numbers that are too high are changed; anything at or below the count passes through.
  return materialSet > setCount ? setCount : materialSet;
}

void AddSoilLayerRow(SoilLayersForm& form, int setCount) {
  const int n = form.Count();
  if (n < 1 || n >= kMaxLayers) return;
  SoilLayer layer = NewLayerLike(form.Layer(n));
  // The copied set number may lie beyond the set count, so the new row stores the number its menu
  // shows.
  layer.MaterialSet = ShownMaterialSet(layer.MaterialSet, setCount);
  // A last layer ending at -10 m gives a new one from -10 to -15 m.
  layer.TopLevel = form.Layer(n).BottomLevel;
  layer.BottomLevel = layer.TopLevel - kAddedLayerThickness;
  layer.Thickness = layer.TopLevel - layer.BottomLevel;
  form.Layers.push_back(layer);
}

void InsertSoilLayerRow(SoilLayersForm& form, int r) {
  const int n = form.Count();
  if (n < 1 || n >= kMaxLayers || r < 1 || r > n) return;
  // The old thicknesses are taken before the levels move, because the loop below rebuilds each
  // level from them.
  std::vector<double> thickness;
  for (const SoilLayer& layer : form.Layers)
    thickness.push_back(layer.TopLevel - layer.BottomLevel);
  if (r == 1) {
    SoilLayer layer = NewLayerLike(form.Layer(1));
    // The new first layer keeps the copied top, which is why the ground level does not move.
    layer.BottomLevel = layer.TopLevel - kInsertedLayerThickness;
    form.Layers.insert(form.Layers.begin(), layer);
  } else {
    SoilLayer layer = NewLayerLike(form.Layer(r - 1));
    layer.TopLevel = form.Layer(r - 1).BottomLevel;
    layer.BottomLevel = form.Layer(r - 1).BottomLevel - kInsertedLayerThickness;
    form.Layers.insert(form.Layers.begin() + (r - 1), layer);
  }
  // Layer k was layer k - 1 before the insertion, so its thickness is at index k - 2. With layers
  // 0 to -2 and -2 to -5, inserting before row 2 puts the new layer at -2 to -3, and the old
  // second layer becomes -3 to -6.
  for (int k = r + 1; k <= n + 1; ++k) {
    form.Layer(k).TopLevel = form.Layer(k - 1).BottomLevel;
    form.Layer(k).BottomLevel = form.Layer(k).TopLevel - thickness[static_cast<std::size_t>(k - 2)];
  }
  SetThicknesses(form);
  form.GroundLevel = form.Layer(1).TopLevel;
}

void DeleteSoilLayerRow(SoilLayersForm& form, int r) {
  const int n = form.Count();
  if (n < 2 || r < 1 || r > n) return;
  form.Layers.erase(form.Layers.begin() + (r - 1));
  // No level is changed here: a gap stays where the row was, and GroundLevel waits for
  // UpdateSoilLayerBoundaries.
  SetThicknesses(form);
}

void UpdateSoilLayerBoundaries(SoilLayersForm& form, const std::vector<LayerLevels>& grid) {
  const int n = form.Count();
  // With fewer grid rows than layers the levels stay as they are, and only the thicknesses and
  // ground level are refreshed.
  if (n >= 1 && static_cast<int>(grid.size()) >= n) {
    auto T = [&](int i) { return grid[static_cast<std::size_t>(i - 1)].Top; };
    auto B = [&](int i) { return grid[static_cast<std::size_t>(i - 1)].Bottom; };
    auto top = [&](int i) -> double& { return form.Layer(i).TopLevel; };
    auto bottom = [&](int i) -> double& { return form.Layer(i).BottomLevel; };
    // Every layer below row i gets zero thickness at level v.
    auto collapse = [&](int i, double v) {
      for (int k = i + 1; k <= n; ++k) top(k) = bottom(k) = v;
    };
    // The lambda is called on the spot so that a return ends only the pass; the thicknesses and
    // ground level below are still updated.
    [&] {
      // A single layer has no next row, so a level 1 m below its bottom is used and the test on
      // nextBottom does not fire.
      const double nextBottom = n >= 2 ? B(2) : B(1) - 1.0;
      if (B(1) >= T(1)) {
        top(1) = bottom(1) = T(1);
        collapse(1, T(1));
        return;
      }
      // With bottoms at -12 and -8 m in rows 1 and 2, layer 1 ends at -12 and every deeper layer
      // collapses to that level.
      if (nextBottom > B(1)) {
        bottom(1) = B(1);
        collapse(1, B(1));
        return;
      }
      top(1) = T(1);
      bottom(1) = B(1);
      // Stops short of the last row because each step reads the bottom of the row below.
      for (int i = 2; i < n; ++i) {
        if (B(i) >= T(i)) {
          bottom(i) = T(i);
          collapse(i, T(i));
          return;
        }
        if (B(i + 1) >= B(i)) {
          bottom(i) = B(i);
          collapse(i, B(i));
          return;
        }
        if (B(i) < B(i - 1)) {
          // The top typed in the grid gives way to the bottom above: with row 1 ending at -5, a
          // row 2 of -4 to -8 becomes -5 to -8.
          top(i) = bottom(i - 1);
          bottom(i) = B(i);
          continue;
        }
        // Reached when row 2 has the same bottom as row 1, which the strict test on row 1 lets
        // through. Later rows were already compared with the row above in the previous step.
        bottom(i) = B(i - 1);
        collapse(i, B(i - 1));
        return;
      }
      if (n >= 2) {
        if (B(n) >= T(n) || B(n) >= B(n - 1)) {
          top(n) = bottom(n) = T(n);
        } else {
          top(n) = bottom(n - 1);
          bottom(n) = B(n);
        }
      }
    }();
  }
  SetThicknesses(form);
  if (n >= 1) form.GroundLevel = form.Layer(1).TopLevel;
}

bool HasZeroThicknessLayer(const SoilLayersForm& form) {
  for (const SoilLayer& layer : form.Layers)
    if (std::fabs(layer.TopLevel - layer.BottomLevel) <= kZeroLayerThickness) return true;
  return false;
}

std::string ZeroThicknessLayerMessage(const SoilLayersForm& form, const UnitTable& units) {
  std::string text = kZeroThicknessLayerText;
  const std::string unit = " " + units.LengthLabel.Trimmed();
  const double f = units.LengthToDisplay;
  for (int i = 1; i <= form.Count(); ++i) {
    const SoilLayer& layer = form.Layer(i);
    // The same test as in HasZeroThicknessLayer, so the message names exactly the layers that
    // caused the refusal.
    if (!(std::fabs(layer.TopLevel - layer.BottomLevel) <= kZeroLayerThickness)) continue;
    text += "\r\nLayer " + std::to_string(i) + ": top " +
            std::string(TrimBlanks(IDoubleToString(layer.TopLevel * f, "(F15.3)"))) + unit +
            ", bottom " +
            std::string(TrimBlanks(IDoubleToString(layer.BottomLevel * f, "(F15.3)"))) + unit;
  }
  return text;
}

bool DeepenSoilUnderPile(SoilLayersForm& form, double pileLength) {
  const int n = form.Count();
  if (n < 1) return false;
  double soil = 0.0;
  for (const SoilLayer& layer : form.Layers) soil += layer.TopLevel - layer.BottomLevel;
  // A pile exactly as long as the soil is deep changes nothing.
  if (!(pileLength > soil)) return false;
  SoilLayer& last = form.Layer(n);
  // The last layer takes up the whole difference. With layers of 4 and 6 m and a 12 m pile, it
  // becomes 6 + 18 - 10 = 14 m, and the soil 18 m.
  const double thickness = (last.TopLevel - last.BottomLevel) + 1.5 * pileLength - soil;
  last.BottomLevel = last.TopLevel - thickness;
  last.Thickness = last.TopLevel - last.BottomLevel;
  return true;
}

double TotalPileLength(const ModelStore& store) {
  double length = 0.0;
  for (int i = 1; i <= store.Sections.Count && i <= kMaxSections; ++i)
    length += store.Sections(i).Length;
  return length;
}

void ApplySoilLayersForm(const SoilLayersForm& form, ModelStore& store, bool setPileTop) {
  const int n = form.Count() > kMaxLayers ? kMaxLayers : form.Count();
  // Records beyond the new count are not cleared; readers must stop at Count.
  store.Layers.Count = n;
  for (int i = 1; i <= n; ++i) {
    SoilLayer layer = form.Layer(i);
    layer.Thickness = layer.TopLevel - layer.BottomLevel;
    store.Layers(i) = layer;
  }
  store.Site.WaterTableDepth = form.WaterTableDepth;
  // The top of layer 1 takes precedence, and the form's GroundLevel counts only when there are no
  // layers.
  store.Site.PileHeadElevation = n >= 1 ? form.Layer(1).TopLevel : form.GroundLevel;
  store.Site.SoilLayeringCorrection = form.Correction;
  // Must follow the pile head assignment, since it copies the new elevation.
  if (setPileTop) store.Site.PileTopLevel = store.Site.PileHeadElevation;
}

}  // namespace quelmar
