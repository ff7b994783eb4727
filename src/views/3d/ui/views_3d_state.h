#pragma once
// What the two 3D views share while the program runs: the camera, and which
// view's scene the kit holds now (it holds one at a time, so a view whose
// scene was replaced by the other's builds its own again before it draws,
// labels or picks).
#include "ui/dialog_context.h"
#include "ui/program_settings.h"
#include "views/3d/model_scene_3d.h"
#include "views/3d/view3d_camera.h"

namespace quelmar {

enum class Scene3dOwner { kNone, kModel, kResults };

struct Views3dState {
  View3dCamera Camera;
  // The camera is still as the front view's framing left it (no key, wheel
  // or drag since): a pane that changes size frames it again to its shape.
  bool Framed = false;
  Scene3dOwner Owner = Scene3dOwner::kNone;
  // The model view: the tables of its last build, the facet highlighted
  // last (cleared by every build), the pick-and-pan flag between a left
  // press and its release, and the last pixel of a press or drag.
  Model3dPickTables ModelTables;
  int Highlighted = 0;
  int PickModeOn = 0;
  int LastX = 0;
  int LastY = 0;
  bool ModelSceneReady = false;
};

inline Views3dState& Views3d(ProgramSettings& s) { return s.Get<Views3dState>(); }

// The front view framed to the size of picture `picture` of dialog `dialog`
// now; the caller holds the scene the picture shows.
void FramePictureFrontView(DialogContext& ctx, int dialog, int picture);

}  // namespace quelmar
