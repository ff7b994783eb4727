/*
 * Shows a scene snapshot in a picture control through a child OpenGL widget laid over it. Render
 * stores the snapshot and shows the view; Qt calls initializeGL once the context exists, then
 * paintGL for repaints, which builds the triangles anew for the current size. Drawing into the
 * display list hides the view again by way of the repaint callback. If the renderer cannot be set
 * up, the view paints a software image instead.
 */
#include "kit/gl/gl_picture.h"

#include <QPainter>
#include <QResizeEvent>

#include "kit/gl/gl3d.h"
#include "kit/scene3d/scene3d.h"
#include "kit/scene3d/scene_data.h"

namespace quelmar::gl {

namespace {

constexpr int kBackground = 0xFFFFFF;

// Format_RGB32 wants its top byte to be 0xFF, so it is set here whatever the pixel holds.
QImage ImageOf(const W3dImage& image) {
  QImage q(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(q.scanLine(y));
    for (int x = 0; x < image.width; ++x) row[x] = 0xFF000000u | image.At(x, y);
  }
  return q;
}

}  // namespace

GlView::GlView(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setDepthBufferSize(24);
  setFormat(format);
  // The picture underneath takes the mouse, the wheel and the keys.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

GlView::~GlView() {
  // The renderer's buffers belong to this view's context.
  if (context() != nullptr) {
    makeCurrent();
    renderer_.reset();
    doneCurrent();
  }
}

void GlView::Show(std::shared_ptr<const SceneSnapshot> snapshot) {
  snapshot_ = std::move(snapshot);
  update();
}

void GlView::initializeGL() {
  renderer_ = std::make_unique<GlSceneRenderer>();
  failed_ = !renderer_->Initialise();
}

void GlView::paintGL() {
  // Rendering sizes are in device pixels: a view 200 wide at ratio 1.5 is rendered 300 wide. The
  // painter below works in logical units, so rect() fits the software image back to the view.
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(width() * ratio);
  const int h = static_cast<int>(height() * ratio);
  if (failed_ || renderer_ == nullptr) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (snapshot_ == nullptr) return;
    // The same picture without the shader: the software renderer.
    LogRender(kW3dRendererSoftware, kW3dIntoPicture, w, h);
    painter.drawImage(rect(), ImageOf(scene3d::RenderSoftware(snapshot_->scene, snapshot_->view, w,
                                                              h, kBackground)));
    return;
  }
  if (snapshot_ == nullptr) {
    renderer_->Draw(GlBatch{}, w, h, kBackground);
    return;
  }
  renderer_->Draw(BuildBatch(*snapshot_, w, h), w, h, kBackground);
  LogRender(kW3dRendererGl, kW3dIntoPicture, w, h);
}

KitGLPicture::KitGLPicture(kit::KitDialog* dialog, int id, QWidget* parent)
    : KitPicture(dialog, id, parent) {
  // view_ stays null here, which sends W3dRender to the display list instead.
  if (!W3dGlAvailable()) return;
  view_ = new GlView(this);
  view_->setGeometry(rect());
  view_->hide();
  // Whatever is drawn into the picture's display list after a render is
  // newer than the GL view: the view steps aside and the list shows.
  QPointer<KitGLPicture> self(this);
  GraphicsSurface surface;
  // The QPointer turns null once the widget is destroyed, so a late callback reports 0 by 0 or
  // does nothing instead of reaching a dead widget.
  surface.size = [self](int& w, int& h) {
    w = self.isNull() ? 0 : self->width();
    h = self.isNull() ? 0 : self->height();
  };
  surface.repaint = [self] {
    if (self.isNull()) return;
    if (self->view_ != nullptr) self->view_->hide();
    self->update();
  };
  kit::HostGraphicsTarget(kTargetPicture, dialog != nullptr ? dialog->id : 0, id,
                          static_cast<kit::KitPicture*>(this), std::move(surface));
}

void KitGLPicture::Render(std::shared_ptr<const SceneSnapshot> snapshot) {
  if (view_ == nullptr) return;
  view_->Show(std::move(snapshot));
  view_->show();
}

void KitGLPicture::resizeEvent(QResizeEvent* event) {
  KitPicture::resizeEvent(event);
  // No layout manages the view, so it is resized by hand to keep covering the picture.
  if (view_ != nullptr) view_->setGeometry(rect());
}

}  // namespace quelmar::gl
