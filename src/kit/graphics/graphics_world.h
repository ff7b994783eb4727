#pragma once
// The graphics layer's one state: targets with their drawing states and
// display lists, bitmaps, the palette, the hard copy in progress and the
// hooks to the rest of the kit. Plain C++; shared by the layer's .cpp files.
#include <array>
#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_errors.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/pg_state.h"

namespace quelmar::graphics {

inline constexpr int kBitmapSlots = 50;

struct DrawState {
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0;  // area, fractions of the target
  double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;      // user units
  double curX = 0.0, curY = 0.0;
  int colourModel = 8;
  int colourN = 223;
  int rgb = 0;
  int lineType = 0;
  int width = 1;
  int hardcopyWidth = 5;  // 0.5 pt: about a screen pixel's weight on paper
  int fillStyle = 0;
  int fillDensity = 1;
  int fillDirection = 1;
  int fontFamily = 1;
  std::string fontFace;
  int fontStyle = 0;
  double fontW = 0.015;
  double fontH = 0.035;
  int proportion = 0;
  int align = 0;
  double angle = 0.0;
  int drawMode = 0;
  std::map<int, int> settings;
};

struct TargetKey {
  int kind = 0;
  int owner = 0;
  int id = 0;
  auto operator<=>(const TargetKey&) const = default;
};

struct Target {
  TargetKey key;
  DrawState state;
  DisplayList list;
  int fixedWidth = 0;  // bitmaps: their size in pixels
  int fixedHeight = 0;
  PgPlot plot;
  PgPlot lastDrawn;  // the geometry PgToArea uses
  PgRecord record;
};

struct HardcopyState {
  bool mode = false;    // IGrInit("HP")
  bool chosen = false;  // a driver was confirmed
  HardcopyChoice choice;
  bool imageChosen = false;
  HardcopyChoice imageChoice;
  std::map<int, int> options;
  bool open = false;  // between IGrHardcopy(title) and IGrHardcopy("S")
  HardcopyRecord doc;
  DisplayList page;  // the page being drawn
  HardcopyRecord last;
};

struct World {
  std::map<TargetKey, std::unique_ptr<Target>> targets;
  std::map<TargetKey, GraphicsSurface> surfaces;
  Target* current = nullptr;
  std::array<int, 256> palette{};
  std::array<bool, kBitmapSlots + 1> bitmapUsed{};  // 1-based
  HardcopyState hardcopy;
  std::function<int()> currentWindow;
  std::function<int()> currentDialog;
  GraphicsChooser* chooser = nullptr;
  std::function<void(int)> exitCodeSink;
  std::function<void(const RasterImage&)> clipboardObserver;
  std::vector<PgAxisRecord> axisLog;  // the last axes drawn, oldest first

  World();
};

World& TheWorld();

// The current target; the current window's area when none was selected.
Target& Current();
Target* FindTarget(const TargetKey& key);
Target& TargetFor(const TargetKey& key);

// The size in pixels a target maps its fractions onto; while a hard copy is
// open, the printable part of the page in points.
void DeviceSize(const Target& t, int& width, int& height);
void TargetPixelSize(const Target& t, int& width, int& height);

// User units of the current state to fractions of the target, and back.
GrPoint ToDevice(const DrawState& s, double x, double y);
GrPoint FromDevice(const DrawState& s, GrPoint d);
// A point of the area (0..1 both ways) to user units, and back.
GrPoint AreaToUser(const DrawState& s, double fx, double fy);
GrPoint UserToArea(const DrawState& s, double x, double y);

// The style of new primitives.
GrStyle CurrentStyle(const DrawState& s);
GrFont CurrentFont(const DrawState& s);

// Where primitives go now: the open page, else the target's list.
DisplayList& OutputList(Target& t);
// Adds a primitive and asks the target's surface to repaint.
void Emit(Target& t, GrPrimitive p);
void RequestRepaint(const Target& t);

// Drops the primitives of `list` that lie wholly inside the device rectangle.
void DropInside(DisplayList& list, double x1, double y1, double x2, double y2);

// Resolves a colour number under a model; false when it names no colour.
bool ResolveColour(int model, int n, int& rgb);

// Records a text primitive at user (x, y) in the current font, colour,
// alignment and angle.
void EmitText(Target& t, double x, double y, std::string text);
void EmitText(Target& t, double x, double y, std::string text, int align, double angle);

void TellExitCode(int code);

}  // namespace quelmar::graphics
