#pragma once
// "Load Deflection Curve for Pile Head" (143): a chart of one load-deflection
// curve of the pile head. Nothing in the program supplies such curves, so no
// command opens it; its own option, table and print events do nothing.
#include <span>

#include "model/unit_table.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kLoadDeflectionDialog = 143;
inline constexpr int kLoadDeflectionPicture = 1221;

// Load dialog 143 if needed and draw into picture 1221: loads in kN or
// kN.m, displacements in m or rad; option 1..3.
void DrawLoadDeflectionChart(std::span<const double> loads, std::span<const double> displacements,
                             int n, int option, int unitSystem, const UnitTable& units);
void DrawLoadDeflectionCurves(std::span<const double> loads, std::span<const double> displacements,
                              int n, int option);

const DialogModule& LoadDeflectionDialog();

}  // namespace quelmar
