/*
 * Turns mouse, key, tab and expose events of one picture into camera changes, picks and redraws of
 * the model scene. The handlers work on a shared view state holding the camera, the scene's
 * tables, the highlight and the last mouse position. The kit holds a single scene that another
 * view may have replaced, so drawing, framing and picking first check who owns it and rebuild if
 * needed. Camera changes draw the scene again without rebuilding it; expose and reset build it
 * anew.
 */
#include "views/3d/ui/model_view_3d_pane.h"

#include "kit/gl/gl3d.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"
#include "kit/scene3d/scene3d.h"
#include "ui/picked_model_object.h"
#include "views/3d/model_pick_3d.h"
#include "views/3d/ui/views_3d_state.h"
#include "ui/picture_menu.h"

namespace quelmar {

namespace {

constexpr int kArrowCursor = 0;
constexpr int kPickCursor = 2055;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;
constexpr int kCtrlHeld = 1;
constexpr int kLitRendering = 4;

int ShownCase(const DialogContext& ctx) {
  return ShownLoadCase(ctx.ViewOptions.ViewLoadCase, ctx.Store.LoadCases.Count);
}

void EnsureModelScene(DialogContext& ctx) {
  if (Views3d(ctx.Settings).Owner != Scene3dOwner::kModel) BuildModel3dSceneNow(ctx);
}

// The front view framed to the picture's size now, the model scene held.
void FrameModelView(DialogContext& ctx) {
  EnsureModelScene(ctx);
  FramePictureFrontView(ctx, kModelView3DPane, kModelPicture);
}

void SetMainCursor(DialogContext& ctx, int shape) {
  SelectWindow(ctx.MainWindow);
  WCursorShape(shape);
}

// A left press: the facet under the pixel turns red, the one before gets
// its colour back, and the status bar names what was picked.
void Pick(DialogContext& ctx, const WindowMessage& msg) {
  Views3dState& v = Views3d(ctx.Settings);
  EnsureModelScene(ctx);
  v.LastX = msg.px;
  v.LastY = msg.py;
  // A press takes this from 0 to 1 and the release sets it back to 0; Drag reads it as the left
  // button being held.
  v.PickModeOn = 1 - v.PickModeOn;
  SetMainCursor(ctx, v.PickModeOn == 1 ? kPickCursor : kArrowCursor);
  ApplyCameraToKit(v.Camera);
  WDialogSelect(kModelView3DPane);
  // The pick maps pixels of this picture, whatever was drawn last.
  IGrSelect(3, kModelPicture);
  W3dViewport(IGrInfo(4), IGrInfo(5));
  WglSelect(3, kModelPicture);
  // W3dPick answers for the camera and viewport set just above; with a camera that cannot render
  // it is not asked and the number is 0.
  const int picked = CameraCanRender(v.Camera) ? W3dPick(msg.px, msg.py) : 0;
  // Stored before the ignored case returns, since the right-click menu is chosen later from this
  // number.
  ctx.Settings.Get<PickedModelObject>().Number = picked;
  const ModelPick pick = PickModelObject(v.ModelTables, picked, v.Highlighted);
  if (pick.Ignored) return;
  // The changes go to the materials of the scene already built, so a new highlight needs a redraw
  // and no rebuild.
  for (const MaterialChange& c : pick.Changes) {
    if (c.Facet)
      W3dMaterialFacet(c.Number, c.Material);
    else
      W3dMaterialLine(c.Number, c.Material);
  }
  v.Highlighted = pick.Highlighted;
  SelectWindow(ctx.MainWindow);
  WindowOutStatusBar(3, PickedObjectStatusText(ctx.Store, ctx.Units, picked, ShownCase(ctx)));
  RenderModel3dView(ctx);
}

void ShowPickedObjectMenu(DialogContext& ctx, const WindowMessage& msg) {
  const int menu = PickedObjectMenu(ctx.Store, ctx.Settings.Get<PickedModelObject>().Number);
  if (menu == 0) return;
  PopUpPictureMenu(kModelView3DPane, kModelPicture, menu, msg.px, msg.py);
}

// A move with the left button held pans, with Ctrl it turns; any move
// draws the view again.
void Drag(DialogContext& ctx, const WindowMessage& msg) {
  Views3dState& v = Views3d(ctx.Settings);
  if (!v.ModelSceneReady) return;
  const ViewDrag drag = ViewDragOf((msg.value2 & kCtrlHeld) != 0, v.PickModeOn == 1, false);
  // The picture's size is fetched for a pan alone; other moves pass 0 by 0.
  int w = 0;
  int h = 0;
  if (drag == ViewDrag::kPan) {
    WDialogSelect(kModelView3DPane);
    IGrSelect(3, kModelPicture);
    w = IGrInfo(4);
    h = IGrInfo(5);
  }
  DragView3d(v.Camera, drag, v.LastX, v.LastY, msg.px, msg.py, w, h);
  // Once the user has moved the view, a resize keeps it instead of framing it again.
  if (drag != ViewDrag::kNone) v.Framed = false;
  // Taken on each move, button held or not, so a drag step covers the way since the last event and
  // not since the press.
  v.LastX = msg.px;
  v.LastY = msg.py;
  RenderModel3dView(ctx);
}

DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  Views3dState& v = Views3d(ctx.Settings);
  switch (ctx.EventKind) {
    case kEventMousePress:
      if (msg.value1 == kLeftButton) {
        Pick(ctx, msg);
      } else if (CameraWheel(v.Camera, msg.value1)) {
        v.Framed = false;
        RenderModel3dView(ctx);
      }
      return DialogOutcome::Done();
    case kEventMouseRelease:
      if (msg.value1 == kLeftButton) {
        v.PickModeOn = 0;
        SetMainCursor(ctx, kArrowCursor);
      } else if (msg.value1 == kRightButton) {
        ShowPickedObjectMenu(ctx, msg);
      }
      return DialogOutcome::Done();
    case kEventMouseMove: Drag(ctx, msg); return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Key(DialogContext& ctx, const WindowMessage& msg) {
  Views3dState& v = Views3d(ctx.Settings);
  if (CameraKey(v.Camera, msg.value1)) {
    v.Framed = false;
    RenderModel3dView(ctx);
  }
  return DialogOutcome::Done();
}

// Expose builds the scene again (the model may have changed); a resize only
// draws it again, framed anew to the new shape while the user has not moved
// the view.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kModelPicture && msg.value4 != 0) return DialogOutcome::NotHandled();
  if (ctx.EventKind == kEventResize) {
    const Views3dState& v = Views3d(ctx.Settings);
    if (!v.ModelSceneReady) return DialogOutcome::Done();
    if (v.Framed) FrameModelView(ctx);
    RenderModel3dView(ctx);
    return DialogOutcome::Done();
  }
  BuildModel3dSceneNow(ctx);
  RenderModel3dView(ctx);
  return DialogOutcome::Done();
}

// Showing the page starts from the front view.
DialogOutcome Tab(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kModelView3DPane) return DialogOutcome::NotHandled();
  ResetView3d(ctx);
  SetMainCursor(ctx, kArrowCursor);
  return DialogOutcome::Done();
}

}  // namespace

void BuildModel3dSceneNow(DialogContext& ctx) {
  Views3dState& v = Views3d(ctx.Settings);
  v.ModelTables = BuildModel3dScene(ctx.Store, ctx.ViewOptions, ShownCase(ctx));
  v.Owner = Scene3dOwner::kModel;
  // The highlight number belonged to the old tables; left in place, the next pick would try to
  // give back a colour to an object of the former scene.
  v.Highlighted = 0;
  v.ModelSceneReady = true;
}

void RenderModel3dView(DialogContext& ctx) {
  Views3dState& v = Views3d(ctx.Settings);
  EnsureModelScene(ctx);
  WDialogSelect(kModelView3DPane);
  WglSelect(3, kModelPicture);
  ApplyCameraToKit(v.Camera);
  W3dRender(kLitRendering);
}

void ResetView3d(DialogContext& ctx) {
  Views3dState& v = Views3d(ctx.Settings);
  // The order matters: the camera is scaled to the scene just built, then framed to the picture,
  // then drawn. Building first also records the model as owner, so the later ownership checks do
  // not build it twice.
  BuildModel3dSceneNow(ctx);
  ScaleView3dToScene(v.Camera);
  FrameModelView(ctx);
  RenderModel3dView(ctx);
}

DialogOutcome ResetView3dCommand(DialogContext& ctx, int) {
  ResetView3d(ctx);
  return DialogOutcome::Done();
}

const DialogModule& ModelView3DPane() {
  static const DialogModule module{
      .Dialog = kModelView3DPane,
      .Name = "Model Window pane",
      .Controls = {kModelPicture},
      .Tab = Tab,
      .Expose = Expose,
      .Mouse = Mouse,
      .Key = Key,
  };
  return module;
}

}  // namespace quelmar
