#include "model/input_value_rules.h"

#include <cmath>
#include <cstdio>

namespace quelmar {

namespace {

using namespace input_rules;  // NOLINT: the table's own names

constexpr const InputValueRule* kAll[] = {
    &kSectionLength,       &kElasticModulus,    &kSectionPoissonsRatio, &kSectionDimension,
    &kInsideDiameter,      &kLayerThickness,    &kWaterTableDepth,      &kSoilLevel,
    &kPMultiplier,         &kPyModelCode,       &kSlopeAngle,           &kSurcharge,
    &kFrictionAngle,       &kSoilPoissonsRatio, &kSoilUnitWeight,       &kMaterialValueAboveZero,
    &kFlexibilityFactorMs, &kEffectiveLengthKe, &kBaseStiffnessEb,      &kSettlementResistance,
    &kAnyFiniteValue,      &kSpringStiffness,   &kLoadCycles,           &kPartialFactor,
    &kSpecialSteps,        &kSpecialFactor,     &kVariedPileLength,     &kConeResistance,
    &kCptUnitWeight,       &kConeAreaRatio,     &kAtmosphericPressure,  &kConeFactorNkt,
};

std::string WithUnit(double x, const InputValueRule& rule) {
  std::string text = InputLimitText(x);
  if (rule.Unit[0] != '\0') text += std::string(" ") + rule.Unit;
  return text;
}

}  // namespace

std::span<const InputValueRule* const> AllInputValueRules() { return kAll; }

bool InputValuePasses(const InputValueRule& rule, double value) {
  if (!std::isfinite(value)) return false;
  const bool aboveLow = (rule.Limits & kAboveLow) != 0 ? value > rule.Low : value >= rule.Low;
  const bool belowHigh = (rule.Limits & kBelowHigh) != 0 ? value < rule.High : value <= rule.High;
  if (!aboveLow || !belowHigh) return false;
  // Above an excluded zero means a number the arithmetic can divide by.
  if ((rule.Limits & kAboveLow) != 0 && rule.Low == 0.0 && !std::isnormal(value)) return false;
  return !rule.Integer || value == std::floor(value);
}

std::string InputLimitText(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

std::string InputValueRequirement(const InputValueRule& rule) {
  const std::string whole = rule.Integer ? "be a whole number " : "be ";
  if ((rule.Limits & (kAboveLow | kBelowHigh)) == 0)
    return (rule.Integer ? whole : std::string("lie ")) + "between " + WithUnit(rule.Low, rule) +
           " and " + WithUnit(rule.High, rule);
  const std::string low =
      ((rule.Limits & kAboveLow) != 0 ? "greater than " : "at least ") + WithUnit(rule.Low, rule);
  const std::string high =
      ((rule.Limits & kBelowHigh) != 0 ? "less than " : "at most ") + WithUnit(rule.High, rule);
  return whole + low + " and " + high;
}

}  // namespace quelmar
