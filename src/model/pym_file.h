#pragma once
// The p-y material database file (".pym"): carries material sets from one
// project to another. Binary, little-endian, no padding:
//
//   "Soil" (4 characters), set count S (int32), S set records:
//     name (256 characters), soil category (int32), the eight parameters
//     (float64 each), when the PyModelId (sixth parameter, truncated) is 22:
//     the user point count U (int32) and U points (deflection, resistance as
//     float64), then the colour (int32).
//
// Export writes every set of the table through a temporary file beside the
// target. Import appends the sets of a file to the table, each name followed
// by " - [<file name without extension>]". The file is checked whole before
// any set is added: the tag, the count, every record to its last byte and
// every user point count (0..10); a damaged file adds nothing. Every set is
// then judged as the project file's reader judges the sets of a project
// (FindImpossibleMaterialSetValue): a file holding a set that a saved
// project could not open with adds nothing, and the message names the set
// and its value. The table holds at most 50 sets: an import stops there and
// says how many it added.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

inline constexpr std::string_view kMaterialDatabaseTag = "Soil";
inline constexpr std::string_view kMaterialImportTitle = "Import Quelmar material database";
inline constexpr std::string_view kMaterialImportDoneText =
    "Quelmar material database has been successfully imported. Please click the OK button to continue.";

enum class MaterialExportStatus {
  kDone,
  kModelOutOfBounds,  // the table holds a count outside its bounds; nothing written
  kCannotCreate,      // no file could be created there
  kWriteFailed,       // writing or replacing failed; the previous file is unchanged
};

// The bytes of the file of `sets`; false when the table's set count or a
// user point count lies outside its bounds.
bool EncodeMaterialDatabase(const PyMaterialSetTable& sets, std::vector<unsigned char>& bytes);

// Writes every set of `sets` to `path` (a kit text, blanks around it
// ignored), replacing the file.
MaterialExportStatus ExportMaterialDatabase(std::string_view path, const PyMaterialSetTable& sets);

enum class MaterialImportStatus {
  kImported,        // every set of the file was added
  kImportedInPart,  // the table reached 50 sets: only the first sets were added
  kTableFull,       // the table already held 50 sets: none added
  kNoSets,          // the file holds no set: none added
  kCannotOpen,      // the file cannot be opened or read: none added
  kDamaged,         // not a material database, or damaged: none added
  kValueRefused,    // a set holds a value no project file can keep: none added
};

struct MaterialImportResult {
  MaterialImportStatus Status = MaterialImportStatus::kDamaged;
  int SetsInFile = 0;
  int SetsAdded = 0;
  // The message box to show with an OK button: title, icon (0 none,
  // 1 stop, 3 exclamation) and text.
  std::string Title;
  int Icon = 0;
  std::string Text;
  std::string Reason;  // what was wrong and where, for logs and tests
};

// Appends the sets of the file at `path` (a kit text) to `sets`.
MaterialImportResult ImportMaterialDatabase(std::string_view path, PyMaterialSetTable& sets);

// The same for the bytes of a whole file; `suffix` is what goes between the
// brackets after each name.
MaterialImportResult ImportMaterialDatabaseBytes(std::span<const unsigned char> bytes,
                                                 std::string_view suffix, PyMaterialSetTable& sets);

}  // namespace quelmar
