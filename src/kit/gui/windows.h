#pragma once
// Windows: the main frame (window 0), the panes that splitting a window
// makes (1, 2, ... in order of creation), and child windows (handles from
// 1001). One of them is the current window; menus, toolbars, the status bar,
// the title, the cursor and splits act on it.
#include <span>
#include <string_view>

namespace quelmar {

inline constexpr int kMainWindow = 0;
inline constexpr int kFirstChildWindow = 1001;

// Window flag: a status bar with a size grip.
inline constexpr int kWindowStatusBar = 32;
// Pane style bit: the pane gets a status bar of its own.
inline constexpr int kPaneStatusBar = 32;

// Opens the main frame and makes it current. x = y = -1 lets the kit place
// it, its whole frame on the screen (shrunk where the screen's free area
// cannot hold it); width and height are pixels. menu and toolbar are resource ids (0 for
// none); background is a colour (r + 256 g + 65536 b, -1 the default).
void WindowOpen(int flags, int x, int y, int width, int height, int menu, int toolbar,
                std::string_view title, int background);

// Opens a child window (a top-level window owned by the main frame, with its
// own menu, toolbar and status bar) and makes it current. width and height
// give the client size; without a position the window is centred on the
// screen. Its close box raises kind 9 and closes nothing.
void WindowOpenChild(int& handle, int flags, int x, int y, int width, int height,
                     std::string_view title, int menu = 0, int toolbar = 0, int background = -1);
void WindowOpenChild(int& handle, int flags, int width, int height, std::string_view title,
                     int menu = 0, int toolbar = 0, int background = -1);

void WindowCloseChild(int handle);

// Brings child window `handle` to the front and activates it (restored
// first when it was minimised).
void WindowRaise(int handle);

// Closes every window, child windows and dialogs included.
void CloseAllWindows();

// Makes window n current (0 the frame, a pane number, or a child handle).
void SelectWindow(int n);

// The caption of the current window (a pane has none; the call then names
// the frame that holds it).
void WindowTitle(std::string_view title);

// Splits the current window side by side (orient 1) or one above the other
// (orient 2). pos is the divider on 0..9999 across the window, -1 the
// middle. Each pane shows the loaded dialog dlgA / dlgB (0 leaves it empty);
// styleA / styleB with bit 32 give the pane its own status bar. The new panes
// are numbered paneA, paneB; paneA becomes the current window.
void WindowSplit(int orient, int pos, int styleA, int styleB, int dlgA, int dlgB, int& paneA,
                 int& paneB);

// A pane: width / height on 0..9999 of the split that holds it. A window:
// size and position in pixels. 0 keeps the current value. Without a
// position the window's whole frame is kept on the screen, shrunk where the
// screen cannot hold it.
void WindowSize(int width, int height = 0, int x = 0, int y = 0);

// Divides the current window's status bar into parts whose widths are given
// in 1/10000 of the window's width; -1 gives a part what is left.
void WindowStatusBarParts(int n, std::span<const int> widths);

// Writes part `part` (1-based) of the current window's status bar.
void WindowOutStatusBar(int part, std::string_view text);

// Cursor of the current window: 0 arrow, 1 busy, 2 crosshair, 2000 and more
// a cursor resource.
void WCursorShape(int shape);

// 1: the screen's width, 2: its height, in pixels.
int WInfoScreen(int code);

}  // namespace quelmar
