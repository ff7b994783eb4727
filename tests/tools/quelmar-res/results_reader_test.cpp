// The helper's reader of the results text file: the layout read whole, and
// every fault found at its line with nothing taken from the file.
#include "results_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/quelmar-res/results_text_fixture.h"

namespace quelmar {
namespace {

// Gives the reader whole results texts and checks either every part of what it returns or the line
// and reason of its refusal. The good texts come from the fixture, from golden files and from a
// file built here at the limits of 100 load cases and 301 nodes. For the faults, the small text is
// split here into lines, one edit is made to a fresh copy, and the lines are joined again before
// reading. Text after the last CR LF is dropped by the split, so a text ending in CR LF gives no
// empty last line.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

TEST(ResultsReader, ReadsTheHeaderLabelsHeadingsAndEveryValue) {
  for (bool english : {false, true}) {
    ResultsReadOutcome r = ReadResultsText(SmallResultsText(english));
    ASSERT_TRUE(r.ok) << r.line << ": " << r.reason;
    const ResultsFileContents& c = r.contents;
    EXPECT_EQ(c.header[0], "Wharf pile \xC3\xA9tude");  // CP1252 0xE9 as UTF-8
    EXPECT_EQ(c.header[5], "Berth 4 & 5 <north>");
    EXPECT_EQ(c.header[8], "Quelmar Analysis Results");
    EXPECT_EQ(c.unitSystem, english ? 2 : 1);
    EXPECT_EQ(c.caseLabels, (std::vector<std::string>{"Load Case 1", "Load Case 2"}));
    ASSERT_EQ(c.cases.size(), 2u);
    EXPECT_EQ(c.cases[0].headings[0], "Node");
    EXPECT_EQ(c.cases[1].headings[9], english ? "SigmaV (lbf/ft\xC2\xB2)" : "SigmaV (kPa)");
    EXPECT_EQ(c.cases[1].headings[12], "Rot (rad)");
    for (int n = 1; n <= 2; ++n) {
      ASSERT_EQ(c.cases[n - 1].caseNumber, n);
      ASSERT_EQ(c.cases[n - 1].rows.size(), 3u);
      for (int j = 1; j <= 3; ++j) {
        // Column 1 holds the node number itself, so the comparison with the fixture's values
        // starts at column 2. Cases, nodes and columns count from 1 there and from 0 in the
        // vectors.
        EXPECT_EQ(c.cases[n - 1].rows[j - 1][0], j);
        for (int col = 2; col <= 13; ++col)
          EXPECT_DOUBLE_EQ(c.cases[n - 1].rows[j - 1][col - 1], SmallResultsValue(n, j, col));
      }
    }
  }
}

TEST(ResultsReader, AFileWithoutLoadCasesAndOneWithLineFeedsAlone) {
  ResultsReadOutcome none = ReadResultsText(NoLoadCaseResultsText());
  ASSERT_TRUE(none.ok) << none.reason;
  EXPECT_TRUE(none.contents.cases.empty());

  std::string lf;
  for (const std::string& line : SplitCrLf(SmallResultsText(false))) lf += line + "\n";
  ResultsReadOutcome r = ReadResultsText(lf);
  ASSERT_TRUE(r.ok) << r.reason;
  // The last column of the last node row: it comes out right only if every line before it was
  // split properly at a bare line feed.
  EXPECT_EQ(r.contents.cases[1].rows[2][12], SmallResultsValue(2, 3, 13));
}

// The results files the program's own writer gives (its golden files).
TEST(ResultsReader, ReadsTheProgramsResultsFiles) {
  struct Case {
    const char* file;
    std::size_t cases;
    const char* stressHeading;
  };
  const Case cases[] = {{"results_si.Out", 2, "SigmaV (kPa)"},
                        {"results_english.Out", 2, "SigmaV (lbf/ft\xC2\xB2)"},
                        {"results_no_load_case.Out", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(std::string(QUELMAR_TEST_DATA) + "/reports/" + c.file, std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ResultsReadOutcome r = ReadResultsText(bytes);
    ASSERT_TRUE(r.ok) << r.line << ": " << r.reason;
    EXPECT_EQ(r.contents.header[8], "Quelmar Analysis Results");
    ASSERT_EQ(r.contents.cases.size(), c.cases);
    // Without load cases there is no first case to index, so the empty heading in that table row
    // is never compared.
    if (c.cases > 0) {
      EXPECT_EQ(r.contents.cases[0].headings[9], c.stressHeading);
    }
  }
}

TEST(ResultsReader, EveryFaultIsFoundAtItsLine) {
  // Lines of the small file: 1-9 header, 10 counts, 11-12 labels, 13 count
  // line of case 1, 14 headings, 15-17 nodes, 18-22 case 2.
  using Edit = std::function<void(std::vector<std::string>&)>;
  // Line numbers count from 1, as the reader reports them. The edit copies its arguments because
  // it runs long after this call has returned.
  auto set = [](int line, std::string text) -> Edit {
    return [=](std::vector<std::string>& l) { l[line - 1] = text; };
  };
  // Overwrites one 20-character column and leaves the line's length alone, so the reader meets the
  // intended fault and not a wrong length. Column 3, for example, starts at offset 40. The text
  // may have at most 20 characters, since the unsigned subtraction for the padding would wrap
  // around beyond that.
  auto field = [](int line, int column, std::string text) -> Edit {
    return [=](std::vector<std::string>& l) {
      std::string padded = text + std::string(20 - text.size(), ' ');
      l[line - 1].replace(static_cast<std::size_t>(column - 1) * 20, 20, padded);
    };
  };
  struct Case {
    const char* what;
    Edit edit;
    // Where the reader must report the fault, which may be after the edited line.
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"marker", set(9, "Quelmar Results"), 9, "not a Quelmar results file"},
      {"too many cases", set(10, "101 1   "), 10, "the load case count is not 0 to 100"},
      {"negative cases", set(10, "-1  1   "), 10, "the load case count is not 0 to 100"},
      {"count not whole", set(10, "2x  1   "), 10, "two whole numbers expected"},
      {"count blank", set(10, "    1   "), 10, "two whole numbers expected"},
      {"third count", set(10, "2   1   7"), 10, "more than two counts on the line"},
      {"label", set(11, "Load Case 2"), 11, "\"Load Case 1\" expected"},
      {"case order", set(13, "2   3   "), 13, "load case 1 expected"},
      {"too many nodes", set(13, "1   302 "), 13, "the node count is not 1 to 301"},
      {"no node", set(13, "1   0   "), 13, "the node count is not 1 to 301"},
      {"heading blank", field(14, 5, ""), 14, "a heading is missing"},
      {"first heading", field(19, 1, "Nodes"), 19, "\"Node\" heading expected"},
      {"node order", field(15, 1, "2"), 15, "node 1 expected"},
      {"node not whole", field(16, 1, "2.0"), 16, "node 2 expected"},
      {"letter in a value", field(16, 3, "1.2E+0x"), 16, "column 3 is not a number"},
      {"overflow stars", field(16, 13, "***************"), 16, "column 13 is not a number"},
      {"not a number", field(16, 7, "NaN"), 16, "column 7 is not a number"},
      {"infinity", field(21, 7, "inf"), 21, "column 7 is not a number"},
      {"two numbers", field(16, 2, "1.0 2.0"), 16, "column 2 is not a number"},
      {"value blank", field(22, 9, ""), 22, "column 9 is not a number"},
      {"row too long", [](auto& l) { l[15] += "x"; }, 16, "the line is too long"},
      {"header too long", set(6, std::string(5000, 'a')), 6, "the line is too long"},
      {"fewer rows than counted", set(13, "1   4   "), 18, "node 4 expected"},
      {"cut short", [](auto& l) { l.resize(20); }, 21, "the file ends early"},
      {"nothing", [](auto& l) { l.clear(); }, 1, "the file ends early"},
      {"text after the end", [](auto& l) { l.push_back("junk"); }, 23,
       "text after the last load case"},
  };
  const std::vector<std::string> good = SplitCrLf(SmallResultsText(true));
  // The line numbers in the table hold only for this layout, and the edits index the vector
  // without checking, so any other length ends the test here.
  ASSERT_EQ(good.size(), 22u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one edit never carries over into the next.
    std::vector<std::string> lines = good;
    c.edit(lines);
    ResultsReadOutcome r = ReadResultsText(CrLfLines(lines));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_TRUE(r.contents.cases.empty());
    EXPECT_TRUE(r.contents.header[0].empty());
  }
  // One byte above the limit. The text is blank and would fail in other ways too, so the reason
  // shows that the size is checked first.
  ResultsReadOutcome huge = ReadResultsText(std::string(kResultsMaxFileBytes + 1, ' '));
  EXPECT_FALSE(huge.ok);
  EXPECT_EQ(huge.reason, "the file is too large");
}

// Both counts stand at the highest values the reader accepts, giving 10 + 100 + 100 × 303 = 30410
// lines. This also guards the limit on file size, which must leave room for the largest valid
// file.
TEST(ResultsReader, TheLargestFileReadsWhole) {
  std::ostringstream text;
  std::vector<std::string> lines = {
      "T", "J", "E", "C", "D", "", "P", "F", "Quelmar Analysis Results", "100 1   "};
  for (int n = 1; n <= 100; ++n) lines.push_back("Load Case " + std::to_string(n));
  std::vector<std::string> headings = {"Node", "Y",  "D",  "BM", "SF", "SR",       "Pu",
                                       "Ks",   "EI", "S1", "S2", "S3", "Rot (rad)"};
  for (int n = 1; n <= 100; ++n) {
    std::string counts = std::to_string(n);
    // Pads the case number to the four characters of a count field: 7 becomes "7   " and 100
    // becomes "100 ", so the node count starts at the fifth character in each case.
    counts.resize(4, ' ');
    lines.push_back(counts + "301 ");
    lines.push_back(Columns(headings));
    for (int j = 1; j <= 301; ++j) {
      std::vector<std::string> row = {std::to_string(j)};
      for (int c = 2; c <= 13; ++c) row.push_back("-1.25000E-03");
      lines.push_back(Columns(row));
    }
  }
  ResultsReadOutcome r = ReadResultsText(CrLfLines(lines));
  ASSERT_TRUE(r.ok) << r.line << ": " << r.reason;
  EXPECT_EQ(r.contents.cases.size(), 100u);
  EXPECT_EQ(r.contents.cases[99].rows.size(), 301u);
  EXPECT_EQ(r.contents.cases[99].rows[300][0], 301);
  // Exact equality is right here, because the text and the literal denote the same decimal number
  // and so round to the same double.
  EXPECT_EQ(r.contents.cases[99].rows[300][12], -1.25e-3);
}

}  // namespace
}  // namespace quelmar
