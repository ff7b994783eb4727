#pragma once
// Whether a dialog is loaded, or on screen: for windows that other dialogs
// refresh only while they exist.

namespace quelmar {

bool WDialogLoaded(int id);
bool WDialogVisible(int id);
// The state WDialogFieldState last gave control `ctl` of the current dialog
// (1 when never set); -1 when there is no such control.
int WDialogGetFieldState(int ctl);

}  // namespace quelmar
