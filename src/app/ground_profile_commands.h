#pragma once
// The commands of the ground-profile view: its copy on the clipboard, its
// printed page and its display options dialog with the dialog's buttons.

namespace quelmar {

inline constexpr int kCopyingNoteDialog = 162;  // "Copying", shown for a moment

// "Copy Graph": the profile drawn into an 1800 x 1250 bitmap that replaces
// the clipboard's contents. `paneWindow` is the window the view lives in
// (the right pane of the main window), made current first.
void CopyGroundProfileToClipboard(int paneWindow);

// "Print Current Graph": the profile of the load case the view shows on one
// page of the printer or plot file the user chooses; nothing when the
// options dialog is cancelled.
void PrintGroundProfile();

// "View Setting" / "Display Settings": the display options dialog, filled
// from the options the view draws with.
void OpenGroundProfileDisplayOptions();

// The buttons and the close box of the display options dialog; false when
// the event is not that dialog's.
bool HandleDisplayOptionsButton(int dialog, int button);

}  // namespace quelmar
