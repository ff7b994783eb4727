#pragma once
// Which layer holds a depth and which pile section holds an element. Every
// routine that compares a node depth with a layer or section boundary asks
// here, so the mesh, the node set-up, the stresses, the element sections and
// the loads all agree on the side a boundary node falls on.
//
// Boundaries are the running sums of the layer thicknesses (or section
// lengths) from the top, formed in that order: the same sums the mesh puts
// its nodes on. Two depths within kBoundaryTolerance of each other are one
// depth, as the mesh merges boundaries that close into one node; so a node
// the mesh placed on a merged boundary is on every boundary of the cluster.
#include <cmath>

namespace quelmar {

inline constexpr double kBoundaryTolerance = 1e-8;  // m

// Whether depth z lies on the boundary b.
inline bool IsOnBoundary(double z, double b) { return std::fabs(z - b) <= kBoundaryTolerance; }

// The layer (1-based) that holds depth z, a depth on a boundary taking the
// layer below it: the first layer k with top(k) <= z < bottom(k). A layer
// of zero thickness never holds a depth. 0 when no layer holds z (above the
// top of layer 1, at or below the last bottom, not a number, no layers).
// `thickness(k)` gives the thickness of layer k = 1..count.
template <class ThicknessOf>
int FindLayerHoldingDepth(int count, ThicknessOf thickness, double z) {
  double top = 0.0;
  for (int k = 1; k <= count; ++k) {
    const double bottom = top + thickness(k);
    const bool belowTop = z > top || IsOnBoundary(z, top);
    const bool aboveBottom = z < bottom && !IsOnBoundary(z, bottom);
    if (belowTop && aboveBottom) return k;
    top = bottom;
  }
  return 0;
}

// The same with a depth on a boundary taking the layer above it: the first
// layer k with top(k) <= z <= bottom(k) (the p-multiplier rule). 0 when z
// lies above the top of layer 1 or below the last bottom.
template <class ThicknessOf>
int FindLayerHoldingDepthFromAbove(int count, ThicknessOf thickness, double z) {
  double top = 0.0;
  for (int k = 1; k <= count; ++k) {
    const double bottom = top + thickness(k);
    const bool belowTop = z > top || IsOnBoundary(z, top);
    const bool aboveBottom = z < bottom || IsOnBoundary(z, bottom);
    if (belowTop && aboveBottom) return k;
    top = bottom;
  }
  return 0;
}

// The pile section (1-based) that holds an element with mid-depth zm: the
// section with top < zm < bottom, or, for a mid-depth on a section boundary,
// the section above that boundary. 0 when no section holds zm (above the
// head, below the tip, no sections). `length(s)` gives the length of section
// s = 1..count.
template <class LengthOf>
int FindSectionHoldingElement(int count, LengthOf length, double zm) {
  double top = 0.0;
  for (int s = 1; s <= count; ++s) {
    const double bottom = top + length(s);
    const bool belowTop = zm > top && !IsOnBoundary(zm, top);
    const bool aboveBottom = zm < bottom || IsOnBoundary(zm, bottom);
    if (belowTop && aboveBottom) return s;
    top = bottom;
  }
  return 0;
}

}  // namespace quelmar
