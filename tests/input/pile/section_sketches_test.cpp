// The kind sketches of picture 1127 read from its display list: the
// section, its dimension lines, centre line, arrow and labels.
#include <cmath>

#include "input/pile/pile_dialog_test_support.h"
#include "input/pile/section_sketches.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"

namespace quelmar::testing {
namespace {

constexpr double kTol = 1e-6;
constexpr int kArrowColour = KitRgb(191, 0, 191);
constexpr int kCentreColour = KitRgb(255, 0, 128);
constexpr int kBlue = KitRgb(0, 0, 255);

class SectionSketchTest : public PileDialogTest {
 protected:
  void SetUp() override {
    PileDialogTest::SetUp();
    WDialogLoad(kPileSectionDialog);
  }
  const DisplayList& List() {
    static const DisplayList empty;
    const DisplayList* l =
        GraphicsDisplayList(kTargetPicture, kPileSectionDialog, kSectionSketchPicture);
    return l != nullptr ? *l : empty;
  }
  const GrPrimitive* Line(double x1, double y1, double x2, double y2) {
    for (const GrPrimitive& p : List().items) {
      if (p.kind != GrKind::kPolyline || p.user.size() != 2) continue;
      const auto at = [](const GrPoint& q, double x, double y) {
        return std::fabs(q.x - x) < kTol && std::fabs(q.y - y) < kTol;
      };
      if ((at(p.user[0], x1, y1) && at(p.user[1], x2, y2)) ||
          (at(p.user[0], x2, y2) && at(p.user[1], x1, y1)))
        return &p;
    }
    return nullptr;
  }
  const GrPrimitive* Text(const std::string& t) {
    for (const GrPrimitive& p : List().items)
      if (p.kind == GrKind::kText && p.text == t) return &p;
    return nullptr;
  }
  int Count(GrKind kind, int rgb) {
    int n = 0;
    for (const GrPrimitive& p : List().items) n += p.kind == kind && p.style.rgb == rgb;
    return n;
  }
};

TEST_F(SectionSketchTest, CircularSketch) {
  DrawSectionSketch(1);
  const GrPrimitive* d = Line(-18.5, 18, 18.5, 18);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->style.rgb, kBlue);
  EXPECT_NE(Line(-18.5, 16, -18.5, 20), nullptr);
  const GrPrimitive* centre = Line(-25, 0, 25, 0);
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->style.rgb, kCentreColour);
  EXPECT_EQ(centre->style.lineType, 3);
  ASSERT_NE(Line(0, -12.5, 0, 12.5), nullptr);
  EXPECT_EQ(Line(0, -12.5, 0, 12.5)->style.rgb, kArrowColour);
  // The arrowhead and the dimension dots in the arrow colour (kinds 1, 2, 7).
  bool head = false;
  for (const GrPrimitive& p : List().items)
    if (p.kind == GrKind::kPolygon && p.style.rgb == kArrowColour && p.user.size() == 3)
      head = std::fabs(p.user[0].y - 12.5) < kTol && std::fabs(p.user[1].y - 7.5) < kTol &&
             std::fabs(std::fabs(p.user[1].x) - 1.5) < kTol;
  EXPECT_TRUE(head);
  EXPECT_EQ(Count(GrKind::kCircle, kArrowColour), 2);
  const GrPrimitive* label = Text("Diameter,D");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->style.rgb, kBlue);
  // Above its dimension line, clear of it (in the dialog's small picture
  // a little higher, or a step smaller, than the design's spot and size).
  EXPECT_GT(label->user[0].y, 18.0);
  EXPECT_EQ(label->align, 1);
  EXPECT_LE(label->font.cellHeight, 0.128581 + 1e-12);
  EXPECT_NEAR(label->font.cellWidth / label->font.cellHeight, 0.06375 / 0.128581, 1e-9);
  // The section: a circle filled with the background grey, then outlined black.
  bool outline = false;
  for (const GrPrimitive& p : List().items)
    if (p.kind == GrKind::kCircle && p.style.rgb == 0 && std::fabs(p.radius - 18.5) < kTol)
      outline = std::fabs(p.user[0].y + 2.5) < kTol && p.style.fillStyle == 0;
  EXPECT_TRUE(outline);
}

TEST_F(SectionSketchTest, HSectionsDifferOnlyInCentreLineAndArrow) {
  DrawSectionSketch(4);
  // In the dialog's small picture the centre line stops at the height's
  // dimension, where the height's label stands.
  EXPECT_NE(Line(-14.5, 0, 14.5, 0), nullptr);
  EXPECT_NE(Line(12.5, -12.5, 12.5, 12.5), nullptr);
  EXPECT_NE(Line(16, 12.5, 16, 16), nullptr);  // T
  EXPECT_NE(Line(-3, 0, 3, 0), nullptr);       // t, without extension lines
  EXPECT_EQ(Line(-3, -2, -3, 2), nullptr);
  ASSERT_NE(Text("Height,H"), nullptr);
  EXPECT_NEAR(Text("Height,H")->angleDegrees, 90.0, 1e-12);
  // Centred on its dimension line's middle, left of its extension lines.
  EXPECT_EQ(Text("Height,H")->align, 1);
  EXPECT_NEAR(Text("Height,H")->user[0].y, 0.0, kTol);
  EXPECT_LT(Text("Height,H")->user[0].x, -16.0);
  // The design's size, or a step smaller where the small picture needs it.
  EXPECT_LE(Text("Width,B")->font.cellHeight, 0.126244 + 1e-12);
  EXPECT_NEAR(Text("Width,B")->font.cellWidth / Text("Width,B")->font.cellHeight,
              0.06375 / 0.126244, 1e-9);
  DrawSectionSketch(5);
  EXPECT_EQ(Line(-14.5, 0, 14.5, 0), nullptr);
  EXPECT_NE(Line(0, -20, 0, 20), nullptr);
  EXPECT_NE(Line(12.5, 0, -12.5, 0), nullptr);
  EXPECT_NE(Text("T"), nullptr);
  EXPECT_NE(Text("t"), nullptr);
}

TEST_F(SectionSketchTest, OtherKinds) {
  DrawSectionSketch(2);
  EXPECT_EQ(Line(-12.5, 21, 12.5, 21)->style.rgb, kArrowColour);
  EXPECT_NE(Line(-18, -20, -18, 17), nullptr);
  DrawSectionSketch(3);
  EXPECT_NE(Line(-18, 20, 18, 20), nullptr);
  EXPECT_EQ(Count(GrKind::kCircle, kBlue), 2);  // dots in the line's colour
  DrawSectionSketch(6);
  EXPECT_NE(Text("Diameter,D1"), nullptr);
  ASSERT_NE(Text("Diameter,D2"), nullptr);
  EXPECT_NEAR(Text("Diameter,D2")->font.cellWidth / Text("Diameter,D2")->font.cellHeight,
              0.061625 / 0.122035, 1e-9);
  EXPECT_EQ(Count(GrKind::kCircle, KitRgb(202, 202, 255)), 1);
  DrawSectionSketch(7);
  EXPECT_EQ(Count(GrKind::kPolyline, kCentreColour), 0);
  EXPECT_NE(Text("Perimeter, Ls"), nullptr);
  // Whole, or in two lines where that finds it room beside the step.
  EXPECT_TRUE(Text("Area, Ab") != nullptr || Text("Area,") != nullptr);
  EXPECT_NE(Line(-17.5, 20, 17.5, 20), nullptr);
}

// An expose draws the kind chosen in the combo, even before Apply.
TEST_F(SectionSketchTest, ExposeDrawsTheChosenKind) {
  Open(kPileSectionDialog);
  ASSERT_TRUE(KitTest::Choose(kPileSectionDialog, kSectionKindCombo, 6));
  Route();
  DialogContext ctx = Ctx();
  PileSectionDialog().Expose(
      ctx, WindowMessage{.win = kPileSectionDialog, .value4 = kSectionSketchPicture});
  EXPECT_NE(Text("Diameter,D2"), nullptr);
}

}  // namespace
}  // namespace quelmar::testing
