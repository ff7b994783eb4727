#pragma once
// The GL picture: a picture control (keys, wheel, mouse and expose as
// KitPicture reports them) covered, after a W3dRender, by an OpenGL view
// that draws the scene it was handed; drawing into the picture's display
// list afterwards uncovers the list again. Without GL it is a plain
// picture, and W3dRender draws into its display list with the software
// renderer. Kit-internal.
#include <QOpenGLWidget>

#include <memory>

#include "kit/gl/gl_renderer.h"
#include "kit/gui/kit_picture.h"

namespace quelmar::gl {

class GlView : public QOpenGLWidget {
 public:
  explicit GlView(QWidget* parent);
  ~GlView() override;
  void Show(std::shared_ptr<const SceneSnapshot> snapshot);
  bool HasScene() const { return snapshot_ != nullptr; }

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  std::shared_ptr<const SceneSnapshot> snapshot_;
  std::unique_ptr<GlSceneRenderer> renderer_;
  bool failed_ = false;  // the shader could not be built: paint in software
};

class KitGLPicture : public kit::KitPicture {
 public:
  KitGLPicture(kit::KitDialog* dialog, int id, QWidget* parent);
  // Null where GL is missing.
  GlView* View() const { return view_; }
  // Shows the scene through the GL view, over the display list.
  void Render(std::shared_ptr<const SceneSnapshot> snapshot);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  GlView* view_ = nullptr;
};

// Adds a record to the render log.
void LogRender(int renderer, int into, int width, int height);

}  // namespace quelmar::gl
