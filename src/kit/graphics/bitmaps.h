#pragma once
// Off-screen bitmaps (50 slots; the handle is the slot number), the
// clipboard and picture files of a graphics area.
#include <string_view>

namespace quelmar {

inline constexpr int kBitmapSlotCount = 50;

// Takes the first free slot for a white bitmap of width x height pixels;
// handle is 0 when no slot is free or the size is not positive.
void WBitmapCreate(int& handle, int width, int height);
// Frees the slot (and forgets its drawing).
void WBitmapDestroy(int handle);
// 1: width, 2: height in pixels; 0 for an empty slot.
int WBitmapInfo(int slot, int code);
// Copies the bitmap unscaled to the top left of the current window or
// picture, clipped (placement 1, option 0).
void WBitmapPut(int handle, int placement, int option);
// Replaces the clipboard's contents with the bitmap's image.
void WClipboardPutBitmap(int handle);
// As WClipboardPutBitmap, but only when the bitmap received a drawing: a
// blank one leaves the clipboard as it was. True when it was put.
bool WClipboardPutDrawnBitmap(int handle);
// A blank name puts the image of the current area on the clipboard; else a
// picture file of that area, by extension: .png, .jpg / .jpeg or .bmp.
void IGrSaveImage(std::string_view name);

}  // namespace quelmar
