#pragma once
// Starting the kit, and its single event queue.
//
// The window system's own loop runs only inside EventWait, EventPeek, IOsWait
// and the choosers, so a handler of the program always runs to its end before
// the next event is taken. Widgets translate what the user does into kit
// events, which wait in one queue in the order they were raised.
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"
#include "kit/gui/window_message.h"

namespace quelmar {

// Event kinds, and the words of WindowMessage each one fills.
inline constexpr int kEventKey =
    1;  // win: dialog of the pane or picture, or window; value1: key code
inline constexpr int kEventMenu = 2;    // win: window; value1: command id
inline constexpr int kEventButton = 3;  // win: dialog; value1: button id (2: close box or Esc)
inline constexpr int kEventMousePress =
    4;  // win: dialog; value1: 1-3 buttons, 4/5 wheel; value4: picture
inline constexpr int kEventMouseRelease = 5;  // as 4, value1 1-3
inline constexpr int kEventMouseMove = 6;     // value2: state bits; value4: picture
inline constexpr int kEventExpose =
    7;  // win: dialog (picture) or window/pane; value4: picture, 0 for a window
inline constexpr int kEventResize = 8;  // as 7; x, y: the new size in pixels
inline constexpr int kEventClose = 9;   // win: 0 or a child window's handle
inline constexpr int kEventFieldChanged =
    10;  // win: dialog; value2: control; grids: value3 sub-code, x, y packed cells
inline constexpr int kEventTabChanged =
    11;  // win: dialog holding the tab control; value2: page dialog
inline constexpr int kEventGrid =
    19;  // win: dialog; value1: grid; x: column; y: row; value2: 2 with Shift

// Key codes of kind 1 besides the printable characters.
inline constexpr int kKeyUp = 258;
inline constexpr int kKeyDown = 259;
inline constexpr int kKeyRight = 260;
inline constexpr int kKeyLeft = 261;
inline constexpr int kKeyPageUp = 262;
inline constexpr int kKeyPageDown = 263;

// Starts the kit (the application object of the window system) with the
// program's command line. Calling it again does nothing. Every other routine
// starts the kit with an empty command line when it has not been started.
// False (error 30) when no display can be opened.
bool StartKit(int argc, char** argv);

// Blocks until the queue holds an event, then takes it: its kind, and the
// record filled (words the kind does not use are 0).
void EventWait(int& kind, WindowMessage& msg);

// Does not block: lets the window system deliver what is pending (repaints),
// stopping when that raises a kit event or nothing is left. Gives that event,
// or kind -1 with every word -1 when there is none. The event is taken out of
// the queue; the caller drops it.
void EventPeek(int& kind, WindowMessage& msg);
// Puts an event back at the head of the queue: the next EventWait or
// EventPeek takes it first.
void EventPutBack(int kind, const WindowMessage& msg);

// Switches an event kind on or off at its source: while off, events of the
// kind are not raised at all. Kinds 1-4, 7-9, 13, 14 and 19 are on at the
// start; the others are off until switched on.
void EnableEventKind(int kind, int on);

// Argument n of the command line (0 the program, 1 the first after it),
// blank when there is none: the text filled to its length (an empty string
// receives the bare argument).
void ReadCommandLineArgument(int n, std::string& text);
template <int N>
void ReadCommandLineArgument(int n, FixedText<N>& text) {
  std::string s(N, ' ');
  ReadCommandLineArgument(n, s);
  text = s;
}

// Waits cs hundredths of a second while the window system keeps running
// (windows repaint); kit events raised meanwhile stay queued.
void IOsWait(int cs);

// Sounds the bell.
void IOsBeep();

// Dialog templates, menus, icons and cursors are looked up first in this
// folder of the file system (when one is set) and then in the resources
// compiled into the program. An empty text removes the folder.
void SetKitResourceFolder(std::string_view folder);

}  // namespace quelmar
