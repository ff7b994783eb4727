// The ground profile's text layout on a made-up target whose texts are
// measured by rule: every character 0.6 of its cell wide, every line its
// cell high, 10 pixels to a user unit both ways. With the standard test
// font (a 2-unit, 20-pixel cell) a blank is 1.2 wide, a line pitch is
// the larger of 2.2 s and 2 s + 0.2 at scale s and the clearance kept off lines 1.2 s + 0.1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "views/core/ground_profile_layout.h"
#include "views/core/ground_profile_texts.h"

namespace quelmar {
namespace {

class RuleGauge final : public ProfileTextGauge {
 public:
  void Extent(const ProfileFont& font, const std::string& text, double& width,
              double& height) const override {
    width = 0.6 * font.width * UnitsAcross() * static_cast<double>(text.size());
    height = font.height * UnitsUp();
  }
  std::vector<std::vector<TextRun>> Wrap(const std::string& text, int) const override {
    std::vector<std::vector<TextRun>> lines;
    for (const std::string& line : SplitLines(text)) lines.push_back({{0, line}});
    return lines;
  }
  double PixelWidth() const override { return 0.1; }
  double PixelHeight() const override { return 0.1; }
  double AreaPixelsHigh() const override { return 1000.0; }
  double UnitsAcross() const override { return 100.0; }
  double UnitsUp() const override { return 100.0; }
};

const ProfileFont kFont{0.02, 0.02};

std::vector<std::vector<std::string>> Versions(int lines) {
  std::vector<std::string> all;
  for (int k = 1; k <= lines; ++k) all.push_back("Line " + std::to_string(k));
  return Shortened(all);
}

TEST(GroundProfileLayout, BandTextShrinksToTheFloorBeforeGivingUpLines) {
  struct Case {
    const char* what;
    double band;  // from 0 down to -band
    int lines;
    ProfileFont font;
    bool shown;
    double scale;
    std::size_t kept;
  };
  const Case cases[] = {
      // 3 x 2.2 = 6.6 <= 10 - 1.3.
      {"room for all at full size", 10.0, 3, kFont, true, 1.0, 3},
      // 6.6 > 7 - 1.3; 3 x 2.0 = 6.0 > 7 - 1.18; 3 x 1.8 = 5.4 <= 7 - 1.06.
      {"made smaller", 7.0, 3, kFont, true, 0.8, 3},
      // Three lines need 4.2 even at 0.6; two at 0.6 take 2.8 <= 4 - 0.82.
      {"smallest size, then a line fewer", 4.0, 3, kFont, true, 0.6, 2},
      // Even one line at 0.6 needs 1.4 > 2 - 0.82; the last version (the
      // name alone) goes on to the floor, 7 px of 20 (0.35): its pitch
      // 0.7 + 0.2, its clearance 0.42 + 0.1, 1.42 <= 2.
      {"the name alone at the floor", 2.0, 3, kFont, true, 0.35, 1},
      // 1.42 > 1.
      {"nothing fits", 1.0, 3, kFont, false, 1.0, 0},
      // An 8.5-pixel cell may go to 0.9 (7.65 px) but not to 0.8 (6.8 px).
      // Its pitch is 0.85 s + 0.2, its clearance 0.51 s + 0.1: three lines
      // would fit at 0.8 (2.64 + 0.508 <= 3.3) but not at 0.9 (2.895 +
      // 0.559), so two lines are written at full size (2.1 + 0.61).
      {"the floor holds", 3.3, 3, {0.0085, 0.0085}, true, 1.0, 2},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BandText t = FitBandText(g, c.font, 0.0, 80.0, 0.0, -c.band, Versions(c.lines), nullptr);
    EXPECT_EQ(t.shown, c.shown);
    if (!c.shown) continue;
    EXPECT_DOUBLE_EQ(t.scale, c.scale);
    EXPECT_EQ(t.runs.size(), c.kept);
    EXPECT_GE(c.font.height * t.scale * g.AreaPixelsHigh(), kProfileTextFloorPixels - 1e-9);
  }
}

// A line may not run past its box (onto the band's edge or the pile), and
// a version wrapped into more lines than allowed gives way to the next.
TEST(GroundProfileLayout, BandTextKeepsInsideItsBoxAndToItsLines) {
  const RuleGauge g;
  // A 60-character line needs 72 s across; the box of 20 leaves 20 - 1.2 s
  // - 0.3, which no scale down to the floor (0.35: 25.2 > 19.28) holds.
  const std::string wide(60, 'w');
  EXPECT_FALSE(FitBandText(g, kFont, 0.0, 20.0, 0.0, -20.0, {{wide}}, nullptr).shown);
  const BandText next = FitBandText(g, kFont, 0.0, 20.0, 0.0, -20.0, {{wide}, {"7 #"}}, nullptr);
  ASSERT_TRUE(next.shown);
  ASSERT_EQ(next.runs.size(), 1u);
  EXPECT_EQ(LineText(next.runs[0]), "7 #");
  // "Layer No" over "7 #" is two lines: held to one, the number stands alone.
  const std::vector<std::vector<std::string>> number = {{"Layer No", "7 #"}, {"7 #"}};
  EXPECT_EQ(FitBandText(g, kFont, 0.0, 20.0, 0.0, -20.0, number, nullptr, 2).runs.size(), 2u);
  const BandText one = FitBandText(g, kFont, 0.0, 20.0, 0.0, -20.0, number, nullptr, 1);
  ASSERT_EQ(one.runs.size(), 1u);
  EXPECT_EQ(LineText(one.runs[0]), "7 #");
  // The lines' boxes, from the block's left edge, a pitch high each.
  const std::vector<GapBox> boxes = BandTextBoxes(g, 5.0, next);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(boxes[0].x1, 5.0);
  EXPECT_DOUBLE_EQ(boxes[0].x2, 5.0 + 3 * 1.2 * next.scale);
  EXPECT_DOUBLE_EQ(boxes[0].y1 - boxes[0].y2, next.pitch);
}

TEST(GroundProfileLayout, ATextTooWideForItsRoomIsMadeSmallerToTheFloor) {
  const RuleGauge g;
  // Ten characters: 12 s across.
  struct Case {
    double room, scale;
  };
  for (const Case& c : {Case{12.0, 1.0}, Case{11.0, 0.9}, Case{10.0, 0.8}, Case{5.0, 0.6}}) {
    SCOPED_TRACE(c.room);
    EXPECT_DOUBLE_EQ(ScaleToFitWidth(g, kFont, "abcdefghij", c.room), c.scale);
  }
}

TEST(GroundProfileLayout, TheWaterLineMovesLinesBelowIt) {
  // Three lines from 0 down in a 20-unit band; the water at -4.5 runs
  // through the second line (its cell -2.2 .. -4.2, the near clearance of
  // 0.65 and half the water's two-pixel line round it): it and the third
  // move down, the moved line's cell starting 0.65 + 0.1 under the water;
  // the first stays.
  const RuleGauge g;
  WaterMark water;
  water.level = -4.5;
  water.symbolLeft = 50.0;  // right of the texts
  water.symbolRight = 52.0;
  water.symbolBottom = -5.0;
  water.symbolTop = -3.5;
  const BandText t = FitBandText(g, kFont, 0.0, 40.0, 0.0, -20.0, Versions(3), &water);
  ASSERT_TRUE(t.shown);
  ASSERT_EQ(t.lineTops.size(), 3u);
  EXPECT_DOUBLE_EQ(t.lineTops[0], 0.0);
  EXPECT_NEAR(t.lineTops[1], -5.25, 1e-9);
  EXPECT_NEAR(t.lineTops[2], -7.45, 1e-9);
}

TEST(GroundProfileLayout, AWaterLineInAShortBandSplitsTheBlockBeforeLinesAreGivenUp) {
  // Two lines in an 8.5-pixel font that may go to 0.9 and no smaller. A
  // line's ink is its cell; it keeps the near clearance and half the
  // water's two-pixel line off the water. At full size (cell 0.85, pitch
  // 1.05, near clearance 0.305) with the water at -1.5 the first line
  // (ink to -0.85, and 0.405 more) stays above it and the second (middle
  // -1.475) moves just under it: its top at -1.5 - 0.83 + 0.425, its ink
  // down to -2.755, above the band's bottom and the near clearance. A full
  // clearance each side of the water would leave no room for either line
  // in a band of 3.2.
  struct Case {
    const char* what;
    double band;  // from 0 down to -band
    double water;
    double scale;
    std::vector<double> tops;  // the lines shown, their top edges
  };
  const Case cases[] = {
      {"a line above the water and one below", 3.2, -1.5, 1.0, {0.0, -1.905}},
      {"the water below the block: nothing moves", 3.2, -2.8, 1.0, {0.0, -1.05}},
      // Under the water the second line would end at -2.755 (-2.6445 at
      // 0.9), past -2.6 + 0.305 (0.2795): the first line alone stands
      // above it.
      {"no room under the water: a line fewer", 2.6, -1.5, 1.0, {0.0}},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaterMark water;
    water.level = c.water;
    water.symbolLeft = 50.0;  // right of the texts
    water.symbolRight = 52.0;
    water.symbolBottom = c.water - 0.4;
    water.symbolTop = c.water + 0.6;
    const BandText t =
        FitBandText(g, {0.0085, 0.0085}, 0.0, 40.0, 0.0, -c.band, Versions(2), &water);
    ASSERT_TRUE(t.shown);
    EXPECT_DOUBLE_EQ(t.scale, c.scale);
    ASSERT_EQ(t.lineTops.size(), c.tops.size());
    for (std::size_t k = 0; k < c.tops.size(); ++k) EXPECT_NEAR(t.lineTops[k], c.tops[k], 1e-9);
  }
}

// A name no version of its block holds flows down its band: a line ends
// `apart` short of a number its cell meets and the rest go on at full
// width; a line with no room for a word moves under what is in its way
// (after the name's first line only where no size keeps it in one piece),
// or just under the water's line; the last line needs only its cell above
// the clearance; smaller down to the floor, and nowhere past it.
// At full size a character is 1.2 wide and a line 2 high, 2.2 apart; a line
// ends 1.5 inside the box (a blank and three pixels), the clearance off the
// bottom is 1.3 and the near clearance 0.65; at the floor (0.35) they are
// 0.42, 0.7, 0.9, 0.72, 0.52 and 0.26.
TEST(GroundProfileLayout, ANameFlowsRoundWhatStandsInItsBand) {
  struct Case {
    const char* what;
    double right, band;  // the box from 0 to right; the band from 0 down to -band
    std::string name;
    std::vector<GapBox> others;
    double water;  // the water's level, none where above the band
    bool shown;
    double scale;
    std::vector<std::string> lines;
    std::vector<double> tops;
    double cell = 0.02;  // the font's cell
  };
  const std::string name = "Name: grey silty clay with sand";  // 37.2 wide
  const std::string longer = "Name: grey silty clay with sand and gravel";
  const Case cases[] = {
      {"whole on one line", 40.0, 10.0, name, {}, 1.0, true, 1.0, {name}, {0.0}},
      // "Name: grey silty" would reach 19.2, past 20 - 4.
      {"short of a number beside its first line, then at full width",
       40.0,
       10.0,
       name,
       {{20.0, -0.5, 30.0, -1.5}},
       1.0,
       true,
       1.0,
       {"Name: grey", "silty clay with sand"},
       {0.0, -2.2}},
      // Under the number, 0.65 clear of it.
      {"no room for a word beside a number: under it",
       40.0,
       10.0,
       name,
       {{3.0, -0.5, 30.0, -3.0}},
       1.0,
       true,
       1.0,
       {name},
       {-3.65 - 0.0065}},
      // At full size a number under its first line leaves its second no
      // room; at 0.7 it is one line, 35.3 wide, and its cell clear of it.
      {"in one piece smaller rather than on either side of a number",
       40.0,
       20.0,
       longer,
       {{3.0, -3.0, 30.0, -3.5}},
       1.0,
       true,
       0.7,
       {longer},
       {0.0}},
      // A font at the floor (7 px: a character 0.42 wide, lines 0.9
      // apart): the number leaves the second line no room at any size, and
      // "beds" goes under it, 0.26 clear.
      {"on either side of a number where no size keeps it in one piece",
       20.0,
       4.0,
       longer + " beds",
       {{3.0, -1.2, 10.0, -1.6}},
       1.0,
       true,
       1.0,
       {longer, "beds"},
       {0.0, -1.86 - 0.0026},
       0.007},
      // The water at -1 is within 1.75 (half the cell, the near clearance
      // and a pixel) of the line's middle: the line's middle goes 1.75
      // under it.
      {"just under the water's line", 40.0, 10.0, name, {}, -1.0, true, 1.0, {name}, {-1.75}},
      // Two lines take 2.2 + 2 + 1.3 = 5.5; with a pitch for the last 5.7.
      {"the last line's cell above the clearance",
       25.0,
       5.6,
       name,
       {},
       1.0,
       true,
       1.0,
       {"Name: grey silty", "clay with sand"},
       {0.0, -2.2}},
      // One line at 0.6 needs 1.2 + 0.82; at the floor 0.7 + 0.52.
      {"down to the floor", 40.0, 1.5, "Name: Clay", {}, 1.0, true, 0.35, {"Name: Clay"}, {0.0}},
      {"not past the floor", 40.0, 1.2, "Name: Clay", {}, 1.0, false, 0.0, {}, {}},
      // "Calcareous" is 4.2 wide at the floor, the room 4 - 0.72.
      {"a word wider than its box", 4.0, 20.0, "Name: Calcareous", {}, 1.0, false, 0.0, {}, {}},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaterMark water;
    water.level = c.water;
    water.symbolLeft = 50.0;  // right of the texts
    water.symbolRight = 52.0;
    water.symbolBottom = c.water - 0.4;
    water.symbolTop = c.water + 0.6;
    const BandText t = FlowBandName(g, {c.cell, c.cell}, 0.0, c.right, 0.0, -c.band, c.name, &water,
                                    c.others, 4.0);
    EXPECT_EQ(t.shown, c.shown);
    if (!t.shown || !c.shown) continue;
    EXPECT_DOUBLE_EQ(t.scale, c.scale);
    EXPECT_DOUBLE_EQ(t.pitch, LinePitch(g, t.font));
    EXPECT_EQ(t.runs.size(), c.lines.size());
    EXPECT_EQ(t.lineTops.size(), c.tops.size());
    if (t.runs.size() != c.lines.size() || t.lineTops.size() != c.tops.size()) continue;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      EXPECT_EQ(LineText(t.runs[k]), c.lines[k]);
      EXPECT_NEAR(t.lineTops[k], c.tops[k], 1e-9);
    }
  }
}

TEST(GroundProfileLayout, TurnedNumbersStayInsideTheirStretchClearOfLines) {
  struct Case {
    const char* what;
    double lo, hi;
    std::vector<double> lines;
    bool shown;
    double scale;
  };
  // "7.40" turned reaches 4 x 1.2 = 4.8 along y at full size, plus half a
  // clearance (0.65) at each end: 6.1 of stretch.
  const Case cases[] = {
      {"fits", 0.0, 7.5, {}, true, 1.0},
      // 4 x 1.08 + 2 x 0.59 = 5.5 <= 5.8.
      {"a little short: smaller", 0.0, 5.8, {}, true, 0.9},
      // A line at 5 leaves 0..5 and 5..13: the 8 above it holds it whole.
      {"a line across: beside it", 0.0, 13.0, {5.0}, true, 1.0},
      // 0.6: 2.88 + 2 x 0.41 = 3.7 > 3.5.
      {"too short even at the floor", 0.0, 3.5, {}, false, 1.0},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TurnedPlace p = PlaceTurned(g, kFont, "7.40", c.lo, c.hi, 0.5 * (c.lo + c.hi), c.lines);
    EXPECT_EQ(p.shown, c.shown);
    if (!c.shown) continue;
    EXPECT_DOUBLE_EQ(p.scale, c.scale);
    const double half = 0.5 * TurnedLength(g, p.font, "7.40");
    EXPECT_GE(p.centre - half, c.lo);
    EXPECT_LE(p.centre + half, c.hi);
    for (double y : c.lines) EXPECT_TRUE(y < p.centre - half || y > p.centre + half);
  }
}

TEST(GroundProfileLayout, TurnedNumbersKeepAClearanceOffTheTextsBesideThem) {
  // "7.40" turned takes 4.9 along y with half a clearance (0.65) at each
  // end: 3.1 either way from its middle; a text beside it keeps a whole
  // clearance (1.3) off it. Along 0..20, wanted at 10.
  struct Case {
    const char* what;
    std::vector<double> lines;
    std::vector<BandSpan> keepOff;
    bool shown;
    double centre;
  };
  const Case cases[] = {
      {"nothing beside it: the middle", {}, {}, true, 10.0},
      // The part under the text ends at 9.5 - 0.65: 8.85 - 3.1.
      {"a text across the middle: the nearer side", {}, {{11.0, 9.5}}, true, 5.75},
      // Under the text the line at 4 leaves no room: above it, 11.65 + 3.1.
      {"a line in the part under the text: above the text", {4.0}, {{11.0, 9.5}}, true, 14.75},
      {"texts along most of the stretch: none", {}, {{18.0, 2.0}}, false, 0.0},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TurnedPlace p = PlaceTurned(g, kFont, "7.40", 0.0, 20.0, 10.0, c.lines, false, c.keepOff);
    ASSERT_EQ(p.shown, c.shown);
    if (!c.shown) continue;
    EXPECT_DOUBLE_EQ(p.scale, 1.0);
    EXPECT_NEAR(p.centre, c.centre, 1e-6);
  }
}

TEST(GroundProfileLayout, FlatNumbersKeepAPixelMoreOffTheLinesAcross) {
  // "13.00 m" flat is 2 high: from the middle of -20..0 it steps under the
  // line at -8.5 by half its height and the near clearance (0.65), and by
  // a pixel (0.1) more unless it stands on paper of its own.
  struct Case {
    const char* what;
    std::vector<double> lines;
    double offLines;
    double y;
  };
  const Case cases[] = {
      {"no line near: the middle", {}, 1.0, -10.0},
      {"a line near: a pixel more than the near clearance off it", {-8.5}, 1.0, -10.25},
      {"on paper: the near clearance", {-8.5}, 0.0, -10.15},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FlatPlace p =
        PlaceFlatBeside(g, kFont, "13.00 m", 0.0, 1, -20.0, 0.0, c.lines, {}, false, c.offLines);
    ASSERT_TRUE(p.shown);
    EXPECT_NEAR(p.y, c.y, 1e-6);
    const FlatLinesPlace lines =
        PlaceLinesBeside(g, kFont, {"13.00 m"}, 0.0, 1, -20.0, 0.0, c.lines, {}, c.offLines);
    ASSERT_TRUE(lines.shown);
    EXPECT_NEAR(lines.ys.front(), c.y, 0.01);
  }
}

TEST(GroundProfileLayout, SectionTextKeepsClearOfTheLinesAcrossTheColumn) {
  // Two lines (4.4 high with the 2.2 pitch) in a section from 0 to -20
  // with a layer boundary at -10, the middle: the block moves to just
  // below or above the boundary, never across it.
  const RuleGauge g;
  const std::string text = "Section: Pipe\rOuter Diameter: 1.2 m";
  const SectionTextPlace p =
      PlaceSectionText(g, kFont, 0.0, 60.0, 60.0, 0.0, -20.0, text, {-10.0}, {});
  ASSERT_TRUE(p.shown);
  EXPECT_EQ(p.runs.size(), 2u);
  const double bottom = p.top - 2.0 * 2.2;
  EXPECT_TRUE(bottom > -10.0 || p.top < -10.0) << p.top;
  EXPECT_LE(p.top, 0.0);
  EXPECT_GE(bottom, -20.0);
}

TEST(GroundProfileLayout, ASectionTextStandsWholeOnPaperBeforeADimensionGivesWay) {
  // An H section's five lines in a section from 0 down, layer lines every
  // 1.0: no line fits between two of them even at the floor (its 0.7 cell
  // and 0.26 each side make 1.22), so the text either stands whole on its
  // ground of paper across them or gives dimensions up. Five lines at 0.7
  // take 5 x 1.6 = 8 and two clearances each side 3.76: 11.76.
  struct Case {
    const char* what;
    double bottom;
    std::vector<double> lines;
    std::vector<GapBox> others;
    bool backed;
    std::size_t dimensions;  // of four
  };
  std::vector<double> every;
  for (double y = -1.0; y > -14.5; y -= 1.0) every.push_back(y);
  const Case cases[] = {
      {"thin layers all down the section", -12.0, every, {}, true, 4},
      {"a text in the way at the middle", -14.0, every, {{0.0, -6.0, 30.0, -8.0}}, true, 4},
      {"a gap between the lines holds it", -12.0, {-1.0}, {}, false, 4},
      // Two dimensions to a line, three lines: 6.96 at 0.7.
      {"two dimensions to a line on paper", -7.0, every, {}, true, 4},
      // Even two lines at the floor take 1.8 and 2.08 of clearances; the
      // first dimension alone on paper at the floor: 0.9 + 2.08 <= 3.
      {"too short for more than one dimension", -3.0, every, {}, true, 1},
  };
  const RuleGauge g;
  const std::string text =
      "Section: H Section\rPile Width: 0.4 m\rPile Height: 0.5 m\rWeb Thk: 0.02 m\r"
      "Flange Thk: 0.03 m";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionTextPlace p =
        PlaceSectionText(g, kFont, 0.0, 60.0, 60.0, 0.0, c.bottom, text, c.lines, c.others);
    ASSERT_TRUE(p.shown);
    EXPECT_EQ(p.backed, c.backed);
    std::string all;
    for (const auto& runs : p.runs) all += LineText(runs) + "|";
    std::size_t kept = 0;
    for (const char* d :
         {"Pile Width: 0.4 m", "Pile Height: 0.5 m", "Web Thk: 0.02 m", "Flange Thk: 0.03 m"})
      if (all.find(d) != std::string::npos) ++kept;
    EXPECT_EQ(kept, c.dimensions) << all;
    if (!p.backed) continue;
    // The ground inside the section, round every line with a clearance,
    // and clear of the other texts.
    const GapBox& b = p.backing;
    EXPECT_LE(b.y1, 0.0);
    EXPECT_GE(b.y2, c.bottom);
    const double pitch = LinePitch(g, p.font), margin = ClearanceY(g, p.font);
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
      double w = 0.0, h = 0.0;
      g.Extent(p.font, LineText(p.runs[i]), w, h);
      EXPECT_GE(b.y1, p.lineTops[i] + margin - 1e-9);
      EXPECT_LE(b.y2, p.lineTops[i] - pitch - margin + 1e-9);
      EXPECT_LT(b.x1, p.left);
      EXPECT_GT(b.x2, p.left + w);
    }
    EXPECT_FALSE(MeetsAny(b, c.others, 0.0, 0.0));
    ASSERT_EQ(p.boxes.size(), 1u);
  }
}

// A CPT's qc curve as the view gives it: a box round each piece between
// readings 0.1 apart, from (x0, 0) down to -12 with a step to x1 at `step`.
std::vector<GapBox> SteppedCurve(double x0, double x1, double step) {
  std::vector<GapBox> boxes;
  double x = x0;
  for (double y = 0.0; y > -12.0 + 1e-9; y -= 0.1) {
    const double next = y - 0.1 < step + 1e-9 ? x1 : x0;
    boxes.push_back({x, y, next, y - 0.1});
    x = next;
  }
  return boxes;
}

TEST(GroundProfileLayout, ASectionTextOnPaperKeepsEveryDimensionBesideACurve) {
  // An H section's text in a section from 0 to -12 that layer lines cut
  // every 1.0 (no line flows between them), its box from 2 to 18 (18.9
  // wide), a qc curve in it. "Pile Height: 0.5 m" is 18 characters: 7.56
  // wide at the floor (0.35), whose blank and digit are 0.42; its ground
  // takes 0.63 each side and keeps a blank off the curve.
  struct Case {
    const char* what;
    std::vector<GapBox> curve;
    bool rightOfCurve;  // the block stands right of the curve's pieces beside it
    double scale;
  };
  const Case cases[] = {
      // Left of x = 10 the ground needs 8.61 of 8. Right of it the line
      // starts at 11.05 and has 7.85 to the wide box's edge: it fits only
      // up to that edge, not a blank and 3 pixels short of it.
      {"up to the wide box's edge right of the curve", SteppedCurve(10.0, 10.0, -12.0), true, 0.35},
      // Above the step at -4 no block of four lines fits; below it, right
      // of x = 3.
      {"below the curve's step", SteppedCurve(12.0, 3.0, -4.0), true, 0.35},
      // Right of x = 16 no line fits; left of it one does at the floor.
      {"left of the curve", SteppedCurve(16.0, 16.0, -12.0), false, 0.35},
  };
  std::vector<double> every;
  for (double y = -1.0; y > -11.5; y -= 1.0) every.push_back(y);
  const RuleGauge g;
  const std::string text =
      "Section: H\rPile Width: 0.4 m\rPile Height: 0.5 m\rWeb Thk: 0.02 m\rFlange Thk: 0.03 m";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionTextPlace p =
        PlaceSectionText(g, kFont, 2.0, 18.0, 18.9, 0.0, -12.0, text, every, c.curve);
    ASSERT_TRUE(p.shown);
    ASSERT_TRUE(p.backed);
    EXPECT_DOUBLE_EQ(p.scale, c.scale);
    std::string all;
    double widest = 0.0;
    for (const auto& runs : p.runs) {
      all += LineText(runs) + "|";
      double w = 0.0, h = 0.0;
      g.Extent(p.font, LineText(runs), w, h);
      widest = std::max(widest, w);
    }
    for (const char* d :
         {"Pile Width: 0.4 m", "Pile Height: 0.5 m", "Web Thk: 0.02 m", "Flange Thk: 0.03 m"})
      EXPECT_NE(all.find(d), std::string::npos) << d << " in " << all;
    // Never over the curve, inside the section and the box.
    const GapBox& b = p.backing;
    EXPECT_FALSE(MeetsAny(b, c.curve, 0.0, 0.0));
    EXPECT_LE(b.y1, 0.0);
    EXPECT_GE(b.y2, -12.0);
    EXPECT_GE(p.left, 2.0);
    EXPECT_LE(p.left + widest, 18.9 + 1e-9);
    // On the side of the curve the case names.
    for (const GapBox& piece : c.curve)
      if (BoxesMeet(piece, {2.0, b.y1, 18.9, b.y2}, 0.0, 0.0))
        EXPECT_EQ(p.left > std::max(piece.x1, piece.x2), c.rightOfCurve) << all;
  }
}

// A draw lays the section texts out twice (the toe's level a pixel or two
// further, then nearer) and takes a section's place the second time from
// the first where the two keys are equal: equal keys must give equal
// places, and whatever can change the place must change the key.
TEST(GroundProfileLayout, ASectionTextsKeyHoldsWhatItsPlaceFollowsFrom) {
  std::vector<double> every;
  for (double y = -1.0; y > -11.5; y -= 1.0) every.push_back(y);
  const RuleGauge g;
  const std::string text =
      "Section: H\rPile Width: 0.4 m\rPile Height: 0.5 m\rWeb Thk: 0.02 m\rFlange Thk: 0.03 m";
  const auto with = [](GapBox toe) {
    std::vector<GapBox> others = SteppedCurve(10.0, 10.0, -12.0);
    others.push_back(toe);
    return others;
  };
  const auto key = [&](const std::vector<GapBox>& others) {
    return SectionTextKey(kFont, 2.0, 18.0, 18.9, 0.0, -12.0, text, every, others);
  };
  const auto place = [&](const std::vector<GapBox>& others) {
    const SectionTextPlace p =
        PlaceSectionText(g, kFont, 2.0, 18.0, 18.9, 0.0, -12.0, text, every, others);
    std::string all = std::to_string(p.shown) + " " + std::to_string(p.scale) + " " +
                      std::to_string(p.left) + " " + std::to_string(p.backed) + ":";
    for (const auto& runs : p.runs) all += LineText(runs) + "|";
    for (double y : p.lineTops) all += std::to_string(y) + " ";
    return all;
  };
  // A level under the section, kept two pixels further off it or not.
  const GapBox below{11.0, -12.3, 17.0, -13.0}, further{11.0, -12.5, 17.0, -13.2};
  EXPECT_EQ(key(with(below)), key(with(further)));
  EXPECT_EQ(place(with(below)), place(with(further)));
  // Reaching into the section up to where the block stood: it moves.
  const GapBox into{11.0, -5.5, 17.0, -13.0};
  EXPECT_NE(key(with(below)), key(with(into)));
  EXPECT_NE(place(with(below)), place(with(into)));
  // A right edge anywhere is a place a block may start from.
  EXPECT_NE(key(with(below)), key(with({11.0, -12.3, 17.5, -13.0})));
  // Reaching in by a hair: another key, whatever the place.
  EXPECT_NE(key(with(below)), key(with({11.0, -11.99, 17.0, -13.0})));
  // The lines across the column outside the section do not count; those
  // inside it do.
  std::vector<double> more = every;
  more.push_back(-20.0);
  EXPECT_EQ(SectionTextKey(kFont, 2.0, 18.0, 18.9, 0.0, -12.0, text, more, with(below)),
            key(with(below)));
  more.push_back(-5.5);
  EXPECT_NE(SectionTextKey(kFont, 2.0, 18.0, 18.9, 0.0, -12.0, text, more, with(below)),
            key(with(below)));
}

TEST(GroundProfileLayout, FlowingSectionTextLinesNeedOnlyTheirCellBetweenLines) {
  // A section from 0 to -7.2 that a layer boundary at -3.6 cuts in two:
  // no block of two lines fits whole in either half even at 0.6 (2 x 1.4
  // + 2 x 0.82 = 4.44 > 3.6), so the lines flow one to a half. A line
  // takes its cell (2), the near clearance (0.65) and a pixel (0.1) each
  // side: 3.5 <= 3.6 at full size (its pitch, 2.2, would need 3.7 and a
  // smaller size).
  struct Case {
    const char* what;
    double bottom;
    std::vector<double> lines;
    bool shown;
    double scale;
  };
  const Case cases[] = {
      {"a line to each half, at full size", -7.2, {-3.6}, true, 1.0},
      // 0.9: a 1.8 cell and 0.69 each side, 3.18 <= 3.2.
      {"halves too short for full size: smaller", -6.4, {-3.2}, true, 0.9},
      // 0.6: 1.2 + 2 x 0.51 = 2.22 > 1.5; at the floor (7 of the cell's 20
      // pixels, 0.35): 0.7 + 2 x 0.36 = 1.42.
      {"halves too short even at 0.6: at the floor", -3.0, {-1.5}, true, 0.35},
  };
  const RuleGauge g;
  const std::string text = "Section: Circular\rPile Diameter: 1.0 m";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionTextPlace p =
        PlaceSectionText(g, kFont, 0.0, 60.0, 60.0, 0.0, c.bottom, text, c.lines, {});
    ASSERT_EQ(p.shown, c.shown);
    EXPECT_DOUBLE_EQ(p.scale, c.scale);
    ASSERT_EQ(p.lineTops.size(), 2u);
    const double cell = kFont.height * 100.0 * p.scale;
    const double near = NearClearanceY(g, p.font) + g.PixelHeight();
    for (double top : p.lineTops) {
      EXPECT_LE(top, -near + 1e-9);
      EXPECT_GE(top - cell, c.bottom + near - 1e-9);
      for (double y : c.lines) EXPECT_TRUE(y > top + near - 1e-9 || y < top - cell - near + 1e-9);
    }
  }
}

// The rule gauge, its texts broken into lines of at most `columns`
// characters at the blanks.
class WrappingGauge final : public ProfileTextGauge {
 public:
  void Extent(const ProfileFont& font, const std::string& text, double& width,
              double& height) const override {
    rule_.Extent(font, text, width, height);
  }
  std::vector<std::vector<TextRun>> Wrap(const std::string& text, int columns) const override {
    std::vector<std::vector<TextRun>> lines;
    for (const std::string& line : SplitLines(text)) {
      std::string current, word;
      std::istringstream words(line);
      while (words >> word) {
        if (!current.empty() && static_cast<int>(current.size() + 1 + word.size()) > columns) {
          lines.push_back({{0, current}});
          current.clear();
        }
        current += (current.empty() ? "" : " ") + word;
      }
      if (!current.empty()) lines.push_back({{0, current}});
    }
    return lines;
  }
  double PixelWidth() const override { return rule_.PixelWidth(); }
  double PixelHeight() const override { return rule_.PixelHeight(); }
  double AreaPixelsHigh() const override { return rule_.AreaPixelsHigh(); }
  double UnitsAcross() const override { return rule_.UnitsAcross(); }
  double UnitsUp() const override { return rule_.UnitsUp(); }

 private:
  RuleGauge rule_;
};

TEST(GroundProfileLayout, ABrokenDimensionKeepsItsValueUnderItsName) {
  // "Pile Diameter: 1.000 m" in a room of 8 breaks after "Diameter:"; layer
  // lines cut the section so that the lines have to step over them. The
  // value may not be stepped away from its name: it would be read with
  // whatever stands beside the name.
  const WrappingGauge g;
  int broken = 0;
  for (double cut = -1.0; cut > -8.0; cut -= 0.25)
    for (double bottom : {-6.0, -8.0, -10.0}) {
      if (cut <= bottom) continue;
      SCOPED_TRACE(::testing::Message() << "cut " << cut << ", bottom " << bottom);
      const SectionTextPlace p = PlaceSectionText(g, kFont, 0.0, 8.0, 8.0, 0.0, bottom,
                                                  "Pile Diameter: 1.000 m", {cut}, {});
      if (!p.shown) continue;
      const double pitch = LinePitch(g, p.font);
      for (std::size_t i = 0; i < p.runs.size(); ++i) {
        const std::string line = LineText(p.runs[i]);
        if (line.empty() || line.back() != ':') continue;
        ++broken;
        ASSERT_LT(i + 1, p.lineTops.size()) << line;
        EXPECT_NEAR(p.lineTops[i + 1], p.lineTops[i] - pitch, 1e-9) << line;
      }
    }
  EXPECT_GT(broken, 0);  // the table does break the line somewhere
}

TEST(GroundProfileLayout, SectionTextWrapsShortOfACurveInItsBox) {
  // A CPT's qc curve runs down the whole section at x = 9, in the box from
  // 0 to 18; right of it (from 10.8 on) no dimension fits. "Outer Diameter: 1.000 m" (23
  // characters) is 9.66 wide even at the floor (0.35), so it fits left of
  // the curve only broken into lines there: the value under its name, each
  // line ending a blank short of the curve.
  const WrappingGauge g;
  const double curve = 9.0;
  const SectionTextPlace p =
      PlaceSectionText(g, kFont, 0.0, 18.0, 18.0, 0.0, -20.0,
                       "Section: Pipe\rOuter Diameter: 1.000 m\rInner Diameter: 0.900 m", {},
                       {{curve, 0.0, curve, -20.0}});
  ASSERT_TRUE(p.shown);
  std::string all;
  for (const auto& runs : p.runs) {
    const std::string line = LineText(runs);
    all += line + "|";
    double w = 0.0, h = 0.0;
    g.Extent(p.font, line, w, h);
    EXPECT_LE(p.left + w + BlankWidth(g, p.font), curve + 1e-9) << line;
  }
  EXPECT_NE(all.find("1.000 m"), std::string::npos) << all;
  EXPECT_NE(all.find("0.900 m"), std::string::npos) << all;
  EXPECT_NE(all.find("Diameter:"), std::string::npos) << all;
  EXPECT_GE(p.left, 0.0);
  EXPECT_LE(p.top, 0.0);
  EXPECT_GE(p.lineTops.back() - LinePitch(g, p.font), -20.0);
}

TEST(GroundProfileLayout, LinesBesideADimensionLineStandInTheClearSpotNearestTheMiddle) {
  // Beside a line at x = 0 measuring 0 .. -20. A blank is 1.2, a
  // character 1.2 wide, a cell 2 high and the lines 2.2 apart at full
  // size; the near clearance 0.65. Number over unit: 4.2 high, the unit
  // centred under the number ("13.00" 6 wide, "m" 1.2).
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    int side;
    double lo;
    std::vector<double> lines;
    std::vector<GapBox> others;
    bool shown;
    double scale;
    std::vector<double> xs, ys;
  };
  const std::vector<std::string> stacked = {"13.00", "m"};
  const Case cases[] = {
      {"one line at the middle", {"13.00 m"}, 1, -20.0, {}, {}, true, 1.0, {1.2}, {-10.0}},
      {"number over unit at the middle",
       stacked,
       1,
       -20.0,
       {},
       {},
       true,
       1.0,
       {1.2, 3.6},
       {-8.9, -11.1}},
      {"left of the line", stacked, -1, -20.0, {}, {}, true, 1.0, {-7.2, -4.8}, {-8.9, -11.1}},
      // Just below the line at -9.5, the nearer way: the middle at -9.5 -
      // 2.1 - 0.65 (and a hundredth of the clearance).
      {"a line through the middle",
       stacked,
       1,
       -20.0,
       {-9.5},
       {},
       true,
       1.0,
       {1.2, 3.6},
       {-12.2565 + 1.1, -12.2565 - 1.1}},
      // A text from -9 to -12 across the room: just above it.
      {"a text in the way",
       stacked,
       1,
       -20.0,
       {},
       {{0.0, -9.0, 20.0, -12.0}},
       true,
       1.0,
       {1.2, 3.6},
       {-6.2435 + 1.1, -6.2435 - 1.1}},
      // 3 < 2 + 2 x 0.65 at full size; 1.8 + 2 x 0.59 = 2.98 at 0.9.
      {"a short stretch: smaller", {"13.00 m"}, 1, -3.0, {}, {}, true, 0.9, {1.08}, {-1.5}},
      // Two lines at 0.6: 1.4 + 1.2 + 2 x 0.41 = 3.42 > 3; at the floor
      // (7 of the cell's 20 pixels, 0.35): 0.9 + 0.7 + 2 x 0.26 = 2.12.
      {"two lines in a short stretch: at the floor",
       stacked,
       1,
       -3.0,
       {},
       {},
       true,
       0.35,
       {0.42, 1.26},
       {-1.05, -1.95}},
      {"too short even at the floor", stacked, 1, -2.0, {}, {}, false, 1.0, {}, {}},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FlatLinesPlace p =
        PlaceLinesBeside(g, kFont, c.texts, 0.0, c.side, c.lo, 0.0, c.lines, c.others, 0.0);
    ASSERT_EQ(p.shown, c.shown);
    if (!c.shown) continue;
    EXPECT_DOUBLE_EQ(p.scale, c.scale);
    ASSERT_EQ(p.xs.size(), c.xs.size());
    ASSERT_EQ(p.ys.size(), c.ys.size());
    for (std::size_t k = 0; k < c.xs.size(); ++k) {
      EXPECT_NEAR(p.xs[k], c.xs[k], 1e-9) << k;
      EXPECT_NEAR(p.ys[k], c.ys[k], 1e-9) << k;
    }
  }
}

TEST(GroundProfileLayout, ToeLevelStandsClearOfTheOverlaysLines) {
  // "-2.00" is 6 long and 2 high; a digit and a blank are 1.2, the
  // clearance 1.3. Under the toe at -10 its middle is at -10 - 1 - 0.5
  // (five pixels); from -3 it would cross the pile's grid line at 0. Just
  // beside a line it starts (or ends) a blank and half a digit off it:
  // 0 + 1.812, or 0 - 1.812 - 6.
  struct Case {
    const char* what;
    double foot;
    std::vector<double> lines;
    std::vector<GapBox> others;
    double x, y;
  };
  const GapBox upright{0.0, -100.0, 0.0, 0.0};
  const Case cases[] = {
      {"nothing in the way: under the pile", -100.0, {}, {}, -3.0, -11.5},
      {"the grid line at the pile: just right of it", -100.0, {}, {upright}, 1.812, -11.5},
      {"the curve right of it too: just left of the line",
       -100.0,
       {},
       {upright, {3.0, -5.0, 3.0, -20.0}},
       -7.812,
       -11.5},
      // The water at -12 leaves no room under the toe: under the water,
      // -12 - 1 - 1.3 - 0.013.
      {"the water just under the toe", -100.0, {-12.0}, {upright}, 1.812, -14.313},
      // The column ends just under the toe: above it right of the pile,
      // clear of the line already.
      {"the foot at the toe", -11.0, {}, {upright}, 2.4, -8.5},
      // A text under the toe, 28 wide: beside it (15.812 or -21.812) is
      // further than twice the length (12) from -3; above the toe is
      // near.
      {"the room under the toe taken wide: above the toe",
       -100.0,
       {},
       {{-14.0, -11.2, 14.0, -12.5}},
       2.4,
       -8.5},
      // A text with its top 1 under the place under the toe (whose bottom
      // is at -12.7), nearer than the clearance: just right of that text
      // (4 + 1.812), nearer than just left of it.
      {"a text just within the clearance under the toe: beside it",
       -100.0,
       {},
       {{-6.0, -13.7, 4.0, -16.0}},
       5.812,
       -11.5},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToePlace t = PlaceToeText(g, kFont, "-2.00", -10.0, c.foot, -3.0, 2.4, c.lines, c.others);
    EXPECT_NEAR(t.x, c.x, 1e-9);
    EXPECT_NEAR(t.y, c.y, 1e-9);
  }
}

TEST(GroundProfileLayout, ToeLevelStandsOnPaperOnlyWhereLinesLeaveItNoRoom) {
  // "-2.00" is 6 long and 2 high with a clearance of 1.3 off a line: lines
  // a unit apart round the toe at -10 leave it no clear place. It then
  // stands under the pile's end on a ground reaching three pixels past its
  // run and two past its cell.
  struct Case {
    const char* what;
    std::vector<double> lines;
    bool backed;
    double x, y;
  };
  const std::vector<double> crowded = {-6.0,  -7.0,  -8.0,  -9.0,  -10.0, -11.0,
                                       -12.0, -13.0, -14.0, -15.0, -16.0};
  const Case cases[] = {
      {"room under the pile: no paper", {}, false, -3.0, -11.5},
      {"lines a unit apart: on paper under the pile", crowded, true, -3.0, -11.5},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToePlace t = PlaceToeText(g, kFont, "-2.00", -10.0, -100.0, -3.0, 2.4, c.lines, {});
    EXPECT_TRUE(t.clear);
    EXPECT_EQ(t.backed, c.backed);
    EXPECT_NEAR(t.x, c.x, 1e-9);
    EXPECT_NEAR(t.y, c.y, 1e-9);
    if (!c.backed) continue;
    EXPECT_NEAR(t.backing.x1, c.x - 0.3, 1e-9);
    EXPECT_NEAR(t.backing.x2, c.x + 6.0 + 0.3, 1e-9);
    EXPECT_NEAR(t.backing.y1, c.y + 1.0 + 0.2, 1e-9);
    EXPECT_NEAR(t.backing.y2, c.y - 1.0 - 0.2, 1e-9);
  }
}

TEST(GroundProfileLayout, ThinBandsAreDrawnAtTheLeastHeightInOrder) {
  // 10 m, then 1 and 0.5 m under a 3-unit least height: the two thin ones
  // take 3 each, the next band starts under them and keeps its bottom.
  const std::vector<BandSpan> drawn = VisibleBands(
      {{0.0, -10.0}, {-10.0, -11.0}, {-11.0, -11.5}, {-11.5, -30.0}, {-30.0, -31.0}}, 3.0);
  const std::vector<BandSpan> expected = {
      {0.0, -10.0}, {-10.0, -13.0}, {-13.0, -16.0}, {-16.0, -30.0}, {-30.0, -33.0}};
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_DOUBLE_EQ(drawn[k].top, expected[k].top) << k;
    EXPECT_DOUBLE_EQ(drawn[k].bottom, expected[k].bottom) << k;
  }
}

TEST(GroundProfileLayout, NumbersBesideTheColumnStackInOrderAboveTheFoot) {
  struct Case {
    const char* what;
    std::vector<double> wanted;
    std::vector<double> centres;  // NaN: left out
    double foot;
  };
  // Numbers 2 high, 1 apart: a step of 3.
  const Case cases[] = {
      {"room for each at its band", {10.0, 5.0, 1.5}, {10.0, 5.0, 1.5}, 0.0},
      {"the second pushed down", {10.0, 9.0, 1.5}, {10.0, 7.0, 1.5}, 0.0},
      // Pushed down past the foot (2, -1, -4), drawn back up from it.
      {"crowded at the foot", {2.0, 1.5, 1.0}, {7.0, 4.0, 1.0}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<StackedNumber> placed = StackNumbersDown(c.wanted, 2.0, 1.0, c.foot);
    ASSERT_EQ(placed.size(), c.centres.size());
    for (std::size_t k = 0; k < placed.size(); ++k) {
      EXPECT_TRUE(placed[k].shown) << k;
      EXPECT_DOUBLE_EQ(placed[k].centre, c.centres[k]) << k;
    }
  }
}

TEST(GroundProfileLayout, StackOfEntriesOfTheirOwnHeights) {
  // Heights 2, 4, 2 and a gap of 1: middles at least 4 apart each time.
  const std::vector<StackedNumber> placed = StackDown({10.0, 9.5, 9.0}, {2.0, 4.0, 2.0}, 1.0, 0.0);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_DOUBLE_EQ(placed[0].centre, 10.0);
  EXPECT_DOUBLE_EQ(placed[1].centre, 6.0);
  EXPECT_DOUBLE_EQ(placed[2].centre, 2.0);
  for (const StackedNumber& n : placed) EXPECT_TRUE(n.shown);
  // Crowded at the foot: drawn back up from it, a step apart.
  const std::vector<StackedNumber> crowded = StackDown({2.0, 1.5}, {4.0, 4.0}, 1.0, 0.0);
  EXPECT_DOUBLE_EQ(crowded[1].centre, 2.0);
  EXPECT_DOUBLE_EQ(crowded[0].centre, 7.0);
}

// A thin layer's number and thickness beside the column: the thickness on
// the number's line, smaller where the room to the picture's edge is
// short; under the number where even the floor size does not fit beside
// it; the number alone where neither fits. With the rule gauge "5" is
// 1.2 s wide, "0.10" 4.8 s, a blank 1.2 s; a line 2 s high.
TEST(GroundProfileLayout, ThicknessBesideTheColumnGoesWithItsNumber) {
  enum Way { kBeside, kUnder, kNone };
  struct Case {
    const char* what;
    double edge, ceiling;
    Way way;
    double scale;
  };
  const Case cases[] = {
      {"on the number's line", 20.0, 100.0, kBeside, 1.0},
      // 2.4 s + 4.8 s: 7.2 > 6.5 at full size, 6.48 at 0.9.
      {"made smaller on the line", 6.5, 100.0, kBeside, 0.9},
      // 7.2 x 0.6 = 4.32 > 4; under the number 4.8 s: 3.84 at 0.8.
      {"under the number", 4.0, 100.0, kUnder, 0.8},
      // At the floor (0.35) beside: 2.52 > 2; under: 1.68 <= 2.
      {"under the number at the floor", 2.0, 100.0, kUnder, 0.35},
      // 1.68 > 1: the number alone, at full size.
      {"no room to the edge", 1.0, 100.0, kNone, 1.0},
      // Two lines would rise past the ceiling; one line fits beside.
      {"no room above", 20.0, 4.0, kBeside, 1.0},
      // Under the number at 0.6 the entry reaches 2.8 > 2.5; beside it at
      // the floor 2.52 <= 4.
      {"no room above for two lines", 4.0, 2.5, kBeside, 0.35},
  };
  const RuleGauge g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BesideColumn column =
        PlaceBesideColumn(g, kFont, 0.0, c.edge, 0.0, c.ceiling, {{"5", "0.10", 1.5}});
    ASSERT_EQ(column.places.size(), 1u);
    EXPECT_TRUE(column.places[0].shown);
    EXPECT_NEAR(column.font.height / kFont.height, c.scale, 1e-12);
    EXPECT_EQ(column.withThickness[0], c.way != kNone);
    EXPECT_EQ(column.underNumber[0], c.way == kUnder);
    if (c.way == kNone) continue;
    EXPECT_LE(column.thicknessX[0] + 4.8 * c.scale, c.edge + 1e-9);
    const double half = c.way == kUnder ? 0.5 * (2.0 * c.scale + column.pitch) : c.scale;
    EXPECT_LE(column.places[0].centre + half, c.ceiling + 1e-9);
    EXPECT_GE(column.places[0].centre - half, -1e-9);
  }
}

// A box's cells count every glyph as wide as the widest: a line that fits
// the box as measured stays whole though it has more characters than the
// box has cells; one that does not is broken where its pieces fit.
TEST(GroundProfileLayout, ALineThatFitsAsMeasuredIsNotBroken) {
  const WrappingGauge g;
  const std::string line = "Outer Diameter: 47.244 in";
  // 25 characters, 30 wide: a box of 35 has 17 cells and room for 33.5.
  const TextLines whole = FittedBlockRuns(g, kFont, 0.0, 35.0, line);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(LineText(whole[0]), line);
  // Room for 23.5: "Outer Diameter: 47.244" (26.4) does not fit.
  const TextLines broken = FittedBlockRuns(g, kFont, 0.0, 25.0, line);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(LineText(broken[0]), "Outer Diameter:");
  EXPECT_EQ(LineText(broken[1]), "47.244 in");
}

// Where the column holds its entries at no size a clearance apart, they
// stand closer, the near clearance apart: three numbers at the floor
// (0.35, 0.7 high) take 3 x 0.7 + 2 x 0.52 = 3.14 > 2.8 a clearance apart,
// 2.1 + 2 x 0.26 = 2.62 near.
TEST(GroundProfileLayout, ACrowdedColumnStandsItsEntriesCloser) {
  const RuleGauge g;
  const BesideColumn column = PlaceBesideColumn(g, kFont, 0.0, 20.0, 0.0, 2.8,
                                                {{"1", "", 2.0}, {"2", "", 1.5}, {"3", "", 1.0}});
  ASSERT_EQ(column.places.size(), 3u);
  EXPECT_NEAR(column.font.height / kFont.height, 0.35, 1e-12);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(column.places[k].shown) << k;
    if (k > 0) EXPECT_NEAR(column.places[k - 1].centre - column.places[k].centre, 0.96, 1e-9);
  }
  EXPECT_LE(column.places[0].centre + 0.35, 2.8 + 1e-9);
  EXPECT_GE(column.places[2].centre - 0.35, -1e-9);
}

// Two entries where neither way of the whole column fits: beside the
// widest number ("12") the thicknesses run past the edge, and both under
// their numbers rise past the ceiling. Each then goes its own way, at the
// floor (0.35): "5 0.10" on one line ends at 2.52 <= 2.8, "12 0.10" at
// 2.94 does not, so that one stands under its number; the two take 0.7 +
// 0.52 + 1.53 = 2.75 <= 3 where two entries under their numbers take 3.58.
TEST(GroundProfileLayout, EachThicknessBesideItsOwnNumberWhereTheColumnHoldsNeitherWay) {
  const RuleGauge g;
  const BesideColumn column =
      PlaceBesideColumn(g, kFont, 0.0, 2.8, 0.0, 3.0, {{"5", "0.10", 1.5}, {"12", "0.10", 1.5}});
  ASSERT_EQ(column.places.size(), 2u);
  EXPECT_NEAR(column.font.height / kFont.height, 0.35, 1e-12);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_TRUE(column.places[k].shown) << k;
    EXPECT_TRUE(column.withThickness[k]) << k;
    EXPECT_LE(column.thicknessX[k] + 4.8 * 0.35, 2.8 + 1e-9) << k;
  }
  EXPECT_FALSE(column.underNumber[0]);
  EXPECT_TRUE(column.underNumber[1]);
  // A blank past its own number, not past the widest.
  EXPECT_NEAR(column.thicknessX[0], (1.2 + 1.2) * 0.35, 1e-12);
  EXPECT_NEAR(column.thicknessX[1], 1.2 * 0.35, 1e-12);
  EXPECT_LE(column.places[0].centre + 0.35, 3.0 + 1e-9);
  EXPECT_GE(column.places[1].centre - 0.5 * (0.7 + column.pitch), -1e-9);
}

// Numbers too many for one column stand in two. Four at the floor (0.35,
// 0.7 high) take 4 x 0.7 + 3 x 0.26 = 3.58 > 2.8 in one; in two, each
// half its height and the near clearance under the one before, 3 x 0.61 +
// 0.7 = 2.53: the second and the fourth, 0.61 under a near number, stand
// in the far column, a blank past the near numbers and a blank and two
// pixels more for the leader's end. Where the two columns run past the
// edge, the numbers are written narrower, never lower: "1" 0.42 s wide,
// a blank 0.42 s, so the far column ends at 1.68 s + 0.2, within 1.7 from
// 0.8 of the width down.
TEST(GroundProfileLayout, NumbersTooManyForOneColumnStandInTwo) {
  const RuleGauge g;
  for (const auto& [edge, narrower] : {std::pair{20.0, 1.0}, std::pair{1.7, 0.8}}) {
    SCOPED_TRACE(edge);
    const BesideColumn column =
        PlaceBesideColumn(g, kFont, 0.0, edge, 0.0, 2.8,
                          {{"1", "", 1.0}, {"2", "", 1.0}, {"3", "", 1.0}, {"4", "", 1.0}});
    ASSERT_EQ(column.places.size(), 4u);
    EXPECT_NEAR(column.font.height / kFont.height, 0.35, 1e-12);
    EXPECT_NEAR(column.font.width / kFont.width, 0.35 * narrower, 1e-12);
    const double s = narrower * 0.35;
    EXPECT_NEAR(column.farX, 0.42 * s / 0.35 + 2.0 * 0.42 * s / 0.35 + 0.2, 1e-9);
    EXPECT_LE(column.farX + 1.2 * s, edge + 1e-9);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_TRUE(column.places[k].shown) << k;
      EXPECT_EQ(column.far[k], k % 2 == 1) << k;
      if (k > 0) EXPECT_NEAR(column.places[k - 1].centre - column.places[k].centre, 0.61, 1e-9);
    }
    EXPECT_LE(column.places[0].centre + 0.35, 2.8 + 1e-9);
    EXPECT_GE(column.places[3].centre - 0.35, -1e-9);
  }
}

TEST(GroundProfileLayout, SectionTextVersionsKeepTheDimensionsLongest) {
  const std::vector<std::string> h = {"Section: H", "W: 1", "H: 2", "Web: 3", "Flange: 4"};
  const auto versions = SectionTextVersions(h);
  ASSERT_GE(versions.size(), 5u);
  EXPECT_EQ(versions[0], h);
  EXPECT_EQ(versions[1],
            (std::vector<std::string>{"Section: H", "W: 1   H: 2", "Web: 3   Flange: 4"}));
  EXPECT_EQ(versions[2], (std::vector<std::string>{"W: 1", "H: 2", "Web: 3", "Flange: 4"}));
  EXPECT_EQ(versions[3], (std::vector<std::string>{"W: 1   H: 2", "Web: 3   Flange: 4"}));
  // The dimensions give way from the last, the first dimension alone last;
  // the kind's name, which goes first, never stands without every
  // dimension.
  EXPECT_EQ(versions.back(), (std::vector<std::string>{"W: 1"}));
  for (const auto& v : versions) {
    if (v.front() != "Section: H") continue;
    const std::string all = JoinLines(v);
    for (std::size_t i = 1; i < h.size(); ++i)
      EXPECT_NE(all.find(h[i]), std::string::npos) << all << " without " << h[i];
  }
}

// What a section's text keeps as written: each dimension's name, value and
// unit, whole, two to a line or broken after its name, in runs or not; the
// kind's name may give way. A value found only inside a longer one, a
// dimension parted from its value by another, or one left out keeps it not.
TEST(GroundProfileLayout, WrittenSectionTextKeepsEveryDimensionOrNot) {
  const std::string pipe =
      JoinLines({"Section: Pipe Section", "Outer Diameter: 1.400 m", "Inner Diameter: 1.300 m"});
  const struct {
    const char* name;
    std::vector<std::vector<TextRun>> written;
    bool keeps;
  } cases[] = {
      {"whole",
       {{{0, "Section: Pipe Section"}},
        {{0, "Outer Diameter: 1.400 m"}},
        {{0, "Inner Diameter: 1.300 m"}}},
       true},
      {"without the kind's name",
       {{{0, "Outer Diameter: 1.400 m"}}, {{0, "Inner Diameter: 1.300 m"}}},
       true},
      {"two to a line", {{{0, "Outer Diameter: 1.400 m   Inner Diameter: 1.300 m"}}}, true},
      {"values under their names",
       {{{0, "Outer Diameter:"}}, {{0, "1.400 m"}}, {{0, "Inner Diameter:"}}, {{0, "1.300 m"}}},
       true},
      {"in runs",
       {{{0, "Outer"}, {6, "Diameter:"}, {16, "1.400 m"}},
        {{0, "Inner Diameter:"}},
        {{2, "1.300"}, {8, "m"}}},
       true},
      {"the last dimension given way",
       {{{0, "Section: Pipe Section"}}, {{0, "Outer Diameter: 1.400 m"}}},
       false},
      {"nothing written", {}, false},
      {"a value inside a longer one",
       {{{0, "Outer Diameter: 11.400 m"}}, {{0, "Inner Diameter: 1.300 mm"}}},
       false},
      {"a name parted from its value",
       {{{0, "Outer Diameter:"}}, {{0, "Inner Diameter: 1.300 m"}}, {{0, "1.400 m"}}},
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeepsEveryDimension(pipe, c.written), c.keeps) << c.name;
    // The kind's name kept too: of these, only the whole text and the
    // name broken over lines with its dimensions (none here but "whole").
    EXPECT_EQ(KeepsKindAndEveryDimension(pipe, c.written), std::string(c.name) == "whole")
        << c.name;
  }
  // The name broken over lines, and an H section's strong axis never read
  // in a text of its weak axis.
  EXPECT_TRUE(KeepsKindAndEveryDimension(pipe, {{{0, "Section:"}},
                                                {{0, "Pipe Section"}},
                                                {{0, "Outer Diameter: 1.400 m"}},
                                                {{0, "Inner Diameter: 1.300 m"}}}));
  const std::string strong = JoinLines({"Section: H Section Strong", "Pile Width: 0.600 m"});
  EXPECT_FALSE(KeepsKindAndEveryDimension(
      strong, {{{0, "Section: H Section Weak"}}, {{0, "Pile Width: 0.600 m"}}}));
  // A text of no dimensions (a kind the program does not know) keeps all.
  EXPECT_TRUE(KeepsEveryDimension("", {}));
  EXPECT_TRUE(KeepsKindAndEveryDimension("", {}));
}

}  // namespace
}  // namespace quelmar
