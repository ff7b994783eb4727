// The extra-settings text of a dialog template.
#include <gtest/gtest.h>

#include "kit/gui/extra_settings.h"

namespace quelmar::kit {
namespace {

// Parses dialog-template settings and checks the structure returned. Bracketed headings choose the
// section, and field, grid and resize lines are stored in maps under the id that starts them. A
// line that cannot be understood is reported in problems while parsing goes on with the next.
// Colour tokens, which the field settings also use, are tested on their own at the end.
TEST(ExtraSettings, EveryKeyIsRead) {
  ExtraSettings s = ParseExtraSettings(
      "# comment\r\n"
      "[Dialog]\r\n"
      "graphics 1031\r\n"
      "doubleclick 1712 1148\r\n"
      "[Fields]\n"
      "1433 range 0 1.79E+308\n"
      "1433 format (F15.3)\n"
      "1434 type integer\n"
      "1638 colour 0,64,128 -1\n"
      "1530 font bold fixed size 9\n"
      "1225 state 2\n"
      "1225 length 2048\n"
      "1712 item <<Open more files>>\n"
      "1712 item   two  words \n"
      "1555 tab 223\n"
      "1555 tab 228\n"
      "1223 progress 0 100\n"
      "1201 heading Depth\\rm\n"
      "[Grids]\n"
      "1425 columns 172\n"
      "1425 rows 100 10\n"
      "1425 labelwidth 30\n"
      "1425 flags 0x2ef4\n"
      "[Resize]\n"
      "1225 width height\n"
      "1032 left top\n");
  // Also shows that the comment line and the mix of CR LF and bare LF line ends are accepted.
  EXPECT_TRUE(s.problems.empty());
  EXPECT_EQ(s.graphicsField, 1031);
  EXPECT_EQ(s.doubleClick.at(1712), 1148);
  // at() throws for a missing id, so an unread line fails the test; operator[] would quietly add a
  // default entry.
  const FieldSettings& f = s.fields.at(1433);
  EXPECT_TRUE(f.hasRange);
  EXPECT_EQ(f.lo, 0.0);
  EXPECT_EQ(f.hi, 1.79e308);
  EXPECT_EQ(f.format, "(F15.3)");
  EXPECT_EQ(s.fields.at(1434).type, "integer");
  // 0 + 16384 + 8388608 = 8404992.
  EXPECT_EQ(s.fields.at(1638).fg, 0 + 256 * 64 + 65536 * 128);  // r + 256 g + 65536 b
  EXPECT_EQ(s.fields.at(1638).bg, -1);
  EXPECT_TRUE(s.fields.at(1530).bold);
  EXPECT_TRUE(s.fields.at(1530).fixed);
  EXPECT_EQ(s.fields.at(1530).fontSize, 9);
  EXPECT_EQ(s.fields.at(1225).state, 2);
  EXPECT_EQ(s.fields.at(1225).length, 2048);
  // Repeated item lines add to the list in order. Blanks around the text go, but the two inside
  // "two  words" stay.
  EXPECT_EQ(s.fields.at(1712).items,
            (std::vector<std::string>{"<<Open more files>>", "two  words"}));
  EXPECT_EQ(s.fields.at(1555).tabs, (std::vector<int>{223, 228}));
  EXPECT_EQ(s.fields.at(1223).progressHi, 100);
  // The settings text holds a backslash and an r, which the parser turns into one carriage return.
  EXPECT_EQ(s.fields.at(1201).heading, "Depth\rm");
  const GridSettings& g = s.grids.at(1425);
  EXPECT_EQ(g.columnsDialog, 172);
  // The maximum comes first on the rows line, then the rows at the start; the reverse order, 10
  // 20, is refused in the next test.
  EXPECT_EQ(g.maxRows, 100);
  EXPECT_EQ(g.initialRows, 10);
  EXPECT_EQ(g.labelWidth, 30);
  EXPECT_EQ(g.flags, 0x2ef4);
  EXPECT_TRUE(s.resize.at(1225).width && s.resize.at(1225).height);
  EXPECT_TRUE(s.resize.at(1032).left && s.resize.at(1032).top && !s.resize.at(1032).width);
}

TEST(ExtraSettings, LinesNotUnderstoodAreNamed) {
  ExtraSettings s = ParseExtraSettings(
      "[Fields]\n"
      "1433 rnage 0 1\n"   // misspelt key
      "1433 range 0\n"     // one end missing
      "1434 type float\n"  // no such type
      "1435 state 4\n"     // states are 0-3
      "1436 colour 300,0,0 -1\n"
      "x12 state 1\n"  // no id
      "[Grids]\n"
      "1425 rows 10 20\n"  // more rows at the start than the maximum
      "[Extras]\n");
  ASSERT_EQ(s.problems.size(), 8u);
  EXPECT_EQ(s.problems[0], "line 2: 1433 rnage 0 1");
  EXPECT_EQ(s.problems[7], "line 10: [Extras]");
}

TEST(ExtraSettings, ColourTokens) {
  int rgb = 0;
  EXPECT_TRUE(ParseColourToken("255,255,255", rgb));
  // 255 + 65280 + 16711680, the largest packed colour; 16777216, one more, is refused below.
  EXPECT_EQ(rgb, 16777215);
  EXPECT_TRUE(ParseColourToken("-1", rgb));
  EXPECT_EQ(rgb, -1);
  EXPECT_TRUE(ParseColourToken("65280", rgb));
  EXPECT_EQ(rgb, 65280);
  EXPECT_FALSE(ParseColourToken("1,2", rgb));
  EXPECT_FALSE(ParseColourToken("16777216", rgb));
}

}  // namespace
}  // namespace quelmar::kit
