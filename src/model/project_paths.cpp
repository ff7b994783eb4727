#include "model/project_paths.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "kit/base/binary_file.h"

namespace quelmar {

namespace {

// FNV-1a, 64 bits: a digest to tell contents apart, not a guard against
// anyone who tries to collide it.
constexpr unsigned long long kDigestStart = 14695981039346656037ULL;
constexpr unsigned long long kDigestPrime = 1099511628211ULL;

}  // namespace

ProjectFileStamp StampOfFile(const std::filesystem::path& path) {
  ProjectFileStamp stamp;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return stamp;
  stamp.Exists = true;
  if (!NonRegularFileKind(path).empty()) return stamp;
  const std::uintmax_t length = std::filesystem::file_size(path, ec);
  if (ec) return stamp;
  const int handle = IFileOpenPath(path, kFileAccessRead);
  if (handle == -1) return stamp;
  unsigned long long digest = kDigestStart;
  std::vector<char> piece(std::size_t{1} << 20);
  bool whole = true;
  for (std::uintmax_t done = 0; whole && done < length;) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uintmax_t>(piece.size(), length - done));
    whole = IFileReadChar(handle, piece.data(), static_cast<int>(n));
    for (std::size_t i = 0; whole && i < n; ++i) {
      digest ^= static_cast<unsigned char>(piece[i]);
      digest *= kDigestPrime;
    }
    done += n;
  }
  // A file that grew while it was read is not the one measured.
  char more = 0;
  if (whole && IFileReadChar(handle, &more, 1)) whole = false;
  IFileClose(handle);
  if (!whole) return stamp;
  stamp.Readable = true;
  stamp.Length = length;
  stamp.Digest = digest;
  return stamp;
}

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
