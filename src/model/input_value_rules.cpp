/*
 * Checks numbers against the limit rules and writes the texts a refusal shows. The check works in
 * model units; display units enter only the texts, where a rule's quantity or unit string picks a
 * factor and label from the English unit table. Check and text fit together: a value that reads as
 * an included limit at six digits passes, while a refused one is written with more digits until it
 * reads apart from the limit.
 */
#include "model/input_value_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/unit_table.h"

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

const UnitTable& EnglishUnits() {
  static const UnitTable table = [] {
    UnitTable t;
    SetUnitTable(kUnitsEnglish, t);
    return t;
  }();
  return table;
}

// The factor and label of the rule's quantity in English units; factor 1
// and the rule's own unit where the quantity has no other.
struct Shown {
  double Factor = 1.0;
  std::string Label;
};

// The quantity is tested before the unit string because the two special quantities carry ordinary
// units: a CPT pressure rule says kPa and a pile dimension says m, so the chain below would give
// them the stress and length units.
Shown EnglishOf(const InputValueRule& rule) {
  const UnitTable& u = EnglishUnits();
  if (rule.Quantity == RuleQuantity::kCptPressure)
    return {u.SleeveFrictionToDisplay, std::string(u.SleeveFrictionLabel.Trimmed())};
  if (rule.Quantity == RuleQuantity::kPileDimension)
    return {u.PileDimensionToDisplay, std::string(u.PileDimensionLabel.Trimmed())};
  const char* unit = rule.Unit;
  if (std::strcmp(unit, "m") == 0) return {u.LengthToDisplay, std::string(u.LengthLabel.Trimmed())};
  if (std::strcmp(unit, "kPa") == 0)
    return {u.StressToDisplay, std::string(u.StressLabel.Trimmed())};
  if (std::strcmp(unit, "kN/m3") == 0)
    return {u.UnitWeightToDisplay, std::string(u.UnitWeightLabel.Trimmed())};
  if (std::strcmp(unit, "MPa") == 0)
    return {u.ConeResistanceToDisplay, std::string(u.ConeResistanceLabel.Trimmed())};
  if (std::strcmp(unit, "kN") == 0) return {u.ForceToDisplay, std::string(u.ForceLabel.Trimmed())};
  if (std::strcmp(unit, "kN.m") == 0)
    return {u.MomentToDisplay, std::string(u.MomentLabel.Trimmed())};
  if (std::strcmp(unit, "kN/m") == 0)
    return {u.LineLoadToDisplay, std::string(u.LineLoadLabel.Trimmed())};
  if (std::strcmp(unit, "kN.m/rad") == 0)
    return {u.MomentToDisplay, std::string(u.RotationalStiffnessLabel.Trimmed())};
  if (std::strcmp(unit, "kN/m/m") == 0)
    return {u.SpringModulusToDisplay, std::string(u.SpringModulusLabel.Trimmed())};
  // Degrees and unitless rules end here, and so does a new unit string until it gets a branch
  // above: its English text then shows the SI number and unit.
  return {1.0, unit};
}

Shown ShownOf(const InputValueRule& rule, int unitSystem) {
  if (unitSystem == kUnitsEnglish) return EnglishOf(rule);
  return {1.0, rule.Unit};
}

std::string WithUnit(double x, const Shown& shown) {
  std::string text = InputLimitText(x * shown.Factor);
  if (!shown.Label.empty()) text += " " + shown.Label;
  return text;
}

// Whether `value` reads as `limit` where both are written with six
// significant digits.
bool ReadsAsLimit(double value, double limit) {
  char a[32];
  char b[32];
  std::snprintf(a, sizeof a, "%.6g", value);
  std::snprintf(b, sizeof b, "%.6g", limit);
  return std::strcmp(a, b) == 0;
}

}  // namespace

std::span<const InputValueRule* const> AllInputValueRules() { return kAll; }

bool InputValuePasses(const InputValueRule& rule, double value) {
  if (!std::isfinite(value)) return false;
  // A whole number is compared exactly: 2147483648 reads as 2.14748e+09.
  auto ReadsAs = [&rule](double v, double limit) {
    return !rule.Integer && ReadsAsLimit(v, limit);
  };
  const bool aboveLow = (rule.Limits & kAboveLow) != 0
                            ? value > rule.Low
                            : value >= rule.Low || ReadsAs(value, rule.Low);
  // An excluded limit is strict, while an included one also takes its near neighbours. With High
  // at 1, 1.0000001 prints as 1 and passes; 1.00001 keeps its last digit and is refused.
  const bool belowHigh = (rule.Limits & kBelowHigh) != 0
                             ? value < rule.High
                             : value <= rule.High || ReadsAs(value, rule.High);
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
  // Places after the point that leave six significant digits: 0.00001 has magnitude -5, so 10
  // decimals give 0.0000100000, trimmed below to 0.00001. The floor of 0 matters from magnitude 6
  // up, as printf ignores a negative precision and would write six decimals.
  const int decimals = std::max(0, 5 - magnitude);
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  std::string s = text;
  // Without a point the zeros belong to the number: 123450.4 prints as 123450 and must not shrink
  // to 12345.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string InputValueText(double value, const InputValueRule& rule, int unitSystem) {
  // A value so large that its conversion overflows is written as stored.
  const Shown shown = std::isfinite(value * ShownOf(rule, unitSystem).Factor)
                          ? ShownOf(rule, unitSystem)
                          : ShownOf(rule, kUnitsSI);
  const double x = value * shown.Factor;
  char text[40];
  // Adds digits until the text differs from both limits written at the same precision. For
  // 89.99999999 against 90, six to nine digits all give 90 and ten give 89.99999999. Seventeen
  // digits tell any two doubles apart, so more would add nothing.
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    char low[40];
    char high[40];
    std::snprintf(low, sizeof low, "%.*g", digits, rule.Low * shown.Factor);
    std::snprintf(high, sizeof high, "%.*g", digits, rule.High * shown.Factor);
    if (value == rule.Low || value == rule.High) break;  // the limit itself, refused as such
    if (std::strcmp(text, low) != 0 && std::strcmp(text, high) != 0) break;
  }
  std::string s = text;
  if (!shown.Label.empty()) s += " " + shown.Label;
  return s;
}

std::string LengthText(double metres, int unitSystem) {
  // The rule is here for its unit. Limits of 0 let the digit loop stop at six, since %g does not
  // round a nonzero number to 0.
  static constexpr InputValueRule kLength{"length", 0.0, 0.0, kBothIncluded, "m"};
  return InputValueText(metres, kLength, unitSystem);
}

std::string LengthTextBeside(double metres, double other, int unitSystem) {
  // Both limits are the other length, which turns the digit loop into a comparison with it; equal
  // lengths stop at six digits.
  const InputValueRule beside{"length", other, other, kBothIncluded, "m"};
  return InputValueText(metres, beside, unitSystem);
}

std::string PileDimensionText(double metres, int unitSystem) {
  static constexpr InputValueRule kDimension{
      "dimension", 0.0, 0.0, kBothIncluded, "m", false, false, RuleQuantity::kPileDimension};
  return InputValueText(metres, kDimension, unitSystem);
}

std::string InputValueRequirement(const InputValueRule& rule, int unitSystem) {
  const Shown shown = ShownOf(rule, unitSystem);
  auto limit = [&](double x) { return WithUnit(x, shown); };
  const std::string whole = rule.Integer ? "be a whole number " : "be ";
  // Two included limits make one range phrase, otherwise each limit gets its own wording. Load
  // cycles read "be a whole number between 1 and 2147483647", a Poisson's ratio "be greater than
  // -1 and at most 0.5".
  if ((rule.Limits & (kAboveLow | kBelowHigh)) == 0)
    return (rule.Integer ? whole : std::string("lie ")) + "between " + limit(rule.Low) + " and " +
           limit(rule.High);
  const std::string low =
      ((rule.Limits & kAboveLow) != 0 ? "greater than " : "at least ") + limit(rule.Low);
  const std::string high =
      ((rule.Limits & kBelowHigh) != 0 ? "less than " : "at most ") + limit(rule.High);
  return whole + low + " and " + high;
}

}  // namespace quelmar
