#pragma once
// The tables of the p-y output: all nodes side by side ("P-Y Curve Results
// for All Nodes", dialog 255, with CSV export and print), one node chosen
// from a list ("P-Y Curve Result Table", dialog 142) and one node's
// calculation text with its points (dialog 183). They show the curves as
// the last opening of "P-Y Curves Output" left them.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPyResultTableDialog = 142;
inline constexpr int kPyResultTableCombo = 1182;
inline constexpr int kPyResultTableGrid = 1201;

inline constexpr int kPyDetailsDialog = 183;
inline constexpr int kPyDetailsText = 1202;
inline constexpr int kPyDetailsGrid = 1500;

inline constexpr int kPyAllNodesDialog = 255;
inline constexpr int kPyAllNodesGrid = 1506;
inline constexpr int kPyAllNodesExport = 1684;
inline constexpr int kPyAllNodesPrint = 1465;

const DialogModule& PyCurveResultTableDialog();
const DialogModule& PyCurveDetailsDialog();
const DialogModule& PyCurveAllNodesDialog();

// Dialog 183 for node `node` of the output.
void ShowNodePyCurveDetails(DialogContext& ctx, int node);

}  // namespace quelmar
