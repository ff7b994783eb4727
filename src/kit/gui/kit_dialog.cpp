// Dialogs: built from their templates, and the translation of what the user
// does in them into kit events.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include <cmath>

#include "kit/base/kit_error.h"
#include "kit/base/text_scan.h"
#include "kit/gui/extra_settings.h"
#include "kit/gui/field_ranges.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_grid.h"
#include "kit/gui/kit_picture.h"
#include "kit/gui/kit_spin_box.h"
#include "kit/gui/multi_edit_limit.h"
#include "kit/gui/picture_classes.h"
#include "kit/gui/tree_tooltips.h"
#include "kit/gui/ui_template.h"

namespace quelmar::kit {

// ---- The dialog ---------------------------------------------------------------------

KitDialog::KitDialog(int id) : QDialog(nullptr), id(id) {
  // Closing must leave the object alive: FindDialog still reads unloaded through the stored
  // pointer after the window has gone.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

KitDialog::~KitDialog() = default;

// Looks the control up by its kit id. A miss records kErrNoControl and reports the dialog and
// control ids before returning null, so callers need only stop. The pointer refers to the entry
// inside controls, not to a copy.
Control* KitDialog::Find(int ctl) {
  auto it = controls.find(ctl);
  if (it == controls.end()) {
    RecordKitError(kErrNoControl);
    ReportMissingControl(id, ctl);
    return nullptr;
  }
  return &it->second;
}

// The Qt::Widget flag takes the window frame away and makes the dialog a plain child of the page's
// parent. Qt hides a widget when its parent changes, so it has to be shown again afterwards. From
// here on embedded alters how Esc and the other keys are handled.
void KitDialog::Embed(QWidget* parent) {
  setParent(parent, Qt::Widget);
  embedded = true;
}

// Lets the window close only once the dialog is unloaded. Until then the close is refused and
// becomes event 3 with button 2, the same message PushButton sends, so the program decides what
// happens.
void KitDialog::closeEvent(QCloseEvent* event) {
  if (unloaded) {
    event->accept();
    return;
  }
  // The close box never hides a dialog: it is push button 2.
  event->ignore();
  WindowMessage m;
  m.win = id;
  m.value1 = 2;
  Raise(3, m);
}

// Qt calls this for Esc. The base class is deliberately not called, because it would hide the
// dialog; the program gets button 2 instead. An embedded page has no cancel of its own and stays
// silent.
void KitDialog::reject() {
  if (unloaded || embedded) return;
  WindowMessage m;
  m.win = id;
  m.value1 = 2;
  Raise(3, m);
}

// Separates the keys of an embedded page from those of a top-level dialog. Ignoring Esc makes Qt
// offer it to the parent widget, which is how it reaches the holding dialog.
void KitDialog::keyPressEvent(QKeyEvent* event) {
  if (embedded && event->key() == Qt::Key_Escape) {
    event->ignore();  // Esc in a tab page is the holding dialog's
    return;
  }
  if (embedded) {
    // A key with a nonzero kit code is raised as event 1 and consumed here. With code 0 nothing is
    // raised and the key goes on to QDialog.
    int code = KitKeyCode(event);
    if (code != 0) {
      WindowMessage m;
      m.win = id;
      m.value1 = code;
      Raise(1, m);
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

// Commits multi-line edits, on which Connect installs this filter: QPlainTextEdit has no signal
// for a finished entry, so losing the focus stands for it. The event is passed on, since the edit
// still has to handle its own focus change.
bool KitDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !unloaded) {
    for (auto& [ctl, c] : controls) {
      if (c.widget == watched && c.kind == CtlKind::kMultiEdit) {
        auto* e = static_cast<QPlainTextEdit*>(c.widget);
        // Leaving the field with its text unchanged raises nothing. The new text is stored before
        // the event goes out, so another focus change during the handler does not report the same
        // entry twice.
        if (e->toPlainText() != c.committed) {
          c.committed = e->toPlainText();
          RaiseFieldChanged(this, ctl);
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Moves and stretches the controls that have resize rules. Offsets are taken from the design
// geometry, not from the current one, so repeated resizes do not add up. With a design width of
// 400 and a current width of 460, dw is 60: a control designed at left 300 moves to 360, and one
// 100 wide grows to 160.
void KitDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Without a geometry in the template there is no baseline to measure the change against.
  if (designSize.isEmpty()) return;
  int dw = width() - designSize.width();
  int dh = height() - designSize.height();
  for (const auto& [ctl, r] : resizeRules) {
    auto it = controls.find(ctl);
    if (it == controls.end()) continue;
    QRect g = it->second.designRect;
    // moveLeft and moveTop keep the size, so a rule can both move and stretch a control without
    // one step undoing the other.
    if (r.left) g.moveLeft(g.left() + dw);
    if (r.top) g.moveTop(g.top() + dh);
    // A dialog made much smaller than its design could yield a negative size; it stops at 0.
    if (r.width) g.setWidth(std::max(0, g.width() + dw));
    if (r.height) g.setHeight(std::max(0, g.height() + dh));
    it->second.widget->setGeometry(g);
  }
}

// ---- Lookup -------------------------------------------------------------------------

KitDialog* FindDialog(int id) {
  // An id counts as found only while its dialog exists and is not unloaded. The null test comes
  // first because the unloaded flag can be read only from a living dialog.
  auto& dialogs = State().dialogs;
  auto it = dialogs.find(id);
  if (it == dialogs.end() || it->second.isNull() || it->second->unloaded) return nullptr;
  return it->second.data();
}

// Records kErrNoDialog when the current id leads to no live dialog. If EnsureKit fails it returns
// null without adding that error.
KitDialog* CurrentDialog() {
  if (!EnsureKit()) return nullptr;
  KitDialog* d = FindDialog(State().currentDialog);
  if (d == nullptr) RecordKitError(kErrNoDialog);
  return d;
}

// Hands back the dialog through the optional second argument even when the control is missing, so
// a caller can tell a missing dialog from a missing control.
Control* CurrentControl(int ctl, KitDialog** dialog) {
  KitDialog* d = CurrentDialog();
  if (dialog != nullptr) *dialog = d;
  return d != nullptr ? d->Find(ctl) : nullptr;
}

// The common way for a control to report a user's change: event 10 with the control id in value2.
// Quiet() suppresses it while the kit itself is writing to controls, since many Qt signals do not
// tell the user's changes from the program's.
void RaiseFieldChanged(KitDialog* dialog, int ctl) {
  if (Quiet() || dialog == nullptr || dialog->unloaded) return;
  WindowMessage m;
  m.win = dialog->id;
  m.value2 = ctl;
  Raise(10, m);
}

// ---- Entries the user commits --------------------------------------------------------

// Parses an entry without disturbing the error the program may be about to
// read: the user's typing is not a kit call.
bool ParseEntry(const QString& text, double& x) {
  // Blanks and tabs are dropped anywhere in the text, so "1 000" reaches the parser as "1000".
  std::string s = FromQ(text);
  std::string packed;
  for (char c : s)
    if (c != ' ' && c != '\t') packed.push_back(c);
  // An empty entry succeeds as zero. AcceptEntry depends on this: a blank field passes a range of
  // -5 to 5 but is refused by 1 to 10.
  if (packed.empty()) {
    x = 0.0;
    return true;
  }
  // The pending error is taken out first, whatever the parse records is discarded by the second
  // InfoError call, and the earlier error is then put back.
  int saved = InfoError();
  bool ok = IStringToDouble(packed, x);
  InfoError();
  if (saved != 0) RecordKitError(saved);
  return ok;
}

// Stricter than ParseEntry: an empty text fails here, and inner blanks must be caught before the
// call because ParseEntry would join "12 34" into 1234. On an empty or split text x is left at 0.
bool ReadSpinText(const QString& text, bool whole, double& x) {
  x = 0.0;
  // One number, blanks only around it: a spin turns a pasted line break into
  // a blank, and "12 34" is no entry of a spin.
  const QString number = text.trimmed();
  if (number.isEmpty() || number.contains(QRegularExpression("\\s"))) return false;
  if (!ParseEntry(number, x) || !std::isfinite(x)) return false;
  // A whole entry may be written with decimals, so 7.0 passes and 3.5 does not. The limit keeps
  // the value within what an int can hold.
  return !whole || (x == std::trunc(x) && std::fabs(x) <= 2147483647.0);
}

// A range makes even a text field numeric, so its entries are parsed and checked like those of a
// number field.
bool IsNumberField(const Control& c) { return c.type != FieldType::kText || c.hasRange; }

// Decides whether an entry may be committed, without changing anything. Plain text fields take
// whatever is typed; the others need a readable number, a whole one within int size for kInteger,
// and one inside the inclusive bounds when a range is set.
bool AcceptEntry(const Control& c, const QString& text) {
  if (!IsNumberField(c)) return true;
  double x = 0.0;
  if (!ParseEntry(text, x) || std::isnan(x)) return false;
  if (c.type == FieldType::kInteger && (x != std::trunc(x) || std::fabs(x) > 2147483647.0))
    return false;
  if (c.hasRange && !(x >= c.lo && x <= c.hi)) return false;
  return true;
}

namespace {

// Tells the dialog that an entry its field's range refused stays as typed,
// unless a push button of the dialog takes the focus or Enter presses the
// default one: the button's own check refuses it then, once.
void RaiseEntryOutOfRange(KitDialog* d, int ctl, bool byEnter) {
  // When a field finishes because it lost the focus, Qt already names the widget that gained it. A
  // push button of this dialog there means its own check will follow.
  auto* to = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (to != nullptr && d->isAncestorOf(to)) return;
  if (byEnter) {
    // Only a default button that is visible and enabled can be pressed by Enter. If none is found
    // the notice must go out here, because no button check will come.
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->isDefault() && b->isVisible() && b->isEnabled()) return;
  }
  if (Quiet()) return;
  WindowMessage m;
  m.win = d->id;
  m.value2 = ctl;
  // This code tells a refused entry from an ordinary change, which uses the same event 10.
  m.value3 = kFieldOutOfRange;
  Raise(10, m);
}

// A spin whose entry its range refused: the entry stays (KitSpinBox), and
// the dialog hears of it as an edit field's. Enter leaves the focus in the
// spin.
void FinishSpinEntry(KitDialog* d, int ctl) {
  if (d->unloaded) return;
  auto it = d->controls.find(ctl);
  if (it == d->controls.end()) return;
  const Control& c = it->second;
  // The casts rely on Create having built a KitIntegerSpin for kSpin and a KitRealSpin for
  // kDoubleSpin.
  const bool outside = c.kind == CtlKind::kSpin
                           ? static_cast<KitIntegerSpin*>(c.widget)->HoldsEntryOutOfRange()
                           : static_cast<KitRealSpin*>(c.widget)->HoldsEntryOutOfRange();
  // The focus tells how the entry ended: still in the spin means Enter, elsewhere means the user
  // left it. No separate flag is needed, unlike in CommitLineEdit.
  if (outside) RaiseEntryOutOfRange(d, ctl, c.widget->hasFocus());
}

void CommitLineEdit(KitDialog* d, int ctl) {
  // Settles a line edit's entry in one of four ways: unchanged text does nothing, unreadable or
  // out-of-range numbers stay uncommitted, an entry of the wrong kind reverts, and an accepted one
  // is stored and raised. The control is looked up by id each time, so nothing relies on a
  // reference kept since building.
  if (d->unloaded) return;
  auto it = d->controls.find(ctl);
  if (it == d->controls.end()) return;
  Control& c = it->second;
  auto* e = static_cast<QLineEdit*>(c.widget);
  QString text = e->text();
  // Enter commits without the focus leaving, and presses the default button.
  const bool byEnter = e->property("kitEnter").toBool();
  // Cleared at every run, or a later loss of focus would be taken for Enter.
  e->setProperty("kitEnter", false);
  // A refused entry is not stored in committed, so it still differs the next time the field is
  // left and is judged again.
  if (text == c.committed) return;
  double x = 0.0;
  if (IsNumberField(c) && !ParseEntry(text, x)) {
    // Text that is no number stays as typed, raising nothing: the kit's
    // reads report it as unreadable, so the dialog's check names the field
    // instead of the old value going through unseen.
    return;
  }
  if (!AcceptEntry(c, text)) {
    // Refused by the range: the entry stays as typed for the user to
    // correct, uncommitted, and the dialog hears of it to say why. Not when
    // the focus went to a push button of the dialog, or Enter presses the
    // default one: the button's own check refuses it then, once.
    const bool rangeOnly =
        c.hasRange && std::isfinite(x) && (c.type != FieldType::kInteger || x == std::trunc(x));
    // Take an integer field with range 1 to 10: "12" is whole and finite, so only the range
    // refuses it and it stays for correction; "3.5" is the wrong kind of number and the last
    // committed text comes back.
    if (!rangeOnly) {
      QuietPut quiet;
      e->setText(c.committed);  // no entry of this kind of field: it reverts
      return;
    }
    RaiseEntryOutOfRange(d, ctl, byEnter);
    return;
  }
  // Both copies are brought up to date before the event, so a handler that reads the field or
  // moves the focus finds the entry settled.
  c.committed = text;
  c.accepted = text;
  RaiseFieldChanged(d, ctl);
}

// Event 3 with the button's id in value1. Quiet() is not consulted here; the double-click path in
// Connect tests it before calling.
void PushButton(KitDialog* d, int button) {
  if (d->unloaded) return;
  WindowMessage m;
  m.win = d->id;
  m.value1 = button;
  Raise(3, m);
}

// ---- Building ------------------------------------------------------------------------

CtlKind KindOfClass(const QString& cls) {
  // Several class names share a kind, and the kind alone decides what Create builds: a QTextEdit
  // in the template becomes a QPlainTextEdit and a QToolButton a QPushButton. Names outside the
  // table are either picture classes or kOther.
  static const std::map<QString, CtlKind> kinds = {
      {"QLabel", CtlKind::kLabel},
      {"QLineEdit", CtlKind::kEdit},
      {"QPlainTextEdit", CtlKind::kMultiEdit},
      {"QTextEdit", CtlKind::kMultiEdit},
      {"QPushButton", CtlKind::kButton},
      {"QToolButton", CtlKind::kButton},
      {"QCheckBox", CtlKind::kCheck},
      {"QRadioButton", CtlKind::kRadio},
      {"QComboBox", CtlKind::kCombo},
      {"QListWidget", CtlKind::kList},
      {"QSpinBox", CtlKind::kSpin},
      {"QDoubleSpinBox", CtlKind::kDoubleSpin},
      {"QGroupBox", CtlKind::kGroup},
      {"QProgressBar", CtlKind::kProgress},
      {"QTabWidget", CtlKind::kTab},
      {"QTreeWidget", CtlKind::kTree},
      {"QTreeView", CtlKind::kTree},
      {"KitGrid", CtlKind::kGrid},
      {"QTableWidget", CtlKind::kGrid},
      {"KitPicture", CtlKind::kPicture},
      {"QFrame", CtlKind::kOther},
      {"QWidget", CtlKind::kOther},
  };
  auto it = kinds.find(cls);
  if (it == kinds.end()) return IsPictureClass(cls) ? CtlKind::kPicture : CtlKind::kOther;
  return it->second;
}

Qt::Alignment AlignmentOf(const QString& set) {
  // Combines the parts of a set, so "Qt::AlignRight|Qt::AlignVCenter" gives both flags. Matching
  // the end of each part accepts names with or without a qualifier, and a part that matches none
  // adds nothing.
  Qt::Alignment a;
  for (const QString& part : set.split('|', Qt::SkipEmptyParts)) {
    QString p = part.trimmed();
    if (p.endsWith("AlignLeft"))
      a |= Qt::AlignLeft;
    else if (p.endsWith("AlignRight"))
      a |= Qt::AlignRight;
    else if (p.endsWith("AlignHCenter"))
      a |= Qt::AlignHCenter;
    else if (p.endsWith("AlignCenter"))
      a |= Qt::AlignCenter;
    else if (p.endsWith("AlignTop"))
      a |= Qt::AlignTop;
    else if (p.endsWith("AlignBottom"))
      a |= Qt::AlignBottom;
    else if (p.endsWith("AlignVCenter"))
      a |= Qt::AlignVCenter;
  }
  return a;
}

// Turns the template's node tree into widgets and control records. BuildDialog fills it as an
// aggregate, so the order of these members must agree with its initialiser.
struct Builder {
  const UiTemplate& ui;
  KitDialog* d;
  // May be null when the caller does not want problems collected; Problem then drops them.
  std::vector<std::string>* problems;
  std::map<QString, QWidget*> byName;
  // A label may name a control that comes later in the template, so the pairs wait here until the
  // tree is built and byName is complete.
  std::vector<std::pair<QLabel*, QString>> buddies;

  void Problem(const QString& what) {
    if (problems != nullptr) problems->push_back(what.toStdString());
  }

  // Builds the widget for a kind, owned by its parent through Qt. Connect, ApplySettings and
  // FinishSpinEntry cast by kind without checking, so a class changed here must be changed there
  // too.
  QWidget* Create(const UiNode& n, QWidget* parent, CtlKind kind, int id) {
    switch (kind) {
      case CtlKind::kLabel: {
        auto* w = new QLabel(n.Text("text"), parent);
        if (n.Prop("alignment")) w->setAlignment(AlignmentOf(n.Text("alignment")));
        w->setWordWrap(n.Bool("wordWrap", false));
        if (n.Text("frameShape").endsWith("Box")) w->setFrameShape(QFrame::Box);
        if (n.Text("frameShape").endsWith("Panel")) w->setFrameShape(QFrame::Panel);
        if (n.Prop("buddy")) buddies.emplace_back(w, n.Text("buddy").trimmed());
        return w;
      }
      case CtlKind::kEdit: {
        auto* w = new QLineEdit(n.Text("text"), parent);
        w->setReadOnly(n.Bool("readOnly", false));
        if (n.Prop("maxLength")) w->setMaxLength(n.Number("maxLength", 32767));
        if (n.Prop("alignment")) w->setAlignment(AlignmentOf(n.Text("alignment")));
        return w;
      }
      case CtlKind::kMultiEdit: {
        auto* w = new QPlainTextEdit(parent);
        w->setPlainText(n.Prop("plainText") ? n.Text("plainText") : n.Text("text"));
        w->setReadOnly(n.Bool("readOnly", false));
        if (n.Prop("maxLength")) LimitMultiEditLength(w, n.Number("maxLength", 32767));
        return w;
      }
      case CtlKind::kButton: {
        auto* w = new QPushButton(n.Text("text"), parent);
        // Inside a QDialog, push buttons are auto-default and the focused one would take Enter.
        // Turning that off leaves Enter to the button the template marks as default.
        w->setAutoDefault(false);
        w->setDefault(n.Bool("default", false));
        return w;
      }
      case CtlKind::kCheck: {
        auto* w = new QCheckBox(n.Text("text"), parent);
        w->setChecked(n.Bool("checked", false));
        return w;
      }
      case CtlKind::kRadio: {
        auto* w = new QRadioButton(n.Text("text"), parent);
        // Radio buttons with one parent would otherwise exclude each other as a single set.
        // Children puts them into button groups, so two independent sets can share a parent.
        w->setAutoExclusive(false);
        w->setChecked(n.Bool("checked", false));
        return w;
      }
      case CtlKind::kCombo: {
        auto* w = new QComboBox(parent);
        w->setEditable(n.Bool("editable", false));
        for (const QString& item : n.items) w->addItem(item);
        return w;
      }
      case CtlKind::kList: {
        auto* w = new QListWidget(parent);
        for (const QString& item : n.items) w->addItem(item);
        // Anything but multi or extended selection, a missing mode included, gives single
        // selection.
        QString mode = n.Text("selectionMode");
        if (mode.endsWith("MultiSelection"))
          w->setSelectionMode(QAbstractItemView::MultiSelection);
        else if (mode.endsWith("ExtendedSelection"))
          w->setSelectionMode(QAbstractItemView::ExtendedSelection);
        else
          w->setSelectionMode(QAbstractItemView::SingleSelection);
        return w;
      }
      case CtlKind::kSpin: {
        auto* w = new KitIntegerSpin(parent);
        // Without this, typing 120 would report the values 1, 12 and 120. Now the change is
        // reported once, when the entry is finished.
        w->setKeyboardTracking(false);
        // The range goes first because a value is clamped to the range in force when it is set.
        w->setRange(n.Number("minimum", 0), n.Number("maximum", 99));
        w->setValue(n.Number("value", w->minimum()));
        return w;
      }
      case CtlKind::kDoubleSpin: {
        auto* w = new KitRealSpin(parent);
        w->setKeyboardTracking(false);
        // Decimals come before range and value, as QDoubleSpinBox rounds both to the current
        // precision: at 2 decimals 0.126 would be kept as 0.13.
        w->setDecimals(n.Number("decimals", 2));
        w->setRange(n.Text("minimum", "0").toDouble(), n.Text("maximum", "99.99").toDouble());
        w->setValue(n.Text("value", "0").toDouble());
        return w;
      }
      case CtlKind::kGroup: return new QGroupBox(n.Text("title"), parent);
      case CtlKind::kProgress: {
        auto* w = new QProgressBar(parent);
        w->setRange(n.Number("minimum", 0), n.Number("maximum", 100));
        w->setValue(n.Number("value", w->minimum()));
        return w;
      }
      case CtlKind::kTab: return new QTabWidget(parent);
      case CtlKind::kTree: {
        auto* w = new QTreeWidget(parent);
        w->setColumnCount(1);
        w->setHeaderHidden(true);
        ShowCutItemsWhole(w);
        return w;
      }
      case CtlKind::kGrid: return new KitGrid(d, id, parent);
      case CtlKind::kPicture: return MakePicture(n.cls, d, id, parent);
      case CtlKind::kOther:
        // An unknown class still becomes a plain widget, so its children have somewhere to go;
        // Children has already listed it as a problem.
        if (n.cls == "QFrame") {
          auto* f = new QFrame(parent);
          if (n.Text("frameShape").endsWith("Box")) f->setFrameShape(QFrame::Box);
          return f;
        }
        return new QWidget(parent);
    }
    return new QWidget(parent);
  }

  // Walks the nodes in template order, creating each widget and registering those with a positive
  // kitId. The same order fills d->order, which later gives a grid template its column order.
  void Children(const UiNode& node, QWidget* parent) {
    QButtonGroup* group = nullptr;
    int groupFirst = 0;
    for (const UiNode& n : node.children) {
      CtlKind kind = KindOfClass(n.cls);
      if (kind == CtlKind::kOther && n.cls != "QFrame" && n.cls != "QWidget")
        Problem(QString("unknown control class %1 (%2)").arg(n.cls, n.name));
      int id = n.Number("kitId", 0);
      QWidget* w = Create(n, parent, kind, id);
      if (!n.name.isEmpty()) {
        w->setObjectName(n.name);
        byName[n.name] = w;
      }
      if (const UiProperty* g = n.Prop("geometry")) w->setGeometry(ScaledRect(ui, g->rect));
      if (n.Prop("toolTip")) w->setToolTip(n.Text("toolTip"));
      if (n.Prop("enabled")) w->setEnabled(n.Bool("enabled", true));
      if (kind == CtlKind::kRadio) {
        // Neighbouring radio buttons form a group until another kind of control comes between them
        // or kitGroup starts a new one. Radios 11 and 12, a label, then 13 and 14 give two groups,
        // with groupFirst 11 and 13.
        if (group == nullptr || n.Bool("kitGroup", false)) {
          // The button group belongs to the radio's parent widget and is destroyed with it.
          group = new QButtonGroup(w->parent());
          group->setExclusive(true);
          groupFirst = id;
        }
        group->addButton(static_cast<QRadioButton*>(w));
      } else {
        group = nullptr;
      }
      if (id > 0) {
        if (d->controls.count(id) != 0) Problem(QString("control id %1 used twice").arg(id));
        Control& c = d->controls[id];
        c.id = id;
        c.kind = kind;
        c.widget = w;
        c.palette = w->palette();
        // The scaled position from the template stays the baseline for resizeEvent and the column
        // width for ReadGridColumns.
        c.designRect = w->geometry();
        if (kind == CtlKind::kRadio) {
          c.group = group;
          c.groupFirst = groupFirst;
        }
        if (kind == CtlKind::kGrid) c.grid = static_cast<KitGrid*>(w);
        d->order.push_back(id);
      }
      // Only group boxes, frames and plain containers are descended into; nodes below other kinds
      // are not built.
      if (kind == CtlKind::kGroup || kind == CtlKind::kOther) Children(n, w);
    }
  }
};

void ApplyFont(QWidget* w, const FieldSettings& f) {
  // The flags can only switch an attribute on. A false flag keeps what the widget already has, and
  // with nothing requested the font is not touched.
  if (!f.bold && !f.italic && !f.underline && !f.fixed && f.fontSize <= 0) return;
  QFont font = w->font();
  if (f.fixed) {
    font.setFamily("Monospace");
    // The hint lets Qt choose another typewriter-like font where the named family is not
    // installed.
    font.setStyleHint(QFont::TypeWriter);
  }
  if (f.bold) font.setBold(true);
  if (f.italic) font.setItalic(true);
  if (f.underline) font.setUnderline(true);
  if (f.fontSize > 0) font.setPointSize(f.fontSize);
  w->setFont(font);
}

// Wires a control's signals to kit events. It must run after ApplySettings, otherwise the ranges
// and items set there could already raise changes. The handlers capture the id rather than the
// control record, and the dialog as context ends their connections when it is destroyed.
void Connect(KitDialog* d, Control& c) {
  int ctl = c.id;
  switch (c.kind) {
    case CtlKind::kEdit: {
      auto* e = static_cast<QLineEdit*>(c.widget);
      // Starting from the text as built means that leaving an untouched field commits nothing.
      c.committed = e->text();
      c.accepted = c.committed;
      // Qt emits returnPressed before editingFinished, so the mark is in place when CommitLineEdit
      // reads it.
      QObject::connect(e, &QLineEdit::returnPressed, e, [e] { e->setProperty("kitEnter", true); });
      QObject::connect(e, &QLineEdit::editingFinished, d, [d, ctl] { CommitLineEdit(d, ctl); });
      break;
    }
    case CtlKind::kMultiEdit: {
      auto* e = static_cast<QPlainTextEdit*>(c.widget);
      c.committed = e->toPlainText();
      e->installEventFilter(d);
      break;
    }
    case CtlKind::kButton:
      QObject::connect(static_cast<QPushButton*>(c.widget), &QPushButton::clicked, d,
                       [d, ctl] { PushButton(d, ctl); });
      break;
    case CtlKind::kCheck:
      // clicked comes from the user's action only; a setChecked by the program does not emit it.
      // The same holds for activated on the combo below.
      QObject::connect(static_cast<QCheckBox*>(c.widget), &QCheckBox::clicked, d,
                       [d, ctl] { RaiseFieldChanged(d, ctl); });
      break;
    case CtlKind::kRadio:
      QObject::connect(static_cast<QRadioButton*>(c.widget), &QRadioButton::clicked, d,
                       [d, ctl](bool on) {
                         if (on) RaiseFieldChanged(d, ctl);
                       });
      break;
    case CtlKind::kCombo:
      QObject::connect(static_cast<QComboBox*>(c.widget), &QComboBox::activated, d,
                       [d, ctl](int) { RaiseFieldChanged(d, ctl); });
      break;
    case CtlKind::kList: {
      auto* l = static_cast<QListWidget*>(c.widget);
      // This signal also follows changes made by the program. The Quiet() test in
      // RaiseFieldChanged keeps those from being reported, as for the spins, trees and tabs below.
      QObject::connect(l, &QListWidget::itemSelectionChanged, d,
                       [d, ctl] { RaiseFieldChanged(d, ctl); });
      QObject::connect(l, &QListWidget::itemDoubleClicked, d, [d, ctl](QListWidgetItem*) {
        // The button is looked up at the double click itself; a list without an entry does nothing
        // more than select.
        auto it = d->doubleClickButtons.find(ctl);
        if (it != d->doubleClickButtons.end() && !Quiet()) PushButton(d, it->second);
      });
      break;
    }
    case CtlKind::kSpin:
      QObject::connect(static_cast<QSpinBox*>(c.widget), &QSpinBox::valueChanged, d,
                       [d, ctl](int) { RaiseFieldChanged(d, ctl); });
      // A valid entry is reported through valueChanged; this second signal speaks up only when the
      // spin still holds an entry outside its range.
      QObject::connect(static_cast<QSpinBox*>(c.widget), &QSpinBox::editingFinished, d,
                       [d, ctl] { FinishSpinEntry(d, ctl); });
      break;
    case CtlKind::kDoubleSpin:
      QObject::connect(static_cast<QDoubleSpinBox*>(c.widget), &QDoubleSpinBox::valueChanged, d,
                       [d, ctl](double) { RaiseFieldChanged(d, ctl); });
      QObject::connect(static_cast<QDoubleSpinBox*>(c.widget), &QDoubleSpinBox::editingFinished, d,
                       [d, ctl] { FinishSpinEntry(d, ctl); });
      break;
    case CtlKind::kTree:
      QObject::connect(static_cast<QTreeWidget*>(c.widget), &QTreeWidget::currentItemChanged, d,
                       [d, ctl](QTreeWidgetItem*, QTreeWidgetItem*) { RaiseFieldChanged(d, ctl); });
      break;
    case CtlKind::kTab:
      QObject::connect(static_cast<QTabWidget*>(c.widget), &QTabWidget::currentChanged, d,
                       [d, ctl](int index) { TabChanged(d, ctl, index); });
      break;
    default: break;
  }
}

// Lays the extra settings over the controls already built. An entry that fits no control or the
// wrong kind is listed as a problem and the rest goes on, so one bad line does not cost the
// dialog.
void ApplySettings(KitDialog* d, const ExtraSettings& ext, std::vector<std::string>* problems) {
  auto problem = [&](const std::string& what) {
    if (problems != nullptr) problems->push_back(what);
  };
  d->graphicsField = ext.graphicsField;
  for (const auto& [list, button] : ext.doubleClick) {
    if (d->controls.count(list) == 0)
      problem("doubleclick names no control " + std::to_string(list));
    d->doubleClickButtons[list] = button;
  }
  for (const auto& [ctl, f] : ext.fields) {
    auto it = d->controls.find(ctl);
    if (it == d->controls.end()) {
      problem("the settings name no control " + std::to_string(ctl));
      continue;
    }
    Control& c = it->second;
    // A field given only a range or a format counts as real.
    if (f.type == "integer")
      c.type = FieldType::kInteger;
    else if (f.type == "real")
      c.type = FieldType::kReal;
    else if (f.type.empty() && (f.hasRange || !f.format.empty()))
      c.type = FieldType::kReal;
    c.hasRange = f.hasRange;
    c.lo = f.lo;
    c.hi = f.hi;
    c.format = f.format;
    if (c.kind == CtlKind::kSpin && f.hasRange) {
      static_cast<QSpinBox*>(c.widget)->setRange(static_cast<int>(f.lo), static_cast<int>(f.hi));
    }
    if (c.kind == CtlKind::kDoubleSpin && f.hasRange)
      static_cast<QDoubleSpinBox*>(c.widget)->setRange(f.lo, f.hi);
    ApplyFont(c.widget, f);
    c.palette = c.widget->palette();
    if (f.length > 0 && c.kind == CtlKind::kEdit)
      static_cast<QLineEdit*>(c.widget)->setMaxLength(f.length);
    if (!f.items.empty()) {
      if (c.kind == CtlKind::kCombo) {
        auto* w = static_cast<QComboBox*>(c.widget);
        // Items from the settings replace those of the template instead of adding to them.
        w->clear();
        for (const auto& item : f.items) w->addItem(QString::fromStdString(item));
      } else if (c.kind == CtlKind::kList) {
        auto* w = static_cast<QListWidget*>(c.widget);
        w->clear();
        for (const auto& item : f.items) w->addItem(QString::fromStdString(item));
      } else {
        problem("items for control " + std::to_string(ctl) + ", which is no list or combo");
      }
    }
    if (!f.tabs.empty()) {
      if (c.kind == CtlKind::kTab)
        c.pages = f.tabs;
      else
        problem("tab pages for control " + std::to_string(ctl) + ", which is no tab control");
    }
    if (f.hasProgress) {
      if (c.kind == CtlKind::kProgress)
        static_cast<QProgressBar*>(c.widget)->setRange(f.progressLo, f.progressHi);
      else
        problem("a progress range for control " + std::to_string(ctl) +
                ", which is no progress bar");
    }
    if (f.hasHeading) {
      c.hasHeading = true;
      c.heading = QString::fromStdString(f.heading);
    }
    if (f.hasColour) {
      // Colours are only noted here; BuildDialog applies them after connecting, and -1 means none
      // was given.
      c.fg = f.fg;
      c.bg = f.bg;
    }
  }
  for (const auto& [ctl, g] : ext.grids) {
    auto it = d->controls.find(ctl);
    if (it == d->controls.end() || it->second.kind != CtlKind::kGrid) {
      problem("grid settings for control " + std::to_string(ctl) + ", which is no grid");
      continue;
    }
    KitGrid* grid = it->second.grid;
    // The maximum must be known before SetRowCount below, which clamps the initial rows to it.
    grid->maxRows = g.maxRows;
    grid->flags = g.flags;
    if (g.columnsDialog > 0) {
      std::vector<GridColumn> cols;
      QString why;
      // Columns come from another dialog template, built and discarded inside this call. If that
      // fails, cols is still empty and the grid gets no columns.
      if (!ReadGridColumns(g.columnsDialog, cols, why)) problem(why.toStdString());
      grid->SetColumns(std::move(cols));
    }
    grid->labelMinWidth = g.labelWidth;
    grid->SetRowCount(g.initialRows);
  }
  for (const auto& [ctl, r] : ext.resize) {
    if (d->controls.count(ctl) == 0) problem("resize rule for no control " + std::to_string(ctl));
    d->resizeRules[ctl] = r;
  }
}

}  // namespace

// Builds a dialog from its template and optional settings, without showing it. A missing or
// unreadable template returns null with the reason in why, while lesser faults go to problems. The
// order matters: controls, buddies, settings, then signals, colours and states. The result has no
// parent, so the caller owns it.
KitDialog* BuildDialog(int id, QString& why, std::vector<std::string>* problems) {
  QByteArray xml;
  if (!ReadResource(QString("dialogs/dlg%1.ui").arg(id), xml)) {
    why = QString("no template dialogs/dlg%1.ui").arg(id);
    return nullptr;
  }
  UiTemplate ui;
  if (!ParseUiTemplate(xml, ui, why)) return nullptr;
  ExtraSettings ext;
  QByteArray extBytes;
  // A dialog without this settings file is normal and keeps the defaults.
  if (ReadResource(QString("dialogs/dlg%1.ext").arg(id), extBytes)) {
    ext = ParseExtraSettings(extBytes.toStdString());
    if (problems != nullptr)
      for (const auto& p : ext.problems)
        problems->push_back("dlg" + std::to_string(id) + ".ext " + p);
  }
  auto* d = new KitDialog(id);
  d->templateTitle = ui.root.Text("windowTitle");
  d->setWindowTitle(d->templateTitle);
  if (const UiProperty* g = ui.root.Prop("geometry")) {
    // The same scaling is used for the controls, so designSize and their design rectangles are in
    // the same units. Only the size is used, not the position.
    QRect r = ScaledRect(ui, g->rect);
    d->resize(r.size());
    d->designSize = r.size();
  }
  Builder b{ui, d, problems, {}, {}};
  b.Children(ui.root, d);
  for (auto& [label, name] : b.buddies) {
    auto it = b.byName.find(name);
    if (it == b.byName.end()) {
      b.Problem(QString("buddy %1 names no control").arg(name));
      continue;
    }
    label->setBuddy(it->second);
    // byName leads to widgets, not to control records, so the record is found by comparing
    // widgets. A buddy without a kit id has no record and gets just Qt's link to its label.
    for (auto& [ctl, c] : d->controls) {
      if (c.widget == it->second) {
        c.buddy = label;
        c.buddyPalette = label->palette();
      }
    }
  }
  ApplySettings(d, ext, problems);
  for (auto& [ctl, c] : d->controls) {
    Connect(d, c);
    if (c.fg != -1 || c.bg != -1) ApplyColour(c, c.fg, c.bg);
  }
  for (const auto& [ctl, f] : ext.fields) {
    auto it = d->controls.find(ctl);
    // A negative state means the settings gave none. This pass follows the colours, so
    // ApplyFieldState acts on controls already coloured.
    if (it != d->controls.end() && f.state >= 0) ApplyFieldState(it->second, f.state);
  }
  return d;
}

void TabChanged(KitDialog* d, int ctl, int index) {
  // Reports a change of tab as event 11 with the id of the page's dialog in value2, not the tab's
  // index.
  if (Quiet() || d->unloaded) return;
  auto it = d->controls.find(ctl);
  if (it == d->controls.end()) return;
  auto* tabs = static_cast<QTabWidget*>(it->second.widget);
  // The cast gives null for a page that is no kit dialog, and also for index -1, which Qt sends
  // when no tab is left.
  auto* page = dynamic_cast<KitDialog*>(tabs->widget(index));
  if (page == nullptr) return;
  WindowMessage m;
  m.win = d->id;
  m.value2 = page->id;
  Raise(11, m);
}

}  // namespace quelmar::kit
