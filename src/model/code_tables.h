#pragma once
// The code tables that tie the p-y curve models (PyModelId 1..33) to the soil
// categories (SoilCategoryCode in codes.h): the category of a model, and the
// model at a position of a category's model list in the soil dialogs.
// Anything out of range gives the null material (1).
#include <span>

namespace quelmar {

// SoilCategory of a PyModelId; 1 (null material) for 1 and anything outside
// 2..33. The elastic-subgrade (21) and user-defined (22) models are listed
// under every category but belong to the cohesionless one.
int GetSoilCategoryOfPyModel(int pyModelId);

// PyModelId at `position` (from 1) of the model list of `category`
// (2 cohesionless, 3 cohesive, 4 rock); 1 for any other category or a
// position outside the list.
int GetPyModelIdFromList(int position, int category);

// The model list of `category` (2 cohesionless, 3 cohesive, 4 rock), position
// 1 first; empty for any other category.
std::span<const int> PyModelListOfCategory(int category);

}  // namespace quelmar
