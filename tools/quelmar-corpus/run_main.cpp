// quelmar-corpus-run: runs one project as "Run Analysis" does (on a copy in
// a temporary folder) and prints its record (corpus_record.h).
//
//   quelmar-corpus-run PROJECT.kvx
#include <cstdio>

#include "corpus_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quelmar-corpus-run PROJECT.kvx\n");
    return 2;
  }
  const std::string record = quelmar::corpus::RunCorpusProject(argv[1]);
  std::fwrite(record.data(), 1, record.size(), stdout);
  return 0;
}
