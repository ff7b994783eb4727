#pragma once
// The picture control: an area that graphics draw into. The kit raises
// expose, resize, mouse and key events for it. It hosts the graphics target
// (3, its dialog, its id): it paints that target's display list and reports
// mouse positions in the units last set on it (0..1 across and 0..1
// upwards before anything was drawn). `painter` and `toUser`, when set,
// replace the painting and the mapping.
#include <QWidget>

#include <functional>

#include "kit/gui/kit_internal.h"

namespace quelmar::kit {

class KitPicture : public QWidget {
 public:
  KitPicture(KitDialog* dialog, int id, QWidget* parent);
  ~KitPicture() override;

  int id;
  QPointer<KitDialog> dialog;
  std::function<void(QPainter&)> painter;
  std::function<void(int px, int py, float& gx, float& gy)> toUser;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WindowMessage MouseMessage(const QPointF& pos) const;
  QSize lastSize_;
  int owner_ = 0;  // the dialog id, kept for the destructor
};

// The kit key code of a Qt key event, 0 when it has none.
int KitKeyCode(QKeyEvent* event);

}  // namespace quelmar::kit
