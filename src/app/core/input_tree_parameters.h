#pragma once
// The soil layer lines of the input tree: the name of each p-y curve model
// as the tree shows it, and the parameters each model shows, with their
// labels, units and edit descriptors.
#include <string>

#include "app/core/input_tree.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kInputTreePyModelCount = 33;

// The model's name in the tree, trimmed; empty for an id outside 1..33.
// Several names differ from those of the material dialog's lists.
std::string InputTreePyModelName(int pyModelId);

// Adds, after item layerItem + 3 ("Layer Thickness (") and each directly
// after the one before, the unit-weight line (layerItem + 4) and the lines
// of the set's p-y model (layerItem + 5 on, at most six). A null-material
// set adds nothing; models 10 and 22, and ids outside 2..33, add the unit
// weight alone.
void AddLayerParameterItems(InputTreeBuilder& tree, int layerItem, const PyMaterialSet& set,
                            const UnitTable& units);

}  // namespace quelmar
