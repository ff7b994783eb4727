// Soundings from text files: line splitting, the preview, the parse of the
// data lines with its refusals, the unit conversion and the name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cpt/cpt_text_import.h"
#include "model/codes.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(QUELMAR_TEST_DATA) + "/cpt/" + name;
}

std::vector<std::string> FixtureLines(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(ReadCptFileBytes(Fixture(name), bytes).Ok()) << name;
  return SplitCptFileLines(bytes);
}

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

// Whether a line starts with a number (a data line, not a heading).
bool IsNumberLine(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  return start != std::string::npos && std::isdigit(static_cast<unsigned char>(line[start]));
}

CptImportResult Parse(const std::vector<std::string>& lines, int firstLine, int system = kUnitsSI) {
  CptImportChoices c = DefaultCptImportChoices(system);
  c.FirstLine = firstLine;
  return ParseCptLines(lines, c, ComputeCptImportFactors(system, Units(system), c));
}

TEST(CptTextImportTest, SplitsLinesOfEveryEnding) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\xEF\xBB\xBF"
       "a\r\n",
       {"a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCptFileLines(c.bytes), c.lines) << c.bytes;
}

TEST(CptTextImportTest, PreviewShowsSeparatorsAsBlanksAndCutsAt256) {
  EXPECT_EQ(CptPreviewText("1.0;2.0,3\t4  "), "1.0 2.0 3 4");
  EXPECT_EQ(CptPreviewText("\"1\",\"2\""), "\"1\" \"2\"");  // quotes show
  EXPECT_EQ(CptPreviewText(std::string(300, 'x')).size(), 256u);
}

// Every separator style, headers, a BOM and CR LF, quotes, trailing blank
// lines and lines of depth and qc only give the same readings.
TEST(CptTextImportTest, FixturesGiveTheirReadings) {
  struct Case {
    const char* file;
    int firstLine;
    double fs2;  // kPa, of the second reading
  } cases[] = {
      {"blanks.txt", 2, 3200.0},  {"tabs.txt", 2, 3200.0},
      {"commas.csv", 2, 3200.0},  {"semicolons.txt", 2, 3200.0},
      {"quoted.csv", 2, 3200.0},  {"crlf_bom.txt", 2, 3200.0},
      {"headers.txt", 4, 3200.0}, {"trailing_blanks.txt", 2, 3200.0},
      {"cr_only.txt", 3, 3200.0}, {"depth_qc_only.txt", 2, 0.0},
  };
  for (const Case& c : cases) {
    const CptImportResult r = Parse(FixtureLines(c.file), c.firstLine);
    ASSERT_TRUE(r.Status.Ok()) << c.file << ": " << r.Status.Message;
    const CptImportedReadings& x = r.Readings;
    ASSERT_EQ(x.Count(), 2) << c.file;
    EXPECT_EQ(x.Depth[0], 0.5) << c.file;
    EXPECT_EQ(x.Depth[1], 1.0) << c.file;
    EXPECT_EQ(x.Qc[1], 13.0) << c.file;
    EXPECT_EQ(x.Fs[1], c.fs2) << c.file;  // MPa read, kPa stored
  }
}

// Refusals naming their line and the rule it breaks, with no readings kept.
TEST(CptTextImportTest, RefusalsNameTheLine) {
  struct Case {
    const char* file;  // nullptr: the lines below
    std::vector<std::string> lines;
    int firstLine;
    int line;
    std::string says;
    int depthColumn = 1;
  } cases[] = {
      {"bad_token.txt", {}, 2, 3, "Column 3 (fs) holds 45kPa: the character \"k\""},
      {"decimal_commas.txt", {}, 2, 2, "not all separated alike"},  // commas and semicolons
      {"decreasing_depth.txt",
       {},
       2,
       4,
       "Column 1 (depth) holds 0.9, less than the depth 1.0 of line 3 before it: depths must "
       "increase down the file"},
      {"headers.txt", {}, 3, 3, "title or a heading"},  // a header below the first data line
      {"blanks.txt", {}, 1, 1, "title or a heading"},   // the heading line as data
      // The depth before is that of the last reading, blank lines between.
      {nullptr,
       {"Depth qc fs u2", "2.50 12.5 3.1 45", "", "2.5 12.6 3.1 45", "", "2.499 13 3 4"},
       2,
       6,
       "holds 2.499, less than the depth 2.5 of line 4 before it"},
      {nullptr,
       {"Depth qc fs u2", "0.5 12.5 3.1 45", "1.0"},
       2,
       3,
       "Column 2 (qc) is missing: the line holds 1 number. Every reading needs a depth and a qc"},
      {nullptr,
       {"qc fs depth", "12.5 3.1 0.5", "12.6 3.2"},
       2,
       3,
       "Column 3 (depth) is missing: the line holds 2 numbers.",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file != nullptr ? c.file : c.lines.back());
    CptImportChoices ch = DefaultCptImportChoices(kUnitsSI);
    ch.FirstLine = c.firstLine;
    if (c.depthColumn != 1) {
      ch.DepthColumn = c.depthColumn;
      ch.QcColumn = 1;
      ch.FsColumn = 2;
      ch.U2Column = 4;
    }
    const CptImportResult r = ParseCptLines(c.file != nullptr ? FixtureLines(c.file) : c.lines, ch,
                                            ComputeCptImportFactors(kUnitsSI, Units(kUnitsSI), ch));
    EXPECT_FALSE(r.Status.Ok());
    EXPECT_EQ(r.FailingLine, c.line);
    EXPECT_EQ(r.Readings.Count(), 0);
    EXPECT_NE(r.Status.Message.find("at the line of " + std::to_string(c.line) + " "),
              std::string::npos)
        << r.Status.Message;
    EXPECT_NE(r.Status.Message.find(c.says), std::string::npos) << r.Status.Message;
  }
}

// A data line of the four default columns (depth, qc, fs, u2 in m, MPa,
// MPa, MPa) below a heading and one good line; the line under test is line 3.
std::vector<std::string> WithThirdLine(const std::string& third) {
  return {"Depth qc fs u2", "0.5 12.5 3.1 45", third};
}

// Readings that the project could not keep, or that a run would refuse:
// refused at their line, naming the column and the number as written, and
// nothing is kept.
TEST(CptTextImportTest, ReadingsNoProjectCanKeepAreRefusedNamingLineColumnAndValue) {
  const std::string longZero = "0." + std::string(5000, '0') + "1";
  struct Case {
    std::string line;
    int fsUnit;  // 1 MPa, 2 kPa
    std::string says;
  } cases[] = {
      {"1.0 13.0 1e306 46", 1, "Column 3 (fs) holds 1e306: in kPa it is not a finite number"},
      {"1.0 13.0 3.2 1.7976931348623157e308", 1,
       "Column 4 (u2) holds 1.7976931348623157e308: in kPa it is not a finite"},
      {"1.0 13.0 3.2 1.7976931348623157e308", 2,
       "Column 4 (u2) holds 1.7976931348623157e308: it is 1.79769e+308 kPa, and the pore "
       "pressure must lie between -1e+30 kPa and 1e+30 kPa."},
      {"1.0 13.0 1e-400 46", 1, "Column 3 (fs) holds 1e-400: in kPa it is too small"},
      {"1.0 13.0 3.2 1e-310", 2, "Column 4 (u2) holds 1e-310: in kPa it is too small"},
      {"1.0 " + longZero + " 3.2 46", 1, "Column 2 (qc) holds 0.000"},
      {"1.0 1e308 3.2 46", 1,
       "Column 2 (qc) holds 1e308: it is 1e+308 MPa, and the cone resistance must lie between "
       "0 MPa and 1e+30 MPa."},
      {"1.0 -0.5 3.2 46", 1, "Column 2 (qc) holds -0.5: it is -0.5 MPa"},
      {"1e300 13.0 3.2 46", 1,
       "Column 1 (depth) holds 1e300: it is 1e+300 m, and a depth must lie between -100000 m "
       "and 100000 m."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    CptImportChoices ch = DefaultCptImportChoices(kUnitsSI);
    ch.FirstLine = 2;
    ch.FsUnit = ch.U2Unit = c.fsUnit;
    const CptImportResult r = ParseCptLines(WithThirdLine(c.line), ch,
                                            ComputeCptImportFactors(kUnitsSI, Units(kUnitsSI), ch));
    EXPECT_FALSE(r.Status.Ok());
    EXPECT_EQ(r.FailingLine, 3);
    EXPECT_EQ(r.Readings.Count(), 0);
    EXPECT_NE(r.Status.Message.find("at the line of 3 "), std::string::npos) << r.Status.Message;
    EXPECT_NE(r.Status.Message.find(c.says), std::string::npos) << r.Status.Message;
  }
  // At the bounds, and zero written as zero, the readings are kept.
  const CptImportResult kept =
      Parse({"x", "0 0.0 0.000 -0", "1.0 1e30 1e26 -1e26", "100000 1e-300 1e-300 0"}, 2);
  ASSERT_TRUE(kept.Status.Ok()) << kept.Status.Message;
  ASSERT_EQ(kept.Readings.Count(), 3);
  EXPECT_EQ(kept.Readings.Qc[1], 1e30);
  EXPECT_EQ(kept.Readings.Fs[1], 1e26 * 1000.0);
  EXPECT_EQ(kept.Readings.Qc[2], 1e-300);
  EXPECT_EQ(kept.Readings.Depth[2], 1e5);
}

// Numbers separated one way on one line and another way on the same line
// are a decimal comma or a thousands blank: refused showing the line.
// Lines whose separators agree, however mixed with blanks, are read.
TEST(CptTextImportTest, DecimalCommasAndDigitGroupsAreRefusedShowingTheLine) {
  struct Case {
    std::vector<std::string> lines;
    int line;  // 0: read
    const char* shown;
  } cases[] = {
      {{"Depth qc fs u2", "0,10\t0,810\t25,0\t3,5"}, 2, "[0 10 0 810 25 0 3 5]"},
      {{"Depth qc fs u2", "0,10 0,810 25,0 3,5"}, 2, "[0 10 0 810 25 0 3 5]"},
      {{"Depth qc fs u2", "0.05\t1.2\t20.0\t3.0", "0.10\t1 250\t25.0\t3.5"},
       3,
       "[0.10 1 250 25.0 3.5]"},
      {{"Depth qc fs u2", "0.10  1 250  25.0  3.5"}, 2, "[0.10  1 250  25.0  3.5]"},
      {{"Depth qc fs u2", "0.05 1.2 20.0 3.0", "0.10 1 250 25.0 3.5"}, 3, "[0.10 1 250 25.0 3.5]"},
      {{"Depth qc fs u2", "0.05;1.2;20.0;3.0", "0.10;1 250;25.0;3.5"}, 3, "[0.10 1 250 25.0 3.5]"},
      {{"Depth qc fs u2", "12.5, 3.1, 45, 120", "13.5,3.1,  45 ,120"}, 0, ""},
      {{"Depth qc fs u2", "\"0.5\",\"12.5\",\"3.1\",\"45\""}, 0, ""},
      {{"Depth qc fs u2", "0.05 2 100 20.0", "0.10 1 250 25.0"}, 0, ""},
      {{"Depth qc fs u2", "0.05 \t 2\t100 \t20.0"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const CptImportResult r = Parse(c.lines, 2);
    if (c.line == 0) {
      EXPECT_TRUE(r.Status.Ok()) << r.Status.Message;
      continue;
    }
    EXPECT_FALSE(r.Status.Ok());
    EXPECT_EQ(r.FailingLine, c.line);
    EXPECT_EQ(r.Readings.Count(), 0);
    EXPECT_NE(r.Status.Message.find("Line " + std::to_string(c.line) + " --- " + c.shown),
              std::string::npos)
        << r.Status.Message;
    EXPECT_NE(r.Status.Message.find("decimal comma"), std::string::npos) << r.Status.Message;
  }
}

// A quoted field is one field, so a separator inside it can only be part of
// a number (a decimal comma, a digit group): refused, naming the field as
// written. A title read as the first data line holds no number: refused as
// such, pointing at the first data line, whatever separates its words.
TEST(CptTextImportTest, QuotedSplitFieldsAndLinesWithoutNumbersAreRefusedSaying) {
  struct Case {
    std::vector<std::string> lines;
    int firstLine;
    int line;
    std::vector<std::string> says;
  } cases[] = {
      {{"\"Depth\",\"qc\",\"fs\",\"u2\"", "\"0,10\",\"0,81\",\"26,00\",\"0,50\""},
       2,
       2,
       {"Line 2 --- [0 10   0 81   26 00   0 50]", "quoted field \"0,10\"", "decimal comma"}},
      {{"Depth;qc;fs;u2", "\"0.05\";\"1.2\";\"20\";\"3\"", "\"0.10\";\"1 250\";\"25\";\"3\""},
       2,
       3,
       {"quoted field \"1 250\"", "digit groups"}},
      {{"\"0.10\",\"0.81\",\"26.00\",\"0,50"}, 1, 1, {"quoted field \"0,50"}},
      {{"Sounding A, harbour site; cone test", "0.5 12.5 3.1 45"},
       1,
       1,
       {"Line 1 --- [Sounding A  harbour site  cone test]", "holds no number",
        "\"Read the CPT data from the line number:\""}},
      {{"Depth qc fs u2", "0.5 12.5 3.1 45", "End of sounding"}, 2, 3, {"holds no number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const CptImportResult r = Parse(c.lines, c.firstLine);
    EXPECT_FALSE(r.Status.Ok());
    EXPECT_EQ(r.FailingLine, c.line);
    EXPECT_EQ(r.Readings.Count(), 0);
    EXPECT_NE(r.Status.Message.find("at the line of " + std::to_string(c.line) + " "),
              std::string::npos)
        << r.Status.Message;
    for (const std::string& says : c.says)
      EXPECT_NE(r.Status.Message.find(says), std::string::npos) << says << "\n" << r.Status.Message;
  }
  // Quotes around whole numbers, with blanks inside them, are read as before.
  const CptImportResult kept = Parse(
      {"\"Depth\",\"qc\"", "\" 0.5 \",\"12.5\",\"3.1\",\"45\"", "\"1.0\";\"13.0\";\"3.2\";\"46\""},
      2);
  ASSERT_TRUE(kept.Status.Ok()) << kept.Status.Message;
  ASSERT_EQ(kept.Readings.Count(), 2);
  EXPECT_EQ(kept.Readings.Depth[0], 0.5);
  EXPECT_EQ(kept.Readings.Fs[1], 3200.0);
}

// A field left empty between separators would move every later number one
// column to the left, and a character inside a number would split it or
// spoil it: refused naming the line and the column. A title holding digits
// is a title all the same. Empty fields at the end or after every chosen
// column, and NUL bytes that only pad, read as before.
TEST(CptTextImportTest, EmptyFieldsStrayCharactersAndTitlesAreRefusedNamingTheColumn) {
  const std::string nul(1, '\0');
  struct Case {
    std::string line;  // line 2, below "Depth qc fs u2"
    int firstLine;
    const char* says;  // "" when read
    double fs, u2;     // kPa, when read
  } cases[] = {
      {"4.100;1.820;;0.082", 2, "Column 3 is empty", 0, 0},
      {";4.100;1.820;0.05;0.082", 2, "Column 1 is empty", 0, 0},
      {"4.100,,1.820,0.082", 2, "Column 2 is empty", 0, 0},
      {"4.100 ; 1.820 ; ; 0.082", 2, "Column 3 is empty", 0, 0},
      {"\"4.100\",\"1.820\",\"\",\"0.082\"", 2, "Column 3 is empty", 0, 0},
      {"4.100\t1.8" + nul + "20\t0.05\t0.082", 2,
       "Column 2 (qc) holds 1.8?20: the character of code 0 is not part of a number.", 0, 0},
      {"4.100 1.820 0.0" + nul + nul + "5 0.082", 2, "Column 3 (fs) holds 0.0??5", 0, 0},
      {"4.100" + nul + nul + " 1.820 0.082 0.01", 2,
       "Column 1 (depth) holds 4.100??: the character of code 0 is not part of a number.", 0, 0},
      {"4.100 " + nul + "1.820 0.082 0.01", 2,
       "Column 2 (qc) holds ?1.820: the character of code 0 is not part of a number.", 0, 0},
      {"Depth (m)  qc (MPa)  fs (kPa)  u2 (kPa)", 1, "holds no number", 0, 0},
      {"Depth (m)\tqc (MPa)\tfs (kPa)\tu2 (kPa)", 1, "holds no number", 0, 0},
      {"CPT 1\tDepth (m)\tqc (MPa)\tfs (kPa)\tu2 (kPa)", 1, "title or a heading", 0, 0},
      {"Depth 1 qc 2 fs 3 u2 4", 1, "title or a heading", 0, 0},
      {"Sounding 7, 12 Mar 2026, depth in m", 1, "title or a heading", 0, 0},
      {"O.5\t12.5\t3.1\t45", 1, "Column 1 (depth) holds O.5: the character \"O\"", 0, 0},
      {"4.100" + nul + "1.820" + nul + "0.05" + nul + "0.082", 2,
       "the character of code 0 stands between its numbers", 0, 0},
      {"4.100\xC2\xA0"
       "1.820\xC2\xA0"
       "0.05\xC2\xA0"
       "0.082",
       2, "the character of code 160 stands between its numbers", 0, 0},
      {"4.100\xC2\xA0"
       "1.820",
       2, "the character of code 160 stands between its numbers", 0, 0},
      {"4.100\xA0"
       "1.820\xA0"
       "0.05\xA0"
       "0.082",
       2, "the character of code 160 stands between its numbers", 0, 0},
      {"4.100 1.8\xC2\xA0"
       "20 0.05 0.082",
       2, "Column 2 (qc) holds 1.8?20: the character of code 160 is not part of a number.", 0, 0},
      {"4.100;1.820;0.082;", 2, "", 82, 0},
      {"4.100;1.820;;", 2, "", 0, 0},
      {"4.100;1.820;0.082;0.01;;remark", 2, "", 82, 10},
      {"4.100 1.820 0.082 0.01" + nul + nul + nul, 2, "", 82, 10},
      {nul + "4.100 " + nul + " 1.820 0.082 0.01", 2, "", 82, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CptImportResult r =
        Parse(c.firstLine == 1 ? std::vector<std::string>{c.line, "4.1 1.8 0.08 0.01"}
                               : std::vector<std::string>{"Depth qc fs u2", c.line},
              c.firstLine);
    if (*c.says == '\0') {
      ASSERT_TRUE(r.Status.Ok()) << r.Status.Message;
      ASSERT_EQ(r.Readings.Count(), 1);
      EXPECT_EQ(r.Readings.Depth[0], 4.1);
      EXPECT_EQ(r.Readings.Qc[0], 1.82);
      EXPECT_DOUBLE_EQ(r.Readings.Fs[0], c.fs);
      EXPECT_DOUBLE_EQ(r.Readings.U2[0], c.u2);
      continue;
    }
    EXPECT_FALSE(r.Status.Ok());
    EXPECT_EQ(r.Readings.Count(), 0);
    const int line = c.firstLine == 1 ? 1 : 2;
    EXPECT_EQ(r.FailingLine, line);
    EXPECT_NE(r.Status.Message.find("at the line of " + std::to_string(line) + " "),
              std::string::npos)
        << r.Status.Message;
    EXPECT_NE(r.Status.Message.find(c.says), std::string::npos) << r.Status.Message;
    EXPECT_EQ(r.Status.Message.find("decimal comma"), std::string::npos) << r.Status.Message;
    if (std::string(c.says).find("title") != std::string::npos) {
      EXPECT_NE(r.Status.Message.find("Set \"Read the CPT data from the line number:\" to the "
                                      "first line of readings."),
                std::string::npos);
    }
    EXPECT_EQ(r.Status.Message.find('\0'), std::string::npos);
  }
}

// Files of tab-, blank- and comma-separated readings: a value missing inside
// a line (an empty field between tabs, a blank column of a fixed-width file)
// would move every later value one column left; it is refused naming the
// line and the column, also in the last chosen column (u2) before an unused
// one. Columns padded with two tabs and every value present, values missing
// only at a line's end, spreadsheet rows of separators only and numbers of
// a free layout are read, every reading right.
TEST(CptTextImportTest, ValuesMissingInsideALineAreRefusedAndPaddingIsRead) {
  struct Reading {
    double depth, qc, fs, u2;  // m, MPa, kPa, kPa
  };
  struct Case {
    const char* name;
    std::string text;
    int line;          // refused at; 0 when read
    const char* says;  // the refusal's reason
    std::vector<Reading> readings;
  } cases[] = {
      {"tab, fs empty",
       "Depth\tqc\tfs\tu2\n3\t1.7\t0.018\t0.01\n4\t1.8\t\t0.02\n5\t1.9\t0.019\t0.03\n",
       3,
       "Column 3 is empty",
       {}},
      {"tab, qc empty on the first data line",
       "Depth\tqc\tfs\tu2\n2\t\t0.014\t0\n3\t1.7\t0.018\t0.01\n",
       2,
       "Column 2 is empty",
       {}},
      {"tab, u2 empty before an unused column",
       "Depth\tqc\tfs\tu2\tRf\n1.0\t12.5\t0.031\t0.045\t2.5\n2.0\t13.0\t0.032\t\t2.4\n",
       3,
       "Column 4 is empty",
       {}},
      {"two tabs padding, qc empty",
       "Depth\t\tqc\t\tfs\t\tu2\n0.5\t\t12.5\t\t0.031\t\t0.045\n1.0\t\t\t\t0.032\t\t0.046\n",
       3,
       "Column 2 is empty",
       {}},
      {"fixed width, fs column blank",
       "  Depth     qc     fs     u2\n"
       "   1.00  12.50  0.031  0.045\n"
       "   2.00  13.00         0.046\n",
       3,
       "Column 3 is empty",
       {}},
      {"fixed width, u2 column blank before an unused column",
       "   1.00  12.50  0.031  0.045  2.5\n"
       "   2.00  13.00  0.032         2.4\n",
       2,
       "Column 4 is empty",
       {}},
      {"fixed width, fs column blank on every line",
       "  Depth     qc     fs     u2\n"
       "   1.00  12.50         0.045\n"
       "   2.00  13.00         0.046\n",
       2,
       "Column 3 is empty: nothing stands under its heading",
       {}},
      {"tab, u2 empty on every line before an Rf column",
       "Depth (m)\tqc (MPa)\tfs (MPa)\tu2 (MPa)\tRf (%)\n1\t12.5\t0.031\t\t2.5\n2\t13\t0.032\t\t2.4\n",
       2,
       "Column 4 is empty",
       {}},
      {"two blanks, qc empty",
       "Depth  qc  fs  u2\n0.5  12.5  0.031  0.045\n1.0  13.0  0.032  0.046\n"
       "1.5    0.0278  0.036\n",
       4,
       "Column 2 is empty",
       {}},
      {"two blanks, fs empty",
       "Depth  qc  fs  u2\n0.5  12.5  0.031  0.045\n1.0  13.0  0.032  0.046\n1.5  12.0    0.036\n",
       4,
       "Column 3 is empty",
       {}},
      {"tab, fs empty among lines of tabs and of blanks",
       "Depth\tqc\tfs\tu2\n0.5\t12.5\t0.031\t0.045\n1.0 13.0 0.032 0.046\n1.5\t12.0\t\t0.036\n",
       4,
       "Column 3 is empty",
       {}},
      {"tab, fs empty below a line mixing tabs and blanks",
       "Depth\tqc\tfs\tu2\n0.5\t12.5  0.031\t0.045\n1.0\t13.0\t\t0.036\n",
       3,
       "Column 3 is empty",
       {}},
      {"tab, depth empty among lines of tabs and of blanks",
       "0.5\t12.5\t0.031\t0.045\n1.0 13.0 0.032 0.046\n\t12.0\t0.036\t0.04\n",
       3,
       "Column 1 is empty",
       {}},
      {"tab stops, qc empty",
       "Depth\t\tqc\t\tfs\t\tu2\n0.5\t\t12.5\t\t0.031\t\t0.045\n"
       "10.123456\t13.0\t\t0.032\t\t-0.00125\n11.5\t\t\t\t0.033\t\t0.04\n",
       4,
       "Column 2 is empty",
       {}},
      {"comma, u2 empty before an unused column",
       "Depth,qc,fs,u2,Rf\n1.0,12.5,0.031,0.045,2.5\n2.0,13.0,0.032,,2.4\n",
       3,
       "Column 4 is empty",
       {}},
      {"two tabs padding, every value present",
       "Depth\t\tqc\t\tfs\t\tu2\n0.5\t\t12.5\t\t0.031\t\t0.045\n1.0\t\t13.0\t\t0.032\t\t0.046\n"
       "1.5\t\t14.0\t\t0.033\n",
       0,
       "",
       {{0.5, 12.5, 31, 45}, {1.0, 13.0, 32, 46}, {1.5, 14.0, 33, 0}}},
      {"tab stops, a wide value with one tab",
       "Depth\t\tqc\t\tfs\t\tu2\n0.5\t\t12.5\t\t0.031\t\t0.045\n"
       "10.123456\t13.0\t\t0.032\t\t-0.00125\n",
       0,
       "",
       {{0.5, 12.5, 31, 45}, {10.123456, 13.0, 32, -1.25}}},
      {"a heading of single tabs over columns padded with two, no u2",
       "Depth (m)\tqc (MPa)\tfs (MPa)\tu2 (MPa)\n0.5\t\t12.5\t\t0.031\n1.0\t\t13.0\t\t0.032\n",
       0,
       "",
       {{0.5, 12.5, 31, 0}, {1.0, 13.0, 32, 0}}},
      {"a heading of names parted by single blanks, no u2",
       "Depth qc fs u2\n   1.00  12.50  0.031\n   2.00  13.00  0.032\n",
       0,
       "",
       {{1, 12.5, 31, 0}, {2, 13, 32, 0}}},
      {"tab, fs and u2 missing at the end",
       "Depth\tqc\tfs\tu2\n3\t1.7\t0.018\t0.01\n4\t1.8\t\t\n",
       0,
       "",
       {{3, 1.7, 18, 10}, {4, 1.8, 0, 0}}},
      {"fixed width, u2 missing at the end",
       "   1.00  12.50  0.031  0.045\n   2.00  13.00  0.032\n",
       0,
       "",
       {{1, 12.5, 31, 45}, {2, 13, 32, 0}}},
      {"fixed width, a narrower qc, u2 missing at the end",
       "   1.00  12.50  0.031  0.045\n   2.00   3.00  0.032\n",
       0,
       "",
       {{1, 12.5, 31, 45}, {2, 3, 32, 0}}},
      {"aligned left, a wider fs, u2 missing at the end",
       "1.0   12.5  0.031  0.045\n2.0   3.0   0.0315\n",
       0,
       "",
       {{1, 12.5, 31, 45}, {2, 3, 31.5, 0}}},
      {"two tabs padding, a long depth, u2 missing at the end",
       "0.5\t\t12.5\t\t0.031\t\t0.045\n10.0000000000001\t\t13.0\t\t0.032\t\t0.046\n"
       "11.0\t\t14.0\t\t0.033\n",
       0,
       "",
       {{0.5, 12.5, 31, 45}, {10.0000000000001, 13.0, 32, 46}, {11.0, 14.0, 33, 0}}},
      {"tab stops, u2 missing at the end",
       "Depth\t\tqc\t\tfs\t\tu2\n0.5\t\t12.5\t\t0.031\t\t0.045\n"
       "10.123456\t13.0\t\t0.032\t\t-0.00125\n11.5\t\t14.0\t\t0.033\n",
       0,
       "",
       {{0.5, 12.5, 31, 45}, {10.123456, 13.0, 32, -1.25}, {11.5, 14.0, 33, 0}}},
      {"free layout, u2 missing at the end",
       "0.5 1.2 0.031 0.045\n10.125 13.875 0.032\n",
       0,
       "",
       {{0.5, 1.2, 31, 45}, {10.125, 13.875, 32, 0}}},
      {"spreadsheet rows of commas between readings and at the end",
       "Depth,qc,fs,u2\r\n0.5,12.5,0.031,0.045\r\n,,,\r\n1.0,13.0,0.032,0.046\r\n,,,\r\n,,,\r\n",
       0,
       "",
       {{0.5, 12.5, 31, 45}, {1.0, 13.0, 32, 46}}},
      {"rows of semicolons, tabs and blanks",
       "Depth;qc;fs;u2\n0.5;12.5;0.031;0.045\n;;;\n\t\t\t\n1.0;13.0;0.032;0.046\n  ;  ; \n",
       0,
       "",
       {{0.5, 12.5, 31, 45}, {1.0, 13.0, 32, 46}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = SplitCptFileLines(c.text);
    const int first = IsNumberLine(lines.front()) ? 1 : 2;
    const CptImportResult r = Parse(lines, first);
    if (c.line != 0) {
      EXPECT_FALSE(r.Status.Ok());
      EXPECT_EQ(r.FailingLine, c.line);
      EXPECT_EQ(r.Readings.Count(), 0);
      EXPECT_NE(r.Status.Message.find("at the line of " + std::to_string(c.line) + " "),
                std::string::npos)
          << r.Status.Message;
      EXPECT_NE(r.Status.Message.find(c.says), std::string::npos) << r.Status.Message;
      continue;
    }
    ASSERT_TRUE(r.Status.Ok()) << r.Status.Message;
    ASSERT_EQ(r.Readings.Count(), static_cast<int>(c.readings.size()));
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_DOUBLE_EQ(r.Readings.Depth[i], c.readings[i].depth);
      EXPECT_DOUBLE_EQ(r.Readings.Qc[i], c.readings[i].qc);
      EXPECT_DOUBLE_EQ(r.Readings.Fs[i], c.readings[i].fs);  // MPa read, kPa stored
      EXPECT_DOUBLE_EQ(r.Readings.U2[i], c.readings[i].u2);
    }
  }
}

// A depth may repeat (two readings at one depth), never decrease.
TEST(CptTextImportTest, ADepthMayRepeatButNeverDecrease) {
  const CptImportResult r = Parse({"Depth qc fs u2", "0.5 12.5 3.1 45", "1.0 13.0 3.2 46",
                                   "1.0 14.0 3.3 47", "1.5 15.0 3.4 48"},
                                  2, kUnitsEnglish);
  ASSERT_TRUE(r.Status.Ok()) << r.Status.Message;
  ASSERT_EQ(r.Readings.Count(), 4);
  EXPECT_EQ(r.Readings.Depth[1], r.Readings.Depth[2]);
  EXPECT_DOUBLE_EQ(r.Readings.Depth[2], 0.3048);
  EXPECT_NE(r.Readings.Qc[1], r.Readings.Qc[2]);  // both readings kept, in file order
  const CptImportResult down =
      Parse({"Depth qc fs u2", "1.0 13.0 3.2 46", "1.0 14.0 3.3 47", "0.999 15 3 4"}, 2);
  EXPECT_EQ(down.FailingLine, 4);
}

TEST(CptTextImportTest, ColumnsNotChosenAreIgnoredWhateverTheyHold) {
  const std::vector<std::string> lines = {"0.5 x 12.5 y", "1.0 x 13.0 y"};
  CptImportChoices c;
  c.DepthColumn = 1;
  c.QcColumn = 3;
  c.FsColumn = 5;  // missing at the end: 0
  c.U2Column = 6;
  const CptImportResult r = ParseCptLines(lines, c, {});
  ASSERT_TRUE(r.Status.Ok()) << r.Status.Message;
  EXPECT_EQ(r.Readings.Qc[1], 13.0);
  EXPECT_EQ(r.Readings.Fs[1], 0.0);
  c.FsColumn = 2;  // now the text is read
  EXPECT_EQ(ParseCptLines(lines, c, {}).FailingLine, 1);
}

TEST(CptTextImportTest, WholeFileRefusals) {
  const std::vector<std::string> lines = FixtureLines("blanks.txt");
  for (int first : {4, 100001}) {  // past the end of the file
    const CptImportResult r = Parse(lines, first);
    EXPECT_EQ(r.Status.Message, kCptNoDataLineMessage);
    EXPECT_EQ(r.FailingLine, 0);
  }
  EXPECT_EQ(Parse({}, 1).Status.Message, kCptNoDataLineMessage);  // an empty file
}

TEST(CptTextImportTest, TenThousandDataLinesAndNoMore) {
  std::vector<std::string> lines = {"Depth qc fs u2"};
  for (int i = 1; i <= 10000; ++i) lines.push_back(std::to_string(i * 0.01) + " 1.5 10 2");
  const CptImportResult full = Parse(lines, 2);
  ASSERT_TRUE(full.Status.Ok());
  EXPECT_EQ(full.Readings.Count(), 10000);
  lines.push_back("100.01 1.5 10 2");
  const CptImportResult over = Parse(lines, 2);
  EXPECT_EQ(over.Status.Message, kCptTooManyLinesMessage);
  EXPECT_EQ(over.Readings.Count(), 0);
}

TEST(CptTextImportTest, ElevenLinesFromLineTwoGiveTenReadings) {
  std::vector<std::string> lines = {"header"};
  for (int i = 1; i <= 10; ++i) lines.push_back(std::to_string(i) + " 2 3 4");
  const CptImportResult r = Parse(lines, 2);
  ASSERT_TRUE(r.Status.Ok());
  ASSERT_EQ(r.Readings.Count(), 10);
  EXPECT_EQ(r.Readings.Depth[0], 1.0);  // staging row 1 is file line 2
}

TEST(CptTextImportTest, UnitConversions) {
  struct Case {
    int system;
    int qcUnit, fsUnit;
    double qc, fs;              // as in the file
    double storedQc, storedFs;  // MPa, kPa
  } cases[] = {
      {kUnitsSI, 1, 1, 12.5, 0.05, 12.5, 50.0},
      {kUnitsSI, 2, 2, 12500.0, 50.0, 12.5, 50.0},
      {kUnitsEnglish, 2, 1, 100.0, 1.0, 0.689472, 95.7682164},  // qc in psi, fs in tsf
      {kUnitsEnglish, 1, 2, 100.0, 1.0, 9.576, 6.89476},        // qc in tsf, fs in psi
  };
  for (const Case& c : cases) {
    CptImportChoices ch;
    ch.QcUnit = c.qcUnit;
    ch.FsUnit = ch.U2Unit = c.fsUnit;
    const CptImportFactors f = ComputeCptImportFactors(c.system, Units(c.system), ch);
    EXPECT_NEAR(c.qc * f.Qc, c.storedQc, 1e-12 * c.storedQc) << c.system;
    EXPECT_NEAR(c.fs * f.Fs, c.storedFs, 1e-12 * c.storedFs) << c.system;
    EXPECT_EQ(f.U2, f.Fs);
    EXPECT_DOUBLE_EQ(f.Depth, c.system == kUnitsSI ? 1.0 : 0.3048);
  }
  // The menus a unit system starts on: SI all MPa; English qc tsf, fs and u2 psi.
  EXPECT_EQ(DefaultCptImportChoices(kUnitsSI).FsUnit, 1);
  EXPECT_EQ(DefaultCptImportChoices(kUnitsEnglish).FsUnit, 2);
  EXPECT_EQ(CptImportUnitMenusFor(kUnitsEnglish).Fs[1], "psi");
}

TEST(CptTextImportTest, TheLineMessageMatchesItsGoldenFile) {
  std::ifstream in(Fixture("import_message_line3.txt"), std::ios::binary);
  std::stringstream golden;
  golden << in.rdbuf();
  const CptImportResult r = Parse(FixtureLines("bad_token.txt"), 2);
  EXPECT_EQ(r.Status.Message, golden.str());
  EXPECT_EQ(CptImportLineMessage(12345, "  a  ").find("Line 12345 --- [a]") != std::string::npos,
            true);
}

TEST(CptTextImportTest, NamesFromPaths) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\data\\site 7\\CPT-03.txt", "CPT-03"},
      {"/home/eng/cpt/CPT-04.gef  ", "CPT-04"},
      {"/data/probe.cpt.dat", "probe.cpt"},
      {"/data/CPT5.json", "CPT5"},
      {"/data/NOSUFFIX", "NOSUFFIX"},
      {"C:/mixed\\dir/c.1", "c"},
  };
  for (const Case& c : cases) EXPECT_EQ(CptSoundingNameFromPath(c.path), c.name) << c.path;
}

TEST(CptTextImportTest, AnUnreadableFileIsNamedWithItsReason) {
  std::string bytes = "left";
  const CptStatus s = ReadCptFileBytes(Fixture("no-such-file.txt"), bytes);
  EXPECT_FALSE(s.Ok());
  EXPECT_NE(s.Message.find("no-such-file.txt"), std::string::npos);
  EXPECT_NE(s.Message.find("No such file"), std::string::npos);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace quelmar
