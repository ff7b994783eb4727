#pragma once
// The routers of the event loop, one per event kind: each receives the
// whole event record and reads only the words its kind defines.
#include "kit/gui/window_message.h"

namespace quelmar {

// Menu items, context-menu items and toolbar buttons (kind 2).
void HandleMenuCommand(const WindowMessage& msg);
// Push buttons and the close boxes of dialogs (kind 3).
void HandlePushButton(const WindowMessage& msg);
// Field changes (kind 10).
void HandleFieldChanged(const WindowMessage& msg);
// Grid events (kind 19).
void HandleGridEvent(const WindowMessage& msg);
// Exposes and resizes of windows and pictures (kinds 7 and 8).
void HandleExpose(const WindowMessage& msg);
void HandleResize(const WindowMessage& msg);
// Mouse releases and moves over the pictures (kinds 5 and 6).
void HandleMouseButton(const WindowMessage& msg);
void HandleMouseMove(const WindowMessage& msg);

}  // namespace quelmar
