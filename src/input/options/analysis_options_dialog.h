#pragma once
// "Analysis Options" (104): the mesh, the special-analysis switches and the
// design-approach switch; and "Edit Mesh" (205), the node depths.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kAnalysisOptionsDialog = 104;
inline constexpr int kAutomaticMeshRadio = 1533;
inline constexpr int kManualMeshRadio = 1534;
inline constexpr int kMeshDensityList = 1322;
inline constexpr int kManualElementCountField = 1535;
inline constexpr int kEditNodePositionButton = 1536;
inline constexpr int kElementCountField = 1029;
inline constexpr int kNodeCountField = 1128;
inline constexpr int kMinElementLengthField = 1041;
inline constexpr int kMaxElementLengthField = 1042;
inline constexpr int kMinElementLengthLabel = 1043;
inline constexpr int kMaxElementLengthLabel = 1129;
inline constexpr int kRunSraBox = 1621;
inline constexpr int kRunPushoverBox = 1622;
inline constexpr int kRunLengthVariationBox = 1623;
inline constexpr int kRunStiffnessMatrixBox = 1728;
inline constexpr int kDesignApproachBox = 1655;
inline constexpr int kEditSraButton = 1732;
inline constexpr int kEditPushoverButton = 1733;
inline constexpr int kEditLengthVariationButton = 1734;
inline constexpr int kEditStiffnessMatrixButton = 1735;
inline constexpr int kEditDesignApproachButton = 1736;
inline constexpr int kAnalysisOptionsApplyButton = 1126;
inline constexpr int kAnalysisOptionsOkButton = 1248;

// The design approach dialog, opened by 1736 through the router.
inline constexpr int kDesignApproachDialogId = 245;

inline constexpr int kMeshEditDialog = 205;
inline constexpr int kMeshEditGrid = 1537;
inline constexpr int kMeshEditOkButton = 1538;
// Modes of the mesh editor: from the options (depths editable), from the
// 3D view (read-only, on the picked node).
inline constexpr int kMeshEditFromOptions = 0;
inline constexpr int kMeshEditFromModelView = 1;

const DialogModule& AnalysisOptionsDialog();
const DialogModule& MeshEditDialog();

// Meshes the model as the options say and fills dialog 104 without showing
// it (a project has just been opened or set up).
void FillAnalysisOptionsDialog(DialogContext& ctx);

}  // namespace quelmar
