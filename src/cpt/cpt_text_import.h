#pragma once
// Soundings from plain text files: the file's lines, their preview, the
// choices of first data line, columns and units, and the parse of the data
// lines into readings in SI units. A file the parse cannot read whole is
// refused with a message (naming the line where one is to blame) and gives
// no readings at all.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cpt/cpt_status.h"
#include "cpt/cpt_working_table.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kCptPreviewWidth = 256;       // characters a preview cell shows
inline constexpr int kMaxCptPreviewLines = 10000;  // rows of the preview grid
inline constexpr int kCptImportColumns = 8;        // numbers of a line that can be chosen
inline constexpr int kMaxCptFirstLine = 100000;

// What the user chose in the import dialog. Columns 1..8; unit entries 1 or
// 2 of the menus CptImportUnitMenus gives.
struct CptImportChoices {
  int FirstLine = 1;
  int DepthColumn = 1;
  int QcColumn = 2;
  int FsColumn = 3;
  int U2Column = 4;
  int QcUnit = 1;
  int FsUnit = 1;
  int U2Unit = 1;
};

// The unit menus of the import dialog in a unit system (kUnitsSI or
// English) and the entries they start on.
struct CptImportUnitMenus {
  std::vector<std::string> Depth, Qc, Fs, U2;
  int QcInitial = 1;
  int FsInitial = 1;
  int U2Initial = 1;
};
CptImportUnitMenus CptImportUnitMenusFor(int unitSystem);

// "Column 1" .. "Column 8".
std::vector<std::string> CptImportColumnMenu();

// Choices with the column defaults and the unit entries a unit system starts on.
CptImportChoices DefaultCptImportChoices(int unitSystem);

// Factors from the numbers of a file to the stored SI values (m, MPa, kPa).
struct CptImportFactors {
  double Depth = 1.0;
  double Qc = 1.0;
  double Fs = 1.0;
  double U2 = 1.0;
};
CptImportFactors ComputeCptImportFactors(int unitSystem, const UnitTable& units,
                                         const CptImportChoices& choices);

// The lines of a file's bytes: ends of LF, CR LF or CR; a leading UTF-8
// byte-order mark is dropped. A last line without an end counts; an empty
// text has no lines.
std::vector<std::string> SplitCptFileLines(std::string_view bytes);

// The bytes of a file, or a refusal naming the file and why it could not be read.
CptStatus ReadCptFileBytes(const std::filesystem::path& path, std::string& bytes);

// A preview cell: the first 256 characters of the line with every tab, comma
// and semicolon shown as a blank, trailing blanks removed.
std::string CptPreviewText(std::string_view line);

// The readings of a parse, in SI units, reading i at index i - 1.
struct CptImportedReadings {
  std::vector<double> Depth, Qc, Fs, U2;
  int Count() const { return static_cast<int>(Depth.size()); }
};

// The parse of a file's lines. On refusal the readings are empty, Message
// says why and FailingLine is the file line to blame (0 when no one line is).
struct CptImportResult {
  CptStatus Status;
  int FailingLine = 0;
  CptImportedReadings Readings;
};

// Parses every non-blank line from the first data line on (a line of
// separators only, a spreadsheet's empty row ",,,", is blank). Numbers are
// separated by blanks, tabs, commas, semicolons and double quotes (NUL bytes
// that pad the line's ends or stand between separators); only the chosen
// columns are read. Refused at a line: a title or
// heading read as data, one holding no number at all or one whose depth
// column holds a word among as many words as numbers (the message says to
// set the first data line), one whose numbers are split by a character that
// is no separator (a NUL byte, a no-break space: named by its code), a
// quoted field holding a separator ("0,10"), an empty field at or before the
// last chosen column, naming the column: between two commas or semicolons
// ("4.1;1.8;;0.08"), or a value missing inside a tab- or blank-separated line
// with fewer values than the file's fullest lines: found by the places those
// lines agree on or a heading naming more columns than they hold (a blank
// column of a fixed-width file), and otherwise by the line's gaps (an empty
// field between two tabs, a run of blanks wider than any between the values
// of the fullest lines); padding tabs on a line holding every value, and
// on a line whose values each stand in their own column's place, are read.
// Also refused: a missing depth or qc, a token of a
// chosen column that is not a number (naming the column and the first
// character that cannot be part of a number, a NUL byte touching a digit
// inside the line included), a line holding
// both commas and semicolons, a line whose numbers are not all separated
// alike (a decimal comma, a blank thousands separator), a depth smaller than
// the one before (an equal one is taken), a value that in its stored unit is
// not finite, a number written nonzero that would be stored as 0 or a
// denormal, and a stored value outside what a run takes (the message then
// names the column and the value). Refused as a whole: no data line, more
// than 10000 data lines. An fs or u2 missing at the end of a line reads 0.
CptImportResult ParseCptLines(const std::vector<std::string>& lines,
                              const CptImportChoices& choices, const CptImportFactors& factors);

// The message of a refusal at file line `line` (1-based) showing the line,
// and below it `why` when there is more to say than that the line is bad.
std::string CptImportLineMessage(int line, std::string_view text, std::string_view why = {});

inline constexpr const char* kCptImportTitle = "Quelmar CPT Tool";
inline constexpr const char* kCptNoDataLineMessage =
    "The file holds no data line from the chosen first data line on.";
inline constexpr const char* kCptTooManyLinesMessage =
    "The file holds more than 10000 data lines; a sounding holds at most 10000 readings.";
inline constexpr const char* kCptTableFullMessage =
    "The project holds ten CPT soundings already; delete one before adding another.";

// The name of a sounding imported from `path`: the file's base name without
// its suffix, either separator ("C:\data\site 7\CPT-03.txt" gives "CPT-03").
std::string CptSoundingNameFromPath(std::string_view path);

// The whole import of parsed readings: appends the sounding (name from the
// path), makes it the current CPT and prepares the plot ranges. Refused with
// nothing stored when ten soundings are held. A refusal of the new
// sounding's settings by the interpretation leaves the sounding stored and
// is returned with its message.
CptStatus AddImportedCptSounding(ModelStore& store, CptWorkingTable& working,
                                 const UnitTable& units, std::string_view sourcePath,
                                 const CptImportedReadings& readings);

}  // namespace quelmar
