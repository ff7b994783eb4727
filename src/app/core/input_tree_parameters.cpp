/*
 * Turns a layer's p-y material set into the lines shown under it in the input tree.
 * AddLayerParameterItems walks the model's catalogue entry, has LineText scale and format each
 * value, and chains each item to the one before.
 */
#include "app/core/input_tree_parameters.h"

#include <string_view>

#include "pycurves/py_model_catalogue.h"

namespace quelmar {

namespace {

std::string LineText(const PyModelParameter& line, const PyMaterialParameters& p,
                     const UnitTable& units) {
  double factor = 1.0;
  const UnitLabel* label = nullptr;
  switch (line.Unit) {
    case PyParameterUnit::Stress:
      factor = units.StressToDisplay;
      label = &units.StressLabel;
      break;
    case PyParameterUnit::UnitWeight:
      factor = units.UnitWeightToDisplay;
      label = &units.UnitWeightLabel;
      break;
    // A stress per length has the dimension of a unit weight, so both share one factor and differ
    // only in label.
    case PyParameterUnit::StressGradient:
      factor = units.UnitWeightToDisplay;
      label = &units.StressGradientLabel;
      break;
    case PyParameterUnit::SubgradeGradient:
      factor = units.UnitWeightGradientToDisplay;
      label = &units.UnitWeightGradientLabel;
      break;
    case PyParameterUnit::None: break;
  }
  const std::string number =
      TreeNumberText(p[static_cast<std::size_t>(line.Slot)] * factor, line.Descriptor);
  std::string text = line.Label;
  // A trailing "(" marks a label still awaiting its unit; any other runs straight into the number.
  if (std::string_view(line.Label).ends_with("(")) {
    text += label != nullptr ? TreeUnitLabel(*label) : std::string();
    text += "): ";
  }
  return text + number;
}

}  // namespace

std::string InputTreePyModelName(int pyModelId) {
  const PyModelDescriptor* model = FindPyModel(pyModelId);
  return model != nullptr ? std::string(model->TreeName) : std::string();
}

void AddLayerParameterItems(InputTreeBuilder& tree, int layerItem, const PyMaterialSet& set,
                            const UnitTable& units) {
  const int model = PyModelIdOf(set.Parameters);
  if (model == 1) return;
  // This item must already stand in the tree. With layerItem 30010 the unit weight becomes 30014
  // and the first parameter 30015; skipped lines do not advance previous, so identifiers stay
  // consecutive.
  int previous = layerItem + 3;
  tree.AddAfter(previous, previous + 1, LineText(kPyUnitWeightParameter, set.Parameters, units));
  ++previous;
  const PyModelDescriptor* descriptor = FindPyModel(model);
  if (descriptor == nullptr) return;
  for (const PyModelParameter& line : descriptor->Parameters) {
    if (line.Label == nullptr) continue;  // shown in the material dialog only
    tree.AddAfter(previous, previous + 1, LineText(line, set.Parameters, units));
    ++previous;
  }
}

}  // namespace quelmar
