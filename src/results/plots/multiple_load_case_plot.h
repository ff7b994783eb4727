#pragma once
// The multiple-load-case plot of dialog 194: the curves of the ticked load
// cases (and the limit curves and user data) of one quantity against depth,
// on the value axis of the "Format Axis" levels.
#include "model/model_store.h"
#include "model/unit_table.h"
#include "results/plots/core/multiple_load_case_curves.h"
#include "results/plots/core/plot_settings.h"

namespace quelmar {

struct MultipleLoadCaseSources {
  ModelStore& Store;  // the load-case selection flags are written back
  const UnitTable& Units;
  const UserDataSeries& User;
  int ShowMinMaxLocation = 0;
};

// The chart of a curve set into the current target, which the caller has
// set to its whole area and cleared.
void DrawMultipleLoadCaseChart(const MultipleLoadCaseCurveSet& set, int quantity,
                               const ResultAxisLevelTable& levels, int unitSystem,
                               int showMinMaxLocation);

// Reads grid 1513 and combo 1512 of dialog 194, stores the ticks as the
// selection flags, draws into picture 1515 and shows the extremes in fields
// 1180 and 1184. No curve: the warning, nothing drawn; returns whether it drew.
bool DrawMultipleLoadCasePlot(MultipleLoadCaseSources& sources);
// The same chart into the current target (the Copy command's bitmap);
// false, with nothing drawn and no message, when there is no curve.
bool CopyMultipleLoadCasePlot(MultipleLoadCaseSources& sources);

}  // namespace quelmar
