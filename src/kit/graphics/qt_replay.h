#pragma once
// For the kit's own widgets only (the program never includes this): painting
// display lists with Qt. A window area or picture control calls
// PaintGraphicsTarget from its paintEvent; bitmaps, pages and saved images
// are rendered the same way.
#include <string_view>
#include <vector>

#include "kit/graphics/display_list.h"
#include "kit/graphics/page_flatten.h"

class QFont;
class QImage;
class QPaintDevice;
class QPainter;
class QString;

namespace quelmar {

void ReplayFlatItems(QPainter& painter, const std::vector<FlatItem>& items);
// Clipped to the device rectangle.
void ReplayDisplayList(QPainter& painter, const DisplayList& list, const FlatDevice& device);

// Paints the target's list over width x height pixels (white first); false
// when the target was never drawn on (the widget then shows white).
bool PaintGraphicsTarget(QPainter& painter, int kind, int owner, int id, int width, int height);

// The list on a white image of width x height pixels.
QImage RenderDisplayList(const DisplayList& list, int width, int height);

// The Qt font a text of `f` is drawn in when its cell is cellW x cellH
// device units (device null: measured without one).
QFont KitQFont(const GrFont& f, double cellW, double cellH, QPaintDevice* device);

QImage ToQImage(const RasterImage& image);
RasterImage ToRasterImage(const QImage& image);
QString QStringFromKitText(std::string_view text);

}  // namespace quelmar
