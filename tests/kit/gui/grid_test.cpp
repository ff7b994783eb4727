// Grids: dialog 904 holds grid 1201, whose columns come from the column
// template 905: Depth (real, "(F8.2)", 0..1000), Count (integer), Name (text),
// Use (check box), Kind (combo: Clay, Sand), More (button "Edit"); at most 20
// rows, 3 at the start, row- and column-header clicks on (flags 0x6), row
// labels 30 pixels wide; the grid follows the dialog's size. Button 1202
// "Apply" sits under it.
#include <QApplication>
#include <QStyle>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grid_editor.h"
#include "kit/gui/grids.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"

namespace quelmar {
namespace {

constexpr int kDlg = 904;
constexpr int kGrid = 1201;
constexpr int kApply = 1202;
enum Col { kDepth = 1, kCount, kName, kUse, kKind, kMore };

class GridTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    WDialogLoad(kDlg);
    WDialogShow(kDialogModeless);
    KitTest::Drain();
    InfoError();
  }
  static std::string Text(int col, int row) { return KitTest::CellText(kDlg, kGrid, col, row); }
  static std::string Name(int row) {
    std::string s;
    WGridGetCellString(kGrid, kName, row, s);
    return s;
  }
};

TEST_F(GridTest, ColumnsComeFromTheTemplate) {
  EXPECT_EQ(KitTest::GridColumnCount(kDlg, kGrid), 6);  // the label makes no column
  const char* headings[] = {"Depth\rm", "Count", "Name", "Use", "Kind", "More"};
  for (int c = 1; c <= 6; ++c)
    EXPECT_EQ(KitTest::ColumnHeading(kDlg, kGrid, c), headings[c - 1]) << c;
  EXPECT_EQ(KitTest::ColumnHeading(kDlg, kGrid, 0), "No");
  EXPECT_EQ(WInfoGrid(kGrid, 3), 3);
  EXPECT_EQ(KitTest::RowLabel(kDlg, kGrid, 3), "3");
  EXPECT_EQ(Text(kMore, 2), "");  // a button shows its label as a button
  std::string label;
  WGridGetCellString(kGrid, kMore, 2, label);
  EXPECT_EQ(label, "Edit");
  WGridLabelColumn(kGrid, kName, "Layer name");
  WGridLabelRow(kGrid, 2, "B");
  EXPECT_EQ(KitTest::ColumnHeading(kDlg, kGrid, kName), "Layer name");
  EXPECT_EQ(KitTest::RowLabel(kDlg, kGrid, 2), "B");
  // Codes do not override the template's kinds; the count grows and the
  // headings stay.
  const int types[] = {1, 1, 1, 1, 1, 1, 3};
  const int widths[] = {0, 0, 0, 0, 0, 0, 50};
  WGridColumns(kGrid, 7, types, widths);
  EXPECT_EQ(KitTest::GridColumnCount(kDlg, kGrid), 7);
  EXPECT_EQ(KitTest::ColumnHeading(kDlg, kGrid, kDepth), "Depth\rm");
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, kDepth, 2, "abc"));
  EXPECT_EQ(Text(kDepth, 2), "");  // still a real column: a text is refused
}

TEST_F(GridTest, CellsComeBackAsPut) {
  // 2.125 is exact in binary; "(F8.2)" rounds its tie away from zero: 2.13.
  WGridPutCellDouble(kGrid, kDepth, 1, 2.125);
  EXPECT_EQ(Text(kDepth, 1), "2.13");
  double x = 0.0;
  WGridGetCellDouble(kGrid, kDepth, 1, x);
  EXPECT_EQ(x, 2.125);
  WGridPutCellDouble(kGrid, kDepth, 2, 1.0 / 3.0, "(F8.3)");
  EXPECT_EQ(Text(kDepth, 2), "0.333");
  WGridGetCellDouble(kGrid, kDepth, 2, x);
  EXPECT_EQ(x, 1.0 / 3.0);
  WGridPutCellInteger(kGrid, kCount, 1, 7);
  EXPECT_EQ(Text(kCount, 1), "7");
  WGridPutCellString(kGrid, kName, 1, "Pile \"A\"   ");
  EXPECT_EQ(Name(1), "Pile \"A\"");
  int on = -1;
  WGridPutCellCheckBox(kGrid, kUse, 1, 1);
  WGridGetCellCheckBox(kGrid, kUse, 1, on);
  EXPECT_EQ(on, 1);
  std::vector<std::string> kinds = {"Clay  ", "Sand", "Rock"};
  const int perRow[] = {2, 0, 3};
  WGridPutMenu(kGrid, kKind, kinds, 3, perRow);
  int choice = -1;
  WGridGetCellMenu(kGrid, kKind, 1, choice);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(Text(kKind, 1), "Sand");
  EXPECT_EQ(Text(kKind, 3), "Rock");
  WGridPutCellOption(kGrid, kKind, 2, 1);
  EXPECT_EQ(Text(kKind, 2), "Clay");  // items shown trimmed
  WGridPutCellString(kGrid, kMore, 1, "Curve");
  WGridGetCellString(kGrid, kMore, 1, kinds[0]);
  EXPECT_EQ(kinds[0], "Curve ");  // filled to the text's length
  const double depths[] = {1.5, 2.5, 3.5};
  WGridPutDouble(kGrid, kDepth, depths, 3);
  EXPECT_EQ(Text(kDepth, 3), "3.50");
  WGridClearCell(kGrid, kDepth, 3);
  EXPECT_EQ(Text(kDepth, 3), "");
  WGridGetCellDouble(kGrid, kDepth, 3, x);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(InfoError(), 0);
  WGridPutCellDouble(kGrid, kDepth, 4, 1.0);  // row 4 does not exist
  EXPECT_EQ(InfoError(), kErrGridCell);
}

TEST_F(GridTest, ColoursAndStates) {
  // A cell colour beats a row colour, which beats a column colour.
  const int red = 255, green = 256 * 255, blue = 65536 * 255;
  WGridColourColumn(kGrid, kCount, -1, red);
  WGridColourRow(kGrid, 2, -1, green);
  WGridColourCell(kGrid, kCount, 2, 0, blue);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, kCount, 1, 2), red);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, kName, 2, 2), green);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, kCount, 2, 2), blue);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, kCount, 2, 1), 0);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, kName, 3, 2), -1);
  WGridColourCell(kGrid, kCount, 2, -1, -1);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, kCount, 2, 2), green);
  // Read-only and disabled cells refuse the user; hidden ones show nothing.
  WGridPutCellDouble(kGrid, kDepth, 1, 5.0);
  for (int state : {0, 2, 3}) {
    WGridStateCell(kGrid, kDepth, 1, state);
    EXPECT_EQ(KitTest::CellState(kDlg, kGrid, kDepth, 1), state);
    EXPECT_FALSE(KitTest::EditCell(kDlg, kGrid, kDepth, 1, "9"));
  }
  EXPECT_EQ(Text(kDepth, 1), "");  // hidden
  WGridStateCell(kGrid, kDepth, 1, 1);
  EXPECT_EQ(Text(kDepth, 1), "5.00");
  EXPECT_TRUE(KitTest::EditCell(kDlg, kGrid, kDepth, 1, "9"));
  // A read-only button or check box is inert.
  WGridStateCell(kGrid, kUse, 1, 2);
  EXPECT_FALSE(KitTest::ClickCell(kDlg, kGrid, kUse, 1));
}

TEST_F(GridTest, EditsRaisePackedFieldChanges) {
  EnableEventKind(kEventFieldChanged, 1);
  WGridSetCell(kGrid, kDepth, 1);  // the program's choice raises nothing
  EXPECT_TRUE(KitTest::Drain().empty());
  EXPECT_EQ(WInfoGrid(kGrid, 1), 1);
  EXPECT_EQ(WInfoGrid(kGrid, 2), 1);
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, kDepth, 2, "250.5"));
  auto events = KitTest::Drain();
  // A packed cell is column * 262144 + row: (1,1) is 262145, (1,2) 262146.
  // The focus moves, the value is committed, and Enter leaves the cell.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, kEventFieldChanged);
  EXPECT_EQ(events[0].msg.win, kDlg);
  EXPECT_EQ(events[0].msg.value2, kGrid);
  EXPECT_EQ(events[0].msg.value3, kGridSubFocusMoved);
  EXPECT_EQ(events[0].msg.x, 262145);
  EXPECT_EQ(events[0].msg.y, 262146);
  EXPECT_EQ(events[1].msg.value3, kGridSubCommitted);
  EXPECT_EQ(events[1].msg.x, 262146);
  EXPECT_EQ(events[1].msg.y, 262146);
  EXPECT_EQ(events[2].msg.value3, kGridSubFocusMoved);
  EXPECT_EQ(events[2].msg.x, 262146);
  EXPECT_EQ(events[2].msg.y, 262146);
  double x = 0.0;
  WGridGetCellDouble(kGrid, kDepth, 2, x);
  EXPECT_EQ(x, 250.5);
  // Refused entries revert without a commit: out of range, a fraction in
  // an integer column.
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, kDepth, 2, "2000"));
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, kCount, 2, "1.5"));
  for (const auto& e : KitTest::Drain()) EXPECT_NE(e.msg.value3, kGridSubCommitted);
  EXPECT_EQ(Text(kDepth, 2), "250.5");
  EXPECT_EQ(Text(kCount, 2), "");
  // Combo, check box and text commits.
  ASSERT_TRUE(KitTest::ChooseCell(kDlg, kGrid, kKind, 3, 2));
  ASSERT_TRUE(KitTest::ClickCell(kDlg, kGrid, kUse, 3));
  ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, kName, 3, "Sand layer"));
  std::vector<int> committed;
  for (const auto& e : KitTest::Drain())
    if (e.msg.value3 == kGridSubCommitted) committed.push_back(e.msg.x);
  EXPECT_EQ(committed,
            (std::vector<int>{kKind * 262144 + 3, kUse * 262144 + 3, kName * 262144 + 3}));
  int choice = 0, on = 0;
  WGridGetCellMenu(kGrid, kKind, 3, choice);
  WGridGetCellCheckBox(kGrid, kUse, 3, on);
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(on, 1);
  EXPECT_EQ(Name(3), "Sand layer");
  int col = 0, row = 0;
  WGridPosDecode(6 * 262144 + 262143, col, row);  // the largest row a packed cell holds
  EXPECT_EQ(col, 6);
  EXPECT_EQ(row, 262143);
}

// What the user typed reaches the program before the action that follows:
// Enter, a push button, the close box, a menu command or a tab change,
// whether or not Enter was pressed. (Dialog 901 holds tab control 1020 with
// pages 902 and 903; the frame's menu 30001 has "New", 40001.)
TEST_F(GridTest, AnEditIsCommittedBeforeTheNextAction) {
  EnableEventKind(kEventFieldChanged, 1);
  EnableEventKind(kEventTabChanged, 1);
  WindowOpen(0, -1, -1, 600, 400, 30001, 0, "Frame", -1);
  WDialogLoad(901);
  WDialogShow(kDialogModeless);
  WDialogSelect(kDlg);
  KitTest::Drain();
  WGridSetCell(kGrid, kName, 2);
  const int cell = kName * 262144 + 2;
  enum Then { kNothing, kButton, kCloseBox, kMenu, kTab };
  struct Case {
    const char* what;
    bool enter;
    Then then;
    const char* last;  // the event of what follows
  } cases[] = {{"Enter", true, kNothing, nullptr},
               {"Enter, then Apply at once", true, kButton, "button 1202"},
               {"Apply with the editor open", false, kButton, "button 1202"},
               {"the close box with the editor open", false, kCloseBox, "button 2"},
               {"a menu command with the editor open", false, kMenu, "menu 40001"},
               {"a tab change with the editor open", false, kTab, "tab 903"}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string typed = "Layer " + std::to_string(++n);
    ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, kName, 2, typed, c.enter)) << c.what;
    switch (c.then) {
      case kButton: ASSERT_TRUE(KitTest::Press(kDlg, kApply)); break;
      case kCloseBox: ASSERT_TRUE(KitTest::CloseBox(kDlg)); break;
      case kMenu: ASSERT_TRUE(KitTest::ChooseMenu(0, 40001)); break;
      case kTab: ASSERT_TRUE(KitTest::ChooseTab(901, 1020, 903)); break;
      case kNothing: break;
    }
    std::vector<std::string> seen;
    for (const auto& e : KitTest::Drain()) {
      if (e.kind == kEventFieldChanged && e.msg.x == cell && e.msg.y == cell)
        seen.push_back(e.msg.value3 == kGridSubCommitted ? "commit" : "left");
      else if (e.kind == kEventButton)
        seen.push_back("button " + std::to_string(e.msg.value1));
      else if (e.kind == kEventMenu)
        seen.push_back("menu " + std::to_string(e.msg.value1));
      else if (e.kind == kEventTabChanged)
        seen.push_back("tab " + std::to_string(e.msg.value2));
      else if (e.kind != kEventExpose && e.kind != kEventResize)
        seen.push_back("other " + std::to_string(e.kind));
    }
    std::vector<std::string> expected = {"commit", "left"};
    if (c.last != nullptr) expected.push_back(c.last);
    EXPECT_EQ(seen, expected) << c.what;
    EXPECT_EQ(Name(2), typed) << c.what;
    EXPECT_EQ(InfoError(), 0) << c.what;
  }
}

// Each column is as wide as the widest of its heading and what its cells
// show, never narrower than its template; the columns share out a wider
// window; the heading of the row labels is drawn in the corner.
TEST_F(GridTest, ColumnsFitWhatTheyShow) {
  // A cell draws its text 3 pixels in from each side.
  auto fits = [](int col, const std::string& text, bool heading) {
    return KitTest::ColumnWidth(kDlg, kGrid, col) >=
           KitTest::GridTextWidth(kDlg, kGrid, text, heading) + 6;
  };
  const std::string name = "A soft clay layer with a long name";
  WGridPutCellString(kGrid, kName, 1, name);
  WGridPutCellDouble(kGrid, kDepth, 2, -1.0734567e-3, "(ES14.4)");
  WGridLabelColumn(kGrid, kCount, "Number of\rsprings (kN/m/m)");
  KitTest::Drain();
  EXPECT_TRUE(fits(kName, name, false));
  EXPECT_TRUE(fits(kDepth, Text(kDepth, 2), false)) << Text(kDepth, 2);
  EXPECT_TRUE(fits(kCount, "springs (kN/m/m)", true));
  EXPECT_TRUE(fits(kMore, "Edit", false));
  // A shorter text gives the width back.
  const int wideName = KitTest::ColumnWidth(kDlg, kGrid, kName);
  WGridPutCellString(kGrid, kName, 1, "Clay");
  KitTest::Drain();
  EXPECT_LT(KitTest::ColumnWidth(kDlg, kGrid, kName), wideName);

  // The row labels: as wide as their heading, at least the 30 pixels given.
  EXPECT_GE(KitTest::ColumnWidth(kDlg, kGrid, 0), 30);
  EXPECT_TRUE(fits(0, "No", true));
  EXPECT_GT(KitTest::HeadingInk(kDlg, kGrid, 0), 0);  // "No" by default
  WGridLabelColumn(kGrid, 0, "Load Case 12");
  EXPECT_EQ(KitTest::ColumnHeading(kDlg, kGrid, 0), "Load Case 12");
  EXPECT_TRUE(fits(0, "Load Case 12", true));
  const int ink = KitTest::HeadingInk(kDlg, kGrid, 0);
  EXPECT_GT(ink, 0);
  WGridLabelColumn(kGrid, 0, " ");
  EXPECT_EQ(KitTest::HeadingInk(kDlg, kGrid, 0), 0);

  // A wider dialog widens the grid, and the columns fill it.
  auto total = [] {
    int sum = 0;
    for (int c = 1; c <= 6; ++c) sum += KitTest::ColumnWidth(kDlg, kGrid, c);
    return sum;
  };
  const int before = total();
  const int nameBefore = KitTest::ColumnWidth(kDlg, kGrid, kName);
  WDialogSizePos(900, 300);
  KitTest::Drain();
  const int wide = total();
  EXPECT_GT(wide, before);
  // With room the template's widths are the least: Use is 40 pixels wide there.
  EXPECT_GE(KitTest::ColumnWidth(kDlg, kGrid, kUse), 40);
  EXPECT_GT(KitTest::ColumnWidth(kDlg, kGrid, kName), nameBefore);
  WDialogSizePos(1000, 300);
  KitTest::Drain();
  EXPECT_EQ(total() - wide, 100);
}

// Short of room, a column gives back what its design width adds beyond its
// texts before the grid scrolls: the Name column is 90 pixels in the
// template, "Clay" needs far less; no text is cut to make room.
TEST_F(GridTest, ANarrowGridTakesBackTheDesignWidthsFirst) {
  auto fits = [](int col, const std::string& text, bool heading) {
    return KitTest::ColumnWidth(kDlg, kGrid, col) >=
           KitTest::GridTextWidth(kDlg, kGrid, text, heading) + 6;
  };
  WGridPutCellString(kGrid, kName, 1, "Clay");
  WDialogSizePos(1000, 300);
  KitTest::Drain();
  ASSERT_GE(KitTest::ColumnWidth(kDlg, kGrid, kName), 90);
  for (int width : {300, 150}) {
    WDialogSizePos(width, 300);
    KitTest::Drain();
    EXPECT_LT(KitTest::ColumnWidth(kDlg, kGrid, kName), 90) << width;
    EXPECT_TRUE(fits(kName, "Clay", false)) << width;
    EXPECT_TRUE(fits(kName, "Name", true)) << width;
    EXPECT_TRUE(fits(kMore, "Edit", false)) << width;
    EXPECT_TRUE(fits(kDepth, "m", true)) << width;
  }
  // Room again: the design's widths come back.
  WDialogSizePos(1000, 300);
  KitTest::Drain();
  EXPECT_GE(KitTest::ColumnWidth(kDlg, kGrid, kName), 90);
}

// Narrowing the dialog pixel by pixel from where the columns have room to
// spare down to where they scroll: while the columns' design widths hold
// more than the shortfall, the columns fill the grid exactly (no strip left
// empty on the right, no scrolling); past that, each column keeps what its
// texts need and the grid scrolls. A button showing the same text as a text
// cell is wider by both of the style's button margins.
TEST_F(GridTest, AGridAFewPixelsShortFillsItselfExactly) {
  const std::string label = "Edit the layer settings";
  WGridPutCellString(kGrid, kName, 1, label);
  WGridPutCellString(kGrid, kMore, 1, label);
  const int buttonMargin = QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin);
  auto total = [] {
    int sum = 0;
    for (int c = 1; c <= 6; ++c) sum += KitTest::ColumnWidth(kDlg, kGrid, c);
    return sum;
  };
  WDialogSizePos(1000, 300);
  KitTest::Drain();
  const int offset = 1000 - total();  // the dialog's width beyond the grid's room
  int filled = 0, scrolled = 0;
  for (int width = 1000; width >= 150; width -= 1) {
    WDialogSizePos(width, 300);
    KitTest::Drain();
    const int room = width - offset;
    const int sum = total();
    ASSERT_GE(sum, room) << "an empty strip at dialog width " << width;
    if (sum == room) {
      ++filled;
      ASSERT_EQ(KitTest::GridScrollRange(kDlg, kGrid, true), 0) << width;
    } else {
      ++scrolled;
    }
  }
  EXPECT_GT(filled, 0);
  EXPECT_GT(scrolled, 0);
  // At 150 pixels every column is down to what its texts need.
  EXPECT_EQ(KitTest::ColumnWidth(kDlg, kGrid, kMore) - KitTest::ColumnWidth(kDlg, kGrid, kName),
            2 * buttonMargin);
}

// The grid editor of a window takes the dialog grid's layout, its row
// labels' heading included, and fits its columns the same way.
TEST_F(GridTest, TheGridEditorFitsLikeADialogGrid) {
  WGridLabelColumn(kGrid, 0, "Layer No");
  int window = 0;
  WindowOpenChild(window, 0, 600, 300, "Layers");
  WGridEdit(kGrid, {}, 3, 0);
  ASSERT_EQ(InfoError(), 0);
  WGridRows(0, 2);
  const std::string name = "Stiff overconsolidated clay with gravel";
  WGridPutCellString(0, kName, 2, name);
  KitTest::Drain();
  EXPECT_GE(KitTest::ColumnWidth(window, 0, kName),
            KitTest::GridTextWidth(window, 0, name, false) + 6);
  EXPECT_EQ(KitTest::ColumnHeading(window, 0, 0), "Layer No");
  EXPECT_GE(KitTest::ColumnWidth(window, 0, 0),
            KitTest::GridTextWidth(window, 0, "Layer No", true) + 6);
  EXPECT_GT(KitTest::HeadingInk(window, 0, 0), 0);
}

TEST_F(GridTest, ButtonCellsAndHeaderClicksAreGridEvents) {
  ASSERT_TRUE(KitTest::ClickCell(kDlg, kGrid, kMore, 2));
  ASSERT_TRUE(KitTest::ClickHeader(kDlg, kGrid, 0, 3, false));
  ASSERT_TRUE(KitTest::ClickHeader(kDlg, kGrid, 0, 1, true));
  ASSERT_TRUE(KitTest::ClickHeader(kDlg, kGrid, kName, 0, false));
  struct Expect {
    int x, y, value2;
  } expected[] = {{kMore, 2, 0}, {0, 3, 0}, {0, 1, 2}, {kName, 0, 0}};
  std::vector<KitTest::Event> grid;
  for (const auto& e : KitTest::Drain())
    if (e.kind == kEventGrid) grid.push_back(e);
  ASSERT_EQ(grid.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(grid[k].msg.win, kDlg);
    EXPECT_EQ(grid[k].msg.value1, kGrid);
    EXPECT_EQ(grid[k].msg.x, expected[k].x) << k;
    EXPECT_EQ(grid[k].msg.y, expected[k].y) << k;
    EXPECT_EQ(grid[k].msg.value2, expected[k].value2) << k;
  }
}

TEST_F(GridTest, RowsMoveWhole) {
  const double depths[] = {3.0, 1.0 / 3.0, 2.0};
  WGridPutDouble(kGrid, kDepth, depths, 3);
  const char* names[] = {"c", "a", "b"};
  for (int r = 1; r <= 3; ++r) WGridPutCellString(kGrid, kName, r, names[r - 1]);
  WGridColourCell(kGrid, kName, 2, -1, 4242);
  WGridStateCell(kGrid, kCount, 2, 2);
  WGridSort(kGrid, kDepth, 1);
  // Ascending by depth: 1/3 ("a"), 2 ("b"), 3 ("c"); the cell's colour, its
  // row's state and the exact 1/3 travel with it.
  EXPECT_EQ(Name(1), "a");
  EXPECT_EQ(Name(2), "b");
  EXPECT_EQ(Name(3), "c");
  double x = 0.0;
  WGridGetCellDouble(kGrid, kDepth, 1, x);
  EXPECT_EQ(x, 1.0 / 3.0);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, kName, 1, 2), 4242);
  EXPECT_EQ(KitTest::CellState(kDlg, kGrid, kCount, 1), 2);
  // By text, stably: equal names keep their order (told apart by depth).
  WGridPutCellString(kGrid, kName, 3, "a");
  WGridSort(kGrid, kName, 1);
  WGridGetCellDouble(kGrid, kDepth, 2, x);
  EXPECT_EQ(Name(1), "a");
  EXPECT_EQ(Name(2), "a");
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(Name(3), "b");
  // Insert two rows before row 2: rows 2-3 are blank, old row 2 is row 4,
  // the labels count on.
  WGridInsertRows(kGrid, 2, 2);
  EXPECT_EQ(WInfoGrid(kGrid, 3), 5);
  EXPECT_EQ(Name(2), "");
  EXPECT_EQ(Name(4), "a");
  EXPECT_EQ(KitTest::RowLabel(kDlg, kGrid, 5), "5");
  WGridDeleteRows(kGrid, 2, 2);
  EXPECT_EQ(WInfoGrid(kGrid, 3), 3);
  EXPECT_EQ(Name(2), "a");
  // The count is capped at the maximum of 20.
  WGridRows(kGrid, 25);
  EXPECT_EQ(InfoError(), kErrGridCell);
  EXPECT_EQ(WInfoGrid(kGrid, 3), 20);
  WGridInsertRows(kGrid, 1, 1);
  EXPECT_EQ(WInfoGrid(kGrid, 3), 20);
  WGridRows(kGrid, 2);
  EXPECT_EQ(WInfoGrid(kGrid, 3), 2);
  EXPECT_EQ(Name(2), "a");  // cells kept
}

TEST_F(GridTest, SelectionAndCurrentCell) {
  WGridSetCell(kGrid, kName, 3);
  EXPECT_EQ(WInfoGrid(kGrid, 1), 3);
  EXPECT_EQ(WInfoGrid(kGrid, 2), kName);
  WGridSetSelection(kGrid, 1, 1, 2, 2);
  EXPECT_EQ(InfoError(), 0);
  WGridSetCell(kGrid, 9, 1);
  EXPECT_EQ(InfoError(), kErrGridCell);
  std::vector<std::string> seen;
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  EXPECT_EQ(WInfoGrid(4242, 3), 0);
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  EXPECT_EQ(InfoError(), kErrNoControl);
  EXPECT_EQ(seen, std::vector<std::string>{"dialog 904 has no control 4242"});
}

TEST_F(GridTest, CsvLayout) {
  WGridPutCellDouble(kGrid, kDepth, 1, 2.125);
  WGridPutCellInteger(kGrid, kCount, 1, 7);
  WGridPutCellString(kGrid, kName, 1, "Pile \"A\", east");
  WGridPutCellCheckBox(kGrid, kUse, 1, 1);
  std::vector<std::string> kinds = {"Clay", "Sand"};
  WGridPutMenu(kGrid, kKind, kinds, 2);
  WGridPutCellOption(kGrid, kKind, 1, 2);
  WGridPutCellDouble(kGrid, kDepth, 2, 250.5);
  WGridLabelRow(kGrid, 1, "Top");  // row labels are not written
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kit_gui_csv_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string file = (dir / "grid.csv").string();
  WGridSave(kGrid, file, 2);
  EXPECT_EQ(InfoError(), 0);
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  // The heading's line break becomes a blank; numbers as shown; texts and
  // combo items quoted with inner quotes doubled; check boxes 0 or 1; blank
  // cells empty; CR LF after every line.
  EXPECT_EQ(all.str(),
            "\"Depth m\",\"Count\",\"Name\",\"Use\",\"Kind\",\"More\"\r\n"
            "2.13,7,\"Pile \"\"A\"\", east\",1,\"Sand\",\"Edit\"\r\n"
            "250.50,,,0,,\"Edit\"\r\n"
            ",,,0,,\"Edit\"\r\n");
  WGridSave(kGrid, (dir / "no such folder" / "grid.csv").string(), 2);
  EXPECT_EQ(InfoError(), kErrWrite);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quelmar
