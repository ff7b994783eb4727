#pragma once
// "Nonlinear Moment Curvature Relationship": the grid of (curvature, moment)
// pairs of one section in display units, its take-back into the store, the
// row buttons, the button states, and the CSV heading texts.
#include <array>
#include <string>
#include <vector>

#include "input/pile/core/pile_form_check.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// One grid row as shown, and the stored pair it was filled from (so a row
// that comes back unedited keeps the stored values exactly).
struct MomentCurvatureRow {
  double Curvature = 0.0;  // shown, display units
  double Moment = 0.0;
  bool Filled = false;  // put from the store by the last fill
  double FilledCurvature = 0.0;
  double FilledMoment = 0.0;
  double StoredCurvature = 0.0;  // 1/m
  double StoredMoment = 0.0;     // kN.m
};

using MomentCurvatureGrid = std::vector<MomentCurvatureRow>;

// Headings of the grid's columns 1 and 2.
std::array<std::string, 2> MomentCurvatureHeadings(const UnitTable& units);

// The rows of section s's stored pairs in display units.
MomentCurvatureGrid FillMomentCurvatureGrid(const PileSection& section, const UnitTable& units);

// "Add Row", "Insert Row" and "Delete Row" states for n pairs.
struct MomentCurvatureButtonStates {
  int AddRow = 0;
  int InsertRow = 0;
  int DeleteRow = 0;
};
MomentCurvatureButtonStates MomentCurvatureButtons(int n);

// The take-back: sorts the rows by curvature and stores them as the
// section's pairs. Refuses, changing nothing, a grid of fewer than two rows
// or with two curvatures within 1e-10 1/m of each other; the message names
// the grid rows. On success the section holds the rows in ascending
// curvature; entries beyond the count keep what they held.
PileFormCheck TakeBackMomentCurvature(const MomentCurvatureGrid& grid, PileSection& section,
                                      const UnitTable& units);

// "Add Row": the grid rows become the stored pairs as they stand (no sort),
// and a pair 1.05 times the last one is appended ((0, 0) for an empty set).
// Returns the grid of the stored pairs; unchanged at 150 pairs.
MomentCurvatureGrid AddMomentCurvatureRow(const MomentCurvatureGrid& grid, PileSection& section,
                                          const UnitTable& units);

// "Insert Row" before grid row r (held to 1..n): the grid rows become the
// stored pairs, and the new pair r is the midpoint of its neighbours, the
// origin standing in before pair 1.
MomentCurvatureGrid InsertMomentCurvatureRow(const MomentCurvatureGrid& grid, int row,
                                             PileSection& section, const UnitTable& units);

// "Delete Row" at grid row r: the row leaves the grid and the count drops
// by one; the stored pairs are not touched. Nothing happens at 2 rows or
// for a row outside the grid.
void DeleteMomentCurvatureRow(MomentCurvatureGrid& grid, int row, PileSection& section);

}  // namespace quelmar
