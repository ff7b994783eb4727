#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/scene3d/scene3d.h"

namespace quelmar {
namespace {

constexpr int KitRgbForTest(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// A front view along +y of a 200 x 100 viewport, 2 either side of the
// target: one unit is 50 pixels, and the area's height spans -1..1.
void FrontView(float eyeY = -10.0f) {
  W3dView({0.0f, eyeY, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  W3dProjection(0, 2.0);
  W3dViewport(200, 100);
}

int AddVertex(float x, float y, float z) {
  const float xs[] = {x};
  const float ys[] = {y};
  const float zs[] = {z};
  W3dVertices(xs, ys, zs, 1);
  return W3dCount(kW3dCountVertices);
}

// A square facet in the plane y = `y`, x and z spanning lo..hi.
int AddSquareAtY(float y, float lo, float hi) {
  const float xs[] = {lo, hi, hi, lo};
  const float ys[] = {y, y, y, y};
  const float zs[] = {lo, lo, hi, hi};
  const int first = W3dCount(kW3dCountVertices) + 1;
  W3dVertices(xs, ys, zs, 4);
  const int list[] = {first, first + 1, first + 2, first + 3};
  W3dFacet(list, 4);
  return W3dCount(kW3dCountFacets);
}

class ViewAndPick : public ::testing::Test {
 protected:
  void SetUp() override {
    W3dNewScene();
    // One white light at the front eye.
    const float x[] = {0.0f};
    const float y[] = {-10.0f};
    const int white[] = {0xFFFFFF};
    W3dLights(x, y, x, white, 1);
    FrontView();
    InfoError();
  }
};

TEST_F(ViewAndPick, ProjectsVerticesToFractionsOfTheArea) {
  struct Case {
    std::array<float, 3> p;
    double x, y;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0.5, 0.5},      {{2, 0, 0}, 1.0, 0.5},   {{-1, 0, -0.5}, 0.25, 0.25},
      {{0, 7, 1}, 0.5, 1.0},  // depth does not move a parallel projection
      {{1, -3, 0.5}, 0.75, 0.75}, {{-2, 0, -1}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const int v = AddVertex(c.p[0], c.p[1], c.p[2]);
    double x = -1.0;
    double y = -1.0;
    W3dProjectP(v, v, x, y);
    EXPECT_NEAR(x, c.x, 1e-6) << v;
    EXPECT_NEAR(y, c.y, 1e-6) << v;
  }
  EXPECT_EQ(InfoError(), 0);
  // A range of vertices at once.
  std::vector<double> xs(3), ys(3);
  W3dProjectP(2, 4, xs, ys);
  EXPECT_NEAR(xs[0], 1.0, 1e-6);
  EXPECT_NEAR(ys[2], 1.0, 1e-6);
}

TEST_F(ViewAndPick, ProjectionFollowsTheViewAndTheAspectRatio) {
  const int v = AddVertex(1.0f, 0.0f, 1.0f);
  double x = 0.0;
  double y = 0.0;
  // From behind (+y looking to -y) x runs the other way.
  W3dView({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  W3dProjectP(v, v, x, y);
  EXPECT_NEAR(x, 0.25, 1e-6);
  EXPECT_NEAR(y, 1.0, 1e-6);
  // A square viewport: the height spans -2..2 as the width does.
  W3dViewport(100, 100);
  W3dProjectP(v, v, x, y);
  EXPECT_NEAR(y, 0.75, 1e-6);
  // Zooming halves the half-width.
  W3dProjection(0, 1.0);
  W3dProjectP(v, v, x, y);
  EXPECT_NEAR(x, 0.0, 1e-6);
  EXPECT_NEAR(y, 1.0, 1e-6);
}

TEST_F(ViewAndPick, ProjectionRefusesUnknownVerticesAndViewsThatPlaceNothing) {
  const int v = AddVertex(1.0f, 0.0f, 1.0f);
  double x = 7.0;
  double y = 7.0;
  W3dProjectP(v + 1, v + 1, x, y);
  EXPECT_EQ(InfoError(), kErr3dVertex);
  W3dProjectP(0, 0, x, y);
  EXPECT_EQ(InfoError(), kErr3dVertex);
  W3dProjection(0, 0.0);
  W3dProjectP(v, v, x, y);
  EXPECT_EQ(InfoError(), kErr3dView);
  W3dProjection(0, 2.0);
  W3dView({1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f});
  W3dProjectP(v, v, x, y);
  EXPECT_EQ(InfoError(), kErr3dView);
  FrontView();
  W3dViewport(0, 100);
  W3dProjectP(v, v, x, y);
  EXPECT_EQ(InfoError(), kErr3dView);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 7.0);
}

TEST_F(ViewAndPick, PicksTheNearestFacetUnderAPixel) {
  W3dViewport(200, 200);  // 50 pixels a unit both ways; the target at (100, 100)
  const int far = AddSquareAtY(2.0f, -1.5f, 1.5f);   // behind, larger
  const int near = AddSquareAtY(0.0f, -0.5f, 0.5f);  // in front, smaller
  // Seen edge-on from the front: the plane z = 1.69, above the squares,
  // holds the line of sight of the pixels in row 15.
  const int edgeStart = W3dCount(kW3dCountVertices) + 1;
  const float ex[] = {-1.0f, 1.0f, 1.0f, -1.0f};
  const float ey[] = {-1.0f, -1.0f, 1.0f, 1.0f};
  const float ez[] = {1.69f, 1.69f, 1.69f, 1.69f};
  W3dVertices(ex, ey, ez, 4);
  const int edgeList[] = {edgeStart, edgeStart + 1, edgeStart + 2, edgeStart + 3};
  W3dFacet(edgeList, 4);
  ASSERT_EQ(W3dCount(kW3dCountFacets), 3);

  struct Case {
    int px, py;
    int facet;
  };
  const Case fromFront[] = {
      {100, 100, near},                   // both overlap here: the nearer one
      {120, 80, near},  {130, 100, far},  // beyond the small one: only the large one
      {100, 15, 0},                       // along the edge-on facet: it has no face to hit
      {10, 10, 0},                        // empty
      {199, 199, 0},    {-1, 100, 0},    {100, 200, 0},  // outside the viewport
  };
  for (const Case& c : fromFront) EXPECT_EQ(W3dPick(c.px, c.py), c.facet) << c.px << "," << c.py;
  // From behind, the large square is the nearer one.
  W3dView({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(W3dPick(100, 100), far);
  // Turned so the edge-on facet is seen from above, it is hit.
  W3dView({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  EXPECT_EQ(W3dPick(100, 100), 3);
}

TEST_F(ViewAndPick, PickingNeedsAViewThatPlacesSomething) {
  W3dViewport(200, 200);
  AddSquareAtY(0.0f, -1.0f, 1.0f);
  EXPECT_EQ(W3dPick(100, 100), 1);
  W3dProjection(0, 0.0);
  EXPECT_EQ(W3dPick(100, 100), 0);
  W3dProjection(0, 2.0);
  W3dViewport(0, 0);
  EXPECT_EQ(W3dPick(0, 0), 0);
  W3dNewScene();
  W3dViewport(200, 200);
  EXPECT_EQ(W3dPick(100, 100), 0);
}

// --- The software renderer ----------------------------------------------------

constexpr std::uint32_t kWhite = 0xFFFFFFu;

std::uint32_t Red(std::uint32_t p) { return (p >> 16) & 255u; }
std::uint32_t Green(std::uint32_t p) { return (p >> 8) & 255u; }
std::uint32_t Blue(std::uint32_t p) { return p & 255u; }

TEST_F(ViewAndPick, SoftwareRenderDrawsLitFacetsAndLinesAtTheirWidth) {
  W3dMaterial(1, KitRgbForTest(255, 0, 0), 1);
  W3dMaterial(2, KitRgbForTest(0, 0, 255), 3);
  W3dMaterialN(1);
  AddSquareAtY(0.0f, -0.5f, 0.5f);  // pixels 75..125 across, 25..75 down
  W3dMaterialN(2);
  const int a = AddVertex(-1.8f, -1.0f, 0.59f);
  const int b = AddVertex(1.8f, -1.0f, 0.59f);
  const int line[] = {a, b};
  W3dLine(line, 2);  // through the centres of row 20, 3 pixels wide
  const W3dImage image = W3dRenderSoftware(200, 100);
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 100);
  // The light faces the square straight on: its full colour.
  EXPECT_EQ(image.At(100, 50), 0xFF0000u);
  EXPECT_EQ(image.At(76, 26), 0xFF0000u);
  EXPECT_EQ(image.At(74, 50), kWhite);
  EXPECT_EQ(image.At(5, 90), kWhite);
  for (int x : {20, 100, 170}) {
    EXPECT_EQ(image.At(x, 18), kWhite) << x;
    EXPECT_EQ(image.At(x, 19), 0x0000FFu) << x;
    EXPECT_EQ(image.At(x, 20), 0x0000FFu) << x;
    EXPECT_EQ(image.At(x, 21), 0x0000FFu) << x;
    EXPECT_EQ(image.At(x, 22), kWhite) << x;
  }
  // The render's size is the viewport W3dPick and W3dProjectP use now.
  EXPECT_EQ(W3dPick(100, 50), 1);
}

TEST_F(ViewAndPick, LinesLyingOnAFacetStayInFront) {
  W3dMaterial(1, KitRgbForTest(0, 200, 0), 1);
  W3dMaterial(2, KitRgbForTest(0, 0, 0), 3);
  W3dMaterialN(1);
  AddSquareAtY(0.0f, -0.8f, 0.8f);
  W3dMaterialN(2);
  // The square's outline and a diagonal over it, in its plane.
  const int o[] = {1, 2, 3, 4, 1};
  W3dLine(o, 5);
  const int d[] = {1, 3};
  W3dLine(d, 2);
  // Seen obliquely so the facet's depth changes across the screen.
  W3dView({-6.0f, -8.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  const W3dImage image = W3dRenderSoftware(200, 200);
  int x = 0, y = 0;
  double fx = 0, fy = 0;
  // Every pixel under the middle of the diagonal is the line's black.
  W3dProjectP(1, 1, fx, fy);
  const double x1 = fx * 200, y1 = (1 - fy) * 200;
  W3dProjectP(3, 3, fx, fy);
  const double x3 = fx * 200, y3 = (1 - fy) * 200;
  for (double t = 0.2; t <= 0.8; t += 0.05) {
    x = static_cast<int>(x1 + t * (x3 - x1));
    y = static_cast<int>(y1 + t * (y3 - y1));
    EXPECT_EQ(image.At(x, y), 0u) << t;
  }
}

TEST_F(ViewAndPick, FacetsAreLitTwoSidedByTheSumOfTheLights) {
  W3dMaterial(1, KitRgbForTest(200, 100, 50), 1);
  AddSquareAtY(0.0f, -1.0f, 1.0f);
  struct Case {
    const char* what;
    std::vector<float> x, y, z;
    std::vector<int> rgb;
    std::uint32_t pixel;
  };
  const int grey = KitRgbForTest(80, 80, 80);
  const Case cases[] = {
      {"straight on, white", {0}, {-5}, {0}, {0xFFFFFF}, 0xC86432u},
      {"behind the facet: only its far side is lit", {0}, {5}, {0}, {0xFFFFFF}, 0x000000u},
      {"in its plane", {5}, {0}, {0}, {0xFFFFFF}, 0x000000u},
      {"two greys", {0, 0}, {-5, -6}, {0, 0}, {grey, grey}, 0x7D3F1Fu},
      {"a red light only", {0}, {-5}, {0}, {KitRgbForTest(255, 0, 0)}, 0xC80000u},
      {"clamped at full",
       {0, 0, 0},
       {-5, -6, -7},
       {0, 0, 0},
       {0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
       0xC86432u},
      {"no lights", {}, {}, {}, {}, 0x000000u},
  };
  for (const Case& c : cases) {
    W3dLights(c.x, c.y, c.z, c.rgb, static_cast<int>(c.rgb.size()));
    const W3dImage image = W3dRenderSoftware(20, 10);
    EXPECT_EQ(image.At(10, 5), c.pixel) << c.what;
  }
  // Two-sided: seen from behind, the far side takes the light behind it.
  const float bx[] = {0.0f};
  const float by[] = {5.0f};
  const int white1[] = {0xFFFFFF};
  W3dLights(bx, by, bx, white1, 1);
  W3dView({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(W3dRenderSoftware(20, 10).At(10, 5), 0xC86432u);
  FrontView();
  // At 45 degrees the light gives cos 45.
  const float lx[] = {5.0f};
  const float ly[] = {-5.0f};
  const float lz[] = {0.0f};
  const int white[] = {0xFFFFFF};
  W3dLights(lx, ly, lz, white, 1);
  const std::uint32_t p = W3dRenderSoftware(20, 10).At(10, 5);
  EXPECT_NEAR(Red(p), 200 * std::sqrt(0.5), 1.0);
  EXPECT_NEAR(Green(p), 100 * std::sqrt(0.5), 1.0);
  EXPECT_NEAR(Blue(p), 50 * std::sqrt(0.5), 1.0);
}

TEST_F(ViewAndPick, AVertexThatIsNotANumberKeepsItsNumberAndIsDrawnNowhere) {
  W3dMaterial(1, KitRgbForTest(255, 0, 0), 1);
  AddSquareAtY(0.0f, -0.5f, 0.5f);
  const float nan = std::nanf("");
  const int bad = AddVertex(nan, 0.0f, std::numeric_limits<float>::infinity());
  EXPECT_EQ(bad, 5);
  const int good = AddVertex(1.0f, -1.0f, 0.9f);
  const int spike[] = {1, bad, 2};
  W3dFacet(spike, 3);
  const int line[] = {bad, good};
  W3dLine(line, 2);
  EXPECT_EQ(InfoError(), 0);
  const float expected[] = {-0.5f, -1.0f, -0.5f, 1.0f, 0.0f, 0.9f};
  for (int code = 1; code <= 6; ++code) EXPECT_EQ(W3dExtent(code), expected[code - 1]) << code;
  const W3dImage image = W3dRenderSoftware(200, 100);
  EXPECT_EQ(image.At(100, 50), 0xFF0000u);
  EXPECT_EQ(image.At(5, 5), kWhite);
  EXPECT_EQ(W3dPick(100, 50), 1);
  EXPECT_EQ(W3dPick(5, 5), 0);
}

TEST_F(ViewAndPick, AViewThatPlacesNothingDrawsTheBackgroundOnly) {
  AddSquareAtY(0.0f, -1.0f, 1.0f);
  auto allBackground = [](const W3dImage& image, std::uint32_t bg) {
    for (std::uint32_t p : image.pixels)
      if (p != bg) return false;
    return !image.pixels.empty();
  };
  EXPECT_FALSE(allBackground(W3dRenderSoftware(40, 20), kWhite));
  W3dProjection(0, 0.0);
  EXPECT_TRUE(allBackground(W3dRenderSoftware(40, 20), kWhite));
  W3dProjection(0, 2.0);
  W3dView({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(allBackground(W3dRenderSoftware(40, 20, KitRgbForTest(1, 2, 3)), 0x010203u));
  // The up vector along the line of sight still gives a picture.
  W3dView({0.0f, -5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(allBackground(W3dRenderSoftware(40, 20), kWhite));
  const W3dImage none = W3dRenderSoftware(0, 20);
  EXPECT_EQ(none.width, 0);
  EXPECT_TRUE(none.pixels.empty());
}

}  // namespace
}  // namespace quelmar
