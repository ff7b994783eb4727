/*
 * Builds a whole PNG or BMP in memory and then writes it to disk in one go. The encoders return no
 * bytes for an empty picture, and the PNG one also when zlib fails; WriteBytes refuses zero bytes,
 * so either case ends as false before a file is opened. System errors met while opening, writing
 * or closing go into one variable shared by all callers, which a successful write does not reset.
 */
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "kit/graphics/picture_files.h"

namespace quelmar {

namespace {

void Put32BigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void Put32LittleEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 24));
}

void Put16LittleEndian(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char type[5],
              const std::vector<std::uint8_t>& data) {
  Put32BigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The position is kept as an index because the inserts below may move the vector's storage. The
  // CRC starts here, after the length, which it must not cover.
  const std::size_t typeAt = out.size();
  // The array's fifth element is the string's closing zero and stays out of the file.
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc =
      crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  Put32BigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RasterImage& image) {
  std::vector<std::uint8_t> out;
  if (image.Empty()) return out;
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), signature, signature + 8);

  std::vector<std::uint8_t> header;
  Put32BigEndian(header, static_cast<std::uint32_t>(image.width));
  Put32BigEndian(header, static_cast<std::uint32_t>(image.height));
  header.push_back(8);  // bits per sample
  header.push_back(2);  // RGB
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering, every row filter 0
  header.push_back(0);  // not interlaced
  PutChunk(out, "IHDR", header);

  // Each row: filter byte 0, then R G B per pixel.
  std::vector<std::uint8_t> raw;
  // One filter byte plus three bytes per pixel in each row: a 5 by 2 picture takes 2 * 16 = 32
  // bytes.
  raw.reserve(static_cast<std::size_t>(image.height) *
              (1 + 3 * static_cast<std::size_t>(image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts drop
      // whatever lies above. 0xFF8040 is written as FF 80 40.
      raw.push_back(static_cast<std::uint8_t>(p >> 16));
      raw.push_back(static_cast<std::uint8_t>(p >> 8));
      raw.push_back(static_cast<std::uint8_t>(p));
    }
  }
  // compressBound gives the largest size the result can have. compress2 reads packedSize as the
  // room available and overwrites it with the size used, so the buffer has to be cut to it before
  // it becomes a chunk.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<std::uint8_t> EncodeBmp(const RasterImage& image) {
  std::vector<std::uint8_t> out;
  if (image.Empty()) return out;
  // Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16, a width of 4 needs
  // 12 and keeps 12.
  const std::uint32_t rowBytes = (3u * static_cast<std::uint32_t>(image.width) + 3u) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
  const std::uint32_t offset = 14 + 40;
  // File header.
  out.push_back('B');
  out.push_back('M');
  // Size of the whole file, headers included: a 5 by 2 picture gives 54 + 2 * 16 = 86.
  Put32LittleEndian(out, offset + pixelBytes);
  Put32LittleEndian(out, 0);
  Put32LittleEndian(out, offset);
  // BITMAPINFOHEADER.
  Put32LittleEndian(out, 40);
  Put32LittleEndian(out, static_cast<std::uint32_t>(image.width));
  Put32LittleEndian(out, static_cast<std::uint32_t>(image.height));  // positive: bottom row first
  Put16LittleEndian(out, 1);                                         // planes
  Put16LittleEndian(out, 24);                                        // bits per pixel
  Put32LittleEndian(out, 0);                                         // no compression
  Put32LittleEndian(out, pixelBytes);
  Put32LittleEndian(out, 3780);  // 96 dpi
  Put32LittleEndian(out, 3780);
  Put32LittleEndian(out, 0);
  Put32LittleEndian(out, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    // Padding is counted from the start of the row, since the 54 bytes of headers are not
    // themselves a multiple of four.
    const std::size_t rowStart = out.size();
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.At(x, y);
      out.push_back(static_cast<std::uint8_t>(p));        // blue
      out.push_back(static_cast<std::uint8_t>(p >> 8));   // green
      out.push_back(static_cast<std::uint8_t>(p >> 16));  // red
    }
    while (out.size() - rowStart < rowBytes) out.push_back(0);
  }
  return out;
}

namespace {
int lastFileWriteError = 0;
}  // namespace

int LastFileWriteError() { return lastFileWriteError; }
void NoteFileWriteError(int error) { lastFileWriteError = error; }

bool WriteBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
  // Nothing is noted here, so LastFileWriteError keeps its earlier value when there was nothing to
  // write.
  if (size == 0) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    NoteFileWriteError(errno);
    return false;
  }
  // The flush pushes buffered bytes out now, so that a full disk, for example, shows up while
  // errno still belongs to this write.
  const bool written = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
  if (!written) NoteFileWriteError(errno);
  // The file is closed even after a failed write, so the handle is released. A close error is
  // noted only when the write succeeded; otherwise it would replace the first cause.
  const bool closed = std::fclose(f) == 0;
  if (written && !closed) NoteFileWriteError(errno);
  return written && closed;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  return WriteBytes(path, bytes.data(), bytes.size());
}

bool WritePngFile(const std::filesystem::path& path, const RasterImage& image) {
  return WriteBytes(path, EncodePng(image));
}

bool WriteBmpFile(const std::filesystem::path& path, const RasterImage& image) {
  return WriteBytes(path, EncodeBmp(image));
}

}  // namespace quelmar
