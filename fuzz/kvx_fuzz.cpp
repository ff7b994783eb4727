// libFuzzer target of the project-file reader (.kvx, every version).
//
// Every input must come back as read or refused (for whatever reason: an
// unknown header, a cut file, a count or value no model can hold), never
// crash, overrun or trip a sanitizer. Two properties are checked besides:
// - a refused file leaves the store exactly as it was;
// - a file that was read saves to bytes that read back and save to the
//   same bytes again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "model/program_start.h"
#include "model/project_file.h"

namespace {

using namespace quelmar;

LocalDateTime FixedClock() { return {2024, 3, 5, 7, 8, 9}; }

// Kept between inputs: three stores and the reader's scratch storage, so an
// input costs copies, not fresh allocations of megabytes.
struct Stores {
  ProjectFileReader reader;
  std::unique_ptr<ModelStore> pristine = std::make_unique<ModelStore>();
  std::unique_ptr<ModelStore> store;
  std::unique_ptr<ModelStore> second;
  Stores() {
    NewProjectServices services;
    services.Clock = FixedClock;
    ResetModelToProgramStart(*pristine, services);
    store = std::make_unique<ModelStore>(*pristine);
    second = std::make_unique<ModelStore>(*pristine);
  }
};

bool Same(const ModelStore& a, const ModelStore& b) {
  return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b),
                     sizeof(ModelStore)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Stores stores;
  ModelStore& store = *stores.store;
  const ProjectReadResult result =
      stores.reader.ReadBytes(std::span<const unsigned char>(data, size), store);
  if (result.Status != ProjectReadStatus::kDone) {
    if (result.Refusal == ProjectFileMessage::kNone || !Same(store, *stores.pristine)) std::abort();
    return 0;
  }
  const std::vector<unsigned char> saved = EncodeProjectFile(store);
  ModelStore& second = *stores.second;
  const ProjectReadResult again = stores.reader.ReadBytes(saved, second);
  if (again.Status != ProjectReadStatus::kDone || EncodeProjectFile(second) != saved) std::abort();
  store = *stores.pristine;
  second = *stores.pristine;
  return 0;
}
