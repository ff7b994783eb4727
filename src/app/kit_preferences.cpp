/*
 * Adapts the preferences interface of the recent-project list to the kit's routines, turning their
 * output arguments into return values.
 */
#include "app/kit_preferences.h"

#include "app/app_state.h"
#include "kit/gui/preferences.h"

namespace quelmar {

int KitPreferences::Open(std::string_view folder, std::string_view base, int mode) {
  // Callers get -1 when WPrefOpen sets no handle.
  int handle = -1;
  WPrefOpen(folder, base, mode, handle);
  return handle;
}

int KitPreferences::GetString(int handle, std::string& key, std::string& value) {
  int status = 0;
  WPrefGetString(handle, key, value, status);
  return status;
}

void KitPreferences::PutString(int handle, std::string_view key, std::string_view value) {
  WPrefPutString(handle, key, value);
}

void KitPreferences::Close(int handle) { WPrefClose(handle); }

// A reference into the program's state, so changes reach every user of the list.
RecentProjects& ProgramRecentProjects() { return App().Recent; }

}  // namespace quelmar
