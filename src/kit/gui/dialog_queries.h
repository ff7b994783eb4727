#pragma once
// Whether a dialog is loaded, or on screen: for windows that other dialogs
// refresh only while they exist.

namespace quelmar {

bool WDialogLoaded(int id);
bool WDialogVisible(int id);

}  // namespace quelmar
