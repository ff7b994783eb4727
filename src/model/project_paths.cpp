#include "model/project_paths.h"

#include <string>
#include <system_error>

namespace quelmar {

std::filesystem::path AbsoluteProjectPath(const std::filesystem::path& path) {
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  // "." steps go; ".." steps stay, since after a link they need not lead
  // back where the name came from.
  std::filesystem::path tidy;
  for (const std::filesystem::path& part : absolute) {
    if (part == "." || part.empty()) continue;
    tidy /= part;
  }
  return tidy;
}

std::filesystem::path ProjectFileWithSuffix(const std::filesystem::path& project,
                                            std::string_view suffix) {
  std::filesystem::path path = project;
  path.replace_extension(std::filesystem::path(std::string(suffix)));
  return path;
}

}  // namespace quelmar
