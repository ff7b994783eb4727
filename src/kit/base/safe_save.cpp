#include "kit/base/safe_save.h"

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

#include "kit/base/binary_file.h"

namespace quelmar {

namespace {

// A name beside the target that no other save (of this or another run of
// the program) is using.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::filesystem::path name = target.filename();
  for (;;) {
    std::filesystem::path candidate = target;
    candidate.replace_filename(name.native() + std::filesystem::path(".~" + std::to_string(stamp % 1000000007ull) +
                                                                     "-" + std::to_string(counter++) + ".tmp")
                                                   .native());
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

SafeSave::SafeSave(std::filesystem::path target)
    : target_(std::move(target)), temporary_(TemporaryBeside(target_)) {}

SafeSave::~SafeSave() {
  if (!done_) Abandon();
}

int SafeSave::Open() {
  if (done_ || handle_ != -1) return -1;
  handle_ = IFileOpenPath(temporary_, kFileAccessWrite);
  return handle_;
}

bool SafeSave::Commit() {
  if (done_) return false;
  done_ = true;
  bool ok = true;
  if (handle_ != -1) {
    ok = IFileClose(handle_);
    handle_ = -1;
  }
  std::error_code ec;
  if (ok && std::filesystem::is_regular_file(temporary_, ec)) {
    std::filesystem::rename(temporary_, target_, ec);
    if (!ec) return true;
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
