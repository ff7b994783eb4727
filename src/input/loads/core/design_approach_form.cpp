/*
 * Moves design approaches between the model and two dialogs: a list with one row per load case,
 * and an editor for a single load case. Each has a Fill function that copies from the model and an
 * Apply function that writes back, so edits reach the model only through Apply. Load cases count
 * from 1, while the forms' arrays count from 0.
 */
#include "input/loads/core/design_approach_form.h"

#include "input/loads/core/load_case_list.h"

namespace quelmar {

const std::array<std::string, 4>& DesignApproachLoadTypeItems() {
  static const std::array<std::string, 4> items = {"Permanent unfavourable", "Permanent favourable",
                                                   "Variable unfavourable", "Variable favourable"};
  return items;
}

const std::array<std::string, 5>& DesignApproachMaterialRows() {
  static const std::array<std::string, 5> rows = {
      "Unit Weight (gamma)", "Effective Cohesion (c')", "Effective Friction Angle (phi')",
      "Undrained Shear Strength (Su)", "Unconfined Compressive Strength (UCS)"};
  return rows;
}

std::vector<DesignApproachListRow> FillDesignApproachList(const ModelStore& store) {
  std::vector<DesignApproachListRow> rows;
  // The bounded count is at least 1, so the list is never empty.
  const int n = BoundedLoadCaseCount(store);
  for (int i = 1; i <= n; ++i) {
    const DesignApproach& a = store.DesignApproaches(i);
    rows.push_back({LoadCaseItemText(i), a.LoadType, a.ApproachName.Trimmed()});
  }
  return rows;
}

void ApplyDesignApproachLoadTypes(const std::vector<int>& loadTypes, ModelStore& store) {
  const int n = BoundedLoadCaseCount(store);
  // A shorter vector leaves the remaining load cases as they are. Load case 3 takes its type from
  // element 2.
  for (int i = 1; i <= n && i <= static_cast<int>(loadTypes.size()); ++i) {
    const int t = loadTypes[static_cast<std::size_t>(i - 1)];
    if (t >= 1 && t <= 4) store.DesignApproaches(i).LoadType = t;
  }
}

// The number is used as an index without a check here, so the caller must pass an existing
// position.
DesignApproachForm FillDesignApproachForm(const ModelStore& store, int loadCase) {
  DesignApproachForm f;
  f.LoadCase = loadCase;
  const DesignApproach& a = store.DesignApproaches(loadCase);
  for (int k = 1; k <= 4; ++k) f.LoadFactors[k - 1] = a.LoadFactors(k);
  for (int k = 1; k <= 5; ++k) f.MaterialFactors[k - 1] = a.MaterialFactors(k);
  f.Name = a.ApproachName.Trimmed();
  return f;
}

std::string DesignApproachCaption(int loadCase) {
  return "Edit Design Approach - Load Case " + std::to_string(loadCase);
}

void ApplyDesignApproachForm(const DesignApproachForm& form, ModelStore& store) {
  // The number comes back from the form, so one outside the tables is dropped before anything is
  // written.
  if (form.LoadCase < 1 || form.LoadCase > kMaxLoadCases) return;
  DesignApproach& a = store.DesignApproaches(form.LoadCase);
  for (int k = 1; k <= 4; ++k) a.LoadFactors(k) = form.LoadFactors[k - 1];
  for (int k = 1; k <= 5; ++k) a.MaterialFactors(k) = form.MaterialFactors[k - 1];
  a.ApproachName = form.Name;
}

}  // namespace quelmar
