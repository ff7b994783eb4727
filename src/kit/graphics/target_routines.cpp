/*
 * Selects the target to draw on and keeps the state that later drawing uses: area, units, colours,
 * lines, fills and modes. The setters write to the DrawState of the current target, so a setting
 * stays with its target when another is selected, while the palette and the hardcopy mode are
 * shared through the World. Where arguments are checked, a bad one records a kit error. The pixel
 * routines combine the state with the device size, and only IGrAreaClear puts something on a
 * display list.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_world.h"

namespace quelmar {

using namespace graphics;

namespace {

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

int FloorPixel(double v) {
  // Rounding down, but a position that is a whole pixel up to rounding noise
  // stays that pixel.
  return static_cast<int>(std::floor(v + 1e-9 * std::max(1.0, std::fabs(v))));
}

}  // namespace

// --- Targets and coordinates -------------------------------------------------

void IGrSelect(int kind, int id) {
  World& w = TheWorld();
  switch (kind) {
    case kTargetWindow:
      w.current = &TargetFor({kTargetWindow, w.currentWindow ? w.currentWindow() : 0, 0});
      return;
    case kTargetBitmap:
      // Slots count from 1. The range is tested before the id is used as an index, and a refused
      // id leaves the earlier target selected.
      if (id < 1 || id > kBitmapSlots || !w.bitmapUsed[static_cast<std::size_t>(id)]) {
        RecordKitError(kErrNoTarget);
        return;
      }
      w.current = &TargetFor({kTargetBitmap, 0, id});
      return;
    case kTargetPicture:
      w.current = &TargetFor({kTargetPicture, w.currentDialog ? w.currentDialog() : 0, id});
      return;
    default: RecordKitError(kErrGrArgument);
  }
}

// Edges may come in either order, but equal ones are refused because the area would have no width
// or height.
void IGrArea(double x1, double y1, double x2, double y2) {
  if (!Finite({x1, y1, x2, y2}) || x1 == x2 || y1 == y2) {
    RecordKitError(kErrGrArgument);
    return;
  }
  DrawState& s = Current().state;
  s.ax1 = x1;
  s.ay1 = y1;
  s.ax2 = x2;
  s.ay2 = y2;
}

// Either axis may run backwards, for example yb 100 and yt 0. Equal ends are refused, as they
// leave no range to map.
void IGrUnits(double xl, double yb, double xr, double yt) {
  if (!Finite({xl, yb, xr, yt}) || xl == xr || yb == yt) {
    RecordKitError(kErrGrArgument);
    return;
  }
  DrawState& s = Current().state;
  s.xl = xl;
  s.yb = yb;
  s.xr = xr;
  s.yt = yt;
}

int IGrInfo(int code) {
  Target& t = Current();
  int w, h;
  DeviceSize(t, w, h);
  switch (code) {
    case 4: return w;
    case 5: return h;
    // Reads back what IGrSetting stored under code 3, or 0 when it was never set.
    case 103: {
      auto it = t.state.settings.find(3);
      return it == t.state.settings.end() ? 0 : it->second;
    }
    default: RecordKitError(kErrGrArgument); return 0;
  }
}

void IGrToPixel(double x, double y, int& px, int& py) {
  Target& t = Current();
  int w, h;
  DeviceSize(t, w, h);
  const GrPoint d = ToDevice(t.state, x, y);
  // Tested before the conversion to int, which is undefined for infinities and NaN. The outputs
  // are still set, to 0.
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) {
    RecordKitError(kErrGrArgument);
    px = py = 0;
    return;
  }
  // Device positions are fractions with y upwards, while pixel rows count down from the top. On
  // 200 x 100 pixels, (0.25, 0.75) gives pixel 50, 25.
  px = FloorPixel(d.x * w);
  py = FloorPixel((1.0 - d.y) * h);
}

void IGrFromPixel(int px, int py, double& x, double& y) {
  Target& t = Current();
  int w, h;
  DeviceSize(t, w, h);
  // A target without a size would make the divisions below fail.
  if (w <= 0 || h <= 0) {
    RecordKitError(kErrNoTarget);
    x = y = 0.0;
    return;
  }
  // This is the pixel's top left corner, not its centre.
  const GrPoint u =
      FromDevice(t.state, {static_cast<double>(px) / w, 1.0 - static_cast<double>(py) / h});
  x = u.x;
  y = u.y;
}

// --- Colour --------------------------------------------------------------------

void IGrColourModel(int model) {
  if (model != kColourModelRgb && model != kColourModelPalette) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().state.colourModel = model;
}

void IGrColourN(int n) {
  DrawState& s = Current().state;
  int rgb;
  if (!ResolveColour(s.colourModel, n, rgb)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  // The number is kept beside the resolved colour so that IGrPaletteRGB can find the targets
  // drawing with an entry it changes.
  s.colourN = n;
  s.rgb = rgb;
}

void IGrPaletteRGB(int index, int r, int g, int b) {
  if (index < 0 || index > 255 || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
    RecordKitError(kErrGrArgument);
    return;
  }
  World& w = TheWorld();
  // Red is the lowest byte: 255, 0, 0 gives 255 and 0, 1, 0 gives 256.
  const int rgb = r + 256 * g + 65536 * b;
  w.palette[static_cast<std::size_t>(index)] = rgb;
  // A target drawing with that entry draws with its new colour from now on.
  for (auto& [key, t] : w.targets)
    if (t->state.colourModel == kColourModelPalette && t->state.colourN == index)
      t->state.rgb = rgb;
}

// The clear colour is palette entry 0, so IGrPaletteRGB with index 0 changes it too. -1 means
// white.
void IGrClearColour(int rgb) {
  if (rgb == -1) rgb = 0xFFFFFF;
  if (rgb < 0 || rgb > 0xFFFFFF) {
    RecordKitError(kErrGrArgument);
    return;
  }
  TheWorld().palette[0] = rgb;
}

void IGrAreaClear() {
  Target& t = Current();
  const DrawState& s = t.state;
  DisplayList& out = OutputList(t);
  // Must come before Emit, so that only what was drawn earlier is considered for removal.
  DropInside(out, s.ax1, s.ay1, s.ax2, s.ay2);
  GrPrimitive p;
  p.kind = GrKind::kClear;
  p.user = {AreaToUser(s, 0.0, 0.0), AreaToUser(s, 1.0, 1.0)};
  // Puts the corners in order, since IGrArea accepts reversed edges.
  p.device = {{std::min(s.ax1, s.ax2), std::min(s.ay1, s.ay2)},
              {std::max(s.ax1, s.ax2), std::max(s.ay1, s.ay2)}};
  p.style = CurrentStyle(s);
  // The clear takes the clear colour and a solid fill whatever colour and pattern are current.
  p.style.rgb = TheWorld().palette[0];
  p.style.fillStyle = kFillSolid;
  Emit(t, std::move(p));
}

// --- Lines and fills -------------------------------------------------------------

void IGrLineType(int type) {
  if (type < 0 || type > 7) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().state.lineType = type;
}

// Width 0 is accepted and stored as 1. This form leaves the hardcopy width as it was.
void IGrLineWidth(int screen) {
  if (screen < 0) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().state.width = std::max(screen, 1);
}

void IGrLineWidth(int screen, int hardcopy) {
  if (screen < 0 || hardcopy < 0) {
    RecordKitError(kErrGrArgument);
    return;
  }
  DrawState& s = Current().state;
  s.width = std::max(screen, 1);
  s.hardcopyWidth = std::max(hardcopy, 1);
}

void IGrFillPattern(int style) { Current().state.fillStyle = style; }

void IGrFillPattern(int style, int density, int direction) {
  if (density < 1 || density > 5 || direction < 1 || direction > 4) {
    RecordKitError(kErrGrArgument);
    // The style still takes effect here; only the density and direction keep their earlier values.
    Current().state.fillStyle = style;
    return;
  }
  DrawState& s = Current().state;
  s.fillStyle = style;
  s.fillDensity = density;
  s.fillDirection = direction;
}

// --- State -------------------------------------------------------------------------

void IGrSetting(int code, int value) { Current().state.settings[code] = value; }

void IGrDrawMode(int mode) { Current().state.drawMode = mode; }

// Case and surrounding blanks do not matter. An unknown mode returns before anything changes;
// otherwise the current target's whole state goes back to its defaults, while the palette stays.
void IGrInit(std::string_view mode) {
  std::string m(TrimBlanks(mode));
  for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  World& w = TheWorld();
  if (m == "HP")
    w.hardcopy.mode = true;
  else if (m == "P")
    w.hardcopy.mode = false;
  else {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().state = DrawState();
}

}  // namespace quelmar
