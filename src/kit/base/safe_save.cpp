#include "kit/base/safe_save.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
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

#ifndef _WIN32
// Whether the temporary file at `p` is a leftover: no save holds its lock.
// The lock is taken before any other program could look, and a save holds
// it until its file is renamed or removed, so an unlocked one belongs to a
// save that was killed. It is removed while locked, and only when the name
// still leads to the file that was locked.
void RemoveIfLeftover(const std::filesystem::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::lstat(p.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    (void)::unlink(p.c_str());
  }
  ::close(fd);
}
#endif

// A save killed part way leaves its temporary file behind for ever; the
// next save to the same target removes those of its own target that no
// running save holds (where files cannot be locked, those older than a
// minute). No other file is touched.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string base = target.filename().string();
  if (base.empty()) return;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& p = it->path();
    if (!IsTemporaryNameOf(p.filename().string(), base)) continue;
    std::error_code fileEc;
    if (!fs::is_regular_file(fs::symlink_status(p, fileEc))) continue;
#ifndef _WIN32
    RemoveIfLeftover(p);
#else
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    const auto written = fs::last_write_time(p, fileEc);
    if (!fileEc && written < cutoff) fs::remove(p, fileEc);
#endif
  }
}

// A name beside the target that no other save (of this or another run of
// the program) is using. A long target name is cut so that the temporary
// name still fits the file system. Where files can be locked, the file is
// made here and `lock` receives a descriptor holding its lock, which tells
// other saves that this one is running.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target, int& lock) {
  static std::atomic<unsigned> counter{0};
  lock = -1;
  auto stamp =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto base = target.filename().native();
  for (int attempt = 0;; ++attempt) {
    const std::string tail = TemporaryTail(stamp % 1000000007ull, counter++);
    auto name = base;
    const std::size_t tailBytes = std::filesystem::path(tail).native().size();
    if (name.size() + tailBytes > kMaxNameBytes) name.resize(kMaxNameBytes - tailBytes);
    std::filesystem::path candidate = target;
    candidate.replace_filename(name + std::filesystem::path(tail).native());
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
#ifndef _WIN32
    const int fd =
        ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST && attempt < 1000) continue;
      return candidate;  // Open() reports why nothing can be made there
    }
    // Another save may have taken the new file for a leftover before it was
    // locked; then it is gone and another name is tried.
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(candidate.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      lock = fd;
      return candidate;
    }
    ::close(fd);
    if (attempt < 1000) continue;
#endif
    return candidate;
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

SafeSave::SafeSave(std::filesystem::path target) : target_(SaveTargetOf(target)) {
  temporary_ = TemporaryBeside(target_, lock_);
  RemoveLeftoverTemporaries(target_);
}

void SafeSave::ReleaseLock() {
#ifndef _WIN32
  if (lock_ != -1) ::close(lock_);
#endif
  lock_ = -1;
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
  opened_ = true;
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
  // The file made for the lock is there from the start: a writer of its
  // own that wrote nothing has no file to give.
  if (ok && !opened_ && std::filesystem::file_size(temporary_, ec) == 0) {
    ok = false;
    reason_ = "nothing was written";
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
      ReleaseLock();
      return true;
    }
    Fail(ec.value());
  }
  std::filesystem::remove(temporary_, ec);
  ReleaseLock();
  return false;
}

void SafeSave::Abandon() {
  if (handle_ != -1) {
    IFileClose(handle_);
    handle_ = -1;
  }
  std::error_code ec;
  std::filesystem::remove(temporary_, ec);
  ReleaseLock();
  done_ = true;
}

bool FileModeDeniesWriting(const std::filesystem::path& path) {
#ifndef _WIN32
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The superuser may write any file; a file without a write bit for
  // anyone is still one its owner marked read-only.
  if (::geteuid() == 0) return (st.st_mode & 0222) == 0;
  return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
#else
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;
  return (status.permissions() & std::filesystem::perms::owner_write) ==
         std::filesystem::perms::none;
#endif
}

bool SameFileOnDisk(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    const bool same = std::filesystem::equivalent(a, b, ec);
    if (!ec) return same;
  }
  // One of them is not there (yet): where the links lead.
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ec);
  if (ec) return a.lexically_normal() == b.lexically_normal();
  const std::filesystem::path cb = std::filesystem::weakly_canonical(b, ec);
  if (ec) return a.lexically_normal() == b.lexically_normal();
  return ca == cb;
}

}  // namespace quelmar
