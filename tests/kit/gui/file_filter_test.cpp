// The file chooser's filters: parsing, matching without regard to case, and
// the extension a typed name gets.
#include <gtest/gtest.h>

#include "kit/gui/file_filter.h"

namespace quelmar::kit {
namespace {

TEST(FileFilter, ParsesDescriptionsAndPatterns) {
  auto f = ParseFileFilter("Quelmar file (*.kvx)|*.kvx|Text (*.txt;*.csv)|*.txt; *.csv|Dangling");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].description, "Quelmar file (*.kvx)");
  EXPECT_EQ(f[0].patterns, (std::vector<std::string>{"*.kvx"}));
  EXPECT_EQ(f[1].patterns, (std::vector<std::string>{"*.txt", "*.csv"}));
  EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(FileFilter, PatternsMatchWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"pile.kvx", "*.kvx", true}, {"PILE.KVX", "*.kvx", true},
      {"pile.Kvx", "*.KVX", true}, {"pile.kvxx", "*.kvx", false},
      {"pile.kv", "*.kvx", false}, {"a.b.kvx", "*.kvx", true},
      {"x1.csv", "x?.csv", true},  {"x12.csv", "x?.csv", false},
      {"anything", "*", true},     {"", "*", true},
      {"abc", "a*b*c", true},      {"acb", "a*b*c", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
  EXPECT_EQ(CaseFreePattern("*.kvx"), "*.[kK][vV][xX]");
  EXPECT_EQ(CaseFreePattern("*.CSV"), "*.[cC][sS][vV]");
}

TEST(FileFilter, TypedNamesGetTheFiltersExtension) {
  FileFilter kvx{"Quelmar file", {"*.kvx"}};
  FileFilter any{"All", {"*.*"}};
  EXPECT_EQ(FilterExtension(kvx), ".kvx");
  EXPECT_EQ(FilterExtension(any), "");
  EXPECT_EQ(WithFilterExtension("/home/u/pile", kvx), "/home/u/pile.kvx");
  EXPECT_EQ(WithFilterExtension("/home/u/pile.dat", kvx), "/home/u/pile.dat");
  EXPECT_EQ(WithFilterExtension("/home/u.v/pile", kvx), "/home/u.v/pile.kvx");  // a dotted folder
  EXPECT_EQ(WithFilterExtension("C:\\data\\pile", kvx), "C:\\data\\pile.kvx");
  EXPECT_EQ(WithFilterExtension("/home/u/pile", any), "/home/u/pile");
}

}  // namespace
}  // namespace quelmar::kit
