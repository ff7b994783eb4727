#pragma once
// The tables the result table dialog shows (one quantity for every load
// case, the load-settlement curve, the moment-curvature pairs) as text
// cells, and the per-node table of every result of one load case.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// A grid of text cells: Titles[c - 1] heads column c, Cells[r - 1][c - 1] is
// the cell of row r; RowLabels[r - 1] the label of row r ("" for none).
struct TextTable {
  std::string Caption;
  int ColumnWidth = 60;
  bool UnitRow = false;  // row 1 holds the units
  std::vector<std::string> Titles;
  std::vector<std::string> RowLabels;
  std::vector<std::vector<std::string>> Cells;
};

// Quantity q of every load case 1..L at every node, under a unit row; the
// depths are the node depths, also without load cases.
TextTable MultipleLoadCaseTable(const ModelStore& store, const UnitTable& units, int quantity);
// Row 1's text of quantity q ("Ux (m)" ...); empty outside 1..11.
std::string QuantityUnitText(int quantity, int unitSystem);

// The load-settlement curve in display units; no rows without a curve.
TextTable LoadSettlementTable(const ModelStore& store, const UnitTable& units);

inline constexpr int kMomentCurvaturePoints = 60;
// 0 and 0, then the calculator's 60 pairs.
TextTable MomentCurvatureTable(std::span<const double> curvature, std::span<const double> moment,
                               int unitSystem);

// --- The output dialog's node list -------------------------------------------------

// "Ux (m)", "Rot (Rad)", "EI (kN.m^2)", "SigmaV (psf)" ...; empty outside 1..11.
std::string OutputDialogHeading(int quantity, int unitSystem);
// "(ES13.4)" for deflection and rotation, else "(F13.3)".
const char* OutputDialogFormat(int quantity);
// "Quelmar Output - 3. Bending Moment, BM".
std::string OutputDialogTitle(int quantity);
// The read-out of the point under the cursor: "Depth: 2.500", CR LF,
// "Result: -12.345".
std::string OutputDialogReadoutText(double result, double depth);
// Whether a point of the chart (value, depth) lies within the ranges of the
// last chart drawn: depth at the bottom, depth at the top, value at the
// right end, value at the left end.
bool InsideReadoutRange(const std::array<float, 4>& range, double value, double depth);

// --- Every result of one load case, node by node ------------------------------------

inline constexpr int kTabulatedColumns = 14;
struct TabulatedResults {
  std::string Corner;  // "Load Case 3"
  std::array<std::string, kTabulatedColumns> Headings;
  std::array<const char*, kTabulatedColumns> Formats{};  // column 1 (node) has none
  // Row i - 1 holds node i (1 = pile head): the node number, then 13 values.
  std::vector<std::array<double, kTabulatedColumns>> Rows;
};
TabulatedResults TabulatedResultsOf(const ModelStore& store, const UnitTable& units, int loadCase);

}  // namespace quelmar
