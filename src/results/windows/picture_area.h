#pragma once
// A window shrunk to nothing, or a split pane dragged shut, leaves a picture
// without pixels: it is neither redrawn nor copied until it has some again.
#include "kit/gui/window_message.h"
#include "ui/dialog_context.h"

namespace quelmar {

// Whether picture `picture` of dialog `dialog` is at least one pixel wide
// and high now. Makes `dialog` the current dialog.
bool PictureHasArea(int dialog, int picture);

// Whether an expose or resize of the picture is to redraw it: not for a
// resize to an empty size, nor for any event while the picture is empty.
bool RedrawsPicture(const DialogContext& ctx, const WindowMessage& msg, int dialog, int picture);

}  // namespace quelmar
