#pragma once
// Geometry of one pile section: the single place where the section kind and
// its four dimensions turn into perimeter, areas and second moment of area.
// Pure: reads only its arguments, writes only its results, all in SI units.

namespace quelmar {

// PileSectionKind codes.
enum PileSectionKindCode : int {
  kSectionCircular = 1,
  kSectionRectangular = 2,
  kSectionOctagonal = 3,
  kSectionHStrongAxis = 4,
  kSectionHWeakAxis = 5,
  kSectionPipe = 6,
  kSectionUserDefined = 7,
};

// Dimensions by kind (as PileSectionTable holds them, m):
//   1 circular      D
//   2 rectangular   B, H (H in the direction of bending)
//   3 octagonal     D, the width across flats of a regular octagon
//   4/5 H section   B flange width, H overall depth, t web, T each flange
//   6 pipe          D1 outside, D2 inside
//   7 user-defined  B width (not used here), I (m^4), area (m^2), perimeter (m)
// A kind outside 1..7 writes none of the four results. Dimensions are not
// checked: zero or negative ones give what the formulas give.
void ComputeSectionProperties(int kind, double dimension1, double dimension2, double dimension3,
                              double dimension4, double& perimeter, double& grossArea,
                              double& materialArea, double& secondMoment);

// The values a pile section takes when the user switches it to another kind
// (SI; dimensions the kind does not use are 0). The user-defined kind starts
// as a 0.6 m disc described by its own numbers.
struct SectionKindDefaults {
  double dimension1 = 0.0;
  double dimension2 = 0.0;
  double dimension3 = 0.0;
  double dimension4 = 0.0;
  double elasticModulus = 0.0;  // kPa
};

// Returns false, leaving `defaults` untouched, for a kind outside 1..7.
bool GetSectionKindDefaults(int kind, SectionKindDefaults& defaults);

}  // namespace quelmar
