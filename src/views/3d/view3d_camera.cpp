/*
 * Holds the camera as an orientation matrix and a viewing distance, and turns them into the kit's
 * eye, target, lights and projection. The presets and the framing measure the scene the kit holds,
 * so it must be built first. Keys, wheel and drags then change the matrix or the distance, and the
 * kit's view follows once ApplyCameraToKit runs. The matrix calls share one current matrix in the
 * kit, so the scene's own is put back after each change.
 */
#include "views/3d/view3d_camera.h"

#include <algorithm>
#include <cmath>

#include "kit/scene3d/scene3d.h"

namespace quelmar {

namespace {

constexpr float kNearestDistance = 10.0f;
constexpr int kLightColour = 80 + 256 * 80 + 65536 * 80;

// C := orientation; change; orientation := C; C := SceneTransform.
template <class Change>
void ChangeOrientation(View3dCamera& camera, Change change) {
  W3dMatrixSet(camera.ViewOrientation);
  change();
  W3dMatrixGet(camera.ViewOrientation);
  // Without this the kit would go on with the camera's orientation as its current matrix.
  W3dMatrixSet(camera.SceneTransform);
}

}  // namespace

float SceneExtents::Largest() const {
  float l = Range(0);
  if (Range(1) > l) l = Range(1);
  if (Range(2) > l) l = Range(2);
  return l;
}

SceneExtents QuerySceneExtents() {
  SceneExtents e;
  for (int i = 0; i < 3; ++i) {
    // Codes 1 to 3 are the minima and 4 to 6 the maxima, so axis 1 reads codes 2 and 5.
    e.Min[i] = W3dExtent(i + 1);
    e.Max[i] = W3dExtent(i + 4);
  }
  return e;
}

void SetModel3dCamera(View3dCamera& camera) {
  const SceneExtents e = QuerySceneExtents();
  camera.ViewDistance = 5.0f * e.Largest();
  // The identity is saved as the scene's transform before the turns start. The turns build on each
  // other, so changing their order changes the view.
  W3dMatrixIdentity();
  W3dMatrixGet(camera.SceneTransform);
  W3dRotate(-10.0f, 2);
  W3dRotate(80.0f, 1);
  W3dRotate(-5.0f, 3);
  W3dRotate(15.0f, 2);
  W3dRotate(-5.0f, 1);
  W3dTranslate(0.0f, -0.35f * e.Range(2), 0.0f);
  W3dMatrixGet(camera.ViewOrientation);
  W3dMatrixSet(camera.SceneTransform);
}

void SetResults3dCamera(View3dCamera& camera, double pileTopLevel) {
  const SceneExtents e = QuerySceneExtents();
  camera.ViewDistance = 4.75f * e.Largest();
  W3dMatrixIdentity();
  W3dMatrixGet(camera.SceneTransform);
  W3dRotate(90.0f, 1);
  W3dTranslate(0.0f, -0.4f * e.Range(2), 0.0f);
  W3dTranslate(0.0f, static_cast<float>(pileTopLevel), 0.0f);
  W3dMatrixGet(camera.ViewOrientation);
  W3dMatrixSet(camera.SceneTransform);
}

// The results preset supplies the direction of view; its target is then shifted within the screen
// plane and its distance replaced.
void FrameFrontView3d(View3dCamera& camera, double pileTopLevel, int width, int height) {
  SetResults3dCamera(camera, pileTopLevel);
  const SceneExtents e = QuerySceneExtents();
  Matrix3d& m = camera.ViewOrientation;
  // The scene's box seen along the view: its spread across the screen (the
  // view's x) and up it (the view's y) from the look-at point.
  float lo[2] = {0.0f, 0.0f}, hi[2] = {0.0f, 0.0f};
  // The bits of the corner number choose minimum or maximum per axis: corner 5 takes the largest
  // x, smallest y and largest z.
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {(corner & 1) ? e.Max[0] : e.Min[0], (corner & 2) ? e.Max[1] : e.Min[1],
                        (corner & 4) ? e.Max[2] : e.Min[2]};
    for (int axis = 0; axis < 2; ++axis) {
      float d = 0.0f;
      for (int i = 0; i < 3; ++i) d += (p[i] - m[12 + i]) * m[4 * axis + i];
      // Corner 0 sets both bounds, so the initial zeros never widen the spread.
      lo[axis] = corner == 0 ? d : std::min(lo[axis], d);
      hi[axis] = corner == 0 ? d : std::max(hi[axis], d);
    }
  }
  // Look at the middle of that spread.
  const float across = 0.5f * (lo[0] + hi[0]), up = 0.5f * (lo[1] + hi[1]);
  for (int i = 0; i < 3; ++i) m[12 + i] += across * m[i] + up * m[4 + i];
  // The projection's half-width is a sixth of the distance and its height
  // follows the pane's shape: the half-width that holds both spreads.
  const float aspect =
      width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  // The height is turned into width units by the aspect. Half spreads of 4 across and 10 up in a
  // 1200 x 600 pane give max(4, 20) = 20, which the margin then enlarges.
  const float halfWidth = std::max(0.5f * (hi[0] - lo[0]), 0.5f * (hi[1] - lo[1]) * aspect) /
                          (1.0f - 2.0f * kFrameMargin);
  camera.ViewDistance = std::max(6.0f * halfWidth, kNearestDistance);
}

// A largest extent of 60 gives a step of 2 and lights at 120. Framing leaves both values alone.
void ScaleView3dToScene(View3dCamera& camera) {
  const float l = QuerySceneExtents().Largest();
  camera.ViewStep = l / 30.0f;
  camera.LightDistance = 2.0f * l;
}

void RotateView3d(View3dCamera& camera, float degrees, int axis) {
  ChangeOrientation(camera, [&] { W3dRotate(degrees, axis); });
}

void PanView3d(View3dCamera& camera, float dx, float dy) {
  ChangeOrientation(camera, [&] { W3dTranslate(dx, dy, 0.0f); });
}

float ZoomInDistance(float distance, float step) {
  const float d = distance - step;
  return d < kNearestDistance ? kNearestDistance : d;
}

// A distance already beyond the cap is kept, so zooming out never moves closer: the wheel can
// reach 300, and key 263 with its cap of 200 then leaves it there.
float ZoomOutDistance(float distance, float step, float cap) {
  float d = distance + step;
  if (d > cap) d = cap;
  return d < distance ? distance : d;
}

float ResetViewDistance(const View3dCamera& camera) {
  const float d = camera.ViewDistance - 35.0f * camera.ViewStep;
  return d < kNearestDistance ? kNearestDistance : d;
}

bool CameraKey(View3dCamera& camera, int key) {
  switch (key) {
    case 258: RotateView3d(camera, 2.5f, 1); return true;
    case 259: RotateView3d(camera, -2.5f, 1); return true;
    case 260: RotateView3d(camera, -2.5f, 2); return true;
    case 261: RotateView3d(camera, 2.5f, 2); return true;
    case 262:
      camera.ViewDistance = ZoomInDistance(camera.ViewDistance, camera.ViewStep);
      return true;
    case 263:
      camera.ViewDistance = ZoomOutDistance(camera.ViewDistance, camera.ViewStep, 200.0f);
      return true;
    default: return false;
  }
}

bool CameraWheel(View3dCamera& camera, int button) {
  if (button == 4) {
    camera.ViewDistance = ZoomInDistance(camera.ViewDistance, 5.0f * camera.ViewStep);
    return true;
  }
  if (button == 5) {
    camera.ViewDistance = ZoomOutDistance(camera.ViewDistance, 5.0f * camera.ViewStep, 1000.0f);
    return true;
  }
  return false;
}

PanShift DragPanShift(float distance, int lastX, int lastY, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // A third of the distance is the full width seen, twice the half-width of ViewSetupOf. At
  // distance 60 in a pane 1200 wide, 60 pixels to the right shift the target by about -1, so the
  // scene follows the pointer.
  const float k = distance * 0.333333f;
  // The vertical divisor keeps the pane's whole-number width-to-height ratio.
  const int d = w >= h ? h * (w / h) : h;
  return {static_cast<float>(lastX - x) * k / static_cast<float>(w),
          static_cast<float>(lastY - y) * k / static_cast<float>(d)};
}

ViewDrag ViewDragOf(bool ctrl, bool panMode, bool rotateMode) {
  if (ctrl) return ViewDrag::kTurn;
  if (panMode) return ViewDrag::kPan;
  if (rotateMode) return ViewDrag::kRotate;
  return ViewDrag::kNone;
}

// One pixel turns the view by one degree. The pane size matters for panning alone, so other drags
// may pass zero.
void DragView3d(View3dCamera& camera, ViewDrag drag, int lastX, int lastY, int x, int y, int w,
                int h) {
  switch (drag) {
    case ViewDrag::kTurn: RotateView3d(camera, static_cast<float>(lastX - x), 2); break;
    case ViewDrag::kPan: {
      const PanShift s = DragPanShift(camera.ViewDistance, lastX, lastY, x, y, w, h);
      PanView3d(camera, s.Dx, s.Dy);
      break;
    }
    case ViewDrag::kRotate:
      RotateView3d(camera, static_cast<float>(lastX - x), 2);
      RotateView3d(camera, static_cast<float>(y - lastY), 1);
      break;
    case ViewDrag::kNone: break;
  }
}

// The matrix holds the up direction from index 4, the direction towards the eye from 8 and the
// target from 12.
View3dSetup ViewSetupOf(const View3dCamera& camera) {
  const Matrix3d& m = camera.ViewOrientation;
  View3dSetup s;
  for (int i = 0; i < 3; ++i) {
    s.Target[i] = m[12 + i];
    s.Eye[i] = m[12 + i] + camera.ViewDistance * m[8 + i];
    s.Up[i] = m[4 + i];
  }
  s.HalfWidth = camera.ViewDistance * 0.16666667f;
  return s;
}

bool CameraCanRender(const View3dCamera& camera) {
  // Written as a negated comparison so that a NaN distance is refused too.
  if (!(camera.ViewDistance > 0.0f) || !std::isfinite(camera.ViewDistance)) return false;
  for (float v : camera.ViewOrientation)
    if (!std::isfinite(v)) return false;
  const Matrix3d& m = camera.ViewOrientation;
  const float up = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
  const float towards = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
  return up > 0.0f && towards > 0.0f;
}

// Six lights sit on the axes on both sides of the origin and the seventh at the eye, so they must
// be set again when the camera moves.
Lights3d LightsOf(const View3dCamera& camera) {
  const float d = camera.LightDistance;
  Lights3d l;
  l.X = {0, 0, -d, d, 0, 0, 0};
  l.Y = {0, 0, 0, 0, d, -d, 0};
  l.Z = {d, -d, 0, 0, 0, 0, 0};
  const View3dSetup s = ViewSetupOf(camera);
  l.X[6] = s.Eye[0];
  l.Y[6] = s.Eye[1];
  l.Z[6] = s.Eye[2];
  l.Colour.fill(kLightColour);
  return l;
}

void ApplyCameraToKit(const View3dCamera& camera) {
  if (!CameraCanRender(camera)) {
    // An eye on its target places nothing: the renderers draw the
    // background only.
    const W3dVector origin{0.0f, 0.0f, 0.0f};
    W3dView(origin, origin, W3dVector{0.0f, 0.0f, 1.0f});
    return;
  }
  const View3dSetup s = ViewSetupOf(camera);
  W3dView(s.Eye, s.Target, s.Up);
  const Lights3d l = LightsOf(camera);
  W3dLights(l.X, l.Y, l.Z, l.Colour, 7);
  W3dProjection(0, s.HalfWidth);
}

}  // namespace quelmar
