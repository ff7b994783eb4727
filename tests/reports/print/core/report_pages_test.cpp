// The printed report's pages as data: the title page and its details, the
// title box, and the lines of a soil layer's page for the models.
#include "reports/print/core/report_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/base/fitted_text.h"
#include "model/section_properties.h"
#include "views/core/ground_profile_texts.h"
#include "model/model_defaults.h"
#include "pycurves/py_model_catalogue.h"

namespace quelmar {
namespace {

struct Fixture {
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  UnitTable units;
  explicit Fixture(int system = kUnitsSI) {
    ResetModelToDefaults(*store);
    store->Options.UnitSystem = system;
    SetUnitTable(system, units);
    store->Layers.Count = 1;
    store->Layers(1).MaterialSet = 1;
  }
  // The page of layer 1 whose set holds these parameters.
  std::vector<std::string> Lines(const PyMaterialParameters& p) {
    store->MaterialSets(1).Parameters = p;
    std::vector<std::string> out;
    for (const PageText& t : SoilLayerPageOf(*store, units, 1).Texts) out.push_back(t.Text);
    return out;
  }
};

TEST(ReportPages, AssembledLinesDropBlanksAndAreCut) {
  EXPECT_EQ(AssembleReportLine("Job Number: ", "   "), "Job Number:");
  EXPECT_EQ(AssembleReportLine("Title: ", "  Pier 4  "), "Title: Pier 4");
  const std::string title(256, 'x');
  const std::string line = AssembleReportLine("Title: ", title);
  EXPECT_EQ(line.size(), 256u);
  EXPECT_EQ(line.substr(0, 8), "Title: x");
}

// A text cut to its room: measured here one unit a character (as Unicode
// reads it), so each cut can be counted by hand. The rows with narrow dots
// measure a dot as a quarter: there the mark is narrower than the one
// character it replaces, so a cut of a single character fits.
TEST(ReportPages, TextsCutToTheirRoomEndWithTheMark) {
  const auto measureOf = [](double dot) {
    return [dot](std::string_view kitText) {
      double n = 0.0;
      for (unsigned char c : KitTextToUtf8(kitText))
        n += (c & 0xC0) == 0x80 ? 0.0 : c == '.' ? dot : 1.0;
      return n;
    };
  };
  const struct {
    std::string text;
    double room;
    std::string fitted;
    int cutAfter = -1;
    double dot = 1.0;  // the width of a dot
  } cases[] = {
      {"Jetty pile", 10.0, "Jetty pile"},  // fits exactly: whole
      {"Jetty pile", 9.0, "Jetty..."},     // "Jetty p..." is 10; the blank before the mark goes
      {"Jetty pile", 8.0, "Jetty..."},
      {"Jetty pile", 7.5, "Jett..."},
      // Windows-1252: the byte of "Ö" stays one character.
      {"\xD6lhafen Nord", 6.0, "\xD6lh..."},
      // UTF-8 (a character Windows-1252 lacks): never split inside a character.
      {"\xE8\xA9\xA6\xE9\xA8\x93\xE6\x9D\xAD AB", 5.0, "\xE8\xA9\xA6\xE9\xA8\x93..."},
      {"Jetty pile", 3.0, "..."},
      {"Jetty pile", 2.0, ""},  // not even the mark
      // A path keeps its label and its end.
      {"File: /home/eng/projects/pier.kvx", 20.0, "File: ...ts/pier.kvx", 5},
      {"File: /home/eng/projects/pier.kvx", 19.5, "File: ...s/pier.kvx", 5},
      {"/home/eng/projects/pier.kvx", 12.0, ".../pier.kvx", 0},
      {"/home/eng/projects/pier.kvx", 27.0, "/home/eng/projects/pier.kvx", 0},
      // Narrow dots: "Jetty pil..." is 9.75, "Jetty pile" 10.
      {"Jetty pile", 9.8, "Jetty pil...", -1, 0.25},
      {"Jetty pile", 9.7, "Jetty pi...", -1, 0.25},
      // The path is 26.25, "...home/eng/projects/pier.kvx" 26.
      {"/home/eng/projects/pier.kvx", 26.1, "...home/eng/projects/pier.kvx", 0, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.room));
    const auto measure = measureOf(c.dot);
    const std::string fitted = FitTextToRoom(c.text, c.room, measure, c.cutAfter);
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_LE(measure(fitted), c.room);
  }
}

TEST(ReportPages, TitlePageSizesAndDetails) {
  Fixture f;
  f.store->TitleBlock.Title = "  Jetty";
  f.store->TitleBlock.JobNumber = "";
  const struct {
    int mode;
    double factor;
    std::size_t texts;
  } cases[] = {{1, 2.0, 8}, {2, 1.5, 8}, {3, 1.0, 8}, {0, 1.5, 1}, {4, 1.5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::vector<PageText> t = TitlePageTexts(*f.store, "/p/jetty.kvx", "Quelmar",
                                                   "  Quelmar Calculation Report  ", c.mode);
    ASSERT_EQ(t.size(), c.texts);
    EXPECT_EQ(t[0], (PageText{0.025, 0.95, kReportBlue, kTextBold, 0.0136 * c.factor,
                              0.02267 * c.factor, "Quelmar Calculation Report", 0.975}));
    if (c.texts == 1) continue;
    EXPECT_EQ(t[1].Text, "Title: Jetty");
    EXPECT_EQ(t[1].Y, 0.23);
    EXPECT_EQ(t[2].Text, "Job Number:");
    EXPECT_EQ(t[6], (PageText{0.025, 0.13, kReportGrey, kTextRegular, 0.01088, 0.018136,
                              "File: /p/jetty.kvx", 0.975, 5}));
    EXPECT_EQ(t[7], (PageText{0.025, 0.10, kReportBlue, kTextBold, 0.00884, 0.0147355, "Quelmar",
                              0.975}));
  }
}

TEST(ReportPages, TitleBoxCells) {
  Fixture f;
  f.store->TitleBlock.Title = "Jetty";
  f.store->TitleBlock.Date = "01/02/2026";
  const std::vector<PageText> t = TitleBoxTexts(*f.store, "/p/jetty.kvx", "Quelmar");
  ASSERT_EQ(t.size(), 7u);
  // Each text ends before the line on its right: the program name at the
  // first upright line, the title at the date's, the others at the frame.
  EXPECT_EQ(t[3], (PageText{0.005, 0.075, kReportBlack, kTextBold, 0.01258, 0.0314546, "Quelmar",
                            0.195}));
  EXPECT_EQ(t[4], (PageText{0.205, 0.0125, kReportBlack, kTextItalic, 0.0068, 0.0170025,
                            "/p/jetty.kvx", 0.995, 0}));
  EXPECT_EQ(t[5].Text, "Jetty");
  EXPECT_EQ(t[5].Right, 0.845);
  EXPECT_EQ(t[6].Text, "01/02/2026");
  EXPECT_EQ(t[6].X, 0.855);
  EXPECT_EQ(t[6].Right, 0.995);
}

TEST(ReportPages, SoilLayerLinesOfTheModels) {
  const PyMaterialParameters base{18.0, 25.0, 0.005, 0.5, 3.0, 0.0, 1.5, 2.5};
  auto with = [&](int id) {
    PyMaterialParameters p = base;
    p[5] = id;
    return p;
  };
  const struct {
    int id;
    std::vector<std::string> lines;  // after the unit weight
  } cases[] = {
      {1, {}},
      {2,
       {"- Undrained shear strength at the layer top (kPa): 25.00",
        "- Increment rate of undrained shear strength from the layer top kPa/m: 1.50",
        "- Strain factor: 0.0050", "- J factor: 0.50"}},
      {6,
       {"- Undrained shear strength at the layer top kPa: 25.00",
        "- Increment rate of undrained shear strength from the layer top kPa/m: 1.50",
        "- Strain factor: 0.0050", "- Modulus of subgrade reaction kPa/m: 3.00"}},
      {10, {"- Effective friction angle (deg): 25.00"}},
      {12,
       {"- Qc at the layer top kPa: 25.00",
        "- Increment rate of Qc from the layer top kPa/m: 1.50"}},
      {14,
       {"- Unconfined Compressive Strength kPa: 25.00",
        "- Increment rate of UCS from the layer top kPa/m: 1.50",
        "- Rock Strain factor: 0.00500000", "- Rock Modulus at the layer top kPa: 0.50",
        "- RQD: 3.00", "- Increment rate of Rock Modulus from the layer top kPa/m: 2.50"}},
      {21,
       {"- Modulus of Subgrade Reaction, Kh kPa/m: 0.50",
        "- Increment of Modulus of Subgrade Reaction, dKh kN/m\xB3/m: 2.50"}},
      {22, {}},
      {28, {"- Effective friction angle (deg): 25.00", "- Empirical Constant, a kPa: 3.00"}},
      {30, {}},
      {33,
       {"- Residual strength at the layer top kPa: 25.00",
        "- Increment rate of residual strength from the layer top kPa/m: 1.50",
        "- Strain factor: 0.0050"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Fixture f;
    const std::vector<std::string> lines = f.Lines(with(c.id));
    ASSERT_EQ(lines.size(), 5 + c.lines.size());
    EXPECT_EQ(lines[0], "Material Set Information");
    EXPECT_EQ(lines[1], "Soil Layer No: 1");
    EXPECT_EQ(lines[4], "- Total unit weight (kN/m\xB3): 18.00");
    for (std::size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(lines[5 + k], c.lines[k]);
  }
}

TEST(ReportPages, SoilLayerPagePlacesSwatchNameAndLines) {
  Fixture f;
  f.store->MaterialSets(1).Name = "Soft clay";
  f.store->MaterialSets(1).Colour = 0x00FF00;
  PyMaterialParameters p{18.0, 25.0, 0.005, 0.5, 3.0, 33.0, 1.5, 2.5};
  f.store->MaterialSets(1).Parameters = p;
  SoilLayerPage page = SoilLayerPageOf(*f.store, f.units, 1);
  EXPECT_EQ(page.SwatchRgb, 0x00FF00);
  ASSERT_EQ(page.Texts.size(), 8u);
  EXPECT_EQ(page.Texts[2].Text, "- Soil Layer Name: Soft clay");
  const std::string model = page.Texts[3].Text;
  EXPECT_EQ(model.size(), std::string("- p-y curve model: ").size() + 56);
  EXPECT_EQ(model.substr(model.size() - 8), "Wang & R");
  const double ys[] = {0.925, 0.8875, 0.8375, 0.8125, 0.7875, 0.7625, 0.7375, 0.7125};
  for (std::size_t k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(page.Texts[k].Y, ys[k]) << k;
  // The null material's swatch is white.
  f.store->MaterialSets(1).Parameters[5] = 1.0;
  EXPECT_EQ(SoilLayerPageOf(*f.store, f.units, 1).SwatchRgb, kReportWhite);
}

// The pages of the pile sections: a heading on each, then every section's
// block (its number, its text's lines on the ground profile, its length) in
// order, in two columns, a block never parted, the lines a pitch apart and
// none lower than 0.125 (the title box reaches 0.1). A column holds seven
// blocks of a circular section (four lines and half a line apart) or four
// of an H section (seven lines).
TEST(ReportPages, PileSectionPagesHoldEachBlockWholeInTwoColumns) {
  const struct {
    const char* name;
    std::vector<int> kinds;
    std::size_t pages;
  } cases[] = {
      {"no section", {}, 0},
      {"fourteen circular sections", std::vector<int>(14, kSectionCircular), 1},
      {"fifteen circular sections", std::vector<int>(15, kSectionCircular), 2},
      {"a hundred H sections", std::vector<int>(100, kSectionHStrongAxis), 13},
      {"twelve of every kind in turn", {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int system : {kUnitsSI, kUnitsEnglish}) {
      Fixture f(system);
      f.store->Sections.Count = static_cast<int>(c.kinds.size());
      for (int i = 1; i <= f.store->Sections.Count; ++i) {
        PileSection& sec = f.store->Sections(i);
        sec.Kind = c.kinds[static_cast<std::size_t>(i - 1)];
        sec.Length = 0.5 * i;
        for (int k = 1; k <= 4; ++k) sec.Dimensions(k) = 0.01 * i + 0.1 * k;
      }
      const auto pages = PileSectionPages(*f.store, f.units);
      ASSERT_EQ(pages.size(), c.pages);
      std::vector<PageText> texts;
      for (const auto& page : pages) {
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.front().Text, kPileSectionsHeading);
        EXPECT_DOUBLE_EQ(page.front().Y, 0.925);
        texts.insert(texts.end(), page.begin() + 1, page.end());
        // The page's last block reaches its second column.
        EXPECT_DOUBLE_EQ(page.back().X, &page == &pages.back() ? page.back().X : 0.5);
      }
      std::size_t at = 0;
      for (int i = 1; i <= f.store->Sections.Count; ++i) {
        std::vector<std::string> block = {"Pile Section No: " + std::to_string(i)};
        const std::string text = PileSectionText(f.store->Sections(i), f.units);
        for (std::size_t from = 0;;) {
          const std::size_t to = text.find('\r', from);
          block.push_back(text.substr(from, to == std::string::npos ? to : to - from));
          if (to == std::string::npos) break;
          from = to + 1;
        }
        block.push_back(system == kUnitsSI
                            ? "Section Length: " + FormatTrimmed(0.5 * i, "(F12.3)") + " m"
                            : "Section Length: " + FormatTrimmed(0.5 * i / 0.3048, "(F12.3)") +
                                  " ft");
        ASSERT_LE(at + block.size(), texts.size()) << i;
        for (std::size_t k = 0; k < block.size(); ++k) {
          const PageText& t = texts[at + k];
          EXPECT_EQ(t.Text, block[k]) << i;
          EXPECT_EQ(t.Style, k == 0 ? kTextBold : kTextRegular);
          // Whole in its column: one left edge, a pitch between lines.
          EXPECT_DOUBLE_EQ(t.X, texts[at].X) << i;
          EXPECT_NEAR(t.Y, texts[at].Y - 0.025 * static_cast<double>(k), 1e-12) << i;
          EXPECT_GE(t.Y, 0.125 - 1e-9) << i;
          EXPECT_LE(t.Y, 0.8875) << i;
          EXPECT_DOUBLE_EQ(t.Right, t.X == 0.05 ? 0.475 : 0.95) << i;
        }
        // Half a line under the block above it in the same column.
        if (at > 0 && texts[at - 1].X == texts[at].X && texts[at - 1].Y > texts[at].Y)
          EXPECT_NEAR(texts[at].Y, texts[at - 1].Y - 1.5 * 0.025, 1e-12) << i;
        at += block.size();
      }
      EXPECT_EQ(at, texts.size());
    }
  }
}

TEST(ReportPages, ConeModelsNameTheChosenSounding) {
  Fixture f;
  f.store->CptSoundings.Count = 1;
  f.store->CptSoundings(1).FileName = "  site-3.cpt  ";
  f.store->CptProfile.Selection = 1;
  const std::vector<std::string> lines = f.Lines({18.0, 25.0, 1.1, 2.2, 3.3, 13.0, 1.5, 2.5});
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "- CPT file name: site-3.cpt");
  EXPECT_EQ(lines[6], "- RR: 1.1000");
  EXPECT_EQ(lines[8], "- mm: 3.3000");
}

TEST(ReportPages, EnglishUnitsConvertWithTheirLabels) {
  Fixture f(2);
  const std::vector<std::string> lines = f.Lines({18.0, 25.0, 0.005, 0.5, 3.0, 15.0, 1.5, 2.5});
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "- Total unit weight (lbf/ft\xB3): 114.59");
  EXPECT_EQ(lines[5], "- Unconfined Compressive Strength lbf/ft\xB2: 522.14");
}

// The cone models' qc and its rate of increase in English units: the page
// in SI shows the stored 25 and 100, the English page 25 kPa = 522.14
// lbf/ft² and 100 kPa/m x 6.365880 = 636.59 lbf/ft²/ft, each by its own
// factor and named as the dialog names it.
TEST(ReportPages, ConeModelsQcRateInEnglishUnits) {
  for (int id : {12, 13, 29, 32}) {
    SCOPED_TRACE(id);
    const PyMaterialParameters p{18.0, 25.0, 0.5, 0.5, 0.5, static_cast<double>(id), 100.0, 0.0};
    const std::vector<std::string> si = Fixture().Lines(p);
    const std::vector<std::string> english = Fixture(2).Lines(p);
    ASSERT_GE(si.size(), 7u);
    ASSERT_EQ(english.size(), si.size());
    EXPECT_EQ(si[5], "- Qc at the layer top kPa: 25.00");
    EXPECT_EQ(si[6], "- Increment rate of Qc from the layer top kPa/m: 100.00");
    EXPECT_EQ(english[5], "- Qc at the layer top lbf/ft\xB2: 522.14");
    EXPECT_EQ(english[6], "- Increment rate of Qc from the layer top lbf/ft\xB2/ft: 636.59");
  }
}

// The weak carbonate rock as its dialog holds it: a strain factor of 0.002
// keeps its digits and the modulus coefficient is named, and converted, as
// the kPa/m of its dialog (10000 kPa/m x 6.365880 = 63658.80 lbf/ft²/ft; as
// a stress it would be 208854.34 lbf/ft²).
TEST(ReportPages, WeakCarbonateRockAsItsDialogShowsIt) {
  const PyMaterialParameters rock{20.0, 1500.0, 30.0, 0.002, 10000.0, 18.0, 50.0, 0.0};
  const struct {
    int system;
    std::vector<std::string> lines;
  } cases[] = {
      {kUnitsSI,
       {"- Unconfined Compressive Strength kPa: 1500.00",
        "- Increment rate of UCS from the layer top kPa/m: 50.00",
        "- Rock Modulus at the layer top kPa/m: 10000.00", "- Strain Factor, Eps50: 0.0020",
        "- Effective Friction Angle (deg): 30.00"}},
      {kUnitsEnglish,
       {"- Unconfined Compressive Strength lbf/ft\xB2: 31328.15",
        "- Increment rate of UCS from the layer top lbf/ft\xB2/ft: 318.29",
        "- Rock Modulus at the layer top lbf/ft\xB2/ft: 63658.80", "- Strain Factor, Eps50: 0.0020",
        "- Effective Friction Angle (deg): 30.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    const std::vector<std::string> lines = Fixture(c.system).Lines(rock);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()), c.lines);
  }
}

// A value too small for its line's decimals is written in exponent form,
// never as a zero; a zero stays a zero.
TEST(ReportPages, NoValueThatIsNotZeroReadsAsZero) {
  const struct {
    PyMaterialParameters p;
    std::size_t line;
    std::string text;
  } cases[] = {
      // A strain factor below the four decimals of the clays.
      {{18.0, 25.0, 0.00004, 0.5, 3.0, 2.0, 1.5, 2.5}, 7, "- Strain factor: 4.000E-05"},
      {{18.0, 25.0, 0.0, 0.5, 3.0, 2.0, 1.5, 2.5}, 7, "- Strain factor: 0.0000"},
      // A degradation factor of the liquefied soils, and a rate of strength.
      {{18.0, 25.0, 0.5, 0.5, 0.00002, 26.0, 1.5, 2.5},
       10,
       "- Degradation factor, Beta-L: 2.000E-05"},
      {{18.0, 25.0, 0.005, 0.5, 3.0, 3.0, -0.004, 2.5},
       6,
       "- Increment rate of undrained shear strength from the layer top kPa/m: -4.000E-03"},
      // Poisson's ratio of an elastic-plastic rock.
      {{18.0, 25.0, 0.5, 0.5, 0.001, 19.0, 1.5, 2.5}, 9, "- Poisson's ratio: 1.000E-03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::string> lines = Fixture().Lines(c.p);
    ASSERT_GT(lines.size(), c.line);
    EXPECT_EQ(lines[c.line], c.text);
  }
}

// Every value of every model's page is named by the unit its row of the
// soil material dialog shows: the page's lines against the p-y model table.
// Each parameter gets a value of its own, so a line's number names its slot.
TEST(ReportPages, EveryValueNamedByItsDialogUnit) {
  UnitTable u;
  SetUnitTable(kUnitsSI, u);
  const std::pair<PyParameterUnit, std::string> units[] = {
      {PyParameterUnit::Stress, Utf8ToCp1252(u.StressLabel.Trimmed())},
      {PyParameterUnit::UnitWeight, Utf8ToCp1252(u.UnitWeightLabel.Trimmed())},
      {PyParameterUnit::StressGradient, Utf8ToCp1252(u.StressGradientLabel.Trimmed())},
      {PyParameterUnit::SubgradeGradient, Utf8ToCp1252(u.UnitWeightGradientLabel.Trimmed())}};
  const double values[8] = {18.0, 11.25, 12.5, 13.75, 14.5, 0.0, 16.25, 17.5};
  int checked = 0;
  for (int id = 1; id <= 33; ++id) {
    SCOPED_TRACE(id);
    const PyModelDescriptor* model = FindPyModel(id);
    ASSERT_NE(model, nullptr);
    PyMaterialParameters p{};
    for (std::size_t k = 0; k < 8; ++k) p[k] = values[k];
    p[5] = id;
    const std::vector<std::string> lines = Fixture().Lines(p);
    for (std::size_t k = 5; k < lines.size(); ++k) {
      const std::string& line = lines[k];
      SCOPED_TRACE(line);
      const std::size_t colon = line.rfind(": ");
      ASSERT_NE(colon, std::string::npos);
      const double v = std::strtod(line.c_str() + colon + 2, nullptr);
      int slot = -1;
      for (int s = 1; s < 8; ++s)
        if (s != 5 && v == values[s]) slot = s;
      ASSERT_NE(slot, -1);
      const PyModelParameter* row = nullptr;
      for (const PyModelParameter& q : model->Parameters)
        if (q.Slot == slot && q.Row != PyDialogRow::None) row = &q;
      if (row == nullptr) continue;  // no dialog shows this value
      std::string head = line.substr(0, colon);
      if (!head.empty() && head.back() == ')') head.pop_back();
      std::string named;  // the unit the line ends its label with
      for (const auto& [unit, label] : units)
        if (head.size() >= label.size() &&
            head.compare(head.size() - label.size(), label.size(), label) == 0)
          named = label;
      std::string expected;
      for (const auto& [unit, label] : units)
        if (unit == row->RowUnit) expected = label;
      EXPECT_EQ(named, expected);
      ++checked;
    }
  }
  EXPECT_GT(checked, 60);
}

}  // namespace
}  // namespace quelmar
