// Which window owns a dialog or window being shown: the one it was opened
// from. An owned window is transient for its owner, so the window manager
// keeps it above that window (a dialog never goes behind the window it
// greyed) and gives it no place of its own in the task bar.
#include <QWindow>

#include "kit/gui/kit_internal.h"

namespace quelmar::kit {

namespace {

// The kinds of event that are a user's action in a window or dialog (key,
// menu, button, mouse press and release, close box, field, tab, grid).
bool IsAction(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
    case 11:
    case 19: return true;
    default: return false;
  }
}

QPointer<QWidget>* OwnerSlot(QWidget* w) {
  if (auto* d = dynamic_cast<KitDialog*>(w)) return &d->owner;
  if (auto* k = dynamic_cast<KitWindow*>(w)) return &k->owner;
  return nullptr;
}

bool Usable(const QWidget* w) {
  if (w == nullptr || !w->isVisible()) return false;
  if (auto* d = dynamic_cast<const KitDialog*>(w); d != nullptr && d->unloaded) return false;
  if (auto* k = dynamic_cast<const KitWindow*>(w); k != nullptr && k->closing) return false;
  return true;
}

// The newest semi-modeless (or modal) dialog still up, but `shown`.
QWidget* NewestStackedDialog(const QWidget* shown) {
  const KitState& s = State();
  for (auto it = s.semiModeless.rbegin(); it != s.semiModeless.rend(); ++it)
    if (!it->isNull() && it->data() != shown && Usable(it->data())) return it->data();
  return nullptr;
}

}  // namespace

void NoteEventSource(int kind, const WindowMessage& msg) {
  if (!IsAction(kind)) return;
  QWidget* source = nullptr;
  if (kind == 2 || kind == 9) {
    source = FindWindow(msg.win);
  } else if (KitDialog* d = FindDialog(msg.win)) {
    source = d;
  } else {
    source = FindWindow(msg.win);  // a key in a window's own area
  }
  if (source != nullptr) State().lastSource = source->window();
}

QWidget* OwnerForShow(QWidget* shown) {
  QWidget* candidate = State().lastSource.data();
  // A dialog that hid itself to open the next one hands it to its own
  // owner, and so on up to a window still on show.
  for (int depth = 0; candidate != nullptr && depth < 200; ++depth) {
    if (candidate != shown && Usable(candidate)) break;
    QPointer<QWidget>* slot = OwnerSlot(candidate);
    candidate = slot != nullptr ? slot->data() : nullptr;
  }
  if (candidate == shown) candidate = nullptr;
  // While a semi-modeless dialog greys the others, nothing greyed can have
  // opened anything: what was acted in last is stale.
  QWidget* stacked = NewestStackedDialog(shown);
  if (stacked != nullptr && (candidate == nullptr || !candidate->isEnabled())) return stacked;
  if (candidate != nullptr) return candidate;
  KitWindow* frame = MainFrame();
  return frame != nullptr && frame != shown && Usable(frame) ? frame : nullptr;
}

void SetTransientOwner(QWidget* shown, QWidget* owner) {
  if (QPointer<QWidget>* slot = OwnerSlot(shown)) *slot = owner;
  shown->winId();  // the window system's window, made now if need be
  QWindow* handle = shown->windowHandle();
  if (handle == nullptr) return;
  QWindow* parent = nullptr;
  if (owner != nullptr) {
    owner->winId();
    parent = owner->windowHandle();
  }
  handle->setTransientParent(parent);
}

void OwnBeforeShow(QWidget* shown) { SetTransientOwner(shown, OwnerForShow(shown)); }

}  // namespace quelmar::kit
