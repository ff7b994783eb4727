// The graphics layer inside the kit's widgets: pictures and window areas as
// targets, mouse positions in user units, the scripted options dialogs of
// printing and the clipboard recorder.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_errors.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"
#include "process_temp_path.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kDlg = 910;
constexpr int kChart = 1801;   // 200 x 100 pixels
constexpr int kSketch = 1802;  // 100 x 50 pixels
constexpr int kRed = 255;      // r + 256 g + 65536 b
constexpr int kBlue = 65536 * 255;

class GraphicsWiringTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    InfoError();
  }
  void TearDown() override {
    KitGuiTest::TearDown();
    for (const fs::path& f : files_) fs::remove(f);
  }

  fs::path TempFile(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("kitwire_" + std::to_string(::getpid()) + "_" + name);
    files_.push_back(p);
    return p;
  }

  // What the widget shows, as the window system would paint it.
  static QImage Shown(int dialog, int ctl) {
    kit::KitDialog* d = kit::FindDialog(dialog);
    if (d == nullptr || d->controls.count(ctl) == 0) return {};
    return d->controls[ctl].widget->grab().toImage();
  }
  static int KitRgbAt(const QImage& image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p);
  }

  // A solid rectangle in RGB colour `rgb`.
  static void SolidRectangle(int rgb, double x1, double y1, double x2, double y2) {
    IGrColourModel(24);
    IGrColourN(rgb);
    IGrFillPattern(kFillSolid);
    IGrRectangle(x1, y1, x2, y2);
  }

  std::vector<std::string> FailuresOf(const std::function<void()>& f) {
    std::vector<std::string> seen;
    KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
    f();
    KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    return seen;
  }

  std::vector<fs::path> files_;
};

TEST_F(GraphicsWiringTest, APictureOfTheCurrentDialogRecordsAndShowsWhatIsDrawn) {
  WDialogLoad(kDlg);
  WDialogShow(-1, -1, 0, kDialogSemiModeless);
  KitTest::Drain();
  IGrSelect(kTargetPicture, kChart);
  // The target takes the widget's size.
  EXPECT_EQ(IGrInfo(4), 200);
  EXPECT_EQ(IGrInfo(5), 100);
  IGrUnits(0.0, 0.0, 10.0, 5.0);
  SolidRectangle(kRed, 2.0, 1.0, 6.0, 4.0);
  EXPECT_EQ(InfoError(), 0);

  const DisplayList* list = GraphicsDisplayList(kTargetPicture, kDlg, kChart);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 1u);
  EXPECT_EQ(list->items[0].kind, GrKind::kRectangle);
  EXPECT_EQ(list->items[0].style.rgb, kRed);
  // The other picture of the dialog received nothing.
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, kDlg, kSketch), nullptr);

  // Units 0..10 across 200 px and 0..5 up 100 px: x 2..6 covers pixels
  // 40..120, y 1..4 covers rows 100 - 20 * 4 = 20 .. 100 - 20 * 1 = 80.
  QImage shown = Shown(kDlg, kChart);
  ASSERT_EQ(shown.width(), 200);
  ASSERT_EQ(shown.height(), 100);
  struct Probe {
    int x, y, rgb;
  };
  const Probe probes[] = {
      {80, 50, kRed},       // the middle of the rectangle
      {45, 25, kRed},       // inside its top left corner
      {20, 50, 0xFFFFFF},   // x = 1: left of it
      {80, 10, 0xFFFFFF},   // y = 4.5: above it
      {150, 90, 0xFFFFFF},  // x = 7.5, y = 0.5
  };
  for (const Probe& p : probes) EXPECT_EQ(KitRgbAt(shown, p.x, p.y), p.rgb) << p.x << "," << p.y;

  // Drawing more shows at the next paint.
  SolidRectangle(kBlue, 7.0, 0.0, 10.0, 1.0);
  EXPECT_EQ(KitRgbAt(Shown(kDlg, kChart), 150, 90), kBlue);
}

TEST_F(GraphicsWiringTest, PicturesFollowTheCurrentDialogAndGoWithIt) {
  WDialogLoad(kDlg);
  WDialogLoad(909);  // a pane dialog with picture 1602
  IGrSelect(kTargetPicture, 1602);
  IGrJoin(0.1, 0.1, 0.9, 0.9);
  WDialogSelect(kDlg);
  IGrSelect(kTargetPicture, kSketch);
  IGrJoin(0.2, 0.2, 0.8, 0.8);
  ASSERT_NE(GraphicsDisplayList(kTargetPicture, 909, 1602), nullptr);
  ASSERT_NE(GraphicsDisplayList(kTargetPicture, kDlg, kSketch), nullptr);
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, 909, 1602)->items.size(), 1u);
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, kDlg, kSketch)->items.size(), 1u);
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, kDlg, 1602), nullptr);

  // Unloading forgets the pictures' drawings; a reloaded dialog starts blank.
  WDialogUnload();
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, kDlg, kSketch), nullptr);
  EXPECT_NE(GraphicsDisplayList(kTargetPicture, 909, 1602), nullptr);
  WDialogLoad(kDlg);
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, kDlg, kSketch), nullptr);
  EXPECT_EQ(KitRgbAt(Shown(kDlg, kSketch), 50, 25), 0xFFFFFF);
}

TEST_F(GraphicsWiringTest, MousePositionsAreInTheUnitsOfThePictureUnderTheCursor) {
  WDialogLoad(kDlg);
  WDialogShow(-1, -1, 0, kDialogSemiModeless);
  KitTest::Drain();
  IGrSelect(kTargetPicture, kChart);
  IGrArea(0.5, 0.0, 1.0, 1.0);  // the right half
  IGrUnits(0.0, 0.0, 10.0, 5.0);
  IGrSelect(kTargetPicture, kSketch);
  IGrUnits(100.0, 20.0, 0.0, 0.0);  // reversed both ways
  // Selecting another target afterwards does not change what a picture reports.
  IGrSelect(kTargetPicture, kChart);
  IGrSelect(kTargetPicture, kSketch);
  struct Case {
    int picture, px, py;
    float gx, gy;
  };
  // Chart, area x 100..200 px as 0..10, y 100..0 px as 0..5:
  //   gx = (px - 100) / 100 * 10, gy = (1 - py / 100) * 5.
  // Sketch 100 x 50 px, x 0..100 px as 100..0, bottom (py = 50) 20, top 0:
  //   gx = 100 + (0 - 100) * px / 100, gy = 20 + (0 - 20) * (1 - py / 50).
  const Case cases[] = {
      {kChart, 150, 25, 5.0f, 3.75f}, {kChart, 100, 100, 0.0f, 0.0f},
      {kChart, 50, 50, -5.0f, 2.5f},  // left of the area: outside its units
      {kSketch, 25, 10, 75.0f, 4.0f}, {kSketch, 0, 50, 100.0f, 20.0f},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(KitTest::MousePress(kDlg, c.picture, 1, c.px, c.py));
    auto events = KitTest::Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, kEventMousePress);
    EXPECT_EQ(events[0].msg.win, kDlg);
    EXPECT_EQ(events[0].msg.value4, c.picture);
    EXPECT_EQ(events[0].msg.px, c.px);
    EXPECT_EQ(events[0].msg.py, c.py);
    EXPECT_NEAR(events[0].msg.gx, c.gx, 1e-5) << c.picture << " " << c.px << "," << c.py;
    EXPECT_NEAR(events[0].msg.gy, c.gy, 1e-5) << c.picture << " " << c.px << "," << c.py;
  }
}

TEST_F(GraphicsWiringTest, TheWindowAreaIsTheCurrentWindowsTarget) {
  WindowOpen(0, -1, -1, 400, 300, 0, 0, "Quelmar", -1);
  KitTest::Drain();
  kit::KitWindow* frame = kit::FindWindow(kMainWindow);
  ASSERT_NE(frame, nullptr);
  IGrSelect(kTargetWindow);
  EXPECT_EQ(IGrInfo(4), frame->content->width());
  EXPECT_EQ(IGrInfo(5), frame->content->height());
  SolidRectangle(kRed, 0.0, 0.0, 0.5, 1.0);  // the left half
  ASSERT_NE(GraphicsDisplayList(kTargetWindow, kMainWindow, 0), nullptr);
  QImage shown = frame->content->grab().toImage();
  const int w = shown.width(), h = shown.height();
  EXPECT_EQ(KitRgbAt(shown, w / 4, h / 2), kRed);
  EXPECT_EQ(KitRgbAt(shown, 3 * w / 4, h / 2), 0xFFFFFF);

  // A child window becomes current: IGrSelect(1) then draws on its area.
  int child = 0;
  WindowOpenChild(child, 0, 200, 100, "Child");
  KitTest::Drain();
  IGrSelect(kTargetWindow);
  IGrJoin(0.0, 0.0, 1.0, 1.0);
  ASSERT_NE(GraphicsDisplayList(kTargetWindow, child, 0), nullptr);
  EXPECT_EQ(GraphicsDisplayList(kTargetWindow, child, 0)->items.size(), 1u);
  EXPECT_EQ(GraphicsDisplayList(kTargetWindow, kMainWindow, 0)->items.size(), 1u);
  SelectWindow(kMainWindow);
  IGrSelect(kTargetWindow);
  IGrJoin(0.0, 1.0, 1.0, 0.0);
  EXPECT_EQ(GraphicsDisplayList(kTargetWindow, kMainWindow, 0)->items.size(), 2u);
  // Closing the child forgets its area.
  WindowCloseChild(child);
  EXPECT_EQ(GraphicsDisplayList(kTargetWindow, child, 0), nullptr);
}

TEST_F(GraphicsWiringTest, HardCopyOptionsTakeScriptedAnswers) {
  const fs::path svg = TempFile("page.svg");
  // Cancelled before any choice: nothing is chosen, so a document cannot open.
  KitTest::CancelHardcopyOptions();
  EXPECT_EQ(WHardcopyOptions(), 0);
  EXPECT_EQ(WInfoDialog(15), 0);
  IGrInit("HP");
  IGrHardcopy("Nothing chosen");
  EXPECT_EQ(InfoError(), graphics::kErrHardcopy);
  IGrInit("P");

  KitTest::AnswerHardcopyOptions(kDriverSvg, svg.string());
  EXPECT_EQ(WHardcopyOptions(), 1);
  EXPECT_EQ(WInfoDialog(15), 1);
  IGrInit("HP");
  IGrHardcopy("Pile");
  IGrJoin(0.0, 0.0, 1.0, 1.0);
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  EXPECT_EQ(InfoError(), 0);
  EXPECT_EQ(LastHardcopy().driver, kDriverSvg);
  EXPECT_EQ(LastHardcopy().title, "Pile");
  EXPECT_EQ(LastHardcopy().pages.size(), 1u);
  EXPECT_TRUE(LastHardcopy().written);
  EXPECT_TRUE(fs::exists(svg));

  // A later cancel keeps the earlier choice.
  KitTest::CancelHardcopyOptions();
  EXPECT_EQ(WHardcopyOptions(), 0);
  EXPECT_EQ(WInfoDialog(15), 0);
  IGrInit("HP");
  IGrHardcopy("Again");
  IGrHardcopy("S");
  IGrInit("P");
  EXPECT_EQ(LastHardcopy().driver, kDriverSvg);
  EXPECT_EQ(LastHardcopy().title, "Again");

  // Shown with no answer: the test fails, naming the dialog, and the
  // dialog answers as cancelled.
  std::vector<std::string> failures = FailuresOf([] { EXPECT_EQ(WHardcopyOptions(), 0); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("hard-copy options"), std::string::npos) << failures[0];
  EXPECT_EQ(WInfoDialog(15), 0);
  InfoError();
}

// The file typed in the options dialogs of printing is the file written:
// the driver's extension is added unless one of its own was typed, an
// existing file is replaced only after Yes (No: back in the dialog, the
// file untouched), and the open project is never replaced.
TEST_F(GraphicsWiringTest, AnOptionsDialogsFileAsksBeforeReplacingAndTakesTheDriversExtension) {
  const fs::path dir = ProcessTempPath("kitwire_replace");
  constexpr const char* kKept = "kept by the user\n";
  const char* const kept[] = {"keepp.pdf", "upper.PDF", "job.pdf", "pier.kvx", "chart.svg"};
  auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    bool image;  // the image-print options, else the hard-copy options
    int driver;
    const char* typed;
    const char* project;  // the open project's file; "" for none
    const char* refused;  // the file refused as the open project; "" for none
    const char* asked;    // the file the replace question names; "" for none
    int answer;           // to the question: 1 Yes, 2 No
    const char* written;  // the file chosen; "" when nothing is
  } cases[] = {
      {false, kDriverPrinter, "newplot", "", "", "", 0, "newplot.pdf"},
      {false, kDriverPrinter, "results.v2", "", "", "", 0, "results.v2.pdf"},
      {false, kDriverJpeg, "photo.JPEG", "", "", "", 0, "photo.JPEG"},
      {false, kDriverPng, "plot.pdf", "", "", "", 0, "plot.pdf.png"},
      {false, kDriverPrinter, "keepp.pdf", "", "", "keepp.pdf", 2, ""},
      {false, kDriverPrinter, "keepp", "", "", "keepp.pdf", 2, ""},
      {false, kDriverPrinter, "keepp", "", "", "keepp.pdf", 1, "keepp.pdf"},
      {false, kDriverPrinter, "upper", "", "", "upper.PDF", 2, ""},
      {false, kDriverSvg, "chart", "", "", "chart.svg", 1, "chart.svg"},
      {true, kDriverSvg, "chart", "", "", "chart.svg", 2, ""},
      {true, kDriverPng, "keepp.pdf", "", "", "", 0, "keepp.pdf.png"},
      // A project opened under a plot's extension, and a link to one.
      {false, kDriverPrinter, "job", "job.pdf", "job.pdf", "", 0, ""},
      {true, kDriverPrinter, "job.pdf", "job.pdf", "job.pdf", "", 0, ""},
      {false, kDriverPrinter, "alias", "pier.kvx", "alias.pdf", "", 0, ""},
      {false, kDriverPrinter, "keepp", "pier.kvx", "", "keepp.pdf", 1, "keepp.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.image ? " (image)" : ""));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* f : kept) std::ofstream(dir / f, std::ios::binary) << kKept;
    fs::create_symlink(dir / "pier.kvx", dir / "alias.pdf");
    const std::string project = *c.project != '\0' ? (dir / c.project).string() : "";
    SetOpenProjectQuery([project] { return project; });
    const std::string typed = (dir / c.typed).string();
    if (c.image)
      KitTest::AnswerPrintOptions(c.driver, typed);
    else
      KitTest::AnswerHardcopyOptions(c.driver, typed);
    if (*c.refused != '\0') KitTest::AnswerMessageBox(1);
    if (*c.asked != '\0') KitTest::AnswerMessageBox(c.answer);
    const bool chosen = *c.written != '\0';
    // Refused or No: back in the dialog, which is then cancelled.
    if (!chosen) {
      if (c.image)
        KitTest::CancelPrintOptions();
      else
        KitTest::CancelHardcopyOptions();
    }
    EXPECT_EQ(c.image ? WPrintImageOptions() : WHardcopyOptions(), chosen ? 1 : 0);
    const auto& boxes = KitTest::MessageBoxes();
    ASSERT_EQ(boxes.size(), (*c.refused != '\0' ? 1u : 0u) + (*c.asked != '\0' ? 1u : 0u));
    const std::string title = c.image ? "Print options" : "Hard copy options";
    for (const auto& box : boxes) EXPECT_EQ(box.title, title);
    if (*c.refused != '\0') {
      EXPECT_EQ(boxes.front().text, std::string(c.refused) +
                                        " is the open project and cannot be replaced.\r\n"
                                        "Please choose another file name.");
      EXPECT_EQ(boxes.front().buttons, kMessageOk);
    }
    if (*c.asked != '\0') {
      EXPECT_EQ(boxes.back().text,
                std::string(c.asked) + " already exists.\r\nDo you want to replace it?");
      EXPECT_EQ(boxes.back().buttons, kMessageYesNo);
      EXPECT_EQ(boxes.back().defaultButton, 2);  // No
    }
    // What is printed goes to the file chosen, and nowhere else.
    if (c.image) {
      WDialogLoad(kDlg);
      IGrSelect(kTargetPicture, kChart);
      SolidRectangle(kRed, 0.0, 0.0, 1.0, 1.0);
      IGrPrintImage("Chart");
    } else {
      IGrInit("HP");
      IGrHardcopy("Plot");
      IGrJoin(0.0, 0.0, 1.0, 1.0);
      IGrEndPage();
      IGrHardcopy("S");
      IGrInit("P");
    }
    if (chosen) {
      EXPECT_EQ(InfoError(), 0);
      EXPECT_EQ(LastHardcopy().file, (dir / c.written).string());
      EXPECT_TRUE(LastHardcopy().written);
      EXPECT_NE(bytes(dir / c.written), kKept);
      EXPECT_NE(bytes(dir / c.written), "");
    } else {
      EXPECT_EQ(InfoError(), graphics::kErrHardcopy);  // nothing chosen to print to
    }
    for (const char* f : kept)
      if (!chosen || dir / f != dir / c.written) EXPECT_EQ(bytes(dir / f), kKept) << f;
    KitTest::Reset();
  }
  SetOpenProjectQuery(nullptr);
  fs::remove_all(dir);
}

TEST_F(GraphicsWiringTest, PrintImageOptionsTakeScriptedAnswers) {
  const fs::path png = TempFile("image.png");
  WDialogLoad(kDlg);
  IGrSelect(kTargetPicture, kChart);
  SolidRectangle(kRed, 0.0, 0.0, 1.0, 1.0);
  KitTest::AnswerPrintOptions(kDriverPng, png.string());
  EXPECT_EQ(WPrintImageOptions(), 1);
  EXPECT_EQ(WInfoDialog(15), 1);
  IGrPrintImage("Chart");
  EXPECT_EQ(InfoError(), 0);
  EXPECT_EQ(LastHardcopy().driver, kDriverPng);
  ASSERT_EQ(LastHardcopy().pages.size(), 1u);
  ASSERT_EQ(LastHardcopy().pages[0].items.size(), 1u);
  // The printed image is the picture's: 200 x 100 pixels, red.
  const GrPrimitive& image = LastHardcopy().pages[0].items[0];
  ASSERT_NE(image.image, nullptr);
  EXPECT_EQ(image.image->width, 200);
  EXPECT_EQ(image.image->height, 100);
  EXPECT_EQ(KitRgbOfPixel(image.image->At(100, 50)), kRed);
  EXPECT_TRUE(fs::exists(png));

  KitTest::CancelPrintOptions();
  EXPECT_EQ(WPrintImageOptions(), 0);
  EXPECT_EQ(WInfoDialog(15), 0);
  std::vector<std::string> failures = FailuresOf([] { EXPECT_EQ(WPrintImageOptions(), 0); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("print options"), std::string::npos) << failures[0];
  InfoError();
}

TEST_F(GraphicsWiringTest, TheClipboardRecorderSeesEveryImage) {
  int bitmap = 0;
  WBitmapCreate(bitmap, 30, 20);
  ASSERT_GT(bitmap, 0);
  // A bitmap that received no drawing is still put: white.
  WClipboardPutBitmap(bitmap);
  IGrSelect(kTargetBitmap, bitmap);
  SolidRectangle(kBlue, 0.0, 0.0, 1.0, 1.0);
  WClipboardPutBitmap(bitmap);
  // The image of a picture's area, with a blank name.
  WDialogLoad(kDlg);
  IGrSelect(kTargetPicture, kSketch);
  IGrArea(0.0, 0.0, 0.5, 1.0);
  SolidRectangle(kRed, 0.0, 0.0, 1.0, 1.0);
  IGrSaveImage("");
  EXPECT_EQ(InfoError(), 0);

  const auto& images = KitTest::ClipboardImages();
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].width, 30);
  EXPECT_EQ(images[0].height, 20);
  EXPECT_EQ(KitRgbOfPixel(images[0].At(15, 10)), 0xFFFFFF);
  EXPECT_EQ(KitRgbOfPixel(images[1].At(15, 10)), kBlue);
  // The left half of the 100 x 50 sketch.
  EXPECT_EQ(images[2].width, 50);
  EXPECT_EQ(images[2].height, 50);
  EXPECT_EQ(KitRgbOfPixel(images[2].At(25, 25)), kRed);
  WBitmapDestroy(bitmap);

  // A test reset empties the recorder.
  KitTest::Reset();
  EXPECT_TRUE(KitTest::ClipboardImages().empty());
}

}  // namespace
}  // namespace quelmar
