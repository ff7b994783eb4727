// A copy whose drawing routine drew nothing must not wipe what the user had
// on the clipboard with a white image.
#include "kit/base/kit_error.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_errors.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_world.h"

namespace quelmar {

bool WClipboardPutDrawnBitmap(int handle) {
  using namespace graphics;
  World& w = TheWorld();
  if (handle < 1 || handle > kBitmapSlots || !w.bitmapUsed[static_cast<std::size_t>(handle)]) {
    RecordKitError(kErrNoTarget);
    return false;
  }
  const Target* bitmap = FindTarget({kTargetBitmap, 0, handle});
  if (bitmap == nullptr || bitmap->list.items.empty()) return false;
  WClipboardPutBitmap(handle);
  return true;
}

}  // namespace quelmar
