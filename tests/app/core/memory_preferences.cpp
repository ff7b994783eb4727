/*
 * Keeps preferences files as lists of lines in a map and serves them through numbered handles, so
 * a test can set up, fail, count and read back file access without a disk. Open hands out a
 * handle, GetString takes one line per call until it returns -1, PutString appends one line, and
 * Close forgets the handle. The two failure switches are looked at in Open, so a handle already
 * given out goes on working.
 */
#include "memory_preferences.h"

#include <algorithm>

#include "kit/base/trim_text.h"

namespace quelmar::test {

namespace {

std::string FileName(std::string_view folder, std::string_view base) {
  return std::string(folder) + "/" + std::string(base);
}

}  // namespace

std::optional<std::vector<std::string>> MemoryPreferences::RecentFilesLines() const {
  const auto it = Files.find(FileName(kRecentFilesFolder, kRecentFilesBase));
  if (it == Files.end()) return std::nullopt;
  return it->second;
}

void MemoryPreferences::SetRecentFilesLines(std::vector<std::string> lines) {
  Files[FileName(kRecentFilesFolder, kRecentFilesBase)] = std::move(lines);
}

int MemoryPreferences::Open(std::string_view folder, std::string_view base, int mode) {
  const std::string name = FileName(folder, base);
  if (mode == kPreferencesRead) {
    if (ReadFails || !Files.contains(name)) return -1;
  } else {
    if (WriteFails) return -1;
    // Emptying through operator[] also creates a missing entry, which PutString relies on: its
    // Files.at throws for an unknown name. A failed open has returned before this, so the old
    // lines stay.
    Files[name].clear();
    ++Writes;
  }
  const int handle = nextHandle_++;
  open_[handle] = {name, mode != kPreferencesRead, 0};
  return handle;
}

int MemoryPreferences::GetString(int handle, std::string& key, std::string& value) {
  key.clear();
  value.clear();
  OpenFile& file = open_.at(handle);
  const std::vector<std::string>& lines = Files.at(file.Name);
  if (file.Writing || file.NextLine >= lines.size()) return -1;
  std::string_view line = lines[file.NextLine++];
  std::size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  std::size_t end = line.find(' ', start);
  if (end == std::string_view::npos) end = line.size();
  // For "Prev1   C:\a b" start is 0 and end is 5: the key becomes "prev1" and the value "C:\a b",
  // its inner blank kept.
  key = std::string(line.substr(start, std::min<std::size_t>(end - start, 12)));
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string_view rest = line.substr(end);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  value = std::string(rest);
  return 0;
}

void MemoryPreferences::PutString(int handle, std::string_view key, std::string_view value) {
  OpenFile& file = open_.at(handle);
  std::string line(TrimTrailingBlanks(key));
  const std::string_view trimmed = TrimBlanks(value);
  if (!trimmed.empty()) line += " " + std::string(trimmed);
  Files.at(file.Name).push_back(line);
}

void MemoryPreferences::Close(int handle) { open_.erase(handle); }

}  // namespace quelmar::test
