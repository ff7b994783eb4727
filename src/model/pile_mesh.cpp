#include "model/pile_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "kit/base/min_max.h"
#include "model/boundary_lookup.h"

namespace quelmar {

namespace {

// Every layer top and bottom (at most 51 depths) and every section bottom
// (at most 100) can be a boundary of the mesh.
constexpr int kMaxBoundaries = (kMaxLayers + 1) + kMaxSections;

// Boundaries closer than this are one boundary.
constexpr double kMergeTolerance = kBoundaryTolerance;

int BoundedCount(int count, int bound) {
  if (count < 0) return 0;
  return count > bound ? bound : count;
}

// The mesh generator proper, on plain lists: the section lengths from the
// head down, the first dimension of the head section and the layer
// thicknesses from the top down.
void GenerateMesh(const double* sectionLengths, int sectionCount, double headSectionWidth,
                  const double* layerThicknesses, int layerCount, int meshDensity,
                  int& elementCount, NodeTable& nodeDepths) {
  elementCount = 0;
  nodeDepths.Fill(0.0);

  double pileLength = 0.0;
  for (int s = 0; s < sectionCount; ++s) pileLength += sectionLengths[s];

  std::array<double, kMaxBoundaries> boundary{};
  int count = 0;
  double depth = 0.0;
  boundary[count++] = depth;
  for (int l = 0; l < layerCount; ++l) {
    depth += layerThicknesses[l];
    boundary[count++] = depth;
  }
  depth = 0.0;
  for (int s = 0; s < sectionCount; ++s) {
    depth += sectionLengths[s];
    boundary[count++] = depth;
  }
  std::sort(boundary.begin(), boundary.begin() + count);

  // Of a cluster of (nearly) equal positive depths the one sorted first
  // survives; depth 0 removes nothing, but a positive depth next to it
  // removes the 0.
  std::array<bool, kMaxBoundaries> removed{};
  for (int i = 0; i < count; ++i) {
    if (removed[i] || !(boundary[i] > 0.0)) continue;
    for (int j = 0; j < count; ++j) {
      if (j != i && std::fabs(boundary[i] - boundary[j]) <= kMergeTolerance) removed[j] = true;
    }
  }

  std::array<double, kMaxBoundaries> kept{};
  int keptCount = 0;
  for (int i = 0; i < count; ++i) {
    if (!removed[i] && boundary[i] >= 0.0 && boundary[i] <= pileLength)
      kept[keptCount++] = boundary[i];
  }
  if (keptCount < 2) return;

  const double fraction = MeshTargetFraction(meshDensity);
  if (fraction == 0.0) return;
  const double h = TakeLarger(fraction * pileLength, 0.1 * headSectionWidth);

  // Elements per interval; an interval of zero length (two boundaries at
  // depth 0) gets none, so no element has zero length.
  std::array<int, kMaxBoundaries> perInterval{};
  int total = 0;
  for (int k = 1; k < keptCount; ++k) {
    const double d = kept[k] - kept[k - 1];
    int m = 0;
    if (d > 0.0) m = (d <= h) ? 1 : static_cast<int>(d * (1.0 / h));
    perInterval[k] = m;
    total += m;
  }
  // The element bound cannot be reached: at most 1 / fraction elements of
  // length h plus one per interval. Kept as a guard for the tables.
  if (total > kMaxElements) return;

  // Each interval's nodes count from its own start and its last node is the
  // boundary itself: a sum of element lengths could land an ulp above a layer
  // boundary, and that node would take the upper layer's curve.
  int node = 0;
  for (int k = 1; k < keptCount; ++k) {
    const int m = perInterval[k];
    if (m == 0) continue;
    const double start = kept[k - 1];
    const double elementLength = (kept[k] - start) / m;
    for (int e = 1; e < m; ++e) nodeDepths(++node) = start + e * elementLength;
    nodeDepths(++node) = kept[k];
  }
  elementCount = total;
}

// An evenly spaced node lies at i x spacing, which can miss a layer boundary
// or a section bottom it is meant to stand on by an ulp; such a node is put
// on the boundary itself, and the last node on the tip.
void PlaceEvenNodesOnBoundaries(const double* sectionLengths, int sectionCount,
                                const SoilLayerTable& layers, int elementCount,
                                NodeTable& nodeDepths) {
  auto place = [&](double boundary) {
    for (int i = 1; i <= elementCount; ++i) {
      if (!IsOnBoundary(nodeDepths(i), boundary)) continue;
      const bool last = i == elementCount;
      if (boundary > nodeDepths(i - 1) && (last || boundary < nodeDepths(i + 1)))
        nodeDepths(i) = boundary;
      return;
    }
  };
  double depth = 0.0;
  for (int l = 1; l <= BoundedCount(layers.Count, kMaxLayers); ++l) {
    depth += layers(l).Thickness;
    place(depth);
  }
  depth = 0.0;
  for (int s = 0; s < sectionCount; ++s) {
    depth += sectionLengths[s];
    place(depth);
  }
}

// Shortest and longest element of the first n elements.
void SetElementLengthRange(ModelStore& store, int n) {
  double shortest = std::numeric_limits<double>::max();
  double longest = -std::numeric_limits<double>::max();
  for (int e = 1; e <= n; ++e) {
    const double length = store.NodeDepths(e) - store.NodeDepths(e - 1);
    if (length < shortest) shortest = length;
    if (length > longest) longest = length;
  }
  store.MinElementLength = shortest;
  store.MaxElementLength = longest;
}

}  // namespace

double SumOfSectionLengths(const PileSectionTable& sections) {
  const int count = BoundedCount(sections.Count, kMaxSections);
  double sum = 0.0;
  for (int s = 1; s <= count; ++s) sum += sections(s).Length;
  return sum;
}

double MeshTargetFraction(int meshDensity) {
  switch (meshDensity) {
    case kMeshVeryCoarse: return 0.03;
    case kMeshCoarse: return 0.019999999999999997;  // the double just below 0.02
    case kMeshMedium: return 0.015;
    case kMeshFine: return 0.009999999999999998;  // the double just below 0.01
    case kMeshVeryFine: return 0.0075;
    default: return 0.0;
  }
}

void GenerateAutomaticMesh(const PileSectionTable& sections, const SoilLayerTable& layers,
                           int meshDensity, int& elementCount, NodeTable& nodeDepths) {
  const int sectionCount = BoundedCount(sections.Count, kMaxSections);
  const int layerCount = BoundedCount(layers.Count, kMaxLayers);
  std::array<double, kMaxSections> lengths{};
  for (int s = 1; s <= sectionCount; ++s) lengths[s - 1] = sections(s).Length;
  std::array<double, kMaxLayers> thicknesses{};
  for (int l = 1; l <= layerCount; ++l) thicknesses[l - 1] = layers(l).Thickness;
  const double headWidth = sectionCount >= 1 ? sections(1).Dimensions(1) : 0.0;
  GenerateMesh(lengths.data(), sectionCount, headWidth, thicknesses.data(), layerCount, meshDensity,
               elementCount, nodeDepths);
}

void ComputeNodeCoordinates(ModelStore& store) {
  AnalysisOptions& options = store.Options;
  if (options.MeshGenerationMode == kMeshAutomatic) {
    GenerateAutomaticMesh(store.Sections, store.Layers, options.MeshDensity,
                          options.PileElementCount, store.NodeDepths);
    SetElementLengthRange(store, options.PileElementCount);
    return;
  }
  store.PileLength = SumOfSectionLengths(store.Sections);
  const int n = options.PileElementCount;
  if (n < 1 || n > kMaxElements) {
    // No even mesh exists for this count; leave no stale depths behind.
    store.NodeDepths.Fill(0.0);
    SetElementLengthRange(store, 0);
    return;
  }
  const double spacing = store.PileLength * (1.0 / n);
  for (int i = 0; i <= n; ++i) store.NodeDepths(i) = i * spacing;
  const int sectionCount = BoundedCount(store.Sections.Count, kMaxSections);
  std::array<double, kMaxSections> lengths{};
  for (int s = 1; s <= sectionCount; ++s) lengths[s - 1] = store.Sections(s).Length;
  PlaceEvenNodesOnBoundaries(lengths.data(), sectionCount, store.Layers, n, store.NodeDepths);
  store.MinElementLength = store.PileLength / n;
  store.MaxElementLength = store.PileLength / n;
}

int ComputeTrialLengthNodes(ModelStore& store, double trialLength) {
  NodeTable& depths = store.LengthVariationNodeDepths;
  depths.Fill(0.0);
  int elementCount = 1;
  if (store.Options.MeshGenerationMode == kMeshAutomatic) {
    // One section of the trial length with no dimensions, so the length
    // scale comes from the density's fraction alone.
    const int layerCount = BoundedCount(store.Layers.Count, kMaxLayers);
    std::array<double, kMaxLayers> thicknesses{};
    for (int l = 1; l <= layerCount; ++l) thicknesses[l - 1] = store.Layers(l).Thickness;
    GenerateMesh(&trialLength, 1, 0.0, thicknesses.data(), layerCount, store.Options.MeshDensity,
                 elementCount, depths);
    return elementCount;
  }
  const int n = store.Options.PileElementCount;
  if (n < 1 || n > kMaxElements) return 0;
  for (int i = 0; i <= n; ++i) depths(i) = i * trialLength * (1.0 / n);
  PlaceEvenNodesOnBoundaries(&trialLength, 1, store.Layers, n, depths);
  return n;
}

int FindSectionAtDepth(const PileSectionTable& sections, double z) {
  const int count = BoundedCount(sections.Count, kMaxSections);
  return FindSectionHoldingElement(
      count, [&](int s) { return sections(s).Length; }, z);
}

bool AssignElementSections(const PileSectionTable& sections, const NodeTable& nodeDepths,
                           int elementCount, Table1<int, kMaxElements>& sectionOfElement) {
  const int n = BoundedCount(elementCount, kMaxElements);
  if (BoundedCount(sections.Count, kMaxSections) < 1) {
    for (int e = 1; e <= n; ++e) sectionOfElement(e) = 0;
    return false;
  }
  int above = 1;
  for (int e = 1; e <= n; ++e) {
    const double mid = (nodeDepths(e - 1) + nodeDepths(e)) * 0.5;
    const int s = FindSectionAtDepth(sections, mid);
    sectionOfElement(e) = (s != 0) ? s : above;
    above = sectionOfElement(e);
  }
  return true;
}

void RefreshMeshAfterOpen(ModelStore& store) {
  const int n = store.Options.PileElementCount;
  // Without results the file holds no node depths: whatever the store held
  // before (a new project's mesh, the last project's) is no mesh of this
  // pile, even where its first n + 1 depths happen to increase.
  bool meshed =
      store.ResultsAvailable == 1 && n >= 1 && n <= kMaxElements && store.NodeDepths(0) == 0.0;
  for (int i = 1; meshed && i <= n; ++i)
    meshed = std::isfinite(store.NodeDepths(i)) && store.NodeDepths(i) > store.NodeDepths(i - 1);
  if (store.Options.MeshGenerationMode == 1 || !meshed) ComputeNodeCoordinates(store);
}

}  // namespace quelmar
