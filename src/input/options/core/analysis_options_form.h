#pragma once
// The analysis options: the mesh (automatic by density, or a manual count of
// equal elements), its statistics, the special-analysis switches and the
// design-approach switch. Every mesh change keeps the node loads at their
// depths.
#include <array>
#include <string>

#include "model/model_store.h"
#include "model/node_load_remesh.h"
#include "model/unit_table.h"

namespace quelmar {

const std::array<std::string, 5>& MeshDensityItems();

struct AnalysisOptionsForm {
  int Mode = kMeshAutomatic;  // 1 automatic, 2 manual
  int Density = kMeshMedium;
  int ManualCount = 100;
  int ElementCount = 0;
  double MinLength = 0.0;  // display units
  double MaxLength = 0.0;
  std::string MinLabel, MaxLabel;
  int SoilSource = 1;  // hidden radio: 1 soil layers, 2 CPT, 3 user curves
  int RunStrengthReduction = 0, RunPushover = 0, RunLengthVariation = 0, RunStiffnessMatrix = 0;
  int DesignApproach = 0;
};

// Meshes the model as the dialog shows it (automatic by the density, or the
// manual count evenly spaced), writing the element count, node depths and
// element lengths, and returns the form; the node loads move with the mesh,
// and `moved` (when given) receives the rows that could not keep their
// depths. With remesh false the form shows the mesh as it stands (a project
// just read keeps the mesh its results were computed on).
AnalysisOptionsForm FillAnalysisOptionsForm(ModelStore& store, const UnitTable& units,
                                            bool remesh = true,
                                            NodeLoadRemeshReport* moved = nullptr);

// Field changes that write the model at once. The density change returns
// whether it did; each gives the node-load rows that could not keep their
// depths on the new mesh.
bool ChangeMeshDensity(ModelStore& store, int density, NodeLoadRemeshReport* moved = nullptr);
NodeLoadRemeshReport ChangeMeshMode(ModelStore& store, int mode);
NodeLoadRemeshReport ChangeManualElementCount(ModelStore& store, int count);

// Apply: mode, density, count and mesh, the five switches; the node-load
// rows that could not keep their depths.
NodeLoadRemeshReport ApplyAnalysisOptionsForm(const AnalysisOptionsForm& form, ModelStore& store);

// What the dialog's fields write at once, before any Apply (the mesh mode,
// density and count, the node depths, and the node loads moved with them),
// as it stood when the dialog was last filled: leaving the dialog without
// storing puts it back. The switches are written only by Apply.
struct AnalysisOptionsSnapshot {
  int MeshGenerationMode = kMeshAutomatic;
  int MeshDensity = kMeshMedium;
  int PileElementCount = 0;
  double PileLength = 0.0;
  double MinElementLength = 0.0;
  double MaxElementLength = 0.0;
  NodeTable NodeDepths;
  NodeLoadTables NodeLoads;
};
void TakeAnalysisOptionsSnapshot(const ModelStore& store, AnalysisOptionsSnapshot& snapshot);
void RestoreAnalysisOptionsSnapshot(const AnalysisOptionsSnapshot& snapshot, ModelStore& store);

}  // namespace quelmar
