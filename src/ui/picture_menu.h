#pragma once
// A picture's context menu, popped up where the mouse button was released.
#include "kit/gui/window_message.h"
#include "ui/dialog_context.h"

namespace quelmar {

// Makes `dialog` current and floats `menu` at the pixel (px, py) of picture
// `picture` (the event's position inside the picture); the chosen item comes
// back as a menu command.
void PopUpPictureMenu(int dialog, int picture, int menu, int px, int py);

// A release of the right mouse button over `picture` pops up `menu` there
// (as PopUpPictureMenu); true when the event was that release.
bool PopUpPictureMenuOnRightRelease(const DialogContext& ctx, const WindowMessage& msg, int dialog,
                                    int picture, int menu);

}  // namespace quelmar
