// Loading, showing, hiding and unloading dialogs; field states and colours.
#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>

#include "kit/base/kit_error.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"

namespace quelmar::kit {

namespace {

constexpr int kMaxLoadedDialogs = 100;
constexpr const char* kHoldProperty = "kitHoldCount";

int LoadedCount() {
  int n = 0;
  for (const auto& [id, d] : State().dialogs)
    if (!d.isNull() && !d->unloaded) ++n;
  return n;
}

bool IsEditable(CtlKind kind) {
  return kind == CtlKind::kEdit || kind == CtlKind::kMultiEdit || kind == CtlKind::kSpin ||
         kind == CtlKind::kDoubleSpin;
}

void SetReadOnly(Control& c, bool on) {
  switch (c.kind) {
    case CtlKind::kEdit: static_cast<QLineEdit*>(c.widget)->setReadOnly(on); break;
    case CtlKind::kMultiEdit: static_cast<QPlainTextEdit*>(c.widget)->setReadOnly(on); break;
    case CtlKind::kSpin:
    case CtlKind::kDoubleSpin: static_cast<QAbstractSpinBox*>(c.widget)->setReadOnly(on); break;
    default: break;
  }
}

}  // namespace

void HoldDisabled(QWidget* w) {
  int n = w->property(kHoldProperty).toInt();
  if (n == 0) w->setEnabled(false);
  w->setProperty(kHoldProperty, n + 1);
}

void ReleaseDisabled(QWidget* w) {
  int n = w->property(kHoldProperty).toInt();
  if (n <= 0) return;
  w->setProperty(kHoldProperty, n - 1);
  if (n == 1) w->setEnabled(true);
}

std::vector<QWidget*> ShownTopLevels() {
  std::vector<QWidget*> out;
  for (const auto& [n, w] : State().windows)
    if (!w.isNull() && w->role != WindowRole::kPane && w->isVisible()) out.push_back(w.data());
  for (const auto& [id, d] : State().dialogs)
    if (!d.isNull() && !d->unloaded && !d->embedded && d->isVisible()) out.push_back(d.data());
  return out;
}

KitDialog* EnsureDialogLoaded(int id) {
  if (KitDialog* d = FindDialog(id)) return d;
  if (!EnsureKit()) return nullptr;
  if (LoadedCount() >= kMaxLoadedDialogs) {
    RecordKitError(kErrTooManyDialogs);
    return nullptr;
  }
  QString why;
  KitDialog* d = BuildDialog(id, why);
  if (d == nullptr) {
    RecordKitError(kErrTemplate);
    return nullptr;
  }
  State().dialogs[id] = d;
  // Tab pages are dialogs of their own, loaded with the dialog that shows
  // them.
  for (auto& [ctl, c] : d->controls) {
    if (c.kind != CtlKind::kTab) continue;
    auto* tabs = static_cast<QTabWidget*>(c.widget);
    for (int pageId : c.pages) {
      KitDialog* page = EnsureDialogLoaded(pageId);
      if (page == nullptr || page->embedded || page == d) continue;
      page->Embed(tabs);
      page->holder = id;
      page->holderTab = ctl;
      QuietPut quiet;
      tabs->addTab(page, page->windowTitle());
    }
  }
  return d;
}

// Raises and activates a dialog (the window system's part is left out on
// the offscreen platform, where activation would move the tests' focus).
void BringToFront(KitDialog* d) {
  State().frontDialog = d->id;
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    d->raise();
    d->activateWindow();
  }
}

void HideDialog(KitDialog* d) {
  KitState& s = State();
  const bool stacked = d->isVisible() && !d->embedded && (d->showType == 3 || d->showType == 1);
  d->hide();
  auto it = std::find(s.semiModeless.begin(), s.semiModeless.end(), d);
  if (it != s.semiModeless.end()) s.semiModeless.erase(it);
  // Hiding a semi-modeless dialog gives back what showing it took, whatever
  // order the stacked dialogs are hidden in.
  for (auto& w : d->heldDisabled)
    if (!w.isNull()) ReleaseDisabled(w.data());
  d->heldDisabled.clear();
  d->showType = 0;
  if (s.frontDialog == d->id) s.frontDialog = 0;
  // Dialogs stay in front of the program's windows, as windows owned by the
  // main window do: when a semi-modeless dialog goes, the dialogs still up
  // (a start dialog among them) come to the front again, the newest last,
  // instead of staying behind the window the system activates next.
  if (!stacked) return;
  std::vector<KitDialog*> shown;
  for (const auto& [id, other] : s.dialogs)
    if (!other.isNull() && !other->unloaded && !other->embedded && other->isVisible())
      shown.push_back(other.data());
  std::sort(shown.begin(), shown.end(),
            [](const KitDialog* a, const KitDialog* b) { return a->shownSerial < b->shownSerial; });
  for (KitDialog* other : shown) BringToFront(other);
}

void UnloadDialog(KitDialog* d) {
  KitState& s = State();
  if (d->unloaded) return;
  HideDialog(d);
  for (auto& [ctl, c] : d->controls) {
    if (c.kind != CtlKind::kTab) continue;
    for (int pageId : c.pages) {
      KitDialog* page = FindDialog(pageId);
      if (page != nullptr && page->holder == d->id) UnloadDialog(page);
    }
  }
  d->unloaded = true;
  s.dialogs.erase(d->id);
  if (s.currentDialog == d->id) s.currentDialog = 0;
  delete d;  // outside the window system's dispatch: safe at once
}

void ShowDialog(KitDialog* d, bool placed, int x, int y, int focus, int type) {
  KitState& s = State();
  if (d->embedded) {
    d->show();
  } else {
    if (placed && x >= 0 && y >= 0) {
      d->move(x, y);
    } else if (!d->isVisible()) {
      QWidget* owner = nullptr;
      KitWindow* frame = MainFrame();
      if (frame != nullptr && frame->isVisible()) owner = frame;
      QRect area = owner != nullptr ? owner->frameGeometry()
                                    : QGuiApplication::primaryScreen()->availableGeometry();
      d->move(area.center() - QPoint(d->width() / 2, d->height() / 2));
    }
    bool stacked =
        std::find(s.semiModeless.begin(), s.semiModeless.end(), d) != s.semiModeless.end();
    if ((type == 3 || type == 1) && !stacked) {
      for (QWidget* w : ShownTopLevels()) {
        if (w == d) continue;
        HoldDisabled(w);
        d->heldDisabled.emplace_back(w);
      }
      s.semiModeless.emplace_back(d);
    }
    // Owned by the window it is opened from, so that no window manager
    // puts it behind the window it greys.
    if (!d->isVisible()) OwnBeforeShow(d);
    d->showType = type;
    d->shownSerial = ++s.shownSerial;
    d->show();
    BringToFront(d);
  }
  if (focus > 0) {
    auto it = d->controls.find(focus);
    if (it != d->controls.end()) it->second.widget->setFocus();
  }
  if (type == 1 && !s.test.active) {
    // Modal: the program waits here until a button of the dialog is pressed.
    auto pressed = [&] {
      for (const QueuedEvent& e : s.queue)
        if (e.kind == 3 && e.msg.win == d->id) return true;
      return false;
    };
    QPointer<KitDialog> guard(d);
    while (!guard.isNull() && !guard->unloaded && guard->isVisible() && !pressed())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void ApplyFieldState(Control& c, int state) {
  c.state = state;
  QWidget* w = c.widget;
  bool editable = IsEditable(c.kind);
  switch (state) {
    case 0:
      w->setHidden(false);
      w->setEnabled(false);
      SetReadOnly(c, false);
      break;
    case 1:
      w->setHidden(false);
      w->setEnabled(true);
      SetReadOnly(c, false);
      break;
    case 2:
      w->setHidden(false);
      // Edits stay readable and selectable; anything the user would press
      // or pick from is greyed and inert.
      w->setEnabled(editable);
      SetReadOnly(c, editable);
      break;
    case 3: w->setHidden(true); break;
    default: return;
  }
  if (c.buddy != nullptr) {
    c.buddy->setHidden(state == 3);
    c.buddy->setEnabled(state != 0);
  }
}

void ApplyColour(Control& c, int fg, int bg) {
  c.fg = fg;
  c.bg = bg;
  QPalette p = c.palette;
  if (fg != -1) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      p.setColor(role, ColourOf(fg));
  }
  if (bg != -1) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
      p.setColor(role, ColourOf(bg));
  }
  c.widget->setPalette(p);
  // A label with a background colour is a colour swatch: it must paint it.
  c.widget->setAutoFillBackground(bg != -1);
}

}  // namespace quelmar::kit
