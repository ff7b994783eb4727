// JPEG through libjpeg. libjpeg reports fatal errors by calling error_exit,
// which must not return: ours jumps back to the routine that started the
// work, which then cleans up and fails.
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "kit/graphics/picture_files.h"

namespace quelmar {

namespace {

// The manager must stay the first member: libjpeg knows only its address, and JumpOnError casts
// that back to the whole struct to reach the jump buffer.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

// Keeps libjpeg from printing its messages to stderr.
void NoMessage(j_common_ptr) {}

// Closes the file on the early returns and after a jump.
struct File {
  std::FILE* f = nullptr;
  ~File() {
    if (f != nullptr) std::fclose(f);
  }
};

}  // namespace

bool WriteJpegFile(const std::filesystem::path& path, const RasterImage& image, int quality) {
  if (image.Empty()) return false;
  File file;
  file.f = std::fopen(path.c_str(), "wb");
  if (file.f == nullptr) {
    NoteFileWriteError(errno);
    return false;
  }
  // Made before setjmp, so that a jump back does not pass over the construction of an object with
  // a destructor.
  std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width) * 3);

  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOnError;
  error.manager.output_message = NoMessage;
  // Returns 0 when called directly and 1 when JumpOnError comes back here, which is when the
  // cleanup runs.
  if (setjmp(error.jump)) {
    // libjpeg gives up on a failed write of its own; the system says why.
    NoteFileWriteError(errno);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.f);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines moves next_scanline on, so the loop has no counter of its own.
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      // Pixels are packed as 0xRRGGBB and the casts keep the low byte: 0x336699 is stored as 0x33,
      // 0x66, 0x99.
      row[3 * static_cast<std::size_t>(x)] = static_cast<JSAMPLE>(p >> 16);
      row[3 * static_cast<std::size_t>(x) + 1] = static_cast<JSAMPLE>(p >> 8);
      row[3 * static_cast<std::size_t>(x) + 2] = static_cast<JSAMPLE>(p);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Data may still sit in the stdio buffer, so a full disk can show up only at the flush or the
  // close; both have to succeed.
  const bool ok = std::ferror(file.f) == 0 && std::fflush(file.f) == 0;
  if (!ok) NoteFileWriteError(errno);
  const bool closed = std::fclose(file.f) == 0;
  // A failed close is noted only when nothing failed before, so the first error is the one kept.
  if (ok && !closed) NoteFileWriteError(errno);
  // Stops the destructor from closing the file a second time.
  file.f = nullptr;
  return ok && closed;
}

bool ReadJpegFile(const std::filesystem::path& path, RasterImage& image) {
  File file;
  file.f = std::fopen(path.c_str(), "rb");
  if (file.f == nullptr) return false;
  RasterImage result;
  std::vector<JSAMPLE> row;

  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOnError;
  error.manager.output_message = NoMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.f);
  jpeg_read_header(&info, TRUE);
  // Has to come after the header is read, which sets the default, and before decompression starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  // The loop below takes three samples for each pixel, so any other layout is refused.
  if (info.output_components != 3 || w <= 0 || h <= 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  result = RasterImage(w, h);
  row.resize(static_cast<std::size_t>(w) * 3);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < w; ++x) {
      const std::size_t i = 3 * static_cast<std::size_t>(x);
      result.Set(x, y,
                 (static_cast<std::uint32_t>(row[i]) << 16) |
                     (static_cast<std::uint32_t>(row[i + 1]) << 8) | row[i + 2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // The caller's image is replaced only once the whole file was read; a failure leaves it as it
  // was.
  image = std::move(result);
  return true;
}

}  // namespace quelmar
