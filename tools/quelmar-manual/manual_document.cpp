/*
 * Joins the chapters into one Markdown text, parses it into a single QTextDocument and adjusts
 * that document in place before writing it. Pictures get their size and data, tables their lines,
 * chapters their page breaks, and the document its title. All of this comes before the PDF step,
 * which sets the page size, counts the pages and paints them one at a time. The first failure ends
 * the work and travels back as an Outcome with a status and a message.
 */
#include "manual_document.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <utility>
#include <vector>

namespace quelmar::manual {

namespace {

// The document is laid out at 96 units per inch on A4, the writer works at
// the same resolution, so a unit is a device pixel and pictures keep their
// proportions.
constexpr int kResolution = 96;
constexpr qreal kMargin = 64.0;  // about 17 mm
// Height taken from each page's body for the footer: a page 1123 units high keeps 1095 for the
// text.
constexpr qreal kFooter = 28.0;

// Only a file that can't be opened counts as a failure; bytes that are not valid UTF-8 turn into
// replacement characters.
bool ReadChapter(const QString& path, QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  text = QString::fromUtf8(file.readAll());
  return true;
}

// Each picture comes from its file; a missing one stops the manual rather
// than leaving a hole in it.
Outcome PlacePictures(QTextDocument& doc, const QDir& base, qreal textWidth) {
  // Pictures are collected first and formatted after the walk, because a format change alters the
  // fragments the iterators stand on. The positions stay good, as no character is added or
  // removed.
  struct Placement {
    int position;
    int length;
    QTextImageFormat format;
  };
  std::vector<Placement> placements;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QString name = format.name();
      // Going through QUrl decodes escapes, so "my%20plot.png" looks for "my plot.png".
      const QString path = base.absoluteFilePath(QUrl(name).path());
      const QImage image(path);
      if (image.isNull()) return {kPictureMissing, "the picture " + path + " cannot be read"};
      // Stored under the same name the format carries, which is how the layout finds the image.
      doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
      // Pictures shrink but are never enlarged: at a text width of 600, one of 1200 by 500 becomes
      // 600 by 250, and one 300 wide keeps its size.
      const qreal width = std::min<qreal>(image.width(), textWidth);
      format.setWidth(width);
      format.setHeight(image.height() * width / image.width());
      placements.push_back({fragment.position(), fragment.length(), format});
    }
  }
  for (const Placement& p : placements) {
    QTextCursor cursor(&doc);
    cursor.setPosition(p.position);
    cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(p.format);
  }
  return {};
}

// A table is itself a frame, so going down through every child also reaches tables inside other
// tables.
void RuleTables(QTextFrame* frame) {
  for (QTextFrame* child : frame->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(child)) {
      // Starting from the table's present format keeps the settings not named here, such as its
      // columns.
      QTextTableFormat format = table->format();
      format.setBorder(1.0);
      format.setBorderBrush(QColor(150, 150, 150));
      format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      format.setBorderCollapse(true);
      format.setCellPadding(3);
      format.setCellSpacing(0);
      table->setFormat(format);
    }
    RuleTables(child);
  }
}

// Every chapter but the first starts on a new page.
void BreakBeforeChapters(QTextDocument& doc) {
  bool first = true;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 1) continue;
    if (first) {
      first = false;
      continue;
    }
    QTextCursor cursor(block);
    // Holds nothing but the page break, so merging it leaves the heading level and spacing as they
    // were.
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.mergeBlockFormat(format);
  }
}

bool WritePdf(QTextDocument& doc, const QString& path) {
  QPdfWriter writer(path);
  writer.setResolution(kResolution);
  writer.setPageSize(QPageSize(QPageSize::A4));
  // The document brings its own margin, so the writer must add none; this has to come before its
  // width and height are read.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle("User Manual for Quelmar");
  writer.setCreator("Quelmar");
  const QSizeF page(writer.width(), writer.height());
  doc.setPageSize(QSizeF(page.width(), page.height() - kFooter));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  const int pages = doc.pageCount();
  const qreal bodyHeight = doc.pageSize().height();
  QFont footerFont = doc.defaultFont();
  // Needs a default font set in points, as WriteManual does: 10 points give a footer of 8.5.
  footerFont.setPointSizeF(footerFont.pointSizeF() * 0.85);
  for (int i = 0; i < pages; ++i) {
    // Beginning the painter already opens the first page, so only later ones are asked for.
    if (i > 0 && !writer.newPage()) return false;
    painter.save();
    // The laid-out pages lie below one another in one tall strip. With a body height of 1095, the
    // third page (i = 2) covers 2190 to 3285 and is moved up by 2190.
    painter.translate(0, -i * bodyHeight);
    doc.drawContents(&painter, QRectF(0, i * bodyHeight, page.width(), bodyHeight));
    // Undoes the shift and any clipping, so the footer is placed in page coordinates.
    painter.restore();
    painter.setFont(footerFont);
    painter.setPen(Qt::darkGray);
    painter.drawText(
        QRectF(kMargin, page.height() - kFooter - kMargin / 2, page.width() - 2 * kMargin, kFooter),
        Qt::AlignHCenter | Qt::AlignVCenter,
        QString("User Manual for Quelmar - page %1 of %2").arg(i + 1).arg(pages));
  }
  return painter.end();
}

// Pictures are not embedded: the page refers to them by the names used in the chapters.
bool WriteHtml(const QTextDocument& doc, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = doc.toHtml().toUtf8();
  // The flush brings out an error in the buffered data here, where it can still be returned.
  return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

Outcome WriteManual(const QString& output, const QStringList& chapters) {
  const QString suffix = QFileInfo(output).suffix().toLower();
  if (chapters.isEmpty() || (suffix != "pdf" && suffix != "html"))
    return {kUsage, "the output must be a .pdf or .html file, followed by the chapters"};
  QString markdown;
  for (const QString& chapter : chapters) {
    QString text;
    if (!ReadChapter(chapter, text))
      return {kChapterUnreadable, "the chapter " + chapter + " cannot be read"};
    // The blank line keeps a chapter's last paragraph from running into the next chapter's first
    // line.
    markdown += text + "\n\n";
  }

  // Fonts and layout need a living QGuiApplication, which main creates first.
  QTextDocument doc;
  QFont font("DejaVu Sans");
  font.setPointSizeF(10.0);
  doc.setDefaultFont(font);
  doc.setDocumentMargin(kMargin);
  doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  const QPageSize a4(QPageSize::A4);
  const qreal pageWidth = a4.sizePixels(kResolution).width();
  if (Outcome placed = PlacePictures(doc, QFileInfo(chapters.front()).absoluteDir(),
                                     pageWidth - 2 * kMargin - 4);
      placed.status != kDone)
    return placed;
  RuleTables(doc.rootFrame());
  BreakBeforeChapters(doc);
  // The page's title (a browser's tab) is the first chapter's heading.
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() != 1) continue;
    doc.setMetaInformation(QTextDocument::DocumentTitle, block.text());
    break;
  }

  // Written aside and moved into place, so a failure leaves no half manual.
  const QString partial = output + ".part";
  QFile::remove(partial);
  const bool written = suffix == "pdf" ? WritePdf(doc, partial) : WriteHtml(doc, partial);
  if (!written || QFileInfo(partial).size() == 0) {
    QFile::remove(partial);
    return {kNotWritten, output + " cannot be written"};
  }
  // QFile::rename doesn't replace an existing file, so the old manual must go first, and does so
  // only once the new one is complete.
  QFile::remove(output);
  if (!QFile::rename(partial, output)) {
    QFile::remove(partial);
    return {kNotWritten, output + " cannot be written"};
  }
  return {};
}

}  // namespace quelmar::manual
