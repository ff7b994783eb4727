#pragma once
// The ground profile's "Layer No" labels: one for each layer it drew.
#include <string>

#include "app/main_window.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "views/ground_profile.h"

namespace quelmar::app_test {

inline int CountLayerLabels(const DisplayList* list) {
  int n = 0;
  if (list != nullptr)
    for (const GrPrimitive& p : list->items)
      if (p.kind == GrKind::kText && p.text.rfind("Layer No", 0) == 0) ++n;
  return n;
}

// The labels of the profile now shown in the main window's pane.
inline int GroundProfileLayerLabels() {
  return CountLayerLabels(
      GraphicsDisplayList(kTargetPicture, kGroundProfilePane, kGroundProfilePicture));
}

}  // namespace quelmar::app_test
