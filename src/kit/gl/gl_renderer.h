#pragma once
// Drawing a 3D scene with OpenGL. The CPU places every vertex through the
// same camera frame the software renderer and W3dPick use, so the two
// renderers agree on where things land; the GPU rasterises, tests depth and
// lights each facet in a flat-shading shader. Lines become screen-aligned
// quads of their width (core profiles refuse glLineWidth above 1).
// Kit-internal.
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

#include <memory>
#include <vector>

#include "kit/scene3d/scene_data.h"

namespace quelmar::gl {

// A scene and its view as they were when a render was asked for; a picture
// repaints from it even after another scene replaced the kit's.
struct SceneSnapshot {
  scene3d::Scene scene;
  scene3d::ViewState view;
};

std::shared_ptr<const SceneSnapshot> TakeSnapshot();

// Per vertex: position (NDC), colour, normal facing the viewer, facet
// centre (world) and 1 for lit (facets) or 0 (lines).
struct GlVertex {
  float position[3];
  float colour[3];
  float normal[3];
  float centre[3];
  float lit;
};

struct GlBatch {
  bool valid = false;  // false: the view places nothing, background only
  std::vector<GlVertex> facets;
  std::vector<GlVertex> lines;
  std::vector<scene3d::Light> lights;
};

GlBatch BuildBatch(const SceneSnapshot& s, int width, int height);

// A shader program and buffers of one GL context. Create it with that
// context current; Draw clears the bound framebuffer and draws the batch.
class GlSceneRenderer : protected QOpenGLFunctions {
 public:
  bool Initialise();
  void Draw(const GlBatch& batch, int width, int height, int backgroundRgb);

 private:
  void DrawArray(const std::vector<GlVertex>& vertices);
  QOpenGLShaderProgram program_;
  QOpenGLBuffer buffer_{QOpenGLBuffer::VertexBuffer};
  QOpenGLVertexArrayObject vao_;
  bool ready_ = false;
};

}  // namespace quelmar::gl
