#pragma once
// Images of targets, for bitmaps, the clipboard, picture files and printed
// images.
#include <string>

#include "kit/graphics/graphics_world.h"

namespace quelmar::graphics {

// The whole target at its size in pixels (empty when it has no size).
RasterImage RenderTarget(const Target& t);
// The target's current area only.
RasterImage RenderArea(const Target& t);
// Also tells the clipboard observer. False (error recorded) without an
// application or with an empty image.
bool PutOnClipboard(const RasterImage& image);
// By the name's extension: .png, .jpg, .jpeg, .bmp.
bool SavePicture(const std::string& name, const RasterImage& image);

}  // namespace quelmar::graphics
