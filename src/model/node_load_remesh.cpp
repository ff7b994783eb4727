#include "model/node_load_remesh.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "kit/base/cp1252.h"
#include "model/boundary_lookup.h"
#include "model/input_value_rules.h"
#include "model/pile_mesh.h"

namespace quelmar {

namespace {

// The mesh generator merges depths closer than this: depths (and gaps)
// that close are the same, so no rounding of the mesh sums picks a node.
constexpr double kDepthTolerance = 1.0e-8;  // m

struct Mesh {
  const NodeTable& Depths;
  int Nodes;
  double Depth(int node) const { return Depths(node - 1); }
};

// The node (1-based) of `mesh` nearest `depth`; of two equally near, the upper.
int NearestNode(const Mesh& mesh, double depth) {
  int best = 1;
  double bestGap = std::fabs(mesh.Depth(1) - depth);
  for (int k = 2; k <= mesh.Nodes; ++k) {
    const double gap = std::fabs(mesh.Depth(k) - depth);
    if (gap < bestGap - kDepthTolerance) {
      best = k;
      bestGap = gap;
    }
  }
  return best;
}

// One row on its way: where it stood and where it goes (0: removed).
template <class Record>
struct Moving {
  int Row = 0;  // 1-based, before the move
  double Depth = 0.0;
  bool BelowTip = false;
  int Nearest = 0;
  int Node = 0;
  NodeLoadDisplacement Why = NodeLoadDisplacement::kBelowTip;
  Record Data{};
};

// Puts `rows` (in depth order) on the nodes lo..hi of `mesh`, one node each
// and in depth order: first as many rows as those nodes can take, then as
// many as can on their nearest node, then the least movement. Movement is
// counted in whole micrometres, so that no rounding of the mesh decides
// between two equal choices; of equal choices the upper node wins. A row
// left without a node gets node 0 and `removed`.
template <class Record>
void AssignInDepthOrder(const std::vector<Moving<Record>*>& rows, const Mesh& mesh, int lo, int hi,
                        NodeLoadDisplacement removed) {
  constexpr long long kDropped = 100000000000000LL;  // above every sum below
  constexpr long long kOffNearest = 100000000000LL;  // above every sum of movements
  const int m = static_cast<int>(rows.size());
  const int k = std::max(hi - lo + 1, 0);
  const auto at = [k](int i, int j) { return static_cast<std::size_t>(i) * (k + 1) + j; };
  // cost[i, j]: the first i rows on the first j nodes; how[i, j]: 0 node j
  // left free, 1 row i on node j, 2 row i removed.
  std::vector<long long> cost(static_cast<std::size_t>(m + 1) * (k + 1), 0);
  std::vector<char> how(cost.size(), 0);
  for (int i = 1; i <= m; ++i) {
    cost[at(i, 0)] = cost[at(i - 1, 0)] + kDropped;
    how[at(i, 0)] = 2;
    const Moving<Record>& r = *rows[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= k; ++j) {
      const int node = lo + j - 1;
      long long best = cost[at(i, j - 1)];
      char choice = 0;
      const long long moved = std::llround(std::fabs(mesh.Depth(node) - r.Depth) * 1.0e6) +
                              (node == r.Nearest ? 0 : kOffNearest);
      if (cost[at(i - 1, j - 1)] + moved < best) {
        best = cost[at(i - 1, j - 1)] + moved;
        choice = 1;
      }
      if (cost[at(i - 1, j)] + kDropped < best) {
        best = cost[at(i - 1, j)] + kDropped;
        choice = 2;
      }
      cost[at(i, j)] = best;
      how[at(i, j)] = choice;
    }
  }
  for (int i = m, j = k; i > 0;) {
    Moving<Record>& r = *rows[static_cast<std::size_t>(i - 1)];
    const char choice = how[at(i, j)];
    if (choice == 0) {
      --j;
    } else if (choice == 1) {
      r.Node = lo + j - 1;
      --i;
      --j;
    } else {
      r.Node = 0;
      r.Why = removed;
      --i;
    }
  }
}

// A line load: its first and last rows mark the range it covers and go to
// the nodes nearest their depths; the rows between them take the nodes
// inside that range, and a row left without one is removed rather than
// moved outside the range.
template <class Record>
void AssignLineLoad(const std::vector<Moving<Record>*>& rows, const Mesh& mesh) {
  Moving<Record>& first = *rows.front();
  Moving<Record>& last = *rows.back();
  first.Node = first.Nearest;
  last.Node = last.Nearest;
  if (last.Node <= first.Node) {  // the range is shorter than the elements
    if (first.Node < mesh.Nodes) {
      last.Node = first.Node + 1;
    } else {
      first.Node = mesh.Nodes - 1;
      last.Node = mesh.Nodes;
    }
  }
  const std::vector<Moving<Record>*> between(rows.begin() + 1, rows.end() - 1);
  AssignInDepthOrder(between, mesh, first.Node + 1, last.Node - 1,
                     NodeLoadDisplacement::kLineLoadCrowded);
}

// Whether a row acts on the pile: a row of zeros (the rows of a new
// project) moves like the others but carries nothing to name.
bool Carries(const PointLoad& r) { return r.Force != 0.0 || r.Moment != 0.0; }
bool Carries(const DisplacementLoad& r) { return r.Displacement != 0.0; }
bool Carries(const LineLoad& r) { return r.Intensity != 0.0; }
bool Carries(const PileRestraint& r) {
  return r.StrutStiffness != 0.0 || r.RotationalStiffness != 0.0;
}

// Moves the rows of `table` from the mesh `old` to the mesh `now`. Rows
// that share a node of `old` move as one: a table that held two rows on a
// node holds them so on the new mesh, at their depth, for the run to name
// and the dialog to mend, rather than one of them moved to another node.
// With `keepOutside`, a row naming no node of `old` keeps its number (the
// run names it), before or after the others as it lay above or below them.
template <class Table>
void MoveRows(Table& table, NodeLoadTableKind kind, const Mesh& old, const Mesh& now, double tip,
              double tipTolerance, NodeLoadRemeshReport& report, bool keepOutside = false) {
  using Record = std::decay_t<decltype(table(1))>;
  const int n = std::clamp(table.Count, 0, Table::kCapacity);
  // A zero row of a line load shapes the load between its neighbours: only
  // a line load that is zero throughout carries nothing.
  bool lineLoadCarries = false;
  for (int i = 1; i <= n; ++i) lineLoadCarries = lineLoadCarries || Carries(table(i));
  std::vector<Record> above, below;  // kept, naming no node of `old`
  std::vector<Moving<Record>> rows;
  for (int i = 1; i <= n; ++i) {
    const int node = table(i).Node;
    if (keepOutside && (node < 1 || node > old.Nodes)) {
      (node < 1 ? above : below).push_back(table(i));
      continue;
    }
    Moving<Record> r;
    r.Row = i;
    r.Data = table(i);
    r.Depth = old.Depth(std::clamp(node, 1, old.Nodes));
    r.BelowTip = r.Depth > tip && !IsOnMeshBoundary(r.Depth, tip, tipTolerance);
    r.Nearest = NearestNode(now, r.Depth);
    rows.push_back(r);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Moving<Record>& a, const Moving<Record>& b) {
    return a.Depth < b.Depth || (a.Depth == b.Depth && a.Data.Node < b.Data.Node);
  });
  // The first row on each node of `old` is placed; the others follow it.
  std::vector<Moving<Record>*> placed;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (i == 0 || rows[i].Data.Node != rows[i - 1].Data.Node) placed.push_back(&rows[i]);
  if (kind == NodeLoadTableKind::kLineLoads && placed.size() >= 2 && now.Nodes >= 2) {
    AssignLineLoad(placed, now);
  } else {
    AssignInDepthOrder(placed, now, 1, now.Nodes, NodeLoadDisplacement::kNoNodeLeft);
  }
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].Data.Node != rows[i - 1].Data.Node) continue;
    rows[i].Node = rows[i - 1].Node;
    rows[i].Why = rows[i - 1].Why;
  }

  std::vector<DisplacedNodeLoadRow> named;
  int count = 0;
  for (const Record& r : above) table(++count) = r;
  for (Moving<Record>& r : rows) {
    if (r.Node != 0) {
      r.Data.Node = r.Node;
      table(++count) = r.Data;
      if (r.BelowTip)
        r.Why = NodeLoadDisplacement::kBelowTip;
      else if (r.Node != r.Nearest)
        r.Why = NodeLoadDisplacement::kNodeShared;
      else
        continue;
    }
    const bool carries = kind == NodeLoadTableKind::kLineLoads ? lineLoadCarries : Carries(r.Data);
    if (!carries) continue;
    named.push_back({kind, r.Row, r.Depth, r.Node, r.Node == 0 ? 0.0 : now.Depth(r.Node), r.Why});
  }
  for (const Record& r : below) table(++count) = r;
  table.Count = count;
  std::sort(
      named.begin(), named.end(),
      [](const DisplacedNodeLoadRow& a, const DisplacedNodeLoadRow& b) { return a.Row < b.Row; });
  report.Rows.insert(report.Rows.end(), named.begin(), named.end());
}

// Every table from the mesh `old` to the mesh `now`, of a pile of length
// `tip` whose mesh takes depths within `tipTolerance` of the tip for the tip.
void MoveTables(NodeLoadTables& t, const Mesh& old, const Mesh& now, double tip,
                double tipTolerance, NodeLoadRemeshReport& report, bool keepOutside = false) {
  MoveRows(t.PointLoads, NodeLoadTableKind::kPointLoads, old, now, tip, tipTolerance, report,
           keepOutside);
  MoveRows(t.DisplacementLoads, NodeLoadTableKind::kDisplacementLoads, old, now, tip, tipTolerance,
           report, keepOutside);
  MoveRows(t.LineLoads, NodeLoadTableKind::kLineLoads, old, now, tip, tipTolerance, report,
           keepOutside);
  MoveRows(t.Restraints, NodeLoadTableKind::kRestraints, old, now, tip, tipTolerance, report,
           keepOutside);
}

NodeLoadTables TablesOf(const ModelStore& store) {
  return {store.PointLoads, store.DisplacementLoads, store.LineLoads, store.Restraints};
}

void PutTables(const NodeLoadTables& t, ModelStore& store) {
  store.PointLoads = t.PointLoads;
  store.DisplacementLoads = t.DisplacementLoads;
  store.LineLoads = t.LineLoads;
  store.Restraints = t.Restraints;
}

// The earlier mesh of the store's pile, the one a file numbers its nodes on
// (FindFileMeshNodes): its element count, -1 when the file numbers on the
// store's own mesh.
int EarlierMesh(const ModelStore& store, NodeTable& depths) {
  FileMeshNodes file;
  if (!FindFileMeshNodes(store, file)) return -1;
  depths = file.Depth;
  return file.ElementCount;
}

// The rows of `t`, numbered on `from`, numbered on `to`, every table by
// one rule; a row that names no node of `from` keeps its number.
NodeLoadRemeshReport Renumber(NodeLoadTables& t, const Mesh& from, const Mesh& to, double tip,
                              double tipTolerance) {
  NodeLoadRemeshReport report;
  MoveTables(t, from, to, tip, tipTolerance, report, true);
  return report;
}

}  // namespace

NodeLoadRemeshReport MoveNodeLoadsToNewMesh(ModelStore& store, const NodeTable& oldDepths,
                                            int oldElementCount) {
  const Mesh old{oldDepths, std::clamp(oldElementCount + 1, 1, kMaxNodes)};
  const Mesh now{store.NodeDepths, std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes)};
  // The length the mesh is built from, not its last depth: no rounding of
  // the mesh decides whether a row stood below the tip.
  const double tip = SumOfSectionLengths(store.Sections);
  NodeLoadRemeshReport report;
  NodeLoadTables t = TablesOf(store);
  MoveTables(t, old, now, tip, MeshBoundaryTolerance(store), report);
  PutTables(t, store);
  return report;
}

NodeLoadRemeshReport NumberFileRowsOnMesh(ModelStore& store) {
  NodeTable earlier;
  const int n = EarlierMesh(store, earlier);
  if (n < 0) return {};
  const Mesh from{earlier, n + 1};
  const Mesh to{store.NodeDepths, store.Options.PileElementCount + 1};
  NodeLoadTables t = TablesOf(store);
  const NodeLoadRemeshReport report =
      Renumber(t, from, to, SumOfSectionLengths(store.Sections), MeshBoundaryTolerance(store));
  PutTables(t, store);
  return report;
}

NodeLoadTables FileRowsOfMesh(const ModelStore& store) {
  NodeLoadTables t = TablesOf(store);
  NodeTable earlier;
  const int n = EarlierMesh(store, earlier);
  if (n < 0) return t;
  const Mesh from{store.NodeDepths, store.Options.PileElementCount + 1};
  const Mesh to{earlier, n + 1};
  Renumber(t, from, to, SumOfSectionLengths(store.Sections), MeshBoundaryTolerance(store));
  return t;
}

NodeLoadRemeshReport RemeshKeepingNodeLoads(ModelStore& store) {
  const NodeTable oldDepths = store.NodeDepths;
  const int oldCount = store.Options.PileElementCount;
  ComputeNodeCoordinates(store);
  return MoveNodeLoadsToNewMesh(store, oldDepths, oldCount);
}

std::string DisplacedNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                      const UnitTable& units, const std::string& opening) {
  if (moved.Empty()) return {};
  const std::string unit = Utf8ToCp1252(units.LengthLabel.Trimmed());
  const auto length = [&](double metres) {
    return InputLimitText(metres * units.LengthToDisplay) + " " + unit;
  };
  const int tipNode = std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
  const std::string crlf = "\r\n";
  std::string m = opening +
                  " These rows of the loads along the pile could not keep their depths:" + crlf +
                  crlf;
  for (const DisplacedNodeLoadRow& r : moved.Rows) {
    std::string row;
    switch (r.Table) {
      case NodeLoadTableKind::kPointLoads: row = "Point load "; break;
      case NodeLoadTableKind::kDisplacementLoads: row = "Displacement load "; break;
      case NodeLoadTableKind::kLineLoads: row = "Line load "; break;
      case NodeLoadTableKind::kRestraints: row = "Strut and rotational spring "; break;
    }
    row += std::to_string(r.Row) + " at " + length(r.OldDepth) + ": ";
    const std::string node = "node " + std::to_string(r.NewNode) + " at " + length(r.NewDepth);
    if (r.Why == NodeLoadDisplacement::kNoNodeLeft)
      row += "removed (the new mesh has fewer nodes than the table has rows)";
    else if (r.Why == NodeLoadDisplacement::kLineLoadCrowded)
      row += "removed (no node of its own was left within the range of the line load)";
    else if (r.Why == NodeLoadDisplacement::kNodeShared)
      row += "moved to " + node + " (its nearest node holds another row)";
    else if (r.NewNode == tipNode)
      row += "moved to the pile tip, " + node;
    else
      row += "moved to " + node + ", the free node nearest the tip";
    m += row + "." + crlf;
  }
  m += crlf + "Please check the loads.";
  return m;
}

std::string SharedNodeRowsMessage(const ModelStore& store, const UnitTable& units) {
  const std::string unit = Utf8ToCp1252(units.LengthLabel.Trimmed());
  const int nodes = std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
  const std::string crlf = "\r\n";
  std::string lines;
  const auto name = [&](const auto& table, const char* row, const char* rows, const char* dialog) {
    const int n = std::clamp(table.Count, 0, std::decay_t<decltype(table)>::kCapacity);
    for (int i = 2; i <= n; ++i) {
      const int node = table(i).Node;
      if (node < 1 || node > nodes) continue;  // the run names a row off the mesh
      for (int j = 1; j < i; ++j) {
        if (table(j).Node != node) continue;
        lines += std::string(row) + " " + std::to_string(i) + " at " +
                 InputLimitText(store.NodeDepths(node - 1) * units.LengthToDisplay) + " " + unit +
                 ": on node " + std::to_string(node) + " with " + rows + " " + std::to_string(j) +
                 " (\"" + dialog + "\" mends it)." + crlf;
        break;
      }
    }
  };
  name(store.PointLoads, "Point load", "point load", "Define Point Loads");
  name(store.DisplacementLoads, "Displacement load", "displacement load",
       "Define Displacement Loads");
  name(store.LineLoads, "Line load", "line load", "Define Line Loads");
  name(store.Restraints, "Strut and rotational spring", "strut and rotational spring",
       "Define Struts and Rotational Springs");
  if (lines.empty()) return {};
  return "These rows of the loads along the pile stand on the node of another row of their "
         "table, and a node takes one row of each table: the analysis will not be carried out "
         "until one row of each such node is changed or deleted." +
         crlf + crlf + lines + crlf + "Please check the loads.";
}

std::string OpenedFileNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                       const UnitTable& units) {
  const int n = store.Options.PileElementCount;
  const std::string displaced = DisplacedNodeLoadsMessage(
      moved, store, units,
      "The pile's mesh takes boundaries of the project that lie closer together than a "
      "thousandth of its element length for one boundary, so it has " +
          std::to_string(n) + (n == 1 ? " element" : " elements") +
          " where the project file numbers its nodes on a mesh with a node on each of them.");
  const std::string shared = SharedNodeRowsMessage(store, units);
  if (displaced.empty() || shared.empty()) return displaced + shared;
  return displaced + "\r\n\r\n" + shared;
}

std::string RemeshedNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                     const UnitTable& units) {
  const int n = store.Options.PileElementCount;
  return DisplacedNodeLoadsMessage(
      moved, store, units,
      "The pile's mesh now has " + std::to_string(n) + (n == 1 ? " element." : " elements."));
}

}  // namespace quelmar
