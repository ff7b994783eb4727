// The regression set: every project is one the program takes (its file
// opens, and the checks of every run it asks for pass), the set covers
// every feature it is made for, and a seed gives the same files every time.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "corpus_generator.h"
#include "model/project_file.h"

namespace quelmar::corpus {
namespace {

// Builds projects of the set into a ModelStore and checks what the store then holds. Every build
// goes into the same store, so each check has to come before the next build. The first test
// gathers the features of all projects and compares them with a wanted list, while the second
// compares encoded bytes.
TEST(CorpusSetTest, EveryProjectIsTakenAndEveryFeatureIsCovered) {
  auto store = std::make_unique<ModelStore>();
  std::set<std::string> features;
  for (int index = 0; index < kCorpusSize; ++index) {
    const CorpusProject project = BuildCorpusProject(*store, kCorpusSeed, index);
    EXPECT_EQ(CorpusProjectRefusal(*store), "") << project.Name;
    features.insert(project.Features.begin(), project.Features.end());
  }
  // Names must match the generator's feature strings exactly. A feature in this list that no
  // project has fails the test, while an extra one in the projects goes unnoticed.
  std::vector<std::string> wanted = {"section:elastic",
                                     "section:plastic-moment",
                                     "section:moment-curvature",
                                     "head4-zero",
                                     "head5-zero",
                                     "cyclic",
                                     "point-load",
                                     "line-load",
                                     "movement",
                                     "yielding",
                                     "axial:800",
                                     "axial:8000",
                                     "units:SI",
                                     "units:English",
                                     "special:strength-reduction",
                                     "special:pushover",
                                     "special:length-variation",
                                     "special:pile-head-stiffness"};
  // Model ids 1 to 33 and head conditions 1 to 5 are wanted one by one, so raising either range
  // means the set must cover the new number too.
  for (int id = 1; id <= 33; ++id) wanted.push_back("py:" + std::to_string(id));
  for (int head = 1; head <= 5; ++head) wanted.push_back("head:" + std::to_string(head));
  for (const std::string& feature : wanted) EXPECT_TRUE(features.count(feature)) << feature;
}

TEST(CorpusSetTest, ASeedGivesTheSameFilesEveryTime) {
  auto store = std::make_unique<ModelStore>();
  // A sample from index 0 up to 299, as each index costs three builds.
  for (int index : {0, 57, 123, 201, 299}) {
    BuildCorpusProject(*store, kCorpusSeed, index);
    const std::vector<unsigned char> first = EncodeProjectFile(*store);
    // Building with another seed in between overwrites the store, so the third build matches the
    // first only if nothing left over reaches the file. It also shows that the seed matters.
    BuildCorpusProject(*store, kCorpusSeed + 1, index);
    const std::vector<unsigned char> other = EncodeProjectFile(*store);
    BuildCorpusProject(*store, kCorpusSeed, index);
    EXPECT_EQ(EncodeProjectFile(*store), first) << index;
    EXPECT_NE(other, first) << index;
  }
}

}  // namespace
}  // namespace quelmar::corpus
