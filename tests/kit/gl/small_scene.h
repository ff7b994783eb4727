#pragma once
// The scene both renderers are checked on: a red square facing the viewer
// over the centre of a 200 x 100 picture (pixels 75..124 across, 25..74
// down), a blue line 3 pixels wide through the centres of rows 19..21 above
// it, a white background; the program's seven grey lights.
#include <cstdint>
#include <cstdlib>

#include "kit/scene3d/scene3d.h"

namespace quelmar::testing3d {

inline constexpr int kRed = 255;
inline constexpr int kBlue = 255 * 65536;
inline constexpr std::uint32_t kWhitePixel = 0xFFFFFFu;
inline constexpr std::uint32_t kBluePixel = 0x0000FFu;
// Two of the seven lights face the square: 2 x 80 of 255 in red.
inline constexpr std::uint32_t kLitRedPixel = 0xA00000u;

inline void BuildSmallScene() {
  W3dNewScene();
  W3dMaterial(1, kRed, 1);
  W3dMaterial(2, kBlue, 3);
  W3dMaterialN(1);
  const float sx[] = {-0.5f, 0.5f, 0.5f, -0.5f};
  const float sy[] = {0.0f, 0.0f, 0.0f, 0.0f};
  const float sz[] = {-0.5f, -0.5f, 0.5f, 0.5f};
  W3dVertices(sx, sy, sz, 4);
  const int square[] = {1, 2, 3, 4};
  W3dFacet(square, 4);
  W3dMaterialN(2);
  const float lx[] = {-1.8f, 1.8f};
  const float ly[] = {-1.0f, -1.0f};
  const float lz[] = {0.59f, 0.59f};
  W3dVertices(lx, ly, lz, 2);
  const int line[] = {5, 6};
  W3dLine(line, 2);

  W3dView({0.0f, -10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  const float d = 20.0f;
  const float xs[] = {0, 0, -d, d, 0, 0, 0};
  const float ys[] = {0, 0, 0, 0, d, -d, -10.0f};
  const float zs[] = {d, -d, 0, 0, 0, 0, 0};
  const int grey = 80 + 256 * 80 + 65536 * 80;
  const int rgbs[] = {grey, grey, grey, grey, grey, grey, grey};
  W3dLights(xs, ys, zs, rgbs, 7);
  W3dProjection(0, 2.0);
}

inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 2) {
  for (int shift : {0, 8, 16}) {
    const int ca = static_cast<int>((a >> shift) & 255u);
    const int cb = static_cast<int>((b >> shift) & 255u);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

// Pixels of `reference` whose 3 x 3 neighbourhood is one colour, where the
// other image differs by more than the tolerance: 0 when the two agree away
// from edges.
template <typename ImageA, typename ImageB>
int DisagreementsAwayFromEdges(const ImageA& reference, const ImageB& other) {
  int bad = 0;
  for (int y = 1; y + 1 < reference.height; ++y) {
    for (int x = 1; x + 1 < reference.width; ++x) {
      const std::uint32_t c = reference.At(x, y);
      bool uniform = true;
      for (int dy = -1; dy <= 1 && uniform; ++dy)
        for (int dx = -1; dx <= 1 && uniform; ++dx) uniform = reference.At(x + dx, y + dy) == c;
      if (uniform && !Near(c, other.At(x, y))) ++bad;
    }
  }
  return bad;
}

}  // namespace quelmar::testing3d
