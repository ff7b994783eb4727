#pragma once
// The routers of the event loop. Every event that belongs to a dialog, pane
// or picture goes to the module of its dialog first (the event's window)
// and only then to the handler for its kind, which looks at the control:
// the same control id stands in many dialogs. Menu commands go through the
// command table. Whatever a module or command returns is carried out in one
// place, ApplyDialogOutcome.
#include <span>

#include "kit/gui/window_message.h"
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

// The context of a module call, built from the program's state.
DialogContext ProgramDialogContext(int eventKind = 0);

// Carries out an outcome, in this order: the mesh, the input tree, the
// ground profile, the 3D model view, the section and load-case lists, the
// menu states, the title; then the model-changed flag; then the dialog the
// outcome asks to open. The ground profile is drawn with no layer
// highlighted; the other panes are redrawn through their modules' Expose
// handlers.
void ApplyDialogOutcome(const DialogOutcome& outcome);

// Opens module `dialog` in `mode` and carries out its outcome; false when
// no module has that id.
bool OpenDialogModule(int dialog, int mode = 0);

// Menu items, context-menu items and toolbar buttons (kind 2): the command
// table's row for the id; false when the id has no row.
bool HandleMenuCommand(const WindowMessage& msg);

// Every other kind a module can take: push buttons and close boxes, field
// changes, grids, tabs, exposes and resizes, mouse presses, releases and
// moves, keys. `modules` is the list to route over (the program's, or a
// test's). True when a module took the event. Without a taker the close box
// hides its dialog and a mouse move sets the arrow cursor; an expose or
// resize of the main window's right-hand pane (its window number, no
// picture) redraws the pane's view.
bool RouteDialogEvent(std::span<const DialogModule* const> modules, int kind,
                      const WindowMessage& msg);

}  // namespace quelmar
