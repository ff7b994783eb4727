#pragma once
// The load cases of the "Load" page: the list texts, the states of its Add
// and Delete buttons, and adding and deleting a load case with everything
// that belongs to its position.
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

// "Load Case 7".
std::string LoadCaseItemText(int loadCase);
std::vector<std::string> LoadCaseItems(int count);

// The load-case count held to 1..100.
int BoundedLoadCaseCount(const ModelStore& store);

struct LoadCaseButtonStates {
  int Add = 1;  // field states: 1 enabled, 2 read-only
  int Delete = 1;
};
// Add below 100 load cases, Delete above 1; while the input is locked
// (results are held, or the model is locked) neither.
LoadCaseButtonStates LoadCaseListButtonStates(int count, bool locked);

// What a new project gives the per-load-case tables at one position; the
// line styles come from the views (they own their defaults).
struct LoadCasePositionStart {
  int LineThickness = 2;
  int LineType = 0;
  int LineColour = 0;
};

// The values a load case made by "Add" of the list page has (SI).
LoadCase ListPageNewLoadCase();
// The values a row made by "Add" of the table has (SI).
LoadCase TableNewLoadCase();

// Appends load case n = count + 1 with `values`, and gives position n what a
// new project gives it: design approach, line style, plot selection and
// axis levels. Returns n, or 0 when 100 load cases are held.
int AppendLoadCase(ModelStore& store, const LoadCase& values, const LoadCasePositionStart& start);

// Removes load case `position` (1..count): the later load cases move up one
// place with their design approach, line style, plot selection and axis
// levels. Returns the new count, or 0 when nothing was removed (one load
// case left, or a position outside the list).
int RemoveLoadCase(ModelStore& store, int position);

// The item the list page selects after deleting the selected item s of a
// list that now has n items: 1 when s was 1, else the last.
int SelectionAfterDelete(int deleted, int newCount);

}  // namespace quelmar
