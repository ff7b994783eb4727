// Hard copy through each driver: the pages recorded, and one smoke test per
// driver that its files exist, open and have the expected size or page count.
#include <QImage>
#include <QXmlStreamReader>

#include <deque>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_test_support.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/picture_files.h"

namespace quelmar::testing {
namespace {

// Prints small drawings through the hard copy drivers and checks both the pages the kit recorded
// and the files it wrote. A scripted chooser stands in for the options dialogs, so a test queues
// its answer first and then asks for the options. Most tests go through one helper that prints the
// same two-page document to a given driver and file. They then read the result back with a small
// parser for that format, or compare it with the record of the last hard copy. Expected sizes
// follow from an A4 page of 595 x 842 pt with margins of 20 pt.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Counts occurrences that do not overlap: the search resumes after the whole match, so "aa" is
// found twice in "aaaa". The text looked for must not be empty, or the position would never
// advance.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// Answers the options dialogs from a queue; an empty queue cancels.
class ScriptedChooser : public GraphicsChooser {
 public:
  std::deque<HardcopyChoice> answers;
  // One entry per hard copy dialog shown, holding the driver list it was given. The print image
  // dialog is handed no list and adds nothing here.
  std::vector<std::vector<int>> offered;
  // The list is noted before the answer is taken, so a cancelled dialog is recorded too.
  bool HardcopyOptions(const std::vector<int>& drivers, HardcopyChoice& choice) override {
    offered.push_back(drivers);
    return Take(choice);
  }
  bool PrintImageOptions(HardcopyChoice& choice) override { return Take(choice); }

 private:
  // Each answer serves one dialog, in the order queued. With none left, the choice is not touched
  // and false means cancelled.
  bool Take(HardcopyChoice& choice) {
    if (answers.empty()) return false;
    choice = answers.front();
    answers.pop_front();
    return true;
  }
};

class Hardcopy : public GraphicsTest {
 protected:
  // The base set-up resets the kit, so it has to run before the chooser, the exit code sink and
  // the picture are put in place. The kit is given the address of a member and a lambda holding
  // this, both of which are good only while the fixture lives.
  void SetUp() override {
    GraphicsTest::SetUp();
    SetGraphicsChooser(&chooser);
    SetGraphicsExitCodeSink([this](int code) { exitCodes.push_back(code); });
    UsePicture(1030, 400, 300);
  }

  // Two pages, each ended, as the program prints: a black square in the
  // middle of page 1 with a title, a circle and a hatched triangle; a line
  // on page 2. Margins of 20 pt all round.
  void PrintTwoPages(int driver, const std::filesystem::path& file) {
    chooser.answers.push_back({driver, file.string()});
    // A failed ASSERT here returns from this helper only; the calling test carries on with its own
    // checks, so a failure here may be followed by others.
    ASSERT_EQ(WHardcopyOptions(), 1);
    IGrInit("HP");
    // All four margins get the same 20 pt, which leaves 595 - 40 = 555 by 802 pt to draw on. The
    // raster and page record tests calculate with these numbers.
    for (int code : {34, 36, 35, 37}) IGrHardcopyOption(code, 20);
    IGrHardcopy("Quelmar Ground Profile");
    IGrArea(0, 0, 1, 1);
    IGrUnits(0, 0, 1, 1);
    IGrColourModel(kColourModelRgb);
    IGrColourN(0);
    IGrFillPattern(4);
    // The square is centred on the area, so its middle is also the middle of the printable part,
    // where the raster test samples for black.
    IGrRectangle(0.4, 0.4, 0.6, 0.6);
    IGrFillPattern(0);
    IGrCircle(0.5, 0.8, 0.05);
    IGrFillPattern(2, 3, 2);
    IGrTriangle(0.1, 0.1, 0.3, 0.1, 0.2, 0.3);
    WGrTextFont(kFontArial, 1, 0.015, 0.02);
    // The only text drawn in the document. The SVG, DXF, HPGL and CGM tests count on exactly one
    // text, and on none on page 2.
    IGrText(0.1, 0.95, "Quelmar Ground Profile");
    IGrEndPage();
    IGrLineType(2);
    // The only primitive on page 2; tests rely on that page holding one item with line type 2.
    IGrJoin(0.0, 0.0, 1.0, 1.0);
    IGrEndPage();
    // Finishes the document before drawing goes back to the picture. Files and the hard copy
    // record are examined only after this point.
    IGrHardcopy("S");
    IGrInit("P");
  }

  ScriptedChooser chooser;
  std::vector<int> exitCodes;
};

// No answer is queued, so the chooser cancels. A title given afterwards must raise an error
// instead of starting a document, and the next line drawn must land in the picture's own list.
TEST_F(Hardcopy, ACancelledDialogChangesNothingAndOpensNothing) {
  EXPECT_EQ(WHardcopyOptions(), 0);
  EXPECT_EQ(exitCodes, std::vector<int>{0});
  IGrHardcopy("Quelmar Results");
  EXPECT_NE(InfoError(), 0);
  IGrJoin(0, 0, 1, 1);  // still on the picture
  EXPECT_EQ(CurrentDisplayList().items.size(), 1u);
  EXPECT_TRUE(LastHardcopy().pages.empty());
  SetGraphicsChooser(nullptr);  // nothing connected: cancelled
  EXPECT_EQ(WHardcopyOptions(), 0);
}

TEST_F(Hardcopy, DriversAreOfferedInOrderEachWithItsWriter) {
  // An answer is needed even though nothing is printed: without it the dialog would count as
  // cancelled and the exit code would be 0, not 1.
  chooser.answers.push_back({kDriverSvg, "x.svg"});
  WHardcopyOptions();
  ASSERT_EQ(chooser.offered.size(), 1u);
  EXPECT_EQ(chooser.offered[0],
            (std::vector<int>{kDriverPrinter, kDriverSvg, kDriverPng, kDriverBmp, kDriverJpeg,
                              kDriverEps, kDriverHpgl, kDriverDxf, kDriverCgm}));
  EXPECT_EQ(exitCodes, std::vector<int>{1});
}

TEST_F(Hardcopy, PagesAreRecordedInOrderAndTheTargetIsLeftAlone) {
  // The folder is fetched once and kept, because each call to ScratchFolder empties it.
  const auto dir = ScratchFolder();
  PrintTwoPages(kDriverCgm, dir / "plot.cgm");
  const HardcopyRecord& doc = LastHardcopy();
  EXPECT_EQ(doc.title, "Quelmar Ground Profile");
  ASSERT_EQ(doc.pages.size(), 2u);  // "S" after the last page ended adds none
  EXPECT_NE(TextNamed(doc.pages[0], "Quelmar Ground Profile"), nullptr);
  ASSERT_EQ(doc.pages[1].items.size(), 1u);
  EXPECT_EQ(doc.pages[1].items[0].style.lineType, 2);
  EXPECT_DOUBLE_EQ(doc.page.leftPt, 20.0);
  // The page height less the top and bottom margins: 842 - 20 - 20 = 802 pt.
  EXPECT_DOUBLE_EQ(doc.page.PrintableHeight(), 842.0 - 40.0);
  EXPECT_TRUE(doc.written);
  EXPECT_TRUE(CurrentDisplayList().items.empty());  // the picture drew nothing
}

TEST_F(Hardcopy, PdfHasOnePageObjectPerPage) {
  const auto file = ScratchFolder() / "plot.pdf";
  PrintTwoPages(kDriverPrinter, file);
  const std::string pdf = ReadText(file);
  ASSERT_GT(pdf.size(), 100u);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  // The class [^s] after Page keeps the /Pages tree node out of the count, so only page objects
  // match.
  const std::regex page(R"(/Type\s*/Page[^s])");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()), 2);
  // Whole numbers and numbers with a zero fraction are both accepted, such as 595 and 595.00. One
  // match per page is expected.
  const std::regex a4(R"(/MediaBox \[0 0 595(\.0+)? 842(\.0+)?\])");
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), a4), std::sregex_iterator()),
            2);
}

TEST_F(Hardcopy, RasterPagesAreA4At150DotsPerInch) {
  // 595 x 842 pt at 150/72 px a point: 1239.6 x 1754.2, so 1240 x 1754.
  // The black square's middle is the printable part's middle: (20 + 555/2,
  // 20 + 802/2) pt = (297.5, 421) pt = (619.8, 877.1) px.
  const auto dir = ScratchFolder();
  for (int driver : {kDriverPng, kDriverBmp, kDriverJpeg}) {
    const std::string ext = driver == kDriverPng ? ".png" : driver == kDriverBmp ? ".bmp" : ".jpg";
    PrintTwoPages(driver, dir / ("plot" + ext));
    ASSERT_EQ(LastHardcopy().filesWritten.size(), 2u) << ext;
    // The first page takes the name as given; the second gets _2 before the extension, as in
    // plot.png and plot_2.png.
    for (const std::string& name : {"plot" + ext, "plot_2" + ext}) {
      RasterImage page;
      // JPEG goes through the kit's own reader and the other formats through QImage. Both end up
      // in a RasterImage, so one set of checks serves all three.
      if (driver == kDriverJpeg) {
        ASSERT_TRUE(ReadJpegFile(dir / name, page)) << name;
      } else {
        QImage q(QString::fromStdString((dir / name).string()));
        ASSERT_FALSE(q.isNull()) << name;
        page = RasterImage(q.width(), q.height());
        // QImage keeps alpha in the top byte; the mask drops it so that the values are plain RGB.
        for (int y = 0; y < q.height(); ++y)
          for (int x = 0; x < q.width(); ++x) page.Set(x, y, q.pixel(x, y) & 0xFFFFFFu);
      }
      EXPECT_EQ(page.width, 1240) << name;
      EXPECT_EQ(page.height, 1754) << name;
      if (name == "plot" + ext) {
        // One channel is enough to tell black from white, and the limits leave room for JPEG loss.
        // The square is 0.2 * 555 = 111 pt wide, about 231 px, so rounding cannot move the sample
        // off it.
        EXPECT_LT(page.At(620, 877) & 0xFFu, 40u) << name;  // black (JPEG: nearly)
        // 20 px is 9.6 pt, well inside the margin of 20 pt (41.7 px).
        EXPECT_GT(page.At(20, 20) & 0xFFu, 215u) << name;   // the margin is white
      }
    }
  }
}

TEST_F(Hardcopy, SvgPagesParseWithThePageSize) {
  const auto dir = ScratchFolder();
  PrintTwoPages(kDriverSvg, dir / "plot.svg");
  for (const char* name : {"plot.svg", "plot_2.svg"}) {
    const std::string text = ReadText(dir / name);
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    int paths = 0, texts = 0;
    QString width, height;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QStringLiteral("svg")) {
        width = xml.attributes().value("width").toString();
        height = xml.attributes().value("height").toString();
      }
      if (xml.name() == QStringLiteral("path")) ++paths;
      if (xml.name() == QStringLiteral("text")) ++texts;
    }
    // The loop above also ends on malformed XML, since atEnd is true after an error. This check
    // tells a complete parse from a broken one.
    EXPECT_FALSE(xml.hasError()) << name << ": " << xml.errorString().toStdString();
    EXPECT_EQ(width.toStdString(), "595pt");
    EXPECT_EQ(height.toStdString(), "842pt");
    EXPECT_GT(paths, 0) << name;
    EXPECT_EQ(texts, std::string(name) == "plot.svg" ? 1 : 0) << name;
  }
}

TEST_F(Hardcopy, EpsPagesAreEncapsulatedA4) {
  const auto dir = ScratchFolder();
  PrintTwoPages(kDriverEps, dir / "plot.eps");
  for (const char* name : {"plot.eps", "plot_2.eps"}) {
    const std::string ps = ReadText(dir / name);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u) << name;
    EXPECT_NE(ps.find("%%BoundingBox: 0 0 595 842\n"), std::string::npos) << name;
    EXPECT_EQ(ps.substr(ps.size() - 6), "%%EOF\n") << name;
    // Each saved graphics state must be restored, so that a page placed in another document leaves
    // that document's state as it found it.
    EXPECT_EQ(Count(ps, "gsave"), Count(ps, "grestore")) << name;
    EXPECT_EQ(Count(ps, "showpage"), 1u) << name;
  }
}

TEST_F(Hardcopy, HpglHasEveryPageEndedByPg) {
  const auto file = ScratchFolder() / "plot.plt";
  PrintTwoPages(kDriverHpgl, file);
  const std::string hpgl = ReadText(file);
  ASSERT_EQ(hpgl.rfind("IN;", 0), 0u);
  // Every instruction is two letters and parameters up to ';' (a label runs
  // to its ETX terminator first).
  std::vector<std::string> mnemonics;
  std::size_t at = 0;
  // Steps from one instruction to the next. Anything that is not a line break or two capitals
  // fails at once, with its position and the text that follows.
  while (at < hpgl.size()) {
    if (hpgl[at] == '\n') {
      ++at;
      continue;
    }
    ASSERT_TRUE(std::isupper(static_cast<unsigned char>(hpgl[at])) &&
                std::isupper(static_cast<unsigned char>(hpgl[at + 1])))
        << "at " << at << ": " << hpgl.substr(at, 20);
    const std::string m = hpgl.substr(at, 2);
    mnemonics.push_back(m);
    // Label text may itself hold a ';', so for LB the search for the closing ';' starts at the ETX
    // and not at the instruction.
    std::size_t end = m == "LB" ? hpgl.find('\x03', at) : at;
    ASSERT_NE(end, std::string::npos);
    end = hpgl.find(';', end);
    ASSERT_NE(end, std::string::npos);
    at = end + 1;
  }
  EXPECT_EQ(std::count(mnemonics.begin(), mnemonics.end(), "PG"), 2);
  EXPECT_EQ(std::count(mnemonics.begin(), mnemonics.end(), "LB"), 1);
  // The IN at the start guarantees that the list is not empty. With PG last, nothing is drawn
  // after the second page has ended.
  EXPECT_EQ(mnemonics.back(), "PG");
}

TEST_F(Hardcopy, DxfPagesAreWellFormedGroupPairs) {
  const auto dir = ScratchFolder();
  PrintTwoPages(kDriverDxf, dir / "plot.dxf");
  for (const char* name : {"plot.dxf", "plot_2.dxf"}) {
    std::istringstream in(ReadText(dir / name));
    std::string code, value;
    std::vector<std::pair<int, std::string>> pairs;
    // DXF text comes as two lines per group, a number and then its value. A first line that is not
    // a number makes stoi throw, which fails the test.
    while (std::getline(in, code) && std::getline(in, value))
      pairs.emplace_back(std::stoi(code), value);
    ASSERT_GE(pairs.size(), 4u) << name;
    EXPECT_EQ(pairs.back(), (std::pair<int, std::string>{0, "EOF"}));
    int entities = 0, texts = 0, sections = 0;
    for (const auto& [c, v] : pairs) {
      // Group code 0 opens a new item, so a name counts only there; the same word as the value of
      // another code is ignored.
      if (c == 0 && v == "SECTION") ++sections;
      if (c == 0 && (v == "POLYLINE" || v == "SOLID" || v == "TEXT")) ++entities;
      if (c == 0 && v == "TEXT") ++texts;
    }
    EXPECT_EQ(sections, 2) << name;
    EXPECT_GT(entities, 0) << name;
    EXPECT_EQ(texts, std::string(name) == "plot.dxf" ? 1 : 0) << name;
  }
}

TEST_F(Hardcopy, CgmHoldsOnePicturePerPageInWholeElements) {
  const auto file = ScratchFolder() / "plot.cgm";
  PrintTwoPages(kDriverCgm, file);
  const std::string cgm = ReadText(file);
  // Walk the elements: a 16-bit header (class, id, length; 31 for a long
  // form whose length follows), the parameters, a pad byte to even length.
  std::vector<std::pair<int, int>> elements;
  std::size_t at = 0;
  // The bytes go through unsigned char because plain char may be signed, and a byte of 0x80 or
  // more would then spoil the combined word.
  auto word = [&](std::size_t i) {
    return (static_cast<unsigned char>(cgm[i]) << 8) | static_cast<unsigned char>(cgm[i + 1]);
  };
  while (at + 2 <= cgm.size()) {
    const int header = word(at);
    at += 2;
    std::size_t length = header & 31;
    // The mask keeps the low 15 bits as the length and drops the top bit, which is a flag and not
    // part of it.
    if (length == 31) {
      length = word(at) & 0x7FFF;
      at += 2;
    }
    // The top four bits are the class and the next seven the id. For example, 0x4085 is class 4,
    // id 4, length 5; with the pad byte the walk moves on by 6.
    elements.emplace_back(header >> 12, (header >> 5) & 127);
    at += length + (length % 2);
  }
  // Landing exactly on the end shows that the stated lengths agree with the bytes written; a wrong
  // length would overshoot or leave a remainder.
  EXPECT_EQ(at, cgm.size());
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements.front(), std::make_pair(0, 1));  // BEGIN METAFILE
  EXPECT_EQ(elements.back(), std::make_pair(0, 2));   // END METAFILE
  EXPECT_EQ(std::count(elements.begin(), elements.end(), std::make_pair(0, 3)),
            2);  // BEGIN PICTURE
  EXPECT_EQ(std::count(elements.begin(), elements.end(), std::make_pair(4, 4)), 1);  // TEXT
}

TEST_F(Hardcopy, PrintImagePutsTheAreaOnOnePageProportionsKept) {
  // Half the height of the 400 x 300 picture, so the printed shape differs from the picture's and
  // a print of the whole picture would be noticed.
  IGrArea(0, 0, 1, 0.5);  // 400 x 150 px
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(0, 128, 0));
  IGrFillPattern(4);
  IGrRectangle(0, 0, 1, 1);
  const auto file = ScratchFolder() / "image.png";
  chooser.answers.push_back({kDriverPng, file.string()});
  ASSERT_EQ(WPrintImageOptions(), 1);
  IGrPrintImage("Chart");
  const HardcopyRecord& doc = LastHardcopy();
  ASSERT_EQ(doc.pages.size(), 1u);
  const GrPrimitive& image = doc.pages[0].items.at(0);
  ASSERT_EQ(image.kind, GrKind::kImage);
  EXPECT_EQ(image.image->width, 400);
  EXPECT_EQ(image.image->height, 150);
  // The full printable width, 595 pt; the height in proportion: 595 * 150 /
  // 400 pt of 842.
  EXPECT_NEAR(image.device[1].x - image.device[0].x, 1.0, 1e-12);
  // The first corner is the lower one on the page, y growing downwards. The height is 223.125 pt,
  // about 0.265 of the page. No margins are set in this test, so the whole page is printable.
  EXPECT_NEAR(image.device[0].y - image.device[1].y, 595.0 * 150.0 / 400.0 / 842.0, 1e-12);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Hardcopy, TextFilesArePaginatedInFixedPitch) {
  const auto dir = ScratchFolder();
  {
    // Binary mode keeps the CR LF pairs as written on every platform. The block closes the file
    // before the kit reads it.
    std::ofstream text(dir / "report.txt", std::ios::binary);
    for (int i = 1; i <= 150; ++i) text << "line " << i << "\tend\r\n";
  }
  chooser.answers.push_back({kDriverCgm, (dir / "report.cgm").string()});
  ASSERT_EQ(WHardcopyOptions(), 1);
  for (int code : {34, 35, 36, 37}) IGrHardcopyOption(code, 20);
  IGrHardcopyTextFile((dir / "report.txt").string());
  // 802 pt inside the margins at 12 pt a line: 66 lines a page; 150 lines
  // make pages of 66, 66 and 18.
  const HardcopyRecord& doc = LastHardcopy();
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(doc.pages[0].items.size(), 66u);
  EXPECT_EQ(doc.pages[2].items.size(), 18u);
  EXPECT_EQ(doc.pages[0].items[0].text, "line 1  end");  // the tab stops at column 8
  EXPECT_EQ(doc.pages[0].items[0].font.face, "Courier New");
  EXPECT_TRUE(doc.written);
}

// A file that cannot be created is reported by every driver, with the file
// and the system's reason; a good hard copy afterwards clears the report.
TEST_F(Hardcopy, EveryDriverReportsAFileThatCannotBeWritten) {
  const auto dir = ScratchFolder();
  const struct {
    int driver;
    const char* name;
  } drivers[] = {{kDriverPrinter, "plot.pdf"}, {kDriverSvg, "plot.svg"},  {kDriverPng, "plot.png"},
                 {kDriverBmp, "plot.bmp"},     {kDriverJpeg, "plot.jpg"}, {kDriverEps, "plot.eps"},
                 {kDriverHpgl, "plot.plt"},    {kDriverDxf, "plot.dxf"},  {kDriverCgm, "plot.cgm"}};
  // A folder bearing the name of an output file, for the last case: the path exists but cannot be
  // opened for writing.
  std::filesystem::create_directories(dir / "taken.pdf");
  for (const auto& d : drivers) {
    SCOPED_TRACE(d.name);
    // The parent folder is never created, so opening the file fails whichever driver is used.
    const auto missing = dir / "no such folder" / d.name;
    PrintTwoPages(d.driver, missing);
    std::string file, reason;
    ASSERT_TRUE(IGrHardcopyFailure(file, reason));
    EXPECT_EQ(file, missing.string());
    // The exact wording is the system's own text for a missing path, so this check depends on the
    // C library's messages.
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(LastHardcopy().written);
    EXPECT_FALSE(std::filesystem::exists(missing));
    InfoError();

    // The same driver with a path that can be written, run straight after its failure, so a report
    // left over from before would show.
    PrintTwoPages(d.driver, dir / d.name);
    EXPECT_FALSE(IGrHardcopyFailure(file, reason));
  }
  // A folder in the file's place.
  PrintTwoPages(kDriverPrinter, dir / "taken.pdf");
  std::string file, reason;
  ASSERT_TRUE(IGrHardcopyFailure(file, reason));
  EXPECT_EQ(reason, "Is a directory");
  InfoError();
}

}  // namespace
}  // namespace quelmar::testing
