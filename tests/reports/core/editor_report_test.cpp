// The on-screen report's lines and character formats: golden listings in SI
// and English units, and the rows the design singles out.
#include "reports/core/editor_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reports/core/report_fixture.h"

namespace quelmar {
namespace {

using test::MakeReportModel;

// One listing line per report line: its number, its length, its formats
// (B bold, U underlined, V value) as first+length, then the text without
// its trailing blanks.
std::string Listing(const std::vector<EditorReportLine>& lines) {
  // The result feeds the golden comparison. Each line's head is built from the untrimmed text, so
  // lost or added padding changes the listing although the padding itself isn't printed.
  std::string out;
  int n = 0;
  for (const EditorReportLine& line : lines) {
    std::string formats;
    for (const EditorFormatRange& f : line.formats) {
      // A format that is neither bold nor underline is listed as V. A bold range of 13 characters
      // from position 0 reads B0+13, and several ranges on one line follow each other without a
      // separator.
      const char kind = f.format == EditorTextFormat::kBold        ? 'B'
                        : f.format == EditorTextFormat::kUnderline ? 'U'
                                                                   : 'V';
      formats += std::string(1, kind) + std::to_string(f.first) + "+" + std::to_string(f.length);
    }
    const std::size_t end = line.text.find_last_not_of(' ');
    char head[64];
    std::snprintf(head, sizeof head, "%04d L%03zu %-10s|", ++n, line.text.size(), formats.c_str());
    out += head;
    // An empty or all-blank line prints nothing after the bar, but its number and length still
    // show.
    out += end == std::string::npos ? std::string() : line.text.substr(0, end + 1);
    out += "\n";
  }
  return out;
}

// Only blanks are removed, so a trailing tab stays, along with any blanks before it. Expected
// texts elsewhere in these tests must therefore carry their tabs exactly.
std::string Trimmed(const std::string& s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// One entry per report line, in report order, so neighbours here are neighbours in the report.
std::vector<std::string> Texts(const std::vector<EditorReportLine>& lines) {
  std::vector<std::string> out;
  for (const EditorReportLine& l : lines) out.push_back(Trimmed(l.text));
  return out;
}

// The lines after the first line that is `first`, `count` of them.
std::vector<std::string> After(const std::vector<std::string>& texts, const std::string& first,
                               int count) {
  const auto at = std::find(texts.begin(), texts.end(), first);
  // A missing heading comes back as a single entry naming it, so the caller's comparison fails
  // with the heading in its message.
  if (at == texts.end()) return {"<" + first + " missing>"};
  std::vector<std::string> out;
  // Fewer than `count` lines come back when the report ends early, which is why a caller that
  // indexes the rows checks their number first.
  for (auto it = at + 1; it != texts.end() && count > 0; ++it, --count) out.push_back(*it);
  return out;
}

TEST(EditorReport, MatchesGoldenListings) {
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    auto m = MakeReportModel(system);
    // The count must agree with the entries filled in below, here just entry 1.
    m.store->Restraints.Count = 1;
    m.store->Restraints(1) = {3, 5000.0, 200.0};
    m.store->Settlement = {0.85, 0.6, 50000.0};
    m.store->Layers(1).Surcharge = 12.5;
    m.store->Layers(2).UltimateShaftResistance = 80.0;
    m.store->Layers(2).UltimateEndBearingResistance = 4000.0;
    EXPECT_TRUE(test::MatchesGolden(
        system == kUnitsSI ? "editor_report_si.txt" : "editor_report_english.txt",
        Listing(BuildEditorReport(*m.store))));
  }
}

TEST(EditorReport, BothRowsOfAnElementShowItsOwnStiffness) {
  auto m = MakeReportModel(kUnitsSI);
  const auto texts = Texts(BuildEditorReport(*m.store));
  const auto rows =
      After(texts, "Elem \tNode \tDepth (m) \tSR (kN/m) \tPu (kN/m) \tKs kN/m/m \tEI (kNm^2)", 8);
  // The loop below reads eight rows, two for each of four elements, so a wrong number has to stop
  // the test here.
  ASSERT_EQ(rows.size(), 8u);
  // Each element has a different stiffness, so a value taken from a neighbour shows up. Node 2
  // ends element 1 with 1.100E+07 and starts element 2 with 1.200E+07.
  const char* want[] = {"1.100E+07", "1.100E+07", "1.200E+07", "1.200E+07",
                        "1.300E+07", "1.300E+07", "1.400E+07", "1.400E+07"};
  for (int k = 0; k < 8; ++k) {
    // The stiffness is the last column, so it is whatever follows the last tab. For k = 3 the row
    // is element 3 / 2 + 1 = 2 and node 2 + 1 = 3.
    EXPECT_EQ(rows[k].substr(rows[k].rfind('\t') + 1), want[k]) << "row " << k + 1;
    // Element e, then nodes e and e + 1.
    EXPECT_EQ(rows[k].substr(0, 11),
              std::to_string(k / 2 + 1) + "    \t" + std::to_string(k / 2 + 1 + k % 2) + "    ");
  }
}

TEST(EditorReport, TitleBlockAndDescription) {
  auto m = MakeReportModel(kUnitsSI);
  m.store->TitleBlock.Description =
      std::string(10, ' ') + "Line one\r\nline two" + std::string(250, 'x');
  const auto lines = BuildEditorReport(*m.store);
  EXPECT_EQ(lines[0].text, std::string(76, '='));
  // The carriage return and the line feed each turn into one blank, hence two blanks between "one"
  // and "line". The 35 characters are the 13 of the label, 18 of the two joined lines and four x.
  EXPECT_EQ(lines[6].text.substr(0, 35), "Description: Line one  line twoxxxx");
  // 240 characters of the description, its leading blanks then dropped.
  EXPECT_EQ(lines[6].text.size(), 13u + 240 - 10);
  ASSERT_EQ(lines[6].formats.size(), 1u);
  EXPECT_EQ(lines[6].formats[0].format, EditorTextFormat::kBold);
  // Bold covers the label with its colon and blank, and stops before the description.
  EXPECT_EQ(lines[6].formats[0].length, 13);
}

TEST(EditorReport, ParameterLinesOfSomeModels) {
  struct Case {
    int model;
    int system;
    std::vector<std::string> lines;  // after "p-y curve model: ", up to the blank
  } cases[] = {
      {1, kUnitsSI, {""}},
      {10, kUnitsSI, {"Total unit weight (kN/m^3): 16.00", ""}},
      {27, kUnitsSI, {"Total unit weight (kN/m^3): 16.00", ""}},
      {2,
       kUnitsSI,
       {"Total unit weight (kN/m^3): 16.00",
        "Undrained shear strength at the layer top (kPa): 30.00",
        "Increment rate of undrained shear strength from the layer top (kPa/m): 1.50",
        "Strain factor: 0.0050", "J factor: 0.50", ""}},
      {21,
       kUnitsSI,
       {"Total unit weight (kN/m^3): 16.00", "Modulus of Subgrade Reaction(kN/m^3), Kh: 0.50",
        "Increment of Modulus of Subgrade Reaction (kN/m^3), dKh: 2.00", ""}},
      // 0.5 kN/m3 is 3.18 pcf; 30 kPa 626.56 psf.
      {21,
       kUnitsEnglish,
       {"Total unit weight (pcf): 101.85", "Modulus of Subgrade Reaction(pcf), Kh: 3.18",
        "Increment of Modulus of Subgrade Reaction (pcf), dKh: 12.73", ""}},
      {14,
       kUnitsEnglish,
       {"Total unit weight (pcf): 101.85", "Unconfined Compressive Strength (psf): 626.56",
        "Rock Strain factor: 0.00500000", "Rock Modulus at the layer top (psf):10.44",
        "RQD: 24000.00", "Increment rate of UCS from the layer top (psf/ft):9.55",
        "Increment rate of Rock Modulus from the layer top (psf/ft): 12.73", ""}},
      {22,
       kUnitsSI,
       {"Total unit weight (kN/m^3): 16.00", "Modulus of Subgrade Reaction(kN/m^3), Kh: 0.50", "",
        "Point          \tP Value        \tY Value", "No.            \t(kN/m)         \t(m)",
        "1              \t0.500          \t0.01000", "2              \t1.000          \t0.05000",
        ""}},
  };
  for (const Case& c : cases) {
    auto m = MakeReportModel(c.system);
    PyMaterialSet& set = m.store->MaterialSets(1);
    // The sixth value selects the model, and the others change meaning with it: the fourth, 0.5,
    // is the J factor for model 2, Kh for model 21 and the rock modulus for model 14. The values
    // are in SI whatever the report's units, so 30 kPa prints as 626.56 psf in the English case.
    set.Parameters = {16.0, 30.0, 0.005, 0.5, 24000.0, static_cast<double>(c.model), 1.5, 2.0};
    // The points are set for every case, but only the lines expected for model 22 list them, with
    // the resistance as P and the deflection as Y.
    set.UserPointCount = 2;
    set.UserDeflection(1) = 0.01;
    set.UserResistance(1) = 0.5;
    set.UserDeflection(2) = 0.05;
    set.UserResistance(2) = 1.0;
    const auto texts = Texts(BuildEditorReport(*m.store));
    const std::string model = "p-y curve model: " + EditorReportModelName(c.model);
    // The closing empty string in each case checks that the block ends there, so an extra
    // parameter line fails too.
    EXPECT_EQ(After(texts, model, static_cast<int>(c.lines.size())), c.lines) << c.model;
  }
  // The cases above build their heading with this same function and can't notice a wrong name, so
  // two names are checked as literal text.
  EXPECT_EQ(EditorReportModelName(2), "API Soft Clay (2018)");
  EXPECT_EQ(EditorReportModelName(27), "Sand - Kallehave et al. (2012)");
}

// The weak carbonate rock's strain factor of 0.002 keeps its digits, and a
// value too small for its line's decimals is written in exponent form,
// never as a zero.
TEST(EditorReport, NoParameterThatIsNotZeroReadsAsZero) {
  // 0.002 fits four decimals and a true zero stays 0.0000, but 0.00004 would round to 0.0000 and
  // so becomes 4.000E-05.
  const struct {
    PyMaterialParameters p;
    std::string line;
  } cases[] = {
      {{20.0, 1500.0, 30.0, 0.002, 10000.0, 18.0, 50.0, 0.0}, "Strain Factor: 0.0020"},
      {{20.0, 1500.0, 30.0, 0.0, 10000.0, 18.0, 50.0, 0.0}, "Strain Factor: 0.0000"},
      {{16.0, 30.0, 0.5, 0.5, 0.001, 19.0, 1.5, 2.0}, "Poisson's Ratio: 1.000E-03"},
      {{16.0, 30.0, 0.00004, 0.5, 0.0, 2.0, 1.5, 2.0}, "Strain factor: 4.000E-05"},
  };
  for (const auto& c : cases) {
    auto m = MakeReportModel(kUnitsSI);
    m.store->MaterialSets(1).Parameters = c.p;
    const auto texts = Texts(BuildEditorReport(*m.store));
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.line), texts.end()) << c.line;
  }
}

TEST(EditorReport, UnitsAndFormatsOfSingledOutLines) {
  auto m = MakeReportModel(kUnitsEnglish);
  const auto lines = BuildEditorReport(*m.store);
  const auto texts = Texts(lines);
  const auto has = [&](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  // 900 kN.m is 663805.93 lbf.ft.
  EXPECT_TRUE(has("Plastic Bending Moment (lbf.ft): 663805.934"));
  // By the factor of the line above, this is 12000 kN.m/rad.
  EXPECT_TRUE(has("Rot Spring (lbf.ft/rad): 8850745.782"));
  EXPECT_TRUE(has("Elem \tNode \tDepth (ft)\tSR kip/ft \tPu kip/ft \tKs kip/f/f\tEI kip.f^2"));
  // Ks of node 1, load case 1: 710 kN/m/m is 14.829 kip/ft/ft.
  const auto rows =
      After(texts, "Elem \tNode \tDepth (ft)\tSR kip/ft \tPu kip/ft \tKs kip/f/f\tEI kip.f^2", 1);
  // The tabs on both sides make the match a whole column, not part of a longer number.
  EXPECT_NE(rows[0].find("\t1.483E+01 \t"), std::string::npos) << rows[0];

  const auto numbered = std::find_if(lines.begin(), lines.end(), [](const EditorReportLine& l) {
    return l.text.rfind("Soil Layer No: ", 0) == 0;
  });
  ASSERT_NE(numbered, lines.end());
  // This is the untrimmed text, so the padding to 256 characters is checked as well.
  EXPECT_EQ(numbered->text.size(), 256u);
  EXPECT_EQ(numbered->text.substr(0, 19), "Soil Layer No:    1");
  ASSERT_EQ(numbered->formats.size(), 1u);
  EXPECT_EQ(numbered->formats[0].format, EditorTextFormat::kUnderline);
  // The underline covers the 15 characters of the label and leaves out the number, which is
  // right-aligned in the four after it.
  EXPECT_EQ(numbered->formats[0].length, 15);
  const EditorReportLine& name = *(numbered + 1);
  EXPECT_EQ(name.text, "Soil Layer Name: Soft grey clay");
  ASSERT_EQ(name.formats.size(), 1u);
  EXPECT_EQ(name.formats[0].format, EditorTextFormat::kValue);
  // Position 16 is the blank after the colon. From there 15 characters, that blank and the 14 of
  // the name, reach the end of the 31-character line.
  EXPECT_EQ(name.formats[0].first, 16);
  EXPECT_EQ(name.formats[0].length, 15);
}

TEST(EditorReport, WindowIsSeventyPercentOfTheScreenHeight) {
  EXPECT_EQ(EditorReportWindowSize(1080), 756);
  // 70% of 851 is 595.7, so the fraction is dropped; rounding would give 596.
  EXPECT_EQ(EditorReportWindowSize(851), 595);
}

}  // namespace
}  // namespace quelmar
