#pragma once
// The Copy of the results charts: the "Copying" notice, then the chart
// drawn again into a bitmap put on the clipboard, or the image a picture
// shows now.
#include <functional>

namespace quelmar {

inline constexpr int kCopyBitmapWidth = 1800;

// Shows the notice for 0.3 s, draws into a bitmap 1800 wide and `height`
// high and puts it on the clipboard. `draw` returns false when it drew
// nothing; the clipboard is then left alone.
void CopyChartToClipboard(int height, const std::function<bool()>& draw);

// The image of picture `picture` of `dialog` inside 0.01 .. 0.99 of its
// width and height, after the notice; nothing is redrawn.
void CopyPictureImage(int dialog, int picture);

}  // namespace quelmar
