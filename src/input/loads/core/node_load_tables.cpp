/*
 * Serves four kinds of pile input tied to nodes (point loads, displacements, line loads and
 * springs) through one common row of a node and two values. Rows are read from the model, shown
 * with nodes held to the pile, converted between stored and display units, checked, and written
 * back as a whole. NodeLoadKind picks the model table, the factors and the texts at each step, so
 * a new kind needs a branch in each switch and an entry in kFamilies. The checks return a message,
 * and an empty text means there is no objection.
 */
#include "input/loads/core/node_load_tables.h"

#include <algorithm>
#include <cstdlib>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

std::string Unit(const UnitLabel& label) { return std::string(TrimBlanks(label.View())); }

// The entries must stand in the numeric order of NodeLoadKind, because NodeLoadFamilyOf uses the
// kind as an index.
const NodeLoadFamily kFamilies[] = {
    {NodeLoadKind::Point, 154, 1130, 1335, 1336, 1337, 1338, 1740, 2033, 2, 1, "Create Point Loads",
     "No more point loads can be added to the node as all nodes have been assigned the point loads",
     " for the point load input already exists", true, true},
    {NodeLoadKind::Displacement, 156, 1323, 1331, 1332, 1333, 1334, 1739, 2034, 1, 1,
     "Create Displacement Loads",
     "No more displacement loads can be added to the node as all nodes have been assigned the "
     "displacement loads",
     " for the displacementload input already exists", false, true},
    {NodeLoadKind::Line, 158, 1326, 1327, 1328, 1329, 1330, 1741, 2035, 1, 2, "Create Line Loads",
     "No more Line loads can be added to the node as all nodes have been assigned the Line loads",
     " for the line load input already exists", false, true},
    {NodeLoadKind::Strut, 168, 1345, 1339, 1340, 1341, 1342, 0, 2037, 2, 1, "Create Point Springs",
     "No more struts or rotational springs can be added as every node already has a strut or "
     "rotational spring",
     " for the point strut and rotation spring input already exists", false, false},
};

template <class Table, class Get>
std::vector<NodeLoadRow> Rows(const Table& t, Get get) {
  std::vector<NodeLoadRow> rows;
  // A negative count gives no rows, and one above the capacity stops at the last row the table
  // has.
  const int n = std::clamp(t.Count, 0, Table::kCapacity);
  for (int i = 1; i <= n; ++i) rows.push_back(get(t(i)));
  return rows;
}

}  // namespace

const NodeLoadFamily& NodeLoadFamilyOf(NodeLoadKind kind) {
  return kFamilies[static_cast<int>(kind)];
}

// Returns null for a dialog that belongs to none of the families, so the caller must test the
// result.
const NodeLoadFamily* NodeLoadFamilyOfDialog(int dialog) {
  for (const NodeLoadFamily& f : kFamilies)
    if (f.Dialog == dialog) return &f;
  return nullptr;
}

std::vector<NodeLoadRow> ReadNodeLoadRows(const ModelStore& store, NodeLoadKind kind) {
  switch (kind) {
    case NodeLoadKind::Point:
      return Rows(store.PointLoads, [](const PointLoad& r) {
        return NodeLoadRow{r.Node, {r.Force, r.Moment}};
      });
    case NodeLoadKind::Displacement:
      return Rows(store.DisplacementLoads, [](const DisplacementLoad& r) {
        // Kinds with one quantity leave the second value at 0, and WriteNodeLoadRows ignores it
        // for them.
        return NodeLoadRow{r.Node, {r.Displacement, 0.0}};
      });
    case NodeLoadKind::Line:
      return Rows(store.LineLoads, [](const LineLoad& r) {
        return NodeLoadRow{r.Node, {r.Intensity, 0.0}};
      });
    case NodeLoadKind::Strut:
      return Rows(store.Restraints, [](const PileRestraint& r) {
        return NodeLoadRow{r.Node, {r.StrutStiffness, r.RotationalStiffness}};
      });
  }
  return {};
}

void WriteNodeLoadRows(const std::vector<NodeLoadRow>& rows, ModelStore& store, NodeLoadKind kind) {
  // Rows beyond the table's limit are not stored.
  const int n = std::min<int>(static_cast<int>(rows.size()), kMaxNodeLoadRows);
  for (int i = 1; i <= n; ++i) {
    const NodeLoadRow& r = rows[static_cast<std::size_t>(i - 1)];
    switch (kind) {
      case NodeLoadKind::Point: store.PointLoads(i) = {r.Node, r.Values[0], r.Values[1]}; break;
      case NodeLoadKind::Displacement: store.DisplacementLoads(i) = {r.Node, r.Values[0]}; break;
      case NodeLoadKind::Line: store.LineLoads(i) = {r.Node, r.Values[0]}; break;
      case NodeLoadKind::Strut: store.Restraints(i) = {r.Node, r.Values[0], r.Values[1]}; break;
    }
  }
  // The count is what removes rows: after writing 2 rows over 5, entries 3 to 5 still hold old
  // data but are no longer read.
  switch (kind) {
    case NodeLoadKind::Point: store.PointLoads.Count = n; break;
    case NodeLoadKind::Displacement: store.DisplacementLoads.Count = n; break;
    case NodeLoadKind::Line: store.LineLoads.Count = n; break;
    case NodeLoadKind::Strut: store.Restraints.Count = n; break;
  }
}

int PileNodeCount(const ModelStore& store) {
  // A pile of 50 elements has 51 nodes, one at each end and one at each joint.
  return std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
}

std::vector<NodeLoadRow> NodeLoadRowsToShow(const ModelStore& store, NodeLoadKind kind) {
  std::vector<NodeLoadRow> rows = ReadNodeLoadRows(store, kind);
  // Nothing moves to another free node here: a second row on one node would
  // stand at another depth without a word.
  const int nodes = PileNodeCount(store);
  // Changes the copy and not the model. On a pile with 51 nodes, node 60 becomes 51 and node 0
  // becomes 1. This can put two rows on one node, which SharedNodeMessage reports.
  for (NodeLoadRow& r : rows) r.Node = std::clamp(r.Node, 1, nodes);
  return rows;
}

// Here v is the index into a row's values: 0 for the first and 1 for the second.
double NodeLoadToDisplay(NodeLoadKind kind, int v, const UnitTable& units) {
  switch (kind) {
    case NodeLoadKind::Point: return v == 0 ? units.ForceToDisplay : units.MomentToDisplay;
    case NodeLoadKind::Displacement: return units.LengthToDisplay;
    case NodeLoadKind::Line: return units.LineLoadToDisplay;
    // A strut spring is a force per length and so shares the line-load factor; a rotational spring
    // is a moment per radian, and the radian needs no conversion.
    case NodeLoadKind::Strut: return v == 0 ? units.LineLoadToDisplay : units.MomentToDisplay;
  }
  return 1.0;
}

double NodeLoadFromDisplay(NodeLoadKind kind, int v, const UnitTable& units) {
  switch (kind) {
    case NodeLoadKind::Point: return v == 0 ? units.ForceFromDisplay : units.MomentFromDisplay;
    case NodeLoadKind::Displacement: return units.LengthFromDisplay;
    case NodeLoadKind::Line: return units.LineLoadFromDisplay;
    case NodeLoadKind::Strut: return v == 0 ? units.LineLoadFromDisplay : units.MomentFromDisplay;
  }
  return 1.0;
}

double NodeLoadValueFromCell(NodeLoadKind kind, int v, double cell, double source,
                             const UnitTable& units) {
  // An untouched cell returns the stored number exactly, so opening and closing a table causes no
  // rounding drift. With a factor of 3.28084, a stored 2 shows as 6.56168 and comes back as 2,
  // while a typed 7 is converted. The exact comparison works because the same product is formed
  // again, so the cell must have been filled with that factor.
  if (cell == source * NodeLoadToDisplay(kind, v, units)) return source;
  return cell * NodeLoadFromDisplay(kind, v, units);
}

std::vector<std::string> NodeLoadHeadings(NodeLoadKind kind, const UnitTable& units) {
  std::vector<std::string> h = {"Node", "Depth (" + Unit(units.LengthLabel) + ")"};
  switch (kind) {
    case NodeLoadKind::Point:
      h.push_back("Force (" + Unit(units.ForceLabel) + ")");
      h.push_back("Moment (" + Unit(units.MomentLabel) + ")");
      break;
    case NodeLoadKind::Displacement:
      h.push_back("Lateral Displacement (" + Unit(units.LengthLabel) + ")");
      break;
    case NodeLoadKind::Line:
      h.push_back("Lateral Line Loads (" + Unit(units.LineLoadLabel) + ")");
      break;
    case NodeLoadKind::Strut:
      h.push_back("Strut Spring (" + Unit(units.LineLoadLabel) + ")");
      h.push_back("Rotational Spring (" + Unit(units.MomentLabel) + "/rad)");
      break;
  }
  return h;
}

std::vector<std::string> NodeItems(int nodeCount) {
  std::vector<std::string> items;
  // The count must not be negative, as the cast would turn it into a huge size; PileNodeCount
  // gives at least 1.
  items.reserve(static_cast<std::size_t>(nodeCount));
  // The format pads to three characters, so node 7 has two blanks in front. NodeTakenMessage trims
  // them for its sentence.
  for (int k = 1; k <= nodeCount; ++k) items.push_back(IntegerToString(k, "(I3)"));
  return items;
}

NodeLoadButtons NodeLoadButtonStates(NodeLoadKind kind, int rows, int nodeCount) {
  NodeLoadButtons b;
  b.Delete = rows > NodeLoadFamilyOf(kind).MinRows ? 1 : 2;
  // A node takes one row, so there is room for a new row while there are fewer rows than nodes.
  b.Add = rows < nodeCount ? 1 : 2;
  return b;
}

// With rows on nodes 1, 2 and 4 the answer is 3; 0 means that every node up to nodeCount is taken.
int LowestFreeNode(const std::vector<NodeLoadRow>& rows, int nodeCount) {
  for (int k = 1; k <= nodeCount; ++k) {
    bool held = false;
    for (const NodeLoadRow& r : rows) held = held || r.Node == k;
    if (!held) return k;
  }
  return 0;
}

void SortNodeLoadRows(std::vector<NodeLoadRow>& rows) {
  // A stable sort keeps rows on the same node in the order they were entered.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const NodeLoadRow& a, const NodeLoadRow& b) { return a.Node < b.Node; });
}

std::string NodeTakenMessage(NodeLoadKind kind, const std::vector<NodeLoadRow>& rows, int row,
                             int node) {
  // The edited row is skipped, otherwise choosing its present node again would be refused. Here
  // row counts from 0.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (i != row && rows[static_cast<std::size_t>(i)].Node == node)
      return "The selected node " + std::string(TrimBlanks(IntegerToString(node, "(I3)"))) +
             NodeLoadFamilyOf(kind).NodeTaken;
  return {};
}

std::string SharedNodeMessage(NodeLoadKind kind, const std::vector<NodeLoadRow>& rows) {
  const char* what = "point load";
  switch (kind) {
    case NodeLoadKind::Point: break;
    case NodeLoadKind::Displacement: what = "displacement load"; break;
    case NodeLoadKind::Line: what = "line load"; break;
    case NodeLoadKind::Strut: what = "strut and rotational spring"; break;
  }
  std::string text;
  // Marks rows already listed in a group, so that each shared node is reported once.
  std::vector<bool> named(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (named[i]) continue;
    std::vector<std::size_t> same = {i};
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[j].Node == rows[i].Node) same.push_back(j);
    if (same.size() < 2) continue;
    std::string list;
    for (std::size_t k = 0; k < same.size(); ++k) {
      named[same[k]] = true;
      // Nodes 5, 7, 5, 5 give "Rows 1, 3 and 4": commas between, "and" before the last, and row
      // numbers counted from 1.
      list += (k == 0 ? "" : (k + 1 == same.size() ? " and " : ", ")) + std::to_string(same[k] + 1);
    }
    text += "Rows " + list + " stand at the same node, " + std::to_string(rows[i].Node) + ".\r\n";
  }
  if (text.empty()) return {};
  return text + "A node takes one " + what +
         ": give each of these rows a node of its own, or delete the extra rows.";
}

std::string CheckNodeLoadRows(NodeLoadKind kind, const std::vector<NodeLoadRow>& rows) {
  // Negative point loads, displacements and line loads are accepted, as their sign gives the
  // direction; a stiffness has none.
  if (kind != NodeLoadKind::Strut) return {};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string row = std::to_string(i + 1);
    // Stops at the first negative value, so the user hears of one row at a time, with its strut
    // spring tested before its rotational spring.
    if (rows[i].Values[0] < 0.0)
      return "The strut spring of row " + row +
             " is negative. A strut spring must be zero or positive.";
    if (rows[i].Values[1] < 0.0)
      return "The rotational spring of row " + row +
             " is negative. A rotational spring must be zero or positive.";
  }
  return {};
}

}  // namespace quelmar
