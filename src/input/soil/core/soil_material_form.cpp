/*
 * Describes one p-y material set for its dialog and writes the edited values back. The set's model
 * id selects a layout, whose rows link a dialog field to a storage slot, a unit and a check.
 * DescribeSoilMaterial converts stored values to display units, and the two apply functions
 * convert them back. Changing the type or the model clears the parameters, so a caller that may
 * have to undo takes a backup first. When a CPT sounding is in use, the rows B1 and B2 are neither
 * shown, tested nor read.
 */
#include "input/soil/core/soil_material_form.h"

#include "input/soil/core/user_py_curve.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/code_tables.h"

namespace quelmar {

namespace {

// One slot number stands for a value kept outside Parameters, the second user resistance; every
// other slot is an index into Parameters.
double& Slot(PyMaterialSet& set, int slot) {
  if (slot == kSlotUserResistance2) return set.UserResistance(2);
  return set.Parameters[static_cast<std::size_t>(slot)];
}

double SlotValue(const PyMaterialSet& set, int slot) {
  if (slot == kSlotUserResistance2) return set.UserResistance(2);
  return set.Parameters[static_cast<std::size_t>(slot)];
}

// A value that comes back as it was shown keeps its stored value exactly.
double StoredFromShown(double shown, double stored, const PyModelParameter& row,
                       const UnitTable& units) {
  // Exact comparison is intended: converting to display units and back can change the last digits,
  // so an untouched field would otherwise alter the stored value.
  if (shown == stored * UnitKindToDisplay(row.RowUnit, units)) return stored;
  return shown * UnitKindFromDisplay(row.RowUnit, units);
}

bool IsQcRow(MaterialRow row) { return row == MaterialRow::B1 || row == MaterialRow::B2; }

void StoreNameAndModel(ModelStore& store, int set, const SoilMaterialForm& form, int model) {
  PyMaterialSet& s = store.MaterialSets(set);
  s.Name = UniqueSetName(store.MaterialSets, set, form.Name);
  // The model id lives among the parameters, so code that clears them has to keep it or write it
  // again.
  s.Parameters[kParamPyModelId] = model;
}

void StoreNullModel(PyMaterialSet& s) {
  for (int k = 0; k < 8; ++k)
    if (k != kParamPyModelId) s.Parameters[static_cast<std::size_t>(k)] = 0.0;
}

}  // namespace

std::string SoilMaterialTitle(int set) {
  return "P-y Curve Material Input  - Material No " +
         std::string(TrimBlanks(IntegerToString(set, "(I3)")));
}

bool UsesCptSounding(const ModelStore& store, int model) {
  // Both are needed: a model that uses cone resistance and a selected sounding.
  return GetPyModelLayout(model).Model->UsesConeResistance && store.CptProfile.Selection > 0;
}

SoilMaterialView DescribeSoilMaterial(const ModelStore& store, int set, const UnitTable& units) {
  const PyMaterialSet& s = store.MaterialSets(set);
  SoilMaterialView v;
  v.Title = SoilMaterialTitle(set);
  v.Category = s.SoilCategory;
  const int model = PyModelIdOf(s.Parameters);
  v.ModelCombo = s.SoilCategory >= 1 && s.SoilCategory <= 4;
  v.ModelItems = PyModelListItems(s.SoilCategory);
  v.ModelPosition = GetPyModelInputLayout(model, s.SoilCategory);
  v.Name = s.Name.Trimmed();
  // No layout exists for these ids, and GetPyModelLayout would fall back to that of model 1. The
  // view therefore returns with only the title, category, model list and name filled in.
  if (model > 33) {
    v.LayoutApplied = false;
    return v;
  }
  if (model <= 1) return v;  // everything hidden
  const PyModelLayout& layout = GetPyModelLayout(model);
  const bool cpt = UsesCptSounding(store, model);
  for (const PyModelParameter* r : layout.Rows) {
    if (cpt && IsQcRow(r->Row)) continue;
    SoilMaterialRowView& row = v.Rows[static_cast<std::size_t>(r->Row)];
    row.Shown = true;
    row.Label = MaterialRowLabel(*r, units);
    row.Value = SlotValue(s, r->Slot) * UnitKindToDisplay(r->RowUnit, units);
    row.Format = r->RowFormat;
    row.TypicalButton = r->TypicalButton;
    // The project file keeps the user p-y values only as a user curve.
    if (r->Slot == kSlotUserResistance2) v.NotKeptNote = true;
    // Relies on the order of the row enumeration: B1 to B5 form the basic group, and rows after B5
    // the advanced one.
    if (r->Row == MaterialRow::G)
      v.GeneralGroup = true;
    else if (r->Row <= MaterialRow::B5)
      v.BasicGroup = true;
    else
      v.AdvancedGroup = true;
  }
  if (v.AdvancedGroup) v.AdvancedCaption = layout.Model->Caption;
  v.UserCurveButton = layout.Model->UserCurveButton;
  if (cpt) {
    v.CptText = true;
    const int k = store.CptProfile.Selection;
    // A selection beyond the table has no record to read, so the file name stays empty.
    const std::string file =
        k <= kMaxCptSoundings ? store.CptSoundings(k).FileName.Trimmed() : std::string();
    v.CptTextValue = "Use CPT File: " + std::string(TrimBlanks(file));
  }
  return v;
}

PyMaterialSetBackup TakePyMaterialSetBackup(const PyMaterialSet& set) {
  // Holds the category and Parameters only; the name, the user resistances and the user curve are
  // not part of it.
  return {set.SoilCategory, set.Parameters, true};
}

void RestorePyMaterialSetBackup(const PyMaterialSetBackup& backup, PyMaterialSet& set) {
  // A backup that was never taken must not overwrite the set with default values.
  if (!backup.Taken) return;
  set.SoilCategory = backup.SoilCategory;
  set.Parameters = backup.Parameters;
}

bool ChangeSoilMaterialType(ModelStore& store, int set, int category) {
  PyMaterialSet& s = store.MaterialSets(set);
  // Choosing the type already set keeps the entered parameters.
  if (category == s.SoilCategory) return false;
  s.SoilCategory = category;
  s.Parameters = {};
  // Written after the clearing, which wipes the id too; a new type starts with the first model of
  // its list.
  s.Parameters[kParamPyModelId] = GetPyModelIdFromList(1, category);
  return true;
}

bool ChangeSoilMaterialModel(ModelStore& store, int set, int category, int position,
                             const std::string& name) {
  PyMaterialSet& s = store.MaterialSets(set);
  // The name is stored before the model is compared, so it is kept even when the function returns
  // false. It is not made unique here.
  s.Name = name;
  const int model = GetPyModelIdFromList(position, category);
  if (model == PyModelIdOf(s.Parameters)) return false;
  s.Parameters = {};
  s.Parameters[kParamPyModelId] = model;
  return true;
}

std::string UniqueSetName(const PyMaterialSetTable& sets, int set, const std::string& name) {
  // Trailing blanks do not count in the comparison but leading ones do. If another set is called
  // "Sand", the name "Sand" becomes "Sand Copy".
  const std::string_view wanted = TrimTrailingBlanks(name);
  for (int j = 1; j <= sets.Count && j <= kMaxMaterialSets; ++j) {
    // The set's own entry is skipped, or an unchanged name would clash with itself.
    if (j == set) continue;
    if (TrimTrailingBlanks(sets(j).Name.View()) == wanted)
      return std::string(TrimBlanks(name)) + " Copy";
  }
  return name;
}

// Stores the fields without testing them and leaves SoilCategory alone, whereas
// ValidateAndApplySoilMaterialForm sets the category and stops at the first refused value.
void ApplySoilMaterialForm(ModelStore& store, int set, const SoilMaterialForm& form,
                           const UnitTable& units) {
  const int model = GetPyModelIdFromList(form.ModelPosition, form.Category);
  StoreNameAndModel(store, set, form, model);
  PyMaterialSet& s = store.MaterialSets(set);
  if (model == 1) {
    StoreNullModel(s);
    return;
  }
  const PyModelLayout& layout = GetPyModelLayout(model);
  const bool cpt = UsesCptSounding(store, model);
  for (const PyModelParameter* r : layout.Rows) {
    if (cpt && IsQcRow(r->Row)) continue;
    double& slot = Slot(s, r->Slot);
    slot = StoredFromShown(form.Fields[static_cast<std::size_t>(r->Row)], slot, *r, units);
  }
  // The two cone resistance slots are cleared so that no typed value stays behind while the
  // sounding is in use.
  if (cpt) s.Parameters[1] = s.Parameters[kParamRate1] = 0.0;
  // Constants go in last and therefore win over a field that shares their slot.
  for (const PyModelConstant& c : layout.Model->Constants)
    s.Parameters[static_cast<std::size_t>(c.Slot)] = c.Value;
}

// Tests and stores row by row in the order of Checks. When a row is refused, the name, the
// category, the model and the rows before it are already in the store, so undoing them is up to
// the caller. The result carries the control to return to and the message.
SoilMaterialCheck ValidateAndApplySoilMaterialForm(ModelStore& store, int set,
                                                   const SoilMaterialForm& form,
                                                   const UnitTable& units) {
  store.MaterialSets(set).SoilCategory = form.Category;
  const int model = GetPyModelIdFromList(form.ModelPosition, form.Category);
  StoreNameAndModel(store, set, form, model);
  PyMaterialSet& s = store.MaterialSets(set);
  if (model == 1) {
    StoreNullModel(s);
    return {};
  }
  const PyModelLayout& layout = GetPyModelLayout(model);
  const bool cpt = UsesCptSounding(store, model);
  auto shown = [&](MaterialRow row) { return form.Fields[static_cast<std::size_t>(row)]; };
  for (const PyModelParameter* r : layout.Checks) {
    if (cpt && IsQcRow(r->Row)) continue;
    const double value = shown(r->Row);
    // Rows without a message accept any value and are stored untested.
    if (r->CheckMessage != nullptr) {
      // c' and the friction angle may not both be zero: the angle's row tests their sum.
      const double tested = layout.Model->FrictionCohesionSum && r->Row == MaterialRow::B2
                                ? shown(MaterialRow::B1) + value
                                : value;
      // Values are compared as shown, in display units. With c' 0 and an angle of 30 the sum 30
      // passes; with both 0 the angle's field is reported.
      if (tested < kMaterialCheckMinimum)
        return {false, RowControls(r->Row).Field, r->CheckMessage};
    }
    double& slot = Slot(s, r->Slot);
    slot = StoredFromShown(value, slot, *r, units);
  }
  if (cpt) s.Parameters[1] = s.Parameters[kParamRate1] = 0.0;
  // Model 22 divides by the steps of its curve: a curve it cannot use is
  // sent back to its own dialog.
  std::string curveProblem;
  // Runs after the fields are stored because it examines the set itself, not the form.
  if (layout.Model->UserCurveButton && !UserPyCurveUsable(s, curveProblem))
    return {false, kOpenUserPyCurvesButton, curveProblem};
  // Only constants marked OkToo are written here, while ApplySoilMaterialForm writes them all.
  for (const PyModelConstant& c : layout.Model->Constants)
    if (c.OkToo) s.Parameters[static_cast<std::size_t>(c.Slot)] = c.Value;
  return {};
}

std::string SoilMaterialWarningText(const std::string& message) {
  return std::string(TrimBlanks(message)) + "\r" + kSoilMaterialWarningTail;
}

}  // namespace quelmar
