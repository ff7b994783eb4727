// quelmar-corpus-generate: writes the projects of the solver's regression
// set into a folder as NAME.kvx, with features.tsv naming what each
// exercises. Every project is checked as a run checks it; one the program
// would refuse stops the generator with its reason.
//
//   quelmar-corpus-generate [--seed N] [--count N] FOLDER
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "corpus_generator.h"

using namespace quelmar::corpus;

int main(int argc, char** argv) {
  std::uint64_t seed = kCorpusSeed;
  int count = kCorpusSize;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--count" && i + 1 < argc)
      count = std::atoi(argv[++i]);
    else
      folder = arg;
  }
  if (folder.empty() || count < 1 || count > kCorpusSize) {
    std::fprintf(stderr, "usage: quelmar-corpus-generate [--seed N] [--count 1..%d] FOLDER\n",
                 kCorpusSize);
    return 2;
  }
  std::filesystem::create_directories(folder);
  std::ofstream features(std::filesystem::path(folder) / "features.tsv");
  int refused = 0;
  for (int index = 0; index < count; ++index) {
    CorpusProject project;
    const std::string refusal = WriteCorpusProject(folder, seed, index, &project);
    if (!refusal.empty()) {
      std::fprintf(stderr, "%s: %s\n", project.Name.c_str(), refusal.c_str());
      ++refused;
      continue;
    }
    features << project.Name;
    for (const std::string& f : project.Features) features << '\t' << f;
    features << '\n';
  }
  return refused == 0 ? 0 : 1;
}
