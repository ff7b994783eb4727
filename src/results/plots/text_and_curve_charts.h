#pragma once
// The chart against pile length of the output dialog, the result table
// drawn as graphics text, and the axial load-settlement chart of the pile
// head.
#include <span>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "results/plots/core/plot_settings.h"

namespace quelmar {

// One quantity (values already in the axis title's unit) against the length
// along the pile, over the soil bands, for the load case chosen in the
// output window; the plot's range is left in `readout` for the cursor.
void DrawResultVsPileLength(std::span<const float> x, std::span<const float> y, int n, int quantity,
                            int loadCase, const ModelStore& store, const UnitTable& units,
                            const OutputDialogLineStyle& line, CursorReadoutRange& readout);

// Nodes first..last of the load case as a ten-column table of text.
void DrawResultTableText(const ModelStore& store, int loadCase, int firstNode, int lastNode);

// The curve (loads in kN, settlements in m) with the ultimate shaft, end
// bearing and total resistance beside it, drawn into picture 1181 of
// dialog 144 (loaded and made current here).
void DrawAxialLoadSettlementChart(std::span<const double> loads,
                                  std::span<const double> settlements, int n,
                                  double shaftResistance, double endBearingResistance);

}  // namespace quelmar
