#pragma once
// The kit's binary files: raw little-endian items with no record structure,
// int32 as 4 bytes and float64 as 8 bytes (IEEE 754), characters as single
// bytes. Files are named by small integer handles (1, 2, ...); every routine
// is safe to call with any handle, open or not: a bad handle records error 4
// and does nothing.
//
// A read that would run past the end of the file transfers nothing: the
// target keeps its value, the file position stays, and error 3 is recorded.
// Any failed write records error 2 and marks the file, so that IFileClose
// reports the file as not cleanly written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace quelmar {

inline constexpr int kFileAccessRead = 0;       // an existing file, for reading
inline constexpr int kFileAccessWrite = 1;      // created, or emptied, for writing
inline constexpr int kFileAccessReadWrite = 2;  // an existing file, read and written

inline constexpr int kFileSeekStart = 0;
inline constexpr int kFileSeekCurrent = 1;

// Opens `path` (a kit text, blanks around it ignored). handle is -1 on
// failure, with error 1 recorded and no message.
//
// Opening never waits: a FIFO with no one at its other end does not hold the
// program up. For reading (access 0 and 2) only a regular file opens; a
// folder, FIFO, device or socket is refused with errno EISDIR (a folder) or
// EINVAL. Writing may go to a device (the caller asked for that path).
void IFileOpen(std::string_view path, int access, int& handle);

// The same for a caller that holds a file-system path: the handle, or -1.
int IFileOpenPath(const std::filesystem::path& path, int access);

// What `path` names (links followed) when that is not a regular file: "a
// folder", "a FIFO (named pipe)", "a device", "a socket", "something other
// than a file"; empty for a regular file and for a path that names nothing.
std::string NonRegularFileKind(const std::filesystem::path& path);

// Moves the file position to offset bytes from the start (origin 0) or from
// the current position (origin 1). False (error 2) when that is impossible.
bool IFileSeek(int handle, long long offset, int origin);

// One item, or a whole array of items in one transfer (all or nothing).
bool IFileRead(int handle, std::int32_t& value);
bool IFileRead(int handle, double& value);
bool IFileRead(int handle, std::span<std::int32_t> values);
bool IFileRead(int handle, std::span<double> values);
bool IFileWrite(int handle, std::int32_t value);
bool IFileWrite(int handle, double value);
bool IFileWrite(int handle, std::span<const std::int32_t> values);
bool IFileWrite(int handle, std::span<const double> values);

// n single-byte characters. Reading fills text[0..n) (all or nothing);
// writing takes the text cut or blank-padded to n characters.
bool IFileReadChar(int handle, char* text, int n);
bool IFileReadChar(int handle, std::string& text, int n);
bool IFileWriteChar(int handle, std::string_view text, int n);

template <int N>
bool IFileReadChar(int handle, FixedText<N>& text) {
  return IFileReadChar(handle, text.chars.data(), N);
}
template <int N>
bool IFileWriteChar(int handle, const FixedText<N>& text) {
  return IFileWriteChar(handle, text.View(), N);
}

// Closes the file and frees its handle. True when the file was open, every
// write to it succeeded and it closed cleanly (all bytes reached the disk
// buffers); false otherwise, with error 2 (or 4) recorded and errno set to
// the system's reason: that of the first failed write, else of the close.
bool IFileClose(int handle);

}  // namespace quelmar
