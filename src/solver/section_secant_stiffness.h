#pragma once
// The bending stiffness of every element at its current curvature, with one
// bending option for the whole pile and the data of the pile sections
// stacked from the pile head (section 1 from depth 0), each element taking
// the section that holds its mid-depth.
#include <span>

namespace quelmar {

// Option for the whole pile: 1 elastic EI0; 2 the section's bending
// stiffness; 3 elastic up to the section's plastic moment; 4 the section's
// moment-curvature curve; any other value leaves every result 0.
inline constexpr int kSectionBendingElastic = 1;
inline constexpr int kSectionBendingStiffness = 2;
inline constexpr int kSectionBendingPlastic = 3;
inline constexpr int kSectionBendingCurve = 4;

struct PileSectionBending {
  int SectionCount = 0;                   // m
  std::span<const double> SectionLength;  // m entries
  std::span<const double> SectionValue;   // m: EI for option 2, plastic moment for 3
  std::span<const int> PointCount;        // m: moment-curvature points (option 4)
  // Point p of section s at position (p-1) R + (s-1): the section runs fastest.
  std::span<const double> Curvature;
  std::span<const double> Moment;
  int RowLength = 0;  // R
};

// The section (1-based) that holds depth zm: section 1 for 0 <= zm <= L1,
// else the first k >= 2 with top_k <= zm <= top_k + L_k. A depth above the
// head takes section 1, one below the last section the last section; 0 when
// there is no section.
int SectionAtDepth(const PileSectionBending& sections, double zm);

// EI0 = factor1 x factor2. Both results (n each) receive the same stiffness
// and are set whole.
void ComputeSectionSecantBendingStiffness(int elementCount, std::span<const double> nodeDepth,
                                          double factor1, double factor2, int option,
                                          const PileSectionBending& sections,
                                          std::span<const double> displacement,
                                          std::span<double> result1, std::span<double> result2);

}  // namespace quelmar
