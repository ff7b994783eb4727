#pragma once
// Support of the input-tree tests: the model of the reference worked example,
// and a stand-in for the kit's tree view that places items by reference and
// relation exactly as the kit does, refusing duplicate identifiers, so that
// a test reads the tree as the user sees it.
#include <memory>
#include <string>
#include <vector>

#include "app/core/input_tree.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar::test {

// One circular 25 m section (diameter 1.2 m, E 3.5e7 kPa, Poisson's ratio
// 0.2, plastic moment option); one 30 m layer of the set "API Soft Clay"
// (model 2: 16, 30, 0.02, 0.5); one free-head case of 1500, 1000 and 50
// with cycle number 1; an automatic mesh of 100 elements of 0.25 m;
// options 1500, 50, 5.0, 1e-5, 0.1; water table, pile top level, batter and
// slope 0.
std::unique_ptr<ModelStore> ExampleModel();

UnitTable Units(int unitSystem);

struct ShownItem {
  int Id = 0;
  int Parent = 0;
  std::string Text;
  bool operator==(const ShownItem&) const = default;
};

// Places every item as the kit would and returns the tree from the top, a
// parent before its children. `refused` receives the ids that the kit would
// have left out (unknown reference or duplicate id).
std::vector<ShownItem> ShowTree(const InputTreeContent& tree, std::vector<int>* refused = nullptr);

// The texts of the children of `parent`, in order.
std::vector<std::string> ChildTexts(const std::vector<ShownItem>& shown, int parent);

}  // namespace quelmar::test
