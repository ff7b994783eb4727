#pragma once
// The four node-load tables (point loads, displacement loads, line loads,
// struts with rotational springs) as their dialogs edit them: one row per
// node, what each family differs in, the free node Add takes, the node
// check, the button states and the checks of Apply.
#include <array>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

enum class NodeLoadKind { Point, Displacement, Line, Strut };

struct NodeLoadFamily {
  NodeLoadKind Kind;
  int Dialog;
  int Grid, Add, Delete, Apply, Ok, CheckBox;  // CheckBox 0: none
  int Icon;
  int ValueCount;  // 1 or 2
  int MinRows;
  const char* BoxTitle;
  const char* AddRefusal;
  const char* NodeTaken;  // after "The selected node <n>"
  bool ApplyRefills;      // Apply fills the dialog again
  bool OkRedraws3D;
};
const NodeLoadFamily& NodeLoadFamilyOf(NodeLoadKind kind);
const NodeLoadFamily* NodeLoadFamilyOfDialog(int dialog);

struct NodeLoadRow {
  int Node = 1;
  std::array<double, 2> Values{};  // SI
};

// The table's rows as stored.
std::vector<NodeLoadRow> ReadNodeLoadRows(const ModelStore& store, NodeLoadKind kind);
// Writes the rows (count and values) into the table.
void WriteNodeLoadRows(const std::vector<NodeLoadRow>& rows, ModelStore& store, NodeLoadKind kind);

int PileNodeCount(const ModelStore& store);  // PileElementCount + 1, held to 1..301

// The rows the dialog shows: as stored, a node beyond the pile tip shown as
// the tip. Rows that share a node are shown so, for Apply to name them.
std::vector<NodeLoadRow> NodeLoadRowsToShow(const ModelStore& store, NodeLoadKind kind);

// Factor SI -> display and display -> SI of value v (0, 1).
double NodeLoadToDisplay(NodeLoadKind kind, int v, const UnitTable& units);
double NodeLoadFromDisplay(NodeLoadKind kind, int v, const UnitTable& units);
// The SI value behind a cell: the source exactly when the cell shows it as
// filled, else the cell converted.
double NodeLoadValueFromCell(NodeLoadKind kind, int v, double cell, double source,
                             const UnitTable& units);

// Headings of grid columns 1..(2 + ValueCount).
std::vector<std::string> NodeLoadHeadings(NodeLoadKind kind, const UnitTable& units);
// The items of the node column: "  1" .. "301".
std::vector<std::string> NodeItems(int nodeCount);

struct NodeLoadButtons {
  int Add = 1;
  int Delete = 1;
};
// Delete above the family's minimum row count, Add while a node is free.
NodeLoadButtons NodeLoadButtonStates(NodeLoadKind kind, int rows, int nodeCount);

// The lowest node 1..nodeCount that no row holds, 0 when every node is held.
int LowestFreeNode(const std::vector<NodeLoadRow>& rows, int nodeCount);

// Rows in ascending node order (stable).
void SortNodeLoadRows(std::vector<NodeLoadRow>& rows);

// "The selected node 3 for the point load input already exists" when another
// row than `row` (0-based) holds `node`, else empty.
std::string NodeTakenMessage(NodeLoadKind kind, const std::vector<NodeLoadRow>& rows, int row,
                             int node);

// Apply's check that no two rows share a node: empty when none do, else
// the message naming the rows (1-based, as shown) and their node.
std::string SharedNodeMessage(NodeLoadKind kind, const std::vector<NodeLoadRow>& rows);

// Apply's check: struts and rotational springs must not be negative. Empty
// when the rows pass, else the message naming the first row (1-based) that
// does not.
std::string CheckNodeLoadRows(NodeLoadKind kind, const std::vector<NodeLoadRow>& rows);

}  // namespace quelmar
