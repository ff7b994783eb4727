#include "model/project_file_bytes.h"

#include <bit>
#include <cstring>

namespace quelmar {

bool ProjectByteReader::Take(std::size_t n) {
  if (failed_) return false;
  if (position_ > bytes_.size() || bytes_.size() - position_ < n) {
    RefuseEnd(n);
    return false;
  }
  return true;
}

void ProjectByteReader::RefuseEnd(std::size_t n) {
  failed_ = true;
  reason_ = "the file ends inside an item of " + std::to_string(n) + " bytes at byte " +
            std::to_string(position_) + " (file length " + std::to_string(bytes_.size()) + ")";
}

std::int32_t ProjectByteReader::Int() {
  if (!Take(4)) return 0;
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 4;
  return static_cast<std::int32_t>(u);
}

double ProjectByteReader::Real() {
  if (!Take(8)) return 0.0;
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 8;
  return std::bit_cast<double>(u);
}

void ProjectByteReader::Text(char* text, int n) {
  if (n <= 0) return;
  const auto count = static_cast<std::size_t>(n);
  if (!Take(count)) {
    std::memset(text, ' ', count);
    return;
  }
  std::memcpy(text, bytes_.data() + position_, count);
  position_ += count;
}

void ProjectByteReader::Skip(std::size_t n) {
  if (!Take(n)) return;
  position_ += n;
}

void ProjectByteReader::SeekTo(std::size_t offset) {
  if (failed_) return;
  if (offset > bytes_.size()) {
    position_ = offset;
    RefuseEnd(0);
    return;
  }
  position_ = offset;
}

int ProjectByteReader::Count(int capacity, std::string_view what) {
  const std::size_t at = position_;
  const std::int32_t n = Int();
  if (failed_) return 0;
  if (n < 0 || n > capacity) {
    position_ = at;
    Refuse(std::string(what) + " outside 0.." + std::to_string(capacity), n);
    return 0;
  }
  return n;
}

int ProjectByteReader::RowNumber(int lo, int hi, std::string_view what) {
  const std::size_t at = position_;
  const std::int32_t n = Int();
  if (failed_) return 0;
  if (n < lo || n > hi) {
    position_ = at;
    Refuse(std::string(what) + " outside " + std::to_string(lo) + ".." + std::to_string(hi), n);
    return 0;
  }
  return n;
}

void ProjectByteReader::Refuse(std::string_view what, long long value) {
  if (failed_) return;
  failed_ = true;
  reason_ =
      std::string(what) + ": " + std::to_string(value) + " at byte " + std::to_string(position_);
}

void ProjectByteWriter::Int(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

void ProjectByteWriter::Real(double value) {
  const auto u = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out_.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

void ProjectByteWriter::Text(std::string_view text, int n) {
  if (n <= 0) return;
  const auto count = static_cast<std::size_t>(n);
  const std::size_t used = text.size() < count ? text.size() : count;
  out_.insert(out_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
  out_.insert(out_.end(), count - used, static_cast<unsigned char>(' '));
}

void ProjectByteWriter::Tag(std::string_view tag) {
  out_.insert(out_.end(), tag.begin(), tag.end());
}

}  // namespace quelmar
