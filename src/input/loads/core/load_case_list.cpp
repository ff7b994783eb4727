/*
 * Keeps the list of load cases and the tables that run parallel to it, where one position number
 * ties a load case to its design approach, line style, plot selection and axis levels.
 * AppendLoadCase fills a new position in all of them, and RemoveLoadCase shifts all of them
 * through CopyPosition. Both start from BoundedLoadCaseCount, so a stored count outside the limits
 * does not lead to a bad index.
 */
#include "input/loads/core/load_case_list.h"

#include "kit/base/field_states.h"

namespace quelmar {

std::string LoadCaseItemText(int loadCase) { return "Load Case " + std::to_string(loadCase); }

std::vector<std::string> LoadCaseItems(int count) {
  std::vector<std::string> items;
  for (int c = 1; c <= count; ++c) items.push_back(LoadCaseItemText(c));
  return items;
}

// A count of 0 reads as 1 and one of 120 as 100; the stored count itself is not changed.
int BoundedLoadCaseCount(const ModelStore& store) {
  const int n = store.LoadCases.Count;
  if (n < 1) return 1;
  return n > kMaxLoadCases ? kMaxLoadCases : n;
}

LoadCaseButtonStates LoadCaseListButtonStates(int count, bool locked) {
  LoadCaseButtonStates s;
  s.Add = !locked && count < kMaxLoadCases ? kFieldEnabled : kFieldReadOnly;
  // The last load case cannot be deleted, which matches the refusal in RemoveLoadCase.
  s.Delete = !locked && count > 1 ? kFieldEnabled : kFieldReadOnly;
  return s;
}

LoadCase ListPageNewLoadCase() {
  LoadCase c;
  c.Condition = kHeadFree;
  c.AxialLoad = 1500.0;
  c.ShearOrDeflection = 1000.0;
  c.MomentOrRotation = 500.0;
  c.RotationalSpring = 10000.0;
  c.LoadCycleNumber = 1;
  return c;
}

LoadCase TableNewLoadCase() {
  LoadCase c;
  c.Condition = kHeadFree;
  c.AxialLoad = 0.0;
  c.ShearOrDeflection = 100.0;
  c.MomentOrRotation = 0.0;
  c.RotationalSpring = 0.0;
  c.LoadCycleNumber = 1;
  return c;
}

namespace {

// Everything the model keeps per load-case position besides the load case.
void CopyPosition(ModelStore& store, int from, int to) {
  // A table added to the model per load case has to be copied here and started in AppendLoadCase,
  // or its entries will belong to the wrong load case after a deletion.
  store.LoadCases(to) = store.LoadCases(from);
  store.DesignApproaches(to) = store.DesignApproaches(from);
  store.LineStyles.Thickness(to) = store.LineStyles.Thickness(from);
  store.LineStyles.LineType(to) = store.LineStyles.LineType(from);
  store.LineStyles.Colour(to) = store.LineStyles.Colour(from);
  store.PlotSelection.Selected(to) = store.PlotSelection.Selected(from);
  store.AxisLevels(to) = store.AxisLevels(from);
}

}  // namespace

int AppendLoadCase(ModelStore& store, const LoadCase& values, const LoadCasePositionStart& start) {
  const int count = BoundedLoadCaseCount(store);
  if (count >= kMaxLoadCases) return 0;
  const int n = count + 1;
  store.LoadCases.Count = n;
  store.LoadCases(n) = values;
  DesignApproach& approach = store.DesignApproaches(n);
  approach.LoadFactors.Fill(1.0);
  approach.MaterialFactors.Fill(1.0);
  approach.ApproachName = "Design Approach 1";
  approach.LoadType = kPermanentUnfavourable;
  store.LineStyles.Thickness(n) = start.LineThickness;
  store.LineStyles.LineType(n) = start.LineType;
  store.LineStyles.Colour(n) = start.LineColour;
  store.PlotSelection.Selected(n) = 1;  // chosen for the result plots, as in a new project
  // Entry 0 is the pattern for new positions and not the levels of a load case.
  store.AxisLevels(n) = store.AxisLevels(0);
  return n;
}

int RemoveLoadCase(ModelStore& store, int position) {
  const int count = BoundedLoadCaseCount(store);
  if (count <= 1 || position < 1 || position > count) return 0;
  // Runs upwards so that each position is read before it is overwritten: removing 2 of 4 copies 3
  // to 2, then 4 to 3. The old last position keeps its data but lies beyond the new count.
  for (int i = position; i < count; ++i) CopyPosition(store, i + 1, i);
  store.LoadCases.Count = count - 1;
  return count - 1;
}

// Deleting item 3 of 5 leaves 4 and selects item 4.
int SelectionAfterDelete(int deleted, int newCount) { return deleted == 1 ? 1 : newCount; }

}  // namespace quelmar
