// The file chooser's filters: parsing, matching without regard to case, and
// the extension a typed name gets.
#include <gtest/gtest.h>

#include "kit/gui/file_filter.h"

namespace quelmar::kit {
namespace {

// Checks how a filter string becomes descriptions with patterns, how names are matched against
// those patterns, and how a typed name gains an extension. The string alternates description and
// pattern list, split at bars, with semicolons between patterns. A filter's first pattern supplies
// the extension to add, while an extension from any of its patterns, in either case, keeps the
// name as typed.
TEST(FileFilter, ParsesDescriptionsAndPatterns) {
  auto f = ParseFileFilter("Quelmar file (*.kvx)|*.kvx|Text (*.txt;*.csv)|*.txt; *.csv|Dangling");
  // Five pieces make two pairs; the last description has no patterns and is dropped.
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
  // A star may match nothing, so "abc" fits "a*b*c", but a question mark needs exactly one
  // character, so "x12.csv" fails "x?.csv".
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
  // Each letter becomes a lower and upper pair, so a matcher that minds case still accepts both;
  // star and dot stay as they are.
  EXPECT_EQ(CaseFreePattern("*.kvx"), "*.[kK][vV][xX]");
  EXPECT_EQ(CaseFreePattern("*.CSV"), "*.[cC][sS][vV]");
}

TEST(FileFilter, TypedNamesGetTheFiltersExtension) {
  const FileFilter kvx{"Quelmar file", {"*.kvx"}};
  const FileFilter any{"All", {"*.*"}};
  const FileFilter text{"Text", {"*.txt", "*.CSV"}};
  EXPECT_EQ(FilterExtension(kvx), ".kvx");
  // The extension of "*.*" is itself a wildcard, so there is nothing to add and names under this
  // filter stay as typed.
  EXPECT_EQ(FilterExtension(any), "");
  EXPECT_EQ(FilterExtension(text), ".txt");
  // Only an extension of the filter's own counts as typed: any other dot
  // is part of the name.
  struct Case {
    const char* typed;
    // Holds a reference, so the filters above must outlive the table.
    const FileFilter& filter;
    const char* chosen;
  } cases[] = {
      {"/home/u/pile", kvx, "/home/u/pile.kvx"},
      {"/home/u/pile.kvx", kvx, "/home/u/pile.kvx"},
      {"/home/u/PILE.KVX", kvx, "/home/u/PILE.KVX"},
      {"/home/u/pier 1.5m", kvx, "/home/u/pier 1.5m.kvx"},
      {"/home/u/pile.dat", kvx, "/home/u/pile.dat.kvx"},
      {"/home/u/pile.kvx.bak", kvx, "/home/u/pile.kvx.bak.kvx"},
      {"/home/u/pilekvx", kvx, "/home/u/pilekvx.kvx"},
      {"/home/u.v/pile", kvx, "/home/u.v/pile.kvx"},  // a dotted folder
      {"C:\\data\\pile", kvx, "C:\\data\\pile.kvx"},
      {"C:\\data.1\\pile", kvx, "C:\\data.1\\pile.kvx"},
      {"/home/u/results.v2", text, "/home/u/results.v2.txt"},
      {"/home/u/results.csv", text, "/home/u/results.csv"},
      {"/home/u/results.Txt", text, "/home/u/results.Txt"},
      {"/home/u/pile", any, "/home/u/pile"},
      {"/home/u/pile.dat", any, "/home/u/pile.dat"},
  };
  // With the text filter, "results.v2" ends in neither .txt nor .csv and gains .txt, while
  // "results.csv" fits the second pattern, "*.CSV", and is left alone.
  for (const Case& c : cases)
    EXPECT_EQ(WithFilterExtension(c.typed, c.filter), c.chosen) << c.typed;
}

}  // namespace
}  // namespace quelmar::kit
