#pragma once
// Per-site values: ground slope and pile batter with their check against the
// sand layers, the surcharge per layer, the group effect and p-multipliers.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// Slope and batter. The angles are applied, then checked: when |batter +
// slope| reaches the friction angle of a layer of "API Sand" or "Sand -
// Reese et al. (1974)", the message names the first such layer's set.
struct SlopeBatterForm {
  double Slope = 0.0, Batter = 0.0;  // degrees
  double PileTopLevel = 0.0;         // display units
  std::string UnitText;              // "(m)" / "(ft)"
};
SlopeBatterForm FillSlopeBatterForm(const ModelStore& store, const UnitTable& units);
// Empty when the angles pass; else the warning text.
std::string SlopeBatterWarning(const ModelStore& store);
inline constexpr const char* kSlopeBatterWarningTitle = "Warning";

// The name of a layer's material set (first 128 characters, trimmed) and
// its colour.
struct LayerNameCell {
  std::string Name;
  int Colour = -1;
};
std::vector<LayerNameCell> LayerNameCells(const ModelStore& store);

std::string SurchargeHeading(const UnitTable& units);

// P-multipliers must be 0 (the layer gives no soil reaction) or more:
// empty when they are, else the message naming the first row that is not.
std::string CheckPMultipliers(const std::vector<double>& multipliers);

// "No Group Effects": option 1 and every p-multiplier 1.0.
void ClearGroupEffects(ModelStore& store);

}  // namespace quelmar
