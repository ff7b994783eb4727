/*
 * Builds the example model and unit tables that tree tests start from, and turns a flat list of
 * insert instructions into the tree it describes. ShowTree first places the items one by one in
 * list order, then walks the result depth first; ChildTexts picks one parent's children out of
 * that walk.
 */
#include "tree_test_support.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "model/program_start.h"

namespace quelmar::test {

std::unique_ptr<ModelStore> ExampleModel() {
  auto store = std::make_unique<ModelStore>();
  // The reset comes first because it would overwrite the example's values; whatever is not set
  // below keeps its program-start value.
  ResetModelToProgramStart(*store);
  ModelStore& s = *store;

  s.Sections.Count = 1;
  PileSection& section = s.Sections(1);
  section.Kind = 1;
  section.Length = 25.0;
  section.Dimensions(1) = 1.2;
  section.ElasticModulus = 3.5e7;
  section.PoissonsRatio = 0.2;
  section.BendingStiffnessOption = 2;

  // The count is 3 because the layer refers to set 3; sets 1 and 2 stay as the reset left them.
  s.MaterialSets.Count = 3;
  PyMaterialSet& set = s.MaterialSets(3);
  set.Name = "API Soft Clay";
  set.Parameters = {16.0, 30.0, 0.02, 0.5, 0.0, 2.0, 0.0, 0.0};
  s.Layers.Count = 1;
  s.Layers(1).Thickness = 30.0;
  s.Layers(1).MaterialSet = 3;

  s.LoadCases.Count = 1;
  LoadCase& lc = s.LoadCases(1);
  lc.Condition = 1;
  lc.AxialLoad = 1500.0;
  lc.ShearOrDeflection = 1000.0;
  lc.MomentOrRotation = 50.0;
  lc.LoadCycleNumber = 1;

  s.Options.MeshGenerationMode = 1;
  s.Options.PileElementCount = 100;
  // The 25 m pile in 100 elements gives 0.25 m each, so shortest and longest are equal.
  s.MinElementLength = 0.25;
  s.MaxElementLength = 0.25;
  s.Options.MaxLoadSteps = 1500;
  s.Options.MaxIterationsPerStep = 50;
  s.Options.MaxDeflection = 5.0;
  s.Options.ConvergenceTolerance = 1e-5;
  s.Options.InitialLoadStep = 0.1;

  s.Site.WaterTableDepth = 0.0;
  s.Site.PileTopLevel = 0.0;
  s.Site.PileBatter = 0.0;
  s.Site.GroundSlope = 0.0;
  return store;
}

UnitTable Units(int unitSystem) {
  UnitTable units;
  SetUnitTable(unitSystem, units);
  return units;
}

std::vector<ShownItem> ShowTree(const InputTreeContent& tree, std::vector<int>* refused) {
  std::vector<int> top;
  std::map<int, std::vector<int>> children;
  // Doubles as the record of the identifiers placed so far; parent 0 stands for the top level.
  std::map<int, int> parentOf;
  std::map<int, std::string> textOf;
  for (const InputTreeItem& item : tree.Items) {
    const bool known = item.Relation == kTreeInsertFirst || parentOf.contains(item.Reference);
    if (parentOf.contains(item.Id) || !known) {
      if (refused != nullptr) refused->push_back(item.Id);
      continue;
    }
    int parent = 0;
    // A second insert-first, with the top level already filled, matches no branch and is refused
    // below.
    if (item.Relation == kTreeInsertFirst && top.empty()) {
      top.push_back(item.Id);
    } else if (item.Relation == kTreeInsertLastChild) {
      parent = item.Reference;
      children[parent].push_back(item.Id);
    } else if (item.Relation == kTreeInsertAfter) {
      parent = parentOf.at(item.Reference);
      std::vector<int>& siblings = parent == 0 ? top : children[parent];
      // Goes directly behind the reference, not at the end: with 1, 2 in place, 3 after 1 gives 1,
      // 3, 2.
      siblings.insert(std::find(siblings.begin(), siblings.end(), item.Reference) + 1, item.Id);
    } else {
      if (refused != nullptr) refused->push_back(item.Id);
      continue;
    }
    // Recorded only once placed, so items that refer to a refused one are refused too.
    parentOf[item.Id] = parent;
    textOf[item.Id] = item.Text;
  }
  std::vector<ShownItem> shown;
  std::function<void(int)> visit = [&](int id) {
    shown.push_back({id, parentOf.at(id), textOf.at(id)});
    // For a leaf, children[id] adds an empty entry; std::map keeps references to its other entries
    // valid, so the outer loops carry on.
    for (const int child : children[id]) visit(child);
  };
  for (const int id : top) visit(id);
  return shown;
}

std::vector<std::string> ChildTexts(const std::vector<ShownItem>& shown, int parent) {
  std::vector<std::string> texts;
  for (const ShownItem& item : shown)
    if (item.Parent == parent) texts.push_back(item.Text);
  return texts;
}

}  // namespace quelmar::test
