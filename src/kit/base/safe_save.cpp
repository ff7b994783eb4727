#include "kit/base/safe_save.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "kit/base/binary_file.h"

namespace quelmar {

namespace {

// Longest file name most file systems take, in bytes.
constexpr std::size_t kMaxNameBytes = 255;
// Links followed before a chain is taken for a loop (the system's own limit).
constexpr int kMaxLinkHops = 40;

// The tail of a temporary name: ".~<stamp>-<counter>.tmp".
std::string TemporaryTail(unsigned long long stamp, unsigned counter) {
  return ".~" + std::to_string(stamp) + "-" + std::to_string(counter) + ".tmp";
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether `name` is a temporary name that a save to a file called `base`
// gives (the base cut where the whole name would be too long).
bool IsTemporaryNameOf(std::string_view name, std::string_view base) {
  const std::size_t at = name.rfind(".~");
  if (at == std::string_view::npos) return false;
  std::string_view tail = name.substr(at + 2);
  if (tail.size() < 4 || tail.substr(tail.size() - 4) != ".tmp") return false;
  tail.remove_suffix(4);
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos || !AllDigits(tail.substr(0, dash)) ||
      !AllDigits(tail.substr(dash + 1)))
    return false;
  const std::string_view prefix = name.substr(0, at);
  if (prefix == base) return true;
  return name.size() == kMaxNameBytes && prefix.size() < base.size() &&
         base.substr(0, prefix.size()) == prefix;
}

// A save killed part way leaves its temporary file behind for ever; the
// next save to the same target removes those older than a minute (a save
// running at this moment keeps its own).
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string base = target.filename().string();
  if (base.empty()) return;
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    if (!IsTemporaryNameOf(p.filename().string(), base)) continue;
    std::error_code fileEc;
    if (!fs::is_regular_file(fs::symlink_status(p, fileEc))) continue;
    const auto written = fs::last_write_time(p, fileEc);
    if (!fileEc && written < cutoff) fs::remove(p, fileEc);
  }
}

// A name beside the target that no other save (of this or another run of
// the program) is using. A long target name is cut so that the temporary
// name still fits the file system.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  auto stamp =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto base = target.filename().native();
  for (;;) {
    const std::string tail = TemporaryTail(stamp % 1000000007ull, counter++);
    auto name = base;
    const std::size_t tailBytes = std::filesystem::path(tail).native().size();
    if (name.size() + tailBytes > kMaxNameBytes) name.resize(kMaxNameBytes - tailBytes);
    std::filesystem::path candidate = target;
    candidate.replace_filename(name + std::filesystem::path(tail).native());
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  }
}

#ifndef _WIN32
// The old file's permission bits, and its owner and group where the process
// may give them (a user may hand a file to a group of his own, not to
// another user); then the bytes to the disk.
int KeepIdentityAndFlush(const std::filesystem::path& temporary,
                         const std::filesystem::path& target) {
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
      (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  return error;
}

// The rename itself reaches the disk only with its folder.
void FlushFolder(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);  // some file systems cannot; the rename stands either way
  ::close(fd);
}
#endif

}  // namespace

std::filesystem::path SaveTargetOf(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
    const std::filesystem::path link = std::filesystem::read_symlink(p, ec);
    if (ec) return path;
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  return path;
}

std::string SystemErrorText(int error) { return std::generic_category().message(error); }

SafeSave::SafeSave(std::filesystem::path target)
    : target_(SaveTargetOf(target)), temporary_(TemporaryBeside(target_)) {
  RemoveLeftoverTemporaries(target_);
}

SafeSave::~SafeSave() {
  if (!done_) Abandon();
}

void SafeSave::Fail(int error) { reason_ = SystemErrorText(error != 0 ? error : EIO); }

// A folder, FIFO or device at the target is never replaced by a file.
bool SafeSave::TargetIsNoFile() {
  const std::string kind = NonRegularFileKind(target_);
  if (kind.empty()) return false;
  reason_ = "the path names " + kind + ", not a file";
  return true;
}

int SafeSave::Open() {
  if (done_ || handle_ != -1) return -1;
  reason_.clear();
  errno = 0;
  handle_ = IFileOpenPath(temporary_, kFileAccessWrite);
  if (handle_ == -1) Fail(errno);
  return handle_;
}

bool SafeSave::Commit() {
  if (done_) return false;
  done_ = true;
  reason_.clear();
  bool ok = true;
  if (handle_ != -1) {
    errno = 0;
    ok = IFileClose(handle_);
    handle_ = -1;
    if (!ok) Fail(errno);
  }
  std::error_code ec;
  if (ok && !std::filesystem::is_regular_file(temporary_, ec)) {
    ok = false;
    Fail(ENOENT);
  }
#ifndef _WIN32
  if (ok) {
    const int error = KeepIdentityAndFlush(temporary_, target_);
    if (error != 0) {
      ok = false;
      Fail(error);
    }
  }
#endif
  if (ok && TargetIsNoFile()) ok = false;
  if (ok) {
    std::filesystem::rename(temporary_, target_, ec);
    if (!ec) {
#ifndef _WIN32
      FlushFolder(target_.parent_path());
#endif
      return true;
    }
    Fail(ec.value());
  }
  std::filesystem::remove(temporary_, ec);
  return false;
}

void SafeSave::Abandon() {
  if (handle_ != -1) {
    IFileClose(handle_);
    handle_ = -1;
  }
  std::error_code ec;
  std::filesystem::remove(temporary_, ec);
  done_ = true;
}

}  // namespace quelmar
