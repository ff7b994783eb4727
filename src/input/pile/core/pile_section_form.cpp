/*
 * Moves one pile section between the SI values in the store and the display-unit values a dialog
 * edits. Filling a form keeps three versions of the modulus, length and dimensions: the SI value,
 * the value shown, and the value as first shown. Choosing another kind swaps in that kind's
 * defaults, the check tests the shown values, and applying turns them back to SI. Applying does
 * not run the check itself, so a caller that wants bad dimensions refused must check first. The
 * store's NewSection is a working copy that filling, a change of kind and applying overwrite.
 */
#include "input/pile/core/pile_section_form.h"

#include <cmath>

#include "kit/base/field_states.h"
#include "kit/base/number_text.h"
#include "model/node_load_remesh.h"
#include "model/pile_mesh.h"
#include "model/section_properties.h"
#include "input/pile/core/section_list.h"

namespace quelmar {

namespace {

constexpr const char* kSectionDialogTitle = "Define Pile Section";

// Relies on the circular kind being the lowest and the user-defined kind the highest value, with
// no gaps between them.
bool ValidKind(int kind) { return kind >= kSectionCircular && kind <= kSectionUserDefined; }

// The label texts before the unit, per kind; empty for a hidden pair.
std::array<std::string, 4> DimensionNames(int kind) {
  // The names do double duty: the layout hides a pair whose name is empty, and the check starts
  // its refusal texts with them. The filled names must match the slots PileSectionUsesDimension
  // reports, or a visible field would go unread.
  switch (kind) {
    case kSectionCircular:
    case kSectionOctagonal: return {"Diameter, D", "", "", ""};
    case kSectionRectangular: return {"Width, B", "Height, H", "", ""};
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      return {"Flange Width, B", "Web Height, H", "Web Thickness, t", "Flange Thcikness, T"};
    case kSectionPipe: return {"Outside Diameter, D1", "Inside Diameter, D2", "", ""};
    case kSectionUserDefined:
      return {"Width, B", "Moment Inertia, I", "Section Area, Ab", "Section Perimeter, Ls"};
    default: return {"", "", "", ""};
  }
}

std::string UserValueFormat(double shown) {
  // Five decimals would show 0.00001234 as 0.00001, so magnitudes up to 0.001, zero included, take
  // the exponent form instead.
  return std::fabs(shown) > 0.001 ? "(F15.5)" : "(ES15.5)";
}

void PutWorkingCopy(ModelStore& store, int kind, double modulus, const std::array<double, 4>& dims,
                    double length) {
  NewPileSectionDefaults& w = store.NewSection;
  w.Kind = kind;
  w.ElasticModulus = modulus;
  for (int d = 1; d <= 4; ++d) w.Dimensions(d) = dims[static_cast<std::size_t>(d - 1)];
  w.Length = length;
}

// Derives every shown number from its Stored one, so Kind and the Stored values must be set before
// the call. With userFormats false the formats are cleared and the fields fall back to their own.
void ShowValues(PileSectionForm& form, const UnitTable& units, bool userFormats) {
  form.ElasticModulus = form.StoredModulus * units.StressToDisplay;
  form.Length = form.StoredLength * units.LengthToDisplay;
  for (int d = 1; d <= 4; ++d) {
    const std::size_t k = static_cast<std::size_t>(d - 1);
    form.Dimensions[k] = form.StoredDimensions[k] * PileDimensionToDisplay(form.Kind, d, units);
    // Slot 1 of the user-defined kind is an ordinary width and keeps the field's own format; only
    // slots 2 to 4 get one by magnitude.
    form.DimensionFormats[k] = userFormats && form.Kind == kSectionUserDefined && d >= 2
                                   ? UserValueFormat(form.Dimensions[k])
                                   : "";
  }
  // Must come after the conversions above. StoredFromShown compares for exact equality, so an
  // untouched field has to match this copy to get its SI value back without a trip through the
  // unit factors.
  form.FilledDimensions = form.Dimensions;
  form.FilledModulus = form.ElasticModulus;
  form.FilledLength = form.Length;
}

// Reads a section into a new form and overwrites the working copy on the way. A number outside
// 1..kMaxSections gives a default form that still carries that number, and the store stays
// untouched.
PileSectionForm FormOfSection(ModelStore& store, const UnitTable& units, int section) {
  PileSectionForm form;
  form.Section = section;
  if (section < 1 || section > kMaxSections) return form;
  const PileSection& s = store.Sections(section);
  form.Kind = s.Kind;
  form.StoredModulus = s.ElasticModulus;
  form.StoredLength = s.Length;
  for (int d = 1; d <= 4; ++d)
    form.StoredDimensions[static_cast<std::size_t>(d - 1)] = s.Dimensions(d);
  form.PoissonsRatio = s.PoissonsRatio;
  form.LineThickness = s.LineThickness;
  form.Colour = s.Colour;
  // The working copy takes the SI values, not the shown ones, so it does not depend on the current
  // units.
  PutWorkingCopy(store, form.Kind, form.StoredModulus, form.StoredDimensions, form.StoredLength);
  ShowValues(form, units, true);
  return form;
}

}  // namespace

const std::vector<std::string>& PileSectionKindItems() {
  static const std::vector<std::string> items = {
      "Circular Section", "Rectangular Section", "Octagonal Section",   "H Section - Strong",
      "H Section - Weak", "Pipe Section",        "User-defined Section"};
  return items;
}

std::string PileSectionDialogTitle(int section) {
  return "View/Edit Pile Section - " + IntegerToString(section, "(I2)");
}

// For the user-defined kind only slots 2 and 3 are not lengths. Its width (1) and perimeter (4)
// fall through to the common factor, like the slots of the other kinds.
double PileDimensionToDisplay(int kind, int slot, const UnitTable& units) {
  if (kind == kSectionUserDefined) {
    if (slot == 2) return units.SecondMomentToDisplay;
    if (slot == 3) return units.AreaToDisplay;
  }
  return units.PileDimensionToDisplay;
}

// Has to pick slots just as PileDimensionToDisplay does; a slot treated differently in the two
// would change its value whenever it is edited.
double PileDimensionFromDisplay(int kind, int slot, const UnitTable& units) {
  if (kind == kSectionUserDefined) {
    if (slot == 2) return units.SecondMomentFromDisplay;
    if (slot == 3) return units.AreaFromDisplay;
  }
  return units.PileDimensionFromDisplay;
}

// Decides which fields are checked and which are read back on applying. The callers here pass
// slots 1 to 4.
bool PileSectionUsesDimension(int kind, int slot) {
  switch (kind) {
    case kSectionCircular:
    case kSectionOctagonal: return slot == 1;
    case kSectionRectangular:
    case kSectionPipe: return slot <= 2;
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
    case kSectionUserDefined: return slot >= 1 && slot <= 4;
    default: return false;
  }
}

PileSectionLayout PileSectionKindLayout(int kind, const UnitTable& units) {
  PileSectionLayout layout;
  const std::array<std::string, 4> names = DimensionNames(kind);
  const std::string dimension = KitUnit(units.PileDimensionLabel);
  for (int d = 1; d <= 4; ++d) {
    const std::size_t k = static_cast<std::size_t>(d - 1);
    if (names[k].empty()) {
      // A hidden pair keeps an empty label.
      layout.DimensionStates[k] = kFieldHidden;
      continue;
    }
    layout.DimensionStates[k] = kFieldEnabled;
    std::string unit = dimension;
    if (kind == kSectionUserDefined && d == 2) unit = KitUnit(units.SecondMomentLabel);
    if (kind == kSectionUserDefined && d == 3) unit = KitUnit(units.AreaLabel);
    layout.DimensionLabels[k] = names[k] + " (" + unit + ")";
  }
  layout.ModulusLabel = "Young's Modulus, E (" + KitUnit(units.StressLabel) + ")";
  layout.LengthLabel = "Section Length (" + KitUnit(units.LengthLabel) + ")";
  return layout;
}

PileSectionForm FillPileSectionForm(ModelStore& store, const UnitTable& units, int section) {
  return FormOfSection(store, units, section);
}

PileSectionForm RefillPileSectionValues(ModelStore& store, const UnitTable& units, int section) {
  return FormOfSection(store, units, section);
}

// A kind without defaults leaves form and store as they are.
void ChangePileSectionKind(PileSectionForm& form, ModelStore& store, const UnitTable& units,
                           int kind) {
  SectionKindDefaults defaults;
  if (!GetSectionKindDefaults(kind, defaults)) return;
  form.Kind = kind;
  form.StoredModulus = defaults.elasticModulus;
  // All four slots are replaced, also those the new kind does not use, so no dimension of the old
  // kind stays behind.
  form.StoredDimensions = {defaults.dimension1, defaults.dimension2, defaults.dimension3,
                           defaults.dimension4};
  // The length field keeps what the user may have typed there.
  const double length = form.Length;
  const double filledLength = form.FilledLength;
  // This rewrites the shown length and its filled mark from StoredLength, so both are put back
  // below. If 10 was filled and 12 typed, the two must still differ, or applying would miss the
  // edit.
  ShowValues(form, units, false);
  form.Length = length;
  form.FilledLength = filledLength;
  // Passing the working copy's own length back leaves it unchanged; a typed length gets there only
  // on applying.
  PutWorkingCopy(store, kind, form.StoredModulus, form.StoredDimensions, store.NewSection.Length);
}

// Works on display values without converting: the signs and the comparisons between two lengths
// come out the same in any unit. The first failure found is the one reported.
PileFormCheck CheckPileSectionForm(const PileSectionForm& edited, const UnitTable& units) {
  (void)units;
  if (!ValidKind(edited.Kind)) return PileFormCheck::Accepted();
  const std::array<std::string, 4> names = DimensionNames(edited.Kind);
  const auto& v = edited.Dimensions;
  const auto refuse = [](const std::string& text, int slot) {
    return PileFormCheck::Refused(text + " Please check.", kSectionDialogTitle, slot);
  };
  for (int d = 1; d <= 4; ++d) {
    if (!PileSectionUsesDimension(edited.Kind, d)) continue;
    const std::size_t k = static_cast<std::size_t>(d - 1);
    if (edited.Kind == kSectionPipe && d == 2) {
      // The negated comparisons also refuse a NaN, which a plain test for v < 0 would let through.
      if (!(v[k] >= 0.0)) return refuse(names[k] + " must not be negative.", d);
      continue;
    }
    if (!(v[k] > 0.0)) return refuse(names[k] + " must be greater than 0.", d);
  }
  if (edited.Kind == kSectionPipe && !(v[1] < v[0]))
    return refuse(names[1] + " must be smaller than " + names[0] + ".", 2);
  if (edited.Kind == kSectionHStrongAxis || edited.Kind == kSectionHWeakAxis) {
    // With T = 0.25 and H = 0.5 twice the flange is 0.5, not below 0.5, so it is refused: no web
    // would be left between the flanges.
    if (!(2.0 * v[3] < v[1]))
      return refuse("Twice the " + names[3] + " must be smaller than the " + names[1] + ".", 4);
    if (!(v[2] < v[0])) return refuse(names[2] + " must be smaller than the " + names[0] + ".", 3);
  }
  return PileFormCheck::Accepted();
}

// An invalid section number or kind returns an empty report and changes nothing. Otherwise the
// values go to the working copy first and from there to the section.
NodeLoadRemeshReport ApplyPileSectionForm(const PileSectionForm& edited, ModelStore& store,
                                          const UnitTable& units) {
  const int i = edited.Section;
  if (i < 1 || i > kMaxSections || !ValidKind(edited.Kind)) return {};
  NewPileSectionDefaults& w = store.NewSection;
  w.Kind = edited.Kind;
  w.Length = StoredFromShown(edited.Length, edited.FilledLength, edited.StoredLength,
                             units.LengthFromDisplay);
  w.ElasticModulus = StoredFromShown(edited.ElasticModulus, edited.FilledModulus,
                                     edited.StoredModulus, units.StressFromDisplay);
  for (int d = 1; d <= 4; ++d) {
    if (!PileSectionUsesDimension(edited.Kind, d)) continue;  // hidden fields are never read
    const std::size_t k = static_cast<std::size_t>(d - 1);
    w.Dimensions(d) = StoredFromShown(edited.Dimensions[k], edited.FilledDimensions[k],
                                      edited.StoredDimensions[k],
                                      PileDimensionFromDisplay(edited.Kind, d, units));
  }
  PileSection& s = store.Sections(i);
  s.Kind = edited.Kind;
  s.LineThickness = edited.LineThickness;
  s.ElasticModulus = w.ElasticModulus;
  // Copies all four slots, so those the kind does not use take whatever the last fill or change of
  // kind left in the working copy.
  for (int d = 1; d <= 4; ++d) s.Dimensions(d) = w.Dimensions(d);
  s.Length = w.Length;
  s.PoissonsRatio = edited.PoissonsRatio;
  // The sum needs the new section length, so it follows the write above and comes before the mesh
  // is built again.
  store.PileLength = SumOfSectionLengths(store.Sections);
  return RemeshKeepingNodeLoads(store);
}

}  // namespace quelmar
