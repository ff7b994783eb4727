/*
 * Turns a scene snapshot into triangles on the CPU and draws them with one shader program.
 * BuildBatch projects the vertices to pixels, fans facets into triangles, widens line segments
 * into quads and converts the result to clip coordinates, so the vertex shader passes positions
 * through unchanged. Initialise has to succeed before Draw shows more than the background, and
 * both need the renderer's context current. Draw clears, uploads the lights, then sends facets
 * before lines through the same buffer, with only the facets pushed back in depth.
 */
#include "kit/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

namespace quelmar::gl {

namespace {

// Facets are pushed back by twice their depth slope plus four depth units,
// as the software renderer pushes them, so lines on them show.
constexpr float kOffsetFactor = 2.0f;
constexpr float kOffsetUnits = 4.0f;
// Has to match the array sizes and the loop bound written as 7 in the fragment shader.
constexpr int kMaxLights = 7;

const char* kVertexShader = R"(
attribute vec3 position;
attribute vec3 colour;
attribute vec3 normal;
attribute vec3 centre;
attribute float lit;
varying vec3 vColour;
varying vec3 vNormal;
varying vec3 vCentre;
varying float vLit;
void main() {
  vColour = colour;
  vNormal = normal;
  vCentre = centre;
  vLit = lit;
  gl_Position = vec4(position, 1.0);
}
)";

// Every vertex of a facet carries the facet's normal and centre, so the
// shade is the same across it: flat shading.
const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform int lightCount;
uniform vec3 lightPosition[7];
uniform vec3 lightColour[7];
varying vec3 vColour;
varying vec3 vNormal;
varying vec3 vCentre;
varying float vLit;
void main() {
  if (vLit < 0.5) {
    gl_FragColor = vec4(vColour, 1.0);
    return;
  }
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 7; ++i) {
    if (i >= lightCount) break;
    vec3 d = lightPosition[i] - vCentre;
    float len = length(d);
    if (len > 0.0) sum += max(dot(vNormal, d) / len, 0.0) * lightColour[i];
  }
  gl_FragColor = vec4(vColour * min(sum, vec3(1.0)), 1.0);
}
)";

// Red sits in the lowest byte: 255 gives (1, 0, 0).
void SetColour(float out[3], int rgb) {
  out[0] = static_cast<float>(rgb & 255) / 255.0f;
  out[1] = static_cast<float>((rgb >> 8) & 255) / 255.0f;
  out[2] = static_cast<float>((rgb >> 16) & 255) / 255.0f;
}

struct Placed {
  double x = 0.0;  // pixels from the left
  double y = 0.0;  // pixels from the top
  double z = 0.0;  // 0 near .. 1 far
};

// Pixel y runs down and clip y runs up, hence the flip. In a 200 by 100 view, pixel (50, 25) at
// depth 0.5 becomes (-0.5, 0.5, 0).
GlVertex AtPixel(const Placed& p, int width, int height) {
  GlVertex v{};
  v.position[0] = static_cast<float>(p.x / width * 2.0 - 1.0);
  v.position[1] = static_cast<float>(1.0 - p.y / height * 2.0);
  v.position[2] = static_cast<float>(p.z * 2.0 - 1.0);
  return v;
}

}  // namespace

std::shared_ptr<const SceneSnapshot> TakeSnapshot() {
  auto s = std::make_shared<SceneSnapshot>();
  s->scene = scene3d::CurrentScene();
  s->view = scene3d::CurrentView();
  return s;
}

GlBatch BuildBatch(const SceneSnapshot& s, int width, int height) {
  GlBatch batch;
  const scene3d::Frame f = scene3d::MakeFrame(s.scene, s.view, width, height);
  if (!f.valid) return batch;
  batch.valid = true;
  batch.lights = scene3d::ActiveLights(s.view);
  if (batch.lights.size() > kMaxLights) batch.lights.resize(kMaxLights);

  std::vector<Placed> placed(s.scene.vertices.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    f.ToPixel(s.scene.vertices[i], placed[i].x, placed[i].y, placed[i].z);
  }
  // Vertex numbers in a primitive count from 1, while material numbers index from 0.
  auto at = [&placed](int vertex) { return placed[static_cast<std::size_t>(vertex - 1)]; };

  for (const scene3d::Primitive& facet : s.scene.facets) {
    scene3d::Vec3 n = scene3d::FacetNormal(s.scene, facet);
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A normal of zero length cannot be scaled to unit length; the negated comparison also drops
    // NaN, and isfinite drops infinity.
    if (!(len > 0.0) || !std::isfinite(len)) continue;
    const double facing = n[0] * f.forward[0] + n[1] * f.forward[1] + n[2] * f.forward[2];
    // A normal pointing along the view direction is turned round, so a facet is lit on whichever
    // side the viewer sees. One of length 2 pointing away gets k = -0.5, which also brings it to
    // unit length.
    const double k = (facing > 0.0 ? -1.0 : 1.0) / len;
    const scene3d::Vec3 c = scene3d::FacetCentroid(s.scene, facet);
    const int rgb = s.scene.materials[static_cast<std::size_t>(facet.material)].rgb;
    // A fan around corner 0: five corners give the triangles 0-1-2, 0-2-3 and 0-3-4, and fewer
    // than three give none.
    for (std::size_t j = 1; j + 1 < facet.vertices.size(); ++j) {
      for (int corner : {facet.vertices[0], facet.vertices[j], facet.vertices[j + 1]}) {
        GlVertex v = AtPixel(at(corner), width, height);
        SetColour(v.colour, rgb);
        for (int a = 0; a < 3; ++a) {
          v.normal[a] = static_cast<float>(n[a] * k);
          v.centre[a] = static_cast<float>(c[a]);
        }
        v.lit = 1.0f;
        batch.facets.push_back(v);
      }
    }
  }

  for (const scene3d::Primitive& line : s.scene.lines) {
    const scene3d::Material& m = s.scene.materials[static_cast<std::size_t>(line.material)];
    const double half = 0.5 * m.width;
    for (std::size_t j = 0; j + 1 < line.vertices.size(); ++j) {
      const Placed p = at(line.vertices[j]);
      const Placed q = at(line.vertices[j + 1]);
      // A segment to a vertex that is not finite is drawn nowhere.
      if (!std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z)) continue;
      const double dx = q.x - p.x;
      const double dy = q.y - p.y;
      const double length = std::hypot(dx, dy);
      // Across the segment by half the width; a segment of no length is a dot.
      double nx = 0.0, ny = half, ex = half, ey = 0.0;
      // With width 4, a level segment gets a quad 4 pixels high that stops at its end points. At
      // or below the threshold the start values stay, which avoids the division, and ex = 2
      // spreads the corners into a 4 by 4 square.
      if (length > 1e-9) {
        nx = -dy / length * half;
        ny = dx / length * half;
        ex = 0.0;
      }
      const Placed a{p.x + nx - ex, p.y + ny - ey, p.z};
      const Placed b{p.x - nx - ex, p.y - ny - ey, p.z};
      const Placed c{q.x - nx + ex, q.y - ny + ey, q.z};
      const Placed d{q.x + nx + ex, q.y + ny + ey, q.z};
      for (const Placed& corner : {a, b, c, a, c, d}) {
        GlVertex v = AtPixel(corner, width, height);
        SetColour(v.colour, m.rgb);
        // normal and centre stay zero, since the shader returns the plain colour before it reads
        // them.
        v.lit = 0.0f;
        batch.lines.push_back(v);
      }
    }
  }
  return batch;
}

bool GlSceneRenderer::Initialise() {
  initializeOpenGLFunctions();
  if (!program_.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
      !program_.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader)) {
    return false;
  }
  // Locations take effect only at the next link, so they are bound before it; the numbers are the
  // ones DrawArray uses.
  program_.bindAttributeLocation("position", 0);
  program_.bindAttributeLocation("colour", 1);
  program_.bindAttributeLocation("normal", 2);
  program_.bindAttributeLocation("centre", 3);
  program_.bindAttributeLocation("lit", 4);
  if (!program_.link()) return false;
  vao_.create();
  if (!buffer_.create()) return false;
  ready_ = true;
  return true;
}

void GlSceneRenderer::DrawArray(const std::vector<GlVertex>& vertices) {
  if (vertices.empty()) return;
  buffer_.bind();
  buffer_.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(GlVertex)));
  const int stride = static_cast<int>(sizeof(GlVertex));
  program_.enableAttributeArray(0);
  program_.enableAttributeArray(1);
  program_.enableAttributeArray(2);
  program_.enableAttributeArray(3);
  program_.enableAttributeArray(4);
  program_.setAttributeBuffer(0, GL_FLOAT, offsetof(GlVertex, position), 3, stride);
  program_.setAttributeBuffer(1, GL_FLOAT, offsetof(GlVertex, colour), 3, stride);
  program_.setAttributeBuffer(2, GL_FLOAT, offsetof(GlVertex, normal), 3, stride);
  program_.setAttributeBuffer(3, GL_FLOAT, offsetof(GlVertex, centre), 3, stride);
  program_.setAttributeBuffer(4, GL_FLOAT, offsetof(GlVertex, lit), 1, stride);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  buffer_.release();
}

void GlSceneRenderer::Draw(const GlBatch& batch, int width, int height, int backgroundRgb) {
  glViewport(0, 0, width, height);
  glClearColor(static_cast<float>(backgroundRgb & 255) / 255.0f,
               static_cast<float>((backgroundRgb >> 8) & 255) / 255.0f,
               static_cast<float>((backgroundRgb >> 16) & 255) / 255.0f, 1.0f);
  glClearDepthf(1.0f);
  // glClear obeys the depth mask, so with writes left off the old depths would survive and could
  // hide new facets.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready_ || !batch.valid) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Facets show from both sides, so either winding has to be drawn.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.bind();
  QOpenGLVertexArrayObject::Binder binder(&vao_);
  // BuildBatch cuts the list to kMaxLights; a longer one would run past the two arrays below.
  const int n = static_cast<int>(batch.lights.size());
  GLfloat positions[kMaxLights * 3] = {};
  GLfloat colours[kMaxLights * 3] = {};
  for (int i = 0; i < n; ++i) {
    for (int a = 0; a < 3; ++a) positions[i * 3 + a] = batch.lights[i].position[a];
    SetColour(colours + i * 3, batch.lights[i].rgb);
  }
  program_.setUniformValue("lightCount", n);
  program_.setUniformValueArray("lightPosition", positions, kMaxLights, 3);
  program_.setUniformValueArray("lightColour", colours, kMaxLights, 3);

  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kOffsetFactor, kOffsetUnits);
  DrawArray(batch.facets);
  // Lines are filled triangles too, so the offset has to be off before they are drawn, or they
  // would be pushed back along with the facets they lie on.
  glDisable(GL_POLYGON_OFFSET_FILL);
  DrawArray(batch.lines);
  program_.release();
  glDisable(GL_DEPTH_TEST);
}

}  // namespace quelmar::gl
