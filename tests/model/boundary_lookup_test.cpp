// Which layer holds a depth and which section holds an element, on and next
// to the boundaries where the rules differ.
#include "model/boundary_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace quelmar {
namespace {

// Layers 0.1 + 0.2 (a bottom of 0.30000000000000004), a zero-thickness
// layer and 2.7 m.
const std::array<double, 4> kThickness = {0.1, 0.2, 0.0, 2.7};
double Thickness(int k) { return kThickness[static_cast<std::size_t>(k - 1)]; }

TEST(BoundaryLookup, LayerOfADepth) {
  struct Case {
    double z;
    int below;  // a boundary depth takes the layer below
    int above;  // a boundary depth takes the layer above
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {0.0, 1, 1},
      {0.05, 1, 1},
      {0.1, 2, 1},
      {0.1 - 5e-9, 2, 1},  // within the mesh's
                           // merge tolerance: on
                           // the boundary
      {0.1 - 2e-8, 1, 1},
      {0.3, 4, 2},  // the 0.3 a mesh node carries is on the 0.30000000000000004
                    // bottom
      {0.1 + 0.2, 4, 2},
      {1.0, 4, 4},
      {3.0, 0, 4},  // the last bottom
      {3.0 + 5e-9, 0, 4},
      {3.1, 0, 0},
      {-0.5, 0, 0},
      {-5e-9, 1, 1},
      {nan, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLayerHoldingDepth(4, Thickness, c.z), c.below) << c.z;
    EXPECT_EQ(FindLayerHoldingDepthFromAbove(4, Thickness, c.z), c.above) << c.z;
  }
  EXPECT_EQ(FindLayerHoldingDepth(0, Thickness, 0.0), 0);
}

TEST(BoundaryLookup, SectionOfAnElementMidDepth) {
  // Sections of 5, 7 and 3 m.
  const std::array<double, 3> length = {5.0, 7.0, 3.0};
  auto lengthOf = [&](int s) { return length[static_cast<std::size_t>(s - 1)]; };
  struct Case {
    double zm;
    int section;
  };
  const Case cases[] = {
      {2.5, 1},  {5.0, 1},  {5.0 + 5e-9, 1}, {5.0 - 5e-9, 1}, {5.1, 2},  {12.0, 2},
      {13.0, 3}, {15.0, 3}, {15.5, 0},       {0.0, 0},        {-1.0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindSectionHoldingElement(3, lengthOf, c.zm), c.section) << c.zm;
}

}  // namespace
}  // namespace quelmar
