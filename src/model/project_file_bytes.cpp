/*
 * Decodes and encodes the items of a project file byte by byte, so the result does not depend on
 * the byte order of the machine. On the reading side an item is logged by name, checked against
 * the bytes left, decoded, and only then is the position moved past it. Every refusal ends in one
 * routine that keeps the first reason and sets a flag that later reads test before touching the
 * bytes. Tags also set the section name that prefixes a reason, so they must be read in file
 * order. The writer mirrors the decoding and appends to a buffer its caller owns.
 */
#include "model/project_file_bytes.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "model/model_value_check.h"

namespace quelmar {

namespace {
// Borrowed, not owned: the vector must outlive its use here, or be unset with null first.
thread_local std::vector<std::string>* itemLog = nullptr;
}  // namespace

void SetProjectItemLog(std::vector<std::string>* log) { itemLog = log; }

void ProjectByteReader::Note(std::string_view item) const {
  // Callers log before they read, so the item that causes a failure is still recorded, and nothing
  // after it.
  if (itemLog != nullptr && !failed_) itemLog->emplace_back(item);
}

// Only checks; the caller moves position_ itself once the item is accepted.
bool ProjectByteReader::Take(std::size_t n) {
  if (failed_) return false;
  // Comparing n with the bytes left, rather than adding it to position_, cannot wrap for a huge n;
  // the first test keeps the subtraction from going below zero.
  if (position_ > bytes_.size() || bytes_.size() - position_ < n) {
    RefuseEnd(n);
    return false;
  }
  return true;
}

void ProjectByteReader::Fail(const std::string& detail) {
  if (failed_) return;
  failed_ = true;
  // The prefix uses section_ as it stands now, so a caller that wants another section named must
  // set it before calling.
  reason_ = section_.empty() ? detail : "the section \"" + section_ + "\" is damaged: " + detail;
}

void ProjectByteReader::RefuseEnd(std::size_t n) {
  Fail("the file ends inside an item of " + std::to_string(n) + " bytes at byte " +
       std::to_string(position_) + " (file length " + std::to_string(bytes_.size()) + ")");
}

std::int32_t ProjectByteReader::Int(std::string_view item) {
  Note(item);
  return RawInt();
}

// Returns 0 after a failure even if 0 is not among the allowed codes.
int ProjectByteReader::Code(std::span<const int> allowed, std::string_view item) {
  Note(item);
  const std::size_t at = position_;
  const std::int32_t n = RawInt();
  if (failed_) return 0;
  for (const int a : allowed)
    if (a == n) return n;
  std::string list;
  // Codes 1, 2 and 3 are listed as "1, 2 or 3".
  for (std::size_t i = 0; i < allowed.size(); ++i)
    list += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + std::to_string(allowed[i]);
  position_ = at;
  Fail("the " + std::string(item) + " is " + std::to_string(n) + " at byte " + std::to_string(at) +
       "; it must be " + list);
  return 0;
}

// Lowest byte first: 05 01 00 00 gives 5 + 256 = 261. It does not log, so Int, Code, Count and
// RowNumber each record their item once.
std::int32_t ProjectByteReader::RawInt() {
  if (!Take(4)) return 0;
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 4;
  return static_cast<std::int32_t>(u);
}

double ProjectByteReader::Real(std::string_view item) {
  Note(item);
  if (!Take(8)) return 0.0;
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
  const double value = std::bit_cast<double>(u);
  // Tested before position_ moves, so the reason gives the first byte of the number.
  if (!std::isfinite(value)) {
    Fail("a number that is not finite (" + ModelValueText(value) + ") at byte " +
         std::to_string(position_));
    return 0.0;
  }
  position_ += 8;
  return value;
}

void ProjectByteReader::Text(char* text, int n, std::string_view item) {
  Note(item);
  if (n <= 0) return;
  const auto count = static_cast<std::size_t>(n);
  if (!Take(count)) {
    std::memset(text, ' ', count);
    return;
  }
  std::memcpy(text, bytes_.data() + position_, count);
  position_ += count;
}

// A file cut inside a tag (or just before it) lost the section the tag
// opens, not the one before it: that section is the one named.
void ProjectByteReader::RefuseTagEnd(std::size_t n, std::string_view tag, std::string_view name) {
  // Must precede Fail, which builds its prefix from section_.
  section_ = name;
  Fail("the file ends inside its tag" +
       (tag.empty() ? std::string() : " \"" + std::string(tag) + "\"") + " of " +
       std::to_string(n) + " bytes at byte " + std::to_string(position_) + " (file length " +
       std::to_string(bytes_.size()) + ")");
}

void ProjectByteReader::Tag(std::string_view tag) {
  if (failed_) return;
  if (section_.empty()) section_ = tag;  // the first tag: its own section is named
  if (position_ > bytes_.size() || bytes_.size() - position_ < tag.size()) {
    RefuseTagEnd(tag.size(), tag, tag);
    return;
  }
  const std::size_t at = position_;
  if (std::memcmp(bytes_.data() + position_, tag.data(), tag.size()) != 0) {
    // section_ still names the section before, unless this is the first tag, so a misplaced tag is
    // blamed on the section whose items ended in the wrong place.
    Fail(section_ == tag
             ? "its tag \"" + std::string(tag) + "\" is not at byte " + std::to_string(at)
             : "the tag \"" + std::string(tag) + "\" of the section after it is not at byte " +
                   std::to_string(at));
    return;
  }
  position_ += tag.size();
  section_ = tag;
}

void ProjectByteReader::TagOfLength(std::size_t n, std::string_view name) {
  if (failed_) return;
  if (section_.empty()) section_ = name;
  if (position_ > bytes_.size() || bytes_.size() - position_ < n) {
    RefuseTagEnd(n, {}, name);
    return;
  }
  const std::size_t at = position_;
  bool printable = true;
  for (std::size_t i = 0; printable && i < n; ++i) {
    const unsigned char c = bytes_[position_ + i];
    // Accepts 0x20 to 0x7E, the printable ASCII range including the blank.
    printable = c >= 0x20 && c < 0x7F;
  }
  if (!printable) {
    Fail(section_ == name ? "its tag is not at byte " + std::to_string(at)
                          : "the tag of the section \"" + std::string(name) +
                                "\" after it is not at byte " + std::to_string(at));
    return;
  }
  position_ += n;
  section_ = name;
}

void ProjectByteReader::ExpectEnd() {
  if (failed_ || position_ >= bytes_.size()) return;
  Fail(std::to_string(bytes_.size() - position_) + " bytes follow its last item at byte " +
       std::to_string(position_));
}

void ProjectByteReader::Skip(std::size_t n) {
  if (!Take(n)) return;
  position_ += n;
}

void ProjectByteReader::SeekTo(std::size_t offset) {
  if (failed_) return;
  // An offset equal to the length is accepted; the next read of an item then fails.
  if (offset > bytes_.size()) {
    position_ = offset;
    RefuseEnd(0);
    return;
  }
  position_ = offset;
}

int ProjectByteReader::Count(int capacity, std::string_view what) {
  Note(what);
  const std::size_t at = position_;
  const std::int32_t n = RawInt();
  if (failed_) return 0;
  if (n < 0 || n > capacity) {
    // RawInt has moved four bytes on; going back makes Refuse report where the count starts.
    position_ = at;
    Refuse(std::string(what) + " outside 0.." + std::to_string(capacity), n);
    return 0;
  }
  return n;
}

// Both limits are allowed values. A failure gives 0, which can lie outside lo..hi.
int ProjectByteReader::RowNumber(int lo, int hi, std::string_view what) {
  Note(what);
  const std::size_t at = position_;
  const std::int32_t n = RawInt();
  if (failed_) return 0;
  if (n < lo || n > hi) {
    position_ = at;
    Refuse(std::string(what) + " outside " + std::to_string(lo) + ".." + std::to_string(hi), n);
    return 0;
  }
  return n;
}

void ProjectByteReader::Refuse(std::string_view what, long long value) {
  Fail(std::string(what) + ": " + std::to_string(value) + " at byte " + std::to_string(position_));
}

void ProjectByteWriter::Int(std::int32_t value) {
  // Shifting the unsigned form gives the two's complement bytes of a negative value: -2 is written
  // FE FF FF FF.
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
  // With n = 5, "abc" is followed by two blanks and "abcdefg" is cut to "abcde".
  const std::size_t used = text.size() < count ? text.size() : count;
  out_.insert(out_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
  out_.insert(out_.end(), count - used, static_cast<unsigned char>(' '));
}

void ProjectByteWriter::Tag(std::string_view tag) {
  out_.insert(out_.end(), tag.begin(), tag.end());
}

}  // namespace quelmar
