// Windows: the main frame, panes, child windows, their status bars, titles
// and cursors.
#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/qt_replay.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/windows.h"

namespace quelmar {
namespace kit {

namespace {

// A window's own area: it shows what was drawn on the window's graphics
// target, over its background until something is.
class WindowArea : public QWidget {
 public:
  explicit WindowArea(int number) : number_(number) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Without a display list nothing is painted, and the background set by SetBackground shows.
    if (GraphicsDisplayList(kTargetWindow, number_, 0) == nullptr) return;
    QPainter p(this);
    PaintGraphicsTarget(p, kTargetWindow, number_, 0, width(), height());
  }

 private:
  int number_;
};

// A part of a window's status bar: a text longer than the part ends in "…"
// (the whole text in its tip) instead of being clipped at the part's edge.
class StatusPart : public QLabel {
 protected:
  // Replaces QLabel's own painting, which would clip. The tip is set here because whether the text
  // fits is known only at the current width, and it is cleared again once the text fits.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    drawFrame(&p);
    const QString shown = ShownStatusText(*this);
    setToolTip(shown != text() ? text() : QString());
    p.drawText(StatusTextRect(*this), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
};

}  // namespace

// Used for both measuring and drawing, so that a text is shortened to exactly the width it is
// drawn in.
QRect StatusTextRect(const QLabel& part) {
  // Where a framed label writes: inside the frame, half an "x" in.
  const int indent = part.frameWidth() > 0 ? part.fontMetrics().horizontalAdvance('x') / 2 : 0;
  return part.contentsRect().adjusted(indent, 0, -indent, 0);
}

QString ShownStatusText(const QLabel& part) {
  return part.fontMetrics().elidedText(part.text(), Qt::ElideRight, StatusTextRect(part).width());
}

// Gives the window its drawing area and registers it as the graphics target of its number. The
// destructor withdraws the target with the same kind, number and host.
KitWindow::KitWindow(int number, WindowRole role, QWidget* parent)
    : QMainWindow(parent, role == WindowRole::kPane ? Qt::Widget : Qt::Window),
      number(number),
      role(role) {
  // A main window is always made a window of its own; a pane must be an
  // ordinary widget or it shows outside the frame that holds it.
  if (role == WindowRole::kPane) setWindowFlags(Qt::Widget);
  SetContent(new WindowArea(number));
  // The area is the content, whatever the content is now.
  QPointer<KitWindow> self(this);
  // The callbacks look through the guarded pointer at each call: the content can be exchanged by
  // SetContent, and the window may be gone. The size is then 0 by 0 and a repaint does nothing.
  GraphicsSurface surface;
  surface.size = [self](int& w, int& h) {
    QWidget* area = self.isNull() ? nullptr : self->content.data();
    w = area != nullptr ? area->width() : 0;
    h = area != nullptr ? area->height() : 0;
  };
  surface.repaint = [self] {
    if (!self.isNull() && !self->content.isNull()) self->content->update();
  };
  HostGraphicsTarget(kTargetWindow, number, 0, this, std::move(surface));
}

KitWindow::~KitWindow() { UnhostGraphicsTarget(kTargetWindow, number, 0, this); }

// Makes widget the central one and moves the event filter to it, so that events 7 and 8 are
// reported for the current content only. The window takes ownership of widget.
void KitWindow::SetContent(QWidget* widget) {
  if (!content.isNull()) content->removeEventFilter(this);
  content = widget;
  setCentralWidget(widget);  // the old content goes with it
  // Installed before show, so that the filter sees the Show event.
  widget->installEventFilter(this);
  widget->show();
}

void KitWindow::EnsureStatusBar() {
  QStatusBar* bar = statusBar();  // created on first use
  // A pane is sized by its splitter, so it gets no grip.
  bar->setSizeGripEnabled(role != WindowRole::kPane);
}

// Widths of 0 and more are ten-thousandths of the bar; negative ones share what is left equally.
// With 800 pixels and widths 2500, -1, -1 the parts get 200, 300 and 300.
void KitWindow::LayoutStatusParts() {
  if (statusWidths.empty()) return;
  QStatusBar* bar = statusBar();
  // Before the bar is on show its width says nothing yet, so the window's stands in.
  int total = bar->width() > 0 && bar->isVisible() ? bar->width() : width();
  if (bar->isSizeGripEnabled()) total -= 16;  // the grip's corner
  total = std::max(0, total);
  statusPixels.assign(statusWidths.size(), 0);
  int fixed = 0;
  int rest = 0;
  for (std::size_t i = 0; i < statusWidths.size(); ++i) {
    if (statusWidths[i] < 0) {
      ++rest;
    } else {
      // Widened before multiplying, so that the product cannot overflow an int.
      statusPixels[i] = static_cast<int>(static_cast<long long>(total) * statusWidths[i] / 10000);
      fixed += statusPixels[i];
    }
  }
  // Fixed parts may add up to more than the bar; the sharing parts then get 0.
  int left = std::max(0, total - fixed);
  for (std::size_t i = 0; i < statusWidths.size(); ++i)
    if (statusWidths[i] < 0) statusPixels[i] = rest > 0 ? left / rest : 0;
  // The two lists can differ in length while WindowStatusBarParts is adding or removing labels,
  // hence both bounds.
  for (std::size_t i = 0; i < statusLabels.size() && i < statusPixels.size(); ++i)
    statusLabels[i]->setFixedWidth(statusPixels[i]);
}

// A close by the user only raises event 9 and the window stays up. DropWindow sets closing first,
// which lets its own close through.
void KitWindow::closeEvent(QCloseEvent* event) {
  if (closing || role == WindowRole::kPane) {
    event->accept();
    return;
  }
  // The close box asks; the program decides.
  event->ignore();
  WindowMessage m;
  m.win = number;
  Raise(9, m);
}

void KitWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The parts have fixed widths and would not follow the window by themselves.
  LayoutStatusParts();
}

// Reports the content's first appearance as event 7 and a changed size as event 8. The event
// itself always goes on to the base class.
bool KitWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!content.isNull() && watched == content.data() && !closing) {
    // Spontaneous shows come from the window system, such as a restore from minimised, and are not
    // reported.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      WindowMessage m;
      m.win = number;
      Raise(7, m);
    } else if (event->type() == QEvent::Resize && content->isVisible() &&
               content->size() != lastReportedSize) {
      // Remembered so that a second resize to the same size raises nothing.
      lastReportedSize = content->size();
      WindowMessage m;
      m.win = number;
      m.x = content->width();
      m.y = content->height();
      Raise(8, m);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// A window being closed counts as gone, as does one already deleted whose entry is still in the
// map.
KitWindow* FindWindow(int number) {
  auto& windows = State().windows;
  auto it = windows.find(number);
  if (it == windows.end() || it->second.isNull() || it->second->closing) return nullptr;
  return it->second.data();
}

// Records kErrNoWindow itself, so callers simply return on null.
KitWindow* CurrentWindow() {
  if (!EnsureKit()) return nullptr;
  KitWindow* w = FindWindow(State().currentWindow);
  if (w == nullptr) RecordKitError(kErrNoWindow);
  return w;
}

// Number 0 is the main frame's; WindowOpen registers it there.
KitWindow* MainFrame() { return FindWindow(0); }

// In a test the area comes from the test state; an empty one means the whole test screen.
QRect AvailableScreenArea() {
  const TestState& t = State().test;
  if (t.active)
    return t.availableArea.isEmpty() ? QRect(0, 0, t.screenWidth, t.screenHeight) : t.availableArea;
  return QGuiApplication::primaryScreen()->availableGeometry();
}

namespace {

// The window manager frames a window some time after it is shown: wait a
// little for its frame where the frame decides whether the window fits.
void AwaitFrame(QWidget* w, const QRect& area) {
  // No window manager will add a frame here, so waiting would only cost time.
  if (State().test.active || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  constexpr int kRoomForAFrame = 64;
  // With 64 pixels to spare both ways the window fits with its frame, and there is no need to
  // wait.
  if (w->width() + kRoomForAFrame <= area.width() && w->height() + kRoomForAFrame <= area.height())
    return;
  QElapsedTimer clock;
  clock.start();
  // The two rectangles are equal until the frame is there. The wait gives up after about half a
  // second, and user input is held back so that no click is handled in the middle of it.
  while (w->frameGeometry() == w->geometry() && clock.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    QThread::msleep(10);
  }
}

}  // namespace

// Shrinks the window until its frame fits the available area, then shifts it inside. It should be
// called after show, since the frame is measured on the live window.
void FitFrameOnScreen(QWidget* w) {
  const QRect area = AvailableScreenArea();
  AwaitFrame(w, area);
  // What the frame adds around the window: title bar and borders.
  const QSize extra = w->frameGeometry().size() - w->size();
  // With an area 1000 wide and borders of 8 together, a window of 1000 becomes 992.
  const int width = std::min(w->width(), area.width() - extra.width());
  const int height = std::min(w->height(), area.height() - extra.height());
  if (width != w->width() || height != w->height()) w->resize(width, height);
  const QRect frame = w->frameGeometry();
  // QRect's right is the last pixel inside, hence the + 1: in an area from 0 to 999 a frame 300
  // wide at 800 moves to 700. The max comes last, so a frame too large keeps its left and top
  // edges in view.
  const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  if (left != frame.left() || top != frame.top())
    w->move(w->x() + left - frame.left(), w->y() + top - frame.top());
}

namespace {

void SetBackground(QWidget* w, int rgb) {
  // A negative colour keeps the default background.
  if (rgb < 0) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ColourOf(rgb));
  w->setPalette(p);
  // Without this a child widget does not paint its Window colour.
  w->setAutoFillBackground(true);
}

void DropWindow(KitWindow* w) {
  KitState& s = State();
  // Must come first: closeEvent then accepts the close, the event filter falls silent and
  // FindWindow no longer returns the window.
  w->closing = true;
  // Entries whose window is already deleted are swept out too, such as the panes of a frame
  // dropped earlier.
  for (auto it = s.windows.begin(); it != s.windows.end();) {
    if (it->second.isNull() || it->second == w)
      it = s.windows.erase(it);
    else
      ++it;
  }
  w->close();
  // Program code runs outside the window system's dispatch: the window can
  // go at once (a deferred deletion would wait for a loop that never ends).
  delete w;
}

}  // namespace

void InstallMenuBar(KitWindow* w, int menu);
void InstallToolbar(KitWindow* w, int toolbar);

}  // namespace kit

using kit::KitWindow;
using kit::WindowRole;

// Opens the main frame as window 0 and makes it current. A width or height of 0 or less gives 800
// or 600; a negative x or y centres the window.
void WindowOpen(int flags, int x, int y, int width, int height, int menu, int toolbar,
                std::string_view title, int background) {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  // The old frame goes first, so that it gives up graphics target 0 before the new one takes it.
  if (KitWindow* old = kit::FindWindow(0)) kit::DropWindow(old);
  auto* w = new KitWindow(0, WindowRole::kFrame, nullptr);
  s.windows[0] = w;
  s.currentWindow = 0;
  kit::SetBackground(w->content, background);
  if ((flags & kWindowStatusBar) != 0) w->EnsureStatusBar();
  if (menu > 0) kit::InstallMenuBar(w, menu);
  if (toolbar > 0) kit::InstallToolbar(w, toolbar);
  w->setWindowTitle(kit::ToQ(TrimBlanks(title)));
  w->resize(width > 0 ? width : 800, height > 0 ? height : 600);
  const bool placed = x >= 0 && y >= 0;
  if (placed) {
    w->move(x, y);
  } else {
    QRect screen = kit::AvailableScreenArea();
    w->move(screen.center() - QPoint(w->width() / 2, w->height() / 2));
  }
  w->show();
  // Only a window centred by the kit is fitted; coordinates given by the caller stand as they are.
  if (!placed) kit::FitFrameOnScreen(w);
  if (s.test.active) s.test.titles.push_back({0, 0, kit::TrimmedText(title)});
}

namespace {

// Opens a top-level window under the next free child number and makes it current. handle is
// written only when the window was made.
void OpenChild(int& handle, int flags, bool placed, int x, int y, int width, int height,
               std::string_view title, int menu, int toolbar, int background) {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  // Counted up and not given back on closing, so an old handle does not come to mean a newer
  // window.
  int number = s.nextChild++;
  auto* w = new KitWindow(number, WindowRole::kChild, nullptr);
  s.windows[number] = w;
  kit::SetBackground(w->content, background);
  if ((flags & kWindowStatusBar) != 0) w->EnsureStatusBar();
  if (menu > 0) kit::InstallMenuBar(w, menu);
  if (toolbar > 0) kit::InstallToolbar(w, toolbar);
  w->setWindowTitle(kit::ToQ(TrimBlanks(title)));
  // width and height are the client area's: add what the bars take.
  w->resize(width, height);
  // Lays the window out now, so that the content's size below is already what the bars leave.
  // Asked for 400 by 300 with bars 45 high, the content is 400 by 255, and the window becomes 400
  // by 345.
  if (w->layout() != nullptr) w->layout()->activate();
  QSize extra = w->size() - w->content->size();
  w->resize(width + std::max(0, extra.width()), height + std::max(0, extra.height()));
  if (placed) {
    w->move(x, y);
  } else {
    QRect screen = kit::AvailableScreenArea();
    w->move(screen.center() - QPoint(w->width() / 2, w->height() / 2));
  }
  // Comes before show, so that the window manager knows the owner when the window appears.
  kit::OwnBeforeShow(w);
  w->show();
  s.currentWindow = number;
  handle = number;
  if (s.test.active) s.test.titles.push_back({number, 0, kit::TrimmedText(title)});
}

}  // namespace

void WindowOpenChild(int& handle, int flags, int x, int y, int width, int height,
                     std::string_view title, int menu, int toolbar, int background) {
  OpenChild(handle, flags, true, x, y, width, height, title, menu, toolbar, background);
}

void WindowOpenChild(int& handle, int flags, int width, int height, std::string_view title,
                     int menu, int toolbar, int background) {
  OpenChild(handle, flags, false, 0, 0, width, height, title, menu, toolbar, background);
}

void WindowCloseChild(int handle) {
  if (!kit::EnsureKit()) return;
  KitWindow* w = kit::FindWindow(handle);
  // The frame and the panes cannot be closed here; they count as no window.
  if (w == nullptr || w->role != WindowRole::kChild) {
    RecordKitError(kErrNoWindow);
    return;
  }
  kit::KitState& s = kit::State();
  kit::DropWindow(w);
  // The second test covers a current pane that went with the window holding it.
  if (s.currentWindow == handle || kit::FindWindow(s.currentWindow) == nullptr) s.currentWindow = 0;
}

void CloseAllWindows() {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  // The ids are copied first, because unloading changes the map being walked.
  std::vector<int> ids;
  for (auto& [id, d] : s.dialogs) ids.push_back(id);
  // Unloading a dialog unloads its tab pages: look each one up afresh.
  for (int id : ids)
    if (kit::KitDialog* d = kit::FindDialog(id)) kit::UnloadDialog(d);
  // Panes are left out because they are deleted with the window around them. The pointers are
  // gathered first, as DropWindow erases from the map.
  std::vector<KitWindow*> windows;
  for (auto& [n, w] : s.windows)
    if (!w.isNull() && w->role != WindowRole::kPane) windows.push_back(w.data());
  for (KitWindow* w : windows) kit::DropWindow(w);
  s.windows.clear();
  s.semiModeless.clear();
  s.currentWindow = 0;
  s.currentDialog = 0;
}

// Moves only the kit's notion of the current window; nothing is raised or focused.
void SelectWindow(int n) {
  if (!kit::EnsureKit()) return;
  if (kit::FindWindow(n) == nullptr) {
    RecordKitError(kErrNoWindow);
    return;
  }
  kit::State().currentWindow = n;
}

void WindowTitle(std::string_view title) {
  KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  // For a pane this is the title of the window that holds it.
  w->window()->setWindowTitle(kit::ToQ(TrimBlanks(title)));
  kit::KitState& s = kit::State();
  if (s.test.active) s.test.titles.push_back({w->number, 0, kit::TrimmedText(title)});
}

// Replaces the content of the current window by two panes, side by side for orient 1 and one above
// the other for 2. A pane is a window with a number of its own, so it can be selected, drawn on
// and split again.
void WindowSplit(int orient, int pos, int styleA, int styleB, int dlgA, int dlgB, int& paneA,
                 int& paneB) {
  KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  if (orient != 1 && orient != 2) {
    RecordKitError(kErrBadArgument);
    return;
  }
  kit::KitState& s = kit::State();
  // Made inside the window it splits, so that no part of it is ever a
  // window of its own.
  auto* splitter = new QSplitter(orient == 1 ? Qt::Horizontal : Qt::Vertical, w);
  splitter->setChildrenCollapsible(false);
  KitWindow* panes[2] = {nullptr, nullptr};
  const int styles[2] = {styleA, styleB};
  const int dialogs[2] = {dlgA, dlgB};
  for (int k = 0; k < 2; ++k) {
    int number = s.nextPane++;
    auto* pane = new KitWindow(number, WindowRole::kPane, splitter);
    s.windows[number] = pane;
    if ((styles[k] & kPaneStatusBar) != 0) pane->EnsureStatusBar();
    if (dialogs[k] > 0) {
      // If the dialog cannot be loaded, the pane keeps its plain drawing area.
      if (kit::KitDialog* d = kit::EnsureDialogLoaded(dialogs[k])) {
        d->Embed(pane);
        pane->SetContent(d);
        pane->paneDialog = d;
        d->show();
      }
    }
    splitter->addWidget(pane);
    pane->show();  // shown with the window that holds it
    panes[k] = pane;
  }
  // The position is in ten-thousandths, and one out of range means the middle. QSplitter treats
  // the sizes as weights: 3000 against 7000 gives about 300 and 700 of 1000 pixels.
  int divider = pos < 0 || pos > 9999 ? 5000 : pos;
  splitter->setSizes({divider, 10000 - divider});
  w->split = splitter;
  // From here on the splitter is what the size and repaint callbacks of this window act on.
  w->SetContent(splitter);
  paneA = panes[0]->number;
  paneB = panes[1]->number;
  s.currentWindow = paneA;
}

// For a pane, width or height is its share of the splitter in ten-thousandths; for other windows
// they are pixels, and 0 or less keeps the present size.
void WindowSize(int width, int height, int x, int y) {
  KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  if (w->role == WindowRole::kPane) {
    auto* splitter = qobject_cast<QSplitter*>(w->parentWidget());
    if (splitter == nullptr || splitter->count() != 2) return;
    // Only the measure across the divider counts; the other is ignored.
    int value = splitter->orientation() == Qt::Horizontal ? width : height;
    if (value <= 0 || value > 9999) return;
    int i = splitter->indexOf(w);
    QList<int> sizes = {value, 10000 - value};
    // The list starts with the first pane: 3000 for the second one must be set as 7000, 3000.
    if (i == 1) std::swap(sizes[0], sizes[1]);
    splitter->setSizes(sizes);
    return;
  }
  w->resize(width > 0 ? width : w->width(), height > 0 ? height : w->height());
  // A coordinate of 0 means unchanged, so 0, 0 is no request to move to the corner.
  if (x != 0 || y != 0) {
    w->move(x != 0 ? x : w->x(), y != 0 ? y : w->y());
    return;
  }
  // A window the kit placed stays on the screen, its whole frame.
  kit::FitFrameOnScreen(w);
}

void WindowRaise(int handle) {
  if (!kit::EnsureKit()) return;
  KitWindow* w = kit::FindWindow(handle);
  if (w == nullptr || w->role == WindowRole::kPane) {
    RecordKitError(kErrNoWindow);
    return;
  }
  // Noted on every platform, even where the window is not really raised.
  kit::State().frontWindow = handle;
  if (w->isMinimized()) w->showNormal();
  // The window system's part is left out on the offscreen platform, where
  // activation would move the tests' focus.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    w->raise();
    w->activateWindow();
  }
}

void WindowStatusBarParts(int n, std::span<const int> widths) {
  KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  if (n < 1 || n > static_cast<int>(widths.size())) {
    RecordKitError(kErrBadArgument);
    return;
  }
  w->EnsureStatusBar();
  QStatusBar* bar = w->statusBar();
  // Stored as given, so that LayoutStatusParts can work the pixels out again at each resize.
  w->statusWidths.assign(widths.begin(), widths.begin() + n);
  // Labels already there are kept with their texts; only the difference is added or removed at the
  // end.
  while (static_cast<int>(w->statusLabels.size()) < n) {
    auto* label = new kit::StatusPart;
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    bar->addWidget(label);
    w->statusLabels.push_back(label);
  }
  while (static_cast<int>(w->statusLabels.size()) > n) {
    delete w->statusLabels.back();
    w->statusLabels.pop_back();
  }
  // Changing the parts does not resize the window, so the layout must be asked for.
  w->LayoutStatusParts();
}

void WindowOutStatusBar(int part, std::string_view text) {
  KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  // Text for part 1 of a window without parts makes one part over the whole bar: a single -1 takes
  // all that is left.
  if (w->statusLabels.empty() && part == 1) {
    const int whole[1] = {-1};
    WindowStatusBarParts(1, whole);
  }
  if (part < 1 || part > static_cast<int>(w->statusLabels.size())) {
    RecordKitError(kErrBadArgument);
    return;
  }
  w->statusLabels[static_cast<std::size_t>(part - 1)]->setText(kit::ToQ(TrimTrailingBlanks(text)));
  kit::KitState& s = kit::State();
  if (s.test.active) s.test.statusTexts.push_back({w->number, part, kit::TrimmedText(text)});
}

// 0 is the arrow, 1 the wait cursor, 2 the cross, and 2000 and up a cursor resource. Other numbers
// record an error and leave the cursor as it was.
void WCursorShape(int shape) {
  KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  QCursor cursor(Qt::ArrowCursor);
  if (shape == 1) {
    cursor = QCursor(Qt::WaitCursor);
  } else if (shape == 2) {
    cursor = QCursor(Qt::CrossCursor);
  } else if (shape >= 2000) {
    if (!kit::CursorResource(shape, cursor)) {
      RecordKitError(kErrResource);
      // A resource that fails to load gives the arrow, and the call goes on.
      cursor = QCursor(Qt::ArrowCursor);
    }
  } else if (shape != 0) {
    RecordKitError(kErrBadArgument);
    return;
  }
  w->setCursor(cursor);
  w->cursorShape = shape;
  kit::KitState& s = kit::State();
  if (s.test.active) s.test.cursors.emplace_back(w->number, shape);
}

// Code 1 gives the width and 2 the height of the whole screen, task bar included, unlike
// AvailableScreenArea. Any other code gives 0.
int WInfoScreen(int code) {
  if (!kit::EnsureKit()) return 0;
  kit::KitState& s = kit::State();
  QSize size = s.test.active ? QSize(s.test.screenWidth, s.test.screenHeight)
                             : QGuiApplication::primaryScreen()->size();
  if (code == 1) return size.width();
  if (code == 2) return size.height();
  RecordKitError(kErrBadArgument);
  return 0;
}

}  // namespace quelmar
