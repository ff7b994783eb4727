// The moment-curvature file import: small files of each shape, the report
// of a bad line, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/pile/core/moment_curvature_import.h"
#include "process_temp_path.h"

namespace quelmar::testing {
namespace {

// Checks the import of moment-curvature pairs from text files in its two steps: a file is read
// into lines, then two chosen columns from a chosen line on become rows. Sample files from the
// test data folder cover the separators and the bad lines, while the limits on lines and pairs use
// data made in the tests. A refused import returns no rows but a message, which is compared with a
// stored report or searched for its key words.
const std::filesystem::path kData = std::filesystem::path(QUELMAR_TEST_DATA) / "moment_curvature";

std::vector<std::string> LinesOf(const char* name) {
  const ImportFileLines read = ReadMomentCurvatureFile(kData / name);
  // EXPECT rather than ASSERT, because a googletest ASSERT cannot be used in a function that
  // returns a value.
  EXPECT_EQ(read.Result, ImportFileLines::Status::kRead) << name;
  return read.Lines;
}

std::string FileText(const char* name) {
  // Opened as binary so that line ends reach the comparison unchanged.
  std::ifstream in(kData / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using Rows = std::vector<std::array<double, 2>>;

TEST(MomentCurvatureImportTest, FilesOfEachShape) {
  struct Case {
    const char* file;
    // The first line to import and the columns for curvature and moment, all counted from 1.
    int first, c1, c2;
    Rows rows;
  };
  const Rows three = {{0, 0}, {0.001, 1000}, {0.01, 1500}};
  const Case cases[] = {
      {"heading_comma.csv", 2, 1, 2, three},  // the blank lines at the end are skipped
      {"tab.txt", 1, 1, 2, three},
      {"semicolon.txt", 1, 1, 2, three},
      {"semicolon.txt", 1, 2, 3, {{0, 9}, {1000, 9}, {1500, 9}}},
      {"tab.txt", 1, 3, 4, {{0, 0}, {0, 0}, {0, 0}}},  // missing numbers count as 0
      {"quoted.txt", 1, 1, 2, {{0, 0}, {0.001, 1000}}},
  };
  for (const Case& c : cases) {
    const ImportOutcome out = ImportMomentCurvatureLines(LinesOf(c.file), c.first, c.c1, c.c2);
    EXPECT_TRUE(out.Ok) << c.file << ": " << out.Message;
    EXPECT_EQ(out.Rows, c.rows) << c.file;
  }
}

TEST(MomentCurvatureImportTest, ABadLineIsReported) {
  const ImportOutcome heading = ImportMomentCurvatureLines(LinesOf("heading_comma.csv"), 1, 1, 2);
  EXPECT_FALSE(heading.Ok);
  EXPECT_TRUE(heading.Rows.empty());
  EXPECT_EQ(heading.Message, FileText("heading_line1_report.txt"));
  EXPECT_EQ(heading.Title, "Quelmar User Data Import Tool");
  const ImportOutcome bad = ImportMomentCurvatureLines(LinesOf("bad_line.txt"), 1, 1, 2);
  EXPECT_NE(bad.Message.find("Line 3 --- [K M]"), std::string::npos);
  // Numbers take as many digits as they need.
  EXPECT_NE(MomentCurvatureImportReport(10000, "x").find("Line 10000 --- [x]"), std::string::npos);
  // Quotes, commas, semicolons and tabs turn into one blank each, and blanks at the end are
  // dropped. A comma therefore separates: "1,5" gives the two numbers 1 and 5.
  EXPECT_EQ(BlankImportSeparators("\"1,5\";\t2  "), " 1 5   2");
}

TEST(MomentCurvatureImportTest, CountsOutsideTwoTo150AreRefused) {
  const ImportOutcome none = ImportMomentCurvatureLines(LinesOf("tab.txt"), 9, 1, 2);
  EXPECT_FALSE(none.Ok);
  EXPECT_EQ(
      none.Message,
      "The file holds 0 data lines from line 9 on. A section takes 2 to 150 moment-curvature pairs, so "
      "nothing was imported.");
  EXPECT_FALSE(ImportMomentCurvatureLines(LinesOf("tab.txt"), 3, 1, 2).Ok);  // one line
  std::vector<std::string> many;
  // Builds 151 valid lines, "0 0" to "150 1500", one more than a section takes, so the count alone
  // causes the refusal.
  for (int i = 0; i < 151; ++i) many.push_back(std::to_string(i) + " " + std::to_string(10 * i));
  const ImportOutcome tooMany = ImportMomentCurvatureLines(many, 1, 1, 2);
  EXPECT_FALSE(tooMany.Ok);
  EXPECT_NE(tooMany.Message.find("151 data lines"), std::string::npos);
  // One line fewer is exactly 150, the largest set that is accepted.
  many.pop_back();
  EXPECT_EQ(ImportMomentCurvatureLines(many, 1, 1, 2).Rows.size(), 150u);
}

TEST(MomentCurvatureImportTest, FilesPast10000LinesAreRefusedAndLongLinesReadWhole) {
  const std::filesystem::path dir = quelmar::ProcessTempPath("quelmar_mc_import_test");
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the stream, so the text is on disk before the file is read.
    std::ofstream out(dir / "long.txt", std::ios::binary);
    // One line past the limit of 10000.
    for (int i = 0; i < 10001; ++i) out << i << " 1\n";
  }
  const ImportFileLines big = ReadMomentCurvatureFile(dir / "long.txt");
  EXPECT_EQ(big.Result, ImportFileLines::Status::kTooManyLines);
  EXPECT_NE(big.Message.find("10000"), std::string::npos);
  {
    std::ofstream out(dir / "wide.txt", std::ios::binary);
    // The numbers start at character 301, so a reader that cut long lines short would lose them.
    out << std::string(300, ' ') << "0.5 7\n"
        << "1 8\n";
  }
  const ImportFileLines wide = ReadMomentCurvatureFile(dir / "wide.txt");
  ASSERT_EQ(wide.Lines.size(), 2u);
  // The 300 leading blanks count as no columns: 0.5 is still column 1 and 7 column 2.
  EXPECT_EQ(ImportMomentCurvatureLines(wide.Lines, 1, 1, 2).Rows, (Rows{{0.5, 7}, {1, 8}}));
  EXPECT_EQ(ReadMomentCurvatureFile(dir / "missing.txt").Result,
            ImportFileLines::Status::kCannotOpen);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quelmar::testing
