#pragma once
// The chart against pile length of the output dialog, the result table
// drawn as text, and the axial load-settlement chart: their texts, levels,
// cells, ranges and tick steps.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

// --- Chart against pile length --------------------------------------------------------

// Value-axis title in UTF-8; empty outside 1..11.
std::string PileLengthChartValueTitle(int quantity, int unitSystem);
// "Load Case 3", with " - " and the design-approach name when the switch is on.
std::string PileLengthChartTitle(const ModelStore& store, int loadCase);
// "Length (m)" / "Length (ft)".
std::string PileLengthAxisTitle(int unitSystem);

// --- Result table as text ------------------------------------------------------------------

inline constexpr int kTableTextColumns = 10;
inline constexpr int kTableTextCells = 50;
inline constexpr int kTableTextRowsDrawn = 25;
struct ResultTableText {
  std::array<std::string, kTableTextColumns> Headings;
  // Column c, cell i (node i + 1), 15 characters each, blank when unused.
  std::array<std::array<std::string, kTableTextCells>, kTableTextColumns> Cells;
};
// Nodes first..last of the load case in SI as stored, when last is not
// below first and they differ by less than 25; nodes past 50 are left out.
ResultTableText ResultTableTextCells(const ModelStore& store, int loadCase, int firstNode,
                                     int lastNode);

// --- Axial load-settlement chart ---------------------------------------------------------

struct LoadSettlementLayout {
  float PMin = 0.0f, PMax = 0.0f;  // kN
  float SMin = 0.0f, SMax = 0.0f;  // mm
  float DS = 0.0f, DP = 0.0f;
  // The frame in user units.
  float Left = 0.0f, Right = 0.0f, Bottom = 0.0f, Top = 0.0f;
  float SettlementStep = 0.0f;     // mm
  float LoadStep = 0.0f;           // kN
  std::vector<float> Loads;        // per point, kN
  std::vector<float> Settlements;  // per point, mm (absolute)
};
LoadSettlementLayout LoadSettlementLayoutOf(std::span<const double> loads,
                                            std::span<const double> settlements, int n);
// Tick steps of the two axes from c = 0.02 x the range.
float SettlementTickStep(float c);
float LoadTickStep(float c);
// The three lines written under the curve: shaft, end bearing, their sum.
std::string LoadSettlementValueBlock(float shaft, float endBearing);

}  // namespace quelmar
