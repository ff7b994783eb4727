#pragma once
// The drawing of the CPT plot panels into the current graphics target (the
// plots' picture, a bitmap for the clipboard or a printed page).
#include <span>

#include "cpt/cpt_working_table.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

struct CptPanelSources {
  const ModelStore& Store;  // the sounding's name, the current CPT, the layout ranges
  const CptWorkingTable& Working;
  const UnitTable& Units;
};

// Panel p (1..5) of quantity `code`: values in display units (points left
// out hold the chart's missing value), heights in display length units.
void DrawCptPanel(const CptPanelSources& src, std::span<const float> values,
                  std::span<const float> heights, int code, int p);

// The five panels with the layout's ranges as they stand.
void DrawCptPanelsHere(const CptPanelSources& src);

}  // namespace quelmar
