// Printing a grid through the print options and the hard-copy drivers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_errors.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kDlg = 904;
constexpr int kGrid = 1201;  // columns Depth (real, heading "Depth" CR "m"), Count, Name, ...
constexpr int kDepth = 1;
constexpr int kName = 3;

class GridPrintTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    WDialogLoad(kDlg);
    WDialogShow(kDialogModeless);
    KitTest::Drain();
    InfoError();
    file_ = fs::temp_directory_path() / ("kitwire_grid_" + std::to_string(::getpid()) + ".svg");
  }
  void TearDown() override {
    KitGuiTest::TearDown();
    fs::remove(file_);
    fs::remove(HardcopyPageFile(file_.string(), 2, 2));
  }

  static std::vector<std::string> TextsOf(const DisplayList& page) {
    std::vector<std::string> out;
    for (const GrPrimitive& p : page.items)
      if (p.kind == GrKind::kText) out.push_back(p.text);
    return out;
  }
  static bool Has(const DisplayList& page, const std::string& text) {
    for (const std::string& t : TextsOf(page))
      if (t == text) return true;
    return false;
  }

  fs::path file_;
};

TEST_F(GridPrintTest, RowsRunOverPagesWithHeadingsAndTitlesOnEach) {
  WGridRows(kGrid, 20);
  WGridPutCellDouble(kGrid, kDepth, 13, 2.125, "(F8.2)");
  WGridPutCellString(kGrid, kName, 1, "Sand");
  // Margins of 200 pt top and bottom leave 442 pt upright, 195 pt across.
  IGrHardcopyOption(36, 200);
  IGrHardcopyOption(37, 200);
  KitTest::AnswerPrintOptions(kDriverSvg, file_.string());
  ASSERT_EQ(WPrintGridOptions(), 1);
  EXPECT_EQ(WInfoDialog(15), 1);

  // Upright: one title takes 1.6 x 11 pt + 6 pt = 23.6 pt, the two-line
  // headings 2 x 12 pt; floor((442 - 23.6 - 24) / 12) = 32 rows a page.
  WGridPrint(kGrid, "  Results  ");
  EXPECT_EQ(InfoError(), 0);
  ASSERT_EQ(LastHardcopy().pages.size(), 1u);
  EXPECT_EQ(LastHardcopy().title, "Results");
  EXPECT_DOUBLE_EQ(LastHardcopy().page.widthPt, 595.0);

  // Landscape with two titles (2 x 17.6 pt + 6 pt = 41.2 pt):
  // floor((195 - 41.2 - 24) / 12) = 10 rows a page.
  WGridPrintOption(5, 1);
  KitTest::AnswerPrintOptions(kDriverSvg, file_.string());
  KitTest::AnswerMessageBox(1);  // Yes: the first print is replaced
  ASSERT_EQ(WPrintGridOptions(), 1);
  WGridPrint(kGrid, "Results", "Load case 2");
  EXPECT_EQ(InfoError(), 0);
  const HardcopyRecord& doc = LastHardcopy();
  EXPECT_DOUBLE_EQ(doc.page.widthPt, 842.0);
  EXPECT_DOUBLE_EQ(doc.page.heightPt, 595.0);
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_TRUE(doc.written);
  EXPECT_EQ(doc.filesWritten.size(), 2u);
  for (const DisplayList& page : doc.pages) {
    for (const char* t : {"Results", "Load case 2", "Depth", "m", "Count", "Name", "No"})
      EXPECT_TRUE(Has(page, t)) << t;
  }
  EXPECT_TRUE(Has(doc.pages[0], "1"));
  EXPECT_TRUE(Has(doc.pages[0], "10"));
  EXPECT_FALSE(Has(doc.pages[0], "11"));
  EXPECT_TRUE(Has(doc.pages[0], "Sand"));
  EXPECT_TRUE(Has(doc.pages[1], "11"));
  EXPECT_FALSE(Has(doc.pages[1], "10"));
  EXPECT_TRUE(Has(doc.pages[1], "20"));
  EXPECT_TRUE(Has(doc.pages[1], "2.13"));  // as the cell shows it
  EXPECT_FALSE(Has(doc.pages[1], "Sand"));
  // Every text lies on the page.
  for (const DisplayList& page : doc.pages)
    for (const GrPrimitive& p : page.items)
      for (const GrPoint& d : p.device) {
        EXPECT_GE(d.x, -1e-9);
        EXPECT_LE(d.x, 1.0 + 1e-9);
        EXPECT_GE(d.y, -1e-9);
        EXPECT_LE(d.y, 1.0 + 1e-9);
      }
}

TEST_F(GridPrintTest, PrintingNeedsConfirmedOptions) {
  WGridPrint(kGrid, "Results");
  EXPECT_EQ(InfoError(), graphics::kErrHardcopy);
  KitTest::CancelPrintOptions();
  EXPECT_EQ(WPrintGridOptions(), 0);
  EXPECT_EQ(WInfoDialog(15), 0);
  WGridPrint(kGrid, "Results");
  EXPECT_EQ(InfoError(), graphics::kErrHardcopy);
  // Confirmed, then cancelled: the confirmed choice stays.
  KitTest::AnswerPrintOptions(kDriverSvg, file_.string());
  EXPECT_EQ(WPrintGridOptions(), 1);
  KitTest::CancelPrintOptions();
  EXPECT_EQ(WPrintGridOptions(), 0);
  WGridPrint(kGrid, "Results");
  EXPECT_EQ(InfoError(), 0);
  EXPECT_EQ(LastHardcopy().driver, kDriverSvg);
  EXPECT_TRUE(fs::exists(file_));
  // Not a control of the dialog: an error, and in test mode a failure naming both.
  std::vector<std::string> seen;
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  WGridPrint(9999, "Results");
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  EXPECT_NE(InfoError(), 0);
  EXPECT_EQ(seen, std::vector<std::string>{"dialog 904 has no control 9999"});
}

}  // namespace
}  // namespace quelmar
