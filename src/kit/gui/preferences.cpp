// The preferences file: one key and value a line, read whole at open and
// written through a temporary file that replaces the old one at close.
#include "kit/gui/preferences.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_texts.h"

namespace quelmar {

namespace {

// Lines are read whole: their values are paths, and a path cut short names
// another file.
constexpr std::size_t kKeyLength = 12;

// An open file is in one of two states, fixed at open: reading uses `text` and `pos`, writing uses
// `save`, `handle` and `failed`.
struct PrefFile {
  bool writing = false;
  std::string text;  // reading: the whole file
  std::size_t pos = 0;
  std::unique_ptr<SafeSave> save;
  int handle = -1;  // writing: the kit file handle of the temporary file
  bool failed = false;
};

std::map<int, PrefFile>& Files() {
  static std::map<int, PrefFile> files;
  return files;
}

// Gives the lowest free number, so numbers are used again after a close: with 1 and 3 open, the
// next is 2.
int NextHandle() {
  int h = 1;
  while (Files().count(h) != 0) ++h;
  return h;
}

}  // namespace

void WPrefOpen(std::string_view folder, std::string_view base, int mode, int& handle) {
  // Stays -1 on each early return below, which is how the caller learns of a failure; a missing
  // file on reading records no error.
  handle = -1;
  std::filesystem::path dir = kit::AppDataFolder() / PathFromKitText(folder);
  std::error_code ec;
  // An error is not looked at here, since opening the file in that folder then fails by itself.
  // The folder is made for reading too.
  std::filesystem::create_directories(dir, ec);
  std::string name(TrimBlanks(base));
  std::filesystem::path path = dir / PathFromKitText(name + ".cfg");
  PrefFile f;
  if (mode == kPrefRead) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream all;
    all << in.rdbuf();
    f.text = all.str();
  } else if (mode == kPrefReplace) {
    f.writing = true;
    f.save = std::make_unique<SafeSave>(path);
    f.handle = f.save->Open();
    if (f.handle < 0) return;
  } else {
    RecordKitError(kErrBadArgument);
    return;
  }
  handle = NextHandle();
  Files()[handle] = std::move(f);
}

void WPrefGetString(int handle, std::string& key, std::string& value, int& status) {
  auto it = Files().find(handle);
  kit_detail::FillKitText(key, "");
  kit_detail::FillKitText(value, "");
  if (it == Files().end() || it->second.writing || it->second.pos >= it->second.text.size()) {
    status = -1;
    return;
  }
  PrefFile& f = it->second;
  // Takes lines ended by LF or CR LF, and a last line with no end. In "a 1\r\nb 2" the first call
  // moves `pos` from 0 to 5, the second to 8, the size, and the third reports -1.
  std::size_t end = f.text.find('\n', f.pos);
  std::string_view line = std::string_view(f.text).substr(
      f.pos, end == std::string::npos ? std::string::npos : end - f.pos);
  f.pos = end == std::string::npos ? f.text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Blanks here are spaces only: a tab is an ordinary character.
  std::size_t start = line.find_first_not_of(' ');
  std::string k, v;
  if (start != std::string_view::npos) {
    std::size_t stop = line.find(' ', start);
    std::string_view word =
        line.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
    // Cut only after the whole word was measured, so the rest of a long key does not slip into the
    // value.
    k = std::string(word.substr(0, kKeyLength));
    for (char& c : k)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (stop != std::string_view::npos) {
      std::string_view rest = line.substr(stop);
      std::size_t first = rest.find_first_not_of(' ');
      if (first != std::string_view::npos) v = std::string(rest.substr(first));
    }
  }
  kit_detail::FillKitText(key, k);
  kit_detail::FillKitText(value, v);
  // A blank line also gives status 0, with key and value blank, so the end must be told by the
  // status and not by an empty key.
  status = 0;
}

void WPrefPutString(int handle, std::string_view key, std::string_view value) {
  auto it = Files().find(handle);
  if (it == Files().end() || !it->second.writing) {
    RecordKitError(kErrWrite);
    return;
  }
  PrefFile& f = it->second;
  std::string line(TrimTrailingBlanks(key));
  // An empty value writes the key alone, which reads back as blank. The key is written as given;
  // lowering and cutting happen on reading.
  std::string_view v = TrimBlanks(value);
  if (!v.empty()) {
    line.push_back(' ');
    line.append(v);
  }
  line += "\r\n";
  if (!IFileWriteChar(f.handle, line, static_cast<int>(line.size()))) {
    // Stays set for the life of the handle, so one failed line makes WPrefClose abandon the save
    // instead of committing a file with a gap.
    f.failed = true;
    RecordKitError(kErrWrite);
  }
}

void WPrefClose(int handle) {
  auto it = Files().find(handle);
  if (it == Files().end()) return;
  PrefFile& f = it->second;
  if (f.writing) {
    if (f.failed) {
      f.save->Abandon();
    } else if (!f.save->Commit()) {
      RecordKitError(kErrWrite);
    }
  }
  // Comes last because `f` lives in this entry; afterwards the number is free again.
  Files().erase(it);
}

}  // namespace quelmar
