/*
 * Keeps the one World that the graphics routines share: targets, host surfaces, palette, hooks and
 * the hard copy. A drawing call takes the current target, maps user units through its area to
 * fractions of the device, and passes the primitive to Emit. Emit appends it to the open hard-copy
 * page or else to the target's own list, then asks the surface to repaint. Hosts register surfaces
 * separately from targets, so either can exist without the other.
 */
#include "kit/graphics/graphics_world.h"

#include <algorithm>
#include <cmath>

#include "kit/graphics/palette.h"

namespace quelmar::graphics {

World::World() {
  for (int i = 0; i < kPaletteSize; ++i)
    palette[static_cast<std::size_t>(i)] = DefaultPaletteRgb(i);
}

World& TheWorld() {
  static World world;
  return world;
}

// Looks up without creating, so null tells a target that was never used from one with an empty
// list.
Target* FindTarget(const TargetKey& key) {
  auto& targets = TheWorld().targets;
  auto it = targets.find(key);
  return it == targets.end() ? nullptr : it->second.get();
}

// The map holds pointers, so a Target keeps its address while others are added; World::current
// relies on that.
Target& TargetFor(const TargetKey& key) {
  auto& slot = TheWorld().targets[key];
  if (!slot) {
    slot = std::make_unique<Target>();
    slot->key = key;
  }
  return *slot;
}

Target& Current() {
  World& w = TheWorld();
  // The window is asked for just when nothing is selected. The result is then kept, so a later
  // change of the current window has no effect here until current is changed.
  if (w.current == nullptr) {
    const int window = w.currentWindow ? w.currentWindow() : 0;
    w.current = &TargetFor({kTargetWindow, window, 0});
  }
  return *w.current;
}

// Bitmaps carry their own size; other targets ask their surface. Without a surface, or with a
// negative answer, the size is 0, which callers must check before dividing.
void TargetPixelSize(const Target& t, int& width, int& height) {
  width = 0;
  height = 0;
  if (t.key.kind == kTargetBitmap) {
    width = t.fixedWidth;
    height = t.fixedHeight;
    return;
  }
  const auto& surfaces = TheWorld().surfaces;
  auto it = surfaces.find(t.key);
  if (it != surfaces.end() && it->second.size) it->second.size(width, height);
  width = std::max(width, 0);
  height = std::max(height, 0);
}

// An open hard copy replaces the target's pixels with the printable page in points: 595 by 842 for
// the default page without margins.
void DeviceSize(const Target& t, int& width, int& height) {
  const HardcopyState& h = TheWorld().hardcopy;
  if (h.open) {
    width = static_cast<int>(std::lround(h.doc.page.PrintableWidth()));
    height = static_cast<int>(std::lround(h.doc.page.PrintableHeight()));
    return;
  }
  TargetPixelSize(t, width, height);
}

// Works by proportion and divides by the unit ranges, so their ends must differ. With units 0 to
// 10 over an area from 0.2 to 0.8, x = 2.5 gives 0.35. Reversed units need no special case.
GrPoint ToDevice(const DrawState& s, double x, double y) {
  return {s.ax1 + (x - s.xl) / (s.xr - s.xl) * (s.ax2 - s.ax1),
          s.ay1 + (y - s.yb) / (s.yt - s.yb) * (s.ay2 - s.ay1)};
}

// Inverse of ToDevice. An area with no extent has no inverse, so it yields the units of its left
// or bottom edge instead of dividing by zero.
GrPoint FromDevice(const DrawState& s, GrPoint d) {
  const double fx = s.ax2 != s.ax1 ? (d.x - s.ax1) / (s.ax2 - s.ax1) : 0.0;
  const double fy = s.ay2 != s.ay1 ? (d.y - s.ay1) / (s.ay2 - s.ay1) : 0.0;
  return AreaToUser(s, fx, fy);
}

GrPoint AreaToUser(const DrawState& s, double fx, double fy) {
  return {s.xl + fx * (s.xr - s.xl), s.yb + fy * (s.yt - s.yb)};
}

GrPoint UserToArea(const DrawState& s, double x, double y) {
  return {(x - s.xl) / (s.xr - s.xl), (y - s.yb) / (s.yt - s.yb)};
}

GrStyle CurrentStyle(const DrawState& s) {
  GrStyle g;
  g.rgb = s.rgb;
  g.lineType = s.lineType;
  g.width = s.width;
  g.hardcopyWidth = s.hardcopyWidth;
  g.fillStyle = s.fillStyle;
  g.fillDensity = s.fillDensity;
  g.fillDirection = s.fillDirection;
  return g;
}

GrFont CurrentFont(const DrawState& s) {
  GrFont f;
  f.family = s.fontFamily;
  f.face = s.fontFace;
  f.style = s.fontStyle;
  // Turns fractions of the area into fractions of the target: height 0.05 in an area half as high
  // as the target is 0.025.
  f.cellWidth = std::fabs(s.fontW * (s.ax2 - s.ax1));
  f.cellHeight = std::fabs(s.fontH * (s.ay2 - s.ay1));
  f.proportional = s.proportion == 1;
  return f;
}

DisplayList& OutputList(Target& t) {
  HardcopyState& h = TheWorld().hardcopy;
  return h.open ? h.page : t.list;
}

void RequestRepaint(const Target& t) {
  // While a hard copy is open the target's own list does not change, so there is nothing new to
  // paint.
  if (TheWorld().hardcopy.open) return;
  const auto& surfaces = TheWorld().surfaces;
  auto it = surfaces.find(t.key);
  if (it != surfaces.end() && it->second.repaint) it->second.repaint();
}

void Emit(Target& t, GrPrimitive p) {
  // The primitive must be in the list before the repaint request, because the widget paints by
  // replaying that list.
  OutputList(t).items.push_back(std::move(p));
  RequestRepaint(t);
}

namespace {

bool Bounds(const GrPrimitive& p, double& x1, double& y1, double& x2, double& y2) {
  if (p.device.empty()) return false;
  x1 = x2 = p.device[0].x;
  y1 = y2 = p.device[0].y;
  for (const GrPoint& d : p.device) {
    x1 = std::min(x1, d.x);
    x2 = std::max(x2, d.x);
    y1 = std::min(y1, d.y);
    y2 = std::max(y2, d.y);
  }
  if (p.kind == GrKind::kCircle || p.kind == GrKind::kArc) {
    x1 -= p.radiusDevice;
    x2 += p.radiusDevice;
  }
  return true;
}

}  // namespace

// Removes primitives that lie wholly inside the rectangle; those that cross its border stay, as do
// those without device points. The corners may come in either order, and the small tolerance keeps
// rounding from sparing a shape drawn exactly on the border.
void DropInside(DisplayList& list, double x1, double y1, double x2, double y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const double eps = 1e-9;
  std::erase_if(list.items, [&](const GrPrimitive& p) {
    double px1, py1, px2, py2;
    if (!Bounds(p, px1, py1, px2, py2)) return false;
    return px1 >= x1 - eps && px2 <= x2 + eps && py1 >= y1 - eps && py2 <= y2 + eps;
  });
}

// Model 24 takes n as a packed RGB value, other models as a palette index; -1 is black in both. On
// false, rgb is left as it was.
bool ResolveColour(int model, int n, int& rgb) {
  if (model == 24) {
    if (n == -1) {
      rgb = 0;
      return true;
    }
    if (n < 0 || n > 0xFFFFFF) return false;
    rgb = n;
    return true;
  }
  if (n == -1) {
    rgb = 0;
    return true;
  }
  if (n < 0 || n >= kPaletteSize) return false;
  rgb = TheWorld().palette[static_cast<std::size_t>(n)];
  return true;
}

void EmitText(Target& t, double x, double y, std::string text, int align, double angle) {
  const DrawState& s = t.state;
  GrPrimitive p;
  p.kind = GrKind::kText;
  p.user = {{x, y}};
  // The device position is fixed now, so later changes to the area or units do not move text
  // already recorded.
  p.device = {ToDevice(s, x, y)};
  p.style = CurrentStyle(s);
  p.text = std::move(text);
  p.align = align;
  p.angleDegrees = angle;
  p.font = CurrentFont(s);
  Emit(t, std::move(p));
}

void EmitText(Target& t, double x, double y, std::string text) {
  EmitText(t, x, y, std::move(text), t.state.align, t.state.angle);
}

void TellExitCode(int code) {
  if (TheWorld().exitCodeSink) TheWorld().exitCodeSink(code);
}

}  // namespace quelmar::graphics

namespace quelmar {

using namespace graphics;

// --- Hosts -----------------------------------------------------------------------

void RegisterGraphicsTarget(int kind, int owner, int id, GraphicsSurface surface) {
  TheWorld().surfaces[{kind, owner, id}] = std::move(surface);
}

void UnregisterGraphicsTarget(int kind, int owner, int id) {
  World& w = TheWorld();
  const TargetKey key{kind, owner, id};
  w.surfaces.erase(key);
  auto it = w.targets.find(key);
  if (it == w.targets.end()) return;
  // Erasing destroys the Target, so the selection is cleared first; the next Current() then picks
  // a target afresh.
  if (w.current == it->second.get()) w.current = nullptr;
  w.targets.erase(it);
}

void SetGraphicsContext(std::function<int()> currentWindow, std::function<int()> currentDialog) {
  TheWorld().currentWindow = std::move(currentWindow);
  TheWorld().currentDialog = std::move(currentDialog);
}

bool GraphicsPixelToUser(int kind, int owner, int id, int px, int py, float& gx, float& gy) {
  const Target* t = FindTarget({kind, owner, id});
  if (t == nullptr) return false;
  int w, h;
  TargetPixelSize(*t, w, h);
  if (w <= 0 || h <= 0) return false;
  // Pixels count down from the top but device fractions run up: row 50 of 200 becomes 0.75.
  const GrPoint u =
      FromDevice(t->state, {static_cast<double>(px) / w, 1.0 - static_cast<double>(py) / h});
  gx = static_cast<float>(u.x);
  gy = static_cast<float>(u.y);
  return true;
}

void SetGraphicsChooser(GraphicsChooser* chooser) { TheWorld().chooser = chooser; }

void SetGraphicsExitCodeSink(std::function<void(int)> sink) {
  TheWorld().exitCodeSink = std::move(sink);
}

void SetClipboardObserver(std::function<void(const RasterImage&)> observer) {
  TheWorld().clipboardObserver = std::move(observer);
}

// --- Reading back -------------------------------------------------------------------

const DisplayList* GraphicsDisplayList(int kind, int owner, int id) {
  const Target* t = FindTarget({kind, owner, id});
  return t == nullptr ? nullptr : &t->list;
}

const DisplayList& CurrentDisplayList() {
  static const DisplayList kEmpty;
  // Reads the selection directly, not through Current(), so that looking does not create a target.
  // The static empty list keeps the returned reference valid.
  const Target* t = TheWorld().current;
  return t == nullptr ? kEmpty : t->list;
}

const PgRecord& CurrentPgRecord() {
  static const PgRecord kEmpty;
  const Target* t = TheWorld().current;
  return t == nullptr ? kEmpty : t->record;
}

const HardcopyRecord& LastHardcopy() {
  const HardcopyState& h = TheWorld().hardcopy;
  return h.open ? h.doc : h.last;
}

const std::vector<PgAxisRecord>& PgAxisLog() { return TheWorld().axisLog; }

void ClearPgAxisLog() { TheWorld().axisLog.clear(); }

// The new World's constructor refills the default palette. The old targets are destroyed, so
// references and list pointers obtained earlier must not be used afterwards.
void ResetGraphics() { TheWorld() = World(); }

}  // namespace quelmar
