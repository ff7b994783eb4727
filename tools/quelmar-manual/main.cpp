// quelmar-manual OUTPUT.pdf|OUTPUT.html CHAPTER.md...: the user manual
// from its Markdown chapters. Exit status 0 done, 1 usage, 2 a chapter
// cannot be read, 3 a picture is missing, 4 the output was not written.
#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "manual_document.h"

int main(int argc, char** argv) {
  // A converter run by the build: no display is needed or used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "Usage: quelmar-manual OUTPUT.pdf|OUTPUT.html CHAPTER.md...\n");
    return quelmar::manual::kUsage;
  }
  const quelmar::manual::Outcome outcome = quelmar::manual::WriteManual(args[1], args.mid(2));
  if (outcome.status != quelmar::manual::kDone)
    std::fprintf(stderr, "quelmar-manual: %s\n", outcome.why.toLocal8Bit().constData());
  return outcome.status;
}
