// On a platform without a display (the offscreen one of the headless tests)
// the GL routines draw with the software renderer into the graphics targets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "process_temp_path.h"
#include "kit/base/kit_error.h"
#include "kit/gl/gl3d.h"
#include "kit/gl/gl_picture.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_test.h"
#include "kit/gl/small_scene.h"

namespace quelmar {
namespace {

using namespace testing3d;

// The dialogs come from the resource folder named in SetUp, and each picture is a control of its
// dialog. The tests rely on the pictures' sizes there: 240 x 160 pixels for 1941, 120 x 80 for
// 1942.
constexpr int kGlDialog = 941;
constexpr int kGlPicture = 1941;
constexpr int kPlainDialog = 942;
constexpr int kPlainPicture = 1942;

// Gives the image only if it is the very last item, so anything recorded after it yields null. The
// pointer leads into the list itself, so fetch it again after another render.
const GrPrimitive* LastImage(const DisplayList* list) {
  if (list == nullptr || list->items.empty() || list->items.back().kind != GrKind::kImage)
    return nullptr;
  return &list->items.back();
}

int ImageCount(const DisplayList* list) {
  int n = 0;
  if (list != nullptr)
    for (const GrPrimitive& p : list->items) n += p.kind == GrKind::kImage;
  return n;
}

// Compares every pixel without tolerance, which works because both images come from the same
// renderer, scene and size.
bool SameAs(const RasterImage& a, const W3dImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

class SoftwareFallback : public ::testing::Test {
 protected:
  void SetUp() override {
    KitTest::Reset();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gl/data");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a real GL
    // renderer.
    ASSERT_FALSE(W3dGlAvailable()) << "these tests need a platform without GL";
    W3dClearRenderLog();
    BuildSmallScene();
    // Reads and drops any error the setup left, so that a test's first InfoError() speaks for its
    // own calls.
    InfoError();
  }
  void TearDown() override { KitTest::Reset(); }
};

TEST_F(SoftwareFallback, W3dShowDrawsTheSoftwareImageOverTheArea) {
  int bitmap = 0;
  WBitmapCreate(bitmap, 200, 100);
  IGrSelect(kTargetBitmap, bitmap);
  IGrJoin(0.0, 0.0, 1.0, 1.0);  // hidden under the image
  W3dShow(0, 6);
  EXPECT_EQ(InfoError(), 0);
  const DisplayList* list = GraphicsDisplayList(kTargetBitmap, 0, bitmap);
  const GrPrimitive* image = LastImage(list);
  ASSERT_NE(image, nullptr);
  // The line drawn before is gone from the list: an image over the whole target replaces what lay
  // beneath.
  EXPECT_EQ(list->items.size(), 1u);
  EXPECT_TRUE(SameAs(*image->image, W3dRenderSoftware(200, 100)));
  // Two equally blank images would also compare equal, so two known pixels prove that the scene
  // was drawn.
  EXPECT_EQ(image->image->At(100, 50), kLitRedPixel);
  EXPECT_EQ(image->image->At(100, 20), kBluePixel);
  // Still one entry, although W3dRenderSoftware was called directly above: only W3dShow's render
  // is logged.
  ASSERT_EQ(W3dRenderLog().size(), 1u);
  EXPECT_EQ(W3dRenderLog()[0].renderer, kW3dRendererSoftware);
  EXPECT_EQ(W3dRenderLog()[0].into, kW3dIntoTarget);

  // Half the bitmap: the image covers that area only, at its size.
  IGrArea(0.5, 0.0, 1.0, 1.0);
  W3dShow(0);
  image = LastImage(GraphicsDisplayList(kTargetBitmap, 0, bitmap));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->image->width, 100);
  EXPECT_EQ(image->image->height, 100);
  // Device y runs upwards, so the first point is the image's top left corner and the second its
  // bottom right.
  EXPECT_DOUBLE_EQ(image->device[0].x, 0.5);
  EXPECT_DOUBLE_EQ(image->device[0].y, 1.0);
  EXPECT_DOUBLE_EQ(image->device[1].x, 1.0);
  EXPECT_DOUBLE_EQ(image->device[1].y, 0.0);
  // The render set the viewport W3dProjectP maps onto: a square one.
  double x = 0.0;
  double y = 0.0;
  W3dProjectP(3, 3, x, y);  // the square's corner (0.5, 0, 0.5)
  EXPECT_NEAR(x, 0.625, 1e-6);
  EXPECT_NEAR(y, 0.625, 1e-6);
}

TEST_F(SoftwareFallback, W3dRenderPutsTheImageInTheGlPicturesListEachTimeAfresh) {
  WDialogLoad(kGlDialog);
  WDialogShow(-1, -1, 0, 2);
  kit::KitDialog* d = kit::FindDialog(kGlDialog);
  ASSERT_NE(d, nullptr);
  auto* glPicture = dynamic_cast<gl::KitGLPicture*>(d->controls.at(kGlPicture).widget);
  ASSERT_NE(glPicture, nullptr);
  // Without GL the picture has no view of its own, so the render has to go to its display list.
  EXPECT_EQ(glPicture->View(), nullptr);
  WglSelect(3, kGlPicture);
  W3dRender(4);
  // The second render must replace the first: the list then holds one image while the log counts
  // two renders.
  W3dRender(4);
  EXPECT_EQ(InfoError(), 0);
  const DisplayList* list = GraphicsDisplayList(kTargetPicture, kGlDialog, kGlPicture);
  EXPECT_EQ(ImageCount(list), 1);
  const GrPrimitive* image = LastImage(list);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(SameAs(*image->image, W3dRenderSoftware(240, 160)));
  ASSERT_EQ(W3dRenderLog().size(), 2u);
  EXPECT_EQ(W3dRenderLog()[1].renderer, kW3dRendererSoftware);
  EXPECT_EQ(W3dRenderLog()[1].into, kW3dIntoPicture);
  EXPECT_EQ(W3dRenderLog()[1].width, 240);
  EXPECT_EQ(W3dRenderLog()[1].height, 160);
  // A pick now maps onto the picture's pixels: its centre is the square.
  EXPECT_EQ(W3dPick(120, 80), 1);
  EXPECT_EQ(W3dPick(10, 150), 0);
}

TEST_F(SoftwareFallback, APlainPictureTakesTheRenderToo) {
  // This dialog is loaded but never shown; its picture takes the image all the same.
  WDialogLoad(kPlainDialog);
  WglSelect(3, kPlainPicture);
  W3dRender(4);
  EXPECT_EQ(InfoError(), 0);
  const GrPrimitive* image =
      LastImage(GraphicsDisplayList(kTargetPicture, kPlainDialog, kPlainPicture));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->image->width, 120);
  EXPECT_EQ(image->image->height, 80);
}

TEST_F(SoftwareFallback, BadTargetsRecordAnErrorAndDrawNothing) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  };
  const Case cases[] = {
      {"kind 2", [] { WglSelect(2, 1); }, kErr3dArgument},
      {"a button",
       [] {
         WDialogLoad(kPlainDialog);
         WglSelect(3, 1);
       },
       kErr3dArgument},
      {"render with nothing selected", [] { W3dRender(4); }, kErr3dNoGl},
      {"render after the picture went",
       [] {
         WDialogLoad(kPlainDialog);
         WglSelect(3, kPlainPicture);
         // Unloading the dialog takes the selected picture with it, so the render must fail as if
         // nothing were selected.
         WDialogUnload();
         W3dRender(4);
       },
       kErr3dNoGl},
  };
  for (const Case& c : cases) {
    // Clears what the previous case loaded or selected; otherwise "render with nothing selected"
    // could find an earlier selection.
    KitTest::Reset();
    W3dClearRenderLog();
    c.call();
    EXPECT_EQ(InfoError(), c.error) << c.what;
    EXPECT_TRUE(W3dRenderLog().empty()) << c.what;
  }
}

TEST_F(SoftwareFallback, W3dShowPutsTheSceneOnAnOpenHardCopyPage) {
  const std::string file = quelmar::ProcessTempPath("scene_fallback_page", ".png").string();
  // The answer has to be in place before WHardcopyOptions asks for the driver and file.
  KitTest::AnswerHardcopyOptions(kDriverPng, file);
  ASSERT_EQ(WHardcopyOptions(), 1);
  IGrInit("HP");
  IGrHardcopy("Scene");
  IGrArea(0.0, 0.5, 1.0, 1.0);
  W3dShow(0);
  // Closes the hard copy; its pages and the written flag are read from LastHardcopy() only after
  // this.
  IGrHardcopy("S");
  IGrInit("P");
  ASSERT_EQ(LastHardcopy().pages.size(), 1u);
  const GrPrimitive* image = LastImage(&LastHardcopy().pages[0]);
  ASSERT_NE(image, nullptr);
  const PageGeometry g = LastHardcopy().page;
  EXPECT_EQ(image->image->width, std::lround(g.PrintableWidth()));
  // The page height is rounded to whole pixels before it is halved, and the half is rounded again.
  // A printable height of 800.6 gives 801, then 400.5, then 401; halving it directly would give
  // 400.
  EXPECT_EQ(image->image->height, std::lround(0.5 * std::lround(g.PrintableHeight())));
  EXPECT_EQ(W3dRenderLog().back().renderer, kW3dRendererSoftware);
  EXPECT_TRUE(LastHardcopy().written);
  std::remove(file.c_str());
}

}  // namespace
}  // namespace quelmar

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Must precede StartKit, since Qt picks its platform when the application object is created.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static char name[] = "kit-gl-fallback-test";
  static char* args[] = {name, nullptr};
  if (!quelmar::StartKit(1, args)) {
    std::fprintf(stderr, "the kit could not start\n");
    return 1;
  }
  quelmar::KitTest::Begin();
  // Failures the kit reports become non-fatal gtest failures of the running test, which then
  // carries on.
  quelmar::KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  return RUN_ALL_TESTS();
}
