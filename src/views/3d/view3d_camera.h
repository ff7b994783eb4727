#pragma once
// The one camera both 3D views look through: the model pane of the main
// window and the pane of the 3D results window. It is kept as the kit keeps
// its current matrix (column-major, column vectors, right multiplication):
// ViewOrientation's columns are the images of the x axis, of the y axis (up)
// and of the z axis (towards the eye), and its fourth column the look-at
// point. Every change goes through the kit's current matrix and leaves
// SceneTransform current again, so scenes are always built in world
// coordinates (metres, z up).
#include <array>

namespace quelmar {

using Matrix3d = std::array<float, 16>;

struct View3dCamera {
  float ViewDistance = 0.0f;  // eye to look-at point; the window half-width is a sixth of it
  Matrix3d ViewOrientation{};
  Matrix3d SceneTransform{};
  float ViewStep = 0.0f;       // one zoom step, 1/30 of the largest scene extent
  float LightDistance = 0.0f;  // distance of the six axis lights, twice the largest extent
};

// The kit's six extents of the scene it holds (0 for an empty scene).
struct SceneExtents {
  std::array<float, 3> Min{};
  std::array<float, 3> Max{};
  float Range(int axis) const { return Max[axis] - Min[axis]; }
  float Largest() const;
};
SceneExtents QuerySceneExtents();

// The oblique "3D View": the viewer in front (-y), a little right and above.
void SetModel3dCamera(View3dCamera& camera);
// The front "2D View" of the pile axis; `pileTopLevel` in metres.
void SetResults3dCamera(View3dCamera& camera, double pileTopLevel);
// The front view of SetResults3dCamera framed to a `width` x `height` pane:
// it looks at the middle of the scene the kit holds, from the distance that
// puts the whole scene (pile, soil, every load symbol) inside the pane with
// a margin of kFrameMargin of the pane's width or height on each side,
// whatever the pane's shape; never nearer than the zoom keys go. A pane
// without size counts as square.
inline constexpr float kFrameMargin = 0.04f;
void FrameFrontView3d(View3dCamera& camera, double pileTopLevel, int width, int height);
// Zoom step and light distance from the scene the kit holds now.
void ScaleView3dToScene(View3dCamera& camera);

// Turns the view about its own axis (1 x, 2 y) by `degrees`; the look-at
// point stays.
void RotateView3d(View3dCamera& camera, float degrees, int axis);
// Shifts the view across the screen by (dx, dy) of its own axes, in metres.
void PanView3d(View3dCamera& camera, float dx, float dy);

// Distance changes: inwards never below 10; outwards never above the cap
// (200 for the Page Down key, 1000 for the wheel) and never closer than
// before.
float ZoomInDistance(float distance, float step);
float ZoomOutDistance(float distance, float step, float cap);

// The distance "Reset 2D View" leaves: 35 zoom steps closer than the front
// view, never below 10.
float ResetViewDistance(const View3dCamera& camera);

// Keys 258-263 (cursor keys and Page Up/Down) and wheel buttons 4 and 5.
// True when the camera changed and the view must be redrawn.
bool CameraKey(View3dCamera& camera, int key);
bool CameraWheel(View3dCamera& camera, int button);

// Pan of a drag from pixel (lastX, lastY) to (x, y) over a w x h pane: the
// shift in metres, proportional to a third of the distance; no shift for a
// pane without size.
struct PanShift {
  float Dx = 0.0f;
  float Dy = 0.0f;
};
PanShift DragPanShift(float distance, int lastX, int lastY, int x, int y, int w, int h);

// What a mouse move over a 3D pane does to the view. Ctrl turns it about
// its vertical axis whatever mode is on; then pan; then rotate.
enum class ViewDrag { kNone, kTurn, kPan, kRotate };
ViewDrag ViewDragOf(bool ctrl, bool panMode, bool rotateMode);
// A move from pixel (lastX, lastY) to (x, y), one degree per pixel: a turn
// about the view's y axis by the leftward movement; a rotate adds a turn
// about its x axis by the downward movement; a pan shifts as DragPanShift
// over the w x h pane (the size matters to a pan only).
void DragView3d(View3dCamera& camera, ViewDrag drag, int lastX, int lastY, int x, int y, int w,
                int h);

// What a renderer needs of the camera.
struct View3dSetup {
  std::array<float, 3> Eye{};
  std::array<float, 3> Target{};
  std::array<float, 3> Up{};
  float HalfWidth = 0.0f;  // of the parallel projection's window
};
View3dSetup ViewSetupOf(const View3dCamera& camera);
// Nothing can be drawn through a camera at distance 0 (before the first
// reset, or of an empty scene) or through a matrix that is not finite.
bool CameraCanRender(const View3dCamera& camera);

// The seven lights of both views, grey (80, 80, 80): the six axis lights
// at `lightDistance` and one at the eye.
struct Lights3d {
  std::array<float, 7> X{}, Y{}, Z{};
  std::array<int, 7> Colour{};
};
Lights3d LightsOf(const View3dCamera& camera);

// Sets view, lights and projection of the kit from the camera (a view that
// places nothing when the camera cannot render).
void ApplyCameraToKit(const View3dCamera& camera);

}  // namespace quelmar
