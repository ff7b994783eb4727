/*
 * Adds vertices, lines and facets to the kit's current scene and returns the kit's numbers for
 * them. Each adder reads a count straight after its own addition, except the vertex list, which
 * reads it before; nothing else may add to the scene in between.
 */
#include "views/3d/scene_building.h"

#include <array>
#include <vector>

#include "kit/scene3d/scene3d.h"

namespace quelmar {

int SceneVertexCount() { return W3dCount(kW3dCountVertices); }
int SceneLineCount() { return W3dCount(kW3dCountLines); }
int SceneFacetCount() { return W3dCount(kW3dCountFacets); }

int AddVertex3d(Point3f p) {
  const std::array<float, 1> x{p.X}, y{p.Y}, z{p.Z};
  W3dVertices(std::span<const float>(x), std::span<const float>(y), std::span<const float>(z), 1);
  return SceneVertexCount();
}

int AddVertices3d(std::span<const float> x, std::span<const float> y, std::span<const float> z) {
  // With 12 vertices present, 5 more take 13 to 17, and 13 is returned.
  const int first = SceneVertexCount() + 1;
  W3dVertices(x, y, z, static_cast<int>(x.size()));
  return first;
}

int AddLine3d(std::span<const int> vertices) {
  W3dLine(vertices, static_cast<int>(vertices.size()));
  return SceneLineCount();
}

int AddLine3d(std::initializer_list<int> vertices) {
  const std::vector<int> list(vertices);
  return AddLine3d(std::span<const int>(list));
}

int AddFacet3d(std::initializer_list<int> vertices) {
  const std::vector<int> list(vertices);
  W3dFacet(list, static_cast<int>(list.size()));
  return SceneFacetCount();
}

}  // namespace quelmar
