#include "model/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace quelmar {
namespace {

// Independent reference: properties of a closed polygon from its vertices
// (counter-clockwise, centroid at the origin). Area by the shoelace formula,
// second moment about the x axis by Green's theorem:
//   A  = 1/2  * sum(c_i),                     c_i = x_i y_{i+1} - x_{i+1} y_i
//   Ix = 1/12 * sum(c_i (y_i^2 + y_i y_{i+1} + y_{i+1}^2))
struct Point {
  double x, y;
};
struct PolygonProperties {
  double perimeter = 0, area = 0, ix = 0;
};

PolygonProperties OfPolygon(const std::vector<Point>& p) {
  PolygonProperties r;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point a = p[i];
    const Point b = p[(i + 1) % p.size()];
    const double c = a.x * b.y - b.x * a.y;
    r.area += 0.5 * c;
    r.ix += c * (a.y * a.y + a.y * b.y + b.y * b.y) / 12.0;
    r.perimeter += std::hypot(b.x - a.x, b.y - a.y);
  }
  return r;
}

// H profile bent about x: flanges B x T at top and bottom, web t between.
std::vector<Point> HProfile(double b, double h, double t, double tf) {
  const double hb = b / 2, hh = h / 2, ht = t / 2, hi = h / 2 - tf;
  return {{-hb, -hh}, {hb, -hh}, {hb, -hi}, {ht, -hi}, {ht, hi},   {hb, hi},
          {hb, hh},   {-hb, hh}, {-hb, hi}, {-ht, hi}, {-ht, -hi}, {-hb, -hi}};
}

// Same profile turned a quarter: bending about the web's axis.
std::vector<Point> Rotated(const std::vector<Point>& p) {
  std::vector<Point> r;
  for (const Point& q : p) r.push_back({-q.y, q.x});
  return r;
}

struct Result {
  double perimeter, gross, material, inertia;
};

Result Compute(int kind, double d1, double d2 = 0, double d3 = 0, double d4 = 0) {
  Result r{-1, -1, -1, -1};
  ComputeSectionProperties(kind, d1, d2, d3, d4, r.perimeter, r.gross, r.material, r.inertia);
  return r;
}

void ExpectRel(double expected, double actual, double rel, const char* what) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * rel + 1e-300) << what;
}

// Hand values from the textbook formulas:
//   disc D = 1.2: P = 1.2 pi = 3.76991118431, A = 0.36 pi = 1.13097335529,
//                 I = pi 1.2^4 / 64 = pi 2.0736 / 64 = 0.101787601976
//   rectangle 0.5 x 0.6: P = 2.2, A = 0.3, I = 0.5 * 0.6^3 / 12 = 0.009
//   H 0.5/0.6/0.05/0.05: web 0.5 * 0.05 + flanges 2 * 0.05 * 0.5 = 0.075;
//     strong (0.5*0.216 - 0.45*0.125)/12 = 0.0043125;
//     weak 0.05^3*0.5/12 + 2*0.05*0.5^3/12 = 5.2083e-6 + 1.0416667e-3 = 0.001046875
TEST(SectionPropertiesTest, HandValuesOfTheSimpleKinds) {
  struct Case {
    int kind;
    double d1, d2, d3, d4;
    Result expected;
  };
  const Case cases[] = {
      {1, 1.2, 0, 0, 0, {3.76991118431, 1.13097335529, 1.13097335529, 0.101787601976}},
      {2, 0.5, 0.6, 0, 0, {2.2, 0.3, 0.3, 0.009}},
      {4, 0.5, 0.6, 0.05, 0.05, {2.2, 0.3, 0.075, 0.0043125}},
      {5, 0.5, 0.6, 0.05, 0.05, {2.2, 0.3, 0.075, 0.001046875}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const Result r = Compute(c.kind, c.d1, c.d2, c.d3, c.d4);
    ExpectRel(c.expected.perimeter, r.perimeter, 1e-11, "perimeter");
    ExpectRel(c.expected.gross, r.gross, 1e-11, "gross area");
    ExpectRel(c.expected.material, r.material, 1e-11, "material area");
    ExpectRel(c.expected.inertia, r.inertia, 1e-11, "second moment");
  }
}

// The H profiles of other proportions against the polygon integration: the
// material area and both second moments follow the real profile, while the
// gross area and perimeter stay those of the enclosing rectangle.
TEST(SectionPropertiesTest, HSectionsMatchPolygonIntegration) {
  struct Case {
    double b, h, t, tf;
  };
  const Case cases[] = {{0.3, 0.8, 0.02, 0.04}, {0.25, 0.25, 0.012, 0.018}, {1.0, 0.4, 0.1, 0.02}};
  for (const Case& c : cases) {
    const PolygonProperties strong = OfPolygon(HProfile(c.b, c.h, c.t, c.tf));
    const PolygonProperties weak = OfPolygon(Rotated(HProfile(c.b, c.h, c.t, c.tf)));
    const Result s = Compute(4, c.b, c.h, c.t, c.tf);
    const Result w = Compute(5, c.b, c.h, c.t, c.tf);
    ExpectRel(strong.area, s.material, 1e-12, "strong material area");
    ExpectRel(strong.ix, s.inertia, 1e-12, "strong second moment");
    ExpectRel(weak.area, w.material, 1e-12, "weak material area");
    ExpectRel(weak.ix, w.inertia, 1e-12, "weak second moment");
    for (const Result& r : {s, w}) {
      ExpectRel(2 * (c.b + c.h), r.perimeter, 1e-15, "rectangle perimeter");
      ExpectRel(c.b * c.h, r.gross, 1e-15, "rectangle area");
    }
  }
}

// Regular octagon of width across flats D (inradius r = D/2), side
// a = D tan(22.5 deg) = D (sqrt2 - 1):
//   perimeter 8a = 8 (sqrt2 - 1) D; area = perimeter * r / 2 = 2 (sqrt2 - 1) D^2.
// Second moment of a regular n-gon about any centroidal axis:
//   I = n a^4 cot(pi/n) (3 cot^2(pi/n) + 1) / 192.
// With n = 8, cot(pi/8) = sqrt2 + 1, (sqrt2 + 1)^2 = 3 + 2 sqrt2:
//   I = a^4 (sqrt2 + 1)(10 + 6 sqrt2) / 24 = a^4 (22 + 16 sqrt2) / 24
//     = a^4 (11 + 8 sqrt2) / 12.
// With a^4 = D^4 (sqrt2 - 1)^4 and (sqrt2 - 1)^3 (10 + 6 sqrt2)
//   = (5 sqrt2 - 7)(10 + 6 sqrt2) = 8 sqrt2 - 10:
//   I = D^4 (4 sqrt2 - 5) / 12 = 0.054737854 D^4 = 0.8758057 (D/2)^4.
// In terms of the circumradius R = r / cos(22.5 deg), cos^4 = (3 + 2 sqrt2)/8:
//   I = (1 + 2 sqrt2)/6 R^4 = 0.6380712 R^4 -- the familiar 0.6381, which
// belongs to R, not to D/2. The program uses 0.8758 (D/2)^4, within 1e-5 of
// the exact value; 0.6381 (D/2)^4 would be 27 % low and fails this test.
TEST(SectionPropertiesTest, OctagonMatchesRegularOctagonGeometry) {
  const double s2 = std::numbers::sqrt2;
  for (double d : {0.55, 1.0, 2.4}) {
    SCOPED_TRACE(d);
    const double r = d / 2;
    const double circumradius = r / std::cos(std::numbers::pi / 8);
    std::vector<Point> vertices;
    for (int k = 0; k < 8; ++k) {
      const double angle = std::numbers::pi / 8 + k * std::numbers::pi / 4;
      vertices.push_back({circumradius * std::cos(angle), circumradius * std::sin(angle)});
    }
    const PolygonProperties poly = OfPolygon(vertices);
    const double closedForm = std::pow(d, 4) * (4 * s2 - 5) / 12;
    ASSERT_NEAR(poly.ix, closedForm, closedForm * 1e-12);

    const Result o = Compute(3, d);
    ExpectRel(poly.perimeter, o.perimeter, 1e-14, "perimeter");
    ExpectRel(poly.area, o.gross, 1e-14, "gross area");
    ExpectRel(poly.area, o.material, 1e-14, "material area");
    ExpectRel(closedForm, o.inertia, 1e-4, "second moment");
  }
  // D = 0.55: 0.8758 * 0.275^4 = 0.8758 * 0.005719140625 = 0.005008823359375
  EXPECT_NEAR(Compute(3, 0.55).inertia, 0.005008823359375, 1e-15);
}

// A pipe's second moment is its ring area times (D1^2 + D2^2) / 16; its
// gross area is the full outer disc.
TEST(SectionPropertiesTest, PipeIsARingInsideAFullDisc) {
  const double pi = std::numbers::pi;
  struct Case {
    double d1, d2;
  };
  for (const Case c : {Case{0.6, 0.52}, Case{1.2, 0.0}, Case{0.9, 0.9}, Case{0.4, 0.1}}) {
    SCOPED_TRACE(c.d2);
    const double ring = pi * (c.d1 * c.d1 - c.d2 * c.d2) / 4;
    const Result p = Compute(6, c.d1, c.d2);
    ExpectRel(pi * c.d1, p.perimeter, 1e-15, "perimeter");
    ExpectRel(pi * c.d1 * c.d1 / 4, p.gross, 1e-15, "gross area");
    EXPECT_NEAR(p.material, ring, 1e-15);
    EXPECT_NEAR(p.inertia, ring * (c.d1 * c.d1 + c.d2 * c.d2) / 16, 1e-15);
  }
  // A solid pipe gives the circular results bit for bit.
  const Result solid = Compute(6, 1.2, 0.0);
  const Result disc = Compute(1, 1.2);
  EXPECT_EQ(solid.perimeter, disc.perimeter);
  EXPECT_EQ(solid.gross, disc.gross);
  EXPECT_EQ(solid.material, disc.material);
  EXPECT_EQ(solid.inertia, disc.inertia);
}

TEST(SectionPropertiesTest, UserDefinedPassesItsNumbersThrough) {
  for (double width : {0.0, 0.6, 123.0}) {
    const Result u = Compute(7, width, 0.01, 0.2, 2.0);
    EXPECT_EQ(u.perimeter, 2.0);
    EXPECT_EQ(u.gross, 0.2);
    EXPECT_EQ(u.material, 0.2);
    EXPECT_EQ(u.inertia, 0.01);
  }
}

TEST(SectionPropertiesTest, UnknownKindWritesNothing) {
  for (int kind : {0, 8, -1}) {
    const Result r = Compute(kind, 1.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(r.perimeter, -1);
    EXPECT_EQ(r.gross, -1);
    EXPECT_EQ(r.material, -1);
    EXPECT_EQ(r.inertia, -1);
  }
}

// The user-defined kind starts as a 0.6 m disc: I = pi 0.6^4 / 64
// = pi 0.1296 / 64 = 0.0063617251, area pi 0.09 = 0.2827433388,
// perimeter 0.6 pi = 1.8849555922 (the last two kept as the short defaults
// 0.282743334 and 1.88495556, good to 1e-7).
TEST(SectionPropertiesTest, UserDefinedDefaultIsADisc) {
  SectionKindDefaults d;
  ASSERT_TRUE(GetSectionKindDefaults(7, d));
  EXPECT_EQ(d.dimension1, 0.6);
  EXPECT_NEAR(d.dimension2, 0.0063617251, 1e-10);
  EXPECT_NEAR(d.dimension3, 0.2827433388, 1e-7);
  EXPECT_NEAR(d.dimension4, 1.8849555922, 1e-7);

  SectionKindDefaults untouched;
  untouched.dimension1 = 9.0;
  EXPECT_FALSE(GetSectionKindDefaults(0, untouched));
  EXPECT_FALSE(GetSectionKindDefaults(8, untouched));
  EXPECT_EQ(untouched.dimension1, 9.0);
}

}  // namespace
}  // namespace quelmar
