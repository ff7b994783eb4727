#pragma once
// Preferences files held in memory, parsed and written by the rules of the
// kit's preferences routines: a read line is taken whole, its key is the
// first word cut to 12 characters and lower-cased (A-Z), its value the rest
// without leading blanks; a written line is the key alone for a blank
// value, else the key, one blank and the trimmed value.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/recent_files.h"

namespace quelmar::test {

class MemoryPreferences : public PreferencesAccess {
 public:
  // The lines of each file by "<folder>/<base>"; a missing entry is a
  // missing file.
  std::map<std::string, std::vector<std::string>> Files;
  bool ReadFails = false;   // every open for reading fails (file unreadable)
  bool WriteFails = false;  // every open for writing fails (folder read-only)
  int Writes = 0;           // files opened for writing

  // The recent-files file, or nothing when there is none.
  std::optional<std::vector<std::string>> RecentFilesLines() const;
  void SetRecentFilesLines(std::vector<std::string> lines);

  int Open(std::string_view folder, std::string_view base, int mode) override;
  int GetString(int handle, std::string& key, std::string& value) override;
  void PutString(int handle, std::string_view key, std::string_view value) override;
  void Close(int handle) override;

 private:
  struct OpenFile {
    std::string Name;
    bool Writing = false;
    std::size_t NextLine = 0;
  };
  std::map<int, OpenFile> open_;
  int nextHandle_ = 1;
};

}  // namespace quelmar::test
