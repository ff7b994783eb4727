// libFuzzer target of the p-y material database import (.pym).
//
// Every input must come back imported or refused, never crash, overrun or
// trip a sanitizer. Besides:
// - a refused file leaves the material-set table exactly as it was;
// - an import never takes the table past 50 sets or a user curve past 10
//   points, and the table it leaves exports again.
//
// An empty corpus teaches the fuzzer little about a binary layout, so each
// input is also laid over a good database built here (at an offset taken
// from its first two bytes) and imported that way too.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "model/program_start.h"
#include "model/pym_file.h"

namespace {

using namespace quelmar;

struct Tables {
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  PyMaterialSetTable pristine;
  std::vector<unsigned char> seed;
  Tables() {
    ResetModelToProgramStart(*store);
    PyMaterialSetTable& sets = store->MaterialSets;
    // Sets of every shape: a user-defined curve with points, one without,
    // and plain models.
    sets.Count = 8;
    sets(6).Parameters[5] = 22.0;
    sets(6).UserPointCount = 3;
    sets(7).Parameters[5] = 22.9;
    sets(7).UserPointCount = 0;
    sets(8).Parameters[5] = 21.9;
    if (!EncodeMaterialDatabase(sets, seed)) std::abort();
    sets.Count = 45;  // room for five more
    pristine = sets;
  }
};

void ImportOnce(Tables& t, std::span<const unsigned char> bytes) {
  PyMaterialSetTable sets = t.pristine;
  const MaterialImportResult result = ImportMaterialDatabaseBytes(bytes, "fuzz", sets);
  if (result.SetsAdded == 0) {
    if (std::memcmp(static_cast<const void*>(&sets), static_cast<const void*>(&t.pristine), sizeof sets) != 0)
      std::abort();
    return;
  }
  if (sets.Count != t.pristine.Count + result.SetsAdded || sets.Count > kMaxMaterialSets) std::abort();
  for (int s = 1; s <= sets.Count; ++s)
    if (sets(s).UserPointCount < 0 || sets(s).UserPointCount > kMaxUserPyPoints) std::abort();
  std::vector<unsigned char> again;
  if (!EncodeMaterialDatabase(sets, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Tables tables;
  ImportOnce(tables, std::span<const unsigned char>(data, size));
  if (size >= 2) {
    std::vector<unsigned char> laid = tables.seed;
    const std::size_t at = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % laid.size();
    const std::size_t n = size - 2 < laid.size() - at ? size - 2 : laid.size() - at;
    std::memcpy(laid.data() + at, data + 2, n);
    ImportOnce(tables, laid);
    // The same good file cut where the overlay ends.
    laid.resize(at + n);
    ImportOnce(tables, laid);
  }
  return 0;
}
