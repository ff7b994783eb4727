#include "model/model_consistency.h"

#include <cmath>
#include <string>

#include "model/boundary_lookup.h"
#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/project_file_layout.h"

namespace quelmar {

namespace {

int Bounded(int count, int bound) {
  if (count < 0) return 0;
  return count > bound ? bound : count;
}

std::string Metres(double value, const ModelStore& store) {
  return LengthText(value, store.Options.UnitSystem);
}

std::string SetName(int set, int layer) {
  return "material set " + std::to_string(set) + " (soil layer " + std::to_string(layer) + ")";
}

// The user p-y curve of every set a layer uses: its dialog never keeps
// fewer than the start point and one more, and stores the points sorted on
// y/D. A curve of fewer points gives the layer no resistance at all.
ModelValueProblem UserCurveProblem(const ModelStore& store) {
  const int sets = Bounded(store.MaterialSets.Count, kMaxMaterialSets);
  for (int layer = 1; layer <= Bounded(store.Layers.Count, kMaxLayers); ++layer) {
    const int s = store.Layers(layer).MaterialSet;
    if (s < 1 || s > sets) continue;  // named by the value check
    const PyMaterialSet& set = store.MaterialSets(s);
    if (PyModelIdOf(set.Parameters) != project_tags::kUserDefinedPyModel) continue;
    const int n = set.UserPointCount;
    if (n < 2 || n > kMaxUserPyPoints) {
      return {"the number of points of the user p-y curve of " + SetName(s, layer),
              std::to_string(n),
              "lie between 2 and " + std::to_string(kMaxUserPyPoints) +
                  ": the start point and at least one more (\"User Defined P-Y Curves\" mends "
                  "it)"};
    }
    for (int k = 2; k <= n; ++k) {
      if (set.UserDeflection(k) >= set.UserDeflection(k - 1)) continue;
      return {"the y/D of point " + std::to_string(k) + " of the user p-y curve of " +
                  SetName(s, layer),
              ModelValueText(set.UserDeflection(k)),
              "not be smaller than the y/D of point " + std::to_string(k - 1) + ", " +
                  ModelValueText(set.UserDeflection(k - 1)) +
                  " (Apply in \"User Defined P-Y Curves\" sorts the points)"};
    }
  }
  return {};
}

// Node loads and restraints of the tables name nodes 1 .. elements + 1; a
// row beyond the mesh would be left out of the run without a word. A node
// takes one row of each table: the dialogs keep one, and the solver would
// take the first of two and leave the other out.
template <class Table>
ModelValueProblem NodeRowProblem(const ModelStore& store, const Table& table, const char* row,
                                 const char* dialog, int nodes) {
  const int rows = Bounded(table.Count, Table::kCapacity);
  for (int i = 1; i <= rows; ++i) {
    const int node = table(i).Node;
    if (node >= 1 && node <= nodes) continue;
    return {"the node of " + std::string(row) + " " + std::to_string(i), std::to_string(node),
            "be a node of the pile's mesh, 1 to " + std::to_string(nodes) + " (\"" + dialog +
                "\" mends it)"};
  }
  for (int i = 2; i <= rows; ++i)
    for (int j = 1; j < i; ++j) {
      if (table(j).Node != table(i).Node) continue;
      return {"the node of " + std::string(row) + " " + std::to_string(i),
              std::to_string(table(i).Node),
              "not be the node of " + std::string(row) + " " + std::to_string(j) + " (both at " +
                  Metres(store.NodeDepths(table(i).Node - 1), store) +
                  "): a node takes one row of the " + row + "s (\"" + dialog + "\" mends it)"};
    }
  return {};
}

ModelValueProblem NodeLoadProblem(const ModelStore& store) {
  const int elements = store.Options.PileElementCount;
  if (elements < 1 || elements > kMaxElements) return {};  // the run names the count
  const int nodes = elements + 1;
  ModelValueProblem p = NodeRowProblem(store, store.Restraints, "pile restraint",
                                       "Define Struts and Rotational Springs", nodes);
  if (!p.Found())
    p = NodeRowProblem(store, store.PointLoads, "point load", "Define Point Loads", nodes);
  if (!p.Found())
    p = NodeRowProblem(store, store.DisplacementLoads, "displacement load",
                       "Define Displacement Loads", nodes);
  if (!p.Found())
    p = NodeRowProblem(store, store.LineLoads, "line load", "Define Line Loads", nodes);
  return p;
}

// The depths of a mesh of `elements` elements against the pile: 0 at the
// head, increasing, and the tip on the pile length within the mesh
// generator's own merging tolerance, so that no rounding of the sums
// decides.
ModelValueProblem MeshSpanProblem(const ModelStore& store, int elements) {
  const NodeTable& z = store.NodeDepths;
  if (!(z(0) == 0.0))
    return {"the depth of node 1 at the pile head", Metres(z(0), store),
            "be " + Metres(0.0, store)};
  for (int i = 1; i <= elements; ++i) {
    if (z(i) > z(i - 1)) continue;
    return {
        "the depth of node " + std::to_string(i + 1), Metres(z(i), store),
        "be greater than the depth of node " + std::to_string(i) + ", " + Metres(z(i - 1), store)};
  }
  const double length = SumOfSectionLengths(store.Sections);
  const double tip = z(elements);
  if (IsOnBoundary(tip, length)) return {};
  return {"the depth of the pile tip (node " + std::to_string(elements + 1) + ")",
          LengthTextBeside(tip, length, store.Options.UnitSystem),
          "be the pile length, " + Metres(length, store)};
}

ModelValueProblem ManualMeshProblem(const ModelStore& store) {
  if (store.Options.MeshGenerationMode == kMeshAutomatic) return {};  // made from the pile
  const int elements = store.Options.PileElementCount;
  if (elements < 1 || elements > kMaxElements) return {};  // the run names the count
  return MeshSpanProblem(store, elements);
}

// The run sets the soil data source from the sounding selected (none: the
// layers), so the stored source is never what is judged; a selection the
// project does not hold is mended in the CPT Manager.
ModelValueProblem CptSourceProblem(const ModelStore& store) {
  const int selection = store.CptProfile.Selection;
  if (selection <= 0) return {};
  const int soundings = Bounded(store.CptSoundings.Count, kMaxCptSoundings);
  if (selection <= soundings) return {};
  return {
      "the CPT sounding selected for the analysis", std::to_string(selection),
      (soundings == 0 ? std::string("name a CPT sounding of the project, which holds none")
                      : "name a CPT sounding of the project, 1 to " + std::to_string(soundings)) +
          " (the \"CPT Manager\" selects one)"};
}

// The stored results against the automatic mesh made with `merging`: as
// many nodes, at its depths (where the file holds them).
ModelValueProblem StoredMeshProblem(const ModelStore& store, BoundaryMerging merging) {
  const int elements = store.Options.PileElementCount;
  const bool depthsStored = store.LoadCases.Count >= 1;
  int meshElements = 0;
  NodeTable mesh;
  GenerateAutomaticMesh(store.Sections, store.Layers, store.Options.MeshDensity, meshElements, mesh,
                        merging);
  if (meshElements != elements) {
    return {"the number of nodes of the stored results", std::to_string(elements + 1),
            "be the number of nodes of the pile's mesh, " + std::to_string(meshElements + 1)};
  }
  for (int i = 0; depthsStored && i <= elements; ++i) {
    const double z = store.NodeDepths(i);
    if (IsOnBoundary(z, mesh(i))) continue;
    return {"the depth of node " + std::to_string(i + 1) + " of the stored results",
            LengthTextBeside(z, mesh(i), store.Options.UnitSystem),
            "be the depth of that node of the pile's mesh, " + Metres(mesh(i), store)};
  }
  return {};
}

// Stored results hold one row per node of the mesh they were made on. With
// the automatic mesh the mesh is made again after opening, so the results
// must have been made on that very mesh: as many nodes, at its depths. Files
// of earlier versions accumulated the element lengths, so their depths may
// differ from the generator's by rounding; the mesh's own merging tolerance
// bounds that, and the depths made again replace them. Earlier versions
// merged only coincident boundaries: results made on such a mesh are results
// of this pile too (the opening puts them away, RefreshMeshAfterOpen).
ModelValueProblem ResultMeshProblem(const ModelStore& store) {
  if (store.ResultsAvailable != 1) return {};
  const int elements = store.Options.PileElementCount;
  if (elements < 1 || elements > kMaxElements) return {};  // the reader names the count
  // The node depths are stored with the rows of the load cases: results of
  // no load case hold none (their node stresses still count the nodes).
  const bool depthsStored = store.LoadCases.Count >= 1;
  if (store.Options.MeshGenerationMode != kMeshAutomatic) {
    if (!depthsStored) return {};
    ModelValueProblem p = MeshSpanProblem(store, elements);
    if (p.Found()) p.What += " of the stored results";
    return p;
  }
  const ModelValueProblem p = StoredMeshProblem(store, BoundaryMerging::kNearBoundaries);
  if (!p.Found()) return {};
  // This program writes results made on a mesh that merged near boundaries
  // numbered on the file's mesh, both nodes of each merged element at the
  // node's depth (the opening puts them back on the mesh).
  if (depthsStored && DepthsOnFileMesh(store, elements, store.NodeDepths)) return {};
  if (StoredMeshProblem(store, BoundaryMerging::kCoincidentOnly).Found()) return p;
  return {};
}

}  // namespace

ModelValueProblem FindInconsistentModelItem(const ModelStore& store, ModelValueScope scope) {
  if (scope == ModelValueScope::kFile) return ResultMeshProblem(store);
  ModelValueProblem (*const rules[])(const ModelStore&) = {UserCurveProblem, NodeLoadProblem,
                                                           ManualMeshProblem, CptSourceProblem};
  for (auto rule : rules) {
    ModelValueProblem p = rule(store);
    if (p.Found()) return p;
  }
  return {};
}

}  // namespace quelmar
