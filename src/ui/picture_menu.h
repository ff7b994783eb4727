#pragma once
// A picture's context menu, popped up where the mouse button was released.
namespace quelmar {

// Makes `dialog` current and floats `menu` at the pixel (px, py) of picture
// `picture` (the event's position inside the picture); the chosen item comes
// back as a menu command.
void PopUpPictureMenu(int dialog, int picture, int menu, int px, int py);

}  // namespace quelmar
