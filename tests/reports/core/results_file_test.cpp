// The results text file: golden files in SI and English units and with no
// load case, the file's place beside the project, and its refusals and
// failures.
#include "reports/core/results_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/core/path_folder.h"
#include "reports/core/report_checks.h"
#include "reports/core/report_fixture.h"

namespace quelmar {
namespace {

using test::MakeReportModel;

// Splits at CR LF. Text after the last pair gets a marker, so "a\r\nb" yields "a" and "b<no line
// end>" and a missing final line end shows up in the comparisons. A lone LF does not split, and a
// closing CR LF adds no empty record.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no line end>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(ResultsFile, MatchesGoldenFiles) {
  struct Case {
    const char* golden;
    int unitSystem;
    int loadCases;
  } cases[] = {
      {"results_si.Out", kUnitsSI, 2},
      {"results_english.Out", kUnitsEnglish, 2},
      {"results_no_load_case.Out", kUnitsSI, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    auto m = MakeReportModel(c.unitSystem);
    // Only the count changes; the result arrays stay filled, so the golden file for no load case
    // also shows that the count governs what is written.
    m.store->LoadCases.Count = c.loadCases;
    // The project path and folder are passed as plain text, so the golden files do not depend on
    // where the test runs.
    const std::string bytes =
        ComposeResultsFile(*m.store, m.units, "D:\\Jobs\\Wharf.kvx", "D:\\Jobs");
    EXPECT_TRUE(test::MatchesGolden(c.golden, bytes));
  }
}

// Checks positions directly, so the layout is still tested when the golden files have been
// regenerated. With two cases, records 0 to 8 are the header, 9 the count line, 10 and 11 the
// labels, 12 to 18 the first block and 19 to 25 the second.
TEST(ResultsFile, LayoutHoldsWithoutTheGoldenFiles) {
  auto m = MakeReportModel(kUnitsEnglish);
  const std::vector<std::string> lines =
      Records(ComposeResultsFile(*m.store, m.units, "Wharf.kvx", ""));
  // Nine header lines, the count line, two labels, two blocks of 2 + 5 lines.
  ASSERT_EQ(lines.size(), 9u + 1 + 2 + 2 * 7);
  EXPECT_EQ(lines[0], "Quai \xE9st pier");  // the byte as the model holds it
  EXPECT_EQ(lines[3], "  Harbour Board");   // leading blanks stay
  EXPECT_EQ(lines[5], "Trial pile at berth 4.  Second line of notes.");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[9], "2   2   ");
  EXPECT_EQ(lines[11], "Load Case 2");
  // A block opens with its case number and node count, each padded to four characters.
  EXPECT_EQ(lines[12], "1   5   ");
  EXPECT_EQ(lines[19], "2   5   ");
  // Thirteen columns of 20 characters make 260. The records picked are the heading, first and last
  // node of block one, and the heading and last node of block two.
  for (int k : {13, 14, 18, 20, 25}) EXPECT_EQ(lines[k].size(), 260u) << k;
  const std::string& heading = lines[13];
  // Column k, counted from 0, starts at character 20 * k, so 160 is column 8 and 240 is column 12.
  EXPECT_EQ(heading.substr(20, 20), "Y Coord (ft)        ");
  EXPECT_EQ(heading.substr(160, 20), "EI (kip.ft^2)       ");
  EXPECT_EQ(heading.substr(200, 20), "SigmaVe (lbf/ft\xB2)   ");
  EXPECT_EQ(heading.substr(240, 20), "Rot (rad)           ");
  // Node 5 of case 2: depth 10 m in feet, EI of element 4 of case 2, the
  // rotation unscaled.
  const std::string& last = lines[25];
  // Nodes are numbered from 1 in the file and from 0 in the store, so node 5 is store entry 4; its
  // depth is 10 / 0.3048 = 32.8084 ft.
  EXPECT_EQ(last.substr(0, 20), "5                   ");
  EXPECT_EQ(last.substr(20, 20), "3.28084E+01         ");
  EXPECT_EQ(last.substr(240, 20), "-8.54492E-04        ");  // -224 / 64 / 4096 rad
}

// Stiffness belongs to elements, and there is one node more than there are elements. Node 5 must
// repeat element 4, 1.4E+07, and not print the -999 that the fixture puts in entry 4.
TEST(ResultsFile, LastNodeRepeatsTheLastElementsStiffness) {
  auto m = MakeReportModel(kUnitsSI);
  const std::vector<std::string> lines =
      Records(ComposeResultsFile(*m.store, m.units, "Wharf.kvx", ""));
  const std::string want[] = {"1.10000E+07", "1.20000E+07", "1.30000E+07", "1.40000E+07",
                              "1.40000E+07"};
  for (int j = 1; j <= 5; ++j) {
    // Record 13 is the heading of the first block, so node j stands at 13 + j.
    EXPECT_EQ(lines[13 + j].substr(160, 20), test::Padded(want[j - 1], 20)) << "node " << j;
  }
  // A negative value starts its column with the minus sign.
  EXPECT_EQ(lines[14].substr(60, 20), "-4.84375E+00        ");  // -310/64 kN.m at node 1
}

// Only the last suffix is replaced, so "Pier 4.v2.kvx" keeps its ".v2"; a name without a suffix
// gets one added.
TEST(WriteResultsFile, WritesBesideTheProjectWithItsSuffixReplaced) {
  const std::filesystem::path folder = test::FreshFolder("results_write");
  auto m = MakeReportModel(kUnitsSI);
  struct Case {
    const char* project;
    const char* file;
  } cases[] = {
      {"Wharf.kvx", "Wharf.Out"},
      {"Pier 4.v2.kvx", "Pier 4.v2.Out"},
      {"NoSuffix", "NoSuffix.Out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    const std::filesystem::path project = folder / c.project;
    // The real project path decides where the file goes, while the last argument is the path
    // written inside it. They differ here so that a mix-up fails.
    const ResultsFileOutcome outcome =
        WriteResultsFile(*m.store, m.units, project, "shown\\Wharf.kvx");
    EXPECT_EQ(outcome.Status, kResultsFileWritten);
    EXPECT_EQ(outcome.File, folder / c.file);
    EXPECT_EQ(test::ReadBytes(folder / c.file),
              ComposeResultsFile(*m.store, m.units, "shown\\Wharf.kvx", folder.string()));
  }
}

// Only the value 1 counts as having results: 0 and 2 are both refused. An empty path stands for a
// model without a project file.
TEST(WriteResultsFile, RefusesWithoutResultsOrProjectFile) {
  const std::filesystem::path folder = test::FreshFolder("results_refuse");
  struct Case {
    int resultsAvailable;
    bool withFile;
    int status;
    const char* text;
  } cases[] = {
      {0, true, kResultsFileNoResults, kNoResultsText},
      {2, true, kResultsFileNoResults, kNoResultsText},
      {1, false, kResultsFileNoProject, kNoProjectFileText},
  };
  for (const Case& c : cases) {
    auto m = MakeReportModel(kUnitsSI);
    m.store->ResultsAvailable = c.resultsAvailable;
    const ResultsFileOutcome outcome = WriteResultsFile(
        *m.store, m.units, c.withFile ? folder / "Wharf.kvx" : std::filesystem::path(), {});
    EXPECT_EQ(outcome.Status, c.status);
    EXPECT_EQ(outcome.MessageText, c.text);
  }
  // A refusal must come before anything is created on disk.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(WriteResultsFile, AFolderThatCannotTakeTheFileIsNamedInTheWarning) {
  // The parent is created but "missing" is not, so the file cannot be opened there.
  const std::filesystem::path folder = test::FreshFolder("results_create") / "missing";
  auto m = MakeReportModel(kUnitsSI);
  const ResultsFileOutcome outcome =
      WriteResultsFile(*m.store, m.units, folder / "Wharf.kvx", folder / "Wharf.kvx");
  EXPECT_EQ(outcome.Status, kResultsFileNotCreated);
  EXPECT_EQ(outcome.MessageTitle, "Warning");
  // The message names the folder without the file name, and its paragraphs are parted by two CR
  // characters with no LF.
  EXPECT_EQ(outcome.MessageText,
            "Quelmar cannot save or update the current analysis file in this folder - " +
                folder.string() +
                "\r\rThis usually happens when the file is located under C:\\Program Files or "
                "another protected Windows folder.\r\rPlease use Save As and save the current "
                "analysis file into another folder, such as Documents, Desktop, or a project "
                "folder.\r\rPress OK to continue, then use Save As to choose another folder.");
}

TEST(WriteResultsFile, AFailedReplaceIsReportedAndLeavesWhatWasThere) {
  // A folder where the file should go: the new file is written but cannot
  // replace it.
  const std::filesystem::path folder = test::FreshFolder("results_replace");
  // The inner folder makes the target a directory that is not empty, which a file cannot replace
  // by renaming.
  std::filesystem::create_directories(folder / "Wharf.Out" / "keep");
  auto m = MakeReportModel(kUnitsSI);
  const ResultsFileOutcome outcome =
      WriteResultsFile(*m.store, m.units, folder / "Wharf.kvx", folder / "Wharf.kvx");
  // A different status from the missing folder above: here the new file could be created, and it
  // was the last step that failed.
  EXPECT_EQ(outcome.Status, kResultsFileNotWritten);
  EXPECT_EQ(outcome.MessageTitle, "Warning");
  // This warning names the full path of the file, not just its folder.
  EXPECT_NE(outcome.MessageText.find((folder / "Wharf.Out").string()), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Wharf.Out" / "keep"));
  // Nothing else is left beside it.
  int entries = 0;
  // Counts what is left in the folder; the single entry is the blocking directory, so the partly
  // finished output has been removed.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1);
}

// Both slash kinds separate, and the last of either kind decides: "D:\\Jobs/Sub\\x.kvx" is cut
// before x.kvx. The separator itself is dropped, so a file in a drive's root gives "C:" and a path
// ending in a slash loses just that slash. Without a separator the result is empty.
TEST(GetPathFolder, IsThePartBeforeTheLastSeparator) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Work\\Pile.kvx", "C:\\Work"},
      {"C:\\Pile.kvx", "C:"},
      {"/home/a/b.kvx   ", "/home/a"},
      {"D:\\Jobs/Sub\\x.kvx", "D:\\Jobs/Sub"},
      {"C:\\Work/mixed/", "C:\\Work/mixed"},
      {"Pile.kvx", ""},
      {"", ""},
      {"    ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
}

}  // namespace
}  // namespace quelmar
