#pragma once
// The result quantities of the depth-profile charts and tables (codes 1..11)
// and their profiles: one quantity of one load case at every pile node, in
// display units, read from the result store.
#include <span>
#include <string>
#include <string_view>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/core/result_axis_levels.h"

namespace quelmar {

enum ResultQuantityCode {
  kQuantityDeflection = 1,
  kQuantityRotation = 2,
  kQuantityBendingMoment = 3,
  kQuantityShearForce = 4,
  kQuantitySoilReaction = 5,
  kQuantityUltimateResistance = 6,
  kQuantitySpringStiffness = 7,
  kQuantityBendingStiffness = 8,
  kQuantityTotalStress = 9,
  kQuantityEffectiveStress = 10,
  kQuantityWaterPressure = 11,
};
inline constexpr int kResultQuantityCodes = 11;

inline bool IsResultQuantity(int q) { return q >= 1 && q <= kResultQuantityCodes; }

// "Deflection, Ux" .. (the "Plot Selection" popup); empty outside 1..11.
std::string_view ResultQuantityMenuText(int quantity);
// "1. Deflection, Ux" .. (result tree and quantity lists).
std::string_view ResultQuantityListText(int quantity);

// The display factor of a quantity (1 for rotation and outside 1..11).
double ResultQuantityFactor(const UnitTable& units, int quantity);

// Fills value[0..n-1] and depth[0..n-1] (node 0 the pile head) with the
// quantity of the load case in display units; both are zero first, and stay
// so for a quantity outside 1..11. Bending stiffness is held per element: the
// pile-tip node repeats the last element. Entries past n are left alone; n is
// held to the spans and to the node bound.
void ExtractResultProfile(const ModelStore& store, const UnitTable& units, std::span<float> value,
                          std::span<float> depth, int n, int loadCase, int quantity);
void ExtractResultProfileDouble(const ModelStore& store, const UnitTable& units,
                                std::span<double> value, std::span<double> depth, int n,
                                int loadCase, int quantity);

// The extractor the axis-level routines of the views take.
ResultProfileExtractor MakeResultProfileExtractor(const ModelStore& store, const UnitTable& units);

// Levels of every load case, then of all load cases together, from the
// results the store holds (after a run and when an older file is read).
void ComputeResultAxisLevels(ModelStore& store, const UnitTable& units);

// "Load Case 7", "Load Case 12", "Load Case 100".
std::string LoadCaseLabel(int loadCase);

}  // namespace quelmar
