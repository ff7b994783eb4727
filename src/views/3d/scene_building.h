#pragma once
// Adding to the kit's current scene while learning the numbers of what was
// added: the kit numbers vertices, lines and facets from 1 in the order they
// come, and its counts say which number the last one got.
#include <initializer_list>
#include <span>

namespace quelmar {

struct Point3f {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
};

// Each returns the number of what it added (of the first vertex for a list).
int AddVertex3d(Point3f p);
int AddVertices3d(std::span<const float> x, std::span<const float> y, std::span<const float> z);
int AddLine3d(std::initializer_list<int> vertices);
int AddLine3d(std::span<const int> vertices);
int AddFacet3d(std::initializer_list<int> vertices);

int SceneVertexCount();
int SceneLineCount();
int SceneFacetCount();

// A packed colour r + 256 g + 65536 b.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace quelmar
