// A chart's key set in columns: every entry listed at or above the floor
// where that fits, an entry and the line under it never split between two
// columns, no two entries on one row of a column, every row and column
// inside the key; where the floor holds too few, the first entries in order
// and the last row left for the line that says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "results/plots/core/key_columns.h"

namespace quelmar {
namespace {

// A key of the multiple-load-case chart's proportions: 0.325 across,
// 0.875 high, a line 0.05 high and a label 0.2 wide at scale 1.
KeyColumnsRoom Room(double floorScale) {
  KeyColumnsRoom r;
  r.Width = 0.325;
  r.Height = 0.875;
  r.LineHeight = 0.05;
  r.EntryStart = 0.05;
  r.TextWidth = 0.2;
  r.MostScale = 1.0;
  r.FloorScale = floorScale;
  return r;
}

TEST(KeyColumns, EveryEntryInItsOwnRowsInsideTheKey) {
  struct Case {
    const char* name;
    std::vector<int> lines;
    double floorScale;
    int columns;  // expected
    bool complete;
    double widthFloor = 0.0;
    // The key's size, where it is not the chart's.
    double width = 0.325, height = 0.875;
  };
  const std::vector<int> ten(10, 1), hundred(100, 1);
  std::vector<int> withMarks(100, 1);
  for (std::size_t i = 0; i < withMarks.size(); i += 3) withMarks[i] = 2;
  const std::vector<Case> cases = {
      {"ten entries: one column at the key's own size", ten, 0.13, 1, true},
      {"a hundred entries: columns at the floor or above", hundred, 0.13, 3, true},
      {"a hundred entries, a third with a line of marks", withMarks, 0.13, 3, true},
      {"a hundred entries on a key too small for them at the floor", hundred, 0.5, 2, false},
      // Wide enough for two columns, too low for three rows at the key's
      // own size in one: both hold the entries at that size, and the one
      // column keeps them together.
      {"three entries at the key's own size in one column or two",
       {1, 1, 1},
       0.13,
       1,
       true,
       0.0,
       0.6,
       0.3},
      // A tall, narrow picture: the rows' height would allow three columns
      // at 0.13, but the texts are written no narrower than 0.4 across.
      {"a hundred entries no narrower than the floor across", hundred, 0.13, 2, true, 0.4},
      {"the same on a key too small for them: one column", hundred, 0.5, 1, false, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyColumnsRoom room = Room(c.floorScale);
    room.Width = c.width;
    room.Height = c.height;
    room.WidthFloorScale = c.widthFloor;
    const KeyColumns k = LayOutKeyColumns(c.lines, room);
    EXPECT_EQ(k.Columns, c.columns);
    EXPECT_EQ(k.Complete, c.complete);
    EXPECT_GE(k.Scale, room.FloorScale);
    EXPECT_LE(k.Scale, room.MostScale);
    // Written across at the rows' scale, or at the floor across.
    EXPECT_EQ(k.WidthScale, std::max(k.Scale, c.widthFloor));
    // Columns side by side across the key, their texts inside their own.
    EXPECT_LE(k.Columns * (room.EntryStart + room.TextWidth * k.WidthScale), room.Width + 1e-12);
    // The rows of a column down the key's height, their spacing apart.
    EXPECT_LE(room.LineHeight * k.Scale * (1.0 + kKeyRowSpacing * (k.Rows - 1)),
              room.Height + 1e-12);
    ASSERT_EQ(k.Column.size(), k.Row.size());
    const std::size_t listed = k.Column.size();
    if (c.complete) {
      EXPECT_EQ(listed, c.lines.size());
    } else {
      EXPECT_LT(listed, c.lines.size());
    }
    // Each row of each column held by one entry at most, an entry's lines
    // in one column, in order down a column and then across.
    std::vector<std::vector<int>> held(static_cast<std::size_t>(k.Columns),
                                       std::vector<int>(static_cast<std::size_t>(k.Rows), -1));
    for (std::size_t i = 0; i < listed; ++i) {
      ASSERT_GE(k.Column[i], 0);
      ASSERT_LT(k.Column[i], k.Columns);
      ASSERT_GE(k.Row[i], 0);
      ASSERT_LE(k.Row[i] + c.lines[i], k.Rows) << "entry " << i + 1 << " runs out of its column";
      for (int r = k.Row[i]; r < k.Row[i] + c.lines[i]; ++r) {
        int& h = held[static_cast<std::size_t>(k.Column[i])][static_cast<std::size_t>(r)];
        EXPECT_EQ(h, -1) << "entries " << h + 1 << " and " << i + 1 << " share a row";
        h = static_cast<int>(i);
      }
      if (i > 0) {
        EXPECT_TRUE(k.Column[i] > k.Column[i - 1] ||
                    (k.Column[i] == k.Column[i - 1] && k.Row[i] > k.Row[i - 1]));
      }
    }
    // A key that lists only some keeps its last row for the line saying so.
    if (!c.complete) {
      EXPECT_EQ(held.back().back(), -1);
      EXPECT_GT(listed, 0u);
    }
  }
}

}  // namespace
}  // namespace quelmar
