#pragma once
// The "Ground Profile" page of the main view (pane dialog 130, picture
// 1031) as a module: drawn when its page is shown, exposed or resized, its
// context menu 30003 on a right click over the picture, and its copy and
// print commands.
#include "ui/dialog_module.h"
#include "views/ground_profile.h"  // kGroundProfileDialog, kGroundProfilePicture

namespace quelmar {

inline constexpr int kGroundProfileMenu = 30003;
inline constexpr int kCopyingNoteDialog = 162;  // "Copying", shown for a moment

const DialogModule& GroundProfilePane();

// The picture's size in pixels when the main window opened; the texts of
// later redraws keep their proportion to it.
void SetGroundProfileReferenceSize(DialogContext& ctx, int width, int height);

// Ten times the text-size factor of the latest redraw (10 at the reference
// size).
int GroundProfileTextScale(DialogContext& ctx);

// The redraw on an expose or resize of the picture: before any project is
// loaded the area is cleared to white; a picture without pixels is left as
// it is; otherwise the text scale follows the picture's size and the
// profile is drawn.
void RefreshGroundProfileArea(DialogContext& ctx);

// Draws the open project into the page with layer `highlightedLayer` (0
// none) hatched; later redraws of the page keep that layer.
void DrawGroundProfilePane(DialogContext& ctx, int highlightedLayer);

// "Copy Graph": the profile drawn into an 1800 x 1250 bitmap that replaces
// the clipboard's contents.
DialogOutcome CopyGroundProfileCommand(DialogContext& ctx, int);

// "Print Current Graph": the profile of the load case the view shows on one
// page of the printer or plot file the user chooses; nothing when the
// options dialog is cancelled.
DialogOutcome PrintGroundProfileCommand(DialogContext& ctx, int);

}  // namespace quelmar
