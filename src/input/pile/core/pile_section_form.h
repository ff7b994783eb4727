#pragma once
// "Define Pile Section": what the dialog shows of one section in display
// units, the labels and states of its four dimension fields by kind, the
// change of kind, the checks of Apply and OK, and the write-back in SI.
#include <array>
#include <string>
#include <vector>

#include "input/pile/core/pile_form_check.h"
#include "model/model_store.h"
#include "model/node_load_remesh.h"
#include "model/section_properties.h"
#include "model/unit_table.h"

namespace quelmar {

// The seven items of the kind combo, position = PileSectionKind.
const std::vector<std::string>& PileSectionKindItems();

// "View/Edit Pile Section - " and the number in two places ("- " + " 3").
std::string PileSectionDialogTitle(int section);

// Labels and field states of the four dimension pairs, and the modulus and
// length labels, for a kind in the current units.
struct PileSectionLayout {
  std::array<std::string, 4> DimensionLabels;
  std::array<int, 4> DimensionStates{};  // kFieldEnabled or kFieldHidden
  std::string ModulusLabel;
  std::string LengthLabel;
};
PileSectionLayout PileSectionKindLayout(int kind, const UnitTable& units);

// SI to display factor of dimension slot 1..4 of a kind (the user-defined
// kind holds a second moment, an area and a perimeter there).
double PileDimensionToDisplay(int kind, int slot, const UnitTable& units);
double PileDimensionFromDisplay(int kind, int slot, const UnitTable& units);

// Everything the dialog shows, in display units, plus the SI working copy
// the shown values came from (the section's or a kind's defaults).
struct PileSectionForm {
  int Section = 0;
  int Kind = kSectionCircular;
  std::array<double, 4> Dimensions{};  // shown
  double ElasticModulus = 0.0;         // shown
  double Length = 0.0;                 // shown
  double PoissonsRatio = 0.0;
  int LineThickness = 1;
  int Colour = 0;
  // SI values the shown ones came from.
  std::array<double, 4> StoredDimensions{};
  double StoredModulus = 0.0;
  double StoredLength = 0.0;
  // The shown values as filled: a field that comes back equal keeps its SI value.
  std::array<double, 4> FilledDimensions{};
  double FilledModulus = 0.0;
  double FilledLength = 0.0;
  // Formats of the four dimension fields ("" the field's own).
  std::array<std::string, 4> DimensionFormats;
};

// The section in display units; copies its modulus, dimensions, length and
// kind into the store's working copy (NewPileSectionDefaults).
PileSectionForm FillPileSectionForm(ModelStore& store, const UnitTable& units, int section);

// Only the values (modulus, length, Poisson's ratio, used dimensions, line
// thickness) of section `section`, for the refill after Apply; the kind of
// the store's section.
PileSectionForm RefillPileSectionValues(ModelStore& store, const UnitTable& units, int section);

// A new kind chosen in the combo: the kind's defaults replace the modulus
// and the four dimensions of the working copy and of the form, shown in the
// fields' own formats. Length, Poisson's ratio, thickness and colour stay.
void ChangePileSectionKind(PileSectionForm& form, ModelStore& store, const UnitTable& units,
                           int kind);

// Dimension slots the kind reads from its fields.
bool PileSectionUsesDimension(int kind, int slot);

// Refuses dimensions that make no section: a used dimension at or below 0
// (a pipe's inside diameter may be 0), a pipe whose inside diameter is not
// below its outside diameter, an H section whose flanges fill its depth
// (2 T >= H) or whose web is not narrower than the flanges (t >= B). Focus
// is the dimension slot 1..4 to edit. `edited` holds the values as they come
// back from the dialog.
PileFormCheck CheckPileSectionForm(const PileSectionForm& edited, const UnitTable& units);

// Writes the form into section form.Section and the working copy (kind,
// modulus, used dimensions, length, Poisson's ratio, line thickness), sets
// the pile length to the sum of the section lengths and meshes again.
// Values that come back as they were filled keep their stored SI values.
// Returns the node-load rows the new mesh could not keep at their depths.
NodeLoadRemeshReport ApplyPileSectionForm(const PileSectionForm& edited, ModelStore& store,
                                          const UnitTable& units);

}  // namespace quelmar
