#include "model/input_value_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quelmar {

namespace {

using namespace input_rules;  // NOLINT: the table's own names

constexpr const InputValueRule* kAll[] = {
    &kSectionLength,       &kElasticModulus,       &kSectionPoissonsRatio, &kSectionDimension,
    &kInsideDiameter,      &kLayerThickness,       &kWaterTableDepth,      &kSoilLevel,
    &kPMultiplier,         &kPyModelCode,          &kSlopeAngle,           &kSurcharge,
    &kFrictionAngle,       &kSoilPoissonsRatio,    &kSoilUnitWeight,       &kMaterialValueAboveZero,
    &kFlexibilityFactorMs, &kEffectiveLengthKe,    &kBaseStiffnessEb,      &kSettlementResistance,
    &kAnyFiniteValue,      &kSpringStiffness,      &kLoadCycles,           &kPartialFactor,
    &kSpecialSteps,        &kSpecialFactor,        &kVariedPileLength,     &kConeResistance,
    &kCptUnitWeight,       &kConeAreaRatio,        &kAtmosphericPressure,  &kConeFactorNkt,
    &kMaxDeflection,       &kConvergenceTolerance, &kInitialLoadStep,      &kIterationsPerStep,
    &kCptReadingDepth,     &kCptReadingPressure,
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
  char text[64];
  // Beyond these the digits would mean nothing to a reader: 1e+30.
  if (!std::isfinite(x) || x == 0.0 || std::fabs(x) >= 1.0e15 || std::fabs(x) < 1.0e-9) {
    std::snprintf(text, sizeof text, "%.6g", x);
    return text;
  }
  if (x == std::floor(x)) {  // a whole limit exactly: 2147483647
    std::snprintf(text, sizeof text, "%.0f", x);
    return text;
  }
  // Six significant digits written out, trailing zeros dropped.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  const int decimals = std::max(0, 5 - magnitude);
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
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
