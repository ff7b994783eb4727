/*
 * Cuts a path at its last separator: "C:\jobs\a.dat" gives "C:\jobs", and "/a" gives an empty
 * text.
 */
#include "reports/core/path_folder.h"

#include "kit/base/trim_text.h"

namespace quelmar {

std::string GetPathFolder(std::string_view path) {
  const std::string_view p = TrimTrailingBlanks(path);
  const std::size_t k = p.find_last_of("\\/");
  if (k == std::string_view::npos) return {};
  return std::string(p.substr(0, k));
}

}  // namespace quelmar
