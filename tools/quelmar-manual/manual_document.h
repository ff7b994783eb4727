#pragma once
// The user manual as one paged document: Markdown chapters in order, each
// chapter (a level-1 heading) starting a new A4 page, pictures scaled to the
// text width, tables ruled, pages numbered; written as a PDF, or as an HTML
// page for a chapter read on its own.
#include <QString>
#include <QStringList>

namespace quelmar::manual {

// Exit statuses of the program.
enum Status {
  kDone = 0,
  kUsage = 1,
  kChapterUnreadable = 2,
  kPictureMissing = 3,
  kNotWritten = 4,
};

struct Outcome {
  Status status = kDone;
  QString why;  // what failed, naming the file
};

// Writes `output` (".pdf" or ".html") from the chapters. Pictures are named
// relative to the folder of the first chapter. A failed write leaves no
// output file behind.
Outcome WriteManual(const QString& output, const QStringList& chapters);

}  // namespace quelmar::manual
