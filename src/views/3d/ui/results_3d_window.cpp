#include "views/3d/ui/results_3d_window.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ui/command_ids.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "kit/gl/gl3d.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/gui/choosers.h"
#include "kit/gui/debug_trace.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"
#include "kit/scene3d/scene3d.h"
#include "views/3d/results_labels_3d.h"
#include "views/3d/results_label_places.h"
#include "views/core/label_placement.h"
#include "views/3d/ui/views_3d_state.h"

namespace quelmar {

namespace {

constexpr int kWindowStyle = 295;
constexpr int kWindowBackground = 239 + 256 * 239 + 65536 * 239;
constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 675;
constexpr int kPaneStyle = 0;
constexpr int kArrowCursor = 0;
constexpr int kRotateCursor = 2053;
constexpr int kPanCursor = 2055;
constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;
constexpr int kCtrlHeld = 1;
constexpr int kShowOption = 6;

// The combo's items: "Load Case 1", "Load Case 2", ...
std::vector<std::string> LoadCaseItems(int count) {
  std::vector<std::string> items;
  for (int k = 1; k <= count; ++k)
    items.push_back("Load Case " + std::string(TrimBlanks(IntegerToString(k, "(I3)"))));
  return items;
}

void EnsureResultsScene(DialogContext& ctx) {
  if (Views3d(ctx.Settings).Owner != Scene3dOwner::kResults) BuildResults3dSceneNow(ctx);
}

// The toolbar's Pan and Rotate ticks and the cursor of the pane.
void ShowDragModes(DialogContext& ctx, bool panChanged) {
  const Results3dWindowState& w = Results3dWindow(ctx.Settings);
  SelectWindow(w.PaneHandle);
  if (panChanged) {
    WMenuSetState(kCmdResults3DPan, kMenuTick, w.PanModeOn);
    if (w.PanModeOn == 1) {
      WCursorShape(kPanCursor);
      WMenuSetState(kCmdResults3DRotate, kMenuTick, 0);
    } else {
      WCursorShape(kArrowCursor);
    }
  } else {
    WMenuSetState(kCmdResults3DRotate, kMenuTick, w.RotateModeOn);
    if (w.RotateModeOn == 1) {
      WCursorShape(kRotateCursor);
      WMenuSetState(kCmdResults3DPan, kMenuTick, 0);
    } else {
      WCursorShape(kArrowCursor);
    }
  }
}

void TogglePan(DialogContext& ctx) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  w.PanModeOn = 1 - w.PanModeOn;
  ShowDragModes(ctx, true);
}

void ToggleRotate(DialogContext& ctx) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  w.RotateModeOn = 1 - w.RotateModeOn;
  ShowDragModes(ctx, false);
  w.PanModeOn = 0;
}

// The front view framed to the picture's size now, the results scene held.
void FrameResultsView(DialogContext& ctx) {
  EnsureResultsScene(ctx);
  FramePictureFrontView(ctx, kResults3dPane, kResults3dPicture);
}

void Drag(DialogContext& ctx, const WindowMessage& msg) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  const ViewDrag drag =
      ViewDragOf((msg.value2 & kCtrlHeld) != 0, w.PanModeOn == 1, w.RotateModeOn == 1);
  int width = 0;
  int height = 0;
  if (drag == ViewDrag::kPan) {
    WDialogSelect(kResults3dPane);
    IGrSelect(3, kResults3dPicture);
    width = IGrInfo(4);
    height = IGrInfo(5);
  }
  DragView3d(Views3d(ctx.Settings).Camera, drag, w.LastX, w.LastY, msg.px, msg.py, width, height);
  if (drag != ViewDrag::kNone) Views3d(ctx.Settings).Framed = false;
  w.LastX = msg.px;
  w.LastY = msg.py;
  RenderResults3dView(ctx);
}

bool IsOpen(DialogContext& ctx) { return Results3dWindow(ctx.Settings).Open != 0; }

DialogOutcome PaneMouse(DialogContext& ctx, const WindowMessage& msg) {
  if (!IsOpen(ctx)) return DialogOutcome::NotHandled();
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  switch (ctx.EventKind) {
    case kEventMousePress:
      if (msg.value1 == kLeftButton) {
        w.LastX = msg.px;
        w.LastY = msg.py;
        TogglePan(ctx);
        w.RotateModeOn = 0;
        RenderResults3dView(ctx);
      } else if (msg.value1 == kRightButton) {
        w.LastX = msg.px;
        w.LastY = msg.py;
        ToggleRotate(ctx);
      } else if (CameraWheel(Views3d(ctx.Settings).Camera, msg.value1)) {
        Views3d(ctx.Settings).Framed = false;
        RenderResults3dView(ctx);
      }
      return DialogOutcome::Done();
    case kEventMouseRelease:
      if (msg.value1 == kLeftButton) TogglePan(ctx);
      if (msg.value1 == kRightButton) ToggleRotate(ctx);
      return DialogOutcome::Done();
    case kEventMouseMove: Drag(ctx, msg); return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome PaneKey(DialogContext& ctx, const WindowMessage& msg) {
  if (!IsOpen(ctx)) return DialogOutcome::NotHandled();
  if (CameraKey(Views3d(ctx.Settings).Camera, msg.value1)) {
    Views3d(ctx.Settings).Framed = false;
    RenderResults3dView(ctx);
  }
  return DialogOutcome::Done();
}

// Expose and resize both build the scene again; while the user has not
// moved the view, it is framed anew to the pane's shape.
DialogOutcome PaneExpose(DialogContext& ctx, const WindowMessage& msg) {
  if (!IsOpen(ctx) || (msg.value4 != kResults3dPicture && msg.value4 != 0))
    return DialogOutcome::NotHandled();
  BuildResults3dSceneNow(ctx);
  if (Views3d(ctx.Settings).Framed) FrameResultsView(ctx);
  RenderResults3dView(ctx);
  return DialogOutcome::Done();
}

DialogOutcome ControlsChanged(DialogContext& ctx, const WindowMessage& msg) {
  if (!IsOpen(ctx)) return DialogOutcome::NotHandled();
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  const int* radio = std::find(std::begin(kResults3dQuantityRadios),
                               std::end(kResults3dQuantityRadios), msg.value2);
  if (radio != std::end(kResults3dQuantityRadios)) {
    w.Quantity = static_cast<int>(radio - std::begin(kResults3dQuantityRadios)) + 1;
  } else if (msg.value2 != kResults3dLoadCaseCombo) {
    return DialogOutcome::NotHandled();
  }
  BuildResults3dSceneNow(ctx);
  RenderResults3dView(ctx);
  return DialogOutcome::Done();
}

// Labels at the projected vertices of the scene, over the rendered view.
// No line of the scene may cross a label's text (the pile line would cover
// the minus sign of a negative value written across it): a negative value
// is written before its point, on its own side of the pile; a node label
// whose spot is crossed is left out like one that covers another; the
// values read first (the head's, the tip's, the largest and smallest), the
// levels and the axis names move to the nearest clear spot (a value below
// the head only sideways, level with its node), and one with no clear spot near is
// written on a white back. A depth never moves off its node (it would name
// another) and never covers a value: where neither side of the pile is
// clear at its node it is left out (and VisibleLabels3d leaves out one
// that would stand level with another node's value).
void DrawLabels(DialogContext& ctx) {
  const Results3dWindowState& w = Results3dWindow(ctx.Settings);
  const Plot3dSettings& settings = ctx.Settings.Get<Plot3dSettings>();
  IGrSetting(3, 1);
  const std::vector<Label3d> labels =
      Results3dLabels(ctx.Store, ctx.Units, settings, w.Quantity, w.Scene);
  std::vector<double> xs(labels.size()), ys(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i)
    W3dProjectP(labels[i].Vertex, labels[i].Vertex, xs[i], ys[i]);
  std::vector<LineSegment> lines;
  for (const auto& [a, b] : w.Scene.Lines) {
    LineSegment s;
    W3dProjectP(a, a, s.x1, s.y1);
    W3dProjectP(b, b, s.x2, s.y2);
    lines.push_back(s);
  }
  // The characters of each shown label, measured as the target writes them.
  const Label3dPlaces places =
      PlaceResults3dLabels(labels, xs, ys, lines, IGrInfo(4), IGrInfo(5), [](const Label3d& label) {
        WGrTextFont(100, label.Bold ? 1 : 0, label.Width, label.Height, "Arial");
        const std::string chars(TrimBlanks(label.Text));
        Label3dMeasure m;
        IGrTextExtent(label.Text, m.whole, m.height);
        IGrTextExtent(chars, m.length, m.height);
        return m;
      });
  const std::vector<std::size_t>& index = places.index;
  const std::vector<PlacedText>& texts = places.texts;
  const std::vector<bool>& clear = places.clear;
  const std::vector<bool>& movable = places.movable;
  const std::vector<double>& leads = places.leads;
  IGrTextAlign(0);
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!clear[k] && !movable[k]) continue;
    const Label3d& label = labels[index[k]];
    const PlacedText& t = texts[k];
    IGrColourModel(24);
    if (!clear[k]) {
      IGrColourN(Rgb(255, 255, 255));
      IGrFillPattern(4);
      const TextBox b = t.At(t.x, t.y);
      IGrRectangle(b.x1, b.y1, b.x2, b.y2);
      IGrFillPattern(0);
    }
    WGrTextFont(100, label.Bold ? 1 : 0, label.Width, label.Height, "Arial");
    IGrColourN(label.Colour);
    IGrText(t.x - leads[k], t.y, label.Text);  // its blanks before the characters
  }
}

}  // namespace

int Results3dLoadCase(DialogContext& ctx) {
  WDialogSelect(kResults3dControls);
  int sel = 0;
  WDialogGetMenu(kResults3dLoadCaseCombo, sel);
  const int count = std::clamp(ctx.Store.LoadCases.Count, 0, kMaxLoadCases);
  return std::clamp(sel, 1, std::max(count, 1));
}

void BuildResults3dSceneNow(DialogContext& ctx) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  const int c = Results3dLoadCase(ctx);
  w.Scene =
      BuildResults3dScene(ctx.Store, ctx.Units, ctx.Settings.Get<Plot3dSettings>(), w.Quantity, c);
  Views3d(ctx.Settings).Owner = Scene3dOwner::kResults;
  WDialogSelect(kResults3dControls);
  WDialogPutString(kResults3dSummaryField,
                   Results3dSummaryField(ctx.Store.TitleBlock, w.Scene.SummaryText));
}

void RenderResults3dView(DialogContext& ctx) {
  EnsureResultsScene(ctx);
  const View3dCamera& camera = Views3d(ctx.Settings).Camera;
  ApplyCameraToKit(camera);
  WDialogSelect(kResults3dPane);
  IGrSelect(3, kResults3dPicture);
  const int width = IGrInfo(4);
  const int height = IGrInfo(5);
  if (width <= 0 || height <= 0) return;
  int bitmap = 0;
  WBitmapCreate(bitmap, width, height);
  if (bitmap == 0) return;
  IGrSelect(2, bitmap);
  if (CameraCanRender(camera)) {
    W3dShow(0, kShowOption);
    DrawLabels(ctx);
  }
  WDialogSelect(kResults3dPane);
  IGrSelect(3, kResults3dPicture);
  WBitmapPut(bitmap, 1, 0);
  WBitmapDestroy(bitmap);
}

void DrawResults3dViewHere(DialogContext& ctx) {
  EnsureResultsScene(ctx);
  const View3dCamera& camera = Views3d(ctx.Settings).Camera;
  if (!CameraCanRender(camera)) return;
  ApplyCameraToKit(camera);
  W3dShow(0, kShowOption);
  DrawLabels(ctx);
}

void OpenResults3dWindow(DialogContext& ctx) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  WindowOpenChild(w.Handle, kWindowStyle, kWindowWidth, kWindowHeight, "Quelmar 3D Output", 0, 0,
                  kWindowBackground);
  WDebugTrace("Output3DWindowID", w.Handle);
  w.Open = 1;
  SelectWindow(w.Handle);
  WDialogLoad(kResults3dControls);
  WDialogLoad(kResults3dPane);
  int left = 0;
  WindowSplit(1, 2250, kPaneStyle, kPaneStyle, kResults3dControls, kResults3dPane, left,
              w.PaneHandle);
  SelectWindow(w.PaneHandle);
  WMenuToolbar(kResults3dToolbar);
  SelectWindow(w.Handle);
  const std::array<int, 2> parts = {2250, 2500};
  WindowStatusBarParts(2, parts);
  WindowOutStatusBar(1, "Quelmar 3D");
  WindowOutStatusBar(2, "Quelmar 3D Results");

  ctx.Settings.Get<Plot3dSettings>().ShowGlobalAxes = 1;
  w.Quantity = 1;
  WDialogSelect(kResults3dControls);
  WDialogPutRadioButton(kResults3dQuantityRadios[0]);
  const int count = std::clamp(ctx.Store.LoadCases.Count, 0, kMaxLoadCases);
  WDialogPutMenu(kResults3dLoadCaseCombo, LoadCaseItems(count), count, count >= 1 ? 1 : 0);

  View3dCamera& camera = Views3d(ctx.Settings).Camera;
  BuildResults3dSceneNow(ctx);
  ScaleView3dToScene(camera);
  FrameResultsView(ctx);
  RenderResults3dView(ctx);
}

void CloseResults3dWindow(DialogContext& ctx) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  if (w.Open == 0) return;
  w.Open = 0;
  WindowCloseChild(w.Handle);
  SelectWindow(kMainWindow);
}

DialogOutcome ViewResults3dCommand(DialogContext& ctx, int) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  if (w.Open != 0) {
    WMessageBox(kMessageOk, kMessageInformation, 1, kResults3dWindowAlreadyOpen, "Information");
    // The window may be hidden behind the output window or minimised: it
    // comes back to the front.
    WindowRaise(w.Handle);
    return DialogOutcome::Done();
  }
  // Without the results of a complete run there is nothing to show.
  if (ctx.Store.ResultsAvailable != 1) return DialogOutcome::Done();
  w.PanModeOn = 0;
  w.RotateModeOn = 0;
  OpenResults3dWindow(ctx);
  WCursorShape(kArrowCursor);
  return DialogOutcome::Done();
}

namespace {

DialogOutcome ChangeView(DialogContext& ctx, bool front) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  if (w.Open == 0) return DialogOutcome::Done();
  WCursorShape(kArrowCursor);
  EnsureResultsScene(ctx);
  if (front) {
    FrameResultsView(ctx);
  } else {
    SetModel3dCamera(Views3d(ctx.Settings).Camera);
    Views3d(ctx.Settings).Framed = false;
  }
  RenderResults3dView(ctx);
  SelectWindow(w.PaneHandle);
  WMenuSetState(kCmdResults3DPan, kMenuTick, 0);
  WMenuSetState(kCmdResults3DRotate, kMenuTick, 0);
  return DialogOutcome::Done();
}

}  // namespace

DialogOutcome Results3dView2dCommand(DialogContext& ctx, int) { return ChangeView(ctx, true); }
DialogOutcome Results3dView3dCommand(DialogContext& ctx, int) { return ChangeView(ctx, false); }

const DialogModule& Results3DPane() {
  static const DialogModule module{
      .Dialog = kResults3dPane,
      .Name = "3D results pane",
      .Controls = {kResults3dPicture},
      .Expose = PaneExpose,
      .Mouse = PaneMouse,
      .Key = PaneKey,
  };
  return module;
}

const DialogModule& Results3dControlPane() {
  static const DialogModule module{
      .Dialog = kResults3dControls,
      .Name = "3D results controls",
      .Controls = {kResults3dLoadCaseCombo, kResults3dSummaryField, 1175, 1177, 1176, 1171, 1172,
                   1173, 1657, 1178},
      .Field = ControlsChanged,
  };
  return module;
}

}  // namespace quelmar
