#pragma once
// "Define Soil Material with P-Y Curve": what the dialog shows for a set
// (from the per-model layout), the type and model changes, and what Apply
// and OK store, with the checks of OK in their order.
#include <array>
#include <string>
#include <vector>

#include "input/soil/core/py_model_layout.h"
#include "model/model_store.h"

namespace quelmar {

inline constexpr int kOpenUserPyCurvesButton = 1384;
inline constexpr const char* kSoilMaterialWarningTitle = "Warning";
inline constexpr const char* kSoilMaterialWarningTail =
    "Press OK to continue or Press Cancel to exit";

// Shown under the rows when one of them holds a value that the project file
// does not keep (the Poisson's ratio of massive rock, held outside the
// set's eight parameters): opened again, the project shows another value.
inline constexpr const char* kNotKeptWithProjectNote =
    "Not saved with the project: type it again after opening the project.";

// One row as the dialog shows it.
struct SoilMaterialRowView {
  bool Shown = false;
  std::string Label;
  double Value = 0.0;  // display units
  std::string Format;  // "" the field's own
  bool TypicalButton = false;
};

struct SoilMaterialView {
  std::string Title;
  int Category = 1;
  std::vector<std::string> ModelItems;
  int ModelPosition = 1;
  bool ModelCombo = true;  // false leaves combo 1373 as it is (category outside 1..4)
  std::string Name;
  bool LayoutApplied = true;  // false for an id above 33: rows left as they are
  bool GeneralGroup = false;
  bool BasicGroup = false;
  bool AdvancedGroup = false;
  std::string AdvancedCaption;
  std::array<SoilMaterialRowView, kMaterialRowCount> Rows;
  bool UserCurveButton = false;
  bool NotKeptNote = false;  // kNotKeptWithProjectNote
  bool CptText = false;
  std::string CptTextValue;
};

// "P-y Curve Material Input  - Material No 3".
std::string SoilMaterialTitle(int set);

// Whether the set's model reads qc from the CPT sounding selected for the
// analysis instead of its qc rows.
bool UsesCptSounding(const ModelStore& store, int model);

SoilMaterialView DescribeSoilMaterial(const ModelStore& store, int set, const UnitTable& units);

// What the dialog holds when Apply or OK reads it.
struct SoilMaterialForm {
  std::string Name;
  int Category = 1;                                // position of combo 1700
  int ModelPosition = 1;                           // position of combo 1373
  std::array<double, kMaterialRowCount> Fields{};  // display values by row
};

// The last values of a set before a change in this dialog; Cancel of the
// warning puts them back.
struct PyMaterialSetBackup {
  int SoilCategory = 0;
  PyMaterialParameters Parameters{};
  bool Taken = false;
};
PyMaterialSetBackup TakePyMaterialSetBackup(const PyMaterialSet& set);
void RestorePyMaterialSetBackup(const PyMaterialSetBackup& backup, PyMaterialSet& set);

// A new material type: the first model of its list, every other value 0.
// False when the set already has that type (nothing changes).
bool ChangeSoilMaterialType(ModelStore& store, int set, int category);
// A new model of the shown type; the name typed is stored first. False when
// the set already has that model (its values stay).
bool ChangeSoilMaterialModel(ModelStore& store, int set, int category, int position,
                             const std::string& name);

// The name a set takes: " Copy" after the trimmed name when another set has
// that name (trailing blanks ignored, case counts); compared once only.
std::string UniqueSetName(const PyMaterialSetTable& sets, int set, const std::string& name);

// Apply: stores name, model and every shown row, and the model's constants.
void ApplySoilMaterialForm(ModelStore& store, int set, const SoilMaterialForm& form,
                           const UnitTable& units);

struct SoilMaterialCheck {
  bool Ok = true;
  int Focus = 0;        // the field tested
  std::string Message;  // the check's own message
};
// OK: stores the type, the name and the model, then each field in the
// order of the model's checks up to the first that fails; the constants and
// the rest only when every check passes.
SoilMaterialCheck ValidateAndApplySoilMaterialForm(ModelStore& store, int set,
                                                   const SoilMaterialForm& form,
                                                   const UnitTable& units);

// The warning box text of a failed check.
std::string SoilMaterialWarningText(const std::string& message);

}  // namespace quelmar
