#pragma once
// The 3D layer's state as the renderers read it: the scene, the view, the
// lights, the projection and the viewport, and the camera frame both
// renderers, W3dProjectP and W3dPick map through. Kit-internal; the program
// uses scene3d.h.
#include <array>
#include <cstdint>
#include <vector>

#include "kit/scene3d/scene3d.h"

namespace quelmar::scene3d {

struct Material {
  int rgb = kW3dDefaultColour;
  int width = kW3dDefaultWidth;
};

// A line or a facet: its vertex numbers (1-based) and its material.
struct Primitive {
  std::vector<int> vertices;
  int material = 1;
};

struct Light {
  std::array<float, 3> position{};
  int rgb = 0;
};

struct Scene {
  int maxVertices = kW3dDefaultVertices;
  int maxMaterials = kW3dMaterialLimit;
  int maxLines = kW3dDefaultLines;
  int maxFacets = kW3dDefaultFacets;
  std::vector<std::array<float, 3>> vertices;  // world coordinates
  std::vector<Material> materials;             // [0] unused, 1..maxMaterials
  std::vector<Primitive> lines;
  std::vector<Primitive> facets;
  int current = 1;
};

struct ViewState {
  W3dVector eye{0.0f, -1.0f, 0.0f};
  W3dVector target{0.0f, 0.0f, 0.0f};
  W3dVector up{0.0f, 0.0f, 1.0f};
  bool lightsSet = false;  // until W3dLights, one white light at the eye
  std::vector<Light> lights;
  double half = 1.0;
  int viewportWidth = 1;
  int viewportHeight = 1;
};

const Scene& CurrentScene();
const ViewState& CurrentView();

using Vec3 = std::array<double, 3>;

// The parallel camera for a viewport of width x height pixels. Pixel
// coordinates run from the viewport's top left, y down, continuous (the
// centre of pixel (i, j) is (i + 0.5, j + 0.5)); depth runs from 0 at the
// near plane to 1 at the far plane, both taken from the scene's bounds.
struct Frame {
  bool valid = false;
  int width = 0;
  int height = 0;
  Vec3 eye{};
  Vec3 target{};
  Vec3 right{};
  Vec3 up{};
  Vec3 forward{};  // from the eye towards the target
  double halfWidth = 0.0;
  double halfHeight = 0.0;
  double nearDistance = 0.0;  // along forward from the eye
  double farDistance = 1.0;

  // Fractions of the area, 0..1 from the left and upwards.
  void ToArea(const std::array<float, 3>& p, double& fx, double& fy) const;
  void ToPixel(const std::array<float, 3>& p, double& px, double& py, double& depth) const;
};

// Invalid (nothing can be placed) for an empty viewport, a half-width that
// is not positive, or an eye on the target.
Frame MakeFrame(const Scene& scene, const ViewState& view, int width, int height);

// A facet's normal (Newell's, not normalised; zero for no area) and centroid.
Vec3 FacetNormal(const Scene& scene, const Primitive& facet);
Vec3 FacetCentroid(const Scene& scene, const Primitive& facet);

// The lights that shine now: those W3dLights set, or one white light at the eye.
std::vector<Light> ActiveLights(const ViewState& view);

// A facet's shade, 0xRRGGBB: its material colour times the sum, clamped to
// 1 per channel, of each light's colour times the cosine between the
// facet's normal (turned to face the viewer) and the direction to the light.
std::uint32_t LitFacetColour(const Scene& scene, const ViewState& view, const Frame& frame,
                             const Primitive& facet);

std::uint32_t PixelOfRgb(int rgb);

// The software renderer over a given scene and view (W3dRenderSoftware
// draws the kit's own); the viewport is left alone.
W3dImage RenderSoftware(const Scene& scene, const ViewState& view, int width, int height,
                        int backgroundRgb);

}  // namespace quelmar::scene3d
