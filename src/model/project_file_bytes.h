#pragma once
// Item-level access to a project file held in memory: little-endian int32
// and float64, and blank-padded single-byte texts, with no alignment or
// padding between items.
//
// The reader trusts nothing. The first problem it meets (an item that runs
// past the end of the bytes, a section tag that is not where the items
// before it end, a count outside its table, a row number outside its table,
// a number that is not finite, bytes after the last item) is kept with the
// section it was found in, what it was and where; from then on every item
// reads as zero and every count as 0, so a caller can finish its loops
// without ever leaving its tables and asks Failed() once at the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/fixed_text.h"

namespace quelmar {

class ProjectByteReader {
 public:
  explicit ProjectByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  // Every item is read under its name ("unit system", "length of a pile
  // section"): the name is what the item log records (see SetProjectItemLog).
  std::int32_t Int(std::string_view item);
  // A float64; one that is not finite refuses the file (no writer of the
  // format stores one).
  double Real(std::string_view item);
  // n characters into text[0..n); blanks after a failure.
  void Text(char* text, int n, std::string_view item);
  template <int N>
  void Text(FixedText<N>& text, std::string_view item) {
    Text(text.chars.data(), N, item);
  }
  // An int32 that must be one of `allowed`; any other value refuses the
  // file, naming the item, its value and the allowed values.
  int Code(std::span<const int> allowed, std::string_view item);

  // The tag that opens the next section: its characters must stand at the
  // position, or the section before it did not end where its counts say.
  // The section it opens is then the one a refusal names.
  void Tag(std::string_view tag);
  // A tag known only by its length and the name it goes by (the oldest
  // files): n printable characters.
  void TagOfLength(std::size_t n, std::string_view name);
  // Moves over bytes that carry nothing.
  void Skip(std::size_t n);
  // Moves to an offset from the start of the bytes.
  void SeekTo(std::size_t offset);

  // A row count read from the file: 0 .. capacity, else the file is refused.
  // Counts and row numbers are logged under `what`.
  int Count(int capacity, std::string_view what);
  // An int read from the file that names a row of a table: lo .. hi.
  int RowNumber(int lo, int hi, std::string_view what);
  // Refuses the file for a reason of the caller's (kept only if it is the
  // first problem).
  void Refuse(std::string_view what, long long value);
  // Refuses the file when any byte follows the last item.
  void ExpectEnd();

  bool Failed() const { return failed_; }
  const std::string& FailureReason() const { return reason_; }
  std::size_t Position() const { return position_; }

 private:
  // True when n more bytes are there; otherwise refuses the file.
  bool Take(std::size_t n);
  std::int32_t RawInt();
  void Note(std::string_view item) const;
  void RefuseEnd(std::size_t n);
  // The file ends inside the n bytes of the tag of section `name`.
  void RefuseTagEnd(std::size_t n, std::string_view tag, std::string_view name);
  // Keeps the first problem, prefixed with the section it was found in.
  void Fail(const std::string& detail);

  std::span<const unsigned char> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
  std::string reason_;
  std::string section_;
};

// While `log` is set, every reader of this thread appends the name of each
// item it reads to it (null ends the log). Lets a test see that every item
// of the file has its rule.
void SetProjectItemLog(std::vector<std::string>* log);

// Appends the items of a project file to a byte buffer.
class ProjectByteWriter {
 public:
  explicit ProjectByteWriter(std::vector<unsigned char>& out) : out_(out) {}

  void Int(std::int32_t value);
  void Real(double value);
  // text cut or blank-padded to n characters.
  void Text(std::string_view text, int n);
  template <int N>
  void Text(const FixedText<N>& text) {
    Text(text.View(), N);
  }
  // A section tag: its characters alone, no length, no terminator.
  void Tag(std::string_view tag);

 private:
  std::vector<unsigned char>& out_;
};

}  // namespace quelmar
