#pragma once
// The title-bar icon of a window.
namespace quelmar {

// The icon of the current window (an icon resource, 0 none).
void WindowTitle(int icon);

}  // namespace quelmar
