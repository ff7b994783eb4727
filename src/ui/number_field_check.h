#pragma once
// The check of number fields and grid cells before a dialog stores them:
// an empty text, a text that is no number, a value whose SI form overflows
// and a value outside what the field may physically hold are refused, and
// the refusal names the field. Limits are in SI, so a field holds the same
// limit whatever the display units; a value shown in other units is turned
// into SI before it is compared.
//
// A dialog lists the fields it is about to read in a table of rules,
//
//   const NumberFieldRule rules[] = {
//       RuleField(kDiameterField, "Pile diameter", input_rules::kSectionDimension,
//                 kPileDimensionUnits), ...};
//   if (!NumberFieldsPass(rules, ctx.Units, kDialog, "Define Pile Section")) return refused;
//
// and only then reads them.
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "kit/gui/window_message.h"
#include "model/input_value_rules.h"
#include "model/unit_table.h"

namespace quelmar {

// The factors of a quantity: SI -> display and display -> SI, as members of
// the unit table, or as numbers where the pointers are null.
struct NumberUnits {
  double UnitTable::*ToDisplay = nullptr;
  double UnitTable::*FromDisplay = nullptr;
  double To = 1.0;
  double From = 1.0;
  // The display unit a refusal writes after a limit; none when null.
  UnitLabel UnitTable::*Label = nullptr;
};
// Factors a form works out itself (they hang on a choice in the dialog).
inline NumberUnits FixedUnits(double toDisplay, double fromDisplay) {
  return {nullptr, nullptr, toDisplay, fromDisplay};
}
inline constexpr NumberUnits kNoUnits{};
inline constexpr NumberUnits kLengthUnits{
    &UnitTable::LengthToDisplay, &UnitTable::LengthFromDisplay, 1.0, 1.0, &UnitTable::LengthLabel};
inline constexpr NumberUnits kPileDimensionUnits{&UnitTable::PileDimensionToDisplay,
                                                 &UnitTable::PileDimensionFromDisplay, 1.0, 1.0,
                                                 &UnitTable::PileDimensionLabel};
inline constexpr NumberUnits kForceUnits{&UnitTable::ForceToDisplay, &UnitTable::ForceFromDisplay,
                                         1.0, 1.0, &UnitTable::ForceLabel};
inline constexpr NumberUnits kLineLoadUnits{&UnitTable::LineLoadToDisplay,
                                            &UnitTable::LineLoadFromDisplay, 1.0, 1.0,
                                            &UnitTable::LineLoadLabel};
inline constexpr NumberUnits kMomentUnits{
    &UnitTable::MomentToDisplay, &UnitTable::MomentFromDisplay, 1.0, 1.0, &UnitTable::MomentLabel};
inline constexpr NumberUnits kSpringModulusUnits{&UnitTable::SpringModulusToDisplay,
                                                 &UnitTable::SpringModulusFromDisplay, 1.0, 1.0,
                                                 &UnitTable::SpringModulusLabel};
inline constexpr NumberUnits kAreaUnits{&UnitTable::AreaToDisplay, &UnitTable::AreaFromDisplay, 1.0,
                                        1.0, &UnitTable::AreaLabel};
inline constexpr NumberUnits kSecondMomentUnits{&UnitTable::SecondMomentToDisplay,
                                                &UnitTable::SecondMomentFromDisplay, 1.0, 1.0,
                                                &UnitTable::SecondMomentLabel};
inline constexpr NumberUnits kStressUnits{
    &UnitTable::StressToDisplay, &UnitTable::StressFromDisplay, 1.0, 1.0, &UnitTable::StressLabel};
inline constexpr NumberUnits kUnitWeightUnits{&UnitTable::UnitWeightToDisplay,
                                              &UnitTable::UnitWeightFromDisplay, 1.0, 1.0,
                                              &UnitTable::UnitWeightLabel};
inline constexpr NumberUnits kConeResistanceUnits{&UnitTable::ConeResistanceToDisplay,
                                                  &UnitTable::ConeResistanceFromDisplay, 1.0, 1.0,
                                                  &UnitTable::ConeResistanceLabel};
inline constexpr NumberUnits kSleeveFrictionUnits{&UnitTable::SleeveFrictionToDisplay,
                                                  &UnitTable::SleeveFrictionFromDisplay, 1.0, 1.0,
                                                  &UnitTable::SleeveFrictionLabel};
inline constexpr NumberUnits kPorePressureUnits{&UnitTable::PorePressureToDisplay,
                                                &UnitTable::PorePressureFromDisplay, 1.0, 1.0,
                                                &UnitTable::PorePressureLabel};

struct NumberFieldRule {
  int Control = 0;   // the field, or the column of a grid
  std::string Name;  // as the refusal names it: "Unit weight"
  double Low = -kLargestInput;
  double High = kLargestInput;
  unsigned Limits = kBothIncluded;
  NumberUnits Units = kNoUnits;  // the field shows SI x ToDisplay
  bool Integer = false;          // a whole number only
};

// A field checked by a rule of the table: its limits, shown in `units`.
inline NumberFieldRule RuleField(int control, std::string name, const InputValueRule& rule,
                                 NumberUnits units = kNoUnits) {
  return {control, std::move(name), rule.Low, rule.High, rule.Limits, units, rule.Integer};
}

enum class NumberProblem {
  kNone,
  kEmpty,       // nothing typed
  kNotNumber,   // text that reads as no number
  kOutOfRange,  // outside Low..High, or not whole where it must be
  kTooLarge,    // beyond what any input may hold (an overflow in SI)
};

// What is wrong with a value read from a field: `blank` the text was all
// blanks, `readable` it read as a number, `si` the SI value it stands for.
NumberProblem NumberValueProblem(const NumberFieldRule& rule, bool blank, bool readable, double si);

// The name a refusal gives a field or column: its label or heading without
// the unit, "Axial Load (kN)" -> "Axial Load".
std::string FieldNameOfLabel(const std::string& label);

// The refusal's text, naming the field (and the row of a grid, when row > 0)
// and giving the limits in display units.
std::string NumberRefusalText(const NumberFieldRule& rule, NumberProblem problem,
                              const UnitTable& units, int row = 0,
                              std::string_view rowName = "row");

struct FieldRefusal {
  int Control = 0;  // the field (or grid) refused; 0 when all pass
  int Row = 0;      // the grid row refused
  int Column = 0;   // the grid column refused
  std::string Message;
  bool Refused() const { return Control != 0; }
};

// The fields of the current dialog, in the order of `rules`; the first one
// refused.
FieldRefusal CheckNumberFields(std::span<const NumberFieldRule> rules, const UnitTable& units);

// Rows 1..rows of grid `grid` of the current dialog, one rule per column
// (Control is the column); the refusal names the row as "<Name> of <rowName> n".
FieldRefusal CheckGridNumbers(int grid, int rows, std::span<const NumberFieldRule> columns,
                              const UnitTable& units, std::string_view rowName = "row");

// Row `row` alone, for grids whose rows use different columns.
FieldRefusal CheckGridRow(int grid, int row, std::span<const NumberFieldRule> columns,
                          const UnitTable& units, std::string_view rowName = "row");

// Shows a refusal in a message box titled `title` and puts the focus on the
// field or cell of dialog `dialog` refused; true when nothing was refused.
bool PassOrShowRefusal(const FieldRefusal& refusal, int dialog, std::string_view title);

// For a dialog whose close box is its only way out and stores what it
// shows: the refusal in a box with OK (stay and correct it) and Cancel
// (leave without storing). True when the user chose to leave.
bool RefusalLeaves(const std::string& message, std::string_view title);

// A field-changed event `msg` for an entry the field's range refused when
// the focus left it: when `rules` hold that field and the dialog is still
// up, the rule's refusal is shown titled `title` and the entry stays
// selected for the user to correct. True when the event was such an
// entry (shown or not); false for any other event.
bool RefuseEntryLeftOutOfRange(const WindowMessage& msg, std::span<const NumberFieldRule> rules,
                               const UnitTable& units, std::string_view title);

// Both in one, on dialog `dialog`: true when every field passes.
bool NumberFieldsPass(std::span<const NumberFieldRule> rules, const UnitTable& units, int dialog,
                      std::string_view title);

}  // namespace quelmar
