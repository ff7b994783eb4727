#pragma once
// "Format Axis" of the multiple-load-case plots: the fields show the default
// entry's first and last level of a quantity in the chart's scale; applying
// makes seven levels from the entered minimum on a rounded step.
#include <string>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// "Ux", "Rot", ... "SigmaW": the captions "Min, " and "Max, " of the
// extremes end with it; empty outside 1..11.
std::string QuantitySymbol(int quantity);

// 1000 for deflection in SI units and for rotation, else 1.
double FormatAxisFactor(int quantity, int unitSystem);

struct FormatAxisFields {
  double Minimum = 0.0;  // field 1707
  double Maximum = 0.0;  // field 1708
};
FormatAxisFields FillFormatAxisFields(const ModelStore& store, int quantity);

struct FormatAxisCheck {
  bool Ok = true;
  std::string Message;
  int Focus = 0;
};
// A maximum at or below the minimum is refused: the levels stay as they were.
FormatAxisCheck CheckFormatAxisFields(const FormatAxisFields& f);

// Levels minimum + k step (k = 0..6), the step the rounded sixth of the
// range in single precision, stored divided by the factor in the default
// entry of the quantity. Nothing is stored for a refused range.
bool ApplyFormatAxisFields(const FormatAxisFields& f, int quantity, ModelStore& store);

// "Reset" of "Plot Style": the levels of the chart's quantity for one load
// case recomputed from its results (spring and bending stiffness in their
// x10^3 scale). Without a load case (0 or past the count) nothing is written.
bool ResetPlotStyleLevels(ModelStore& store, const UnitTable& units, int quantity, int loadCase);

}  // namespace quelmar
