// The node-load family: free nodes, the node check, buttons, headings in
// both unit systems, the strut check and the rows shown for a shortened mesh.
#include "input/loads/core/node_load_tables.h"

#include <gtest/gtest.h>

#include "input/input_test_model.h"

namespace quelmar {
namespace {

const UnitTable kSi = testing::InputUnits(kUnitsSI);
const UnitTable kEnglish = testing::InputUnits(kUnitsEnglish);

// Keeps the nodes in the order given, so a test can pass unsorted or repeated ones; both values of
// each row are zero.
std::vector<NodeLoadRow> RowsAt(std::initializer_list<int> nodes) {
  std::vector<NodeLoadRow> rows;
  for (int n : nodes) rows.push_back({n, {0.0, 0.0}});
  return rows;
}

TEST(NodeLoadTables, AddTakesTheLowestFreeNode) {
  // The second argument is the number of nodes. The first gap wins, even below the rows present:
  // {2} gives 1, not 3. With all of 1 to 3 taken the answer is 0, which is no node number.
  EXPECT_EQ(LowestFreeNode(RowsAt({1, 2, 4}), 11), 3);
  EXPECT_EQ(LowestFreeNode(RowsAt({2}), 11), 1);
  EXPECT_EQ(LowestFreeNode(RowsAt({1, 2, 3}), 3), 0);
  auto rows = RowsAt({5, 2, 9});
  SortNodeLoadRows(rows);
  EXPECT_EQ(rows[0].Node, 2);
  EXPECT_EQ(rows[2].Node, 9);
}

TEST(NodeLoadTables, ButtonsAndMessagesPerFamily) {
  struct Case {
    NodeLoadKind kind;
    int rows;
    int nodes;
    int add;
    int del;
    const char* taken;
  };
  // Delete goes to 2 at a family's smallest row count: one row for point loads, two for line
  // loads, whereas two displacement rows may still lose one. Add goes to 2 once there are as many
  // rows as nodes, here 11 of 11 struts.
  const Case cases[] = {
      {NodeLoadKind::Point, 1, 11, 1, 2,
       "The selected node 1 for the point load input already exists"},
      {NodeLoadKind::Displacement, 2, 11, 1, 1,
       "The selected node 1 for the displacementload input already exists"},
      {NodeLoadKind::Line, 2, 11, 1, 2,
       "The selected node 1 for the line load input already exists"},
      {NodeLoadKind::Strut, 11, 11, 2, 1,
       "The selected node 1 for the point strut and rotation spring input already exists"},
  };
  for (const Case& c : cases) {
    const NodeLoadButtons b = NodeLoadButtonStates(c.kind, c.rows, c.nodes);
    EXPECT_EQ(b.Add, c.add);
    EXPECT_EQ(b.Delete, c.del);
    // The third argument is the row being changed, counted from 0, and the fourth the node picked
    // for it. Row index 1 may not take node 1, held by row index 0. Row index 0 picking node 1
    // keeps its own node, so the next line expects no message.
    EXPECT_EQ(NodeTakenMessage(c.kind, RowsAt({1, 2}), 1, 1), c.taken);
    EXPECT_EQ(NodeTakenMessage(c.kind, RowsAt({1, 2}), 0, 1), "");
  }
  EXPECT_EQ(std::string(NodeLoadFamilyOf(NodeLoadKind::Point).BoxTitle), "Create Point Loads");
  EXPECT_EQ(NodeLoadFamilyOfDialog(168)->Kind, NodeLoadKind::Strut);
}

TEST(NodeLoadTables, UnitsAndExactValues) {
  EXPECT_EQ(NodeLoadHeadings(NodeLoadKind::Point, kEnglish),
            (std::vector<std::string>{"Node", "Depth (ft)", "Force (kip)", "Moment (kip.ft)"}));
  // Headings 0 and 1 are node and depth, so index 2 is the first value column and index 3 the
  // second.
  EXPECT_EQ(NodeLoadHeadings(NodeLoadKind::Strut, kSi)[3], "Rotational Spring (kN.m/rad)");
  EXPECT_EQ(NodeLoadHeadings(NodeLoadKind::Line, kSi)[2], "Lateral Line Loads (kN/m)");
  EXPECT_DOUBLE_EQ(4.4482216152605 * NodeLoadToDisplay(NodeLoadKind::Point, 0, kEnglish), 1.0);
  // The arguments after the column are the cell's value and the stored one. A cell of 1 kip over a
  // stored 0 counts as typed and is converted to kN.
  EXPECT_EQ(NodeLoadValueFromCell(NodeLoadKind::Point, 0, 1.0, 0.0, kEnglish), 4.4482216152605);
  const double stored = 1.234567890123;
  const double shown = stored * NodeLoadToDisplay(NodeLoadKind::Line, 0, kEnglish);
  // The cell still shows the stored value, so that value comes back bit for bit. Converting to
  // kip/ft and back could change its last digits, hence EXPECT_EQ.
  EXPECT_EQ(NodeLoadValueFromCell(NodeLoadKind::Line, 0, shown, stored, kEnglish), stored);
  // In a list of 301 nodes the first number is padded with blanks to three characters.
  EXPECT_EQ(NodeItems(301)[0], "  1");
}

// Every value column in English units: one display unit in SI (kip 4.4482216152605 kN,
// ft 0.3048 m) shows as 1 and is read back as that SI value. A strut spring
// is a force per length, like a line load, not a force.
TEST(NodeLoadTables, EveryColumnConvertsWithItsOwnQuantity) {
  // 1 kip.ft is about 1.3558 kN.m and 1 kip/ft about 14.594 kN/m, so a column converted with
  // another column's quantity misses by far more than the tolerance.
  const double kip = 4.4482216152605, foot = 0.3048;
  const struct {
    NodeLoadKind kind;
    int column;
    double oneUnitInSi;
    const char* heading;
  } cases[] = {
      {NodeLoadKind::Point, 0, kip, "Force (kip)"},
      {NodeLoadKind::Point, 1, kip * foot, "Moment (kip.ft)"},
      {NodeLoadKind::Displacement, 0, foot, "Lateral Displacement (ft)"},
      {NodeLoadKind::Line, 0, kip / foot, "Lateral Line Loads (kip/ft)"},
      {NodeLoadKind::Strut, 0, kip / foot, "Strut Spring (kip/ft)"},
      {NodeLoadKind::Strut, 1, kip * foot, "Rotational Spring (kip.ft/rad)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    // Skips the node and depth headings: value column 0 is heading 2.
    EXPECT_EQ(NodeLoadHeadings(c.kind, kEnglish)[static_cast<std::size_t>(2 + c.column)],
              c.heading);
    // The factors to and from display are checked apart, each against the SI size of one unit, so
    // an error in one cannot cancel an error in the other.
    EXPECT_NEAR(c.oneUnitInSi * NodeLoadToDisplay(c.kind, c.column, kEnglish), 1.0, 1e-12);
    EXPECT_NEAR(NodeLoadFromDisplay(c.kind, c.column, kEnglish), c.oneUnitInSi,
                1e-12 * c.oneUnitInSi);
    // In SI both factors must be exactly 1, so that showing and reading back changes no digit.
    EXPECT_EQ(NodeLoadToDisplay(c.kind, c.column, kSi), 1.0);
    EXPECT_EQ(NodeLoadFromDisplay(c.kind, c.column, kSi), 1.0);
  }
}

TEST(NodeLoadTables, StrutsAndSpringsMustNotBeNegative) {
  // Only the second value of the second row is negative; the 5.0 beside it is allowed, so the
  // message must name the rotational spring.
  std::vector<NodeLoadRow> rows = {{1, {0.0, 0.0}}, {2, {5.0, -1.0}}};
  EXPECT_EQ(
      CheckNodeLoadRows(NodeLoadKind::Strut, rows),
      "The rotational spring of row 2 is negative. A rotational spring must be zero or positive.");
  // Now the first value is the negative one, and the message must change to the strut spring. Rows
  // are counted from 1 in the text.
  rows[1].Values = {-1.0, 0.0};
  EXPECT_NE(CheckNodeLoadRows(NodeLoadKind::Strut, rows).find("strut spring of row 2"),
            std::string::npos);
  // The same rows pass as point loads, because a force or moment may have either sign.
  EXPECT_EQ(CheckNodeLoadRows(NodeLoadKind::Point, rows), "");
}

// Nothing moves silently: a node beyond the tip shows as the tip, and two
// rows on one node show so, for Apply to name them.
TEST(NodeLoadTables, RowsShowAsStoredAndSharedNodesAreNamed) {
  auto store = testing::NewInputModel();
  // Ten elements have eleven nodes, so the tip is node 11 and the stored node 40 lies beyond it.
  store->Options.PileElementCount = 10;
  store->PointLoads.Count = 4;
  store->PointLoads(1).Node = 11;
  store->PointLoads(2).Node = 40;
  store->PointLoads(3).Node = 3;
  store->PointLoads(4).Node = 3;
  // The rows come in stored order, not sorted by node, so row numbers in a message match what the
  // user sees.
  const auto rows = NodeLoadRowsToShow(*store, NodeLoadKind::Point);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Node, 11);
  EXPECT_EQ(rows[1].Node, 11);
  EXPECT_EQ(rows[2].Node, 3);
  EXPECT_EQ(rows[3].Node, 3);
  // Groups are named by their first row, so node 11 comes before node 3. Row 2 counts as sharing
  // node 11 because of the node it shows, not the 40 stored for it.
  EXPECT_EQ(SharedNodeMessage(NodeLoadKind::Point, rows),
            "Rows 1 and 2 stand at the same node, 11.\r\nRows 3 and 4 stand at the same node, "
            "3.\r\nA node takes one point load: give each of these rows a node of its own, or "
            "delete the extra rows.");
  // The rows of a group need not be neighbours: row 2 stands between rows 1 and 3 at a node of its
  // own and is left out.
  const std::vector<NodeLoadRow> three = {{5, {}}, {2, {}}, {5, {}}, {5, {}}};
  EXPECT_NE(SharedNodeMessage(NodeLoadKind::Line, three)
                .find("Rows 1, 3 and 4 stand at the same "
                      "node, 5.\r\nA node takes one line "
                      "load"),
            std::string::npos);
  // An empty text means that no two rows share a node.
  EXPECT_EQ(SharedNodeMessage(NodeLoadKind::Strut, {{1, {}}, {2, {}}}), "");
}

}  // namespace
}  // namespace quelmar
