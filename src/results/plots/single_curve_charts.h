#pragma once
// The one-curve charts: the pile-head charts (secant stiffness terms and
// head curves), the equivalent pile-head stiffness plot of dialog 199 with
// its grid, and the strength-reduction, pushover and length-variation charts.
#include <span>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// Chart kind 1..14 into the current target (the whole of it, cleared);
// `loadCase` is the one the title names, and the axes name the head values
// as what they are under the stiffness table's pile-head condition.
void DrawPileHeadStiffnessChart(std::span<const float> x, std::span<const float> y, int n, int kind,
                                int loadCase, const UnitTable& units, int pileHeadCondition = 0);

// Option of combo 1523 drawn into picture 1521 and listed in grid 1522.
void DrawEquivalentStiffnessPlot(const ModelStore& store, const UnitTable& units);
// The same chart into the current target; the grid is left alone.
void CopyEquivalentStiffnessPlot(const ModelStore& store, const UnitTable& units);
// Grid 1522 for an option: n rows, the chart's points and axis titles.
void FillEquivalentStiffnessGrid(const ModelStore& store, const UnitTable& units, int option);

// The charts of the special analyses into the current target.
void DrawStrengthReductionChart(std::span<const float> x, std::span<const float> y, int n,
                                int choice, int unitSystem);
void DrawPushoverChart(std::span<const float> x, std::span<const float> y, int n, int choice,
                       int unitSystem);
void DrawLengthVariationChart(std::span<const float> x, std::span<const float> y, int n, int choice,
                              int unitSystem);

}  // namespace quelmar
