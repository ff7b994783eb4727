#pragma once
// The preferences file: <app-data>/<folder>/<base>.cfg, one key and value a
// line. The app-data folder is the user's configuration folder, or the one
// KIT_APPDATA names.
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace quelmar {

inline constexpr int kPrefRead = 0;     // an existing file, read
inline constexpr int kPrefReplace = 1;  // the file written afresh

// Opens the file (creating the folder when needed); handle -1 on failure.
void WPrefOpen(std::string_view folder, std::string_view base, int mode, int& handle);

// Reads the next line, whole: key is its first word cut to 12 characters
// and lower-cased (A-Z), value the rest without leading blanks (a path of
// any length comes back whole). At the end of the file or on an error,
// status is non-zero and key and value are blank. Lines may end in LF or
// CR LF. key and value are filled to their lengths (empty strings receive
// the whole texts).
void WPrefGetString(int handle, std::string& key, std::string& value, int& status);
template <int K, int V>
void WPrefGetString(int handle, FixedText<K>& key, FixedText<V>& value, int& status) {
  std::string k(K, ' '), v(V, ' ');
  WPrefGetString(handle, k, v, status);
  key = k;
  value = v;
}

// Writes the trimmed key alone when value is blank, else the key, a blank
// and the trimmed value, and CR LF. A failed write records error 40.
void WPrefPutString(int handle, std::string_view key, std::string_view value);

void WPrefClose(int handle);

}  // namespace quelmar
