#pragma once
// Answering a left click in the 3D model view: which materials change (the
// picked facet turns red, the one picked before gets its own colour back,
// the picked pile-head symbol's line turns red), the status-bar text that
// names what was picked, and the context menu a right click then offers.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/3d/model_scene_3d.h"

namespace quelmar {

struct MaterialChange {
  bool Facet = true;  // a facet, else a line
  int Number = 0;
  int Material = 0;
};

struct ModelPick {
  bool Ignored = false;  // a facet above the pickable ones: nothing changes
  std::vector<MaterialChange> Changes;
  int Highlighted = 0;  // the facet highlighted from now on
};

// `picked` is the facet under the click (0: none), `highlighted` the facet
// highlighted last.
ModelPick PickModelObject(const Model3dPickTables& tables, int picked, int highlighted);

// Part 3 of the main window's status bar for a picked object (p = 0:
// blank). `loadCase` is the load case the model views show.
std::string PickedObjectStatusText(const ModelStore& store, const UnitTable& units, int picked,
                                   int loadCase);

// The context menu of a right click over the model view after a pick:
// 30019 a soil layer, 30014 a pile node, 30020 a pile-head load, 0 none.
inline constexpr int kSoilLayerMenu = 30019;
inline constexpr int kNodeDepthMenu = 30014;
inline constexpr int kPileHeadLoadMenu = 30020;
int PickedObjectMenu(const ModelStore& store, int picked);

}  // namespace quelmar
