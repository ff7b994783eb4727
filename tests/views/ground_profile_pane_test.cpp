// The ground-profile page redrawn on an expose or resize of its picture:
// blank until a project is loaded, untouched while the picture has no
// pixels, and otherwise drawn with texts that keep their proportion to the
// picture's size when the main window opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "kit/gui/event_loop.h"
#include "views/ground_profile_pane.h"
#include "views/views_test_support.h"

namespace quelmar {
namespace {

using testing::DrawingTest;
using testing::NewProjectModel;
using testing::OfKind;
using testing::UnitsOf;

class GroundProfilePaneTest : public DrawingTest {
 protected:
  DialogContext Context(int kind, bool loaded) {
    return DialogContext{.Store = *store,
                         .Units = units,
                         .ViewOptions = options,
                         .Settings = settings,
                         .Run = run,
                         .EventKind = kind,
                         .ModelLoaded = loaded};
  }
  DialogOutcome Send(int kind, bool loaded) {
    WindowMessage msg;
    msg.win = kGroundProfileDialog;
    msg.value4 = kGroundProfilePicture;
    DialogContext ctx = Context(kind, loaded);
    return GroundProfilePane().Expose(ctx, msg);
  }
  void SetReference(int width, int height) {
    DialogContext ctx = Context(0, true);
    SetGroundProfileReferenceSize(ctx, width, height);
  }
  int Scale() {
    DialogContext ctx = Context(0, true);
    return GroundProfileTextScale(ctx);
  }
  static const DisplayList& List() {
    return PictureList(kGroundProfileDialog, kGroundProfilePicture);
  }
  // The tallest character cell of the drawing, as a fraction of the picture.
  static double TallestText() {
    double tallest = 0.0;
    for (const GrPrimitive* p : OfKind(List(), GrKind::kText))
      tallest = std::max(tallest, p->font.cellHeight);
    return tallest;
  }

  std::unique_ptr<ModelStore> store = NewProjectModel();
  UnitTable units = UnitsOf(kUnitsSI);
  ModelViewDisplayOptions options;
  ProgramSettings settings;
  RunState run;
};

// The test picture is 800 x 600 pixels; the reference size stands for the
// picture's size when the window opened.
TEST_F(GroundProfilePaneTest, TextsFollowThePictureSize) {
  UsePicture(kGroundProfileDialog);
  struct Row {
    int width, height, kind, scale;
  };
  const Row rows[] = {
      {800, 600, kEventExpose, 10},   // the size it opened with
      {1600, 600, kEventResize, 13},  // half the area it opened with: 10 x sqrt(2) x 0.95
      {400, 600, kEventExpose, 9},    // twice the area: 10 x sqrt(0.5) x 1.3
      {0, 0, kEventResize, 9},        // never measured: the last scale stays
  };
  SetReference(800, 600);
  ASSERT_TRUE(Send(kEventExpose, true).Handled);
  const double atReference = TallestText();
  ASSERT_GT(atReference, 0.0);
  for (const Row& r : rows) {
    SetReference(r.width, r.height);
    EXPECT_TRUE(Send(r.kind, true).Handled);
    EXPECT_EQ(Scale(), r.scale) << r.width << " x " << r.height;
    EXPECT_NEAR(TallestText() / atReference, r.scale / 10.0, 1e-6) << r.width << " x " << r.height;
  }
}

TEST_F(GroundProfilePaneTest, BeforeAnyProjectThePictureIsOnlyCleared) {
  UsePicture(kGroundProfileDialog);
  SetReference(800, 600);
  ASSERT_TRUE(Send(kEventExpose, true).Handled);
  ASSERT_FALSE(OfKind(List(), GrKind::kText).empty());
  for (int kind : {kEventExpose, kEventResize}) {
    EXPECT_TRUE(Send(kind, false).Handled);
    EXPECT_TRUE(OfKind(List(), GrKind::kText).empty()) << kind;
    EXPECT_TRUE(OfKind(List(), GrKind::kRectangle).empty()) << kind;
    EXPECT_FALSE(OfKind(List(), GrKind::kClear).empty()) << kind;
  }
}

// A collapsed pane: no drawing, and no division by its zero area.
TEST_F(GroundProfilePaneTest, APictureWithoutPixelsIsLeftAlone) {
  KitTest::Reset();
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/views/data/collapsed");
  UsePicture(kGroundProfileDialog);
  SetReference(800, 600);
  for (int kind : {kEventExpose, kEventResize}) {
    EXPECT_TRUE(Send(kind, true).Handled);
    EXPECT_TRUE(List().items.empty()) << kind;
    EXPECT_EQ(Scale(), 10) << kind;
  }
}

}  // namespace
}  // namespace quelmar
