/*
 * Writes a table of soil material sets to a small binary file and adds the sets of such a file to
 * a table. Export encodes everything in memory before it touches the disk. Import reads the file
 * into bytes, decodes them into separate records, checks these as they would stand in the table,
 * and only then copies them in, so a refused file leaves the table as it was. Encoder and decoder
 * must agree on one layout: tag, set count, then for each set name, category, parameters, user
 * points for one model alone, and colour.
 */
#include "model/pym_file.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"
#include "model/model_value_check.h"

namespace quelmar {

namespace {

// The one model code whose sets carry a point count and points in the file. Reader and writer both
// branch on it, so a different value here would shift every byte after such a set.
constexpr int kUserDefinedModel = 22;
// Part of the file layout: the reader takes exactly this many bytes for a name, whatever its text.
// Another value would make existing files unreadable.
constexpr int kNameLength = 256;
// A full table of 50 sets takes under 25 kB; a file far beyond that is no
// material database.
constexpr std::uintmax_t kMaxDatabaseBytes = std::uintmax_t{64} << 20;

constexpr int kIconNone = 0;
constexpr int kIconStop = 1;
constexpr int kIconExclamation = 3;

// Writes the lowest byte first whatever the byte order of the machine: 258 becomes 02 01 00 00.
// The shifts work on the unsigned form, so negative values keep their bit pattern.
void PutInt(std::vector<unsigned char>& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

void PutReal(std::vector<unsigned char>& out, double value) {
  const auto u = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

void PutText(std::vector<unsigned char>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Reads items from the bytes of a file; false once an item runs past the end.
class ByteReader {
 public:
  // Holds a view only; the bytes must outlive the reader.
  explicit ByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  std::size_t Position() const { return position_; }
  bool AtEnd() const { return position_ == bytes_.size(); }

  // Copies exactly n characters and adds no terminating zero. As in Int and Real, a failed read
  // leaves both the target and the position unchanged, which lets an error message name the byte
  // where the missing item would begin.
  bool Text(char* text, std::size_t n) {
    if (!Has(n)) return false;
    for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>(bytes_[position_ + i]);
    position_ += n;
    return true;
  }
  bool Int(int& value) {
    if (!Has(4)) return false;
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
      u |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 4;
    // Going through the signed 32-bit type brings negative numbers back: the bytes FF FF FF FF
    // give -1.
    value = static_cast<std::int32_t>(u);
    return true;
  }
  bool Real(double& value) {
    if (!Has(8)) return false;
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < 8; ++i)
      u |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 8;
    value = std::bit_cast<double>(u);
    return true;
  }

 private:
  // The position never passes the end, so the subtraction cannot wrap; adding n to the position
  // instead could overflow for a huge n.
  bool Has(std::size_t n) const { return bytes_.size() - position_ >= n; }

  std::span<const unsigned char> bytes_;
  std::size_t position_ = 0;
};

// One set record as the file holds it.
struct SetRecord {
  FixedText<kNameLength> Name;
  int Category = 0;
  PyMaterialParameters Parameters{};
  // Tells PutRecord whether the point fields below came from the file or are just their zero
  // defaults.
  bool HasUserCurve = false;
  int PointCount = 0;
  double Deflection[kMaxUserPyPoints] = {};
  double Resistance[kMaxUserPyPoints] = {};
  int Colour = 0;
};

std::string AtByte(const ByteReader& r) { return " at byte " + std::to_string(r.Position()); }

// Reads and checks the whole file. False, with the reason, when it is not a
// material database or is damaged anywhere.
bool ReadDatabase(std::span<const unsigned char> bytes, std::vector<SetRecord>& records, int& count,
                  std::string& reason) {
  ByteReader r(bytes);
  char tag[4];
  // The tag is compared as four characters with an explicit length, because the array has no
  // terminating zero.
  if (!r.Text(tag, 4) || std::string_view(tag, 4) != kMaterialDatabaseTag) {
    reason = "the file does not start with the tag \"Soil\"";
    return false;
  }
  if (!r.Int(count)) {
    reason = "the file ends before the set count";
    return false;
  }
  // A negative count would skip the loop below, and an 8-byte file would then pass as read; the
  // import would go on to lower the table's count by it.
  if (count < 0) {
    reason = "negative set count " + std::to_string(count);
    return false;
  }
  // Never reserve by the count: a damaged count must not allocate.
  for (int s = 1; s <= count; ++s) {
    SetRecord record;
    const std::string which = " of set " + std::to_string(s);
    // For a file cut inside the first name the message says byte 8, just after tag and count; if
    // only the category is missing it says byte 264.
    if (!r.Text(record.Name.chars.data(), kNameLength) || !r.Int(record.Category)) {
      reason = "the file ends inside the name or category" + which + AtByte(r);
      return false;
    }
    for (double& p : record.Parameters) {
      if (!r.Real(p)) {
        reason = "the file ends inside the parameters" + which + AtByte(r);
        return false;
      }
    }
    // The parameters must be read before this, since the model code among them decides whether a
    // point count comes next or the colour.
    record.HasUserCurve = PyModelIdOf(record.Parameters) == kUserDefinedModel;
    if (record.HasUserCurve) {
      if (!r.Int(record.PointCount)) {
        reason = "the file ends before the user point count" + which + AtByte(r);
        return false;
      }
      // The point arrays of the record have a fixed size, so this test has to come before the loop
      // that fills them.
      if (record.PointCount < 0 || record.PointCount > kMaxUserPyPoints) {
        reason = "user point count " + std::to_string(record.PointCount) + which + " outside 0..10";
        return false;
      }
      for (int k = 0; k < record.PointCount; ++k) {
        if (!r.Real(record.Deflection[k]) || !r.Real(record.Resistance[k])) {
          reason = "the file ends inside the user points" + which + AtByte(r);
          return false;
        }
      }
    }
    if (!r.Int(record.Colour)) {
      reason = "the file ends before the colour" + which + AtByte(r);
      return false;
    }
    records.push_back(record);
  }
  // Bytes left over mean that the count and the contents disagree, for example a count of 2 before
  // three sets. The file is then refused as a whole.
  if (!r.AtEnd()) {
    reason = "bytes follow the last of the " + std::to_string(count) + " sets" + AtByte(r);
    return false;
  }
  return true;
}

// The table entry `set` once the record has been read into it. The file
// carries no ultimate resistance of a user curve: the entry keeps its own.
void PutRecord(const SetRecord& record, std::string_view tail, PyMaterialSet& set) {
  // The padding goes before the tail is added: "Clay   " with the tail " - [site]" becomes "Clay -
  // [site]".
  set.Name = std::string(TrimBlanks(record.Name.View())) + std::string(tail);
  set.SoilCategory = record.Category;
  set.Parameters = record.Parameters;
  // For any other model the entry keeps the user points it had. The record counts its points from
  // 0 and the table from 1, hence the p + 1.
  if (record.HasUserCurve) {
    set.UserPointCount = record.PointCount;
    for (int p = 0; p < record.PointCount; ++p) {
      set.UserDeflection(p + 1) = record.Deflection[p];
      set.UserResistance(p + 1) = record.Resistance[p];
    }
  }
  set.Colour = record.Colour;
}

// The first set of the file that would hold, once in the table, a value
// the project file's reader refuses: a project holding it would be saved
// into a file that does not open again. Each set is judged as it would
// stand in the entry it takes (a set beyond the table's room on an empty
// entry). None found when What is empty.
ModelValueProblem FindRefusedRecord(const std::vector<SetRecord>& records,
                                    const PyMaterialSetTable& sets, int used) {
  for (std::size_t k = 0; k < records.size(); ++k) {
    // With 48 sets in use, three records are judged at entries 49, 50 and 51; the last lies beyond
    // the table and gets an empty entry. So a bad value refuses the file even in a set there would
    // be no room for.
    const int entry = used + 1 + static_cast<int>(k);
    // A copy, so that judging a record leaves the table untouched.
    PyMaterialSet set = entry <= kMaxMaterialSets ? sets(entry) : PyMaterialSet{};
    PutRecord(records[k], "", set);
    const std::string_view name = TrimBlanks(records[k].Name.View());
    std::string label = "material set " + std::to_string(k + 1);
    if (!name.empty()) label += " (\"" + std::string(name) + "\")";
    label += " of the material database";
    ModelValueProblem problem = FindImpossibleMaterialSetValue(set, label);
    if (problem.Found()) return problem;
  }
  return {};
}

// Fills what every outcome shares. The set counts and the reason keep their defaults unless the
// caller sets them afterwards.
MaterialImportResult Outcome(MaterialImportStatus status, int icon, std::string text) {
  MaterialImportResult result;
  result.Status = status;
  result.Title = std::string(kMaterialImportTitle);
  result.Icon = icon;
  result.Text = std::move(text);
  return result;
}

bool ReadFileBytes(std::string_view path, std::vector<unsigned char>& bytes) {
  const std::string_view trimmed = TrimBlanks(path);
  if (trimmed.empty()) return false;
  const std::filesystem::path file = PathFromKitText(trimmed);
  std::error_code ec;
  // Turns away folders, pipes and missing files before the open, as opening a pipe could block.
  // With the error code passed in, a failed query gives false and does not throw.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return false;
  // Only so much is read; a longer file then fails its check.
  if (size > kMaxDatabaseBytes) size = kMaxDatabaseBytes;
  const int handle = IFileOpenPath(file, kFileAccessRead);
  if (handle == -1) return false;
  bytes.resize(static_cast<std::size_t>(size));
  // An empty file counts as read without a read call; it fails later at the tag and is reported as
  // damaged, not as impossible to open. The size limit keeps the cast to int within range.
  const bool read = size == 0 || IFileReadChar(handle, reinterpret_cast<char*>(bytes.data()),
                                               static_cast<int>(size));
  IFileClose(handle);
  return read;
}

}  // namespace

// Gives either the complete file image or, with false, no bytes at all; the early clear also drops
// whatever the caller's vector held.
bool EncodeMaterialDatabase(const PyMaterialSetTable& sets, std::vector<unsigned char>& bytes) {
  bytes.clear();
  if (sets.Count < 0 || sets.Count > kMaxMaterialSets) return false;
  PutText(bytes, kMaterialDatabaseTag);
  PutInt(bytes, sets.Count);
  for (int s = 1; s <= sets.Count; ++s) {
    const PyMaterialSet& set = sets(s);
    // The view must give the name at its full fixed width, since the file stores no length for it.
    PutText(bytes, set.Name.View());
    PutInt(bytes, set.SoilCategory);
    for (double p : set.Parameters) PutReal(bytes, p);
    if (PyModelIdOf(set.Parameters) == kUserDefinedModel) {
      if (set.UserPointCount < 0 || set.UserPointCount > kMaxUserPyPoints) {
        bytes.clear();
        return false;
      }
      PutInt(bytes, set.UserPointCount);
      for (int k = 1; k <= set.UserPointCount; ++k) {
        PutReal(bytes, set.UserDeflection(k));
        PutReal(bytes, set.UserResistance(k));
      }
    }
    PutInt(bytes, set.Colour);
  }
  return true;
}

MaterialExportStatus ExportMaterialDatabase(std::string_view path, const PyMaterialSetTable& sets) {
  std::vector<unsigned char> bytes;
  // Encoding comes first so that a table out of bounds is reported before any file is opened.
  if (!EncodeMaterialDatabase(sets, bytes)) return MaterialExportStatus::kModelOutOfBounds;
  const std::string_view trimmed = TrimBlanks(path);
  if (trimmed.empty()) return MaterialExportStatus::kCannotCreate;
  SafeSave save(PathFromKitText(trimmed));
  const int handle = save.Open();
  if (handle == -1) return MaterialExportStatus::kCannotCreate;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Commit is reached only after all bytes were written; a failed write abandons the save. A
  // commit that fails is reported as a failed write too.
  if (!IFileWriteChar(handle, text, static_cast<int>(text.size()))) {
    save.Abandon();
    return MaterialExportStatus::kWriteFailed;
  }
  return save.Commit() ? MaterialExportStatus::kDone : MaterialExportStatus::kWriteFailed;
}

// Checks in a fixed order: damage, no sets, a refused value, a full table. Each of these returns
// before the first change to the table. A bad value is thus reported even when the table is full.
MaterialImportResult ImportMaterialDatabaseBytes(std::span<const unsigned char> bytes,
                                                 std::string_view suffix,
                                                 PyMaterialSetTable& sets) {
  std::vector<SetRecord> records;
  int count = 0;
  std::string reason;
  if (!ReadDatabase(bytes, records, count, reason)) {
    MaterialImportResult result = Outcome(
        MaterialImportStatus::kDamaged, kIconStop,
        "The file is not a Quelmar material database or it is damaged. No material set has been imported.");
    result.Reason = std::move(reason);
    return result;
  }
  if (count == 0) {
    MaterialImportResult result =
        Outcome(MaterialImportStatus::kNoSets, kIconExclamation,
                "The material database holds no material sets. Nothing has been imported.");
    return result;
  }
  // Held to 0..50 because it serves as an index below: a count of -2 is taken as 0, and 57 as 50.
  const int used =
      sets.Count < 0 ? 0 : (sets.Count > kMaxMaterialSets ? kMaxMaterialSets : sets.Count);
  if (const ModelValueProblem problem = FindRefusedRecord(records, sets, used); problem.Found()) {
    MaterialImportResult result =
        Outcome(MaterialImportStatus::kValueRefused, kIconStop,
                problem.OpeningSentence() +
                    ". A project cannot hold this value, so no material set has been "
                    "imported.");
    result.SetsInFile = count;
    result.Reason = problem.Sentence();
    return result;
  }
  const int room = kMaxMaterialSets - used;
  if (room == 0) {
    MaterialImportResult result = Outcome(
        MaterialImportStatus::kTableFull, kIconExclamation,
        "No material set has been imported: the project already holds 50 material sets, the most it can "
        "hold.");
    result.SetsInFile = count;
    return result;
  }

  const std::string tail = " - [" + std::string(TrimBlanks(suffix)) + "]";
  // With 48 sets in use and 5 in the file, room is 2: the first two are added in file order and
  // the result is kImportedInPart.
  const int adding = count < room ? count : room;
  for (int k = 0; k < adding; ++k)
    PutRecord(records[static_cast<std::size_t>(k)], tail, sets(used + 1 + k));
  // Built from the clamped number, so a count that was out of range is put right by a successful
  // import.
  sets.Count = used + adding;

  MaterialImportResult result;
  if (adding == count) {
    result =
        Outcome(MaterialImportStatus::kImported, kIconNone, std::string(kMaterialImportDoneText));
  } else {
    result = Outcome(
        MaterialImportStatus::kImportedInPart, kIconExclamation,
        "Only " + std::to_string(adding) + " of the " + std::to_string(count) +
            " material sets of the database have been imported: a project holds at most 50 material "
            "sets. Please click the OK button to continue.");
  }
  result.SetsInFile = count;
  result.SetsAdded = adding;
  return result;
}

MaterialImportResult ImportMaterialDatabase(std::string_view path, PyMaterialSetTable& sets) {
  std::vector<unsigned char> bytes;
  if (!ReadFileBytes(path, bytes)) {
    MaterialImportResult result = Outcome(
        MaterialImportStatus::kCannotOpen, kIconStop,
        "Error in opening the material database file. Please ensure that you have the right to access the "
        "file location or the file is not being used by another application.");
    result.Reason = "the file cannot be opened or read";
    return result;
  }
  // The name suffix is the file's name without its extension.
  const std::filesystem::path file = PathFromKitText(TrimBlanks(path));
  // Only the last extension goes: "north.v2.dat" gives the suffix "north.v2", which ends up in the
  // name of every set added.
  const std::string suffix = KitTextFromPath(file.stem());
  return ImportMaterialDatabaseBytes(bytes, suffix, sets);
}

}  // namespace quelmar
