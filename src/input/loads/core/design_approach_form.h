#pragma once
// The design approach of each load case: the list of all load cases (load
// type and name per row) and the editor of one load case's factors and name.
#include <array>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

const std::array<std::string, 4>& DesignApproachLoadTypeItems();  // also the load-factor rows
const std::array<std::string, 5>& DesignApproachMaterialRows();

struct DesignApproachListRow {
  std::string LoadCaseText;  // "Load Case 3"
  int LoadType = 1;
  std::string Name;
};
std::vector<DesignApproachListRow> FillDesignApproachList(const ModelStore& store);
// Stores the load type of every row (1..4; another value keeps the stored one).
void ApplyDesignApproachLoadTypes(const std::vector<int>& loadTypes, ModelStore& store);

struct DesignApproachForm {
  int LoadCase = 1;
  std::array<double, 4> LoadFactors{};
  std::array<double, 5> MaterialFactors{};
  std::string Name;
};
DesignApproachForm FillDesignApproachForm(const ModelStore& store, int loadCase);
std::string DesignApproachCaption(int loadCase);
// Stores factors and name (cut to 64 characters) of the form's load case.
void ApplyDesignApproachForm(const DesignApproachForm& form, ModelStore& store);

}  // namespace quelmar
