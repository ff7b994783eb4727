#include "kit/keys/key_typing.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "kit/gui/kit_internal.h"

namespace quelmar {

namespace {

// The widget that takes the keys of a field: an edit, or a spin (which hands
// them to its own edit). Null when the user could not type there.
QWidget* Typable(int dialog, int ctl) {
  kit::KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr) return nullptr;
  auto it = d->controls.find(ctl);
  if (it == d->controls.end()) return nullptr;
  QWidget* w = it->second.widget;
  if (!w->isVisible() || !w->isEnabled()) return nullptr;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly() ? nullptr : e;
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->isReadOnly() ? nullptr : s;
  return nullptr;
}

void SelectAll(QWidget* w) { QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier); }

// Tab moves the focus on, which commits the field.
void Leave(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w, &out);
  QCoreApplication::processEvents();
}

}  // namespace

bool KitKeys::TypeKeys(int dialog, int ctl, std::string_view utf8) {
  QWidget* w = Typable(dialog, ctl);
  if (w == nullptr) return false;
  SelectAll(w);
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  for (QChar ch : text) {
    if (ch.unicode() < 0x80 && ch.isPrint()) {
      QTest::keyClicks(w, QString(ch));
    } else {
      // A key of another keyboard layout: no Qt key code, only its text.
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
  Leave(w);
  return true;
}

bool KitKeys::Paste(int dialog, int ctl, std::string_view utf8) {
  QWidget* w = Typable(dialog, ctl);
  if (w == nullptr) return false;
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  SelectAll(w);
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
  Leave(w);
  return true;
}

bool KitKeys::TypeIntoGrid(int dialog, int grid, std::string_view text) {
  kit::KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr) return false;
  auto it = d->controls.find(grid);
  if (it == d->controls.end() || it->second.kind != kit::CtlKind::kGrid) return false;
  QWidget* w = it->second.widget;
  if (!w->isVisible()) return false;
  w->setFocus();
  QTest::keyClicks(w, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  QCoreApplication::processEvents();
  return true;
}

}  // namespace quelmar
