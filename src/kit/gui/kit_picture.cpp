/*
 * Turns Qt's paint, show, resize, mouse, wheel and key events on a drawing area into kit events
 * and repaints of a graphics target. The constructor registers the widget as host of its target
 * and the destructor withdraws it under the same key, so the id must not change in between. The
 * event handlers check that the dialog still exists and is not unloaded, then fill a WindowMessage
 * and pass it to Raise. Mouse and wheel handlers share MouseMessage, which gives one point in
 * dialog pixels, picture pixels and graphics units.
 */
#include "kit/gui/kit_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "kit/graphics/qt_replay.h"
#include "kit/gui/event_loop.h"

namespace quelmar::kit {

int KitKeyCode(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    default: break;
  }
  QString text = event->text();
  if (text.size() == 1) {
    std::string byte = FromQ(text);
    // The cast to unsigned keeps codes above 127 positive: é is the Windows-1252 byte 0xE9 and
    // gives 233, where a signed char would give -23 and fail the test below. Control characters
    // and 127 give 0.
    unsigned char c = byte.empty() ? 0 : static_cast<unsigned char>(byte[0]);
    if (c >= 32 && c != 127) return c;
  }
  return 0;
}

KitPicture::KitPicture(KitDialog* dialog, int id, QWidget* parent)
    : QWidget(parent), id(id), dialog(dialog), owner_(dialog != nullptr ? dialog->id : 0) {
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The callbacks hold a guarded pointer, so one called after the widget is gone gives a size of 0
  // by 0 instead of reading freed memory.
  QPointer<KitPicture> self(this);
  GraphicsSurface surface;
  surface.size = [self](int& w, int& h) {
    w = self.isNull() ? 0 : self->width();
    h = self.isNull() ? 0 : self->height();
  };
  surface.repaint = [self] {
    if (!self.isNull()) self->update();
  };
  HostGraphicsTarget(kTargetPicture, owner_, id, this, std::move(surface));
}

KitPicture::~KitPicture() { UnhostGraphicsTarget(kTargetPicture, owner_, id, this); }

void KitPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (painter) {
    p.fillRect(rect(), Qt::white);
    painter(p);
    return;
  }
  PaintGraphicsTarget(p, kTargetPicture, owner_, id, width(), height());
}

void KitPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows come from the window system, as when a minimised window is restored; just
  // the shows the program makes raise the event.
  if (event->spontaneous() || dialog == nullptr || dialog->unloaded) return;
  WindowMessage m;
  m.win = dialog->id;
  m.value4 = id;
  Raise(7, m);
}

void KitPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A size taken while hidden is not stored, so lastSize_ holds the last size reported.
  if (!isVisible() || size() == lastSize_ || dialog == nullptr || dialog->unloaded) return;
  lastSize_ = size();
  WindowMessage m;
  m.win = dialog->id;
  m.value4 = id;
  m.x = width();
  m.y = height();
  Raise(8, m);
}

WindowMessage KitPicture::MouseMessage(const QPointF& pos) const {
  WindowMessage m;
  m.win = dialog != nullptr ? dialog->id : 0;
  m.value4 = id;
  int px = static_cast<int>(pos.x());
  int py = static_cast<int>(pos.y());
  QPoint inDialog = dialog != nullptr ? mapTo(dialog.data(), QPoint(px, py)) : QPoint(px, py);
  m.x = inDialog.x();
  m.y = inDialog.y();
  m.px = px;
  m.py = py;
  float gx = 0.0f, gy = 0.0f;
  if (toUser) {
    toUser(px, py, gx, gy);
  } else if (!GraphicsPixelToUser(kTargetPicture, owner_, id, px, py, gx, gy)) {
    // The fallback runs upwards: in a picture 200 by 100, pixel (50, 25) gives gx 0.25 and gy
    // 0.75. A zero width or height gives 0 rather than a division by zero.
    gx = width() > 0 ? static_cast<float>(pos.x() / width()) : 0.0f;
    gy = height() > 0 ? static_cast<float>(1.0 - pos.y() / height()) : 0.0f;
  }
  m.gx = gx;
  m.gy = gy;
  return m;
}

namespace {
int ButtonNumber(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    default: return 0;
  }
}
}  // namespace

void KitPicture::mousePressEvent(QMouseEvent* event) {
  int b = ButtonNumber(event->button());
  if (b == 0 || dialog == nullptr || dialog->unloaded) return;
  WindowMessage m = MouseMessage(event->position());
  m.value1 = b;
  Raise(4, m);
}

void KitPicture::mouseReleaseEvent(QMouseEvent* event) {
  int b = ButtonNumber(event->button());
  if (b == 0 || dialog == nullptr || dialog->unloaded) return;
  WindowMessage m = MouseMessage(event->position());
  m.value1 = b;
  Raise(5, m);
}

void KitPicture::mouseMoveEvent(QMouseEvent* event) {
  if (dialog == nullptr || dialog->unloaded) return;
  WindowMessage m = MouseMessage(event->position());
  int bits = 0;
  if (event->modifiers() & Qt::ControlModifier) bits |= 1;
  if (event->modifiers() & Qt::ShiftModifier) bits |= 2;
  if (event->buttons() & Qt::LeftButton) bits |= 4;
  if (event->buttons() & Qt::MiddleButton) bits |= 8;
  if (event->buttons() & Qt::RightButton) bits |= 16;
  m.value2 = bits;
  Raise(6, m);
}

void KitPicture::wheelEvent(QWheelEvent* event) {
  if (dialog == nullptr || dialog->unloaded || event->angleDelta().y() == 0) return;
  WindowMessage m = MouseMessage(event->position());
  m.value1 = event->angleDelta().y() > 0 ? 4 : 5;  // away from the user, towards
  Raise(4, m);
}

void KitPicture::keyPressEvent(QKeyEvent* event) {
  int code = KitKeyCode(event);
  if (code == 0 || dialog == nullptr || dialog->unloaded) {
    QWidget::keyPressEvent(event);
    return;
  }
  WindowMessage m;
  m.win = dialog->id;
  m.value1 = code;
  Raise(1, m);
}

}  // namespace quelmar::kit
