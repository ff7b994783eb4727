// The labels of the dialog sketches, written clear of the drawing.
#include <string>
#include <vector>

#include "views/sketch_labels.h"

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_queries.h"
#include "views/drawing_helpers.h"
#include "views/views_test_support.h"

namespace quelmar::testing {
namespace {

class SketchLabelsTest : public DrawingTest {};

// The axial force's label of the pile-head sign convention, in the design's
// font (0.06647 x 0.1107996 of the picture) and window (+-20) on the dialog's
// 100 x 110 picture: whole it is wider than the picture, so it goes on two
// lines, broken before its last word.
TEST_F(SketchLabelsTest, ALabelTooWideForThePictureBreaksBeforeItsLastWord) {
  int bitmap = 0;
  WBitmapCreate(bitmap, 100, 110);
  IGrSelect(kTargetBitmap, bitmap);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(-20.0, -20.0, 20.0, 20.0);
  views::ArialFont(0.06647, 0.1107996);
  double whole = 0.0, first = 0.0, height = 0.0;
  IGrTextExtent("Axial Force (+)", whole, height);
  IGrTextExtent("Axial Force", first, height);
  // Whole it runs into the picture's edges (less than the sketches' 2.5
  // pixels of paper either side, 0.4 units a pixel); its first two words
  // fit with room to spare.
  ASSERT_GT(whole, 40.0 - 2.0 * 2.5 * 0.4);
  ASSERT_LT(first, 36.0);
  views::SketchLabel label{"Axial Force (+)", 0.0, 17.5, 1, KitRgb(0, 0, 255), 0.06647, 0.1107996};
  views::WriteSketchLabels({label}, {}, KitRgb(240, 240, 240));
  std::vector<const GrPrimitive*> texts = OfKind(CurrentDisplayList(), GrKind::kText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "Axial Force");
  EXPECT_EQ(texts[1]->text, "(+)");
  EXPECT_GT(texts[0]->user[0].y, texts[1]->user[0].y);  // the first line above
  WBitmapDestroy(bitmap);
}

}  // namespace
}  // namespace quelmar::testing
