#pragma once
// The pile-head load table of all load cases: one row per load case with the
// condition and the six value cells (columns 2..7), which cells a condition
// uses, the defaults a condition change puts and what Apply stores.
#include <array>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kPileHeadTableValueColumns = 6;  // grid columns 2..7

struct PileHeadTableRow {
  int Condition = kHeadFree;
  std::array<double, kPileHeadTableValueColumns> Cells{};  // display units, column 2 first
  LoadCase Source;                                         // what the cells were filled from (SI)
};

// Whether condition k uses grid column col (2..7).
bool PileHeadTableCellUsed(int condition, int col);

// The factor SI -> display and display -> SI of column col (2..7).
double PileHeadTableToDisplay(int col, const UnitTable& units);
double PileHeadTableFromDisplay(int col, const UnitTable& units);

// The six column headings (2..7) with the unit labels; a line break is CR.
std::array<std::string, kPileHeadTableValueColumns> PileHeadTableHeadings(const UnitTable& units);

// The SI value behind column col of a load case.
double PileHeadTableSourceValue(const LoadCase& c, int col);

PileHeadTableRow PileHeadTableRowOf(const LoadCase& c, const UnitTable& units);
std::vector<PileHeadTableRow> FillPileHeadTableRows(const ModelStore& store,
                                                    const UnitTable& units);

// A condition picked in column 1: the cells get the defaults (axial 0, shear
// 100 kN, moment 0, spring 0, deflection 0.01 m, rotation 0) in display units.
void ChangePileHeadTableRowCondition(PileHeadTableRow& row, int condition, const UnitTable& units);

// Stores the rows as load cases 1..rows (the count included); load cycle and
// switches are left alone. An untouched cell stores its source value exactly.
void ApplyPileHeadTableRows(const std::vector<PileHeadTableRow>& rows, ModelStore& store,
                            const UnitTable& units);

}  // namespace quelmar
