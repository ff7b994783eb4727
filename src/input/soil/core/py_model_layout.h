#pragma once
// The inputs of each p-y model in the soil material dialog, as data: the two
// model lists (named from the p-y model table), which rows show under which
// label, unit, slot and format, the "..." buttons, the caption of the
// advanced group, the checks of OK in their order and the constants stored
// with the values.
#include <string>
#include <vector>

#include "model/unit_table.h"

namespace quelmar {

// Rows of the dialog: label, number field, "..." button (0 none).
enum class MaterialRow { G, B1, B2, B3, B4, B5, A1, A2, A3, A4 };
inline constexpr int kMaterialRowCount = 10;
struct MaterialRowControls {
  int Label;
  int Field;
  int TypicalButton;
};
const MaterialRowControls& RowControls(MaterialRow row);
// The row of a number field, false when the id is no row's field.
bool RowOfField(int field, MaterialRow& row);

enum class UnitKind { None, UnitWeight, Stress, StressGradient, ModulusGradient };

// The slot that stands for model 16's Poisson's ratio: the second p value of
// the set's user p-y curve, not one of the eight parameters.
inline constexpr int kSlotUserResistance2 = 8;

struct MaterialLayoutRow {
  MaterialRow Row;
  const char* Text;  // label text before the unit
  int Slot;          // 0..7, or kSlotUserResistance2
  UnitKind Kind;
  const char* Format;  // "" the field's own format
  bool TypicalButton;  // the row's "..." button is shown
};

struct MaterialCheck {
  int Field;
  const char* Message;  // nullptr: read without a test
};

struct MaterialConstant {
  int Slot;
  double Value;
  bool OkToo;  // OK stores it as Apply does (model 25's slot [4] only on Apply)
};

struct PyModelLayout {
  int Model = 0;
  const char* Caption = "";             // caption of the advanced group, "" hides it
  std::vector<MaterialLayoutRow> Rows;  // G first for every model but 1
  bool UserCurveButton = false;
  std::vector<MaterialCheck> Checks;
  std::vector<MaterialConstant> Constants;
  bool ConeBased = false;            // qc rows give way to a selected CPT sounding
  bool FrictionCohesionSum = false;  // OK tests c' plus the friction angle (field 1371)
};

// The layout of a model id; model 1's for 1 and any id outside 2..33.
const PyModelLayout& GetPyModelLayout(int model);

// Items of the material type combo (category codes 1..4) and of the model
// combo for a category (the null list for anything but 2..4).
const std::vector<std::string>& MaterialTypeItems();
std::vector<std::string> PyModelListItems(int category);

// The position of a model in its category's list: the inverse of
// GetPyModelIdFromList; 1 for model 1 and any id outside the lists.
int GetPyModelInputLayout(int model, int category);

// Label, display factor and reverse factor of a unit kind.
std::string UnitKindLabel(UnitKind kind, const UnitTable& units);
double UnitKindToDisplay(UnitKind kind, const UnitTable& units);
double UnitKindFromDisplay(UnitKind kind, const UnitTable& units);

// "Text (unit)" for a row with a unit, the text alone for kind None.
std::string MaterialRowLabel(const MaterialLayoutRow& row, const UnitTable& units);

// Smallest value a tested field may show.
inline constexpr double kMaterialCheckMinimum = 1.0e-8;

}  // namespace quelmar
