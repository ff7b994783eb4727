/*
 * Computes pile section geometry with one closed formula per section kind, and supplies starting
 * dimensions and a modulus for a newly chosen kind. Both functions switch on the same kind codes
 * and keep no state, so they can be called in any order. What each dimension means depends on the
 * kind, so a new kind needs a case in both switches. The user-defined defaults call the geometry
 * function for a disc, which ties those defaults to the circular formula.
 */
#include "model/section_properties.h"

namespace quelmar {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kPiOver4 = 0.7853981633974483;
constexpr double kPiOver64 = 0.04908738521234052;
constexpr double kOneTwelfth = 0.08333333333333333;
constexpr double kOneSixth = 0.16666666666666666;

// Regular octagon, D the width across flats: perimeter 8(sqrt2 - 1) D,
// area 2(sqrt2 - 1) D^2.
constexpr double kOctagonPerimeter = 3.3137084989847607;
constexpr double kOctagonArea = 0.8284271247461903;
// Second moment of a regular octagon about a centroidal axis, per (D/2)^4.
// The often-quoted 0.6381 belongs to the circumradius; with the half width
// across flats the value is 16 (4 sqrt2 - 5) / 12 = 0.8758.
constexpr double kOctagonSecondMoment = 0.8758;

double Square(double x) { return x * x; }
double Cube(double x) { return x * x * x; }
double FourthPower(double x) { return (x * x) * (x * x); }

}  // namespace

void ComputeSectionProperties(int kind, double dimension1, double dimension2, double dimension3,
                              double dimension4, double& perimeter, double& grossArea,
                              double& materialArea, double& secondMoment) {
  switch (kind) {
    case kSectionCircular: {
      const double d = dimension1;
      perimeter = kPi * d;
      grossArea = kPiOver4 * Square(d);
      materialArea = kPiOver4 * Square(d);
      secondMoment = kPiOver64 * FourthPower(d);
      return;
    }
    case kSectionRectangular: {
      const double b = dimension1;
      const double h = dimension2;
      perimeter = 2.0 * (b + h);
      grossArea = b * h;
      materialArea = b * h;
      // H lies in the direction of bending, so it is the side that is cubed: 0.5 by 0.6 gives 0.5
      // * 0.216 / 12 = 0.009.
      secondMoment = b * Cube(h) * kOneTwelfth;
      return;
    }
    case kSectionOctagonal: {
      const double d = dimension1;
      perimeter = kOctagonPerimeter * d;
      grossArea = kOctagonArea * Square(d);
      materialArea = kOctagonArea * Square(d);
      // The constant is per half width, so D is halved before the fourth power: D = 0.55 gives
      // 0.8758 * 0.275^4, about 0.00501.
      secondMoment = kOctagonSecondMoment * FourthPower(0.5 * d);
      return;
    }
    case kSectionHStrongAxis:
    case kSectionHWeakAxis: {
      const double b = dimension1;
      const double h = dimension2;
      const double t = dimension3;
      const double flange = dimension4;
      // Gross area and perimeter are those of the enclosing rectangle.
      perimeter = 2.0 * (b + h);
      grossArea = b * h;
      // Web between the flanges plus two flanges: B 0.5, H 0.6, t 0.05, T 0.05 gives 0.5 * 0.05 +
      // 0.1 * 0.5 = 0.075.
      materialArea = (h - 2.0 * flange) * t + 2.0 * flange * b;
      if (kind == kSectionHStrongAxis) {
        // Enclosing rectangle less the two voids beside the web: the same section gives (0.108 -
        // 0.05625) / 12 = 0.0043125.
        secondMoment = (b * Cube(h) - (b - t) * Cube(h - 2.0 * flange)) * kOneTwelfth;
      } else {
        // Two flanges of T * B^3 / 12 each explain the factor of one sixth. The same section gives
        // about 0.00105, nearly all of it from the flanges.
        secondMoment = Cube(t) * (h - 2.0 * flange) * kOneTwelfth + Cube(b) * flange * kOneSixth;
      }
      return;
    }
    case kSectionPipe: {
      const double outside = dimension1;
      const double inside = dimension2;
      perimeter = kPi * outside;
      grossArea = kPiOver4 * Square(outside);
      materialArea = kPiOver4 * (Square(outside) - Square(inside));
      secondMoment = kPiOver64 * (FourthPower(outside) - FourthPower(inside));
      return;
    }
    case kSectionUserDefined:
      // Nothing is computed here: the numbers the user gave pass straight through, and dimension1
      // is not read.
      perimeter = dimension4;
      grossArea = dimension3;
      materialArea = dimension3;
      secondMoment = dimension2;
      return;
    default: return;
  }
}

bool GetSectionKindDefaults(int kind, SectionKindDefaults& defaults) {
  SectionKindDefaults d;
  switch (kind) {
    case kSectionCircular:
      d.dimension1 = 0.6;
      d.elasticModulus = 3.5e7;
      break;
    case kSectionRectangular:
      d.dimension1 = 0.5;
      d.dimension2 = 0.6;
      d.elasticModulus = 3.5e7;
      break;
    case kSectionOctagonal:
      d.dimension1 = 0.55;
      d.elasticModulus = 3.5e7;
      break;
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      d.dimension1 = 0.5;
      d.dimension2 = 0.6;
      d.dimension3 = 0.05;
      d.dimension4 = 0.05;
      d.elasticModulus = 2.0e8;
      break;
    case kSectionPipe:
      d.dimension1 = 0.6;
      d.dimension2 = 0.52;
      d.elasticModulus = 2.0e8;
      break;
    case kSectionUserDefined: {
      // A 0.6 m disc. Its second moment comes from the disc formula: the
      // bare 0.6^4/64 (0.002025) would be about a third of the true value.
      double perimeter = 0.0, area = 0.0, materialArea = 0.0, secondMoment = 0.0;
      ComputeSectionProperties(kSectionCircular, 0.6, 0.0, 0.0, 0.0, perimeter, area, materialArea,
                               secondMoment);
      d.dimension1 = 0.6;
      // About 0.00636. The area and perimeter below are written out for the same 0.6 m disc, so a
      // change of diameter must touch all four dimensions.
      d.dimension2 = secondMoment;
      d.dimension3 = 0.282743334;
      d.dimension4 = 1.88495556;
      d.elasticModulus = 3.5e7;
      break;
    }
    default: return false;
  }
  // Reached for a known kind only, so the caller never receives a half-filled set.
  defaults = d;
  return true;
}

}  // namespace quelmar
