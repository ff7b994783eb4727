// How the kit's widgets host targets: the current window and dialog decide
// which target IGrSelect means, surfaces are asked to repaint, a widget
// paints by replaying the list, and unregistering forgets the target.
#include <QImage>
#include <QPainter>

#include "kit/graphics/graphics_test_support.h"
#include "kit/graphics/qt_replay.h"

namespace quelmar::testing {
namespace {

using TargetHosting = GraphicsTest;

TEST_F(TargetHosting, SelectionFollowsTheCurrentWindowAndDialog) {
  int window = 2, dialog = 185;
  SetGraphicsContext([&] { return window; }, [&] { return dialog; });
  IGrSelect(kTargetWindow);
  IGrJoin(0, 0, 1, 1);
  IGrSelect(kTargetPicture, 1030);
  IGrJoin(0, 0, 1, 1);
  IGrJoin(0, 1, 1, 0);
  window = 0;
  IGrSelect(kTargetWindow);
  EXPECT_TRUE(CurrentDisplayList().items.empty());
  ASSERT_NE(GraphicsDisplayList(kTargetWindow, 2, 0), nullptr);
  EXPECT_EQ(GraphicsDisplayList(kTargetWindow, 2, 0)->items.size(), 1u);
  ASSERT_NE(GraphicsDisplayList(kTargetPicture, 185, 1030), nullptr);
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, 185, 1030)->items.size(), 2u);
}

TEST_F(TargetHosting, SurfacesRepaintOnDrawingAndForgetOnUnregister) {
  int repaints = 0;
  RegisterGraphicsTarget(kTargetPicture, 0, 1746,
                         {[](int& w, int& h) {
                            w = 100;
                            h = 50;
                          },
                          [&] { ++repaints; }});
  IGrSelect(kTargetPicture, 1746);
  IGrJoin(0, 0, 1, 1);
  IGrRectangle(0.1, 0.1, 0.2, 0.2);
  EXPECT_EQ(repaints, 2);
  UnregisterGraphicsTarget(kTargetPicture, 0, 1746);
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, 0, 1746), nullptr);
  IGrJoin(0, 0, 1, 1);  // nothing selected now: the current window's area
  EXPECT_EQ(repaints, 2);
  EXPECT_NE(GraphicsDisplayList(kTargetWindow, 0, 0), nullptr);
}

TEST_F(TargetHosting, AWidgetPaintsByReplayingTheList) {
  UsePicture(1221, 100, 50);
  IGrArea(0.0, 0.0, 0.5, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(255, 0, 0));
  IGrFillPattern(4);
  IGrRectangle(0, 0, 1, 1);

  QImage widget(100, 50, QImage::Format_RGB32);
  widget.fill(Qt::black);
  QPainter painter(&widget);
  EXPECT_TRUE(PaintGraphicsTarget(painter, kTargetPicture, 0, 1221, 100, 50));
  painter.end();
  EXPECT_EQ(widget.pixel(25, 25) & 0xFFFFFFu, 0xFF0000u);  // the left half red
  EXPECT_EQ(widget.pixel(75, 25) & 0xFFFFFFu, 0xFFFFFFu);  // the rest white

  QImage other(10, 10, QImage::Format_RGB32);
  other.fill(Qt::black);
  QPainter p2(&other);
  EXPECT_FALSE(PaintGraphicsTarget(p2, kTargetPicture, 0, 999, 10, 10));  // never drawn on
  p2.end();
  EXPECT_EQ(other.pixel(5, 5) & 0xFFFFFFu, 0xFFFFFFu);
}

}  // namespace
}  // namespace quelmar::testing
