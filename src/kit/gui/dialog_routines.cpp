// The WDialog* routines: they act on the current dialog's controls.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>

#include "kit/base/kit_error.h"
#include "kit/base/number_text.h"
#include "kit/base/text_scan.h"
#include "kit/base/trim_text.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_grid.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_spin_box.h"
#include "kit/gui/refused_entry.h"

namespace quelmar {

using kit::Control;
using kit::CtlKind;
using kit::KitDialog;
using kit::QuietPut;

namespace {

// Null ends the routine that asked. The get routines then leave their reference arguments as the
// caller had them, so a caller sets a default first.
Control* Ctl(int ctl) { return kit::CurrentControl(ctl); }

void WrongKind() { RecordKitError(kErrControlKind); }

// What a text-bearing control shows now.
bool ShownText(const Control& c, QString& text) {
  switch (c.kind) {
    case CtlKind::kEdit: text = static_cast<QLineEdit*>(c.widget)->text(); return true;
    case CtlKind::kMultiEdit:
      text = static_cast<QPlainTextEdit*>(c.widget)->toPlainText();
      return true;
    case CtlKind::kLabel: text = static_cast<QLabel*>(c.widget)->text(); return true;
    case CtlKind::kButton:
    case CtlKind::kCheck:
    case CtlKind::kRadio: text = static_cast<QAbstractButton*>(c.widget)->text(); return true;
    case CtlKind::kGroup: text = static_cast<QGroupBox*>(c.widget)->title(); return true;
    case CtlKind::kCombo: text = static_cast<QComboBox*>(c.widget)->currentText(); return true;
    case CtlKind::kList: {
      auto* l = static_cast<QListWidget*>(c.widget);
      // A list shows the first of its selected items; with none selected the text is empty, and
      // the read still counts as a success.
      auto selected = l->selectedItems();
      text = selected.isEmpty() ? QString() : selected.front()->text();
      return true;
    }
    case CtlKind::kSpin: text = static_cast<QSpinBox*>(c.widget)->text(); return true;
    case CtlKind::kDoubleSpin: text = static_cast<QDoubleSpinBox*>(c.widget)->text(); return true;
    default: return false;
  }
}

// Shows a text in a control; false for a control that shows none.
bool ShowText(Control& c, const QString& text) {
  switch (c.kind) {
    case CtlKind::kEdit: static_cast<QLineEdit*>(c.widget)->setText(text); break;
    case CtlKind::kMultiEdit: static_cast<QPlainTextEdit*>(c.widget)->setPlainText(text); break;
    case CtlKind::kLabel: static_cast<QLabel*>(c.widget)->setText(text); break;
    case CtlKind::kButton:
    case CtlKind::kCheck:
    case CtlKind::kRadio: static_cast<QAbstractButton*>(c.widget)->setText(text); break;
    case CtlKind::kGroup: static_cast<QGroupBox*>(c.widget)->setTitle(text); break;
    case CtlKind::kCombo: {
      auto* cb = static_cast<QComboBox*>(c.widget);
      // An editable combo takes any text. A fixed one can only choose an item it already holds, so
      // an unknown text fails here, before committed and accepted change.
      if (cb->isEditable()) {
        cb->setEditText(text);
      } else {
        int i = cb->findText(text);
        if (i < 0) return false;
        cb->setCurrentIndex(i);
      }
      break;
    }
    // Lists and spins end here too: ShownText reads them, but a text put into one is refused, and
    // PutText records the wrong-kind error.
    default: return false;
  }
  // Both are set, so a put counts as readable and as within the range: LastReadableValue and
  // AcceptedValue start again from it.
  c.committed = text;
  c.accepted = text;
  // The widget may hold line breaks otherwise than they were given, so the text is read back for
  // later comparisons.
  if (c.kind == CtlKind::kMultiEdit)
    c.committed = static_cast<QPlainTextEdit*>(c.widget)->toPlainText();
  return true;
}

// The number a text stands for: blanks ignored, all blank 0; false when
// it is no number.
bool NumberOfText(const QString& text, double& x) {
  // Blanks and tabs go wherever they stand, so "1 234" is tried as "1234".
  std::string packed;
  for (char ch : kit::FromQ(text))
    if (ch != ' ' && ch != '\t') packed.push_back(ch);
  x = 0.0;
  if (packed.empty()) return true;
  const bool ok = IStringToDouble(packed, x);
  InfoError();
  return ok;
}

// The value a field held at its last readable entry or put: what a read
// gives beside error 12 when the text shown is no number.
double LastReadableValue(const Control& c) {
  // The number put is preferred to its rounded display: after 0.126 shown as 0.13, a committed
  // "0.13" still gives 0.126. A text that cannot be parsed gives 0.
  if (c.hasExact && c.committed == c.exactShown) return c.exact;
  double x = 0.0;
  return kit::ParseEntry(c.committed, x) ? x : 0.0;
}

// The value of the text last put or taken within the range.
double AcceptedValue(const Control& c) {
  // As LastReadableValue, but from accepted, which an entry outside the range does not replace.
  if (c.hasExact && c.accepted == c.exactShown) return c.exact;
  double x = 0.0;
  return kit::ParseEntry(c.accepted, x) ? x : 0.0;
}

// A number field's value; false (with the value of the last readable entry)
// when the text shown is no number. An entry outside an edit's range, kept
// for the user to correct, reads as the last value within it, with error
// kErrEntryOutOfRange: a dialog that does not check it stores no value its
// field refuses.
bool ReadNumber(Control& c, double& x) {
  if (c.kind == CtlKind::kSpin) return static_cast<kit::KitIntegerSpin*>(c.widget)->Read(x);
  QString now;
  if (!ShownText(c, now)) {
    // True after the wrong-kind error keeps the callers from recording a bad-character error over
    // it; x stays as passed in.
    WrongKind();
    return true;
  }
  // While the display is unchanged the number put comes back unrounded. This stands before the
  // range check, so a value the program itself put outside the range is read without error.
  if (c.hasExact && now == c.exactShown) {
    x = c.exact;
    return true;
  }
  if (c.kind == CtlKind::kDoubleSpin) return static_cast<kit::KitRealSpin*>(c.widget)->Read(x);
  if (NumberOfText(now, x)) {
    // With a range of 1 to 10 and "5" accepted, a typed 50 reads as 5 with the range error, and
    // true is returned so that no second error follows. The negated test also refuses a NaN.
    if (c.kind == CtlKind::kEdit && c.hasRange && now != c.accepted && !(x >= c.lo && x <= c.hi)) {
      x = AcceptedValue(c);
      RecordKitError(kErrEntryOutOfRange);
    }
    return true;
  }
  x = LastReadableValue(c);
  return false;
}

// A single-line field's text with each line break (a pasted CR LF, CR or
// LF) as one blank: texts read from such a field are one line wherever they
// are written.
std::string OnOneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Stepping over the CR of a CR LF pair makes one blank of the two: "a", CR, LF, "b" becomes "a
    // b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return out;
}

std::string TrimmedRight(std::string_view s) { return std::string(TrimTrailingBlanks(s)); }

QTreeWidget* Tree(Control* c) {
  // A null control passes through without a further error, so callers can hand over what Ctl gives
  // and test only the tree.
  if (c == nullptr) return nullptr;
  if (c->kind != CtlKind::kTree) {
    WrongKind();
    return nullptr;
  }
  return static_cast<QTreeWidget*>(c->widget);
}

QTabWidget* Tabs(Control* c) {
  if (c == nullptr) return nullptr;
  if (c->kind != CtlKind::kTab) {
    WrongKind();
    return nullptr;
  }
  return static_cast<QTabWidget*>(c->widget);
}

int PageIndex(QTabWidget* tabs, int page) {
  // Pages are found by their dialog id, not by position. A widget that is no KitDialog is passed
  // over; an id not among the tabs gives -1 and an error.
  for (int i = 0; i < tabs->count(); ++i) {
    auto* d = dynamic_cast<KitDialog*>(tabs->widget(i));
    if (d != nullptr && d->id == page) return i;
  }
  RecordKitError(kErrBadArgument);
  return -1;
}

}  // namespace

// ---- Load, show and size -------------------------------------------------------

void WDialogLoad(int id) {
  // A dialog already loaded is not built again: it only becomes current, with its fields as they
  // were. When loading fails the former current dialog stays. Tab pages loaded along with it do
  // not become current.
  if (KitDialog* d = kit::EnsureDialogLoaded(id)) kit::State().currentDialog = d->id;
}

void WDialogSelect(int id) {
  if (!kit::EnsureKit()) return;
  // Selecting never loads: an id that is not loaded records an error and leaves the current dialog
  // as it was.
  if (kit::FindDialog(id) == nullptr) {
    RecordKitError(kErrNoDialog);
    return;
  }
  kit::State().currentDialog = id;
}

void WDialogShow(int type) {
  // Without a place, a dialog not yet visible is centred on the main frame, or on the screen when
  // no frame is visible; one already up stays where it is. Type 1 returns only after a button
  // press, or once the dialog is hidden or gone, except in test mode.
  if (KitDialog* d = kit::CurrentDialog()) kit::ShowDialog(d, false, -1, -1, 0, type);
}

void WDialogShow(int x, int y, int focus, int type) {
  // A negative x or y is treated as no place given, and a focus of 0 or less leaves the focus
  // alone.
  if (KitDialog* d = kit::CurrentDialog()) kit::ShowDialog(d, true, x, y, focus, type);
}

void WDialogHide() {
  // The dialog stays loaded and current, so its fields can still be read after it is hidden.
  if (KitDialog* d = kit::CurrentDialog()) kit::HideDialog(d);
}

void WDialogUnload() {
  // Deletes the dialog together with the tab pages it holds and leaves no dialog current; another
  // must be loaded or selected before further calls that act on one.
  if (KitDialog* d = kit::CurrentDialog()) kit::UnloadDialog(d);
}

void WDialogTitle(std::string_view text) {
  KitDialog* d = kit::CurrentDialog();
  if (d == nullptr) return;
  QString title = kit::ToQ(TrimBlanks(text));
  d->setWindowTitle(title);
  // The tab took its label from the page's title when the page was added and does not follow later
  // changes, so a page's new title is copied to its holder's tab.
  if (d->holder != 0) {
    if (KitDialog* holder = kit::FindDialog(d->holder)) {
      auto it = holder->controls.find(d->holderTab);
      if (it != holder->controls.end()) {
        auto* tabs = static_cast<QTabWidget*>(it->second.widget);
        int i = tabs->indexOf(d);
        if (i >= 0) tabs->setTabText(i, title);
      }
    }
  }
}

void WDialogTitle(int icon) {
  KitDialog* d = kit::CurrentDialog();
  if (d == nullptr) return;
  QIcon i;
  // Zero takes the icon away; an icon that cannot be found records an error and keeps the one
  // shown.
  if (icon == 0) {
    d->setWindowIcon(QIcon());
  } else if (kit::IconResource(icon, i)) {
    d->setWindowIcon(i);
  } else {
    RecordKitError(kErrResource);
  }
}

void WDialogTitle(std::string_view text, int icon) {
  WDialogTitle(text);
  WDialogTitle(icon);
}

void WDialogSizePos(int width, int height, int x, int y) {
  KitDialog* d = kit::CurrentDialog();
  if (d == nullptr) return;
  // A size of 0 or less keeps the present one, and a coordinate of 0 keeps that coordinate: 400,
  // 0, 0, 50 sets the width to 400 and the top to 50 and leaves the height and left edge. A move
  // to exactly 0 cannot be asked for here.
  d->resize(width > 0 ? width : d->width(), height > 0 ? height : d->height());
  if (x != 0 || y != 0) d->move(x != 0 ? x : d->x(), y != 0 ? y : d->y());
}

int WInfoDialog(int code) {
  if (!kit::EnsureKit()) return 0;
  // Answered before the current dialog is looked up, so the exit code can be had with no dialog
  // loaded.
  if (code == 15) return kit::State().exitCode;
  if (code < 6 || code > 9) {
    RecordKitError(kErrBadArgument);
    return 0;
  }
  KitDialog* d = kit::CurrentDialog();
  if (d == nullptr) return 0;
  // An embedded page's own position is relative to its parent, so it is mapped to the screen. For
  // a window the position includes the frame, while the width and height below do not.
  QPoint topLeft = d->embedded ? d->mapToGlobal(QPoint(0, 0)) : d->pos();
  switch (code) {
    case 6: return topLeft.x();
    case 7: return topLeft.y();
    case 8: return d->width();
    default: return d->height();
  }
}

void WDialogFieldPos(int ctl, int& x, int& y, int& width, int& height) {
  KitDialog* d = nullptr;
  Control* c = kit::CurrentControl(ctl, &d);
  if (c == nullptr) return;
  // Counted from the dialog's corner even when the control sits inside another widget, where its
  // own position would be relative to that widget.
  QPoint p = c->widget->mapTo(d, QPoint(0, 0));
  x = p.x();
  y = p.y();
  width = c->widget->width();
  height = c->widget->height();
}

int WDialogTextWidth(int ctl, std::string_view text) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return 0;
  // Measured in pixels in the control's own font, so the result can be compared with
  // WDialogTextRoom to tell whether a text fits.
  return c->widget->fontMetrics().horizontalAdvance(kit::ToQ(text));
}

int WDialogTextRoom(int ctl) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return 0;
  auto* label = qobject_cast<QLabel*>(c->widget);
  if (label == nullptr) return c->widget->contentsRect().width();
  // As a label lays out its text: a framed label with no indent of its own
  // writes half an "x" in from the frame.
  int indent = label->indent();
  if (indent < 0)
    indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance('x') / 2 : 0;
  // With contents 100 wide, a margin of 2 and an "x" 8 wide in a framed label without its own
  // indent, the room is 100 - 4 - 4 = 92.
  return label->contentsRect().width() - 2 * label->margin() - indent;
}

// ---- Values ------------------------------------------------------------------------

namespace {

void PutText(int ctl, const std::string& bytes) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  QuietPut quiet;
  QString shown = c->kind == CtlKind::kEdit ? kit::ToQ(bytes) : kit::ToQLines(bytes);
  if (!ShowText(*c, shown)) {
    WrongKind();
    return;
  }
  QString now;
  // The widget may alter or cut what it is given, so the text it really shows is remembered beside
  // the bytes. WDialogGetString returns the original bytes as long as the display still equals it.
  ShownText(*c, now);
  c->hasBytes = true;
  c->bytes = bytes;
  c->bytesShown = now;
  // Without this a number put earlier could come back for a text that happens to look like its
  // rounded display.
  c->hasExact = false;
}

}  // namespace

// Blanks at the end are dropped here; the overload with a length keeps them.
void WDialogPutString(int ctl, std::string_view text) { PutText(ctl, TrimmedRight(text)); }

void WDialogPutString(int ctl, std::string_view text, int len) {
  // A negative length puts an empty text, and one past the end puts the whole text. "ab" and two
  // blanks with length 3 keeps one blank.
  if (len < 0) len = 0;
  PutText(ctl, std::string(text.substr(0, static_cast<std::size_t>(len))));
}

void WDialogGetString(int ctl, std::string& text) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  QString now;
  if (!ShownText(*c, now)) {
    WrongKind();
    return;
  }
  std::string bytes;
  // An untouched field gives back the bytes that were put, even where the display differs from
  // them; an edited one is converted from what it shows.
  if (c->hasBytes && now == c->bytesShown) {
    bytes = c->bytes;
  } else {
    bytes = c->kind == CtlKind::kMultiEdit ? kit::FromQLines(now) : kit::FromQ(now);
  }
  // Done for remembered bytes as well, so line breaks in a text the program put become blanks too.
  if (c->kind == CtlKind::kEdit) bytes = OnOneLine(bytes);
  kit_detail::FillKitText(text, bytes);
}

void WDialogPutDouble(int ctl, double x, std::string_view fmt) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  QuietPut quiet;
  if (c->kind == CtlKind::kDoubleSpin) {
    static_cast<kit::KitRealSpin*>(c->widget)->Put(x);
  } else if (c->kind == CtlKind::kSpin) {
    // Rounds to the nearest integer, halves away from zero: 2.5 shows as 3 and -2.5 as -3.
    static_cast<kit::KitIntegerSpin*>(c->widget)->Put(static_cast<int>(std::lround(x)));
  } else {
    // A blank format falls back to the one the control carries.
    std::string_view use = !TrimBlanks(fmt).empty() ? fmt : std::string_view(c->format);
    std::string field = IDoubleToString(x, use);
    if (!ShowText(*c, kit::ToQ(TrimBlanks(field)))) {
      WrongKind();
      return;
    }
  }
  QString now;
  ShownText(*c, now);
  // The former bytes no longer belong to the field: WDialogGetString now gives the number as
  // shown, and ReadNumber the exact one.
  c->hasBytes = false;
  c->hasExact = true;
  c->exact = x;
  c->exactShown = now;
}

// Text that is no number gives error 12 with the value of the field's last
// readable entry, so a dialog that does not check keeps what it had.
void WDialogGetDouble(int ctl, double& x) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  if (!ReadNumber(*c, x)) RecordKitError(kErrBadChar);
}

// Shows plain digits without the control's format, then keeps the value as WDialogPutDouble does,
// so a later read as a real gives the same number.
void WDialogPutInteger(int ctl, int i) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  QuietPut quiet;
  if (c->kind == CtlKind::kSpin) {
    static_cast<kit::KitIntegerSpin*>(c->widget)->Put(i);
  } else if (c->kind == CtlKind::kDoubleSpin) {
    static_cast<kit::KitRealSpin*>(c->widget)->Put(i);
  } else if (!ShowText(*c, QString::number(i))) {
    WrongKind();
    return;
  }
  QString now;
  ShownText(*c, now);
  c->hasBytes = false;
  c->hasExact = true;
  c->exact = i;
  c->exactShown = now;
}

void WDialogGetInteger(int ctl, int& i) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  double x = 0.0;
  if (!ReadNumber(*c, x)) {
    // The last readable value is still handed over, cut to an integer: 12.7 gives 12. One too
    // large for an int gives 0, as converting it would be undefined.
    i = std::fabs(x) < 2147483648.0 ? static_cast<int>(std::trunc(x)) : 0;
    RecordKitError(kErrBadChar);
    return;
  }
  // Written as a negation so that a NaN is refused too. The limit is the same on both sides, so
  // -2147483648 itself also gives 0 with the range error.
  if (!(std::fabs(x) < 2147483648.0)) {
    RecordKitError(kErrNumberRange);
    i = 0;
    return;
  }
  // The fraction is dropped towards zero without an error: 2.9 gives 2 and -2.9 gives -2.
  i = static_cast<int>(std::trunc(x));
}

void WDialogPutCheckBox(int ctl, int on) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  if (c->kind != CtlKind::kCheck && c->kind != CtlKind::kRadio) {
    WrongKind();
    return;
  }
  QuietPut quiet;
  // Qt ignores unchecking the checked button of an exclusive group, so such a radio button is
  // cleared by checking another one.
  static_cast<QAbstractButton*>(c->widget)->setChecked(on != 0);
}

void WDialogGetCheckBox(int ctl, int& on) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  if (c->kind != CtlKind::kCheck && c->kind != CtlKind::kRadio) {
    WrongKind();
    return;
  }
  on = static_cast<QAbstractButton*>(c->widget)->isChecked() ? 1 : 0;
}

void WDialogPutRadioButton(int ctl) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  if (c->kind != CtlKind::kRadio) {
    WrongKind();
    return;
  }
  QuietPut quiet;
  static_cast<QRadioButton*>(c->widget)->setChecked(true);
}

void WDialogGetRadioButton(int first, int& i) {
  Control* c = Ctl(first);
  if (c == nullptr) return;
  if (c->kind != CtlKind::kRadio || c->group == nullptr) {
    WrongKind();
    return;
  }
  // The answer counts from the control named, in the group's order: with that control second of
  // four and the fourth checked, i is 3. It is 0 when no button from there on is checked.
  auto buttons = c->group->buttons();
  int start = static_cast<int>(buttons.indexOf(static_cast<QAbstractButton*>(c->widget)));
  i = 0;
  // The test for k >= 0 skips the loop when the control is not found in its group, where indexOf
  // gives -1.
  for (int k = start; k >= 0 && k < buttons.size(); ++k) {
    if (buttons[k]->isChecked()) {
      i = k - start + 1;
      return;
    }
  }
}

namespace {

void FillItems(Control* c, const std::vector<std::string>& items, int n) {
  // Limits n to the items there are: 5 asked of 3 adds 3, and a negative n only empties the
  // control.
  n = std::max(0, std::min<int>(n, static_cast<int>(items.size())));
  if (c->kind == CtlKind::kCombo) {
    auto* cb = static_cast<QComboBox*>(c->widget);
    cb->clear();
    for (int k = 0; k < n; ++k)
      cb->addItem(kit::ToQ(TrimBlanks(items[static_cast<std::size_t>(k)])));
  } else {
    auto* l = static_cast<QListWidget*>(c->widget);
    l->clear();
    for (int k = 0; k < n; ++k)
      l->addItem(kit::ToQ(TrimBlanks(items[static_cast<std::size_t>(k)])));
  }
}

bool IsMenu(Control* c) {
  if (c == nullptr) return false;
  if (c->kind != CtlKind::kCombo && c->kind != CtlKind::kList) {
    WrongKind();
    return false;
  }
  return true;
}

}  // namespace

void WDialogPutMenu(int ctl, const std::vector<std::string>& items, int n, int sel) {
  Control* c = Ctl(ctl);
  if (!IsMenu(c)) return;
  QuietPut quiet;
  FillItems(c, items, n);
  if (c->kind == CtlKind::kCombo) {
    auto* cb = static_cast<QComboBox*>(c->widget);
    // Choices count from 1, so 2 picks index 1; 0 or a number past the end picks nothing. The -1
    // must be set, as Qt makes the first item added to an empty fixed combo current.
    cb->setCurrentIndex(sel >= 1 && sel <= cb->count() ? sel - 1 : -1);
  } else {
    auto* l = static_cast<QListWidget*>(c->widget);
    l->clearSelection();
    if (sel >= 1 && sel <= l->count()) {
      l->setCurrentRow(sel - 1);
      // The current row and the selection are separate in Qt, and WDialogGetMenu reads the
      // selection, so it is set explicitly.
      l->item(sel - 1)->setSelected(true);
    }
  }
}

void WDialogPutMenu(int ctl, const std::vector<std::string>& items, int n,
                    std::span<const int> selected) {
  Control* c = Ctl(ctl);
  if (!IsMenu(c)) return;
  if (c->kind != CtlKind::kList) {
    WrongKind();
    return;
  }
  QuietPut quiet;
  FillItems(c, items, n);
  auto* l = static_cast<QListWidget*>(c->widget);
  l->clearSelection();
  // Flags pair with rows by position. Rows without a flag stay unselected, and flags past the last
  // row are ignored.
  for (int k = 0; k < l->count() && k < static_cast<int>(selected.size()); ++k)
    l->item(k)->setSelected(selected[static_cast<std::size_t>(k)] != 0);
}

void WDialogGetMenu(int ctl, int& sel) {
  Control* c = Ctl(ctl);
  if (!IsMenu(c)) return;
  if (c->kind == CtlKind::kCombo) {
    // No choice is index -1 and so becomes 0, in line with the numbering from 1 used by
    // WDialogPutMenu.
    sel = static_cast<QComboBox*>(c->widget)->currentIndex() + 1;
    return;
  }
  auto* l = static_cast<QListWidget*>(c->widget);
  sel = 0;
  // With several rows selected the topmost one is given; the overload with a span gives them all.
  for (int k = 0; k < l->count(); ++k) {
    if (l->item(k)->isSelected()) {
      sel = k + 1;
      return;
    }
  }
}

void WDialogGetMenu(int ctl, std::span<int> selected) {
  Control* c = Ctl(ctl);
  if (!IsMenu(c)) return;
  if (c->kind != CtlKind::kList) {
    WrongKind();
    return;
  }
  auto* l = static_cast<QListWidget*>(c->widget);
  for (std::size_t k = 0; k < selected.size(); ++k) {
    int row = static_cast<int>(k);
    // Every slot is written, so old contents do not linger: 5 slots for 3 rows end in two zeros.
    selected[k] = row < l->count() && l->item(row)->isSelected() ? 1 : 0;
  }
}

// ---- Look and focus ----------------------------------------------------------------

void WDialogFieldState(int ctl, int state) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  if (state < 0 || state > 3) {
    RecordKitError(kErrBadArgument);
    return;
  }
  // 0 greys the control, 1 makes it usable, 2 leaves edits and spins readable but greys other
  // kinds, and 3 hides it. The state is kept in the control for WDialogGetFieldState.
  kit::ApplyFieldState(*c, state);
}

void WDialogColour(int ctl, int fg, int bg) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  // Each call starts from the control's stored palette, so -1 brings back that palette's colour
  // and not the one set by the call before.
  kit::ApplyColour(*c, fg, bg);
}

void WDialogTooltip(int ctl, std::string_view text) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  c->widget->setToolTip(kit::ToQLines(TrimBlanks(text)));
}

void WDialogSetField(int ctl) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  c->widget->setFocus(Qt::OtherFocusReason);
}

void WDialogSelectEntry(int ctl, std::string_view text) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  c->widget->setFocus(Qt::OtherFocusReason);
  if (c->kind == CtlKind::kSpin || c->kind == CtlKind::kDoubleSpin) {
    // A spin keeps what it cannot read itself.
    static_cast<QAbstractSpinBox*>(c->widget)->selectAll();
    return;
  }
  if (c->kind != CtlKind::kEdit) return;
  auto* e = static_cast<QLineEdit*>(c->widget);
  // Put back only when the field took the entry back: what it shows, read
  // as the program reads it, is no longer the entry.
  std::string now;
  WDialogGetString(ctl, now);
  // The comparison is exact, so a difference in blanks alone also puts the entry back.
  if (now != text) {
    QuietPut quiet;
    e->setText(kit::ToQ(std::string(text)));
  }
  // An edit compares what it shows with this when the focus leaves: the
  // entry stays until the user changes it.
  c->committed = e->text();
  // Selected last, because setText drops a selection. The accepted text is left alone, so an entry
  // outside the range still reads as the last value within it.
  e->selectAll();
}

void WDialogClearField(int ctl) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  QuietPut quiet;
  switch (c->kind) {
    case CtlKind::kEdit: static_cast<QLineEdit*>(c->widget)->clear(); break;
    case CtlKind::kMultiEdit: static_cast<QPlainTextEdit*>(c->widget)->clear(); break;
    case CtlKind::kLabel: static_cast<QLabel*>(c->widget)->clear(); break;
    // Takes away the combo's items along with its text, so the menu must be filled again.
    case CtlKind::kCombo: static_cast<QComboBox*>(c->widget)->clear(); break;
    case CtlKind::kList: static_cast<QListWidget*>(c->widget)->clear(); break;
    case CtlKind::kTree:
      static_cast<QTreeWidget*>(c->widget)->clear();
      // Clearing the tree deletes its items, so the map must be emptied with it or it would hold
      // dangling pointers.
      c->treeItems.clear();
      break;
    default: WrongKind(); return;
  }
  c->committed.clear();
  c->hasBytes = false;
  c->hasExact = false;
}

void WDialogPutImage(int ctl, int icon) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  QIcon i;
  if (!kit::IconResource(icon, i)) {
    RecordKitError(kErrResource);
    return;
  }
  if (c->kind == CtlKind::kButton) {
    static_cast<QPushButton*>(c->widget)->setIcon(i);
  } else if (c->kind == CtlKind::kLabel) {
    auto* label = static_cast<QLabel*>(c->widget);
    // Made for the label's size at this moment; resizing the label later does not fetch the
    // picture again.
    label->setPixmap(i.pixmap(label->size()));
  } else {
    WrongKind();
  }
}

// ---- Trees ---------------------------------------------------------------------------

void WDialogInsertTreeviewItem(int ctl, int ref, int rel, int id, std::string_view text) {
  Control* c = Ctl(ctl);
  QTreeWidget* tree = Tree(c);
  if (tree == nullptr) return;
  // While refusing is on, an id already in this tree is skipped without an error.
  if (kit::State().treeRefuse && c->treeItems.count(id) != 0) return;
  QuietPut quiet;
  auto refIt = c->treeItems.find(ref);
  QTreeWidgetItem* refItem = refIt == c->treeItems.end() ? nullptr : refIt->second;
  // An item is made only in a branch that places it at once, so a call that matches none leaves
  // nothing behind and changes nothing.
  auto make = [&] {
    auto* item = new QTreeWidgetItem(QStringList{kit::ToQ(TrimBlanks(text))});
    // The id travels with the item, so WDialogGetTreeview can go from the current item back to its
    // id.
    item->setData(0, Qt::UserRole, id);
    return item;
  };
  QTreeWidgetItem* item = nullptr;
  if (rel == 0 && ref == 0 && tree->topLevelItemCount() == 0) {
    item = make();
    tree->addTopLevelItem(item);
  } else if (rel == 2 && refItem != nullptr) {
    item = make();
    // A top-level item has no parent and is placed through the tree. Either way the new item comes
    // right after the reference: after the first of two siblings it takes index 1.
    if (QTreeWidgetItem* parent = refItem->parent()) {
      parent->insertChild(parent->indexOfChild(refItem) + 1, item);
    } else {
      tree->insertTopLevelItem(tree->indexOfTopLevelItem(refItem) + 1, item);
    }
  } else if (rel == 3 && refItem != nullptr) {
    item = make();
    refItem->addChild(item);
  }
  // When repeats are allowed the id now leads to the newest item; the older one stays in the tree
  // and still reports the same id.
  if (item != nullptr) c->treeItems[id] = item;
}

void WDialogTreeviewRefuse(int on) {
  // The flag is shared by all trees and dialogs and lasts until it is set again.
  if (kit::EnsureKit()) kit::State().treeRefuse = on != 0;
}

void WDialogSetTreeviewState(int ctl, int id, int state) {
  Control* c = Ctl(ctl);
  if (Tree(c) == nullptr) return;
  auto it = c->treeItems.find(id);
  if (it == c->treeItems.end()) {
    RecordKitError(kErrBadArgument);
    return;
  }
  // Only state 2 has an effect; other values are accepted and change nothing.
  if (state == 2) it->second->setExpanded(true);
}

void WDialogGetTreeview(int ctl, int& id) {
  QTreeWidget* tree = Tree(Ctl(ctl));
  if (tree == nullptr) return;
  QTreeWidgetItem* item = tree->currentItem();
  // Qt can have a current item that is not selected, so both are checked. 0 means none, so an item
  // with id 0 cannot be told from no selection.
  id = item != nullptr && item->isSelected() ? item->data(0, Qt::UserRole).toInt() : 0;
}

void WDialogPutTreeview(int ctl, int id) {
  Control* c = Ctl(ctl);
  QTreeWidget* tree = Tree(c);
  if (tree == nullptr) return;
  auto it = c->treeItems.find(id);
  if (it == c->treeItems.end()) {
    RecordKitError(kErrBadArgument);
    return;
  }
  QuietPut quiet;
  tree->setCurrentItem(it->second);
}

// ---- Tabs and progress bars -------------------------------------------------------------

void WDialogSetTab(int ctl, int page) {
  QTabWidget* tabs = Tabs(Ctl(ctl));
  if (tabs == nullptr) return;
  // The page is named by its dialog id. One not in this control has already been reported by
  // PageIndex, so the return is silent.
  int i = PageIndex(tabs, page);
  if (i < 0) return;
  QuietPut quiet;
  tabs->setCurrentIndex(i);
}

void WDialogTabState(int ctl, int page, int on) {
  QTabWidget* tabs = Tabs(Ctl(ctl));
  if (tabs == nullptr) return;
  int i = PageIndex(tabs, page);
  if (i < 0) return;
  QuietPut quiet;
  tabs->setTabEnabled(i, on != 0);
}

void WDialogRangeProgressBar(int ctl, int lo, int hi) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  if (c->kind != CtlKind::kProgress) {
    WrongKind();
    return;
  }
  // A range of 0 to 0 makes Qt show a busy indicator instead of a share done.
  static_cast<QProgressBar*>(c->widget)->setRange(lo, hi);
}

void WDialogPutProgressBar(int ctl, int value, int) {
  Control* c = Ctl(ctl);
  if (c == nullptr) return;
  if (c->kind != CtlKind::kProgress) {
    WrongKind();
    return;
  }
  auto* bar = static_cast<QProgressBar*>(c->widget);
  // Qt ignores a value outside the bar's range, so the range must be set first. The last argument
  // is not used.
  bar->setValue(value);
  // A long handler does not return to the loop: paint now.
  if (bar->isVisible()) bar->repaint();
}

}  // namespace quelmar
