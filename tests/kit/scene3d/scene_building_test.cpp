/*
 * Checks how a scene is built with the W3d calls, by reading back its counts, extents, current
 * matrix and recorded error. The calls take no scene handle: they share one current scene, which
 * the fixture replaces before each test. Vertices pass through the current matrix as they are
 * added, and lines and facets then refer to them by number, counted from 1. So the order is
 * transform, vertices, shapes. A refused call shows in InfoError and must leave the scene as it
 * was.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/scene3d/scene3d.h"

namespace quelmar {
namespace {

// The point goes through the matrix in force at this moment, so callers set the transform first.
void AddPoint(float x, float y, float z) {
  const float xs[] = {x};
  const float ys[] = {y};
  const float zs[] = {z};
  W3dVertices(xs, ys, zs, 1);
}

// The position of the one vertex of a scene, read through its extents.
std::array<float, 3> OnlyVertex() { return {W3dExtent(1), W3dExtent(2), W3dExtent(3)}; }

class SceneBuilding : public ::testing::Test {
 protected:
  void SetUp() override {
    W3dNewScene();
    // The value is dropped: the read is there to clear an error left from before, so that a test
    // sees only its own.
    InfoError();
  }
};

TEST_F(SceneBuilding, RotationsFollowTheRightHandedMatricesColumnMajor) {
  struct Case {
    int axis;
    std::array<float, 3> in;
    std::array<float, 3> out;  // after a rotation of +90 degrees
  };
  // Two cases per axis fix the sense of the turn: about z, x goes to y and y goes to -x. A
  // left-handed matrix would flip the sign of each result.
  const Case cases[] = {
      {1, {0, 1, 0}, {0, 0, 1}},  {1, {0, 0, 1}, {0, -1, 0}}, {2, {0, 0, 1}, {1, 0, 0}},
      {2, {1, 0, 0}, {0, 0, -1}}, {3, {1, 0, 0}, {0, 1, 0}},  {3, {0, 1, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    // The new scene must also bring back the identity matrix. If turns piled up, the second case
    // would turn by 180 degrees and give (0, 0, -1) instead of (0, -1, 0).
    W3dNewScene();
    W3dRotate(90.0, c.axis);
    AddPoint(c.in[0], c.in[1], c.in[2]);
    const auto p = OnlyVertex();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.out[k], 1e-6) << "axis " << c.axis;
  }
  // Column-major storage: element [col * 4 + row]; R about z has -s at row 0, col 1.
  W3dMatrixIdentity();
  W3dRotate(30.0, 3);
  std::array<float, 16> m{};
  W3dMatrixGet(m);
  // sin 30 is 0.5, so index 4 (column 1, row 0) holds -0.5 and index 1 (column 0, row 1) holds
  // 0.5. Row-major storage would swap the two signs.
  EXPECT_NEAR(m[1 * 4 + 0], -0.5f, 1e-6);
  EXPECT_NEAR(m[0 * 4 + 1], 0.5f, 1e-6);
  EXPECT_EQ(InfoError(), 0);
}

TEST_F(SceneBuilding, TransformsMultiplyOnTheRightAndTranslationSitsInTheFourthColumn) {
  W3dTranslate(1.0, 2.0, 3.0);
  std::array<float, 16> m{};
  W3dMatrixGet(m);
  // The fourth column starts at 3 * 4 = 12, so x, y and z sit at 12, 13 and 14.
  EXPECT_EQ(m[12], 1.0f);
  EXPECT_EQ(m[13], 2.0f);
  EXPECT_EQ(m[14], 3.0f);
  // C = T R: the rotation acts first on the vertex, so (1, 0, 0) turns to
  // (0, 1, 0) and then moves by (1, 2, 3).
  W3dRotate(90.0, 3);
  // The result is (1, 3, 3). With the product the other way round, the point would move to (2, 2,
  // 3) first and then turn to (-2, 2, 3).
  AddPoint(1, 0, 0);
  EXPECT_NEAR(W3dExtent(1), 1.0f, 1e-6);
  EXPECT_NEAR(W3dExtent(2), 3.0f, 1e-6);
  EXPECT_NEAR(W3dExtent(3), 3.0f, 1e-6);
  // Set and get round-trip; the identity clears it.
  const std::array<float, 16> given{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // All sixteen values differ, so a transposed or shifted copy would show. The last row is 4, 8,
  // 12, 16, so the matrix must be kept as given even when it is not affine.
  W3dMatrixSet(given);
  W3dMatrixGet(m);
  EXPECT_EQ(m, given);
  W3dMatrixIdentity();
  W3dMatrixGet(m);
  EXPECT_EQ(m, (std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(SceneBuilding, VerticesAreTransformedWhenAddedNotLater) {
  W3dTranslate(5.0, 0.0, 0.0);
  AddPoint(0, 0, 0);
  W3dMatrixIdentity();
  AddPoint(0, 0, 0);
  EXPECT_EQ(W3dCount(kW3dCountVertices), 2);
  EXPECT_EQ(W3dExtent(1), 0.0f);
  // The first vertex keeps the x = 5 it got when added. If the matrix were applied on reading,
  // both would lie at 0 under the identity and the greatest x would be 0.
  EXPECT_EQ(W3dExtent(4), 5.0f);
}

TEST_F(SceneBuilding, ExtentsAreLeastThenGreatestAndZeroWhenEmpty) {
  for (int code = 1; code <= 6; ++code) EXPECT_EQ(W3dExtent(code), 0.0f) << code;
  const double xs[] = {1.0, -2.0, 3.0};
  const double ys[] = {-4.0, 5.0, 0.5};
  const double zs[] = {7.0, 8.0, -9.0};
  W3dVertices(xs, ys, zs, 3);
  // Codes 1 to 3 are the least x, y and z, and 4 to 6 the greatest. Each is found per coordinate,
  // not per vertex: the least x is from the second point, the least y from the first and the least
  // z from the third.
  const float expected[] = {-2.0f, -4.0f, -9.0f, 3.0f, 5.0f, 8.0f};
  for (int code = 1; code <= 6; ++code) EXPECT_EQ(W3dExtent(code), expected[code - 1]) << code;
  EXPECT_EQ(InfoError(), 0);
  // 0 is also a valid extent, so only the recorded error tells a bad code from a real result.
  EXPECT_EQ(W3dExtent(7), 0.0f);
  EXPECT_EQ(InfoError(), kErr3dArgument);
}

TEST_F(SceneBuilding, LinesAndFacetsAreNumberedInOrder) {
  const float xs[] = {0, 1, 1, 0};
  const float ys[] = {0, 0, 0, 0};
  const float zs[] = {0, 0, 1, 1};
  W3dVertices(xs, ys, zs, 4);
  const int quad[] = {1, 2, 3, 4};
  // The count decides how much of the list is used: here just vertices 1 and 2. Lines and facets
  // alternate to show that their counts run apart, while the vertex count stays at 4.
  W3dLine(quad, 2);
  W3dFacet(quad, 4);
  W3dLine(quad, 4);
  W3dFacet(quad, 3);
  EXPECT_EQ(W3dCount(kW3dCountLines), 2);
  EXPECT_EQ(W3dCount(kW3dCountFacets), 2);
  EXPECT_EQ(W3dCount(kW3dCountVertices), 4);
  EXPECT_EQ(InfoError(), 0);
  W3dNewScene();
  for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(W3dCount(kind), 0) << kind;
}

TEST_F(SceneBuilding, RevolveCountsAndOption8ClosesTheBase) {
  struct Case {
    int np, nseg, option;
    int vertices, facets;
  };
  // Vertices are np * nseg and facets (np - 1) * nseg, plus one for the base with option 8. For 5
  // points and 6 segments that is 30 vertices and 4 * 6 + 1 = 25 facets. Points of radius 0 count
  // nseg vertices too.
  const Case cases[] = {
      {3, 8, 8, 24, 17},  // a closed cone: 2 bands of 8 and the base
      {3, 8, 9, 24, 16},
      {2, 4, 0, 8, 4},
      {5, 6, 8, 30, 25},
  };
  const float radii[] = {0.0f, 0.16f, 0.0f, 0.2f, 0.1f};
  const float axial[] = {2.4f, 2.4f, 3.0f, 3.5f, 4.0f};
  for (const Case& c : cases) {
    W3dNewScene();
    // A vertex already present shows that the revolve adds to the scene, hence the 1 + in the
    // count below.
    AddPoint(9, 9, 9);
    W3dRevolve(radii, axial, c.np, c.nseg, c.option);
    EXPECT_EQ(InfoError(), 0);
    EXPECT_EQ(W3dCount(kW3dCountVertices), 1 + c.vertices) << c.np << "x" << c.nseg;
    EXPECT_EQ(W3dCount(kW3dCountFacets), c.facets) << c.np << "x" << c.nseg;
  }
}

TEST_F(SceneBuilding, RevolveTurnsAboutTheCurrentYAxis) {
  // A cone along +x: the current y axis turned onto x by -90 degrees about z.
  W3dTranslate(0.0, 0.0, 10.0);
  W3dRotate(-90.0, 3);
  const float radii[] = {0.0f, 0.5f, 0.0f};
  const float axial[] = {2.0f, 2.0f, 3.0f};
  W3dRevolve(radii, axial, 3, 8, 9);
  // The turn takes (0, a, 0) to (a, 0, 0), so the axial values 2 to 3 become the x range. The
  // radius 0.5 then spreads y around 0 and z around the shifted centre, 10.
  EXPECT_NEAR(W3dExtent(1), 2.0f, 1e-6);
  EXPECT_NEAR(W3dExtent(4), 3.0f, 1e-6);
  EXPECT_NEAR(W3dExtent(2), -0.5f, 1e-6);
  EXPECT_NEAR(W3dExtent(5), 0.5f, 1e-6);
  EXPECT_NEAR(W3dExtent(3), 9.5f, 1e-6);
  EXPECT_NEAR(W3dExtent(6), 10.5f, 1e-6);
}

TEST_F(SceneBuilding, BadCallsRecordAnErrorAndAddNothing) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  };
  const int known[] = {1, 2, 3};
  const int unknown[] = {1, 2, 4};
  const float three[] = {0, 1, 2};
  const float radii[] = {1, 1, 1};
  // The codes and counts are chosen against the small scene built in the loop, so changing its
  // sizes changes which cases fail. With 3 of 4 vertices used, adding 3 more must be refused
  // whole, not fill the one free place; a revolve of 2 points by 8 segments would need 16.
  const Case cases[] = {
      {"material 0", [] { W3dMaterial(0, 255, 1); }, kErr3dMaterial},
      {"material 501", [] { W3dMaterial(501, 255, 1); }, kErr3dMaterial},
      {"select 501", [] { W3dMaterialN(501); }, kErr3dMaterial},
      {"select above the capacity", [] { W3dMaterialN(41); }, kErr3dMaterial},
      {"unknown vertex in a line", [&] { W3dLine(unknown, 3); }, kErr3dVertex},
      {"unknown vertex in a facet", [&] { W3dFacet(unknown, 3); }, kErr3dVertex},
      {"vertex 0",
       [] {
         const int l[] = {0, 1};
         W3dLine(l, 2);
       },
       kErr3dVertex},
      {"a one-point line", [&] { W3dLine(known, 1); }, kErr3dArgument},
      {"a two-point facet", [&] { W3dFacet(known, 2); }, kErr3dArgument},
      {"a count beyond the list", [&] { W3dFacet(known, 4); }, kErr3dArgument},
      {"full vertex store", [&] { W3dVertices(three, three, three, 3); }, kErr3dFull},
      {"revolve past the store", [&] { W3dRevolve(radii, three, 2, 8, 8); }, kErr3dFull},
      {"revolve of one point", [&] { W3dRevolve(radii, three, 1, 8, 8); }, kErr3dArgument},
      {"material of facet 0", [] { W3dMaterialFacet(0, 1); }, kErr3dArgument},
      {"material of facet 2", [] { W3dMaterialFacet(2, 1); }, kErr3dArgument},
      {"facet to material 501", [] { W3dMaterialFacet(1, 501); }, kErr3dMaterial},
      {"line 2", [] { W3dMaterialLine(2, 1); }, kErr3dArgument},
      {"rotation about axis 4", [] { W3dRotate(10.0, 4); }, kErr3dArgument},
      {"count kind 9", [] { W3dCount(9); }, kErr3dArgument},
      {"eight lights",
       [] {
         const float p[8] = {};
         const int c[8] = {};
         W3dLights(p, p, p, c, 8);
       },
       kErr3dArgument},
      {"perspective", [] { W3dProjection(1, 1.0); }, kErr3dArgument},
  };
  for (const Case& c : cases) {
    // Room for four vertices, 40 materials, one line and one facet.
    W3dNewScene(4, 40, 1, 1);
    W3dVertices(three, three, three, 3);
    W3dLine(known, 2);
    W3dFacet(known, 3);
    std::array<float, 16> before{};
    W3dMatrixGet(before);
    // Stops here if the setup itself failed, since the error read after the call would then prove
    // nothing.
    ASSERT_EQ(InfoError(), 0);
    c.call();
    EXPECT_EQ(InfoError(), c.error) << c.what;
    EXPECT_EQ(W3dCount(kW3dCountVertices), 3) << c.what;
    EXPECT_EQ(W3dCount(kW3dCountLines), 1) << c.what;
    EXPECT_EQ(W3dCount(kW3dCountFacets), 1) << c.what;
    std::array<float, 16> after{};
    W3dMatrixGet(after);
    EXPECT_EQ(before, after) << c.what;
  }
}

TEST_F(SceneBuilding, AFullLineOrFacetStoreRefusesTheNextOne) {
  // Vertices and materials have ample room, so only the line and facet limits of 1 can be reached.
  W3dNewScene(10, 500, 1, 1);
  const float xs[] = {0, 1, 1};
  W3dVertices(xs, xs, xs, 3);
  const int l[] = {1, 2, 3};
  W3dLine(l, 2);
  W3dFacet(l, 3);
  EXPECT_EQ(InfoError(), 0);
  W3dLine(l, 2);
  // Read between the two calls, so that the facet's refusal is seen by itself and not covered by
  // the line's.
  EXPECT_EQ(InfoError(), kErr3dFull);
  W3dFacet(l, 3);
  EXPECT_EQ(InfoError(), kErr3dFull);
  EXPECT_EQ(W3dCount(kW3dCountLines), 1);
  EXPECT_EQ(W3dCount(kW3dCountFacets), 1);
}

}  // namespace
}  // namespace quelmar
