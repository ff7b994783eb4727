#pragma once
// The result table dialog (197): one grid of text cells and "Save to CSV
// File"; filled with one quantity for every load case, the load-settlement
// curve or the moment-curvature pairs.
#include <span>
#include <string>

#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr int kResultTableDialog = 197;
inline constexpr int kResultTableGrid = 1520;
inline constexpr int kResultTableCsvButton = 1641;

// The name last chosen at a CSV save of the results tables.
struct ResultCsvState {
  std::string FileName;
};

// "Table" of the multiple-load-case plot: the quantity of its combo.
DialogOutcome ShowMultipleLoadCaseTableCommand(DialogContext& ctx, int);
// "Show Table" of the load-settlement chart; nothing without a curve.
DialogOutcome ShowLoadSettlementTableCommand(DialogContext& ctx, int);
// The 60 moment-curvature pairs of the circular-section calculator.
void ShowMomentCurvatureTable(DialogContext& ctx, std::span<const double> curvature,
                              std::span<const double> moment);

const DialogModule& ResultTableDialog();

}  // namespace quelmar
