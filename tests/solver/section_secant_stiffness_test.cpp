#include "solver/section_secant_stiffness.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmar {
namespace {

// Four elements of 1 m (mid-depths 0.5, 1.5, 2.5, 3.5) over two sections:
// 0..2 m and 2..5 m. EI0 = 2e4 x 5 = 1e5. The displacement gives element
// curvatures (theta_(e+1) - theta_e) / 1 = 0, 0.001, 0.004, 0.02.
struct Sections {
  std::vector<double> depth = {0.0, 1.0, 2.0, 3.0, 4.0};
  std::vector<double> length = {2.0, 3.0};
  std::vector<double> value = {150.0, 300.0};
  std::vector<int> points = {2, 1};
  // Point p of section s at (p - 1) R + (s - 1), R = 2: section 1 has
  // (0.002, 100), (0.01, 200); section 2 the single point (0.005, 250).
  std::vector<double> curvature = {0.002, 0.005, 0.01, 0.0};
  std::vector<double> moment = {100.0, 250.0, 200.0, 0.0};
  std::vector<double> u = {0.0, 0.0, 0.0, 0.0, 0.0, 0.001, 0.0, 0.005, 0.0, 0.025};
  std::vector<double> r1 = std::vector<double>(4, 7.0);
  std::vector<double> r2 = std::vector<double>(4, 7.0);

  PileSectionBending Data() const {
    PileSectionBending s;
    s.SectionCount = 2;
    s.SectionLength = length;
    s.SectionValue = value;
    s.PointCount = points;
    s.Curvature = curvature;
    s.Moment = moment;
    s.RowLength = 2;
    return s;
  }

  void Run(int option) {
    ComputeSectionSecantBendingStiffness(4, depth, 2.0e4, 5.0, option, Data(), u, r1, r2);
    EXPECT_EQ(r1, r2);
  }
};

TEST(SectionSecantStiffnessTest, ByOption) {
  struct Case {
    int option;
    double expected[4];
  };
  const Case cases[] = {
      {1, {1e5, 1e5, 1e5, 1e5}},
      // The sections' own bending stiffness.
      {2, {150.0, 150.0, 300.0, 300.0}},
      // Elastic up to Mp / EI0 (0.0015 and 0.003), then Mp / curvature.
      {3, {1e5, 1e5, 300.0 / 0.004, 300.0 / 0.02}},
      // The curve: initial slope 5e4 (section 1) at zero curvature; 100/0.002
      // holds at 0.001; section 2's single point: 250 / 0.005 below it, 250
      // level beyond.
      {4, {5e4, 5e4, 250.0 / 0.005, 250.0 / 0.02}},
      {0, {0.0, 0.0, 0.0, 0.0}},
      {5, {0.0, 0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    Sections s;
    s.Run(c.option);
    for (int e = 0; e < 4; ++e)
      EXPECT_NEAR(s.r1[e], c.expected[e], 1e-9) << "option " << c.option << " element " << e + 1;
  }
}

// Exactly at Mp / EI0 the element stays elastic.
TEST(SectionSecantStiffnessTest, PlasticMomentBoundary) {
  Sections s;
  s.value = {100.0, 300.0};  // Mp / EI0 = 0.001 for section 1
  s.Run(3);
  EXPECT_EQ(s.r1[1], 1e5);
}

// A mid-depth on a section boundary takes the upper section; below the last
// section the last one; no sections, no section.
TEST(SectionSecantStiffnessTest, SectionOfADepth) {
  Sections s;
  const PileSectionBending data = s.Data();
  EXPECT_EQ(SectionAtDepth(data, 2.0), 1);
  EXPECT_EQ(SectionAtDepth(data, 2.0001), 2);
  EXPECT_EQ(SectionAtDepth(data, 9.0), 2);
  PileSectionBending none = data;
  none.SectionCount = 0;
  EXPECT_EQ(SectionAtDepth(none, 1.0), 0);
}

}  // namespace
}  // namespace quelmar
