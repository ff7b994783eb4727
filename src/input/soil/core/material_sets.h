#pragma once
// "P-y Curve Material Sets": the list items, the colours of new sets, and
// adding and deleting sets with the renumbering of the layers that use them.
#include <array>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

// Colours of new sets by position ((n - 1) mod 10) + 1, as RGB integers.
extern const std::array<int, 10> kMaterialSetColourPalette;

// "1     name" for sets 1..9, "10   name" from 10 on, cut to 128 characters.
std::string MaterialSetListItem(int set, const PyMaterialSet& s);
std::vector<std::string> MaterialSetListItems(const PyMaterialSetTable& sets);

// The set names for the menu of the soil layers grid, cut to 128 characters.
std::vector<std::string> MaterialSetNames(const PyMaterialSetTable& sets);

// Field states of "New" and "Delete" (0 disabled, 1 enabled) for n sets.
struct MaterialSetButtonStates {
  int New = 1;
  int Delete = 1;
};
MaterialSetButtonStates GetMaterialSetButtonStates(int n);

// Appends a null-material set "New Material nn" with the palette colour, the
// default user p-y curve and no intact-rock entry; returns its number, or 0
// when the table is full.
int AddPyMaterialSet(ModelStore& store);

// Deletes set s: every later set moves up one place with all it holds (its
// intact-rock entry too); layers of set s take s - 1 (1 for sets 1 and 2)
// and layers of later sets follow their set. Returns the set to select, or 0
// when nothing was deleted (one set left, or s outside the list).
int DeletePyMaterialSet(ModelStore& store, int s);

}  // namespace quelmar
