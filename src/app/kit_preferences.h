#pragma once
// The recent-project list's access to the preferences file, through the
// kit's preferences routines.
#include "app/core/recent_files.h"

namespace quelmar {

class KitPreferences final : public PreferencesAccess {
 public:
  int Open(std::string_view folder, std::string_view base, int mode) override;
  int GetString(int handle, std::string& key, std::string& value) override;
  void PutString(int handle, std::string_view key, std::string_view value) override;
  void Close(int handle) override;
};

// The program's one recent-project list.
RecentProjects& ProgramRecentProjects();

}  // namespace quelmar
