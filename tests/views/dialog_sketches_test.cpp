// The sketches of the soil-layer, slope-and-batter and pile-head-load
// dialogs read from their display lists.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "views/dialog_sketches.h"

#include "kit/graphics/graphics_queries.h"
#include "views/sketch_labels.h"
#include "views/smooth_curve.h"
#include "views/views_test_support.h"

namespace quelmar::testing {
namespace {

constexpr double kTol = 1e-4;

class SoilLayerSketchTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    UsePicture(kSoilLayersDialog);
  }
  const DisplayList& List() const { return PictureList(kSoilLayersDialog, kSoilLayersPicture); }
  std::unique_ptr<ModelStore> store = NewProjectModel();
};

// The default model: one 30 m layer. T = 30, u = 0.013125 T = 0.39375, the
// window +-40u = +-15.75, y0 = 38u = 14.9625, the column's bottom y0 - T.
TEST_F(SoilLayerSketchTest, OneLayerFillsTheColumn) {
  DrawSoilLayerSketch(*store, UnitsOf(kUnitsSI));
  const DisplayList& list = List();
  const double u = 0.39375, y0 = 38 * u;
  const auto band = OfKindAndColour(list, GrKind::kRectangle, KitRgb(236, 232, 156));
  ASSERT_EQ(band.size(), 1u);
  EXPECT_NEAR(band[0]->user[0].x, -30 * u, kTol);
  EXPECT_NEAR(band[0]->user[0].y, y0 - 30.0, kTol);
  EXPECT_NEAR(band[0]->user[2].x, -15 * u, kTol);
  EXPECT_NEAR(band[0]->user[2].y, y0, kTol);
  // The background over the whole window.
  const auto grey = OfKindAndColour(list, GrKind::kRectangle, KitRgb(240, 240, 240));
  ASSERT_EQ(grey.size(), 1u);
  EXPECT_NEAR(grey[0]->device[0].x, 0.0, 1e-9);
  EXPECT_NEAR(grey[0]->device[2].y, 1.0, 1e-9);
  // Levels: E = 0 at the top, E - T at the bottom, centred at -3u or just
  // right of their ticks' ends where that is further right, and within the
  // picture (so a little below the top, above the bottom).
  const GrPrimitive* top = TextNamed(list, "0.00");
  ASSERT_NE(top, nullptr);
  EXPECT_GE(top->user[0].x, -3 * u - kTol);
  EXPECT_LT(top->user[0].x, 0.0);
  EXPECT_NEAR(top->user[0].y, y0, 1.0);
  EXPECT_EQ(top->font.style & 1, 1);
  EXPECT_NEAR(top->font.cellWidth / top->font.cellHeight, 0.0374 / 0.0623425, 1e-9);
  const GrPrimitive* bottom = TextNamed(list, "-30.00");
  ASSERT_NE(bottom, nullptr);
  EXPECT_NEAR(bottom->user[0].y, y0 - 30.0, 1.0);
  const GrPrimitive* number = TextNamed(list, "1");
  ASSERT_NE(number, nullptr);
  EXPECT_NEAR(number->user[0].x, -35 * u, kTol);
  EXPECT_NEAR(number->user[0].y, y0 - 15.0, kTol);
  const GrPrimitive* name = TextNamed(list, "API Soft Clay");
  ASSERT_NE(name, nullptr);
  EXPECT_NEAR(name->user[0].x, -13 * u, kTol);
  EXPECT_EQ(name->style.rgb, KitRgb(0, 0, 128));
  // Water table at depth 0: the symbol at the top, no depth dimension.
  EXPECT_NE(LineBetween(list, -30 * u, y0, -15 * u, y0), nullptr);
  EXPECT_TRUE(OfKindAndColour(list, GrKind::kPolyline, KitRgb(191, 0, 191)).empty());
}

// A material-set name longer than the room beside the column is written
// smaller, its characters' shape kept, and ends inside the picture; one
// that would need to go below the legible floor for that is left out; a
// short one keeps the design's character cell.
TEST_F(SoilLayerSketchTest, ALongNameEndsInsideThePicture) {
  const int set = store->Layers(1).MaterialSet;
  const std::string shortName = store->MaterialSets(set).Name.Trimmed();
  const std::string longName = "Medium dense fine to coarse sand, grey";
  const std::string tooLong(90, 'W');
  WDialogSelect(kSoilLayersDialog);
  IGrSelect(kTargetPicture, kSoilLayersPicture);
  const int pictureHeight = IGrInfo(5);
  for (const std::string& name : {shortName, longName, tooLong}) {
    store->MaterialSets(set).Name = name;
    DrawSoilLayerSketch(*store, UnitsOf(kUnitsSI));
    const GrPrimitive* text = TextNamed(List(), name);
    if (name == tooLong) {
      EXPECT_EQ(text, nullptr) << "a name squeezed below the floor";
      continue;
    }
    ASSERT_NE(text, nullptr) << name;
    EXPECT_NEAR(text->font.cellWidth / text->font.cellHeight, 0.034 / 0.056675, 1e-9) << name;
    EXPECT_GE(text->font.cellHeight * pictureHeight, views::kSketchTextFloorPixels - 1e-9);
    if (name == shortName) {
      EXPECT_NEAR(text->font.cellWidth, 0.034, 1e-9);
      continue;
    }
    EXPECT_LT(text->font.cellWidth, 0.034);
    // Measured again in the font it was written with, it ends by x = 40u.
    const double u = 0.39375;
    WGrTextFont(kFontArial, 0, text->font.cellWidth, text->font.cellHeight);
    double length = 0.0, height = 0.0;
    IGrTextExtent(name, length, height);
    EXPECT_GT(length, 0.0);
    EXPECT_LE(text->user[0].x + length, 40.0 * u + 1e-6);
  }
}

TEST_F(SoilLayerSketchTest, ManyLayersWaterDepthAndEnglishLabels) {
  // Eleven layers of 2 m: the middle text sizes; layer 11 names set 40, past
  // the five sets in use, so it takes the last set's colour and name.
  store->Layers.Count = 11;
  for (int i = 1; i <= 11; ++i) {
    store->Layers(i).Thickness = 2.0;
    store->Layers(i).MaterialSet = 3;
  }
  store->Layers(11).MaterialSet = 40;
  store->Site.WaterTableDepth = 5.0;
  store->Site.PileHeadElevation = 10.0;
  const auto before = Snapshot(*store);
  DrawSoilLayerSketch(*store, UnitsOf(kUnitsEnglish));
  EXPECT_TRUE(Unchanged(*store, before));
  const DisplayList& list = List();
  const double T = 22.0, u = 0.013125 * T, y0 = 38 * u;
  // Level of layer 2's top: (10 - 2) / 0.3048 = 26.25 ft, in the middle size.
  const GrPrimitive* level = TextNamed(list, "26.25");
  ASSERT_NE(level, nullptr);
  EXPECT_NEAR(level->user[0].y, y0 - 2.0, kTol);
  EXPECT_NEAR(level->font.cellWidth / level->font.cellHeight, 0.034 / 0.056675, 1e-9);
  // The bottom: (10 - 22) / 0.3048 = -39.37.
  EXPECT_NE(TextNamed(list, "-39.37"), nullptr);
  const auto last = OfKindAndColour(list, GrKind::kRectangle, store->MaterialSets(5).Colour);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NEAR(last[0]->user[0].y, y0 - 22.0, kTol);
  // No name written below the legible floor.
  for (const GrPrimitive* t : OfKindAndColour(list, GrKind::kText, KitRgb(0, 0, 128)))
    EXPECT_GE(t->font.cellHeight * IGrInfo(5), views::kSketchTextFloorPixels - 1e-9) << t->text;
  // The depth dimension: dashed (type 5) from y0 to y0 - 5, its text
  // 5 / 0.3048 = 16.40 ft centred at (-15u, y0 - 2.5).
  const auto dim = OfKindAndColour(list, GrKind::kPolyline, KitRgb(191, 0, 191));
  ASSERT_EQ(dim.size(), 1u);
  EXPECT_EQ(dim[0]->style.lineType, 5);
  EXPECT_NEAR(dim[0]->user[1].y, y0 - 5.0, kTol);
  // Its own spot lies across the column's edge: it stands beside the
  // column instead, level with the dimension from y0 down to y0 - 5.
  const GrPrimitive* depth = TextNamed(list, "16.40");
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->style.rgb, KitRgb(191, 0, 191));
  EXPECT_TRUE(depth->user[0].x < -30 * u || depth->user[0].x > -15 * u);
  EXPECT_LT(depth->user[0].y, y0 + 0.5);
  EXPECT_GT(depth->user[0].y, y0 - 5.5);
  EXPECT_EQ(OfKindAndColour(list, GrKind::kPolyline, KitRgb(159, 0, 0)).size(), 2u);
}

TEST_F(SoilLayerSketchTest, NoLayersLeaveTheClearedPicture) {
  store->Layers.Count = 0;
  DrawSoilLayerSketch(*store, UnitsOf(kUnitsSI));
  const DisplayList& list = List();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, GrKind::kClear);
}

class SlopeAndBatterSketchTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    UsePicture(kSlopeAndBatterDialog);
  }
  const DisplayList& List() const {
    return PictureList(kSlopeAndBatterDialog, kSlopeAndBatterPicture);
  }
  std::unique_ptr<ModelStore> store = NewProjectModel();
};

TEST_F(SlopeAndBatterSketchTest, LevelGroundAndUprightPile) {
  DrawSlopeAndBatterSketch(*store);
  const DisplayList& list = List();
  const auto ground = OfKindAndColour(list, GrKind::kPolygon, KitRgb(236, 232, 156));
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_NEAR(ground[0]->user[1].y, 8.4375, kTol);
  EXPECT_NEAR(ground[0]->user[2].y, 8.4375, kTol);
  // The head centre (0, 16.875): the free length on the right from it down
  // to the ground line, the pile length on the left down to -14.0625.
  EXPECT_NE(LineBetween(list, 11.0, 16.875, 11.0, 8.4375), nullptr);
  EXPECT_NE(LineBetween(list, -11.0, 16.875, -11.0, -14.0625), nullptr);
  EXPECT_NE(LineBetween(list, 0.0, 23.625, 0.0, 18.5625),
            nullptr);  // R(0, 15.1875) .. R(0, 10.125)
  const GrPrimitive* axial = TextNamed(list, "Axial Force");
  ASSERT_NE(axial, nullptr);
  EXPECT_NEAR(axial->user[0].x, 0.5, kTol);
  const GrPrimitive* lateral = TextNamed(list, "Lateral Force");
  ASSERT_NE(lateral, nullptr);
  // At its spot, or moved a little where the moment's arc runs through it.
  EXPECT_LT(std::hypot(lateral->user[0].x + 8.0, lateral->user[0].y - 16.875 - 0.5625), 3.0);
  const GrPrimitive* pileLength = TextNamed(list, "Pile Length, L");
  ASSERT_NE(pileLength, nullptr);
  EXPECT_EQ(pileLength->angleDegrees, 90.0);
  EXPECT_NEAR(pileLength->user[0].x, -12.0, kTol);
  // The "Free Length Zone (Null)" text by its box from x = 11.5 to 17.5
  // (its middle at 14.5), whole or in two lines.
  const GrPrimitive* zone = TextNamed(list, "Free Length Zone (Null)");
  if (zone == nullptr) zone = TextNamed(list, "Free Length Zone");
  ASSERT_NE(zone, nullptr);
  EXPECT_NEAR(zone->user[0].x, 14.5, 4.0);
  const auto arcs = OfKindAndColour(list, GrKind::kArc, KitRgb(131, 0, 0));
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0]->sweepDegrees, 145.0);
}

TEST_F(SlopeAndBatterSketchTest, BatterTurnsThePileAndNegativeSlopeMovesTheDimensions) {
  store->Site.PileBatter = 30.0;
  store->Site.GroundSlope = -10.0;
  DrawSlopeAndBatterSketch(*store);
  const DisplayList& list = List();
  // The head centre: (0, 16.875) turned by 30 degrees about (0, 8.4375):
  // (-8.4375 sin 30, 8.4375 + 8.4375 cos 30) = (-4.21875, 15.74445).
  const double xt = -4.21875, yt = 8.4375 + 8.4375 * std::cos(M_PI / 6);
  const auto lateral = TextNamed(list, "Lateral Force");
  ASSERT_NE(lateral, nullptr);
  EXPECT_LT(std::hypot(lateral->user[0].x - xt + 8.0, lateral->user[0].y - yt - 0.5625), 3.0);
  // A negative slope: free length on the left (x = -11), pile length right.
  EXPECT_NE(LineBetween(list, -11.0, yt, -11.0, 8.4375, 1e-4), nullptr);
  const GrPrimitive* zone = TextNamed(list, "Free Length Zone (Null)");
  if (zone == nullptr) zone = TextNamed(list, "Free Length Zone");
  ASSERT_NE(zone, nullptr);
  EXPECT_NEAR(zone->user[0].x, -14.5, 4.0);
  // Ground: 8.4375 + 17.5 tan(-10) on the left, lower than on the right.
  const auto ground = OfKindAndColour(list, GrKind::kPolygon, KitRgb(236, 232, 156));
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_NEAR(ground[0]->user[1].y, 8.4375 + 17.5 * std::tan(-10.0 * M_PI / 180), 1e-4);
}

TEST_F(SlopeAndBatterSketchTest, ASlopeOfNinetyDegreesStaysFinite) {
  store->Site.GroundSlope = 90.0;
  store->Site.PileBatter = 90.0;
  DrawSlopeAndBatterSketch(*store);
  const DisplayList& list = List();
  const auto ground = OfKindAndColour(list, GrKind::kPolygon, KitRgb(236, 232, 156));
  ASSERT_EQ(ground.size(), 1u);
  for (const GrPrimitive& p : list.items)
    for (const GrPoint& d : p.user) ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
  // Held at 89.9 degrees: 8.4375 + 17.5 tan 89.9 on the left.
  EXPECT_NEAR(ground[0]->user[1].y, 8.4375 + 17.5 * std::tan(89.9 * M_PI / 180), 1.0);
}

TEST(SmoothCurve, PassesThroughItsPointsAndIsExactForAStraightLine) {
  const double x[] = {-7.5, -2.75, 0.0, 2.75, 7.5};
  const double y[] = {-17.5, -16.5, -17.5, -18.5, -17.5};
  std::vector<double> cx, cy;
  SmoothCurvePoints(x, y, 100, cx, cy);
  ASSERT_EQ(cx.size(), 100u);
  EXPECT_EQ(cx.front(), -7.5);
  EXPECT_EQ(cy.front(), -17.5);
  EXPECT_EQ(cx.back(), 7.5);
  EXPECT_NEAR(cy.back(), -17.5, 1e-12);
  // The points are odd-symmetric about (0, -17.5), so is the natural spline.
  for (std::size_t i = 0; i < 100; ++i) EXPECT_NEAR(cy[i] + 17.5, -(cy[99 - i] + 17.5), 1e-9);
  // A straight line stays straight (second derivatives all 0).
  const double lx[] = {0.0, 1.0, 3.0};
  const double ly[] = {1.0, 3.0, 7.0};
  SmoothCurvePoints(lx, ly, 7, cx, cy);
  for (std::size_t i = 0; i < cx.size(); ++i) EXPECT_NEAR(cy[i], 1.0 + 2.0 * cx[i], 1e-12);
}

class SignConventionTest : public DrawingTest {};

TEST_F(SignConventionTest, FixedPicture) {
  UsePicture(kPileHeadLoadsDialog);
  DrawPileHeadSignConvention();
  const DisplayList& list = PictureList(kPileHeadLoadsDialog, kPileHeadLoadsPicture);
  // In the dialog's small picture the texts stand beside what they name,
  // whole or in two lines, each in its colour.
  const std::pair<const char*, int> labels[] = {{"Axial Force (+)", KitRgb(0, 0, 255)},
                                                {"Moment (+)", KitRgb(0, 0, 255)},
                                                {"Shear (+)", KitRgb(0, 0, 255)},
                                                {"Pile Head", KitRgb(160, 0, 0)}};
  std::string texts;
  for (const GrPrimitive* t : OfKind(list, GrKind::kText)) texts += t->text + "|";
  for (const auto& [text, rgb] : labels) {
    const std::string whole = text, first = whole.substr(0, whole.rfind(' '));
    const std::string broken = first + "|" + whole.substr(whole.rfind(' ') + 1);
    EXPECT_TRUE(texts.find(whole + "|") != std::string::npos ||
                texts.find(broken + "|") != std::string::npos)
        << text;
    const GrPrimitive* t = TextNamed(list, whole);
    if (t == nullptr) t = TextNamed(list, first);
    ASSERT_NE(t, nullptr) << text;
    EXPECT_EQ(t->style.rgb, rgb) << text;
  }
  const auto heads = OfKindAndColour(list, GrKind::kPolygon, KitRgb(191, 0, 191));
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_NEAR(heads[0]->user[1].x, 16.5, kTol);  // shear points right
  EXPECT_NEAR(heads[1]->user[0].y, 5.0, kTol);   // axial points down
  EXPECT_NEAR(heads[2]->user[2].y, 3.5, kTol);   // moment points down at the right: clockwise
  const auto cuts = OfKindAndColour(list, GrKind::kPolyline, KitRgb(208, 0, 0));
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0]->user.size(), 100u);
  EXPECT_EQ(cuts[1]->user.size(), 60u);
  EXPECT_NEAR(cuts[1]->user.back().x, 0.0, kTol);
}

// In the program's dialog the sketch is a small picture, where the texts
// take much of the room: measured in the font they were written with, no
// text may run into another, into an arrow of the sketch or out of the
// picture.
TEST_F(SignConventionTest, TextsClearOfEachOtherAndOfTheArrowsAtTheDialogsSize) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  UsePicture(kPileHeadLoadsDialog);
  DrawPileHeadSignConvention();
  const DisplayList& list = PictureList(kPileHeadLoadsDialog, kPileHeadLoadsPicture);
  const double w = IGrInfo(4), h = IGrInfo(5);
  ASSERT_EQ(w, 100.0);
  ASSERT_EQ(h, 110.0);
  // Pixels of the picture, y up, to measure in.
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, w, h);
  struct Box {
    std::string text;
    double x1, y1, x2, y2;
  };
  std::vector<Box> boxes;
  for (const GrPrimitive* t : OfKind(list, GrKind::kText)) {
    WGrTextFont(kFontArial, t->font.style, t->font.cellWidth, t->font.cellHeight);
    double length = 0.0, height = 0.0;
    IGrTextExtent(t->text, length, height);
    ASSERT_GT(length, 0.0) << t->text;
    const double x = t->device[0].x * w, y = t->device[0].y * h;
    const double left = x - length * (t->align == 0 ? 0.0 : t->align == 1 ? 0.5 : 1.0);
    boxes.push_back({t->text, left, y - 0.5 * height, left + length, y + 0.5 * height});
  }
  // Four labels, some of them in two lines.
  ASSERT_GE(boxes.size(), 4u);
  ASSERT_LE(boxes.size(), 8u);
  // The arrows as short steps along their lines, heads' edges and arc.
  std::vector<std::pair<double, double>> ink;
  const auto along = [&](double x1, double y1, double x2, double y2) {
    const int n = 1 + static_cast<int>(4.0 * std::hypot(x2 - x1, y2 - y1));
    for (int k = 0; k <= n; ++k) ink.emplace_back(x1 + (x2 - x1) * k / n, y1 + (y2 - y1) * k / n);
  };
  const int magenta = KitRgb(191, 0, 191);
  for (GrKind kind : {GrKind::kPolyline, GrKind::kPolygon, GrKind::kArc})
    for (const GrPrimitive* p : OfKindAndColour(list, kind, magenta)) {
      if (kind == GrKind::kArc) {
        const double cx = p->device[0].x * w, cy = p->device[0].y * h, r = p->radiusDevice * w;
        for (int k = 0; k <= 360; ++k) {
          const double a = (p->startDegrees + p->sweepDegrees * k / 360.0) * M_PI / 180.0;
          ink.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        continue;
      }
      const std::size_t n = p->device.size();
      for (std::size_t i = 0; i + 1 < n + (kind == GrKind::kPolygon ? 1 : 0); ++i) {
        const GrPoint& a = p->device[i];
        const GrPoint& b = p->device[(i + 1) % n];
        along(a.x * w, a.y * h, b.x * w, b.y * h);
      }
    }
  EXPECT_GE(ink.size(), 100u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_GE(a.x1, 0.0) << a.text;
    EXPECT_LE(a.x2, w) << a.text;
    EXPECT_GE(a.y1, 0.0) << a.text;
    EXPECT_LE(a.y2, h) << a.text;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      EXPECT_TRUE(a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1)
          << "\"" << a.text << "\" / \"" << b.text << "\"";
    }
    int crossed = 0;
    for (const auto& [x, y] : ink)
      if (x > a.x1 && x < a.x2 && y > a.y1 && y < a.y2) ++crossed;
    EXPECT_EQ(crossed, 0) << "\"" << a.text << "\" runs into an arrow";
  }
}

}  // namespace
}  // namespace quelmar::testing
