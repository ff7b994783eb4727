#pragma once
// Picture files of our own making: PNG (deflated with zlib), BMP (24-bit)
// and JPEG (libjpeg, written and read). Each returns false when the file
// cannot be written or read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "kit/graphics/display_list.h"

namespace quelmar {

// An 8-bit RGB PNG: signature, IHDR, one IDAT, IEND.
std::vector<std::uint8_t> EncodePng(const RasterImage& image);
bool WritePngFile(const std::filesystem::path& path, const RasterImage& image);

// A bottom-up 24-bit BMP with rows padded to four bytes.
std::vector<std::uint8_t> EncodeBmp(const RasterImage& image);
bool WriteBmpFile(const std::filesystem::path& path, const RasterImage& image);

inline constexpr int kJpegQuality = 90;
bool WriteJpegFile(const std::filesystem::path& path, const RasterImage& image,
                   int quality = kJpegQuality);
bool ReadJpegFile(const std::filesystem::path& path, RasterImage& image);

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
bool WriteBytes(const std::filesystem::path& path, const void* data, std::size_t size);

// The system's error number of the last picture or plot file that could
// not be created or written (0 when none is known); the writers note it
// where the system reports it, and a caller clears it before a write.
int LastFileWriteError();
void NoteFileWriteError(int error);

}  // namespace quelmar
