#pragma once
// The two older result grids shown in child windows of their own through
// the kit's grid editor. No command shows them; they are kept as operations.
#include "model/model_store.h"

namespace quelmar {

inline constexpr int kAxialSettlementLayoutDialog = 142;
inline constexpr int kAxialSettlementLayoutGrid = 1201;
inline constexpr int kAnalysisSummaryLayoutDialog = 141;
inline constexpr int kAnalysisSummaryLayoutGrid = 1191;

// Each returns the handle of the window it opened.
int ShowAxialSettlementResultsLegacy(const ModelStore& store);
int ShowAnalysisResultsSummary(const ModelStore& store);

}  // namespace quelmar
