/*
 * Turns display lists into printed pages and plot files. IGrHardcopy opens a record in the shared
 * hard-copy state, IGrEndPage moves each drawn page into it, and Finish passes the record to
 * WriteDocument, which chooses the writer by driver number. IGrPrintImage, IGrHardcopyTextFile and
 * PrintDisplayPages build a record of their own and go straight to WriteDocument. Every route that
 * gets as far as writing leaves its record in hardcopy.last, where IGrHardcopyFailure looks for
 * the reason of a failure.
 */
#include "kit/graphics/hardcopy.h"

#include <QBuffer>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <memory>
#include <utility>

#include "kit/base/cp1252.h"
#include "kit/base/safe_save.h"
#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/graphics_world.h"
#include "kit/graphics/picture_files.h"
#include "kit/graphics/plot_writers.h"
#include "kit/graphics/qt_replay.h"
#include "kit/graphics/target_images.h"

namespace quelmar {

using namespace graphics;

namespace {

// Raster pages (PNG, BMP, JPEG) are rendered at this resolution.
constexpr double kRasterDpi = 150.0;
// PDF device units: 10 to the point, so a hard-copy width of 1 (0.1 pt) is
// one device unit.
constexpr int kPdfDpi = 720;

// Hard-copy options that are margins.
constexpr int kMarginLeft = 34;
constexpr int kMarginRight = 35;
constexpr int kMarginTop = 36;
constexpr int kMarginBottom = 37;

PageGeometry PageFromOptions(const std::map<int, int>& options) {
  PageGeometry g;
  // An option that was not set counts as 0, and a negative margin is raised to 0.
  auto margin = [&](int code) {
    auto it = options.find(code);
    return it == options.end() ? 0.0 : std::max(0, it->second) * 1.0;
  };
  g.leftPt = margin(kMarginLeft);
  g.rightPt = margin(kMarginRight);
  g.topPt = margin(kMarginTop);
  g.bottomPt = margin(kMarginBottom);
  // The orientation option turns the page to its long side horizontal.
  auto turned = options.find(kHardcopyOrientation);
  // The swap comes after the margins are read, so they stay with their sides: a left margin is
  // still on the left of the turned page. It must come before the checks below, which depend on
  // the final width and height.
  if (turned != options.end() && turned->second == 1) std::swap(g.widthPt, g.heightPt);
  // Margins never leave less than a point to draw on.
  if (g.PrintableWidth() < 1.0) g.leftPt = g.rightPt = 0.0;
  // Each direction is judged by itself, so margins that are too tall are dropped without losing
  // the left and right ones. The callers that divide by the printable size rely on this.
  if (g.PrintableHeight() < 1.0) g.topPt = g.bottomPt = 0.0;
  return g;
}

// Places the printable part of the page in the output's own units. A left margin of 36 pt starts
// at 360 in a PDF (10 units to the point), at 75 in a raster page (150/72) and at 36 in the
// flattened plot formats.
FlatDevice PageDevice(const PageGeometry& g, double unitsPerPoint) {
  FlatDevice d;
  d.left = g.leftPt * unitsPerPoint;
  d.top = g.topPt * unitsPerPoint;
  d.width = g.PrintableWidth() * unitsPerPoint;
  d.height = g.PrintableHeight() * unitsPerPoint;
  d.hardcopy = true;
  d.unitsPerPoint = unitsPerPoint;
  return d;
}

bool RenderPdf(QIODevice& out, const HardcopyRecord& doc, const PageGeometry& g);

// The document is made in memory and written in one piece, so that a file
// that cannot be written fails with the system's reason like every other
// driver's.
bool WritePdf(const std::filesystem::path& path, const HardcopyRecord& doc) {
  const PageGeometry& g = doc.page;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // A failure here happens before any file is touched, so no system error is noted and
  // WriteDocument reports EIO.
  if (!RenderPdf(buffer, doc, g)) return false;
  buffer.close();
  const QByteArray& bytes = buffer.data();
  return WriteBytes(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool RenderPdf(QIODevice& out, const HardcopyRecord& doc, const PageGeometry& g) {
  QPdfWriter writer(&out);
  writer.setResolution(kPdfDpi);
  // ExactMatch keeps the given size instead of letting Qt take a standard size close to it.
  writer.setPageSize(
      QPageSize(QSizeF(g.widthPt, g.heightPt), QPageSize::Point, QString(), QPageSize::ExactMatch));
  // PageDevice already shifts the drawing by the margins; margins set here as well would be
  // applied twice.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  writer.setTitle(QStringFromKitText(doc.title));
  writer.setCreator(QStringLiteral("Quelmar"));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const FlatDevice device = PageDevice(g, kPdfDpi / 72.0);
  for (std::size_t i = 0; i < doc.pages.size(); ++i) {
    // The painter starts on a first page of its own, so a new one is asked for only from the
    // second page on.
    if (i > 0 && !writer.newPage()) {
      painter.end();
      return false;
    }
    ReplayDisplayList(painter, doc.pages[i], device);
  }
  return painter.end();
}

RasterImage RenderPage(const DisplayList& page, const PageGeometry& g) {
  const double scale = kRasterDpi / 72.0;
  // An upright A4 page of 595 x 842 pt becomes 1240 x 1754 pixels.
  QImage image(static_cast<int>(std::lround(g.widthPt * scale)),
               static_cast<int>(std::lround(g.heightPt * scale)), QImage::Format_RGB32);
  // A new QImage holds undefined pixels; the fill is what makes the paper white.
  image.fill(Qt::white);
  QPainter painter(&image);
  ReplayDisplayList(painter, page, PageDevice(g, scale));
  painter.end();
  return ToRasterImage(image);
}

FlatPage FlattenPage(const DisplayList& page, const PageGeometry& g) {
  // At one unit to the point the flattened coordinates are page points, margins included, which
  // the plot writers scale themselves.
  return FlattenDisplayList(page, PageDevice(g, 1.0));
}

// Writes every file of the document; false when one could not be written.
bool WriteDocument(HardcopyRecord& doc) {
  const int pages = static_cast<int>(doc.pages.size());
  // A document without pages fails with neither file nor reason set, so IGrHardcopyFailure returns
  // false for it although an error is recorded.
  if (pages == 0) return false;
  if (TrimBlanks(doc.file).empty()) {
    doc.failureReason = "No file name";
    return false;
  }
  auto pathOf = [&](int page) { return PathFromKitText(HardcopyPageFile(doc.file, page, pages)); };
  // Books the outcome of one file. Only the first failure is kept in the record, while the files
  // that did succeed are still listed, even after a failed one.
  auto done = [&](bool ok, int page) {
    const std::string file = HardcopyPageFile(doc.file, page, pages);
    if (ok) {
      doc.filesWritten.push_back(file);
    } else if (doc.failedFile.empty()) {
      doc.failedFile = file;
      // The writers note the system's error as they fail; when none was noted the reason falls
      // back to a general I/O error.
      const int error = LastFileWriteError();
      doc.failureReason = SystemErrorText(error != 0 ? error : EIO);
    }
    // Cleared after each file, so that a later page cannot report the error of an earlier one.
    NoteFileWriteError(0);
    return ok;
  };
  NoteFileWriteError(0);
  bool ok = true;
  switch (doc.driver) {
    // The printer, HP-GL and CGM drivers hold the whole document in one file, under the chosen
    // name as it stands. The others go through the loop below, one file a page.
    case kDriverPrinter: return done(WritePdf(pathOf(1), doc), 1);
    case kDriverHpgl: {
      std::vector<FlatPage> flat;
      for (const DisplayList& p : doc.pages) flat.push_back(FlattenPage(p, doc.page));
      return done(WriteTextFile(pathOf(1), HpglDocument(flat, doc.page)), 1);
    }
    case kDriverCgm: {
      std::vector<FlatPage> flat;
      for (const DisplayList& p : doc.pages) flat.push_back(FlattenPage(p, doc.page));
      return done(WriteTextFile(pathOf(1), CgmDocument(flat, doc.page, doc.title)), 1);
    }
    default: break;
  }
  for (int k = 1; k <= pages; ++k) {
    const DisplayList& page = doc.pages[static_cast<std::size_t>(k - 1)];
    bool written = false;
    switch (doc.driver) {
      case kDriverSvg:
        written =
            WriteTextFile(pathOf(k), SvgDocument(FlattenPage(page, doc.page), doc.page, doc.title));
        break;
      case kDriverEps:
        written =
            WriteTextFile(pathOf(k), EpsDocument(FlattenPage(page, doc.page), doc.page, doc.title));
        break;
      case kDriverDxf:
        written = WriteTextFile(pathOf(k), DxfDocument(FlattenPage(page, doc.page), doc.page));
        break;
      case kDriverPng: written = WritePngFile(pathOf(k), RenderPage(page, doc.page)); break;
      case kDriverBmp: written = WriteBmpFile(pathOf(k), RenderPage(page, doc.page)); break;
      case kDriverJpeg: written = WriteJpegFile(pathOf(k), RenderPage(page, doc.page)); break;
      default: return false;
    }
    // done() stands on the left so that it runs for every page; the other way round, one failure
    // would stop the later files from being recorded.
    ok = done(written, k) && ok;
  }
  return ok;
}

void Finish(HardcopyState& h) {
  // Drawing after the last IGrEndPage still becomes a page, but an untouched page is not added.
  // Closing a document with nothing drawn and no page ended therefore leaves no pages, and the
  // write fails.
  if (!h.page.items.empty()) h.doc.pages.push_back(std::move(h.page));
  h.page = DisplayList();
  h.open = false;
  h.doc.written = WriteDocument(h.doc);
  if (!h.doc.written) RecordKitError(kErrHardcopy);
  // The record is moved out, so h.doc is replaced with an empty one for the next document.
  h.last = std::move(h.doc);
  h.doc = HardcopyRecord();
}

HardcopyRecord NewDocument(const HardcopyChoice& choice, std::string_view title) {
  HardcopyRecord doc;
  doc.driver = choice.driver;
  doc.file = choice.file;
  doc.title = std::string(TrimBlanks(title));
  // The page is fixed when the document is made; options set while it is open take effect with the
  // next one.
  doc.page = PageFromOptions(TheWorld().hardcopy.options);
  return doc;
}

}  // namespace

std::vector<int> OfferedHardcopyDrivers() {
  // Every driver has its writer, so every one is offered.
  return {kDriverPrinter, kDriverSvg,  kDriverPng, kDriverBmp, kDriverJpeg,
          kDriverEps,     kDriverHpgl, kDriverDxf, kDriverCgm};
}

std::string_view HardcopyDriverName(int driver) {
  switch (driver) {
    case kDriverPrinter: return "Printer / PDF";
    case kDriverSvg: return "SVG";
    case kDriverPng: return "PNG";
    case kDriverBmp: return "BMP";
    case kDriverJpeg: return "JPEG";
    case kDriverEps: return "PostScript / EPS";
    case kDriverHpgl: return "HP-GL/2";
    case kDriverDxf: return "DXF";
    case kDriverCgm: return "CGM";
    default: return {};
  }
}

std::vector<std::string> HardcopyDriverExtensions(int driver) {
  switch (driver) {
    case kDriverPrinter: return {".pdf"};
    case kDriverSvg: return {".svg"};
    case kDriverPng: return {".png"};
    case kDriverBmp: return {".bmp"};
    case kDriverJpeg: return {".jpg", ".jpeg"};
    case kDriverEps: return {".eps", ".ps"};
    case kDriverHpgl: return {".plt", ".hpgl", ".hgl"};
    case kDriverDxf: return {".dxf"};
    case kDriverCgm: return {".cgm"};
    default: return {};
  }
}

// Page 1 keeps the chosen name and later pages get a number before the extension: "plot.png" with
// three pages gives "plot.png", "plot_2.png" and "plot_3.png".
std::string HardcopyPageFile(const std::string& file, int page, int pages) {
  const std::string name(TrimBlanks(file));
  if (page <= 1 || pages <= 1) return name;
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.find_last_of('.');
  // A dot counts as an extension only after the last slash, so page 2 of "run.1/plot" is
  // "run.1/plot_2" and the folder name stays whole.
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? name.substr(0, dot) : name;
  const std::string ext = hasExt ? name.substr(dot) : std::string();
  return stem + "_" + std::to_string(page) + ext;
}

int WHardcopyOptions() {
  World& w = TheWorld();
  // The chooser edits a copy, so a cancelled dialog, or a driver that is not offered, leaves the
  // stored choice as it was.
  HardcopyChoice choice = w.hardcopy.choice;
  const bool confirmed =
      w.chooser != nullptr && w.chooser->HardcopyOptions(OfferedHardcopyDrivers(), choice);
  const auto offered = OfferedHardcopyDrivers();
  const bool valid = std::find(offered.begin(), offered.end(), choice.driver) != offered.end();
  const int code = confirmed && valid ? 1 : 0;
  if (code == 1) {
    w.hardcopy.choice = choice;
    w.hardcopy.chosen = true;
  }
  // The exit code is told on both outcomes, not only on success.
  TellExitCode(code);
  return code;
}

void IGrHardcopyOption(int code, int value) { TheWorld().hardcopy.options[code] = value; }

// Blanks and case are ignored when looking for the command, so " s " closes the document too, and
// no document can be titled just "S".
void IGrHardcopy(std::string_view titleOrCommand) {
  HardcopyState& h = TheWorld().hardcopy;
  std::string command(TrimBlanks(titleOrCommand));
  for (char& c : command) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (command == "S") {
    if (!h.open) {
      RecordKitError(kErrHardcopy);
      return;
    }
    Finish(h);
    return;
  }
  // A document needs a choice confirmed in WHardcopyOptions, and a second one cannot be opened
  // before the first is finished.
  if (h.open || !h.chosen) {
    RecordKitError(kErrHardcopy);
    return;
  }
  // The title comes from the argument, not from the upper-cased copy, so its case is kept.
  h.doc = NewDocument(h.choice, titleOrCommand);
  h.page = DisplayList();
  h.open = true;
}

void IGrEndPage() {
  HardcopyState& h = TheWorld().hardcopy;
  if (!h.open) {
    RecordKitError(kErrHardcopy);
    return;
  }
  // Unlike Finish, this adds the page even when nothing was drawn on it, so blank pages can be
  // made on purpose.
  h.doc.pages.push_back(std::move(h.page));
  h.page = DisplayList();
}

int WPrintImageOptions() {
  World& w = TheWorld();
  HardcopyChoice choice = w.hardcopy.imageChoice;
  // Driver 0 means that none was picked yet; it becomes the printer both before the dialog and
  // after it.
  if (choice.driver == 0) choice.driver = kDriverPrinter;
  const bool confirmed = w.chooser != nullptr && w.chooser->PrintImageOptions(choice);
  const int code = confirmed ? 1 : 0;
  if (confirmed) {
    if (choice.driver == 0) choice.driver = kDriverPrinter;
    w.hardcopy.imageChoice = choice;
    w.hardcopy.imageChosen = true;
  }
  TellExitCode(code);
  return code;
}

void IGrPrintImage(std::string_view title) {
  World& w = TheWorld();
  HardcopyState& h = w.hardcopy;
  // Image printing has its own confirmed choice; the one from WHardcopyOptions does not count
  // here.
  if (!h.imageChosen || h.open) {
    RecordKitError(kErrHardcopy);
    return;
  }
  auto image = std::make_shared<RasterImage>(RenderArea(Current()));
  // This check also keeps the divisions by the image's width and height below from meeting a zero.
  if (image->Empty()) {
    RecordKitError(kErrNoTarget);
    return;
  }
  HardcopyRecord doc = NewDocument(h.imageChoice, title);
  // As large as fits the printable part, proportions kept, at its top.
  const double pw = doc.page.PrintableWidth(), ph = doc.page.PrintableHeight();
  // The tighter direction sets the scale. A 200 x 400 image on a printable part of 500 x 700 pt
  // gets min(2.5, 1.75) = 1.75, so fw is 350/500 = 0.7 and fh is 1.0; the box then runs from x
  // 0.15 to 0.85, centred.
  const double scale = std::min(pw / image->width, ph / image->height);
  const double fw = image->width * scale / pw, fh = image->height * scale / ph;
  GrPrimitive p;
  p.kind = GrKind::kImage;
  p.device = {{(1.0 - fw) / 2.0, 1.0}, {(1.0 + fw) / 2.0, 1.0 - fh}};
  p.user = p.device;
  p.image = std::move(image);
  DisplayList page;
  page.items.push_back(std::move(p));
  doc.pages.push_back(std::move(page));
  doc.written = WriteDocument(doc);
  if (!doc.written) RecordKitError(kErrHardcopy);
  h.last = std::move(doc);
}

bool IGrHardcopyFailure(std::string& file, std::string& reason) {
  const HardcopyRecord& last = TheWorld().hardcopy.last;
  // When nothing failed, or nothing was printed yet, the caller's strings are left unchanged.
  if (last.written || (last.failedFile.empty() && last.failureReason.empty())) return false;
  file = last.failedFile.empty() ? last.file : last.failedFile;
  reason = last.failureReason;
  return true;
}

PageGeometry CurrentPageGeometry() { return PageFromOptions(TheWorld().hardcopy.options); }

bool PrintDisplayPages(const HardcopyChoice& choice, std::string_view title,
                       std::vector<DisplayList> pages) {
  return PrintDisplayPages(choice, title, std::move(pages), CurrentPageGeometry());
}

bool PrintDisplayPages(const HardcopyChoice& choice, std::string_view title,
                       std::vector<DisplayList> pages, const PageGeometry& page) {
  HardcopyRecord doc = NewDocument(choice, title);
  // Replaces the geometry that NewDocument took from the options.
  doc.page = page;
  doc.pages = std::move(pages);
  doc.written = WriteDocument(doc);
  if (!doc.written) RecordKitError(kErrHardcopy);
  // Read before the record is moved away.
  const bool ok = doc.written;
  TheWorld().hardcopy.last = std::move(doc);
  return ok;
}

void IGrHardcopyTextFile(std::string_view file) {
  HardcopyState& h = TheWorld().hardcopy;
  if (!h.chosen || h.open) {
    RecordKitError(kErrHardcopy);
    return;
  }
  // Binary mode leaves line ends as they are in the file, so the loop removes the carriage return
  // of a CR LF pair itself.
  std::ifstream in(PathFromKitText(file), std::ios::binary);
  if (!in) {
    RecordKitError(kErrFileOpen);
    return;
  }
  HardcopyRecord doc = NewDocument(h.choice, file);
  // 10 pt fixed pitch: cells 6 pt wide, lines 12 pt apart.
  const double pw = doc.page.PrintableWidth(), ph = doc.page.PrintableHeight();
  const double cellW = 6.0, cellH = 10.0, lineStep = 12.0;
  // A height of 842 pt gives 70 lines. The minimum of 1 matters on a page lower than 12 pt: with 0
  // the count below would never match and every line would land on one page.
  const int linesPerPage = std::max(1, static_cast<int>(std::floor(ph / lineStep)));
  GrFont font;
  font.family = 100;
  font.face = "Courier New";
  font.cellWidth = cellW / pw;
  font.cellHeight = cellH / ph;
  DisplayList page;
  int lineOnPage = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string expanded;  // tab stops every 8 columns
    // A tab fills up to the next multiple of 8: after "ab" it adds 6 blanks, after 8 characters a
    // full 8. Form feeds are dropped and do not start a page.
    for (char c : line) {
      if (c == '\t')
        expanded.append(8 - expanded.size() % 8, ' ');
      else if (c == '\f')
        continue;
      else
        expanded += c;
    }
    const std::string_view shown = TrimTrailingBlanks(expanded);
    // A blank line adds no primitive but still takes up its place in the line count.
    if (!shown.empty()) {
      GrPrimitive p;
      p.kind = GrKind::kText;
      // The anchor is the middle of the line's 12 pt strip, counted down from the top edge at 1.0;
      // the first line on 842 pt sits at about 0.993.
      p.device = {{0.0, 1.0 - (lineOnPage + 0.5) * lineStep / ph}};
      p.user = p.device;
      p.text = std::string(shown);
      p.font = font;
      page.items.push_back(std::move(p));
    }
    if (++lineOnPage == linesPerPage) {
      doc.pages.push_back(std::move(page));
      page = DisplayList();
      lineOnPage = 0;
    }
  }
  // Adds the last, partly filled page. An empty file still gives one blank page, while a file that
  // exactly fills its pages gets no extra one.
  if (!page.items.empty() || doc.pages.empty()) doc.pages.push_back(std::move(page));
  doc.written = WriteDocument(doc);
  if (!doc.written) RecordKitError(kErrHardcopy);
  h.last = std::move(doc);
}

}  // namespace quelmar
