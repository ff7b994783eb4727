/*
 * Keeps the pile mesh in the store in line with the options and carries the node loads along with
 * it. New meshes are laid out only inside Remesh, which remembers the old mesh, runs the change
 * and then moves the loads; filling, the field changes and Apply all use it. The analysis switches
 * are plain copies, written to the store only by Apply. A snapshot saves and restores what the
 * field changes write.
 */
#include "input/options/core/analysis_options_form.h"

#include <algorithm>

#include "model/node_load_remesh.h"
#include "model/pile_mesh.h"

namespace quelmar {

namespace {

// Takes element lengths as differences of neighbouring node depths, so the count and the depths
// must be in the store first. Depths 0, 1 and 3 with two elements give a minimum of 1 and a
// maximum of 2.
void SetElementLengths(ModelStore& store) {
  const int n = store.Options.PileElementCount;
  // Without an element there is no first length to start from; the stored lengths then stay as
  // they were.
  if (n < 1) return;
  double lo = store.NodeDepths(1) - store.NodeDepths(0);
  double hi = lo;
  for (int i = 2; i <= n; ++i) {
    const double len = store.NodeDepths(i) - store.NodeDepths(i - 1);
    lo = std::min(lo, len);
    hi = std::max(hi, len);
  }
  store.MinElementLength = lo;
  store.MaxElementLength = hi;
}

// The mesh of a density, or evenly spaced elements, into the store.
void AutomaticMesh(ModelStore& store, int density) {
  int n = 0;
  NodeTable depths;
  GenerateAutomaticMesh(store.Sections, store.Layers, density, n, depths);
  store.Options.PileElementCount = n;
  store.NodeDepths = depths;
  // Must come last, as it reads the count and depths just stored.
  SetElementLengths(store);
}

// Evenly spaced elements by the model's own even mesh, so a node that lands
// on a section or layer boundary takes the boundary's depth whichever way
// the mesh was made.
void UniformMesh(ModelStore& store, int count) {
  // The lower limit here is 1, while counts from the user are clamped to 5 before the call. A
  // refill passes the stored count, so a model with 3 elements keeps 3.
  store.Options.PileElementCount = std::clamp(count, 1, kMaxElements);
  ComputeNodeCoordinates(store);
}

// Runs a mesh change, then moves the node loads from the old mesh.
template <class Change>
NodeLoadRemeshReport Remesh(ModelStore& store, Change change) {
  // Depths and count are copied before the change, which overwrites both in the store; the loads
  // can only be moved if the old mesh is still known.
  const NodeTable oldDepths = store.NodeDepths;
  const int oldCount = store.Options.PileElementCount;
  change();
  return MoveNodeLoadsToNewMesh(store, oldDepths, oldCount);
}

}  // namespace

const std::array<std::string, 5>& MeshDensityItems() {
  static const std::array<std::string, 5> items = {"Very Coarse", "Coarse", "Medium", "Fine",
                                                   "Very Fine"};
  return items;
}

AnalysisOptionsForm FillAnalysisOptionsForm(ModelStore& store, const UnitTable& units, bool remesh,
                                            NodeLoadRemeshReport* moved) {
  AnalysisOptionsForm f;
  AnalysisOptions& o = store.Options;
  // Normalised in the form alone: a source other than 1 or 2 shows as 3, and below, a mode other
  // than automatic shows as manual. The store keeps its own values.
  f.SoilSource = o.SoilDataSource == 1 ? 1 : (o.SoilDataSource == 2 ? 2 : 3);
  f.Mode = o.MeshGenerationMode == kMeshAutomatic ? kMeshAutomatic : kMeshManual;
  f.Density = std::clamp(o.MeshDensity, 1, 5);
  NodeLoadRemeshReport report;
  if (remesh && f.Mode == kMeshAutomatic)
    report = Remesh(store, [&] { AutomaticMesh(store, o.MeshDensity); });
  else if (remesh)
    report = Remesh(store, [&] { UniformMesh(store, o.PileElementCount); });
  // Written even without a remesh, so the caller gets an empty report and not rows left from an
  // earlier call.
  if (moved != nullptr) *moved = report;
  // Read only now, because an automatic mesh above may have changed the count.
  f.ManualCount = o.PileElementCount;
  f.ElementCount = o.PileElementCount;
  f.MinLength = store.MinElementLength * units.LengthToDisplay;
  f.MaxLength = store.MaxElementLength * units.LengthToDisplay;
  const char* unit = o.UnitSystem == kUnitsSI ? "(m)" : "(ft)";
  f.MinLabel = std::string("Minimum Element Length ") + unit;
  f.MaxLabel = std::string("Maximum Element Length ") + unit;
  const SpecialAnalysisSettings& s = store.Special;
  f.RunStrengthReduction = s.RunStrengthReduction;
  f.RunPushover = s.RunPushover;
  f.RunLengthVariation = s.RunLengthVariation;
  f.RunStiffnessMatrix = s.RunPileHeadStiffness;
  f.DesignApproach = store.DesignApproaches.DesignApproachEnabled;
  return f;
}

bool ChangeMeshDensity(ModelStore& store, int density, NodeLoadRemeshReport* moved) {
  // Returns before the store or the caller's report is touched.
  if (density == store.Options.MeshDensity || density < 1 || density > 5) return false;
  const NodeLoadRemeshReport report = Remesh(store, [&] { AutomaticMesh(store, density); });
  if (moved != nullptr) *moved = report;
  store.Options.MeshDensity = density;
  return true;
}

NodeLoadRemeshReport ChangeMeshMode(ModelStore& store, int mode) {
  store.Options.MeshGenerationMode = mode == kMeshAutomatic ? kMeshAutomatic : kMeshManual;
  if (mode == kMeshAutomatic) {
    // Meshed by the fill that follows.
    store.Options.MeshDensity = kMeshMedium;
    return {};
  }
  // Manual mode starts from 100 equal elements whatever the automatic mesh had, and moves the
  // loads at once, unlike the automatic branch.
  return Remesh(store, [&] { UniformMesh(store, 100); });
}

NodeLoadRemeshReport ChangeManualElementCount(ModelStore& store, int count) {
  return Remesh(store, [&] { UniformMesh(store, std::clamp(count, 5, kMaxElements)); });
}

NodeLoadRemeshReport ApplyAnalysisOptionsForm(const AnalysisOptionsForm& form, ModelStore& store) {
  AnalysisOptions& o = store.Options;
  o.MeshDensity = std::clamp(form.Density, 1, 5);
  o.MeshGenerationMode = form.Mode == kMeshAutomatic ? kMeshAutomatic : kMeshManual;
  NodeLoadRemeshReport moved;
  if (o.MeshGenerationMode == kMeshAutomatic) {
    // Made again on every Apply in this mode, even with the density unchanged, so it follows the
    // sections and layers as they now stand.
    moved = Remesh(store, [&] { AutomaticMesh(store, o.MeshDensity); });
  } else if (form.ManualCount != o.PileElementCount) {
    // A count the fill did not show yet: spaced evenly (edited depths stand
    // only for the count they were edited for).
    moved =
        Remesh(store, [&] { UniformMesh(store, std::clamp(form.ManualCount, 5, kMaxElements)); });
  }
  SpecialAnalysisSettings& s = store.Special;
  s.RunStrengthReduction = form.RunStrengthReduction;
  s.RunPushover = form.RunPushover;
  s.RunLengthVariation = form.RunLengthVariation;
  s.RunPileHeadStiffness = form.RunStiffnessMatrix;
  store.DesignApproaches.DesignApproachEnabled = form.DesignApproach;
  return moved;
}

namespace {

// Each field the dialog writes at once, paired with its place in the
// snapshot: one list for taking and for restoring.
template <class Store, class Snapshot, class Copy>
void PairSnapshotFields(Store& store, Snapshot& snapshot, Copy copy) {
  // The store's member always goes first and the snapshot's second. Anything more that the fields
  // come to write at once must be listed here too, or leaving would not undo it.
  copy(store.Options.MeshGenerationMode, snapshot.MeshGenerationMode);
  copy(store.Options.MeshDensity, snapshot.MeshDensity);
  copy(store.Options.PileElementCount, snapshot.PileElementCount);
  copy(store.PileLength, snapshot.PileLength);
  copy(store.MinElementLength, snapshot.MinElementLength);
  copy(store.MaxElementLength, snapshot.MaxElementLength);
  copy(store.NodeDepths, snapshot.NodeDepths);
  copy(store.PointLoads, snapshot.NodeLoads.PointLoads);
  copy(store.DisplacementLoads, snapshot.NodeLoads.DisplacementLoads);
  copy(store.LineLoads, snapshot.NodeLoads.LineLoads);
  copy(store.Restraints, snapshot.NodeLoads.Restraints);
}

}  // namespace

void TakeAnalysisOptionsSnapshot(const ModelStore& store, AnalysisOptionsSnapshot& snapshot) {
  // The template lets the store be const here and the snapshot const when restoring.
  PairSnapshotFields(store, snapshot, [](const auto& from, auto& to) { to = from; });
}

void RestoreAnalysisOptionsSnapshot(const AnalysisOptionsSnapshot& snapshot, ModelStore& store) {
  // The argument order is the same as when taking, so this lambda assigns to its first parameter
  // instead of its second.
  PairSnapshotFields(store, snapshot, [](auto& to, const auto& from) { to = from; });
}

}  // namespace quelmar
