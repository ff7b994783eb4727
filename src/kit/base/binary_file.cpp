/*
 * Reads and writes binary files through small integer handles that index a fixed table of C
 * streams. Numbers are turned into little-endian bytes and pass, like text, through ReadBytes and
 * WriteBytes, which look up the handle and hold one mutex for the whole transfer. Failures are
 * recorded as kit errors and returned as false, or as handle -1 from an open. A failed write is
 * also remembered in its slot, so IFileClose reports it even if the caller ignored the write's own
 * result.
 */
#include "kit/base/binary_file.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Handles run from 1 to kMaxOpenFiles; 0 and negative handles are never
// valid, so an unset handle cannot reach a file by accident.
constexpr int kMaxOpenFiles = 64;

// A file opened for reading and writing must be repositioned between a read
// and a write (C streams share one buffer for both).
enum class LastTransfer { kNone, kRead, kWrite };

// A slot is free exactly when stream is null; the other members count only while it is open.
struct OpenFile {
  std::FILE* stream = nullptr;
  bool writeFailed = false;
  LastTransfer last = LastTransfer::kNone;
  // The system's reason for the first failed write, handed on by the close.
  int writeError = 0;
};

// Guards the table and the streams in it. It is not recursive, so a function holding it must not
// call another that locks it.
std::mutex tableMutex;
std::array<OpenFile, kMaxOpenFiles> openFiles;

// Handle h lives in slot h - 1. The caller must hold tableMutex for as long as it uses the
// pointer. Slots are reused after a close, so an old handle may come to mean another file.
OpenFile* Lookup(int handle) {
  if (handle < 1 || handle > kMaxOpenFiles ||
      openFiles[static_cast<std::size_t>(handle - 1)].stream == nullptr) {
    RecordKitError(kErrFileHandle);
    return nullptr;
  }
  return &openFiles[static_cast<std::size_t>(handle - 1)];
}

long long Tell(std::FILE* f) {
#ifdef _WIN32
  // long has 32 bits on Windows, so plain ftell could not report positions past 2 GB.
  return _ftelli64(f);
#else
  return static_cast<long long>(ftello(f));
#endif
}

bool SeekTo(std::FILE* f, long long offset, int whence) {
#ifdef _WIN32
  return _fseeki64(f, offset, whence) == 0;
#else
  return fseeko(f, static_cast<off_t>(offset), whence) == 0;
#endif
}

// Reads exactly n bytes into `out` or nothing: on a short read the position
// goes back.
bool ReadBytes(int handle, std::size_t n, std::vector<unsigned char>& out) {
  std::lock_guard lock(tableMutex);
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return false;
  out.clear();
  // Reading nothing succeeds, but only on a valid handle.
  if (n == 0) return true;
  std::FILE* f = file->stream;
  // A seek by zero moves nothing, yet it is the repositioning C demands between a write and a
  // read.
  if (file->last == LastTransfer::kWrite) SeekTo(f, 0, SEEK_CUR);
  file->last = LastTransfer::kRead;
  long long start = Tell(f);
  if (start < 0) {
    RecordKitError(kErrFileIo);
    return false;
  }
  // A count from a damaged file must not make us allocate or wait for bytes
  // the file does not have.
  if (SeekTo(f, 0, SEEK_END)) {
    long long end = Tell(f);
    SeekTo(f, start, SEEK_SET);
    // With start 100, end 108 and n 16, only 8 bytes are left and the read is refused. end < start
    // happens after a seek past the end; it is tested first because the negative difference would
    // turn into a huge unsigned number.
    if (end >= 0 && (end < start || static_cast<unsigned long long>(end - start) < n)) {
      RecordKitError(kErrFileEnd);
      return false;
    }
  }
  out.resize(n);
  std::size_t got = std::fread(out.data(), 1, n, f);
  if (got != n) {
    // Must be read before clearerr wipes the flag that tells a device error from the end of the
    // file.
    bool failed = std::ferror(f) != 0;
    std::clearerr(f);
    SeekTo(f, start, SEEK_SET);
    out.clear();
    RecordKitError(failed ? kErrFileIo : kErrFileEnd);
    return false;
  }
  return true;
}

bool WriteBytes(int handle, const unsigned char* data, std::size_t n) {
  std::lock_guard lock(tableMutex);
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return false;
  if (n == 0) return true;
  std::FILE* f = file->stream;
  if (file->last == LastTransfer::kRead) SeekTo(f, 0, SEEK_CUR);
  file->last = LastTransfer::kWrite;
  // Cleared so that a reason left by some earlier call is not stored as this write's.
  errno = 0;
  if (std::fwrite(data, 1, n, f) != n) {
    std::clearerr(f);
    // Only the first failure's reason is kept; later ones are often just its consequences.
    if (!file->writeFailed) file->writeError = errno;
    file->writeFailed = true;
    RecordKitError(kErrFileIo);
    return false;
  }
  return true;
}

// Little-endian byte images, whatever the host's byte order.
void PutInt32(std::int32_t v, unsigned char* out) {
  // Shifting the unsigned form gives the same bytes for negative numbers: 258 becomes 02 01 00 00
  // and -2 becomes FE FF FF FF.
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}
std::int32_t GetInt32(const unsigned char* in) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}
void PutFloat64(double v, unsigned char* out) {
  // Copies the bit pattern, not a rounded text, so every double survives the round trip; 1.0
  // becomes six 00 bytes, then F0 3F.
  auto u = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}
double GetFloat64(const unsigned char* in) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return std::bit_cast<double>(u);
}

template <class T, int kSize, class Get>
bool ReadItems(int handle, std::span<T> values, Get get) {
  std::vector<unsigned char> bytes;
  // All or nothing: on failure the caller's values stay untouched. Three 4-byte integers need 12
  // bytes in the file.
  if (!ReadBytes(handle, values.size() * kSize, bytes)) return false;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = get(bytes.data() + i * kSize);
  return true;
}

template <class T, int kSize, class Put>
bool WriteItems(int handle, std::span<const T> values, Put put) {
  std::vector<unsigned char> bytes(values.size() * kSize);
  for (std::size_t i = 0; i < values.size(); ++i) put(values[i], bytes.data() + i * kSize);
  return WriteBytes(handle, bytes.data(), bytes.size());
}

#ifndef _WIN32
// Opens without waiting on a FIFO, checks what was opened, then hands the
// descriptor to a C stream that blocks as usual. errno holds the reason of a
// failure.
std::FILE* OpenStream(const std::filesystem::path& path, int access, const char* mode) {
  // Without O_NONBLOCK, opening a FIFO for reading would wait until a writer appears.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (access) {
    case kFileAccessRead: flags |= O_RDONLY; break;
    case kFileAccessWrite: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    default: flags |= O_RDWR; break;
  }
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  struct stat st {};
  int error = 0;
  // Asks about the open descriptor, not the path, so the answer holds for what was really opened.
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (access != kFileAccessWrite && !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  } else {
    const int status = ::fcntl(fd, F_GETFL);
    // From here on reads and writes wait as usual.
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) error = errno;
  }
  std::FILE* f = error == 0 ? ::fdopen(fd, mode) : nullptr;
  // A successful fdopen takes over the descriptor; otherwise it must be closed here, and errno is
  // set again because close may change it.
  if (f == nullptr) {
    if (error == 0) error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}
#endif

}  // namespace

// An empty result means a regular file, but also a missing path or one whose status cannot be
// read. Links are followed, so a link to a folder counts as a folder.
std::string NonRegularFileKind(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
    case fs::file_type::none:
    case fs::file_type::unknown: return {};
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO (named pipe)";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "something other than a file";
  }
}

int IFileOpenPath(const std::filesystem::path& path, int access) {
  const char* mode = nullptr;
  switch (access) {
    case kFileAccessRead: mode = "rb"; break;
    case kFileAccessWrite: mode = "wb"; break;
    case kFileAccessReadWrite: mode = "r+b"; break;
    default: break;
  }
  std::error_code ec;
  if (mode == nullptr || path.empty() || std::filesystem::is_directory(path, ec)) {
    if (mode != nullptr && !path.empty()) errno = EISDIR;
    RecordKitError(kErrFileOpen);
    return -1;
  }
  std::lock_guard lock(tableMutex);
  for (int slot = 0; slot < kMaxOpenFiles; ++slot) {
    OpenFile& file = openFiles[static_cast<std::size_t>(slot)];
    // The lowest free slot is taken; with all 64 in use the loop ends and the open fails.
    if (file.stream != nullptr) continue;
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::strlen(mode));
    std::FILE* f = _wfopen(path.c_str(), wideMode.c_str());
#else
    std::FILE* f = OpenStream(path, access, mode);
#endif
    if (f == nullptr) break;
    file = OpenFile{f, false, LastTransfer::kNone};
    return slot + 1;
  }
  RecordKitError(kErrFileOpen);
  return -1;
}

void IFileOpen(std::string_view path, int access, int& handle) {
  // A path of blanks alone counts as empty and gives handle -1.
  std::string_view trimmed = TrimBlanks(path);
  if (trimmed.empty()) {
    RecordKitError(kErrFileOpen);
    handle = -1;
    return;
  }
  handle = IFileOpenPath(PathFromKitText(trimmed), access);
}

bool IFileSeek(int handle, long long offset, int origin) {
  std::lock_guard lock(tableMutex);
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return false;
  if ((origin != kFileSeekStart && origin != kFileSeekCurrent) ||
      !SeekTo(file->stream, offset, origin == kFileSeekStart ? SEEK_SET : SEEK_CUR)) {
    RecordKitError(kErrFileIo);
    return false;
  }
  // The seek itself is the repositioning, so the next transfer may go either way.
  file->last = LastTransfer::kNone;
  return true;
}

// A single value travels as a span of one and so follows the same all-or-nothing rule.
bool IFileRead(int handle, std::int32_t& value) {
  return IFileRead(handle, std::span<std::int32_t>(&value, 1));
}
bool IFileRead(int handle, double& value) {
  return IFileRead(handle, std::span<double>(&value, 1));
}
bool IFileRead(int handle, std::span<std::int32_t> values) {
  return ReadItems<std::int32_t, 4>(handle, values, GetInt32);
}
bool IFileRead(int handle, std::span<double> values) {
  return ReadItems<double, 8>(handle, values, GetFloat64);
}

bool IFileWrite(int handle, std::int32_t value) {
  return IFileWrite(handle, std::span<const std::int32_t>(&value, 1));
}
bool IFileWrite(int handle, double value) {
  return IFileWrite(handle, std::span<const double>(&value, 1));
}
bool IFileWrite(int handle, std::span<const std::int32_t> values) {
  return WriteItems<std::int32_t, 4>(handle, values, PutInt32);
}
bool IFileWrite(int handle, std::span<const double> values) {
  return WriteItems<double, 8>(handle, values, PutFloat64);
}

// Copies exactly n bytes and adds no terminating null, so the buffer needs n bytes and the caller
// must track the length.
bool IFileReadChar(int handle, char* text, int n) {
  if (n < 0 || (text == nullptr && n > 0)) {
    RecordKitError(kErrFileIo);
    return false;
  }
  std::vector<unsigned char> bytes;
  if (!ReadBytes(handle, static_cast<std::size_t>(n), bytes)) return false;
  if (n > 0) std::memcpy(text, bytes.data(), bytes.size());
  return true;
}

bool IFileReadChar(int handle, std::string& text, int n) {
  if (n < 0) {
    RecordKitError(kErrFileIo);
    return false;
  }
  std::vector<unsigned char> bytes;
  if (!ReadBytes(handle, static_cast<std::size_t>(n), bytes)) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

bool IFileWriteChar(int handle, std::string_view text, int n) {
  // Checked before the cast, which would turn -1 into an enormous size.
  if (n < 0) {
    RecordKitError(kErrFileIo);
    return false;
  }
  std::string buffer(text.substr(0, static_cast<std::size_t>(n)));
  // The field is always n bytes wide: with n = 4, "AB" is written with two trailing blanks and
  // "ABCDE" as "ABCD".
  buffer.resize(static_cast<std::size_t>(n), ' ');
  return WriteBytes(handle, reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size());
}

bool IFileClose(int handle) {
  std::lock_guard lock(tableMutex);
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return false;
  bool clean = !file->writeFailed;
  int error = file->writeError;
  errno = 0;
  // Written data may still sit in the stream's buffer, so a full disk can first show up here.
  if (std::fflush(file->stream) != 0) {
    clean = false;
    if (error == 0) error = errno;
  }
  errno = 0;
  // fclose gives up the stream even when it fails, so the slot is freed in either case.
  if (std::fclose(file->stream) != 0) {
    clean = false;
    if (error == 0) error = errno;
  }
  *file = OpenFile{};
  if (!clean) {
    RecordKitError(kErrFileIo);
    // The caller reads the reason from errno ("No space left on device"),
    // also when it was a write before the close that failed.
    errno = error != 0 ? error : EIO;
  }
  return clean;
}

}  // namespace quelmar
