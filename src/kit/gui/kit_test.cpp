// Test support: scripted answers, recorders, inspection and widget drivers.
#include "kit/gui/kit_test.h"

#include <algorithm>
#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>
#include <QStyleOptionComboBox>
#include <QStyle>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QHelpEvent>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

#include "kit/graphics/graphics_records.h"
#include "kit/gui/editor_text.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_grid.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/windows.h"

namespace quelmar {

using kit::Control;
using kit::CtlKind;
using kit::KitDialog;
using kit::KitGrid;
using kit::KitWindow;

namespace {

kit::TestState& T() { return kit::State().test; }

// Searches the control map directly instead of calling KitDialog::Find, which records an error for
// a missing control: an inspection must leave the program's recorded error as it was. The pointer
// leads into the dialog's map, so it is good only as long as the dialog lives.
Control* ControlOf(int dialog, int ctl) {
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr) return nullptr;
  auto it = d->controls.find(ctl);
  return it == d->controls.end() ? nullptr : &it->second;
}

// A control the user can reach: shown, enabled, on a dialog that is shown.
Control* Usable(int dialog, int ctl) {
  Control* c = ControlOf(dialog, ctl);
  // Qt counts a widget as visible only when all its ancestors are shown, and as disabled when any
  // ancestor is. So a control on a tab page that is not in front, or on a dialog greyed by another
  // one, is refused here without a test of its own.
  if (c == nullptr || !c->widget->isVisible() || !c->widget->isEnabled()) return nullptr;
  return c;
}

// Grid 0 stands for a window's grid editor, and `dialog` is then read as a window number. Any
// other grid is looked up as a control of the dialog and must be of the grid kind, since `grid` is
// null in other controls.
KitGrid* GridOf(int dialog, int grid) {
  if (grid == 0) {
    kit::KitWindow* w = kit::FindWindow(dialog);
    return w != nullptr ? w->gridEditor.data() : nullptr;
  }
  Control* c = ControlOf(dialog, grid);
  return c != nullptr && c->kind == CtlKind::kGrid ? c->grid : nullptr;
}

void SendKey(QWidget* target, int key, const QString& text = QString(),
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // sendEvent delivers at once and straight to the target, whichever widget has the focus. The
  // handlers have run by the time the call returns, so a test can look at the result on its next
  // line.
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(target, &release);
}

// Leaving a field commits it, as Tab does (Enter would also press the
// dialog's default button).
void LeaveField(QWidget* w) {
  // Just the event is delivered; the focus itself stays where it was. The reason matters: a Qt
  // line edit does not report the end of editing when the focus goes because of a popup or a
  // change of active window, but does so for Tab.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w, &out);
}

void SendClick(QWidget* target, const QPoint& pos, Qt::KeyboardModifiers mods) {
  QPointF local(pos);
  QPointF global(target->mapToGlobal(pos));
  // The last button argument is the state after the event, as Qt reports it for a real mouse: the
  // press counts the left button as held, the release does not.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, mods);
  QCoreApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      mods);
  QCoreApplication::sendEvent(target, &release);
}

std::vector<QAction*> Actions(int window, int id) {
  std::vector<QAction*> out;
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr) return out;
  // Menu items come before toolbar buttons. MenuState reads the first entry and ChooseMenu tries
  // them in this order, so a menu item is preferred to a button with the same command id.
  for (auto* map : {&w->menuItems, &w->toolButtons}) {
    auto range = map->equal_range(id);
    for (auto it = range.first; it != range.second; ++it)
      if (!it->second.isNull()) out.push_back(it->second.data());
  }
  return out;
}

// Goes down into submenus where they stand, so the ids come out in the order a reader sees them.
// Actions without a command, such as separators, add nothing, and neither does a submenu's own
// title.
void CollectMenuIds(QMenu* menu, std::vector<int>& ids) {
  for (QAction* a : menu->actions()) {
    if (a->menu() != nullptr) {
      CollectMenuIds(a->menu(), ids);
    } else if (a->property("kitCommand").isValid()) {
      ids.push_back(a->property("kitCommand").toInt());
    }
  }
}

kit::EditorState* EditorOf(int window) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr || !w->editor || w->editor->widget == nullptr) return nullptr;
  kit::EditorState* e = w->editor.get();
  // Typing just marks the state as stale, so the text is fetched from the widget here. It must be
  // up to date before EditorCharFormat maps a position, because the mapping counts in this text,
  // with its CR LF breaks, and not in the widget's.
  if (e->stale) {
    e->text = kit::FromQLines(e->widget->toPlainText());
    e->stale = false;
  }
  return e;
}

QTextCharFormat EditorCharFormat(kit::EditorState* e, int pos) {
  // The format of the character at pos: a cursor reports the format of the
  // character before it.
  QTextCursor c(e->widget->document());
  c.setPosition(kit::EditWidgetPosition(e->text, pos) + 1);
  return c.charFormat();
}

}  // namespace

// ---- Mode ----------------------------------------------------------------------------

void KitTest::Begin() {
  if (!kit::EnsureKit()) return;
  // Set before Reset, which carries the flag over into the fresh TestState. Reset alone therefore
  // does not switch test mode on or off.
  T().active = true;
  Reset();
}

bool KitTest::Active() { return T().active; }

void KitTest::Reset() {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  // The windows go first and the queue is emptied only after pending deletions and events have
  // run. Closing can itself raise events, and with the queue cleared earlier they would turn up in
  // the next test.
  CloseAllWindows();
  // Widgets released with deleteLater are destroyed here. processEvents alone does not reliably
  // carry out deferred deletions outside a running event loop, so they are asked for by type.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  s.queue.clear();
  kit::ResetEventKinds();
  // Back to zero even if a QuietPut was cut short; a count left above zero would go on silencing
  // widget signals in later tests.
  s.quiet = 0;
  s.treeRefuse = true;
  s.exitCode = 0;
  s.gridPrintChosen = false;
  s.gridPrintChoice = HardcopyChoice{};
  s.gridPrintOptions.clear();
  s.nextPane = 1;
  s.nextChild = kFirstChildWindow;
  s.currentWindow = 0;
  s.currentDialog = 0;
  s.frontDialog = 0;
  s.frontWindow = -1;
  // The handler and the active flag are saved around the assignment below, which puts everything
  // else in TestState back to its defaults: unused answers, recorded calls, failures, screen size
  // and program settings.
  auto handler = std::move(s.test.failureHandler);
  bool active = s.test.active;
  s.test = kit::TestState{};
  s.test.failureHandler = std::move(handler);
  s.test.active = active;
  // A fixed time instead of the default QDateTime, which is invalid, so that what a test writes
  // with a date in it is the same on every run. SetClock replaces it.
  s.test.clock = QDateTime(QDate(2026, 1, 15), QTime(10, 30, 0));
  // Every target went with its window or dialog; bitmaps, the palette and
  // the hard-copy choices go too, and the reset takes the layer's hooks.
  ResetGraphics();
  kit::InstallGraphicsHooks();
}

void KitTest::SetFailureHandler(std::function<void(const std::string&)> handler) {
  T().failureHandler = std::move(handler);
}

const std::vector<std::string>& KitTest::Failures() { return T().failures; }

// ---- Answers --------------------------------------------------------------------------

void KitTest::AnswerMessageBox(int exitCode) { T().messageAnswers.push_back(exitCode); }
// Names and cancels share one queue, so a script of name, cancel, name keeps its order. The
// colour, hard-copy and print answers below are built the same way, with the first member telling
// an answer from a cancel.
void KitTest::AnswerFile(std::string_view name) {
  T().fileAnswers.push_back({true, std::string(name)});
}
void KitTest::CancelFile() { T().fileAnswers.push_back({false, {}}); }
// A switch rather than a queued answer: it holds for every later opening until it is set again or
// Reset puts it back to false.
void KitTest::FailOpening(bool on) { T().openingFails = on; }
void KitTest::AnswerColour(int rgb) { T().colourAnswers.push_back({true, rgb}); }
void KitTest::CancelColour() { T().colourAnswers.push_back({false, 0}); }
void KitTest::AnswerFloatingMenu(int command) { T().floatingAnswers.push_back(command); }
void KitTest::AnswerHardcopyOptions(int driver, std::string_view file) {
  T().hardcopyAnswers.push_back({true, driver, std::string(file)});
}
void KitTest::CancelHardcopyOptions() { T().hardcopyAnswers.push_back({false, 0, {}}); }
void KitTest::AnswerPrintOptions(int driver, std::string_view file) {
  T().printAnswers.push_back({true, driver, std::string(file)});
}
void KitTest::CancelPrintOptions() { T().printAnswers.push_back({false, 0, {}}); }

// Lists the answers still waiting, grouped by the kind of box and oldest first within a kind.
// Nothing is taken from the queues, so a second call gives the same list. An empty result means
// the program asked for everything the script had prepared.
std::vector<std::string> KitTest::UnusedAnswers() {
  std::vector<std::string> out;
  for (int a : T().messageAnswers) out.push_back("message box answer " + std::to_string(a));
  for (const auto& a : T().fileAnswers)
    out.push_back(a.confirm ? "file chooser answer \"" + a.name + "\"" : "file chooser cancel");
  for (const auto& a : T().colourAnswers)
    out.push_back(a.confirm ? "colour chooser answer " + std::to_string(a.rgb)
                            : "colour chooser cancel");
  for (int a : T().floatingAnswers) out.push_back("floating menu answer " + std::to_string(a));
  for (const auto& a : T().hardcopyAnswers)
    out.push_back(a.confirm ? "hard-copy options answer \"" + a.file + "\""
                            : "hard-copy options cancel");
  for (const auto& a : T().printAnswers)
    out.push_back(a.confirm ? "print options answer \"" + a.file + "\"" : "print options cancel");
  // Outcomes are just counted, one equal line for each, without their contents.
  for (std::size_t i = 0; i < T().programAnswers.size(); ++i) out.push_back("program outcome");
  return out;
}

// ---- Recorders ---------------------------------------------------------------------------

const std::vector<KitTest::MessageBoxRecord>& KitTest::MessageBoxes() { return T().messageBoxes; }
// The recorders hand out the live lists. They go on growing while a caller holds the reference,
// and Reset empties them, so a test that compares the state before and after a step must take a
// copy first.
const std::vector<KitTest::FileChooserRecord>& KitTest::FileChoosers() { return T().fileChoosers; }
const std::vector<std::string>& KitTest::ColourChoosers() { return T().colourChoosers; }
const std::vector<int>& KitTest::FloatingMenus() { return T().floatingMenus; }
const std::vector<KitTest::OpenedRecord>& KitTest::Opened() { return T().opened; }
// The two front numbers come from the kit's own state and not from the test recorders, so they
// tell which dialog or window was raised last, not the whole sequence.
int KitTest::FrontDialog() { return kit::State().frontDialog; }
int KitTest::FrontWindow() { return kit::State().frontWindow; }
const std::vector<std::vector<std::string>>& KitTest::Commands() { return T().commands; }
const std::vector<KitTest::WindowText>& KitTest::Titles() { return T().titles; }
const std::vector<KitTest::WindowText>& KitTest::StatusTexts() { return T().statusTexts; }
const std::vector<KitTest::MenuStateRecord>& KitTest::MenuStates() { return T().menuStates; }
const std::vector<std::pair<int, int>>& KitTest::Cursors() { return T().cursors; }
const std::vector<std::string>& KitTest::TraceLines() { return T().traceLines; }
int KitTest::Beeps() { return T().beeps; }
const std::vector<RasterImage>& KitTest::ClipboardImages() { return T().clipboardImages; }

// ---- Inspection ------------------------------------------------------------------------------

int KitTest::MenuState(int window, int id, int what) {
  std::vector<QAction*> actions = Actions(window, id);
  // -1 covers an unknown window, an id that no menu or toolbar has and, at the end, a `what` other
  // than 1 (enabled) or 2 (ticked).
  if (actions.empty()) return -1;
  QAction* a = actions.front();
  if (what == 1) return a->isEnabled() ? 1 : 0;
  // The tick is read from the kit's own property and not from QAction::isChecked, so it does not
  // depend on the action being checkable in Qt.
  if (what == 2) return a->property("kitTicked").toBool() ? 1 : 0;
  return -1;
}

std::string KitTest::MenuText(int window, int id) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr) return {};
  // Several menu items may share one id in this multimap. find gives one of them without promising
  // which, so the text is well defined only when the items with this id read alike.
  auto it = w->menuItems.find(id);
  return it == w->menuItems.end() || it->second.isNull() ? std::string()
                                                         : kit::FromQ(it->second->text());
}

std::string KitTest::ToolbarTip(int window, int id) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr) return {};
  auto it = w->toolButtons.find(id);
  return it == w->toolButtons.end() || it->second.isNull() ? std::string()
                                                           : kit::FromQ(it->second->toolTip());
}

std::vector<int> KitTest::MenuBarIds(int window) {
  std::vector<int> ids;
  KitWindow* w = kit::FindWindow(window);
  // menuWidget is asked first because QMainWindow::menuBar creates an empty bar when there is
  // none. Without the test, looking at a window would add a menu bar to it.
  if (w == nullptr || w->menuWidget() == nullptr) return ids;
  for (QAction* a : w->menuBar()->actions()) {
    if (a->menu() != nullptr)
      CollectMenuIds(a->menu(), ids);
    else if (a->property("kitCommand").isValid())
      ids.push_back(a->property("kitCommand").toInt());
  }
  return ids;
}

std::string KitTest::Title(int window) {
  KitWindow* w = kit::FindWindow(window);
  // A pane has no title bar of its own, so the title comes from the top-level window around it.
  // For a frame or child window, window() is the window itself.
  return w == nullptr ? std::string() : kit::FromQ(w->window()->windowTitle());
}

std::string KitTest::StatusText(int window, int part) {
  KitWindow* w = kit::FindWindow(window);
  // Parts count from 1 and the label vector from 0: part 2 reads statusLabels[1]. A part outside
  // the range gives an empty text, the same as a part with nothing in it.
  if (w == nullptr || part < 1 || part > static_cast<int>(w->statusLabels.size())) return {};
  return kit::FromQ(w->statusLabels[static_cast<std::size_t>(part - 1)]->text());
}

std::string KitTest::ShownStatusText(int window, int part) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr || part < 1 || part > static_cast<int>(w->statusLabels.size())) return {};
  // The parts are laid out again first, because where the text is cut depends on the label's
  // width, and that may still be from before a resize. StatusText gives the whole text whatever
  // the width.
  w->LayoutStatusParts();
  return kit::FromQ(kit::ShownStatusText(*w->statusLabels[static_cast<std::size_t>(part - 1)]));
}

std::vector<int> KitTest::StatusPartWidths(int window) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr) return {};
  // Laid out anew for the same reason as in ShownStatusText, so the pixels belong to the window's
  // present width.
  w->LayoutStatusParts();
  return w->statusPixels;
}

int KitTest::Cursor(int window) {
  KitWindow* w = kit::FindWindow(window);
  // The shape the kit has noted for the window, not the one Qt shows; -1 when the window does not
  // exist.
  return w == nullptr ? -1 : w->cursorShape;
}

bool KitTest::WindowOpenNow(int window) { return kit::FindWindow(window) != nullptr; }

std::vector<std::string> KitTest::StrayWindows() {
  std::vector<std::string> out;
  if (!kit::EnsureKit()) return out;
  kit::KitState& s = kit::State();
  // The windows that may stand on their own.
  auto ownWindow = [&s](const QWidget* w) {
    // Panes and embedded dialogs are left out of both loops: they belong inside another window, so
    // one standing on the desktop is a stray even though the kit knows it.
    for (auto& [n, kw] : s.windows)
      if (!kw.isNull() && kw.data() == w && kw->role != kit::WindowRole::kPane) return true;
    for (auto& [id, d] : s.dialogs)
      if (!d.isNull() && d.data() == w && !d->embedded) return true;
    return false;
  };
  auto describe = [](const QWidget* w) {
    return std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() +
           "\"";
  };
  // Catches shown top-level widgets the kit has no number for. That includes a message box or tip
  // still open, so call this when none is meant to be up.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || ownWindow(w)) continue;
    out.push_back("a window of its own: " + describe(w));
  }
  for (auto& [n, kw] : s.windows) {
    if (kw.isNull() || kw->role != kit::WindowRole::kPane) continue;
    // Both halves are needed: the pane must have a parent, and the outermost window around it must
    // be one that may stand alone. There is no visibility test, so a hidden pane that lost its
    // parent is reported too.
    if (kw->isWindow() || !ownWindow(kw->window()))
      out.push_back("pane " + std::to_string(n) + " is not inside a window");
  }
  for (auto& [id, d] : s.dialogs) {
    if (d.isNull() || !d->embedded) continue;
    if (d->isWindow() || !ownWindow(d->window()))
      out.push_back("dialog " + std::to_string(id) + " is embedded but not inside a window");
  }
  return out;
}

bool KitTest::WindowEnabled(int window) {
  KitWindow* w = kit::FindWindow(window);
  return w != nullptr && w->isEnabled();
}

int KitTest::WindowWidth(int window) {
  KitWindow* w = kit::FindWindow(window);
  return w == nullptr ? 0 : w->width();
}

int KitTest::WindowHeight(int window) {
  KitWindow* w = kit::FindWindow(window);
  return w == nullptr ? 0 : w->height();
}

std::array<int, 4> KitTest::WindowFrame(int window) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr) return {0, 0, 0, 0};
  // Includes the title bar and borders, while WindowWidth and WindowHeight leave them out. For a
  // pane the position is relative to its parent and not to the screen.
  const QRect r = w->frameGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

int KitTest::CurrentWindow() { return kit::State().currentWindow; }
int KitTest::CurrentDialog() { return kit::State().currentDialog; }
bool KitTest::DialogLoaded(int id) { return kit::FindDialog(id) != nullptr; }

bool KitTest::DialogShown(int id) {
  KitDialog* d = kit::FindDialog(id);
  return d != nullptr && d->isVisible();
}

bool KitTest::DialogEnabled(int id) {
  KitDialog* d = kit::FindDialog(id);
  return d != nullptr && d->isEnabled();
}

namespace {

// The program's number for a top-level widget: see TransientOwner.
int OwnerNumber(const QWidget* w) {
  if (w == nullptr) return KitTest::kNoOwner;
  // The pointer comparison comes first, which also keeps a cleared QPointer from being read: w is
  // not null here, so a null entry cannot match. Panes and embedded dialogs are passed over and
  // end as kForeignOwner.
  for (const auto& [n, k] : kit::State().windows)
    if (k.data() == w && k->role != kit::WindowRole::kPane)
      return k->isVisible() ? n : KitTest::kHiddenOwner;
  for (const auto& [id, d] : kit::State().dialogs)
    if (d.data() == w && !d->embedded)
      return d->isVisible() && !d->unloaded ? id : KitTest::kHiddenOwner;
  return KitTest::kForeignOwner;
}

}  // namespace

int KitTest::TransientOwner(int id) {
  QWidget* shown = nullptr;
  // Dialogs and windows are asked for by one number here, and a dialog wins if both have it.
  if (KitDialog* d = kit::FindDialog(id))
    shown = d;
  else if (KitWindow* w = kit::FindWindow(id))
    shown = w;
  // Qt creates the native window handle when a widget is first shown, so something that was loaded
  // but not yet shown has no owner to report.
  if (shown == nullptr || shown->windowHandle() == nullptr) return kNoOwner;
  const QWindow* parent = shown->windowHandle()->transientParent();
  if (parent == nullptr) return kNoOwner;
  // The transient parent is a QWindow, not a widget, so it is traced back by comparing handles.
  // Widgets without a native window return a null handle and cannot match, as parent is not null
  // here.
  std::vector<QWidget*> all;
  for (const auto& [n, k] : kit::State().windows)
    if (!k.isNull()) all.push_back(k.data());
  for (const auto& [i, d] : kit::State().dialogs)
    if (!d.isNull()) all.push_back(d.data());
  for (QWidget* w : all)
    if (w->windowHandle() == parent) return OwnerNumber(w);
  return kForeignOwner;
}

bool KitTest::DialogOnItsOwn(int id) {
  KitDialog* d = kit::FindDialog(id);
  return d != nullptr && !d->embedded && d->isVisible();
}

// Asks with no widget of its own, as the box does not exist yet. The answer is the owner under the
// present state and may change with the next user action.
int KitTest::OwnerOfNextBox() { return OwnerNumber(kit::OwnerForShow(nullptr)); }

std::string KitTest::DialogTitle(int id) {
  KitDialog* d = kit::FindDialog(id);
  return d == nullptr ? std::string() : kit::FromQ(d->windowTitle());
}

int KitTest::FieldState(int dialog, int ctl) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr) return -1;
  QWidget* w = c->widget;
  // isHidden asks whether the field itself was hidden. A visibility test would also give 3 for
  // each field of a dialog not yet shown or of a tab page behind another.
  if (w->isHidden()) return 3;
  bool editable = c->kind == CtlKind::kEdit || c->kind == CtlKind::kMultiEdit ||
                  c->kind == CtlKind::kSpin || c->kind == CtlKind::kDoubleSpin;
  if (editable) {
    // Enabled state is judged against the parent only. A dialog greyed by a semi-modeless one
    // disables its children in Qt, yet the fields must still report the state the program gave
    // them.
    if (!w->isEnabledTo(w->parentWidget())) return 0;
    bool ro = false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) ro = e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) ro = e->isReadOnly();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) ro = e->isReadOnly();
    return ro ? 2 : 1;
  }
  if (w->isEnabledTo(w->parentWidget())) return 1;
  // Kinds that have no read-only mode are disabled in both state 0 and state 2, so the widget
  // cannot tell them apart and the state stored with the control decides.
  return c->state == 2 ? 2 : 0;
}

std::string KitTest::FieldText(int dialog, int ctl) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr) return {};
  QWidget* w = c->widget;
  // The first matching widget class gives the text. Multi-line edits and labels go through
  // FromQLines, which puts back CR LF breaks; the others hold a single line. Lists, trees, group
  // boxes and grids give an empty text.
  if (auto* e = qobject_cast<QLineEdit*>(w)) return kit::FromQ(e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return kit::FromQLines(e->toPlainText());
  if (auto* e = qobject_cast<QLabel*>(w)) return kit::FromQLines(e->text());
  if (auto* e = qobject_cast<QAbstractButton*>(w)) return kit::FromQ(e->text());
  if (auto* e = qobject_cast<QComboBox*>(w)) return kit::FromQ(e->currentText());
  if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) return kit::FromQ(e->text());
  return {};
}

int KitTest::FieldColour(int dialog, int ctl, int which) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr) return -1;
  // 1 asks for the text colour and any other value for the background. The result is what was last
  // set on the control, with -1 for the template's own colour as well as for a missing control.
  return which == 1 ? c->fg : c->bg;
}

namespace {

struct CutText {
  // The control's id, or 0 for the dialog's title and -1 for a template text without one.
  // ClippedTexts drops everything that is not above 0.
  int id;
  std::string what;
};

// The width a text of one or more lines needs at a widget's font.
int TextWidth(const QWidget* w, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QChar('\n')))
    widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
  return widest;
}

std::vector<CutText> FindCutTexts(int dialog) {
  std::vector<CutText> cut;
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr) return cut;
  // need and have: the pixels the text needs and the control gives it. A
  // text the template gives no id is named by its template name.
  auto add = [&](int id, const QWidget* w, const char* kind, const QString& text, int need,
                 int have) {
    // A finding reads, for example: 105 button "Cancel" needs 62 px, has 50. For findings of
    // height the same two numbers are heights, and the kind says so.
    const std::string name =
        id > 0 || w == nullptr ? std::to_string(id) : kit::FromQ(w->objectName());
    cut.push_back({id, name + " " + kind + " \"" + kit::FromQ(text) + "\" needs " +
                           std::to_string(need) + " px, has " + std::to_string(have)});
  };
  // A dialog shown as a window of its own shows its title whole beside the
  // title bar's buttons (a pane, a tab page or a template that only gives a
  // grid its columns has no title bar).
  if (d->isVisible() && !d->embedded && d->holder == 0 && !d->windowTitle().isEmpty() &&
      kit::TitleBarWidth(d->windowTitle()) > d->width())
    add(0, nullptr, "title", d->windowTitle(), kit::TitleBarWidth(d->windowTitle()), d->width());
  // Measures one widget by the first class that fits and then returns. The order matters: a
  // QPushButton is also a QAbstractButton, so tested later it would be measured as a check box, by
  // its size hint.
  auto check = [&](int id, QWidget* w) {
    const int lineHeight = w->fontMetrics().height();
    if (auto* push = qobject_cast<QPushButton*>(w)) {
      // A push button's size hint has a floor of its own; its text needs
      // the text's width and the frame's margins.
      const QString t = push->text();
      if (t.isEmpty()) return;
      // The text plus 12 pixels for both margins: a text 50 pixels wide needs a button of 62.
      if (TextWidth(push, t) + 12 > w->width())
        add(id, w, "button", t, TextWidth(push, t) + 12, w->width());
      if (lineHeight > w->height()) add(id, w, "button of height", t, lineHeight, w->height());
      return;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const QString t = label->text();
      // A label that shows a picture has no text to cut.
      if (t.isEmpty() || !label->pixmap().isNull()) return;
      const int frame = 2 * label->frameWidth() + 2 * label->margin();
      if (label->wordWrap()) {
        // heightForWidth gives the height after wrapping at the present width. At least one line
        // is asked for, and one pixel too few is forgiven as rounding, here and for unwrapped
        // labels.
        const int need = std::max(label->heightForWidth(w->width()), lineHeight);
        if (need > w->height() + 1) add(id, w, "wrapped label of height", t, need, w->height());
      } else {
        // One more line than there are breaks. With a line height of 16, two breaks need 48
        // pixels; a label 47 high still passes and one 46 high is reported.
        const int lines = static_cast<int>(t.count(QChar('\n')) + 1);
        if (TextWidth(label, t) + frame > w->width())
          add(id, w, "label", t, TextWidth(label, t) + frame, w->width());
        if (lineHeight * lines > w->height() + 1)
          add(id, w, "label of height", t, lineHeight * lines, w->height());
      }
      return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      const QString t = button->text();
      if (t.isEmpty()) return;
      // The size hint is used here because it counts the indicator and the gap beside the text,
      // which TextWidth knows nothing about.
      if (w->sizeHint().width() > w->width())
        add(id, w, "check box", t, w->sizeHint().width(), w->width());
      if (lineHeight > w->height()) add(id, w, "check box of height", t, lineHeight, w->height());
      return;
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
      const QString t = box->title();
      if (!t.isEmpty() && TextWidth(box, t) + 16 > w->width())
        add(id, w, "group box", t, TextWidth(box, t) + 16, w->width());
      return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // The box shows the chosen item in one line beside its arrow.
      const int hint = w->sizeHint().height();
      // Reported when too low for one line or more than twice as high as its hint. The hint is
      // named as the need in both cases, so a finding may show a need smaller than what the box
      // has.
      if (w->height() < lineHeight + 2 || w->height() > 2 * hint)
        add(id, w, "combo box of height", QString(), hint, w->height());
      QStyleOptionComboBox option;
      option.initFrom(combo);
      // The style tells how much of the box is left for text once the arrow and frame are taken
      // off, so the check follows the style in use.
      const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, combo);
      for (int i = 0; i < combo->count(); ++i) {
        // The shortfall is measured in the text field but reported for the whole box. An item
        // needing 90 in a field of 80, in a box 100 wide, reads as needs 110, has 100.
        const int need = TextWidth(combo, combo->itemText(i)) + 4;
        if (need > field.width())
          add(id, w, "combo item", combo->itemText(i), need + w->width() - field.width(),
              w->width());
      }
      return;
    }
    if (auto* grid = qobject_cast<QTableWidget*>(w)) {
      QHeaderView* header = grid->horizontalHeader();
      const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
      for (int col = 0; col < grid->columnCount(); ++col) {
        // A hidden column has size 0, so its heading would otherwise be reported as cut.
        if (header->isSectionHidden(col)) continue;
        const QString t = grid->model()->headerData(col, Qt::Horizontal).toString();
        const int need = TextWidth(header, t) + margin;
        if (!t.isEmpty() && need > header->sectionSize(col))
          add(id, w, "grid heading", t, need, header->sectionSize(col));
      }
    }
  };
  // Remembers the widgets checked under their id, so the second pass does not report them again as
  // texts without one.
  std::set<const QWidget*> registered;
  for (auto& [id, c] : d->controls) {
    registered.insert(c.widget);
    check(id, c.widget);
  }
  // The template's texts without an id (static labels) are held to the
  // same rule; only the template's own widgets carry its names.
  static const QRegularExpression templateName(QStringLiteral("^c(x|\\d+)_\\d+$"));
  // Names such as cx_3 or c105_2 fit the pattern. The parts Qt builds into its widgets, such as
  // the line edit of a spin box, have other names and are passed over.
  for (QWidget* w : d->findChildren<QWidget*>())
    if (registered.count(w) == 0 && templateName.match(w->objectName()).hasMatch()) check(-1, w);
  return cut;
}

}  // namespace

std::vector<int> KitTest::ClippedTexts(int dialog) {
  std::vector<int> ids;
  // One control can yield several findings, as for width and height or for each long item of a
  // combo box; its id is listed once.
  for (const CutText& c : FindCutTexts(dialog))
    if (c.id > 0 && std::find(ids.begin(), ids.end(), c.id) == ids.end()) ids.push_back(c.id);
  return ids;
}

std::vector<std::string> KitTest::CutTexts(int dialog) {
  std::vector<std::string> out;
  for (const CutText& c : FindCutTexts(dialog)) out.push_back(c.what);
  return out;
}

// Pairs each hidden input field with the visible labels that stand to its left, by position alone.
// A hit means a caption was left behind when its field was hidden.
std::vector<int> KitTest::LabelsOfHiddenFields(int dialog) {
  std::vector<int> out;
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr) return out;
  // All rectangles are in the dialog's coordinates, so a label and a field inside different group
  // boxes can be compared.
  auto rect = [&](QWidget* w) { return QRect(w->mapTo(d, QPoint(0, 0)), w->size()); };
  for (auto& [fid, f] : d->controls) {
    const bool field = f.kind == CtlKind::kEdit || f.kind == CtlKind::kSpin ||
                       f.kind == CtlKind::kDoubleSpin || f.kind == CtlKind::kCombo;
    if (!field || !f.widget->isHidden()) continue;
    const QRect fr = rect(f.widget);
    for (auto& [lid, l] : d->controls) {
      // isVisibleTo asks whether the label would show if the dialog did, so the check also works
      // on a dialog that is loaded but not shown.
      if (l.kind != CtlKind::kLabel || !l.widget->isVisibleTo(d)) continue;
      const QRect lr = rect(l.widget);
      const int middle = lr.center().y();
      // The label must end at or before the field's left edge, and its middle must lie within the
      // field's height, so captions of the rows above and below drop out. The next line then
      // limits the gap: a label ending at 90 goes with a field starting at 100, but not with one
      // starting at 140.
      if (lr.right() > fr.left() || middle < fr.top() || middle > fr.bottom()) continue;
      if (fr.left() - lr.right() > 40) continue;
      bool between = false;
      for (auto& [oid, o] : d->controls) {
        // A visible control that lies between the two on the label's middle line takes the label
        // for itself, and the label is then rightly still there. Hidden controls do not count as
        // being between.
        if (oid == lid || oid == fid || !o.widget->isVisibleTo(d)) continue;
        const QRect orr = rect(o.widget);
        if (orr.left() >= lr.right() && orr.right() <= fr.left() && orr.top() <= middle &&
            orr.bottom() >= middle)
          between = true;
      }
      // Duplicates are kept: a label close to two hidden fields is listed once for each.
      if (!between) out.push_back(lid);
    }
  }
  return out;
}

std::vector<std::string> KitTest::CutMessageBoxTexts(std::string_view text,
                                                     std::string_view title) {
  std::vector<std::string> cut;
  if (!kit::EnsureKit()) return cut;
  QMessageBox box;
  kit::BuildMessageBox(box, 0, 4, 1, text, title);
  // Shown without exec, so nothing waits for an answer, and events are processed so that the
  // layout has given the box its final size before anything is measured.
  box.show();
  QCoreApplication::processEvents();
  if (box.width() < kit::MessageBoxTitleWidth(box))
    cut.push_back("title \"" + kit::FromQ(box.windowTitle()) + "\"");
  // This is the name Qt gives the text label inside its message box.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    // Wrapped text is judged by height, with one pixel of tolerance, and unwrapped text by its
    // widest line.
    const bool fits = label->wordWrap()
                          ? label->heightForWidth(label->width()) <= label->height() + 1
                          : TextWidth(label, label->text()) <= label->width();
    // A word longer than the whole line is cut even where lines wrap.
    int widest = 0;
    for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
      widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
    if (!fits || widest > label->width())
      cut.push_back("text \"" + kit::FromQ(label->text()) + "\"");
  }
  box.hide();
  return cut;
}

KitTest::MessageBoxShape KitTest::ShownMessageBoxShape(std::string_view text,
                                                       std::string_view title) {
  MessageBoxShape shape;
  if (!kit::EnsureKit()) return shape;
  QMessageBox box;
  const std::vector<QAbstractButton*> made = kit::BuildMessageBox(box, 0, 4, 1, text, title);
  box.show();
  QCoreApplication::processEvents();
  shape.width = box.width();
  shape.height = box.height();
  if (!made.empty()) {
    // The first button's place in the box's own coordinates, so together with the shape's height
    // it tells whether the button lies inside the box. When no button was made, the member keeps
    // its default.
    const QRect r(made.front()->mapTo(&box, QPoint(0, 0)), made.front()->size());
    shape.button = {r.left(), r.top(), r.width(), r.height()};
  }
  shape.scrolls = box.findChild<QScrollArea*>(QStringLiteral("kit_msgbox_scroll")) != nullptr;
  box.hide();
  return shape;
}

std::string KitTest::ShownMessageBoxText(std::string_view text, std::string_view title) {
  if (!kit::EnsureKit()) return {};
  QMessageBox box;
  kit::BuildMessageBox(box, 0, 4, 1, text, title);
  // The box is built but not shown, because its text is complete without a layout. The breaks are
  // turned back to CR LF so the result can be compared with a kit text.
  return kit::FromQLines(box.text());
}

std::string KitTest::FieldTooltip(int dialog, int ctl) {
  Control* c = ControlOf(dialog, ctl);
  return c == nullptr ? std::string() : kit::FromQ(c->widget->toolTip());
}

int KitTest::FocusField(int dialog) {
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr) return 0;
  // A dialog remembers which of its children last had the focus, even when it is not the active
  // window, so this does not depend on the desktop giving it the keyboard.
  QWidget* focus = d->focusWidget();
  // The focus may sit in a part inside a control, such as the cell editor of a grid, so a control
  // also counts when it is an ancestor of the focused widget.
  for (auto& [id, c] : d->controls)
    if (c.widget == focus || (focus != nullptr && c.widget->isAncestorOf(focus))) return id;
  return 0;
}

std::string KitTest::SelectedText(int dialog, int ctl) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr) return {};
  // An edit field is the line edit itself; a spin box or an editable combo box holds one inside. A
  // control with neither gives an empty text.
  auto* e = c->kind == CtlKind::kEdit ? static_cast<QLineEdit*>(c->widget)
                                      : c->widget->findChild<QLineEdit*>();
  return e != nullptr ? kit::FromQ(e->selectedText()) : std::string();
}

std::vector<KitTest::TreeItem> KitTest::TreeItems(int dialog, int ctl) {
  std::vector<TreeItem> out;
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kTree) return out;
  auto* tree = static_cast<QTreeWidget*>(c->widget);
  // Walks depth first, so a parent comes before its children. Item 1 with child 2, followed by a
  // top-level item 3, gives the id and parent pairs (1, 0), (2, 1), (3, 0).
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int parent) {
    int id = item->data(0, Qt::UserRole).toInt();
    out.push_back({id, parent, kit::FromQ(item->text(0))});
    for (int k = 0; k < item->childCount(); ++k) walk(item->child(k), id);
  };
  for (int k = 0; k < tree->topLevelItemCount(); ++k) walk(tree->topLevelItem(k), 0);
  return out;
}

bool KitTest::TreeItemExpanded(int dialog, int ctl, int id) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr) return false;
  auto it = c->treeItems.find(id);
  return it != c->treeItems.end() && it->second->isExpanded();
}

std::string KitTest::TreeItemTip(int dialog, int ctl, int id) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kTree) return {};
  auto it = c->treeItems.find(id);
  if (it == c->treeItems.end()) return {};
  auto* tree = static_cast<QTreeWidget*>(c->widget);
  // Lets pending layout finish, since the item's rectangle is read below.
  QCoreApplication::processEvents();
  // A tip left from before goes at once (hiding it otherwise takes a while).
  const auto hideTips = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("qtooltip_label")) w->hide();
  };
  hideTips();
  tree->scrollToItem(it->second);
  // Just the part of the item inside the viewport counts, as a user can hover nowhere else. An
  // item from 150 to 349 in a viewport 200 wide is hovered at 174, not at its own centre of 249.
  const QRect shown = tree->visualItemRect(it->second).intersected(tree->viewport()->rect());
  if (shown.isEmpty()) return {};
  const QPoint at = shown.center();
  QHelpEvent hover(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
  // Sent to the viewport because an item view takes its mouse and help events there. It is handled
  // at once, without the usual hover delay, so the tip can be read on the next lines.
  QCoreApplication::sendEvent(tree->viewport(), &hover);
  std::string tip;
  if (QToolTip::isVisible()) {
    QTextDocument text;
    text.setHtml(QToolTip::text());
    // A tip written as rich text is reduced to the words the user reads. Plain text is returned as
    // it is, so its line breaks and spaces are not changed by a pass through HTML.
    tip = kit::FromQ(Qt::mightBeRichText(QToolTip::text()) ? text.toPlainText() : QToolTip::text());
  }
  // Closed again, so the tip is neither taken for the next item's nor left on screen as a stray
  // window.
  hideTips();
  return tip;
}

int KitTest::CurrentTab(int dialog, int ctl) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kTab) return 0;
  // The result is the page's dialog id and not its place among the tabs. KitDialog declares no
  // Q_OBJECT, so qobject_cast cannot be used on it; dynamic_cast gives null when there is no page.
  auto* page = dynamic_cast<KitDialog*>(static_cast<QTabWidget*>(c->widget)->currentWidget());
  return page == nullptr ? 0 : page->id;
}

bool KitTest::TabEnabled(int dialog, int ctl, int page) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kTab) return false;
  auto* tabs = static_cast<QTabWidget*>(c->widget);
  for (int i = 0; i < tabs->count(); ++i) {
    // Pages are found by their dialog id, so callers need not know the tab order.
    auto* d = dynamic_cast<KitDialog*>(tabs->widget(i));
    if (d != nullptr && d->id == page) return tabs->isTabEnabled(i);
  }
  return false;
}

int KitTest::ProgressValue(int dialog, int ctl) {
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kProgress) return -1;
  return static_cast<QProgressBar*>(c->widget)->value();
}

std::vector<std::string> KitTest::MenuItems(int dialog, int ctl) {
  std::vector<std::string> out;
  Control* c = ControlOf(dialog, ctl);
  if (c == nullptr) return out;
  // Works on the widget's class, so it serves combo boxes and lists alike. Any other control gives
  // an empty list, the same as a combo box without items.
  if (auto* cb = qobject_cast<QComboBox*>(c->widget))
    for (int i = 0; i < cb->count(); ++i) out.push_back(kit::FromQ(cb->itemText(i)));
  if (auto* l = qobject_cast<QListWidget*>(c->widget))
    for (int i = 0; i < l->count(); ++i) out.push_back(kit::FromQ(l->item(i)->text()));
  return out;
}

std::string KitTest::CellText(int dialog, int grid, int col, int row) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr) return {};
  // Rows and columns count from 1 for callers and from 0 in Qt. QTableWidget returns null for a
  // position outside the table, so no range check is needed before this call.
  QTableWidgetItem* item = g->item(row - 1, col - 1);
  return item == nullptr ? std::string() : kit::FromQ(item->text());
}

int KitTest::CellState(int dialog, int grid, int col, int row) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr || col < 1 || col > g->ColumnCount() || row < 1 || row > g->RowCount())
    return -1;
  // Read from the grid's own rows and not from the Qt item. These are plain vectors without bounds
  // checks, which is why the range test above must come first.
  return g->rows[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(col - 1)].state;
}

int KitTest::CellColour(int dialog, int grid, int col, int row, int which) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr) return -1;
  QTableWidgetItem* item = g->item(row - 1, col - 1);
  if (item == nullptr) return -1;
  // 1 asks for the text colour and any other value for the background. A cell without a colour of
  // its own has no data in the role and gives -1, which is thus distinct from black, 0.
  QVariant v = item->data(which == 1 ? Qt::ForegroundRole : Qt::BackgroundRole);
  if (!v.isValid()) return -1;
  return kit::RgbOf(v.value<QBrush>().color());
}

std::string KitTest::RowLabel(int dialog, int grid, int row) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr) return {};
  QTableWidgetItem* item = g->verticalHeaderItem(row - 1);
  return item == nullptr ? std::string() : kit::FromQ(item->text());
}

std::string KitTest::ColumnHeading(int dialog, int grid, int col) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr) return {};
  // Column 0 is the corner above the row labels, which is kept apart from the columns.
  if (col == 0) return kit::FromQ(g->cornerHeading);
  if (col < 1 || col > g->ColumnCount()) return {};
  QString h = g->columns[static_cast<std::size_t>(col - 1)].heading;
  return kit::FromQ(h);
}

int KitTest::GridColumnCount(int dialog, int grid) {
  KitGrid* g = GridOf(dialog, grid);
  return g == nullptr ? -1 : g->ColumnCount();
}

int KitTest::GridRowCount(int dialog, int grid) {
  KitGrid* g = GridOf(dialog, grid);
  return g == nullptr ? -1 : g->RowCount();
}

int KitTest::ColumnWidth(int dialog, int grid, int col) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr || col < 0 || col > g->ColumnCount()) return -1;
  // Called before the width is read, so a fit still waiting is taken into account. Column 0 is the
  // strip of row labels, which Qt keeps as a separate header.
  g->FitNow();
  return col == 0 ? g->verticalHeader()->width() : g->columnWidth(col - 1);
}

int KitTest::GridTextWidth(int dialog, int grid, std::string_view text, bool heading) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr) return -1;
  QFont font = heading ? g->horizontalHeader()->font() : g->font();
  // Headings are measured in bold, whatever weight the header's font has. A column measured in the
  // plain font would come out too narrow for its heading.
  if (heading) font.setBold(true);
  const QFontMetrics fm(font);
  QString t = kit::ToQ(text);
  // A CR counts as a break of its own, so CR LF splits into a line and an empty one. The empty
  // line has width 0 and cannot be the widest, so the result is right for CR, LF and CR LF alike.
  t.replace(QChar('\r'), QChar('\n'));
  int widest = 0;
  for (const QString& line : t.split(QChar('\n')))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

int KitTest::GridScrollRange(int dialog, int grid, bool across) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr) return -1;
  g->FitNow();
  // The view sets its scroll bars once the new widths are laid out.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  // 0 means the whole grid fits in this direction and cannot be scrolled.
  return across ? g->horizontalScrollBar()->maximum() : g->verticalScrollBar()->maximum();
}

int KitTest::HeadingInk(int dialog, int grid, int col) {
  KitGrid* g = GridOf(dialog, grid);
  if (g == nullptr || col < 0 || col > g->ColumnCount()) return -1;
  g->FitNow();
  QImage image;
  if (col == 0) {
    // The corner is a button that Qt places directly in the table. The search stays at direct
    // children so that no button deeper in the grid, such as one in a cell, is taken for it.
    auto* corner = g->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner == nullptr) return -1;
    image = corner->grab().toImage();
  } else {
    QHeaderView* h = g->horizontalHeader();
    // Cuts the one section out of the drawn header. The viewport position takes sideways scrolling
    // into account, so the strip begins where the column stands now.
    image =
        h->grab(QRect(h->sectionViewportPosition(col - 1), 0, h->sectionSize(col - 1), h->height()))
            .toImage();
  }
  // Counts the dark pixels, those with a grey value under 96: black text counts, a mid grey of 128
  // does not. 0 means that no dark text was drawn. Other counts depend on the font and are best
  // compared with each other.
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 96) ++ink;
  return ink;
}

std::string KitTest::EditorText(int window) {
  kit::EditorState* e = EditorOf(window);
  return e == nullptr ? std::string() : e->text;
}

int KitTest::EditorFormat(int window, int pos) {
  kit::EditorState* e = EditorOf(window);
  if (e == nullptr) return -1;
  QTextCharFormat f = EditorCharFormat(e, pos);
  // The attributes add up: 1 for bold, 2 for underline and 4 for italic, so bold italic text gives
  // 5. -1 means the window has no editor.
  int bits = 0;
  if (f.fontWeight() >= QFont::Bold) bits |= 1;
  if (f.fontUnderline()) bits |= 2;
  if (f.fontItalic()) bits |= 4;
  return bits;
}

int KitTest::EditorColour(int window, int pos, int which) {
  kit::EditorState* e = EditorOf(window);
  if (e == nullptr) return -1;
  QTextCharFormat f = EditorCharFormat(e, pos);
  QBrush b = which == 1 ? f.foreground() : f.background();
  // A character without a colour of its own has an empty brush, whose colour would read as black.
  // Testing the style first keeps that apart from black that was really set.
  if (b.style() == Qt::NoBrush) return -1;
  return kit::RgbOf(b.color());
}

// ---- Injection and drivers ---------------------------------------------------------------------

void KitTest::Post(int kind, const WindowMessage& msg) {
  // Goes straight into the queue and not through Raise, so the event arrives even when its kind is
  // switched off, and a resize event does not replace one still waiting.
  if (kit::EnsureKit()) kit::State().queue.push_back({kind, msg});
}

std::vector<KitTest::Event> KitTest::Drain() {
  std::vector<Event> out;
  if (!kit::EnsureKit()) return out;
  // What the window system still holds is delivered first, so events caused by the last step are
  // part of the result. The queue is then copied and cleared, and a second call gives just what
  // came after.
  kit::DispatchPending();
  for (const kit::QueuedEvent& e : kit::State().queue) out.push_back({e.kind, e.msg});
  kit::State().queue.clear();
  return out;
}

bool KitTest::Press(int dialog, int button) {
  Control* c = Usable(dialog, button);
  if (c == nullptr || c->kind != CtlKind::kButton) return false;
  // The click runs the program's handlers before it returns, and they may unload the dialog, so
  // the control must not be used after this line.
  static_cast<QAbstractButton*>(c->widget)->click();
  return true;
}

bool KitTest::Type(int dialog, int ctl, std::string_view text, bool leave) {
  Control* c = Usable(dialog, ctl);
  if (c == nullptr) return false;
  QString t = kit::ToQLines(text);
  switch (c->kind) {
    case CtlKind::kEdit: {
      auto* e = static_cast<QLineEdit*>(c->widget);
      if (e->isReadOnly()) return false;
      e->setFocus();
      e->selectAll();
      e->insert(t);  // as typed: textEdited is raised
      // Without leaving, the entry stays typed but not committed, which lets a test look at the
      // field in the middle of an edit.
      if (leave) LeaveField(e);
      return true;
    }
    case CtlKind::kMultiEdit: {
      auto* e = static_cast<QPlainTextEdit*>(c->widget);
      if (e->isReadOnly()) return false;
      // The whole text is replaced at once, and the field is then left whatever `leave` says.
      e->setPlainText(t);
      LeaveField(e);
      return true;
    }
    case CtlKind::kSpin:
    case CtlKind::kDoubleSpin: {
      auto* s = static_cast<QAbstractSpinBox*>(c->widget);
      if (s->isReadOnly()) return false;
      // A spin box takes its keys in a line edit inside it, so the text is typed there. The focus
      // event goes to the spin box itself, because that is the widget that reads the entry when
      // the focus leaves.
      QLineEdit* e = s->findChild<QLineEdit*>();
      if (e == nullptr) return false;
      if (!leave) s->setFocus();
      e->selectAll();
      e->insert(t);
      if (leave) LeaveField(s);
      return true;
    }
    default: return false;
  }
}

bool KitTest::Click(int dialog, int ctl) {
  Control* c = Usable(dialog, ctl);
  if (c == nullptr || (c->kind != CtlKind::kCheck && c->kind != CtlKind::kRadio)) return false;
  // As with a real click, a check box changes over each time, so two calls bring it back, while a
  // radio button that is already chosen stays chosen.
  static_cast<QAbstractButton*>(c->widget)->click();
  return true;
}

bool KitTest::Choose(int dialog, int ctl, int item) {
  Control* c = Usable(dialog, ctl);
  if (c == nullptr) return false;
  if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
    if (item < 1 || item > cb->count()) return false;
    cb->setCurrentIndex(item - 1);
    // Qt sends `activated` when the user picks an item and not when setCurrentIndex is called, so
    // it is sent by hand. It also goes out when the item was already the current one, as it does
    // for a user who picks it again.
    emit cb->activated(item - 1);
    return true;
  }
  if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
    if (item < 1 || item > l->count()) return false;
    // ClearAndSelect leaves this row as the only one selected, also in a list that allows several.
    l->setCurrentRow(item - 1, QItemSelectionModel::ClearAndSelect);
    return true;
  }
  return false;
}

bool KitTest::ChooseTreeItem(int dialog, int ctl, int id) {
  Control* c = Usable(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kTree) return false;
  auto it = c->treeItems.find(id);
  if (it == c->treeItems.end()) return false;
  // Choosing the item that is already current changes nothing, so Qt sends no signal for it and no
  // event follows.
  static_cast<QTreeWidget*>(c->widget)->setCurrentItem(it->second);
  return true;
}

bool KitTest::ChooseTab(int dialog, int ctl, int page) {
  Control* c = Usable(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kTab) return false;
  auto* tabs = static_cast<QTabWidget*>(c->widget);
  for (int i = 0; i < tabs->count(); ++i) {
    auto* d = dynamic_cast<KitDialog*>(tabs->widget(i));
    if (d != nullptr && d->id == page) {
      // setCurrentIndex does not stand in for the user's limits, so a greyed tab is refused here,
      // as a click on it would be.
      if (!tabs->isTabEnabled(i)) return false;
      tabs->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

bool KitTest::DoubleClickItem(int dialog, int ctl, int item) {
  Control* c = Usable(dialog, ctl);
  if (c == nullptr || c->kind != CtlKind::kList) return false;
  auto* l = static_cast<QListWidget*>(c->widget);
  if (item < 1 || item > l->count()) return false;
  // The row is selected before the signal goes out, as the first click of a real double click
  // does, so a handler that reads the selection finds this item.
  l->setCurrentRow(item - 1, QItemSelectionModel::ClearAndSelect);
  emit l->itemDoubleClicked(l->item(item - 1));
  return true;
}

bool KitTest::CloseBox(int dialog) {
  KitDialog* d = kit::FindDialog(dialog);
  // An embedded dialog has no title bar to close it by, and a disabled one does not react to the
  // user. True means that the box was pressed; whether the dialog goes away is up to its close
  // handling.
  if (d == nullptr || d->embedded || !d->isVisible() || !d->isEnabled()) return false;
  d->close();
  return true;
}

bool KitTest::FocusLeaves(int dialog, int ctl) {
  Control* c = Usable(dialog, ctl);
  if (c == nullptr) return false;
  LeaveField(c->widget);
  return true;
}

bool KitTest::Escape(int dialog) {
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr || !d->isVisible() || !d->isEnabled()) return false;
  // The key goes to the dialog itself and not to the field with the focus, so an open editor or
  // list cannot take Escape first.
  SendKey(d, Qt::Key_Escape);
  return true;
}

bool KitTest::Enter(int dialog) {
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr || !d->isVisible() || !d->isEnabled()) return false;
  // Sent to the dialog directly, so a field that uses Return for itself, such as a multi-line
  // edit, does not see it. To commit an entry first, use Type or FocusLeaves.
  SendKey(d, Qt::Key_Return);
  return true;
}

bool KitTest::CloseWindow(int window) {
  KitWindow* w = kit::FindWindow(window);
  // A pane has no close button of its own, and a window greyed by a dialog cannot be closed by the
  // user. True says that closing was asked for, not that the window is gone.
  if (w == nullptr || w->role == kit::WindowRole::kPane || !w->isEnabled()) return false;
  w->close();
  return true;
}

bool KitTest::MinimiseWindow(int window) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr || w->role == kit::WindowRole::kPane) return false;
  w->showMinimized();
  return true;
}

bool KitTest::WindowMinimised(int window) {
  KitWindow* w = kit::FindWindow(window);
  return w != nullptr && w->isMinimized();
}

bool KitTest::ChooseMenu(int window, int id) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr || !w->isEnabled()) return false;
  // Triggers one action and stops, so a command that is both in a menu and on the toolbar is given
  // once. If the first is greyed, the next one with the same id is tried.
  for (QAction* a : Actions(window, id)) {
    if (!a->isEnabled()) continue;
    a->trigger();
    return true;
  }
  return false;
}

bool KitTest::Key(int dialog, int ctl, int key) {
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr) return false;
  // Control 0 sends the key to the dialog itself.
  QWidget* target = d;
  if (ctl != 0) {
    Control* c = ControlOf(dialog, ctl);
    if (c == nullptr) return false;
    target = c->widget;
  }
  if (!target->isVisible() || !target->isEnabled()) return false;
  int qtKey = 0;
  QString text;
  switch (key) {
    case kKeyUp: qtKey = Qt::Key_Up; break;
    case kKeyDown: qtKey = Qt::Key_Down; break;
    case kKeyRight: qtKey = Qt::Key_Right; break;
    case kKeyLeft: qtKey = Qt::Key_Left; break;
    case kKeyPageUp: qtKey = Qt::Key_PageUp; break;
    case kKeyPageDown: qtKey = Qt::Key_PageDown; break;
    default:
      // Codes from 32 to 255 are characters in Windows-1252; the named keys are handled above and
      // carry no text.
      if (key < 32 || key > 255) return false;
      text = kit::ToQ(std::string(1, static_cast<char>(key)));
      // Qt numbers letter keys by their capital, while the text keeps the case. Code 97 gives the
      // text "a" with key 65, and KitKeyCode reads 97 back from the text.
      qtKey = text.toUpper().at(0).unicode();
  }
  SendKey(target, qtKey, text);
  return true;
}

bool KitTest::ResizeWindow(int window, int width, int height) {
  KitWindow* w = kit::FindWindow(window);
  if (w == nullptr || w->role == kit::WindowRole::kPane) return false;
  w->resize(width, height);
  // Delivers what the resize caused before returning, so the new size and its event can be checked
  // straight away.
  kit::DispatchPending();
  return true;
}

bool KitTest::ResizeDialog(int dialog, int width, int height) {
  KitDialog* d = kit::FindDialog(dialog);
  if (d == nullptr || d->embedded || !d->isVisible()) return false;
  d->resize(width, height);
  kit::DispatchPending();
  return true;
}

namespace {

QWidget* Picture(int dialog, int picture) {
  Control* c = Usable(dialog, picture);
  return c != nullptr && c->kind == CtlKind::kPicture ? c->widget : nullptr;
}

Qt::MouseButton QtButton(int button) {
  switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::MiddleButton;
    case 3: return Qt::RightButton;
    default: return Qt::NoButton;
  }
}

bool SendMouse(int dialog, int picture, QEvent::Type type, int button, Qt::MouseButtons held,
               int px, int py, Qt::KeyboardModifiers mods) {
  // Works through Usable, so a hidden or disabled picture gets no mouse events and the caller
  // receives false.
  QWidget* w = Picture(dialog, picture);
  if (w == nullptr) return false;
  QPointF local(px, py);
  // px and py count from the picture's own corner. `button` is the one that caused the event and
  // `held` those down after it, so a move passes 0 for the first and may still have buttons in the
  // second.
  QMouseEvent e(type, local, QPointF(w->mapToGlobal(QPoint(px, py))), QtButton(button), held, mods);
  QCoreApplication::sendEvent(w, &e);
  return true;
}

}  // namespace

bool KitTest::MousePress(int dialog, int picture, int button, int px, int py) {
  return SendMouse(dialog, picture, QEvent::MouseButtonPress, button, QtButton(button), px, py,
                   Qt::NoModifier);
}

bool KitTest::MouseRelease(int dialog, int picture, int button, int px, int py) {
  // Nothing is held after the release, while MousePress counts its button as held already; both
  // follow what Qt sends for a real mouse.
  return SendMouse(dialog, picture, QEvent::MouseButtonRelease, button, Qt::NoButton, px, py,
                   Qt::NoModifier);
}

bool KitTest::MouseMove(int dialog, int picture, int held, int px, int py, bool ctrl, bool shift) {
  Qt::MouseButtons buttons;
  // The bits of `held` differ from those KitPicture reports. Left and right here are 1 + 4 = 5;
  // with Ctrl down, the event's value2 becomes 1 + 4 + 16 = 21.
  if (held & 1) buttons |= Qt::LeftButton;
  if (held & 2) buttons |= Qt::MiddleButton;
  if (held & 4) buttons |= Qt::RightButton;
  Qt::KeyboardModifiers mods;
  if (ctrl) mods |= Qt::ControlModifier;
  if (shift) mods |= Qt::ShiftModifier;
  return SendMouse(dialog, picture, QEvent::MouseMove, 0, buttons, px, py, mods);
}

bool KitTest::Wheel(int dialog, int picture, bool away, int px, int py) {
  QWidget* w = Picture(dialog, picture);
  if (w == nullptr) return false;
  QPointF local(px, py);
  // 120 is one notch of a wheel in Qt's units. A positive turn is away from the user, which
  // KitPicture reports as button 4, and a negative one as button 5.
  QWheelEvent e(local, QPointF(w->mapToGlobal(QPoint(px, py))), QPoint(),
                QPoint(0, away ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QCoreApplication::sendEvent(w, &e);
  return true;
}

namespace {

// The grid cell as the user reaches it: the grid usable, the cell inside.
KitGrid* UsableGrid(int dialog, int grid, int col, int row) {
  // Looks the grid up as a control of a dialog and, unlike GridOf, gives grid 0 no special
  // meaning. The range check spares the callers one of their own for col and row.
  Control* c = Usable(dialog, grid);
  if (c == nullptr || c->kind != CtlKind::kGrid) return nullptr;
  KitGrid* g = c->grid;
  if (col < 1 || col > g->ColumnCount() || row < 1 || row > g->RowCount()) return nullptr;
  return g;
}

QWidget* OpenEditor(KitGrid* g, int col, int row) {
  QTableWidgetItem* item = g->item(row - 1, col - 1);
  // Refuses cells the user could not edit. Without this test, edit() on such a cell opens nothing,
  // and Qt just prints a warning.
  if (item == nullptr || (item->flags() & Qt::ItemIsEditable) == 0 ||
      (item->flags() & Qt::ItemIsEnabled) == 0)
    return nullptr;
  g->setFocus();
  g->setCurrentCell(row - 1, col - 1);
  QModelIndex index = g->model()->index(row - 1, col - 1);
  g->edit(index);
  // The editor Qt has just opened for the cell, or null when none came up. Its class tells the
  // callers what kind of cell it is: EditCell needs a line edit, ChooseCell a combo box.
  return g->indexWidget(index);
}

}  // namespace

bool KitTest::EditCell(int dialog, int grid, int col, int row, std::string_view text, bool enter) {
  KitGrid* g = UsableGrid(dialog, grid, col, row);
  if (g == nullptr) return false;
  auto* e = qobject_cast<QLineEdit*>(OpenEditor(g, col, row));
  if (e == nullptr) return false;
  e->selectAll();
  e->insert(kit::ToQ(text));
  // Return is what commits the entry. With `enter` false the editor stays open with the text typed
  // in it, which lets a test see what happens when something else interrupts the edit.
  if (enter) SendKey(e, Qt::Key_Return);
  return true;
}

bool KitTest::ChooseCell(int dialog, int grid, int col, int row, int item) {
  KitGrid* g = UsableGrid(dialog, grid, col, row);
  if (g == nullptr) return false;
  auto* cb = qobject_cast<QComboBox*>(OpenEditor(g, col, row));
  if (cb == nullptr || item < 1 || item > cb->count()) return false;
  cb->setCurrentIndex(item - 1);
  // Setting the index changes just the open editor; the cell takes the choice when Return closes
  // it.
  SendKey(cb, Qt::Key_Return);
  return true;
}

bool KitTest::ClickCell(int dialog, int grid, int col, int row) {
  KitGrid* g = UsableGrid(dialog, grid, col, row);
  if (g == nullptr) return false;
  QTableWidgetItem* item = g->item(row - 1, col - 1);
  if (item == nullptr || (item->flags() & Qt::ItemIsEnabled) == 0) return false;
  g->setFocus();
  g->setCurrentCell(row - 1, col - 1);
  if ((item->flags() & Qt::ItemIsUserCheckable) != 0) {
    QModelIndex index = g->model()->index(row - 1, col - 1);
    bool on = item->checkState() == Qt::Checked;
    // The tick is changed through the model, as Qt's own cell handling does, so whatever listens
    // for changed items hears of it. This comes before the click signal, so a click handler finds
    // the new state.
    g->model()->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
  // Sent by hand because no mouse event is involved here.
  emit g->cellClicked(row - 1, col - 1);
  return true;
}

bool KitTest::ClickHeader(int dialog, int grid, int col, int row, bool shift) {
  Control* c = Usable(dialog, grid);
  if (c == nullptr || c->kind != CtlKind::kGrid) return false;
  KitGrid* g = c->grid;
  QHeaderView* header = nullptr;
  int section = 0;
  // One of col and row must be 0 and the other a valid number: column 0 with row 3 clicks the
  // third row's label. The corner, 0 and 0, is refused.
  if (col == 0 && row >= 1 && row <= g->RowCount()) {
    header = g->verticalHeader();
    section = row - 1;
  } else if (row == 0 && col >= 1 && col <= g->ColumnCount()) {
    header = g->horizontalHeader();
    section = col - 1;
  } else {
    return false;
  }
  // Aims at the middle of the section: one that starts at 100 and is 60 wide is clicked at 130.
  // The edges are avoided because a press there would start resizing the section.
  int along = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
  QPoint at = header->orientation() == Qt::Horizontal ? QPoint(along, header->height() / 2)
                                                      : QPoint(header->width() / 2, along);
  // Header views take mouse events in their viewport, so the click goes there and not to the
  // header widget.
  SendClick(header->viewport(), at, shift ? Qt::ShiftModifier : Qt::NoModifier);
  return true;
}

// ---- Resources --------------------------------------------------------------------------------

std::vector<std::string> KitTest::TemplateProblems(int id) {
  std::vector<std::string> problems;
  if (!kit::EnsureKit()) return {"no kit"};
  QString why;
  // Builds a separate copy just to check it and deletes it at the end; a dialog the program has
  // loaded is not used. When building fails, the reason alone is returned.
  KitDialog* d = kit::BuildDialog(id, why, &problems);
  if (d == nullptr) return {why.toStdString()};
  for (const auto& [ctl, c] : d->controls) {
    if (c.kind != CtlKind::kTab) continue;
    for (int page : c.pages) {
      QString pageWhy;
      // For a tab page, just a failure to build is noted, as no problem list is passed on. What is
      // wrong inside a page shows when this method is called with the page's own id.
      KitDialog* p = kit::BuildDialog(page, pageWhy);
      if (p == nullptr)
        problems.push_back("tab page " + std::to_string(page) + ": " + pageWhy.toStdString());
      delete p;
    }
  }
  delete d;
  return problems;
}

std::vector<std::string> KitTest::MenuResourceProblems() {
  if (!kit::EnsureKit()) return {"no kit"};
  return kit::MenuResourceErrors();
}

bool KitTest::ResourceExists(std::string_view relative) {
  if (!kit::EnsureKit()) return false;
  QByteArray bytes;
  // The path is relative to the resources, as in "menus.json". The bytes are read and dropped, so
  // true also means that the file could be read.
  return kit::ReadResource(QString::fromStdString(std::string(relative)), bytes);
}

// ---- Environment
// ---------------------------------------------------------------------------------

void KitTest::SetScreenSize(int width, int height) {
  T().screenWidth = width;
  T().screenHeight = height;
  // An area set for the previous screen might not lie on the new one, so it is dropped and the
  // whole screen counts as free. Call SetAvailableArea after this, not before.
  T().availableArea = QRect();
}

void KitTest::SetAvailableArea(int x, int y, int width, int height) {
  T().availableArea = QRect(x, y, width, height);
}

void KitTest::SetClock(int year, int month, int day, int hour, int minute, int second) {
  // A date or time that does not exist, such as month 13, gives an invalid QDateTime and is not
  // corrected.
  T().clock = QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

long long KitTest::WaitedCentiseconds() { return T().waited; }

}  // namespace quelmar
