#pragma once
// The pile-head load dialog of one load case: which value fields its
// condition shows and under which labels, the display values and their
// formats, the defaults a condition change puts, what Apply stores and the
// status-bar line of the pile-head load.
#include <array>
#include <string>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kPileHeadConditionCount = 5;
// The items of the condition combo, by PileHeadCondition.
const std::array<std::string, kPileHeadConditionCount>& PileHeadConditionItems();

// "(F15.5)" up to a magnitude of 100000 (included), "(ES15.5)" above.
const char* MagnitudeFormat(double value);

// The four value fields (axial, shear or deflection, moment or rotation,
// rotational spring): their labels and whether the condition shows them.
struct PileHeadLoadFieldLayout {
  std::array<std::string, 4> Labels;
  std::array<bool, 4> Shown{};
};
PileHeadLoadFieldLayout PileHeadLoadLayout(int condition, const UnitTable& units);

struct PileHeadLoadForm {
  int CaseNumber = 1;  // the load case shown
  int Condition = kHeadFree;
  std::array<double, 4> Values{};      // display units
  std::array<std::string, 4> Formats;  // "" for the field's own "(F15.4)"
  int LoadCycle = 1;
  int PointLoad = 0;
  int LineLoad = 0;
  int DisplacementLoad = 0;
  // The SI values the fields were filled from, so an untouched field stores
  // them exactly.
  LoadCase Source;
};

// The factor SI -> display and display -> SI of value field f (0..3) under a
// condition.
double PileHeadToDisplay(int field, int condition, const UnitTable& units);
double PileHeadFromDisplay(int field, int condition, const UnitTable& units);

// The form of load case c as stored. `afterApply` fills as the refill after
// "Apply" does: the spring without a format.
PileHeadLoadForm FillPileHeadLoadForm(const ModelStore& store, const UnitTable& units, int loadCase,
                                      bool afterApply = false);

// A new condition picked in the combo: nothing when it is the stored one,
// else the condition's defaults (display units), load cycle 1 and the
// switches cleared. Returns whether the form changed.
bool ChangePileHeadCondition(PileHeadLoadForm& form, int storedCondition, int condition,
                             const UnitTable& units);

// Stores the form into its load case: the shown values by condition (a
// field left as filled keeps its stored value exactly); under condition 2
// the moment and the spring keep their stored values.
void ApplyPileHeadLoadForm(const PileHeadLoadForm& form, ModelStore& store, const UnitTable& units);

// The caption "View/Edit Pile Head Load - c".
std::string PileHeadLoadCaption(int loadCase);

// Whether the object picked in the 3D model view is the pile-head load.
bool PileHeadLoadPicked(const ModelStore& store, int pickedObject);

// The status-bar line of load case c as stored, numbers in the formats the
// entered display values choose.
std::string PileHeadLoadStatusLine(const ModelStore& store, const UnitTable& units, int loadCase,
                                   const PileHeadLoadForm& entered);

}  // namespace quelmar
