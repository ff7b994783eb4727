/*
 * Picks a parameter's input rule from its dialog row's label and unit, and ties the allowed model
 * codes to the catalogue's size.
 */
#include "pycurves/py_parameter_rules.h"

#include <string_view>

namespace quelmar {

static_assert(input_rules::kPyModelCode.Low == 1.0 &&
                  input_rules::kPyModelCode.High == kPyModelCatalogueSize,
              "the p-y model codes of the input rules are the catalogue's");

const InputValueRule& SharedMaterialRule(const PyModelParameter& parameter) {
  const std::string_view label = parameter.RowLabel;
  // Angles and Poisson's ratios both have the unit None, so the label must tell them apart.
  if (label.find("Friction Angle") != std::string_view::npos) return input_rules::kFrictionAngle;
  if (label.find("Poisson") != std::string_view::npos) return input_rules::kSoilPoissonsRatio;
  if (parameter.RowUnit == PyParameterUnit::UnitWeight) return input_rules::kSoilUnitWeight;
  return input_rules::kAnyFiniteValue;
}

}  // namespace quelmar
