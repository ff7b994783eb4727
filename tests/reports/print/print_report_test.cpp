// "Print Report" through the program's command table, offscreen, with a
// scripted hard-copy answer: the pages in order, the texts of the title and
// soil-layer pages, the title box on every page but the first, the refusals
// before the options dialog and a cancelled dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/app_test_support.h"
#include "ui/command_ids.h"
#include "app/event_routers.h"
#include "app/main_program.h"
#include "kit/base/trim_text.h"
#include "kit/base/fitted_text.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "reports/core/report_checks.h"
#include "reports/print/core/report_pages.h"
#include "reports/print/print_report.h"
#include "results/plots/text_ink.h"
#include "ui/program_settings.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The texts of a page, in drawing order.
std::vector<const GrPrimitive*> Texts(const DisplayList& page) {
  std::vector<const GrPrimitive*> out;
  for (const GrPrimitive& p : page.items)
    if (p.kind == GrKind::kText) out.push_back(&p);
  return out;
}

int Count(const DisplayList& page, const std::string& text) {
  int n = 0;
  for (const GrPrimitive* t : Texts(page)) n += t->text == text ? 1 : 0;
  return n;
}

const GrPrimitive* Find(const DisplayList& page, const std::string& text) {
  for (const GrPrimitive* t : Texts(page))
    if (t->text == text) return t;
  return nullptr;
}

// Whether `shown` is `whole`, or `whole` cut with the mark: at its end, or
// (a path) after its first `keep` characters, its end kept.
bool ShownFrom(const std::string& shown, const std::string& whole, int keep = -1) {
  if (shown == whole) return true;
  const std::string mark = kCutMark;
  if (keep < 0) {
    return shown.size() > mark.size() && shown.ends_with(mark) &&
           whole.starts_with(shown.substr(0, shown.size() - mark.size()));
  }
  const std::string head = whole.substr(0, static_cast<std::size_t>(keep));
  const std::string start = head.empty() ? mark : head + " " + mark;
  return shown.size() > start.size() && shown.starts_with(start) &&
         whole.ends_with(shown.substr(start.size()));
}

class PrintReportTest : public KitGuiTest {
 protected:
  // Three layers, two load cases.
  void Start(int unitSystem, bool results = true, const std::string& title = "Jetty pile",
             const std::string& file = "jetty.kvx") {
    folder_ = app_test::MakeTestFolder("print_report_");
    auto store = std::make_unique<ModelStore>();
    ResetModelToDefaults(*store);
    store->Options.UnitSystem = unitSystem;
    store->TitleBlock.Title = title;
    store->Layers.Count = 3;
    for (int l = 2; l <= 3; ++l) store->Layers(l) = store->Layers(1);
    store->Layers(2).MaterialSet = 3;
    store->Layers(3).MaterialSet = 5;
    store->LoadCases.Count = 2;
    store->LoadCases(2) = store->LoadCases(1);
    const fs::path path = folder_ / file;
    ASSERT_EQ(WriteProjectFile(path.string(), *store), ProjectWriteStatus::kDone);
    StartProgram(path);
    ProgramDialogContext().Store.ResultsAvailable = results ? 1 : 0;
  }
  void TearDown() override {
    KitGuiTest::TearDown();
    fs::remove_all(folder_);
  }
  // Prints through the menu command (SI) or the toolbar button (English).
  void PrintAndCheck(int system) {
    Start(system);
    const fs::path pdf = folder_ / "report.pdf";
    KitTest::AnswerHardcopyOptions(kDriverPrinter, pdf.string());
    ASSERT_TRUE(app_test::RunCommand(system == 1 ? kCmdPrintReport : kCmdPrintReportTool));
    const HardcopyRecord& doc = LastHardcopy();
    EXPECT_EQ(doc.title, "Quelmar Results");
    EXPECT_EQ(doc.page.leftPt, 20.0);
    EXPECT_EQ(doc.page.bottomPt, 20.0);
    ASSERT_EQ(doc.pages.size(), 1u + 3u + 2u + 4u);
    EXPECT_TRUE(doc.written);

    // The title page: the title at its place, the details, no title box.
    const DisplayList& title = doc.pages[0];
    const GrPrimitive* head = Find(title, "Quelmar Calculation Report");
    ASSERT_NE(head, nullptr);
    EXPECT_DOUBLE_EQ(head->user[0].x, 0.025);
    EXPECT_DOUBLE_EQ(head->user[0].y, 0.95);
    EXPECT_EQ(head->font.style, kTextBold);
    EXPECT_EQ(head->style.rgb, kReportBlue);
    // The path whole, or cut keeping its file name where it would run off
    // the page.
    const std::string path = "File: " + (folder_ / "jetty.kvx").string();
    const auto texts = Texts(title);
    const auto at = std::find_if(texts.begin(), texts.end(), [&](const GrPrimitive* t) {
      return ShownFrom(t->text, path, 5) && t->text.ends_with("/jetty.kvx");
    });
    ASSERT_NE(at, texts.end());
    const GrPrimitive* file = *at;
    EXPECT_DOUBLE_EQ(file->user[0].y, 0.13);
    EXPECT_NE(Find(title, "Title: Jetty pile"), nullptr);
    EXPECT_EQ(Count(title, "File Name"), 0);

    // Every later page carries one title box.
    for (std::size_t k = 1; k < doc.pages.size(); ++k) {
      EXPECT_EQ(Count(doc.pages[k], "File Name"), 1) << k;
      EXPECT_EQ(Count(doc.pages[k], "Project Title"), 1) << k;
    }
    // The layer pages come in layer order.
    for (int layer = 1; layer <= 3; ++layer) {
      const DisplayList& page = doc.pages[static_cast<std::size_t>(layer)];
      const GrPrimitive* number = Find(page, "Soil Layer No: " + std::to_string(layer));
      ASSERT_NE(number, nullptr) << layer;
      EXPECT_DOUBLE_EQ(number->user[0].x, 0.05);
      EXPECT_DOUBLE_EQ(number->user[0].y, 0.8875);
      EXPECT_NE(Find(page, "Material Set Information"), nullptr);
    }
    EXPECT_EQ(ProgramDialogContext().Settings.Get<ReportPrintState>().ReportChartQuantities,
              (std::array<int, 3>{1, 7, 8}));

    // The PDF holds the ten pages.
    const std::string bytes = ReadAll(pdf);
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                            std::sregex_iterator()),
              10);
    if (system == 1 && std::getenv("QUELMAR_WRITE_DOCS") != nullptr) {
      // The title page and a soil-layer page as pictures for the manual.
      const fs::path png = folder_ / "report.png";
      KitTest::AnswerHardcopyOptions(kDriverPng, png.string());
      ASSERT_TRUE(app_test::RunCommand(kCmdPrintReport));
      const fs::path docs = fs::path(QUELMAR_SOURCE_DIR) / "docs";
      fs::copy_file(png, docs / "report-title-page.png", fs::copy_options::overwrite_existing);
      fs::copy_file(folder_ / "report_2.png", docs / "report-soil-layer-page.png",
                    fs::copy_options::overwrite_existing);
    }
  }
  fs::path folder_;
};

TEST_F(PrintReportTest, PagesInOrderWithTitleBoxesAndTextsInSiUnits) { PrintAndCheck(1); }

TEST_F(PrintReportTest, PagesInOrderWithTitleBoxesAndTextsInEnglishUnits) { PrintAndCheck(2); }

TEST_F(PrintReportTest, CancelPrintsNothing) {
  Start(1);
  const fs::path pdf = folder_ / "report.pdf";
  KitTest::CancelHardcopyOptions();
  ASSERT_TRUE(app_test::RunCommand(kCmdPrintReport));
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_NE(LastHardcopy().file, pdf.string());
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
}

TEST_F(PrintReportTest, RefusedBeforeTheOptionsDialog) {
  // No scripted hard-copy answer: asking for one would fail the test.
  Start(1, false);
  KitTest::AnswerMessageBox(1);
  ASSERT_TRUE(app_test::RunCommand(kCmdPrintReport));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, kNoResultsText);

  ProgramDialogContext().Store.ResultsAvailable = 1;
  ProgramDialogContext().Store.LoadCases.Count = 0;
  KitTest::AnswerMessageBox(1);
  ASSERT_TRUE(app_test::RunCommand(kCmdPrintReport));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 2u);
  EXPECT_EQ(KitTest::MessageBoxes()[1].text, kNoLoadCaseText);
}

// A title of 110 characters and a path longer than its cell: on every page
// the texts' ink, drawn as on paper, covers no other text, stays inside its
// cell of the title box (the title ends before the date's line, the path and
// the date before the frame) and inside the page; a cut title is its start
// and the mark, a cut path the mark and its end, the file name.
TEST_F(PrintReportTest, LongTitleAndPathEndBeforeTheNextItem) {
  const std::string title =
      "Harbour extension stage 2, berth 7 north: 1.2 m steel tube piles in soft clay over dense "
      "sand, the storm case.";
  ASSERT_EQ(title.size(), 110u);
  Start(1, true, title, std::string(120, 'p') + ".kvx");
  const std::string path = (folder_ / (std::string(120, 'p') + ".kvx")).string();
  // The day the project was opened, as the program keeps it.
  const std::string date(TrimBlanks(ProgramDialogContext().Store.TitleBlock.Date.View()));
  ASSERT_FALSE(date.empty());
  KitTest::AnswerHardcopyOptions(kDriverPrinter, (folder_ / "report.pdf").string());
  ASSERT_TRUE(app_test::RunCommand(kCmdPrintReport));
  const HardcopyRecord& doc = LastHardcopy();
  ASSERT_EQ(doc.pages.size(), 10u);
  // Page units to pixels at twice the points of the printable page.
  const int w = static_cast<int>(2.0 * doc.page.PrintableWidth());
  const int h = static_cast<int>(2.0 * doc.page.PrintableHeight());
  const auto px = [&](double x) { return x * w; };
  int cut = 0;
  for (std::size_t k = 0; k < doc.pages.size(); ++k) {
    SCOPED_TRACE("page " + std::to_string(k + 1));
    std::vector<const GrPrimitive*> texts = Texts(doc.pages[k]);
    std::vector<testing::InkBox> ink;
    for (const GrPrimitive* t : texts) ink.push_back(testing::InkOf(*t, w, h, 40));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_GE(ink[i].x1, 0) << texts[i]->text;
      EXPECT_LT(ink[i].x2, w) << texts[i]->text;
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(testing::Overlap(ink[i], ink[j]))
            << "\"" << texts[i]->text << "\" and \"" << texts[j]->text << "\"";
    }
    if (k == 0) {
      for (const GrPrimitive* t : texts)
        if (t->text.starts_with("Title: ")) EXPECT_TRUE(ShownFrom(t->text, "Title: " + title));
      continue;
    }
    // The title box's values in their cells.
    const struct {
      std::string whole;
      double right;  // the line on the cell's right
      int keep;      // where it is cut
    } cells[] = {{title, 0.85, -1}, {path, 1.0, 0}, {date, 1.0, -1}};
    for (const auto& c : cells) {
      const auto at = std::find_if(texts.begin(), texts.end(), [&](const GrPrimitive* t) {
        return t->font.style == kTextItalic && ShownFrom(t->text, c.whole, c.keep);
      });
      ASSERT_NE(at, texts.end()) << c.whole;
      if (c.keep == 0) EXPECT_TRUE((*at)->text.ends_with(".kvx")) << (*at)->text;
      EXPECT_LT(ink[static_cast<std::size_t>(at - texts.begin())].x2, px(c.right)) << (*at)->text;
      cut += (*at)->text != c.whole;
    }
  }
  EXPECT_EQ(cut, 2 * 9);  // the title and the path on each of the nine later pages
}

}  // namespace
}  // namespace quelmar
