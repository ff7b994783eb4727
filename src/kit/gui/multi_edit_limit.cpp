#include "kit/gui/multi_edit_limit.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <algorithm>

namespace quelmar::kit {

namespace {

// The length in QChars of the longest start of `text` that fits `maxBytes`.
qsizetype FittingPrefix(const QString& text, int maxBytes) {
  int bytes = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
    const int need = text[i] == QChar('\n') ? 2 : 1;
    if (bytes + need > maxBytes) break;
    bytes += need;
    i += pair ? 2 : 1;
  }
  return i;
}

}  // namespace

int MultiEditKitLength(const QString& text) {
  int bytes = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isLowSurrogate()) continue;  // second half of one character
    bytes += text[i] == QChar('\n') ? 2 : 1;
  }
  return bytes;
}

void LimitMultiEditLength(QPlainTextEdit* edit, int maxBytes) {
  if (edit == nullptr || maxBytes < 0) return;
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxBytes] {
    const QString text = edit->toPlainText();
    if (MultiEditKitLength(text) <= maxBytes) return;
    const int cursor = edit->textCursor().position();
    const qsizetype keep = FittingPrefix(text, maxBytes);
    edit->setPlainText(text.left(keep));  // raises textChanged once more, now within the limit
    QTextCursor c = edit->textCursor();
    c.setPosition(static_cast<int>(std::min<qsizetype>(cursor, keep)));
    edit->setTextCursor(c);
  });
}

}  // namespace quelmar::kit
