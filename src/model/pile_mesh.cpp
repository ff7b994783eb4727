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

// Boundaries closer together than this fraction of the mesh's length scale
// are one boundary. Elements are never shorter than the length scale h
// unless the interval between two boundaries is; a gap left between two
// boundaries becomes an element of its own, and its bending stiffness
// (EI / L^3) outgrows its neighbours' by the cube of their length ratio. A
// thousandth of h (1e9 times the stiffness) still solves; gaps of 1e-5 m
// beside the 0.36 m elements of a 24 m pile (1/36000 of h) leave the pile
// "structurally unstable", while 1e-4 m (1/3600) still solves. A thousandth
// of h is a fraction of a millimetre on a pile of some metres: no layer a
// user means, yet far more than the rounding that parts boundaries typed in
// feet under a pile in metres (4.8e-5 m over 24 m).
constexpr double kMergeFraction = 1.0e-3;

int BoundedCount(int count, int bound) {
  if (count < 0) return 0;
  return count > bound ? bound : count;
}

// The boundaries of a mesh, sorted: depth 0 and every layer boundary (the
// running sums of the thicknesses) and every section bottom (of the
// lengths), each with the depth the mesh keeps for it. Boundaries are merged
// in chains: one that lies within the tolerance of the one sorted before it
// joins its group, and the whole group stands on one depth, the pile head or
// tip where the group holds one, else its first section bottom, else its
// first boundary. So the pile keeps its length and its sections, and the
// soil's boundaries move onto them.
struct MeshBoundaries {
  int Count = 0;
  std::array<double, kMaxBoundaries> Depth{};
  std::array<double, kMaxBoundaries> MeshDepth{};

  // The depth the mesh keeps for boundary `depth` (one of Depth); the depth
  // itself when it is none of them.
  double Kept(double depth) const {
    for (int i = 0; i < Count; ++i)
      if (Depth[i] == depth) return MeshDepth[i];
    return depth;
  }
};

MeshBoundaries MergeBoundaries(const double* sectionLengths, int sectionCount,
                               const double* layerThicknesses, int layerCount, double tolerance) {
  double pileLength = 0.0;
  for (int s = 0; s < sectionCount; ++s) pileLength += sectionLengths[s];

  // Rank of a boundary when a group chooses where it stands: the pile's
  // ends first, then section bottoms, then the soil's boundaries.
  struct Entry {
    double depth;
    int rank;
  };
  std::array<Entry, kMaxBoundaries> entry{};
  int count = 0;
  const auto rankOf = [&](double depth, int own) {
    return depth == 0.0 || depth == pileLength ? 0 : own;
  };
  double depth = 0.0;
  entry[count++] = {depth, 0};
  for (int l = 0; l < layerCount; ++l) {
    depth += layerThicknesses[l];
    entry[count++] = {depth, rankOf(depth, 2)};
  }
  depth = 0.0;
  for (int s = 0; s < sectionCount; ++s) {
    depth += sectionLengths[s];
    entry[count++] = {depth, rankOf(depth, 1)};
  }
  std::stable_sort(entry.begin(), entry.begin() + count,
                   [](const Entry& a, const Entry& b) { return a.depth < b.depth; });

  MeshBoundaries b;
  b.Count = count;
  for (int first = 0; first < count;) {
    int end = first + 1;
    while (end < count && IsOnMeshBoundary(entry[end].depth, entry[end - 1].depth, tolerance))
      ++end;
    int keep = first;
    for (int i = first + 1; i < end; ++i)
      if (entry[i].rank < entry[keep].rank) keep = i;
    for (int i = first; i < end; ++i) {
      b.Depth[i] = entry[i].depth;
      b.MeshDepth[i] = entry[keep].depth;
    }
    first = end;
  }
  return b;
}

// The merging tolerance of a mesh of length scale h; never below the
// tolerance every depth comparison allows.
double MergeTolerance(double lengthScale) {
  return TakeLarger(kMergeFraction * lengthScale, kBoundaryTolerance);
}

// The length scale of the automatic mesh: the larger of the density's
// fraction of the pile length and a tenth of the head section's width.
double AutomaticLengthScale(double pileLength, int meshDensity, double headSectionWidth) {
  return TakeLarger(MeshTargetFraction(meshDensity) * pileLength, 0.1 * headSectionWidth);
}

// The mesh generator proper, on plain lists: the section lengths from the
// head down, the first dimension of the head section and the layer
// thicknesses from the top down.
//
// The mesh is that of the boundaries merged only where they coincide, as
// every earlier version made it, with each element shorter than the merging
// tolerance taken out: its two nodes become one, on the depth the merged
// group keeps, and the intervals beside it keep their element counts, their
// nodes spread evenly between the moved ends. So every node of the mesh is a
// node of the earlier mesh moved by no more than the tolerance, and the node
// rows of a project file, numbered on the earlier mesh, keep their depths on
// this one.
//
// `fileNodes`, when given, receives for every node of the mesh with only
// coincident boundaries merged (the mesh a project file numbers its nodes
// on) the node of this mesh it became, and `fileElementCount` that mesh's
// element count (0 when there is no mesh).
void GenerateMesh(const double* sectionLengths, int sectionCount, double headSectionWidth,
                  const double* layerThicknesses, int layerCount, int meshDensity,
                  int& elementCount, NodeTable& nodeDepths,
                  BoundaryMerging merging = BoundaryMerging::kNearBoundaries,
                  FileMeshNodes* fileNodes = nullptr) {
  elementCount = 0;
  nodeDepths.Fill(0.0);
  if (fileNodes != nullptr) fileNodes->ElementCount = 0;

  double pileLength = 0.0;
  for (int s = 0; s < sectionCount; ++s) pileLength += sectionLengths[s];

  const double fraction = MeshTargetFraction(meshDensity);
  const double h = AutomaticLengthScale(pileLength, meshDensity, headSectionWidth);
  const MeshBoundaries coincident = MergeBoundaries(sectionLengths, sectionCount, layerThicknesses,
                                                    layerCount, kBoundaryTolerance);
  const MeshBoundaries merged =
      merging == BoundaryMerging::kNearBoundaries
          ? MergeBoundaries(sectionLengths, sectionCount, layerThicknesses, layerCount,
                            MergeTolerance(h))
          : coincident;

  // One boundary of each coincident group, within the pile, with the depth
  // its merged group keeps. Both lists hold the same boundaries in the same
  // order, and a coincident group lies within one merged group.
  std::array<double, kMaxBoundaries> kept{};
  std::array<double, kMaxBoundaries> keptMerged{};
  int keptCount = 0;
  for (int i = 0; i < coincident.Count; ++i) {
    const double b = coincident.MeshDepth[i];
    if (keptCount > 0 && kept[keptCount - 1] == b) continue;
    if (b >= 0.0 && b <= pileLength) {
      kept[keptCount] = b;
      keptMerged[keptCount] = merged.MeshDepth[i];
      ++keptCount;
    }
  }
  if (keptCount < 2) return;
  if (fraction == 0.0) return;

  // Elements per interval, counted on the coincident boundaries; an interval
  // of zero length (two boundaries at depth 0) or one inside a merged group
  // gets none, so no element has zero length.
  std::array<int, kMaxBoundaries> perInterval{};
  std::array<int, kMaxBoundaries> coincidentPerInterval{};
  int total = 0;
  int coincidentTotal = 0;
  for (int k = 1; k < keptCount; ++k) {
    const double d = kept[k] - kept[k - 1];
    int m = 0;
    if (d > 0.0) m = (d <= h) ? 1 : static_cast<int>(d * (1.0 / h));
    coincidentPerInterval[k] = m;
    coincidentTotal += m;
    if (keptMerged[k] == keptMerged[k - 1]) m = 0;
    perInterval[k] = m;
    total += m;
  }
  // The element bound cannot be reached: at most 1 / fraction elements of
  // length h plus one per interval. Kept as a guard for the tables.
  if (total > kMaxElements) return;

  if (fileNodes != nullptr && coincidentTotal <= kMaxElements) {
    // An interval inside a merged group keeps its elements on that mesh;
    // here all of its nodes are the group's one node.
    int node = 0;
    int fileNode = 0;
    fileNodes->Node(0) = 0;
    for (int k = 1; k < keptCount; ++k) {
      for (int e = 1; e <= coincidentPerInterval[k]; ++e) {
        if (perInterval[k] != 0) ++node;
        fileNodes->Node(++fileNode) = node;
      }
    }
    fileNodes->ElementCount = coincidentTotal;
  }

  // Each interval's nodes count from its own start and its last node is the
  // boundary itself: a sum of element lengths could land an ulp above a layer
  // boundary, and that node would take the upper layer's curve.
  int node = 0;
  for (int k = 1; k < keptCount; ++k) {
    const int m = perInterval[k];
    if (m == 0) continue;
    const double start = keptMerged[k - 1];
    const double elementLength = (keptMerged[k] - start) / m;
    for (int e = 1; e < m; ++e) nodeDepths(++node) = start + e * elementLength;
    nodeDepths(++node) = keptMerged[k];
  }
  elementCount = total;
}

// An evenly spaced node lies at i x spacing, which can miss a layer boundary
// or a section bottom it is meant to stand on; a node on a boundary by the
// mesh's rule is put on the boundary itself (where the mesh keeps it), so
// it takes the soil below the boundary however little it missed it by.
void PlaceEvenNodesOnBoundaries(const MeshBoundaries& boundaries, double tolerance,
                                int elementCount, NodeTable& nodeDepths) {
  auto place = [&](double boundary) {
    for (int i = 1; i <= elementCount; ++i) {
      if (!IsOnMeshBoundary(nodeDepths(i), boundary, tolerance)) continue;
      const bool last = i == elementCount;
      if (boundary > nodeDepths(i - 1) && (last || boundary < nodeDepths(i + 1)))
        nodeDepths(i) = boundary;
      return;
    }
  };
  for (int i = 0; i < boundaries.Count; ++i) place(boundaries.MeshDepth[i]);
}

// The section lengths and layer thicknesses a mesh is made from, as plain
// lists.
struct PileAndLayers {
  std::array<double, kMaxSections> Lengths{};
  int SectionCount = 0;
  double HeadWidth = 0.0;
  std::array<double, kMaxLayers> Thicknesses{};
  int LayerCount = 0;
  double PileLength = 0.0;
};

void ListLayers(const SoilLayerTable& layers, PileAndLayers& p) {
  p.LayerCount = BoundedCount(layers.Count, kMaxLayers);
  for (int l = 1; l <= p.LayerCount; ++l) p.Thicknesses[l - 1] = layers(l).Thickness;
}

PileAndLayers ListsOf(const PileSectionTable& sections, const SoilLayerTable& layers) {
  PileAndLayers p;
  p.SectionCount = BoundedCount(sections.Count, kMaxSections);
  for (int s = 1; s <= p.SectionCount; ++s) {
    p.Lengths[s - 1] = sections(s).Length;
    p.PileLength += sections(s).Length;
  }
  p.HeadWidth = p.SectionCount >= 1 ? sections(1).Dimensions(1) : 0.0;
  ListLayers(layers, p);
  return p;
}

// A trial pile: one section of the trial length with no dimensions.
PileAndLayers TrialListsOf(const SoilLayerTable& layers, double trialLength) {
  PileAndLayers p;
  ListLayers(layers, p);
  p.SectionCount = 1;
  p.Lengths[0] = trialLength;
  p.PileLength = trialLength;
  return p;
}

// The length scale of a pile's mesh: the automatic mesh's, or the element
// length of the options' even mesh; 0 when there is no mesh.
double LengthScaleOf(const PileAndLayers& p, const AnalysisOptions& options) {
  if (options.MeshGenerationMode == kMeshAutomatic)
    return AutomaticLengthScale(p.PileLength, options.MeshDensity, p.HeadWidth);
  if (options.PileElementCount >= 1 && options.PileElementCount <= kMaxElements)
    return p.PileLength / options.PileElementCount;
  return 0.0;
}

// The boundaries of a pile and its layers as its mesh merges them: with the
// automatic mesh's length scale, or with the even spacing of the options'
// element count.
MeshBoundaries MergedBoundariesOf(const PileAndLayers& p, const AnalysisOptions& options) {
  return MergeBoundaries(p.Lengths.data(), p.SectionCount, p.Thicknesses.data(), p.LayerCount,
                         MergeTolerance(LengthScaleOf(p, options)));
}

// Thicknesses whose boundaries are where the mesh keeps them; a layer
// neither of whose boundaries moved keeps its own thickness exactly.
void KeptThicknesses(const PileAndLayers& p, const MeshBoundaries& merged,
                     Table1<double, kMaxLayers>& thickness) {
  double top = 0.0;
  for (int l = 1; l <= p.LayerCount; ++l) {
    const double bottom = top + p.Thicknesses[l - 1];
    const double keptTop = merged.Kept(top);
    const double keptBottom = merged.Kept(bottom);
    thickness(l) =
        (keptTop == top && keptBottom == bottom) ? p.Thicknesses[l - 1] : keptBottom - keptTop;
    top = bottom;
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

bool IsOnMeshBoundary(double z, double boundary, double tolerance) {
  return std::fabs(z - boundary) <= tolerance;
}

double MeshBoundaryTolerance(const ModelStore& store) {
  return MergeTolerance(LengthScaleOf(ListsOf(store.Sections, store.Layers), store.Options));
}

double NodeDepthOnMeshBoundary(const ModelStore& store, double z) {
  const PileAndLayers p = ListsOf(store.Sections, store.Layers);
  const double tolerance = MergeTolerance(LengthScaleOf(p, store.Options));
  const MeshBoundaries b = MergedBoundariesOf(p, store.Options);
  for (int i = 0; i < b.Count; ++i)
    if (IsOnMeshBoundary(z, b.MeshDepth[i], tolerance)) return b.MeshDepth[i];
  return z;
}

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
                           int meshDensity, int& elementCount, NodeTable& nodeDepths,
                           BoundaryMerging merging) {
  const PileAndLayers p = ListsOf(sections, layers);
  GenerateMesh(p.Lengths.data(), p.SectionCount, p.HeadWidth, p.Thicknesses.data(), p.LayerCount,
               meshDensity, elementCount, nodeDepths, merging);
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
  const PileAndLayers p = ListsOf(store.Sections, store.Layers);
  PlaceEvenNodesOnBoundaries(MergedBoundariesOf(p, options),
                             MergeTolerance(LengthScaleOf(p, options)), n, store.NodeDepths);
  store.MinElementLength = store.PileLength / n;
  store.MaxElementLength = store.PileLength / n;
}

int ComputeTrialLengthNodes(ModelStore& store, double trialLength) {
  NodeTable& depths = store.LengthVariationNodeDepths;
  depths.Fill(0.0);
  const PileAndLayers trial = TrialListsOf(store.Layers, trialLength);
  int elementCount = 1;
  if (store.Options.MeshGenerationMode == kMeshAutomatic) {
    // One section of the trial length with no dimensions, so the length
    // scale comes from the density's fraction alone.
    GenerateMesh(trial.Lengths.data(), 1, 0.0, trial.Thicknesses.data(), trial.LayerCount,
                 store.Options.MeshDensity, elementCount, depths);
    return elementCount;
  }
  const int n = store.Options.PileElementCount;
  if (n < 1 || n > kMaxElements) return 0;
  for (int i = 0; i <= n; ++i) depths(i) = i * trialLength * (1.0 / n);
  PlaceEvenNodesOnBoundaries(MergedBoundariesOf(trial, store.Options),
                             MergeTolerance(LengthScaleOf(trial, store.Options)), n, depths);
  return n;
}

void ComputeMeshLayerThicknesses(const ModelStore& store, Table1<double, kMaxLayers>& thickness) {
  const PileAndLayers p = ListsOf(store.Sections, store.Layers);
  KeptThicknesses(p, MergedBoundariesOf(p, store.Options), thickness);
}

void ComputeTrialMeshLayerThicknesses(const ModelStore& store, double trialLength,
                                      Table1<double, kMaxLayers>& thickness) {
  const PileAndLayers p = TrialListsOf(store.Layers, trialLength);
  KeptThicknesses(p, MergedBoundariesOf(p, store.Options), thickness);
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

bool FindFileMeshNodes(const ModelStore& store, FileMeshNodes& file) {
  if (store.Options.MeshGenerationMode != kMeshAutomatic) return false;
  const PileAndLayers p = ListsOf(store.Sections, store.Layers);
  int n = 0;
  NodeTable depths;
  GenerateMesh(p.Lengths.data(), p.SectionCount, p.HeadWidth, p.Thicknesses.data(), p.LayerCount,
               store.Options.MeshDensity, n, depths, BoundaryMerging::kNearBoundaries, &file);
  // Only the mesh made from the pile now maps; a stale one is written as it
  // stands.
  if (n < 1 || n != store.Options.PileElementCount || file.ElementCount <= n) return false;
  for (int i = 0; i <= n; ++i)
    if (!IsOnBoundary(depths(i), store.NodeDepths(i))) return false;
  int earlier = 0;
  GenerateMesh(p.Lengths.data(), p.SectionCount, p.HeadWidth, p.Thicknesses.data(), p.LayerCount,
               store.Options.MeshDensity, earlier, file.Depth, BoundaryMerging::kCoincidentOnly);
  return earlier == file.ElementCount;
}

bool DepthsOnFileMesh(const ModelStore& store, int elements, const NodeTable& depths) {
  if (store.Options.MeshGenerationMode != kMeshAutomatic) return false;
  const PileAndLayers p = ListsOf(store.Sections, store.Layers);
  int n = 0;
  NodeTable mesh;
  FileMeshNodes file;
  GenerateMesh(p.Lengths.data(), p.SectionCount, p.HeadWidth, p.Thicknesses.data(), p.LayerCount,
               store.Options.MeshDensity, n, mesh, BoundaryMerging::kNearBoundaries, &file);
  if (n < 1 || file.ElementCount <= n || file.ElementCount != elements) return false;
  for (int i = 0; i <= elements; ++i)
    if (!IsOnBoundary(depths(i), mesh(file.Node(i)))) return false;
  return true;
}

int StoreElementOfFileElement(const FileMeshNodes& file, const ModelStore& store, int j) {
  const int above = file.Node(j - 1);
  const int below = file.Node(j);
  if (above != below) return below;
  const int n = store.Options.PileElementCount;
  const double mid = 0.5 * (file.Depth(j - 1) + file.Depth(j));
  if (below == 0) return 1;
  if (below == n || mid < store.NodeDepths(below)) return below;
  return below + 1;
}

namespace {

// Results a file holds on its own mesh (n elements, node depths `stored`)
// put on the store's mesh made just now: each node of the store's takes the
// results of the first file node that stands for it, each element the
// stiffness of the file element that lies in it. The file must be one this
// program wrote, the two nodes of each element it made a node standing at
// that node's depth with the same results; a file of an earlier version,
// whose nodes stand apart, is not taken (false).
bool FoldFileResultsOntoMesh(ModelStore& store, int n, const NodeTable& stored) {
  FileMeshNodes file;
  if (!DepthsOnFileMesh(store, n, stored) || !FindFileMeshNodes(store, file)) return false;
  ResultStore& r = store.Results;
  const int cases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  // Node(i) <= i and never falls, so every value moves to a place already
  // read: the fold can work in place, from the head down.
  CaseNodeTable* rows[] = {&r.Deflection,      &r.Rotation,           &r.SoilReaction,
                           &r.SpringStiffness, &r.UltimateResistance, &r.BendingMoment,
                           &r.ShearForce};
  for (int c = 1; c <= cases; ++c) {
    for (CaseNodeTable* row : rows)
      for (int i = 0; i <= n; ++i) (*row)(c)(file.Node(i)) = (*row)(c)(i);
    for (int j = 1; j <= n; ++j) {
      if (file.Node(j - 1) == file.Node(j)) continue;
      r.BendingStiffness(c)(StoreElementOfFileElement(file, store, j) - 1) =
          r.BendingStiffness(c)(j - 1);
    }
  }
  NodeTable* stresses[] = {&r.TotalVerticalStress, &r.EffectiveVerticalStress, &r.PorePressure,
                           &r.AverageUnitWeight};
  for (NodeTable* row : stresses)
    for (int i = 0; i <= n; ++i) (*row)(file.Node(i)) = (*row)(i);
  return true;
}

}  // namespace

NodeLoadRemeshReport RefreshMeshAfterOpen(ModelStore& store) {
  const int n = store.Options.PileElementCount;
  // Without results the file holds no node depths: whatever the store held
  // before (a new project's mesh, the last project's) is no mesh of this
  // pile, even where its first n + 1 depths happen to increase.
  bool meshed =
      store.ResultsAvailable == 1 && n >= 1 && n <= kMaxElements && store.NodeDepths(0) == 0.0;
  for (int i = 1; meshed && i <= n; ++i)
    meshed = std::isfinite(store.NodeDepths(i)) && store.NodeDepths(i) > store.NodeDepths(i - 1);
  const bool automatic = store.Options.MeshGenerationMode == kMeshAutomatic;
  if (!automatic && meshed) return {};
  const NodeTable stored = store.NodeDepths;
  ComputeNodeCoordinates(store);
  if (!automatic) return {};
  const NodeLoadRemeshReport moved = NumberFileRowsOnMesh(store);
  if (store.ResultsAvailable != 1) return moved;
  // The reader let through results made on the mesh of an earlier version;
  // where the mesh made now differs, they belong to none of its nodes.
  bool same = store.Options.PileElementCount == n;
  for (int i = 0; same && store.LoadCases.Count >= 1 && i <= n; ++i)
    same = IsOnBoundary(stored(i), store.NodeDepths(i));
  if (!same && !FoldFileResultsOntoMesh(store, n, stored)) store.ResultsAvailable = 0;
  return moved;
}

}  // namespace quelmar
