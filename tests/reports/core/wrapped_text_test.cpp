// Wrapping a free text into report lines.
#include "reports/core/wrapped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

// Runs the wrapping on a fresh record writer and compares the lines it produced with a table of
// edge cases. The writer's bytes are cut at CR LF, so the expected lines include the indentation
// and, on the first line, the label. An empty list therefore means that nothing was written, while
// a line of blanks alone is still a line.
std::vector<std::string> Wrap(const std::string& label, const std::string& text, int width) {
  RecordWriter out;
  WriteWrappedText(out, label, text, width);
  std::vector<std::string> lines;
  const std::string& bytes = out.Bytes();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

const std::string kB = "     ";  // the report's indentation

TEST(WriteWrappedText, EdgeCases) {
  const std::string x95(95, 'x');
  // 1995 letters and the 5 characters of " bcde" fill exactly 2000, so "IGNORED" begins at the
  // first character past the limit.
  const std::string long2000 = std::string(1995, 'a') + " bcde" + "IGNORED";
  // The break is sought inside the window only. With width 9 the window of "abcd efgh ij" is "abcd
  // efgh"; the blank right after it is not seen, so the line breaks at the blank after "abcd". At
  // a break one blank is dropped: "ab", 8 blanks and "cd" at width 4 therefore give a line of
  // indentation alone in between.
  struct Case {
    const char* name;
    std::string label;
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"blank text", "Description: ", "      ", 90, {}},
      {"fits one line",
       "Description: ",
       "Pile at berth 4",
       90,
       {kB + "Description: Pile at berth 4"}},
      {"word wider than the width",
       "Description: ",
       x95,
       90,
       {kB + "Description: " + std::string(90, 'x'), kB + "xxxxx"}},
      {"blank just past the window is not looked at",
       "L:",
       "abcd efgh ij",
       9,
       {kB + "L: abcd", kB + "efgh ij"}},
      {"several blanks at a break",
       "L:",
       "abcd  efgh ij",
       5,
       {kB + "L: abcd", kB + "efgh", kB + "ij"}},
      {"blanks longer than the width",
       "L:",
       "ab" + std::string(8, ' ') + "cd",
       4,
       {kB + "L: ab", kB, kB + "cd"}},
      {"text beyond 2000 characters is ignored",
       "L:",
       long2000,
       2000,
       {kB + "L: " + std::string(1995, 'a') + " bcde"}},
      {"the width counts text positions only",
       "A long label:",
       "one two three",
       7,
       {kB + "A long label: one", kB + "two", kB + "three"}},
      {"a width below 1 writes nothing", "L:", "text", 0, {}},
      {"width 1 puts one character on a line",
       "L:",
       "ab c",
       1,
       {kB + "L: a", kB + "b", kB, kB + "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wrap(c.label, c.text, c.width), c.lines) << c.name;
  }
}

}  // namespace
}  // namespace quelmar
