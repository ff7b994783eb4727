#pragma once
// The content of the main window's input tree (tree view 1556 of pane 225),
// built from the whole model store in display units. Building needs no
// window: the main window inserts the items in the order given, with the
// reference and relation of each, then expands the items listed, while the
// kit's refusal of duplicate identifiers is off.
//
// Item texts are kit texts (Windows-1252, as the model's names are), so the
// unit labels of the UnitTable are converted from UTF-8 on the way.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kInputTreePane = 225;
inline constexpr int kInputTreeControl = 1556;

// How an item is placed relative to its reference item (the kit's codes).
inline constexpr int kTreeInsertFirst = 0;      // the first item of the empty tree
inline constexpr int kTreeInsertAfter = 2;      // directly after the reference, same parent
inline constexpr int kTreeInsertLastChild = 3;  // the last child of the reference

// Top-level items.
inline constexpr int kTreeMeshItem = 1000;
inline constexpr int kTreePileSectionsItem = 2000;
inline constexpr int kTreeSoilLayersItem = 30000;
inline constexpr int kTreePileHeadLoadsItem = 4000;
inline constexpr int kTreeAnalysisOptionItem = 5000;
inline constexpr int kTreeWaterLevelItem = 6000;
inline constexpr int kTreePileBatterItem = 7000;

struct InputTreeItem {
  int Id = 0;
  int ParentId = 0;   // 0 for a top-level item
  int Reference = 0;  // the item it is placed relative to (0 for the first)
  int Relation = kTreeInsertFirst;
  std::string Text;
};

struct InputTreeContent {
  std::vector<InputTreeItem> Items;  // in the order of insertion
  std::vector<int> ExpandedItems;    // expanded after the insertions, in this order
  double PileLength = 0.0;           // m: the sum of the section lengths
};

// Identifiers of the item of pile section i, soil layer j and load case c;
// the lines under each follow it (section: up to +30, layer +10, case +6).
// Sections 1..40 and load cases 1..50 keep the numbering the tree always
// had; beyond them the blocks would run into the load-case and option
// items, so sections from 41 and load cases from 51 continue in ranges of
// their own.
int PileSectionItemId(int section);
int SoilLayerItemId(int layer);
int LoadCaseItemId(int loadCase);

// The whole tree. The caller stores PileLength into the model store, as
// every rebuild of the tree does.
InputTreeContent BuildInputTree(const ModelStore& store, const UnitTable& units);

// The sum of the lengths of the sections in use; 0 without a section.
double TotalPileLength(const PileSectionTable& sections);

// ---- helpers shared with the layer parameter lines ----

// A number written with its edit descriptor, without blanks around it.
std::string TreeNumberText(double value, const char* descriptor);
std::string TreeIntegerText(long long value, const char* descriptor);
// A unit label as a kit text, without its padding.
std::string TreeUnitLabel(const UnitLabel& label);

// Appends items to a tree, recording the parent each placement gives.
class InputTreeBuilder {
 public:
  explicit InputTreeBuilder(InputTreeContent& tree) : tree_(tree) {}
  void AddFirst(int id, std::string text);
  void AddAfter(int reference, int id, std::string text);
  void AddLastChild(int parent, int id, std::string text);

 private:
  int ParentOf(int id) const;
  InputTreeContent& tree_;
};

}  // namespace quelmar
