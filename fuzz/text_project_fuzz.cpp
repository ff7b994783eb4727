// libFuzzer target of the text project file reader and of the comparisons
// of a stored file with the model (text and version-2.0 binary).
//
// Every input must come back read or refused, never crash, overrun or trip
// a sanitizer. Besides, a file that is read is a fixed point of writing: the
// model it gives writes a file that reads back and writes the same text.
//
// Each input is also laid over a good text file built here (at an offset
// taken from its first two bytes), so that short runs reach deep records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/model_compare.h"
#include "model/program_start.h"
#include "model/text_project_file.h"
#include "model/text_project_reader.h"

namespace {

using namespace quelmar;

std::string TextOf(const ModelStore& store) {
  TextProjectData data;
  std::string reason, text;
  if (!ExtractTextProjectData(store, data, reason) || !FormatTextProjectFile(data, text, reason)) std::abort();
  return text;
}

struct Stores {
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  std::unique_ptr<ModelStore> second = std::make_unique<ModelStore>();
  std::string seed;
  Stores() {
    ResetModelToProgramStart(*store);
    // Every conditional record: option-2 segments, a spring, cyclic loads,
    // distributed loads, p-multipliers, two layers, a broken description.
    ModelStore& s = *store;
    s.TitleBlock.Description = "two\r\nlines";
    s.NewSection.Kind = 4;
    s.Legacy.BendingStiffnessSegmentOption = 2;
    s.Legacy.BendingStiffnessSegmentCount = 2;
    s.Legacy.CurrentPileHeadCondition = 2;
    s.ModelLoadType = 0;
    s.Legacy.DistributedLoadOption = 2;
    s.Site.GroupEffectOption = 0;
    s.Layers.Count = 2;
    s.Layers(2).MaterialSet = 3;
    seed = TextOf(s);
    *second = s;
  }
};

void ReadOnce(Stores& s, std::string_view text) {
  TextProjectData data;
  std::string reason;
  if (!ParseTextProjectText(text, data, reason)) {
    if (reason.empty()) std::abort();
  } else {
    ApplyTextProjectData(data, *s.store);
    const std::string written = TextOf(*s.store);
    TextProjectData again;
    if (!ParseTextProjectText(written, again, reason)) std::abort();
    ApplyTextProjectData(again, *s.second);
    if (TextOf(*s.second) != written) std::abort();
  }
  CompareTextProjectWithModel(text, *s.store);
  CompareProjectFileBytesWithModel(
      std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(text.data()), text.size()), *s.store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Stores stores;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  ReadOnce(stores, input);
  if (size >= 2) {
    std::string laid = stores.seed;
    const std::size_t at = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % laid.size();
    const std::size_t n = size - 2 < laid.size() - at ? size - 2 : laid.size() - at;
    std::memcpy(laid.data() + at, data + 2, n);
    ReadOnce(stores, laid);
    laid.resize(at + n);
    ReadOnce(stores, laid);
  }
  return 0;
}
