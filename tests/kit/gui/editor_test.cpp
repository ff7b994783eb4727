// The editor window: positions count CR LF as two characters, lines keep
// their trailing blanks, and formats land on the characters they name.
#include <gtest/gtest.h>

#include <string>

#include "kit/base/kit_error.h"
#include "kit/gui/editor.h"
#include "kit/gui/editor_text.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"

namespace quelmar {
namespace {

// "ab  \r\ncd\r\n\r\nefg": positions 1 a, 2 b, 3-4 blanks, 5-6 CR LF, 7 c,
// 8 d, 9-10 CR LF, 11-12 the empty line's CR LF, 13 e, 14 f, 15 g.
const std::string kText = "ab  \r\ncd\r\n\r\nefg";

TEST(EditorText, PositionsCountCrLfAsTwo) {
  EXPECT_EQ(kit::EditLineCount(kText), 4);
  const int starts[] = {1, 7, 11, 13};
  for (int line = 1; line <= 4; ++line)
    EXPECT_EQ(kit::EditLinePosition(kText, line), starts[line - 1]);
  EXPECT_EQ(kit::EditLinePosition(kText, 5), 16);  // past the last line: length + 1
  const int lengths[] = {4, 2, 0, 3};              // without the break, trailing blanks kept
  for (int line = 1; line <= 4; ++line)
    EXPECT_EQ(kit::EditLineLength(kText, line), lengths[line - 1]);
  struct Case {
    int pos, line;
  } cases[] = {{1, 1},  {4, 1},  {6, 1},  {7, 2},  {10, 2},
               {11, 3}, {12, 3}, {13, 4}, {15, 4}, {16, 4}};
  for (const Case& c : cases) EXPECT_EQ(kit::EditLineOfPosition(kText, c.pos), c.line) << c.pos;
  // A break that ends the text starts no line; text typed after it would.
  EXPECT_EQ(kit::EditLineCount("x\r\n"), 1);
  EXPECT_EQ(kit::EditLineOfPosition("x\r\n", 4), 2);
  EXPECT_EQ(kit::EditLineCount(""), 0);
  EXPECT_EQ(kit::EditLinePosition("", 1), 1);
  // In the widget each break is one character: position 13 ("e") is the
  // 10th character there (a, b, 2 blanks, break, c, d, break, break).
  EXPECT_EQ(kit::EditWidgetPosition(kText, 13), 9);
  EXPECT_EQ(kit::EditWidgetPosition(kText, 7), 5);
}

TEST(EditorText, InsertingLines) {
  EXPECT_EQ(kit::EditInsertLine(kText, 0, "top "), "top \r\n" + kText);
  EXPECT_EQ(kit::EditInsertLine(kText, 2, "mid"), "ab  \r\ncd\r\nmid\r\n\r\nefg");
  // After the last line, which has no break yet: it gets one first.
  EXPECT_EQ(kit::EditInsertLine(kText, 4, "end"), kText + "\r\nend\r\n");
  EXPECT_EQ(kit::EditInsertLine("", 0, "only"), "only\r\n");
  EXPECT_EQ(kit::EditInsertAt("abc", 2, "XY"), "aXYbc");
  EXPECT_EQ(kit::EditInsertAt("abc", 99, "!"), "abc!");
}

class EditorTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    int h = 0;
    WindowOpenChild(h, 0, 500, 300, "Output");
    WEditFile("", kEditNewText, 0, 0, 4, 10);
    ASSERT_EQ(InfoError(), 0);
    window_ = h;
  }
  int window_ = 0;
};

TEST_F(EditorTest, TheWindowKeepsTheTextAndItsPositions) {
  WEditPutText(kText);
  EXPECT_EQ(KitTest::EditorText(window_), kText);
  EXPECT_EQ(WEditInfo(1), 4);
  int pos = 0, line = 0;
  WEditPos(2, 4, pos);
  EXPECT_EQ(pos, 13);
  WEditPos(1, 9, line);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(WEditLineLength(1), 4);
  WEditLinePut(1, "  inserted  ");
  EXPECT_EQ(KitTest::EditorText(window_), "ab  \r\n  inserted  \r\ncd\r\n\r\nefg");
  WEditPutTextPart("XY", 3);
  EXPECT_EQ(KitTest::EditorText(window_).substr(0, 6), "abXY  ");
}

TEST_F(EditorTest, FormatsLandOnTheNamedCharacters) {
  WEditPutText(kText);
  // Positions 7-8 are "cd": bold and red; the rest stays plain.
  WEditFormatText(7, 8, 1, 0, -1, 255);
  EXPECT_EQ(KitTest::EditorFormat(window_, 7), 1);
  EXPECT_EQ(KitTest::EditorFormat(window_, 8), 1);
  EXPECT_EQ(KitTest::EditorColour(window_, 8, 1), 255);
  EXPECT_EQ(KitTest::EditorFormat(window_, 13), 0);
  EXPECT_EQ(KitTest::EditorFormat(window_, 4), 0);
  // -1 keeps: underlining "c" leaves it bold.
  WEditFormatText(7, 7, -1, 1);
  EXPECT_EQ(KitTest::EditorFormat(window_, 7), 3);
  // A range past the end formats the text appended next, up to its end:
  // positions 16-18 of the appended "hijk" (h, i, j), not k.
  WEditFormatText(16, 18, -1, -1, 1);
  WEditPutTextPart("hijk", 16);
  EXPECT_EQ(KitTest::EditorFormat(window_, 16), 4);
  EXPECT_EQ(KitTest::EditorFormat(window_, 18), 4);
  EXPECT_EQ(KitTest::EditorFormat(window_, 19), 0);
  EXPECT_EQ(KitTest::EditorFormat(window_, 15), 0);
}

}  // namespace
}  // namespace quelmar
