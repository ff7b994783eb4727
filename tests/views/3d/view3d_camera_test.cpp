#include "views/3d/view3d_camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "kit/scene3d/scene3d.h"

namespace quelmar {
namespace {

// A scene whose box runs from (xmin..) to (xmax..).
void SceneBox(std::array<float, 3> lo, std::array<float, 3> hi) {
  W3dNewScene();
  const float xs[] = {lo[0], hi[0]};
  const float ys[] = {lo[1], hi[1]};
  const float zs[] = {lo[2], hi[2]};
  W3dVertices(xs, ys, zs, 2);
}

std::array<float, 3> Column(const Matrix3d& m, int c) {
  return {m[4 * c], m[4 * c + 1], m[4 * c + 2]};
}

void ExpectNear(std::array<float, 3> got, std::array<double, 3> want, double tol) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}

TEST(View3dCamera, ObliqueViewLooksFromTheFrontRightAndAbove) {
  SceneBox({-1, -2, -30}, {1, 2, 0});  // L = dz = 30
  View3dCamera c;
  SetModel3dCamera(c);
  EXPECT_FLOAT_EQ(c.ViewDistance, 150.0f);
  ExpectNear(Column(c.ViewOrientation, 1), {-0.104, 0.256, 0.961}, 1e-3);
  ExpectNear(Column(c.ViewOrientation, 2), {0.2204, -0.9365, 0.2729}, 1e-3);
  // The look-at point lies 0.35 dz below the origin along the up direction.
  const std::array<float, 3> up = Column(c.ViewOrientation, 1);
  ExpectNear(Column(c.ViewOrientation, 3), {-10.5 * up[0], -10.5 * up[1], -10.5 * up[2]}, 1e-4);
  // The scene is built in world coordinates: the identity stays current.
  const Matrix3d identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(c.SceneTransform, identity);
  Matrix3d current{};
  W3dMatrixGet(current);
  EXPECT_EQ(current, identity);
}

TEST(View3dCamera, FrontViewLooksAtThePileBelowItsTop) {
  SceneBox({-4, 0, -20}, {4, 1, 2});  // dz = 22 = L
  View3dCamera c;
  SetResults3dCamera(c, 2.0);
  EXPECT_FLOAT_EQ(c.ViewDistance, 4.75f * 22.0f);
  ExpectNear(Column(c.ViewOrientation, 0), {1, 0, 0}, 1e-6);
  ExpectNear(Column(c.ViewOrientation, 1), {0, 0, 1}, 1e-6);
  ExpectNear(Column(c.ViewOrientation, 2), {0, -1, 0}, 1e-6);
  ExpectNear(Column(c.ViewOrientation, 3), {0, 0, 2.0 - 0.4 * 22.0}, 1e-5);
  const View3dSetup s = ViewSetupOf(c);
  ExpectNear(s.Eye, {0, -4.75 * 22.0, 2.0 - 8.8}, 1e-4);
  EXPECT_NEAR(s.HalfWidth, 4.75 * 22.0 / 6.0, 1e-4);
}

// The framed front view: looking at the middle of the scene's box, at the
// distance whose sixth (the half-width) holds the box's half-width, or its
// half-height stretched by the pane's shape, with the margins; never nearer
// than 10. Box x -4..4, z -20..2: half-width 4, half-height 11, middle -9.
TEST(View3dCamera, TheFramedFrontViewHoldsTheSceneInAnyPane) {
  const double inner = 1.0 - 2.0 * kFrameMargin;
  const struct {
    int w, h;
    double distance;
  } cases[] = {
      {500, 500, 6.0 * 11.0 / inner},   // square: the height rules
      {1000, 500, 6.0 * 22.0 / inner},  // wide: the height, stretched
      {300, 900, 6.0 * 4.0 / inner},    // tall: the width rules
      {0, 0, 6.0 * 11.0 / inner},       // no size yet: as a square
      {900, 300, 6.0 * 33.0 / inner},   // three times as wide
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    SceneBox({-4, 0, -20}, {4, 1, 2});
    View3dCamera cam;
    FrameFrontView3d(cam, 2.0, c.w, c.h);
    EXPECT_NEAR(cam.ViewDistance, c.distance, 1e-4 * c.distance);
    ExpectNear(Column(cam.ViewOrientation, 1), {0, 0, 1}, 1e-6);
    ExpectNear(Column(cam.ViewOrientation, 2), {0, -1, 0}, 1e-6);
    ExpectNear(Column(cam.ViewOrientation, 3), {0, 0, -9.0}, 1e-5);
  }
  SceneBox({-0.5f, 0, -2}, {0.5f, 1, 0});
  View3dCamera small;
  FrameFrontView3d(small, 0.0, 800, 600);
  EXPECT_FLOAT_EQ(small.ViewDistance, 10.0f);
  ExpectNear(Column(small.ViewOrientation, 3), {0, 0, -1.0}, 1e-6);
}

TEST(View3dCamera, ResetDistanceIsAboutThreeAndAHalfTimesTheScene) {
  for (float l : {3.0f, 30.0f, 120.0f}) {
    SceneBox({0, 0, -l}, {1, 1, 0});
    View3dCamera c;
    ScaleView3dToScene(c);
    SetResults3dCamera(c, 0.0);
    EXPECT_FLOAT_EQ(c.ViewStep, l / 30.0f);
    EXPECT_FLOAT_EQ(c.LightDistance, 2.0f * l);
    EXPECT_NEAR(ResetViewDistance(c), 3.5833 * l, 1e-3 * l) << l;
  }
  // A small scene stays at 10; an empty one gets 10 and zero steps.
  SceneBox({0, 0, -2}, {0.5f, 0.5f, 0});
  View3dCamera small;
  ScaleView3dToScene(small);
  SetResults3dCamera(small, 0.0);
  EXPECT_FLOAT_EQ(ResetViewDistance(small), 10.0f);
  W3dNewScene();
  View3dCamera empty;
  ScaleView3dToScene(empty);
  SetResults3dCamera(empty, 0.0);
  EXPECT_EQ(empty.ViewDistance, 0.0f);
  EXPECT_EQ(empty.ViewStep, 0.0f);
  EXPECT_FALSE(CameraCanRender(empty));
  empty.ViewDistance = ResetViewDistance(empty);
  EXPECT_FLOAT_EQ(empty.ViewDistance, 10.0f);
  EXPECT_TRUE(CameraCanRender(empty));
  EXPECT_TRUE(CameraKey(empty, 263));
  EXPECT_FLOAT_EQ(empty.ViewDistance, 10.0f);
}

TEST(View3dCamera, ZoomClampsActOneWayOnly) {
  struct Case {
    float distance;
    float step;
    int key;  // 262, 263, or the wheel buttons 4 and 5 (as -4, -5)
    float want;
  };
  const Case cases[] = {
      {50, 2, 262, 48},   {11, 2, 262, 10},   {5, 2, 262, 10},   {50, 2, 263, 52},
      {199, 2, 263, 200}, {500, 2, 263, 500}, {50, 2, -4, 40},   {12, 2, -4, 10},
      {50, 2, -5, 60},    {998, 2, -5, 1000}, {500, 2, -5, 510}, {1200, 2, -5, 1200},
  };
  for (const Case& k : cases) {
    View3dCamera c;
    c.ViewDistance = k.distance;
    c.ViewStep = k.step;
    const bool changed = k.key > 0 ? CameraKey(c, k.key) : CameraWheel(c, -k.key);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(c.ViewDistance, k.want) << k.distance << " key " << k.key;
  }
  View3dCamera c;
  EXPECT_FALSE(CameraKey(c, 264));
  EXPECT_FALSE(CameraWheel(c, 2));
}

TEST(View3dCamera, KeyRotationsTurnAboutTheViewsOwnAxes) {
  SceneBox({-1, -1, -30}, {1, 1, 0});
  View3dCamera c;
  SetModel3dCamera(c);
  const Matrix3d start = c.ViewOrientation;
  for (int i = 0; i < 144; ++i) CameraKey(c, 258);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(c.ViewOrientation[i], start[i], 1e-3) << i;
  // Up (+2.5 about x) then down (-2.5) come back; left and right likewise;
  // the look-at point never moves.
  CameraKey(c, 261);
  EXPECT_GT(std::fabs(c.ViewOrientation[8] - start[8]), 1e-3);
  CameraKey(c, 260);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(c.ViewOrientation[i], start[i], 1e-3) << i;
  for (int i = 12; i < 15; ++i) EXPECT_NEAR(c.ViewOrientation[i], start[i], 1e-4);
}

// The camera's axes in world coordinates: x across the screen, up, towards
// the eye, and the look-at point.
struct ViewAxes {
  std::array<double, 3> X, Up, ToEye, Target;
};

ViewAxes AxesOf(const Matrix3d& m) {
  ViewAxes a;
  for (int i = 0; i < 3; ++i) {
    a.X[i] = m[i];
    a.Up[i] = m[4 + i];
    a.ToEye[i] = m[8 + i];
    a.Target[i] = m[12 + i];
  }
  return a;
}

// A turn of the view about its own x axis (1) or up axis (2), the screen's
// horizontal and vertical; the look-at point stays.
ViewAxes TurnedAboutOwnAxis(ViewAxes a, int axis, double degrees) {
  const double t = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(t);
  const double s = std::sin(t);
  ViewAxes b = a;
  for (int i = 0; i < 3; ++i) {
    if (axis == 1) {
      b.Up[i] = c * a.Up[i] + s * a.ToEye[i];
      b.ToEye[i] = -s * a.Up[i] + c * a.ToEye[i];
    } else {
      b.X[i] = c * a.X[i] - s * a.ToEye[i];
      b.ToEye[i] = s * a.X[i] + c * a.ToEye[i];
    }
  }
  return b;
}

void ExpectAxes(const ViewAxes& got, const ViewAxes& want, const char* what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(got.X[i], want.X[i], 1e-5) << what << " x " << i;
    EXPECT_NEAR(got.Up[i], want.Up[i], 1e-5) << what << " up " << i;
    EXPECT_NEAR(got.ToEye[i], want.ToEye[i], 1e-5) << what << " to eye " << i;
    EXPECT_NEAR(got.Target[i], want.Target[i], 1e-4) << what << " target " << i;
  }
}

struct Turn {
  int axis;
  double degrees;
};

// Each key and drag, from the oblique view (no view axis there lies along a
// world axis, so a turn about a world axis or in the screen plane, or a
// wrong sign, shows).
TEST(View3dCamera, EachKeyAndDragTurnsTheViewAboutTheScreenAxisItNames) {
  struct Case {
    const char* what;
    int key;  // 0: a drag
    bool ctrl, pan, rotate;
    int x, y;  // the drag's end; it starts at (50, 50)
    std::vector<Turn> turns;
  };
  const Case cases[] = {
      {"Up arrow", 258, false, false, false, 0, 0, {{1, 2.5}}},
      {"Down arrow", 259, false, false, false, 0, 0, {{1, -2.5}}},
      {"Right arrow", 260, false, false, false, 0, 0, {{2, -2.5}}},
      {"Left arrow", 261, false, false, false, 0, 0, {{2, 2.5}}},
      {"Ctrl drag 7 right", 0, true, false, false, 57, 50, {{2, -7}}},
      {"Ctrl drag 4 left 9 down in pan mode", 0, true, true, false, 46, 59, {{2, 4}}},
      {"Ctrl drag 6 down in rotate mode", 0, true, false, true, 50, 56, {}},
      {"rotate drag 3 left 5 down", 0, false, false, true, 47, 55, {{2, 3}, {1, 5}}},
      {"rotate drag 8 right 2 up", 0, false, false, true, 58, 48, {{2, -8}, {1, -2}}},
      {"move without a mode", 0, false, false, false, 70, 20, {}},
  };
  SceneBox({-1, -2, -30}, {1, 2, 0});
  for (const Case& k : cases) {
    View3dCamera c;
    SetModel3dCamera(c);
    ViewAxes want = AxesOf(c.ViewOrientation);
    for (const Turn& t : k.turns) want = TurnedAboutOwnAxis(want, t.axis, t.degrees);
    if (k.key != 0) {
      EXPECT_TRUE(CameraKey(c, k.key)) << k.what;
    } else {
      DragView3d(c, ViewDragOf(k.ctrl, k.pan, k.rotate), 50, 50, k.x, k.y, 100, 100);
    }
    ExpectAxes(AxesOf(c.ViewOrientation), want, k.what);
    // The scene is still built in world coordinates.
    Matrix3d current{};
    W3dMatrixGet(current);
    EXPECT_EQ(current, c.SceneTransform) << k.what;
  }
}

// From the front view a quarter turn by keys or by a Ctrl drag leaves the
// pile upright and the viewer at the +x side, looking at the same point.
TEST(View3dCamera, AQuarterTurnFromTheFrontViewLooksFromTheSide) {
  SceneBox({-4, 0, -20}, {4, 1, 0});
  View3dCamera start;
  SetResults3dCamera(start, 0.0);
  View3dCamera byKeys = start;
  for (int i = 0; i < 36; ++i) CameraKey(byKeys, 261);
  View3dCamera byDrag = start;
  DragView3d(byDrag, ViewDragOf(true, true, false), 200, 40, 110, 40, 300, 200);
  for (const View3dCamera* c : {&byKeys, &byDrag}) {
    const ViewAxes a = AxesOf(c->ViewOrientation);
    ExpectNear(
        {static_cast<float>(a.Up[0]), static_cast<float>(a.Up[1]), static_cast<float>(a.Up[2])},
        {0, 0, 1}, 1e-5);
    ExpectNear({static_cast<float>(a.ToEye[0]), static_cast<float>(a.ToEye[1]),
                static_cast<float>(a.ToEye[2])},
               {1, 0, 0}, 1e-5);
    ExpectNear({static_cast<float>(a.Target[0]), static_cast<float>(a.Target[1]),
                static_cast<float>(a.Target[2])},
               {0, 0, -8}, 1e-5);
  }
}

// A pan drag shifts the look-at point across the screen and turns nothing.
TEST(View3dCamera, APanDragShiftsTheLookAtPointAlongTheScreenAxes) {
  SceneBox({-1, -2, -30}, {1, 2, 0});
  View3dCamera c;
  SetModel3dCamera(c);
  const ViewAxes before = AxesOf(c.ViewOrientation);
  // Rotate mode is on too: pan comes first.
  DragView3d(c, ViewDragOf(false, true, true), 50, 50, 40, 70, 200, 100);
  const PanShift s = DragPanShift(c.ViewDistance, 50, 50, 40, 70, 200, 100);
  EXPECT_GT(s.Dx, 0.0f);
  EXPECT_LT(s.Dy, 0.0f);
  ViewAxes want = before;
  for (int i = 0; i < 3; ++i) want.Target[i] += s.Dx * before.X[i] + s.Dy * before.Up[i];
  ExpectAxes(AxesOf(c.ViewOrientation), want, "pan");
}

TEST(View3dCamera, PanShiftFollowsTheCursorAndAZeroPaneGivesNone) {
  struct Case {
    int dx, dy, w, h;
    float wantX, wantY;
  };
  // k = 30 x 0.333333; d = h x floor(w / h) when w >= h.
  const float k = 30.0f * 0.333333f;
  const Case cases[] = {
      {-10, 0, 100, 50, 10 * k / 100, 0},   // right: the view moves left
      {0, 10, 100, 50, 0, -10 * k / 100},   // w / h = 2: d = 100
      {0, 10, 150, 100, 0, -10 * k / 100},  // w / h = 1.5: d = h
      {0, 10, 50, 100, 0, -10 * k / 100},   // narrow: d = h
      {5, 5, 0, 100, 0, 0},
      {5, 5, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const PanShift s = DragPanShift(30.0f, 50, 50, 50 + c.dx, 50 + c.dy, c.w, c.h);
    EXPECT_FLOAT_EQ(s.Dx, c.wantX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.Dy, c.wantY) << c.w << "x" << c.h;
  }
}

TEST(View3dCamera, LightsSitOnTheAxesAndAtTheEye) {
  View3dCamera c;
  c.LightDistance = 4.0f;
  c.ViewDistance = 10.0f;
  c.ViewOrientation = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
  const Lights3d l = LightsOf(c);
  const std::array<float, 7> x = {0, 0, -4, 4, 0, 0, 0};
  const std::array<float, 7> y = {0, 0, 0, 0, 4, -4, -10};
  const std::array<float, 7> z = {4, -4, 0, 0, 0, 0, 0};
  EXPECT_EQ(l.X, x);
  EXPECT_EQ(l.Y, y);
  EXPECT_EQ(l.Z, z);
  for (int rgb : l.Colour) EXPECT_EQ(rgb, 80 + 256 * 80 + 65536 * 80);
}

}  // namespace
}  // namespace quelmar
