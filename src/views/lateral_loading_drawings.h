#pragma once
// Two drawings of the user-defined distributed lateral loading of the pile
// for the dialog "Lateral Loading Distribution along the Pile" (dialog 131,
// picture 1163): a sketch of the pile in its soil column with the loads at
// their nodes, and a chart of the values against depth. Values are shown in
// display units with the labels of those units; neither drawing changes
// the model.
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kLateralLoadingDialog = 131;
inline constexpr int kLateralLoadingPicture = 1163;
inline constexpr int kLateralLoadingNodeNumbersBox = 1286;
inline constexpr int kLateralLoadingShearBox = 1083;
inline constexpr int kLateralLoadingMomentBox = 1084;
inline constexpr int kLateralLoadingDisplacementBox = 1085;

struct LateralLoadingSketchOptions {
  bool NodeNumbers = true;
  bool ShearForce = true;
  bool BendingMoment = true;
  bool Displacement = true;
};

// The four check boxes of dialog 131.
LateralLoadingSketchOptions ReadLateralLoadingSketchOptions();

// The sketch with the dialog's check boxes.
void DrawLateralLoadingSketch(const ModelStore& store, const UnitTable& units);
// The sketch with the given options. Nodes are spaced evenly along the pile
// (N elements); with no element, or no pile length, only the soil and the
// pile are drawn.
void DrawLateralLoadingSketch(const ModelStore& store, const UnitTable& units,
                              const LateralLoadingSketchOptions& options);

// The chart of the table's values against node depth.
void DrawUserLateralLoadProfile(const ModelStore& store, const UnitTable& units);

}  // namespace quelmar
