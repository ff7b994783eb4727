#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <cmath>
#include <memory>

#include "kit/base/kit_error.h"
#include "kit/gl/gl3d.h"
#include "kit/gl/gl_picture.h"
#include "kit/graphics/graphics_world.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/picture_classes.h"
#include "kit/scene3d/scene3d.h"
#include "kit/scene3d/scene_data.h"

namespace quelmar {

namespace gl {
namespace {

constexpr int kBackground = 0xFFFFFF;

// Templates naming KitGLPicture get the GL picture wherever this library is
// linked in (the routines below are what pulls it in).
const bool kGlPictureRegistered = [] {
  kit::RegisterPictureClass(QStringLiteral("KitGLPicture"),
                            [](kit::KitDialog* d, int id, QWidget* parent) -> kit::KitPicture* {
                              return new KitGLPicture(d, id, parent);
                            });
  return true;
}();

std::vector<W3dRenderRecord>& Log() {
  static std::vector<W3dRenderRecord> log;
  return log;
}

// The context W3dShow renders in, on a surface of its own. Made once and
// kept for the life of the process.
struct OffscreenGl {
  QOffscreenSurface* surface = nullptr;
  QOpenGLContext* context = nullptr;
  GlSceneRenderer* renderer = nullptr;
  bool ok = false;
};

OffscreenGl& Offscreen() {
  static OffscreenGl gl = [] {
    OffscreenGl g;
    if (qGuiApp == nullptr) return g;
    // Platforms without a display (the headless tests') take the software
    // renderer, whatever GL the machine could offer.
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal")) return g;
    g.context = new QOpenGLContext;
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    g.context->setFormat(format);
    if (!g.context->create()) return g;
    g.surface = new QOffscreenSurface;
    g.surface->setFormat(g.context->format());
    g.surface->create();
    if (!g.surface->isValid() || !g.context->makeCurrent(g.surface)) return g;
    g.renderer = new GlSceneRenderer;
    g.ok = g.renderer->Initialise();
    g.context->doneCurrent();
    return g;
  }();
  return gl;
}

// Renders the kit's scene at width x height through a framebuffer object;
// false when GL cannot.
bool RenderOffscreen(int width, int height, W3dImage& out) {
  OffscreenGl& g = Offscreen();
  if (!g.ok || !g.context->makeCurrent(g.surface)) return false;
  bool done = false;
  {
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::Depth);
    QOpenGLFramebufferObject fbo(width, height, format);
    if (fbo.isValid() && fbo.bind()) {
      const std::shared_ptr<const SceneSnapshot> snapshot = TakeSnapshot();
      g.renderer->Draw(BuildBatch(*snapshot, width, height), width, height, kBackground);
      fbo.release();
      const QImage image = fbo.toImage().convertToFormat(QImage::Format_RGB32);
      out.width = image.width();
      out.height = image.height();
      out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
      for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < out.width; ++x) {
          out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                     static_cast<std::size_t>(x)] = row[x] & 0xFFFFFFu;
        }
      }
      done = true;
    }
  }
  g.context->doneCurrent();
  return done;
}

// The scene's image at width x height, by GL when it can; logged.
W3dImage RenderImage(int width, int height, int into) {
  W3dViewport(width, height);
  W3dImage image;
  if (W3dGlAvailable() && RenderOffscreen(width, height, image)) {
    LogRender(kW3dRendererGl, into, width, height);
    return image;
  }
  LogRender(kW3dRendererSoftware, into, width, height);
  return W3dRenderSoftware(width, height, kBackground);
}

// Puts the image over the device rectangle (fractions, y up) of a target's
// output, hiding what was drawn there before.
void PlaceImage(graphics::Target& t, const W3dImage& image, double x1, double y1, double x2,
                double y2) {
  auto raster = std::make_shared<RasterImage>(image.width, image.height);
  raster->pixels = image.pixels;
  DisplayList& list = graphics::OutputList(t);
  graphics::DropInside(list, x1, y1, x2, y2);
  GrPrimitive p;
  p.kind = GrKind::kImage;
  p.device = {{x1, y2}, {x2, y1}};
  p.user = {graphics::FromDevice(t.state, p.device[0]), graphics::FromDevice(t.state, p.device[1])};
  p.image = std::move(raster);
  graphics::Emit(t, std::move(p));
}

struct GlTarget {
  int dialog = 0;
  int picture = 0;
};

GlTarget& Selected() {
  static GlTarget target;
  return target;
}

}  // namespace

void LogRender(int renderer, int into, int width, int height) {
  Log().push_back({renderer, into, width, height});
}

}  // namespace gl

bool W3dGlAvailable() { return gl::Offscreen().ok; }

const std::vector<W3dRenderRecord>& W3dRenderLog() { return gl::Log(); }
void W3dClearRenderLog() { gl::Log().clear(); }

void WglSelect(int kind, int picture) {
  if (kind != 3) {
    RecordKitError(kErr3dArgument);
    return;
  }
  kit::KitDialog* dialog = nullptr;
  kit::Control* c = kit::CurrentControl(picture, &dialog);
  if (c == nullptr) return;  // the kit recorded why
  if (c->kind != kit::CtlKind::kPicture) {
    RecordKitError(kErr3dArgument);
    return;
  }
  gl::Selected() = {dialog->id, picture};
}

void W3dRender(int /*mode*/) {
  const gl::GlTarget target = gl::Selected();
  kit::KitDialog* dialog = kit::FindDialog(target.dialog);
  const kit::Control* control = nullptr;
  if (dialog != nullptr && !dialog->unloaded) {
    auto it = dialog->controls.find(target.picture);
    if (it != dialog->controls.end() && it->second.widget != nullptr) control = &it->second;
  }
  if (control == nullptr) {
    RecordKitError(kErr3dNoGl);
    return;
  }
  QWidget* widget = control->widget;
  const int w = widget->width();
  const int h = widget->height();
  auto* glPicture = dynamic_cast<gl::KitGLPicture*>(widget);
  if (glPicture != nullptr && glPicture->View() != nullptr) {
    W3dViewport(w, h);
    glPicture->Render(gl::TakeSnapshot());
    return;
  }
  // A plain picture, or no GL: the software image in the picture's list.
  W3dViewport(w, h);
  gl::LogRender(kW3dRendererSoftware, kW3dIntoPicture, w, h);
  const W3dImage image = W3dRenderSoftware(w, h, gl::kBackground);
  graphics::Target& t = graphics::TargetFor({kTargetPicture, target.dialog, target.picture});
  gl::PlaceImage(t, image, 0.0, 0.0, 1.0, 1.0);
}

void W3dShow(int option) { W3dShow(option, 4); }

void W3dShow(int /*option*/, int /*mode*/) {
  graphics::Target& t = graphics::Current();
  int w = 0;
  int h = 0;
  graphics::DeviceSize(t, w, h);
  const graphics::DrawState& s = t.state;
  const double x1 = std::min(s.ax1, s.ax2);
  const double x2 = std::max(s.ax1, s.ax2);
  const double y1 = std::min(s.ay1, s.ay2);
  const double y2 = std::max(s.ay1, s.ay2);
  const int aw = static_cast<int>(std::lround((x2 - x1) * w));
  const int ah = static_cast<int>(std::lround((y2 - y1) * h));
  if (aw <= 0 || ah <= 0) {
    RecordKitError(graphics::kErrNoTarget);
    return;
  }
  const W3dImage image = gl::RenderImage(aw, ah, kW3dIntoTarget);
  gl::PlaceImage(t, image, x1, y1, x2, y2);
}

}  // namespace quelmar
