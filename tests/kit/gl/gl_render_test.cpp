// OpenGL rendering on a real display (Xvfb with Mesa's software driver).
// Without a GL context these tests fail: they never fall back quietly.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

constexpr int kDialog = 941;
// ShowPicture looks the control up by this number, so it must match the dialog that WDialogLoad
// loads.
constexpr int kPicture = 1941;

// The image W3dShow left in a target's list.
std::shared_ptr<const RasterImage> ShownImage(int kind, int owner, int id) {
  const DisplayList* list = GraphicsDisplayList(kind, owner, id);
  // Looks at the newest item alone: anything drawn after the image makes the result null.
  if (list == nullptr || list->items.empty() || list->items.back().kind != GrKind::kImage)
    return nullptr;
  return list->items.back().image;
}

// Gives each test a reset kit, an empty render log and the small scene. A failed assertion in
// SetUp keeps the test body from running, so a missing GL context shows up as a failure.
class GlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    KitTest::Reset();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gl/data");
    ASSERT_TRUE(W3dGlAvailable()) << "no OpenGL context could be made";
    // Cleared so that the log's last record stems from the test's own rendering.
    W3dClearRenderLog();
    BuildSmallScene();
    InfoError();
  }
  void TearDown() override { KitTest::Reset(); }

  // The bitmap W3dShow rendered the small scene into by GL.
  std::shared_ptr<const RasterImage> RenderIntoBitmap(int w, int h) {
    // Renders the scene as it stands at the call, including changes a test made after SetUp.
    int bitmap = 0;
    WBitmapCreate(bitmap, w, h);
    EXPECT_NE(bitmap, 0);
    IGrSelect(kTargetBitmap, bitmap);
    W3dShow(0, 6);
    EXPECT_EQ(InfoError(), 0);
    // Taken before the bitmap is destroyed; the shared pointer keeps the pixels alive afterwards.
    auto image = ShownImage(kTargetBitmap, 0, bitmap);
    WBitmapDestroy(bitmap);
    return image;
  }

  // Shows the dialog and returns its picture, or null if the dialog or control is not found. The
  // wait ends after 50 rounds at the latest, and the picture is then returned even if it is still
  // not visible.
  kit::KitPicture* ShowPicture() {
    WDialogLoad(kDialog);
    WDialogShow(-1, -1, 0, 2);
    kit::KitDialog* d = kit::FindDialog(kDialog);
    if (d == nullptr) return nullptr;
    auto it = d->controls.find(kPicture);
    if (it == d->controls.end()) return nullptr;
    for (int i = 0; i < 50 && !it->second.widget->isVisible(); ++i) IOsWait(2);
    return static_cast<kit::KitPicture*>(it->second.widget);
  }
};

TEST_F(GlRender, GlDrawsTheSceneIntoABitmapAsReadBack) {
  auto image = RenderIntoBitmap(200, 100);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->width, 200);
  ASSERT_EQ(image->height, 100);
  ASSERT_FALSE(W3dRenderLog().empty());
  const W3dRenderRecord r = W3dRenderLog().back();
  EXPECT_EQ(r.renderer, kW3dRendererGl);
  EXPECT_EQ(r.into, kW3dIntoTarget);
  EXPECT_EQ(r.width, 200);
  EXPECT_EQ(r.height, 100);

  // The square covers columns 75..124 and rows 25..74, so (76, 26) and (123, 73) lie one pixel
  // inside opposite corners. Lit red is compared with a tolerance, while blue and white must match
  // exactly.
  EXPECT_TRUE(Near(image->At(100, 50), kLitRedPixel)) << std::hex << image->At(100, 50);
  EXPECT_TRUE(Near(image->At(76, 26), kLitRedPixel));
  EXPECT_TRUE(Near(image->At(123, 73), kLitRedPixel));
  for (int x : {20, 100, 180}) {
    EXPECT_EQ(image->At(x, 18), kWhitePixel) << x;
    EXPECT_EQ(image->At(x, 19), kBluePixel) << x;
    EXPECT_EQ(image->At(x, 20), kBluePixel) << x;
    EXPECT_EQ(image->At(x, 21), kBluePixel) << x;
    EXPECT_EQ(image->At(x, 22), kWhitePixel) << x;
  }
  // The first three points lie just outside the square: column 73 is two left of its edge at 75,
  // column 126 two right of 124, and row 76 two below 74.
  for (auto [x, y] : {std::pair{73, 50}, {126, 50}, {100, 76}, {5, 95}, {195, 60}, {100, 5}})
    EXPECT_EQ(image->At(x, y), kWhitePixel) << x << "," << y;
}

TEST_F(GlRender, TheSoftwareRendererAgreesAwayFromEdges) {
  auto gl = RenderIntoBitmap(200, 100);
  ASSERT_NE(gl, nullptr);
  const W3dImage software = W3dRenderSoftware(200, 100);
  EXPECT_EQ(DisagreementsAwayFromEdges(software, *gl), 0);
  // Run both ways because pixels near edges of the first image are skipped. A thin shape found
  // only there would go uncounted, but swapped, it stands against the other image's plain
  // background.
  EXPECT_EQ(DisagreementsAwayFromEdges(*gl, software), 0);
  // An oblique view with the line over the facet agrees as well.
  W3dView({-6.0f, -8.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  // Vertices 1 and 3 are opposite corners of the square, so the line lies in the facet's own plane
  // and both renderers must settle equal depths alike.
  const int over[] = {1, 3};
  W3dLine(over, 2);
  auto glOblique = RenderIntoBitmap(160, 160);
  ASSERT_NE(glOblique, nullptr);
  const W3dImage softOblique = W3dRenderSoftware(160, 160);
  EXPECT_EQ(DisagreementsAwayFromEdges(softOblique, *glOblique), 0);
}

TEST_F(GlRender, TheOnScreenGlPictureShowsTheSame) {
  kit::KitPicture* picture = ShowPicture();
  ASSERT_NE(picture, nullptr);
  // The cast proves that the kit made the GL kind of picture and not a plain one.
  auto* glPicture = dynamic_cast<gl::KitGLPicture*>(picture);
  ASSERT_NE(glPicture, nullptr);
  ASSERT_NE(glPicture->View(), nullptr);
  WDialogSelect(kDialog);
  WglSelect(3, kPicture);
  W3dRender(4);
  EXPECT_EQ(InfoError(), 0);
  // Another scene replaces the kit's; the picture keeps what it was given.
  const std::shared_ptr<const RasterImage> expected =
      RenderIntoBitmap(picture->width(), picture->height());
  W3dNewScene();
  // RenderIntoBitmap has just added its own record, so without this the checks below could pass on
  // that one instead of the picture's.
  W3dClearRenderLog();
  const QImage shown = glPicture->View()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(W3dRenderLog().empty());
  EXPECT_EQ(W3dRenderLog().back().renderer, kW3dRendererGl);
  EXPECT_EQ(W3dRenderLog().back().into, kW3dIntoPicture);
  ASSERT_NE(expected, nullptr);
  ASSERT_EQ(shown.width(), expected->width);
  ASSERT_EQ(shown.height(), expected->height);
  // Gives the QImage the width, height and At that the comparison template expects. The mask drops
  // the top byte, which is 0xFF in Format_RGB32, leaving 0xRRGGBB. It refers to the image without
  // copying it, so `shown` must outlive it.
  struct Shown {
    const QImage& q;
    int width, height;
    std::uint32_t At(int x, int y) const { return q.pixel(x, y) & 0xFFFFFFu; }
  } onScreen{shown, shown.width(), shown.height()};
  EXPECT_EQ(DisagreementsAwayFromEdges(*expected, onScreen), 0);
  // The centre of a 240 x 160 picture is lit red.
  EXPECT_TRUE(Near(onScreen.At(120, 80), kLitRedPixel));

  // Drawing into the picture's list afterwards uncovers the list; the next
  // render covers it again.
  EXPECT_TRUE(glPicture->View()->isVisible());
  WDialogSelect(kDialog);
  // RenderIntoBitmap left its bitmap, now destroyed, as the drawing target, so the picture has to
  // be selected before drawing.
  IGrSelect(kTargetPicture, kPicture);
  IGrJoin(0.0, 0.0, 1.0, 1.0);
  EXPECT_FALSE(glPicture->View()->isVisible());
  // No second WglSelect is needed: the earlier choice of picture still holds, and even the scene
  // emptied by W3dNewScene covers the list.
  W3dRender(4);
  EXPECT_TRUE(glPicture->View()->isVisible());
}

TEST_F(GlRender, TheGlPictureReportsMouseWheelAndKeysAsAPicture) {
  kit::KitPicture* picture = ShowPicture();
  ASSERT_NE(picture, nullptr);
  QWindow* window = picture->window()->windowHandle();
  ASSERT_NE(window, nullptr);
  EnableEventKind(kEventMouseRelease, 1);
  // Discards events queued while the dialog was being shown, which would otherwise mix with those
  // sent below.
  KitTest::Drain();
  // The window needs the point in its own coordinates, yet the messages must report it relative to
  // the picture, as 30, 40.
  const QPointF at = picture->mapTo(picture->window(), QPointF(30, 40));
  const QPointF global = picture->mapToGlobal(QPointF(30, 40));

  // Sent to the window, as the window system would: Qt finds the widget.
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  // The buttons argument is the state after the event: none is held after the release, while the
  // press above includes the left one.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
  // 120 is one notch of a common wheel; away from the user comes first.
  for (bool away : {true, false}) {
    QWheelEvent wheel(at, global, QPoint(), QPoint(0, away ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &wheel);
  }
  struct KeyCase {
    Qt::Key key;
    int code;
  };
  const KeyCase keys[] = {{Qt::Key_Up, 258},   {Qt::Key_Down, 259},   {Qt::Key_Right, 260},
                          {Qt::Key_Left, 261}, {Qt::Key_PageUp, 262}, {Qt::Key_PageDown, 263}};
  for (const KeyCase& k : keys) {
    // A key has no position, so Qt hands it from the window to the widget with the focus.
    QKeyEvent key(QEvent::KeyPress, k.key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &key);
  }
  const std::vector<KitTest::Event> events = KitTest::Drain();
  std::vector<std::pair<int, int>> seen;  // kind, value1
  for (const KitTest::Event& e : events) {
    if (e.kind == kEventMousePress || e.kind == kEventMouseRelease) {
      EXPECT_EQ(e.msg.win, kDialog);
      EXPECT_EQ(e.msg.value4, kPicture);
      EXPECT_EQ(e.msg.px, 30);
      EXPECT_EQ(e.msg.py, 40);
    }
    // Other kinds of event are left out, but the order of these is kept.
    if (e.kind == kEventMousePress || e.kind == kEventMouseRelease || e.kind == kEventKey)
      seen.emplace_back(e.kind, e.msg.value1);
  }
  // The left button gives press {4, 1} and release {5, 1}. The wheel arrives as presses of buttons
  // 4 (away) and 5 (towards), without releases; the six key codes follow.
  const std::vector<std::pair<int, int>> expected = {
      {4, 1}, {5, 1}, {4, 4}, {4, 5}, {1, 258}, {1, 259}, {1, 260}, {1, 261}, {1, 262}, {1, 263}};
  EXPECT_EQ(seen, expected);
}

TEST_F(GlRender, W3dShowPutsTheSceneOnAnOpenHardCopyPage) {
  const std::string file = quelmar::ProcessTempPath("scene_page", ".png").string();
  // The answer must be in place before WHardcopyOptions asks for it.
  KitTest::AnswerHardcopyOptions(kDriverPng, file);
  ASSERT_EQ(WHardcopyOptions(), 1);
  IGrInit("HP");
  IGrHardcopy("Scene");
  IGrArea(0.1, 0.5, 0.9, 0.9);
  W3dShow(0);
  IGrHardcopy("S");
  IGrInit("P");
  ASSERT_EQ(LastHardcopy().pages.size(), 1u);
  const DisplayList& page = LastHardcopy().pages[0];
  ASSERT_FALSE(page.items.empty());
  const GrPrimitive& image = page.items.back();
  ASSERT_EQ(image.kind, GrKind::kImage);
  // device[0] is the top left corner and device[1] the bottom right, with y growing upwards: the
  // area 0.1..0.9 by 0.5..0.9 gives (0.1, 0.9) and (0.9, 0.5).
  EXPECT_NEAR(image.device[0].x, 0.1, 1e-12);
  EXPECT_NEAR(image.device[0].y, 0.9, 1e-12);
  EXPECT_NEAR(image.device[1].x, 0.9, 1e-12);
  EXPECT_NEAR(image.device[1].y, 0.5, 1e-12);
  const W3dRenderRecord r = W3dRenderLog().back();
  EXPECT_EQ(r.renderer, kW3dRendererGl);
  const PageGeometry g = LastHardcopy().page;
  // The page width is rounded before the area's share is taken, and the product is rounded again.
  // A printable width of 1000.6 would give 1001, then 800.8, so 801; rounding once would give 800.
  EXPECT_EQ(r.width, static_cast<int>(std::lround(0.8 * std::lround(g.PrintableWidth()))));
  EXPECT_EQ(image.image->width, r.width);
  EXPECT_TRUE(Near(image.image->At(r.width / 2, r.height / 2), kLitRedPixel));
  std::remove(file.c_str());
}

}  // namespace
}  // namespace quelmar

namespace {

// Run by hand with no display, the program runs itself again under xvfb-run,
// as ctest starts it, so a developer's whole run sees the same display and
// software driver. Returns the exit status to end with, or -1 to go on here.
int RunAgainUnderXvfbWithoutADisplay(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  // The marker variable is inherited by the second run, which therefore goes on here and cannot
  // start a third, whatever its DISPLAY says.
  if ((display != nullptr && *display != '\0') ||
      std::getenv("QUELMAR_GL_TEST_UNDER_XVFB") != nullptr)
    return -1;
  setenv("QUELMAR_GL_TEST_UNDER_XVFB", "1", 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return -1;
  // readlink writes no terminating zero, so the length it returns marks the end.
  std::string self(path, static_cast<size_t>(length));
  // With -a, xvfb-run looks for a free display number, so runs side by side do not collide. The
  // list points into `self`, which must stay unchanged until the spawn.
  std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                             const_cast<char*>("-s"), const_cast<char*>("-screen 0 1024x768x24"),
                             self.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  pid_t child = 0;
  // Returns an error number instead of setting errno, and looks for xvfb-run along PATH.
  if (posix_spawnp(&child, "xvfb-run", nullptr, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "no display, and xvfb-run could not be started\n");
    return 1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 1;
  // Passes on the second run's exit status; a run ended by a signal has none and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede InitGoogleTest, which removes the test options it knows from argv; the second run
  // needs them, for example a filter.
  if (const int status = RunAgainUnderXvfbWithoutADisplay(argc, argv); status >= 0) return status;
  ::testing::InitGoogleTest(&argc, argv);
  // A real display: xvfb-run gives one. The kit starts on it in test mode.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // Static because Qt needs the argument strings to stay valid as long as its application object
  // exists.
  static char name[] = "kit-gl-test";
  static char* args[] = {name, nullptr};
  if (!quelmar::StartKit(1, args)) {
    std::fprintf(stderr, "the kit could not start on a display\n");
    return 1;
  }
  quelmar::KitTest::Begin();
  // Turns a failure reported by the kit into a failure of the running test, so it has to be set
  // before the tests start.
  quelmar::KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  return RUN_ALL_TESTS();
}
