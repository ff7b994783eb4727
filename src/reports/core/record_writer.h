#pragma once
// The records of the program's byte-exact text files (the text report, the
// results text file): single-byte Windows-1252 text, every record ended by a
// carriage return and a line feed, collected in memory and saved in one
// piece so that a failed save leaves the old file whole.
#include <filesystem>
#include <string>
#include <string_view>

#include "model/unit_table.h"

namespace quelmar {

class RecordWriter {
 public:
  // "(5X,A128)": 5 blanks and the text cut or blank-padded to 128 characters.
  void L128(std::string_view text);
  // "(A128)": 128 blanks, the report's blank line.
  void B128();
  // "(5X,A160)": 5 blanks and the text cut or blank-padded to 160 characters.
  void L160(std::string_view text);
  // "(A)": the text as it is.
  void Line(std::string_view text);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A unit label of the UnitTable (UTF-8, blank-padded) as the trimmed
// Windows-1252 text the files carry ("lbf/ft" and the byte 0xB2).
std::string FileUnitLabel(const UnitLabel& label);

// `text` cut or blank-padded to `width` characters, after its leading blanks
// are removed: a left-aligned table cell.
std::string ReportLeftCell(std::string_view text, int width);

// The outcome of saving a file's bytes.
struct TextFileSave {
  bool Created = false;  // the temporary file beside the target could be created
  bool Saved = false;    // the target now holds every byte
  std::string Reason;    // the system's words when something failed
};

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`; on any failure the old file stays as it was.
TextFileSave SaveTextFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quelmar
