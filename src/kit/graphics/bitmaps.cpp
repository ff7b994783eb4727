/*
 * Turns the display lists of drawing targets into pixels for the clipboard, a picture file or
 * another target, and manages the numbered slots that hold off-screen bitmaps. A bitmap is itself
 * a target: its drawing stays a list of primitives, and pixels are made here only when it is put,
 * copied or saved. The used flags and the target map in the shared World have to agree, so
 * creating and destroying a bitmap updates both. A handle must come from WBitmapCreate before the
 * other calls accept it.
 */
#include "kit/graphics/bitmaps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics_world.h"
#include "kit/graphics/picture_files.h"
#include "kit/graphics/qt_replay.h"
#include "kit/graphics/target_images.h"

namespace quelmar::graphics {

RasterImage RenderTarget(const Target& t) {
  int w, h;
  TargetPixelSize(t, w, h);
  if (w <= 0 || h <= 0) return {};
  return ToRasterImage(RenderDisplayList(t.list, w, h));
}

// Renders the whole target and crops it to the current area, whose edges are fractions with y up
// while image rows run down. With a height of 200 and an area from 0.25 to 0.75, rows 50 to 149
// are kept.
RasterImage RenderArea(const Target& t) {
  const RasterImage whole = RenderTarget(t);
  if (whole.Empty()) return whole;
  const DrawState& s = t.state;
  const double w = whole.width, h = whole.height;
  // Rounding outward keeps partly covered pixels, and the 1e-9 absorbs binary residue: 0.29 * 100
  // comes out just below 29 and would otherwise start at pixel 28.
  const int x1 =
      std::clamp(static_cast<int>(std::floor(std::min(s.ax1, s.ax2) * w + 1e-9)), 0, whole.width);
  const int x2 =
      std::clamp(static_cast<int>(std::ceil(std::max(s.ax1, s.ax2) * w - 1e-9)), 0, whole.width);
  const int y1 = std::clamp(static_cast<int>(std::floor((1.0 - std::max(s.ay1, s.ay2)) * h + 1e-9)),
                            0, whole.height);
  const int y2 = std::clamp(static_cast<int>(std::ceil((1.0 - std::min(s.ay1, s.ay2)) * h - 1e-9)),
                            0, whole.height);
  RasterImage area(x2 - x1, y2 - y1);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) area.Set(x, y, whole.At(x1 + x, y1 + y));
  return area;
}

bool PutOnClipboard(const RasterImage& image) {
  if (image.Empty()) {
    RecordKitError(kErrClipboard);
    return false;
  }
  // The observer runs before the check for a GUI application, so it receives the image even where
  // no clipboard exists.
  if (TheWorld().clipboardObserver) TheWorld().clipboardObserver(image);
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr || QGuiApplication::clipboard() == nullptr) {
    RecordKitError(kErrClipboard);
    return false;
  }
  QGuiApplication::clipboard()->setImage(ToQImage(image));
  return true;
}

bool SavePicture(const std::string& name, const RasterImage& image) {
  const std::filesystem::path path = PathFromKitText(name);
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool ok = false;
  if (ext == ".png")
    ok = WritePngFile(path, image);
  else if (ext == ".jpg" || ext == ".jpeg")
    ok = WriteJpegFile(path, image);
  else if (ext == ".bmp")
    ok = WriteBmpFile(path, image);
  // An unknown or absent extension leaves ok false and ends in the same error as a failed write.
  if (!ok) RecordKitError(kErrPictureFile);
  return ok;
}

}  // namespace quelmar::graphics

namespace quelmar {

using namespace graphics;

namespace {

// Gives the target of a slot in use; for any other handle it records kErrNoTarget and returns
// null, so callers just return.
Target* Bitmap(int handle) {
  World& w = TheWorld();
  if (handle < 1 || handle > kBitmapSlots || !w.bitmapUsed[static_cast<std::size_t>(handle)]) {
    RecordKitError(kErrNoTarget);
    return nullptr;
  }
  return &TargetFor({kTargetBitmap, 0, handle});
}

}  // namespace

void WBitmapCreate(int& handle, int width, int height) {
  handle = 0;
  if (width <= 0 || height <= 0) {
    RecordKitError(kErrGrArgument);
    return;
  }
  World& w = TheWorld();
  // The lowest free slot wins: with 1, 2 and 3 taken and 2 destroyed, the next bitmap gets handle
  // 2.
  for (int slot = 1; slot <= kBitmapSlots; ++slot) {
    if (w.bitmapUsed[static_cast<std::size_t>(slot)]) continue;
    w.bitmapUsed[static_cast<std::size_t>(slot)] = true;
    const TargetKey key{kTargetBitmap, 0, slot};
    w.targets.erase(key);  // a fresh slot starts white, with a fresh state
    Target& t = TargetFor(key);
    t.fixedWidth = width;
    t.fixedHeight = height;
    handle = slot;
    return;
  }
  RecordKitError(kErrNoBitmapSlot);
}

void WBitmapDestroy(int handle) {
  if (Bitmap(handle) == nullptr) return;
  World& w = TheWorld();
  w.bitmapUsed[static_cast<std::size_t>(handle)] = false;
  auto it = w.targets.find({kTargetBitmap, 0, handle});
  if (it != w.targets.end()) {
    // current is a raw pointer to the entry's target, so it is cleared before the entry goes.
    if (w.current == it->second.get()) w.current = nullptr;
    w.targets.erase(it);
  }
}

int WBitmapInfo(int slot, int code) {
  World& w = TheWorld();
  // An empty slot answers 0 without recording an error, unlike Bitmap(), so callers can probe
  // slots.
  if (slot < 1 || slot > kBitmapSlots || !w.bitmapUsed[static_cast<std::size_t>(slot)]) return 0;
  const Target* t = FindTarget({kTargetBitmap, 0, slot});
  if (t == nullptr) return 0;
  if (code == 1) return t->fixedWidth;
  if (code == 2) return t->fixedHeight;
  RecordKitError(kErrGrArgument);
  return 0;
}

void WBitmapPut(int handle, int /*placement*/, int /*option*/) {
  Target* bitmap = Bitmap(handle);
  if (bitmap == nullptr) return;
  Target& t = Current();
  // Putting a bitmap onto itself does nothing.
  if (&t == bitmap) return;
  int w, h;
  DeviceSize(t, w, h);
  if (w <= 0 || h <= 0) {
    RecordKitError(kErrNoTarget);
    return;
  }
  // The image is a snapshot: later drawing in the bitmap does not change what was put.
  auto image = std::make_shared<RasterImage>(RenderTarget(*bitmap));
  // The image's size as fractions of the target: 200 x 100 pixels on 800 x 400 give right 0.25 and
  // bottom 0.75. A larger image gives right above 1 or bottom below 0.
  const double right = static_cast<double>(image->width) / w;
  const double bottom = 1.0 - static_cast<double>(image->height) / h;
  // The opaque image hides what lies wholly under it.
  DropInside(OutputList(t), 0.0, bottom, right, 1.0);
  GrPrimitive p;
  p.kind = GrKind::kImage;
  p.device = {{0.0, 1.0}, {right, bottom}};
  p.user = {FromDevice(t.state, p.device[0]), FromDevice(t.state, p.device[1])};
  p.image = std::move(image);
  p.unscaled = true;
  Emit(t, std::move(p));
}

void WClipboardPutBitmap(int handle) {
  Target* bitmap = Bitmap(handle);
  if (bitmap == nullptr) return;
  PutOnClipboard(RenderTarget(*bitmap));
}

void IGrSaveImage(std::string_view name) {
  const RasterImage image = RenderArea(Current());
  if (image.Empty()) {
    RecordKitError(kErrNoTarget);
    return;
  }
  const std::string_view file = TrimBlanks(name);
  if (file.empty())
    PutOnClipboard(image);
  else
    SavePicture(std::string(file), image);
}

}  // namespace quelmar
