// Writes a seed corpus for kvx_fuzz: the test fixtures of every version
// (built from the published layout) into the folder given as argument.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "model/kvx_bytes.h"

namespace {

// Binary mode keeps the bytes as they are, with no line-end translation. The folder must exist
// already, as ofstream creates no directories.
void Write(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvx_seeds <corpus folder>\n");
    return 2;
  }
  using namespace quelmar::kvx;
  const std::string folder = argv[1];
  const Model rich = RichModel();
  Model bare = rich;
  // The bare model is the rich one without results, run values or soundings, so each version also
  // gets a seed with those parts empty.
  bare.results = 0;
  bare.run = {0, 0, 0, 0};
  bare.soundings.clear();
  int n = 0;
  for (std::string_view v : {kV23, kV231, kV232, kV24, kV25, kV251, kV252, kV253, kV26, kV261, kV263}) {
    // Names carry the place in the list, not the version: kV23 gives rich_0 and kV263 gives
    // rich_10.
    Write(folder, "rich_" + std::to_string(n), LaterFile(rich, v).data);
    Write(folder, "bare_" + std::to_string(n), LaterFile(bare, v).data);
    ++n;
  }
  V20Model old = SampleV20Model();
  Write(folder, "v20_si", V20File(old).data);
  // Changes the model already written as v20_si, so that file must be encoded first.
  old.unitSystem = 2;
  old.sectionCode = 6;
  old.dims = {24, 96, 288, 20736};
  Write(folder, "v20_english", V20File(old).data);
  return 0;
}
