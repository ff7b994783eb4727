// "Print Report" of crowded ground profiles, a pile of every section kind
// in many layers beside a long CPT sounding and without one, in SI and
// English units: every section's kind, its dimensions and its length stand
// on a page of the report, read back both from what the pages draw and from
// the PDF's text. Where the profile pages leave some out (a kind's name
// too: an H section's strong and weak axes have the same dimensions), the
// pages of the pile sections follow them, each section's block whole and
// in order, its texts apart, inside the page and above the title box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/app_test_support.h"
#include "app/main_program.h"
#include "charts/generated_profiles.h"
#include "kit/base/cp1252.h"
#include "kit/base/fitted_text.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "reports/print/core/report_pages.h"
#include "results/plots/text_ink.h"
#include "spawned_program.h"
#include "ui/command_ids.h"
#include "ui/program_settings.h"
#include "views/core/ground_profile_layout.h"
#include "views/core/ground_profile_texts.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing::Draw;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The words of a text, one blank between them.
std::string Words(const std::string& text) {
  return std::regex_replace(" " + text + " ", std::regex(R"(\s+)"), " ");
}

std::vector<const GrPrimitive*> Texts(const DisplayList& page) {
  std::vector<const GrPrimitive*> out;
  for (const GrPrimitive& p : page.items)
    if (p.kind == GrKind::kText) out.push_back(&p);
  return out;
}

// A pile's sections: kind, dimensions (m, m^4), length (m), from the head.
struct SectionRow {
  int kind;
  std::vector<double> dimensions;
  double length;
};

// The six kinds of the 45 m pile, with the lines their dimensions and
// length read as, worked out by hand (1 in = 0.0254 m, 1 ft = 0.3048 m).
const std::vector<SectionRow>& SixKinds() {
  static const std::vector<SectionRow> rows = {
      {kSectionCircular, {1.5}, 8.0},
      {kSectionPipe, {1.4, 1.3}, 7.0},
      {kSectionHStrongAxis, {0.6, 0.7, 0.03, 0.04}, 9.0},
      {kSectionRectangular, {1.2, 0.8}, 6.0},
      {kSectionOctagonal, {1.1}, 7.0},
      {kSectionUserDefined, {1.0, 0.045, 0.785, 3.14}, 8.0},
  };
  return rows;
}

const std::vector<std::vector<std::string>>& SixKindsSi() {
  static const std::vector<std::vector<std::string>> lines = {
      {"Pile Diameter: 1.500 m", "Section Length: 8.000 m"},
      {"Outer Diameter: 1.400 m", "Inner Diameter: 1.300 m", "Section Length: 7.000 m"},
      {"Pile Width: 0.600 m", "Pile Height: 0.700 m", "Web Thk: 0.030 m", "Flange Thk: 0.040 m",
       "Section Length: 9.000 m"},
      {"Pile Width: 1.200 m", "Pile Height: 0.800 m", "Section Length: 6.000 m"},
      {"Pile Diameter: 1.100 m", "Section Length: 7.000 m"},
      {"Pile Width: 1.000 m", "Moment of Inertia: 4.500E-02 m^4", "Section Length: 8.000 m"},
  };
  return lines;
}

const std::vector<std::vector<std::string>>& SixKindsEnglish() {
  static const std::vector<std::vector<std::string>> lines = {
      {"Pile Diameter: 59.055 in", "Section Length: 26.247 ft"},
      {"Outer Diameter: 55.118 in", "Inner Diameter: 51.181 in", "Section Length: 22.966 ft"},
      {"Pile Width: 23.622 in", "Pile Height: 27.559 in", "Web Thk: 1.181 in",
       "Flange Thk: 1.575 in", "Section Length: 29.528 ft"},
      {"Pile Width: 47.244 in", "Pile Height: 31.496 in", "Section Length: 19.685 ft"},
      {"Pile Diameter: 43.307 in", "Section Length: 22.966 ft"},
      {"Pile Width: 39.370 in", "Moment of Inertia: 1.081E+05 in^4", "Section Length: 26.247 ft"},
  };
  return lines;
}

// Layers of 0.5 to 1.6 m down to at least `depth` m.
std::vector<double> Layers(int count, double depth, std::uint64_t seed) {
  Draw d(seed);
  std::vector<double> t;
  double sum = 0.0;
  for (int k = 0; k < count; ++k) sum += t.emplace_back(testing::Round(d.Between(0.5, 1.6), 0.05));
  if (sum < depth) t.back() += testing::Round(depth - sum + 0.5, 0.05);
  return t;
}

// A sounding of `readings` evenly down `depth` m, qc wavering by layer.
bool AddReadings(ModelStore& s, int readings, double depth) {
  Draw d(77);
  std::vector<double> z, qc;
  for (int k = 0; k < readings; ++k) {
    z.push_back(testing::Round(depth * k / (readings - 1), 0.001));
    qc.push_back(testing::Round(d.Between(0.8, 20.0), 0.01));
  }
  return testing::AddSounding(s, z, qc);
}

struct Case {
  const char* name;
  int unitSystem;
  int layers;
  int readings;  // of the sounding; 0 for none
  // The pile; the lines of each section where the case knows them by hand
  // (empty: those of the sections' own texts).
  std::function<void(ModelStore&)> pile;
  const std::vector<std::vector<std::string>>* lines = nullptr;
  // Where the profile pages keep every dimension, no pages of the sections
  // follow them; with the sections' texts hidden, they always do.
  bool sectionPages = true;
  bool hideSectionTexts = false;
};

void SixKindsPile(ModelStore& s) {
  const PileSection base = s.Sections(1);
  s.Sections.Count = static_cast<int>(SixKinds().size());
  for (int i = 1; i <= s.Sections.Count; ++i) {
    const SectionRow& row = SixKinds()[static_cast<std::size_t>(i - 1)];
    s.Sections(i) = base;
    s.Sections(i).Kind = row.kind;
    s.Sections(i).Length = row.length;
    for (std::size_t k = 0; k < row.dimensions.size(); ++k)
      s.Sections(i).Dimensions(static_cast<int>(k + 1)) = row.dimensions[k];
  }
}

// Six H sections of 8 m, of the same four dimensions, about their strong
// and weak axes in turn: only their kinds' names tell them apart, and the
// crowded profile keeps every dimension but not every name.
void StrongAndWeakPile(ModelStore& s) {
  SixKindsPile(s);
  for (int i = 1; i <= s.Sections.Count; ++i) {
    s.Sections(i) = s.Sections(3);
    s.Sections(i).Kind = i % 2 == 1 ? kSectionHStrongAxis : kSectionHWeakAxis;
    s.Sections(i).Length = 8.0;
  }
}

const std::vector<std::vector<std::string>>& StrongAndWeakSi() {
  static const std::vector<std::vector<std::string>> lines(
      6, {"Pile Width: 0.600 m", "Pile Height: 0.700 m", "Web Thk: 0.030 m", "Flange Thk: 0.040 m",
          "Section Length: 8.000 m"});
  return lines;
}

// Twelve sections of every kind in turn, 3.5 m each, drawn dimensions.
void TwelveSectionPile(ModelStore& s) {
  Draw d(12);
  const PileSection base = s.Sections(1);
  s.Sections.Count = 12;
  for (int i = 1; i <= 12; ++i) {
    s.Sections(i) = base;
    s.Sections(i).Kind = (i - 1) % 7 + 1;
    s.Sections(i).Length = 3.5;
    testing::SetDimensions(s.Sections(i), d);
  }
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"six kinds, 49 layers, 3000 readings, SI", kUnitsSI, 49, 3000, SixKindsPile, &SixKindsSi()},
      {"six kinds, 49 layers, 3000 readings, English", kUnitsEnglish, 49, 3000, SixKindsPile,
       &SixKindsEnglish()},
      // The profile pages keep every dimension and length but not every
      // kind's name: the pages of the sections follow.
      {"six kinds, 49 layers, no sounding, SI", kUnitsSI, 49, 0, SixKindsPile, &SixKindsSi()},
      {"six kinds, 49 layers, no sounding, English", kUnitsEnglish, 49, 0, SixKindsPile,
       &SixKindsEnglish()},
      {"six kinds, 6 layers, no sounding, SI", kUnitsSI, 6, 0, SixKindsPile, &SixKindsSi(), false},
      {"twelve sections, 50 layers, 1000 readings, SI", kUnitsSI, 50, 1000, TwelveSectionPile},
      {"twelve sections, 50 layers, 1000 readings, English", kUnitsEnglish, 50, 1000,
       TwelveSectionPile},
      {"twelve sections, 50 layers, no sounding, SI", kUnitsSI, 50, 0, TwelveSectionPile},
      {"six kinds, the sections' texts hidden, English", kUnitsEnglish, 49, 0, SixKindsPile,
       &SixKindsEnglish(), true, true},
      {"H sections strong and weak alike, 49 layers, no sounding, SI", kUnitsSI, 49, 0,
       StrongAndWeakPile, &StrongAndWeakSi()},
  };
  return cases;
}

// The text of a PDF as pdftotext reads it in the order it was drawn, page
// by page, its words one blank apart; empty without pdftotext.
std::vector<std::string> PdfPages(const fs::path& pdf, const fs::path& folder) {
  const fs::path reader = "/usr/bin/pdftotext";
  if (!fs::exists(reader)) return {};
  const fs::path text = folder / "report.txt";
  if (spawned_program::Run({reader.string(), "-raw", pdf.string(), text.string()},
                           folder / "pdftotext.log", {2}) != 0)
    return {};
  std::string all = ReadAll(text);
  // The PDF's ligatures read as their letters.
  all = std::regex_replace(all, std::regex("\xEF\xAC\x81"), "fi");
  all = std::regex_replace(all, std::regex("\xEF\xAC\x82"), "fl");
  std::vector<std::string> pages;
  std::size_t from = 0;
  for (std::size_t at; (at = all.find('\f', from)) != std::string::npos; from = at + 1)
    pages.push_back(Words(all.substr(from, at - from)));
  if (from < all.size() && !Words(all.substr(from)).empty())
    pages.push_back(Words(all.substr(from)));
  return pages;
}

// Whether the words of a page, in the order drawn, hold those of `line`
// (written whole, or broken over lines, or beside another dimension).
bool Holds(const std::string& pageWords, const std::string& line) {
  return pageWords.find(Words(KitTextToUtf8(line))) != std::string::npos;
}

class SectionPagesTest : public KitGuiTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    KitGuiTest::TearDown();
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_P(SectionPagesTest, EveryDimensionOfEverySectionIsOnAPage) {
  const Case& c = Cases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  folder_ = app_test::MakeTestFolder("section_pages_");
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  store->Options.UnitSystem = c.unitSystem;
  const std::vector<double> layers = Layers(c.layers, 50.0, 5);
  testing::SetProfileLayers(*store, layers, 6.3, [](int k) {
    return "Layer " + std::to_string(k) + " grey silty clay with shells";
  });
  double depth = 0.0;
  for (double t : layers) depth += t;
  c.pile(*store);
  if (c.readings > 0) ASSERT_TRUE(AddReadings(*store, c.readings, depth));
  store->LoadCases.Count = 2;
  store->LoadCases(2) = store->LoadCases(1);
  const fs::path project = folder_ / "crowded.kvx";
  ASSERT_EQ(WriteProjectFile(project.string(), *store), ProjectWriteStatus::kDone);
  StartProgram(project);
  ModelStore& s = ProgramDialogContext().Store;
  s.ResultsAvailable = 1;
  if (c.hideSectionTexts) ProgramDialogContext().ViewOptions.ShowPileLength = 0;
  UnitTable units;
  SetUnitTable(c.unitSystem, units);

  // Each section's kind, dimensions and length as its block on the
  // sections' page reads them, and its length as the profile writes it.
  std::vector<std::vector<std::string>> blocks;
  std::vector<std::string> profileLengths;
  for (int i = 1; i <= s.Sections.Count; ++i) {
    std::vector<std::string> block = SplitLines(PileSectionText(s.Sections(i), units));
    ASSERT_GE(block.size(), 2u) << i;
    const double length = s.Sections(i).Length * units.LengthToDisplay;
    if (c.lines != nullptr) {
      block.resize(1);
      for (const std::string& l : (*c.lines)[static_cast<std::size_t>(i - 1)]) block.push_back(l);
    } else {
      block.push_back("Section Length: " + FormatTrimmed(length, "(F12.3)") + " " +
                      KitUnitLabel(units.LengthLabel));
    }
    blocks.push_back(block);
    profileLengths.push_back(FormatTrimmed(static_cast<float>(length), "(F6.2)") + " " +
                             KitUnitLabel(units.LengthLabel));
  }

  const fs::path pdf = folder_ / "report.pdf";
  KitTest::AnswerHardcopyOptions(kDriverPrinter, pdf.string());
  ASSERT_TRUE(app_test::RunCommand(kCmdPrintReport));
  const HardcopyRecord& doc = LastHardcopy();
  ASSERT_TRUE(doc.written);
  const std::size_t profiles = 1 + static_cast<std::size_t>(c.layers);
  const std::size_t first = profiles + 2;  // the pages after the two profiles
  ASSERT_GE(doc.pages.size(), first + 4);
  const std::size_t sectionPages = doc.pages.size() - first - 4;
  const std::vector<std::string> pdfPages = PdfPages(pdf, folder_);
  ASSERT_TRUE(pdfPages.empty() || pdfPages.size() == doc.pages.size()) << pdfPages.size();

  if (!c.sectionPages) {
    // The profile pages keep every dimension and length, each line whole.
    ASSERT_EQ(sectionPages, 0u);
    for (std::size_t k = profiles; k < first; ++k) {
      SCOPED_TRACE("page " + std::to_string(k + 1));
      std::string drawn;
      for (const GrPrimitive* t : Texts(doc.pages[k])) drawn += " " + KitTextToUtf8(t->text);
      drawn = Words(drawn);
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The section's dimensions one after the other, as its text writes
        // them.
        std::string dimensions;
        for (std::size_t l = 1; l + 1 < blocks[i].size(); ++l) dimensions += blocks[i][l] + " ";
        EXPECT_TRUE(Holds(drawn, dimensions)) << dimensions;
        // And its kind's name: two kinds may have the same dimensions.
        EXPECT_TRUE(Holds(drawn, blocks[i][0])) << blocks[i][0];
        if (!pdfPages.empty()) EXPECT_TRUE(Holds(pdfPages[k], blocks[i][0])) << blocks[i][0];
        if (!pdfPages.empty()) EXPECT_TRUE(Holds(pdfPages[k], dimensions)) << dimensions;
        EXPECT_TRUE(Holds(drawn, profileLengths[i])) << profileLengths[i];
        if (!pdfPages.empty()) EXPECT_TRUE(Holds(pdfPages[k], profileLengths[i]));
      }
    }
    return;
  }

  // The crowded profiles leave some dimension or kind's name out: the
  // sections' pages follow them, headed as such.
  ASSERT_GE(sectionPages, 1u);
  const int w = static_cast<int>(2.0 * doc.page.PrintableWidth());
  const int h = static_cast<int>(2.0 * doc.page.PrintableHeight());
  std::vector<const GrPrimitive*> texts;
  std::string pdfText;
  for (std::size_t k = first; k < first + sectionPages; ++k) {
    SCOPED_TRACE("page " + std::to_string(k + 1));
    if (!pdfPages.empty()) pdfText += pdfPages[k] + " ";
    const std::vector<const GrPrimitive*> page = Texts(doc.pages[k]);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front()->text, kPileSectionsHeading);
    // Apart, inside the page, above the title box, none cut.
    std::vector<testing::InkBox> ink;
    for (const GrPrimitive* t : page) ink.push_back(testing::InkOf(*t, w, h, 40));
    for (std::size_t i = 0; i < page.size(); ++i) {
      EXPECT_EQ(page[i]->text.find(kCutMark), std::string::npos) << page[i]->text;
      EXPECT_GE(ink[i].x1, 0) << page[i]->text;
      EXPECT_LT(ink[i].x2, w) << page[i]->text;
      EXPECT_GE(ink[i].y1, 0) << page[i]->text;
      if (page[i]->user[0].y >= 0.1) {
        EXPECT_LT(ink[i].y2, 0.9 * h - 2) << page[i]->text;  // above the title box
        texts.push_back(page[i]);
      }
      for (std::size_t j = i + 1; j < page.size(); ++j)
        EXPECT_FALSE(testing::Overlap(ink[i], ink[j]))
            << "\"" << page[i]->text << "\" and \"" << page[j]->text << "\"";
    }
  }
  // Each section's block whole and in order: its number, its kind, every
  // dimension and its length; and each line, read back from the PDF.
  std::size_t at = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const std::string number = "Pile Section No: " + std::to_string(i + 1);
    while (at < texts.size() && texts[at]->text != number) ++at;
    ASSERT_LT(at, texts.size()) << number;
    std::string block = number;
    for (const std::string& line : blocks[i]) {
      ++at;
      ASSERT_LT(at, texts.size()) << number << ": " << line;
      EXPECT_EQ(texts[at]->text, line) << number;
      block += " " + line;
    }
    // The PDF's text, in the order drawn, holds the block the same.
    if (!pdfPages.empty()) EXPECT_TRUE(Holds(pdfText, block)) << block;
  }
  if (pdfPages.empty()) GTEST_SKIP() << "no pdftotext to read the report back";
}

INSTANTIATE_TEST_SUITE_P(Crowded, SectionPagesTest,
                         ::testing::Range(0, static_cast<int>(Cases().size())));

}  // namespace
}  // namespace quelmar
