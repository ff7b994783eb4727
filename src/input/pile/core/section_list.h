#pragma once
// The pile's list of sections: the items of the section list, the states of
// its buttons, and appending and deleting a section.
#include <string>
#include <vector>

#include "kit/base/field_states.h"
#include "model/model_store.h"
#include "model/node_load_remesh.h"
#include "model/unit_table.h"

namespace quelmar {

// The list page lets a pile have 1 to this many sections.
inline constexpr int kMaxListedSections = 10;

inline constexpr const char* kPileSectionInputTitle = "Pile Section Input";
inline constexpr const char* kLastSectionMessage =
    "The last pile section cannot be deleted. Please check.";
inline constexpr const char* kAddSectionTip = "Add new pile section";
inline constexpr const char* kDeleteSectionTip = "Delete the selected pile section";
inline constexpr const char* kEditSectionTip = "Edit the selected pile section";

// "Section 1" .. "Section n", one item per section.
std::vector<std::string> PileSectionListItems(int count);

// Field states of "Add", "Delete" and "Edit" for a pile of `count`
// sections. While editing is locked (results kept, or the user's lock) all
// three are off.
struct SectionListButtonStates {
  int Add = 0;
  int Delete = 0;
  int Edit = 0;
};
SectionListButtonStates PileSectionListButtonStates(int count, bool editingLocked);

// Appends a circular section of 1.2 m, 10 m long, E 3.28E+07 kPa, with the
// values of a place never used for the rest (line thickness 3, blue, elastic
// bending, plastic moment 10000, pairs (0, 0) and (0.1, 0.1 EI)), and puts
// its modulus, dimensions and length into the working copy. Returns the new
// section's number, 0 (nothing changed) when the table is full.
int AddPileSection(ModelStore& store);

// Deletes section `selected`, moving every later section up one place, then
// sets the pile length and meshes again. Returns the item to select
// afterwards; 0 (nothing changed) for the last remaining section or a
// selection outside the list. `moved`, when given, receives the node-load
// rows the new mesh could not keep at their depths.
int DeletePileSection(ModelStore& store, int selected, NodeLoadRemeshReport* moved = nullptr);

// The message that names the node-load rows a new pile length could not
// keep at their depths, with depths in display units; empty when none.
std::string MovedNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                  const UnitTable& units);

}  // namespace quelmar
