// The text report: golden files in SI and English units, lines the design
// gives by example, and where the file goes and how failures are reported.
#include "reports/core/text_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "reports/core/report_checks.h"
#include "reports/core/report_fixture.h"

namespace quelmar {
namespace {

using test::MakeReportModel;

// Composes the text report from a fixture model and checks its bytes, then writes it beside a
// project file and checks the outcome. Tests of single lines split the bytes at CR LF into
// records, strip the blanks around the text and compare or search what is left. Tests that change
// the model do so before composing, because the report is built from the values held at that
// moment. The splitter drops a last piece without CR LF, so a test that must notice one has to
// compare lengths, as the layout test does.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The record's text without the 5 leading and the trailing blanks.
std::string Text(const std::string& record) {
  // The text runs from index 5 to b inclusive, which is b - 4 characters: "     Hi  " has b = 6
  // and gives the 2 characters "Hi". A blank record has no b, and a record whose last character
  // lies before column 5 counts as blank too, so both give an empty text.
  const std::size_t b = record.find_last_not_of(' ');
  if (b == std::string::npos || b < 5) return {};
  return record.substr(5, b - 4);
}

// Compares the whole text of a record, not a part of it, so a changed digit or an extra word after
// the value makes the search fail.
bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return Text(l) == text; });
}

TEST(TextReport, MatchesGoldenFiles) {
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    auto m = MakeReportModel(system);
    // The golden files hold raw report bytes, so blanks, line ends and number formats count as
    // much as the words.
    const std::string bytes = ComposeTextReport(*m.store, m.units, "Quelmar");
    EXPECT_TRUE(
        test::MatchesGolden(system == kUnitsSI ? "report_si.txt" : "report_english.txt", bytes));
  }
}

TEST(TextReport, RecordsKeepTheirLayouts) {
  auto m = MakeReportModel(kUnitsSI);
  const std::string bytes = ComposeTextReport(*m.store, m.units, "Quelmar");
  // Every line ends in CR LF and none is empty; the lengths are those of
  // the three layouts, or of the description's wrapped lines.
  const std::vector<std::string> lines = Records(bytes);
  // The splitter silently leaves out an unterminated tail. Adding 2 for each CR LF and comparing
  // with the full size shows that nothing was left out.
  std::size_t total = 0;
  for (const std::string& l : lines) total += l.size() + 2;
  EXPECT_EQ(total, bytes.size());
  for (const std::string& l : lines) {
    // A description line has a length of its own. Only its first line carries the label, so a
    // continuation line of another length than these three would fail here; the fixture's
    // description has to stay short enough for one line.
    const bool layout = l.size() == 133 || l.size() == 128 || l.size() == 165;
    EXPECT_TRUE(layout || l.rfind("     Description: ", 0) == 0) << "[" << l << "]";
  }
  // 5 + 94 + 34 = 133, the first of the accepted lengths: the rule is padded with blanks to the
  // full record.
  EXPECT_EQ(lines[0], "     " + std::string(94, '=') + std::string(34, ' '));
  EXPECT_EQ(Text(lines[1]), "Program: Quelmar");
  // A record without text is still padded, here to 128 blanks, and is not an empty line.
  EXPECT_EQ(lines[4], std::string(128, ' '));
}

// The same fixture values are seen through both unit systems: 2.5 m / 0.3048 gives 8.202 ft, 1.2 m
// gives 47.2441 in, and 12000 kN.m/rad / 1.35582 gives 8850.7458 kip.ft/rad. Changing the fixture
// therefore means changing the lines here as well as the golden files. The escapes \xE9 and \xB5
// are single bytes, so a report written in UTF-8 would not match.
TEST(TextReport, LinesGivenByExample) {
  struct Case {
    int system;
    const char* line;
  } cases[] = {
      {kUnitsSI, "Project Name: Quai \xE9st pier"},
      {kUnitsSI, "Description: Trial pile at berth 4.  Second line of notes."},
      {kUnitsSI, "Automatic Mesh Generation: 4"},
      {kUnitsSI, "Minimum Element Length (m): 2.500"},
      {kUnitsSI, "- Section Name: Circular Section"},
      {kUnitsSI, "- Section Diameter (m): 1.2000"},
      {kUnitsSI, "- Elastic Modulus (kPa): 35000000.0000"},
      {kUnitsSI, "- Poisson's Ratio: 0.2000"},
      {kUnitsSI, "- Section Width, B (m): 0.5000"},
      {kUnitsSI, "- Section Perimeter, Ls (m): 1.7500"},
      {kUnitsSI, "- Section Area, Ab (m^2): 0.0125"},
      {kUnitsSI, "- Moment Inertia, I (m^4): 0.0025"},
      {kUnitsSI, "- Bending Option: Plastic Bending Moment"},
      {kUnitsSI, "- Rotational Spring (kN.m/rad): 12000.0000"},
      {kUnitsSI, "- Load Cycle Number : 1"},
      {kUnitsSI, "- Strain factor: 0.0050"},
      {kUnitsSI, "- Soil Layer Name: Dense sand \xB5 fill"},
      {kUnitsEnglish, "Minimum Element Length (ft): 8.202"},
      {kUnitsEnglish, "- Section Length (ft): 13.1234"},
      {kUnitsEnglish, "- Section Diameter (in): 47.2441"},
      {kUnitsEnglish, "- Rotational Spring (kip.ft/rad): 8850.7458"},
      {kUnitsEnglish, "Soil unit weight (pcf): 114.5858"},
      {kUnitsEnglish, "Water unit weight (pcf): 63.6588"},
  };
  for (const Case& c : cases) {
    auto m = MakeReportModel(c.system);
    const auto lines = Records(ComposeTextReport(*m.store, m.units, "Quelmar"));
    EXPECT_TRUE(HasLine(lines, c.line)) << c.line;
  }
}

// Each case starts from the SI fixture, changes it in one respect and looks for the start of a
// line. With present false the case passes when no line starts that way, which is how an omitted
// line is checked.
TEST(TextReport, EdgeCasesOfTheFrame) {
  struct Case {
    const char* name;
    void (*change)(ModelStore&);
    const char* line;  // a line the report must hold
    bool present;
  } cases[] = {
      {"CPT source 0", [](ModelStore& s) { s.Options.SoilDataSource = 0; },
       "Analysis Option: Use CPT file imported by users", true},
      {"CPT source 2", [](ModelStore& s) { s.Options.SoilDataSource = 2; },
       "Analysis Option: Use CPT file imported by users", true},
      {"automatic mesh",
       [](ModelStore& s) {
         // Both values are needed for this case: with mode 1 the density 4 is written as the word
         // "Fine" instead of a number.
         s.Options.MeshGenerationMode = 1;
         s.Options.MeshDensity = 4;
       },
       "Automatic Mesh Generation: Fine", true},
      {"no soundings", [](ModelStore& s) { s.CptSoundings.Count = 0; },
       "No cone penetration testing (CPT) data are used", true},
      {"empty description", [](ModelStore& s) { s.TitleBlock.Description = ""; },
       "Description:", false},
      {"condition 0", [](ModelStore& s) { s.LoadCases(2).Condition = 0; },
       "- Pile Head Load Option: Partially Restrained Pile Head", false},
      {"sounding selected",
       [](ModelStore& s) {
         // The selection counts from 1, so 1 picks the first sounding, whose name the line must
         // then show.
         s.CptProfile.Selection = 1;
         s.MaterialSets(2).Parameters[kParamPyModelId] = 12.0;
       },
       "- CPT file name: Berth4 CPT-01", true},
  };
  for (const Case& c : cases) {
    auto m = MakeReportModel(kUnitsSI);
    c.change(*m.store);
    const auto lines = Records(ComposeTextReport(*m.store, m.units, "Quelmar"));
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      // rfind with position 0 tests the start of the text only. It lets "Description:" stand for
      // any description, whatever follows the label.
      return Text(l).rfind(c.line, 0) == 0;
    });
    EXPECT_EQ(found, c.present) << c.name;
  }
}

// The head conditions the golden reports do not hold, in both unit systems:
// the whole block of load case 2 as written. A prescribed deflection is a
// length (0.0254 m = 0.0833 ft), a prescribed rotation has no unit.
TEST(TextReport, PrescribedHeadConditionsAreWrittenInTheirOwnUnits) {
  // The meaning of value1 and value2 depends on the condition: value1 is a deflection or a shear
  // force, value2 a moment or a rotation. Both are given in SI, also for the English cases.
  struct Case {
    int system;
    int condition;
    double value1, value2;
    std::vector<std::string> block;
  };
  // The inputs are chosen to give round results: 4.4482216152605 kN is 1 kip and
  // 1.3558179483314003 kN.m is 1 kip.ft. The vertical load is the fixture's own 250 kN, or 56.2022
  // kip. For the rigid head the 9.0 has no line in the block, so a second value that is printed by
  // mistake shows up.
  const Case cases[] = {
      {kUnitsEnglish,
       kHeadDeflectionAndMoment,
       0.0254,
       1.3558179483314003,
       {"- Pile Head Load Option: Specified Deflection and Moment",
        "- Vertical Load (kip): 56.2022", "- Deflection (ft): 0.0833",
        "- Bending Moment (kip.ft): 1.0000", "- Load Cycle Number : 1"}},
      {kUnitsEnglish,
       kHeadDeflectionAndRotation,
       0.0254,
       0.002,
       {"- Pile Head Load Option: Specified Deflection and Rotation",
        "- Vertical Load (kip): 56.2022", "- Deflection (ft): 0.0833", "- Rotation (rad): 0.0020",
        "- Load Cycle Number : 1"}},
      {kUnitsEnglish,
       kHeadRotationFixed,
       4.4482216152605,
       9.0,
       {"- Pile Head Load Option: Rigid Pile Head", "- Vertical Load (kip): 56.2022",
        "- Horizontal Load (kip): 1.0000", "- Load Cycle Number : 1"}},
      {kUnitsSI,
       kHeadDeflectionAndMoment,
       0.0254,
       -20.0,
       {"- Pile Head Load Option: Specified Deflection and Moment",
        "- Vertical Load (kN): 250.0000", "- Deflection (m): 0.0254",
        "- Bending Moment (kN.m): -20.0000", "- Load Cycle Number : 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.system) + " condition " + std::to_string(c.condition));
    auto m = MakeReportModel(c.system);
    // This must be a reference: a copy would leave the store, and so the report, unchanged.
    LoadCase& lc = m.store->LoadCases(2);
    lc.Condition = c.condition;
    lc.ShearOrDeflection = c.value1;
    lc.MomentOrRotation = c.value2;
    const auto lines = Records(ComposeTextReport(*m.store, m.units, "Quelmar"));
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return Text(l) == "Load Case: 2"; });
    // The block is read from at + 2, so the test has to stop here when the heading was not found.
    ASSERT_NE(at, lines.end());
    std::vector<std::string> block;
    // Reading starts two records after the heading and ends at the first record without text, or
    // at the end of the report. Comparing the whole block catches extra and misplaced lines, which
    // a search for single lines would miss.
    for (auto it = at + 2; it != lines.end() && !Text(*it).empty(); ++it)
      block.push_back(Text(*it));
    EXPECT_EQ(block, c.block);
  }
}

TEST(TextReport, LongTextsAreCut) {
  auto m = MakeReportModel(kUnitsSI);
  // The label "Project Name: " takes 14 of the 128 text columns, so 114 of the 200 letters remain
  // and the record is 5 + 128 = 133 long.
  m.store->TitleBlock.Title = std::string(200, 'T');
  std::string description;
  // Each word is 5 characters plus CR LF, 7 in all, so 60 words make 420 and the doubled text 840.
  for (int k = 0; k < 60; ++k) description += "word" + std::to_string(k % 10) + "\r\n";
  // 840 characters: cut at 512, in the middle of the 74th word.
  m.store->TitleBlock.Description = description + description;
  const auto lines = Records(ComposeTextReport(*m.store, m.units, "Quelmar"));
  const auto title = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("     Project Name: ", 0) == 0;
  });
  ASSERT_NE(title, lines.end());
  EXPECT_EQ(*title, "     Project Name: " + std::string(128 - 14, 'T'));
  // The description: 512 characters, line breaks as blanks, lines of 90.
  std::string joined;
  // The description follows the title directly. Its lines are not padded, so the first record of
  // 128 characters or more marks the end of it.
  for (auto it = title + 1; it != lines.end() && it->rfind("     ", 0) == 0 && it->size() < 128;
       ++it) {
    // The width of 90 counts the text only: the first line may also hold the 13 characters of
    // "Description: ", and each line has 5 blanks in front.
    EXPECT_LE(it->size(), 5u + (it == title + 1 ? 13u : 0u) + 90u);
    // Skips indentation and label, 18 characters on the first line and 5 on the others, and puts
    // back one blank for each line break.
    joined += it->substr(it == title + 1 ? 18 : 5) + " ";
  }
  // CR and LF each become a blank of their own, which is why two blanks stand between the words.
  EXPECT_EQ(joined.substr(0, 16), "word0  word1  wo");
  EXPECT_EQ(joined.find('\r'), std::string::npos);
  // 73 words of 7 characters take 511 of the 512, so one letter of the 74th word is left. The 73rd
  // is the 13th of the second copy, "word2", hence "2  w"; the last blank was added by the loop
  // above.
  EXPECT_EQ(joined.substr(joined.size() - 5), "2  w ") << joined;
}

TEST(TextReport, ResultsTableAndSummary) {
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    auto m = MakeReportModel(system);
    // Load cases count from 1 but nodes from 0, so this is the third node of the first load case.
    // The value is in metres in both unit systems.
    m.store->Results.Deflection(1)(2) = 0.0123;
    const auto lines = Records(ComposeTextReport(*m.store, m.units, "Quelmar"));
    const bool si = system == kUnitsSI;
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return Text(l) == "Load Case No: 1"; });
    ASSERT_NE(at, lines.end());
    // The units row stands three records below the heading, and its last two columns begin at text
    // position 105. Were the row shorter than that, substr would throw.
    EXPECT_EQ(Text(*(at + 3)).substr(105),
              si ? "(kN/m/m)       (kN.m^2)" : "(kip/ft/ft)    (kip.ft^2)");
    // The node rows begin four records below the heading, so the third node is at + 6.
    const std::string node3 = *(at + 6);
    EXPECT_EQ(node3.size(), 165u);
    // The first column is 8 wide and left-aligned: 5 m is written as 16.404 ft.
    EXPECT_EQ(node3.substr(5, 8), si ? "5.000   " : "16.404  ");
    // The next 15 columns hold the deflection, right-aligned: 5 blanks and the 10 characters of
    // 1.2300E-02.
    if (si) EXPECT_EQ(node3.substr(13, 15), "     1.2300E-02");
    // The summary has to take up the value set above: 0.0123 m / 0.3048 = 0.04035 ft.
    EXPECT_TRUE(HasLine(lines, si ? "- Maximum Deflection, Disp (m): 0.01230"
                                  : "- Maximum Deflection, Disp (ft): 0.04035"));
  }
}

TEST(WriteTextReport, WritesBesideTheProjectAndReplacesAnOldReport) {
  const std::filesystem::path folder = test::FreshFolder("report_write");
  auto m = MakeReportModel(kUnitsSI);
  {
    // The stream lives in a block of its own, so it is closed and its text is on disk before the
    // report is written over it.
    std::ofstream old(folder / "Pier 4.txt");
    old << "old report";
  }
  const TextReportOutcome outcome =
      WriteTextReport(*m.store, m.units, "Quelmar", folder / "Pier 4.kvx");
  EXPECT_TRUE(outcome.Written);
  EXPECT_EQ(outcome.File, folder / "Pier 4.txt");
  // Comparing the full bytes shows that nothing of the older text remains and that line ends are
  // not translated on the way to disk.
  EXPECT_EQ(test::ReadBytes(outcome.File), ComposeTextReport(*m.store, m.units, "Quelmar"));
}

TEST(WriteTextReport, RefusalsAndFailuresAreReported) {
  const std::filesystem::path folder = test::FreshFolder("report_fail");
  // A folder with something in it stands where the report should go. A file cannot replace it,
  // which makes the last step of writing fail without any change of permissions.
  std::filesystem::create_directories(folder / "Busy.txt" / "keep");
  struct Case {
    const char* name;
    int resultsAvailable;
    std::filesystem::path project;
    // Only the start is given because the last case ends with a reason that comes from the system
    // and differs between platforms.
    std::string text;  // the start of the message
  } cases[] = {
      {"no results", 0, folder / "Pier.kvx", kNoResultsText},
      {"no project file", 1, {}, kNoProjectFileText},
      {"folder missing", 1, folder / "missing" / "Pier.kvx",
       "You have no right to create a new file in the current path of " +
           (folder / "missing" / "Pier.txt").string()},
      {"replace fails", 1, folder / "Busy.kvx",
       "The report " + (folder / "Busy.txt").string() + " could not be written: "},
  };
  for (const Case& c : cases) {
    auto m = MakeReportModel(kUnitsSI);
    m.store->ResultsAvailable = c.resultsAvailable;
    const TextReportOutcome outcome = WriteTextReport(*m.store, m.units, "Quelmar", c.project);
    EXPECT_FALSE(outcome.Written) << c.name;
    EXPECT_EQ(outcome.MessageTitle, kTextReportTitle) << c.name;
    EXPECT_EQ(outcome.MessageText.substr(0, c.text.size()), c.text) << c.name;
  }
  // The refusal for missing results must come before a file is created.
  EXPECT_FALSE(std::filesystem::exists(folder / "Pier.txt"));
  // A failed replacement must leave what was there, including the folder's contents.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Busy.txt" / "keep"));
}

}  // namespace
}  // namespace quelmar
