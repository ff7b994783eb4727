/*
 * Builds fixed-width records in memory and saves a finished text to disk. The padding helper
 * serves both the records and the table cells, so both count bytes; labels therefore go through
 * Windows-1252 first, where one character is one byte.
 */
#include "reports/core/record_writer.h"

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

constexpr std::string_view kRecordEnd = "\r\n";

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  // The cut never exceeds the width, so the subtraction below cannot wrap.
  const std::string_view cut = text.substr(0, std::min(text.size(), width));
  out.append(cut);
  out.append(width - cut.size(), ' ');
}

}  // namespace

void RecordWriter::L128(std::string_view text) {
  bytes_.append(5, ' ');
  AppendPadded(bytes_, text, 128);
  bytes_.append(kRecordEnd);
}

// 130 bytes with its line end; L128 of an empty text gives 135, so the two blank lines are not
// interchangeable.
void RecordWriter::B128() {
  bytes_.append(128, ' ');
  bytes_.append(kRecordEnd);
}

void RecordWriter::L160(std::string_view text) {
  bytes_.append(5, ' ');
  AppendPadded(bytes_, text, 160);
  bytes_.append(kRecordEnd);
}

void RecordWriter::Line(std::string_view text) {
  bytes_.append(text);
  bytes_.append(kRecordEnd);
}

std::string FileUnitLabel(const UnitLabel& label) {
  return Utf8ToCp1252(TrimBlanks(label.Trimmed()));
}

std::string ReportLeftCell(std::string_view text, int width) {
  std::string cell;
  AppendPadded(cell, TrimLeadingBlanks(text), width < 0 ? 0 : static_cast<std::size_t>(width));
  return cell;
}

TextFileSave SaveTextFile(const std::filesystem::path& path, std::string_view bytes) {
  TextFileSave result;
  SafeSave save(path);
  const int handle = save.Open();
  if (handle == -1) {
    result.Reason = save.FailureReason();
    return result;
  }
  // Stays true when a later step fails, which lets callers tell a refused folder from a failed
  // write.
  result.Created = true;
  const bool written =
      bytes.empty() || IFileWriteChar(handle, bytes, static_cast<int>(bytes.size()));
  if (!written) {
    save.Abandon();
    result.Reason = "not every byte could be written";
    return result;
  }
  result.Saved = save.Commit();
  if (!result.Saved) result.Reason = save.FailureReason();
  return result;
}

}  // namespace quelmar
