#pragma once
// The input summaries: read-only grids of the current model, one coloured
// column per pile section, soil layer or load case. Dialog 108 shows the
// pile or the soil summary (by the mode it opens in), dialog 193 the
// pile-head load summary. Both save their grid as a CSV file, which then
// opens in its associated program, and print it in landscape.
#include <string>

#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kSummaryGridDialog = 108;
inline constexpr int kSummaryGrid = 1115;
inline constexpr int kSummarySaveCsvButton = 1467;
inline constexpr int kSummaryPrintButton = 1468;

inline constexpr int kLoadSummaryDialog = 193;
inline constexpr int kLoadSummaryGrid = 1511;
inline constexpr int kLoadSummarySaveCsvButton = 1469;
inline constexpr int kLoadSummaryPrintButton = 1470;

// What dialog 108 shows.
inline constexpr int kPileSummaryMode = 1;
inline constexpr int kSoilSummaryMode = 2;

inline constexpr int kSummaryIcon = 2016;

// The CSV file name last chosen in any summary save; it lasts the run.
struct SummaryCsvState {
  std::string CsvFileName;
};

// What dialog 108 shows now, for the title of its printed pages.
struct SummaryModeState {
  int Mode = kPileSummaryMode;
};

const DialogModule& SummaryGridDialog();
const DialogModule& LoadSummaryDialog();

}  // namespace quelmar
