#pragma once
// Where the interpretation of a sounding finds its ground and the groundwater. The site's
// water table is measured below the pile head, a sounding's depths below its
// own top, which lies the CPT Manager's distance below the pile head; every
// user of the sounding's groundwater (interpretation, option dialog, plots,
// the settings check) takes it from here.
#include "model/model_store.h"

namespace quelmar {

// The groundwater depth below the sounding's top for a water table
// `waterTableDepth` below the pile head and the top `topBelowPileHead` below
// it. Water at or above the top gives 0: the pore pressure then grows from
// the top, with no free water over it (the site's water table is never above
// the pile head, so a top at the pile head keeps the site's depth).
double CptGroundwaterDepth(double waterTableDepth, double topBelowPileHead);

// The same for the store's site and its CPT top distance.
double CptGroundwaterDepth(const ModelStore& store);

// The level of the sounding's ground, its top: the pile head's level less
// the top's distance below it, so that levels in the plots (level less
// depth) stand where the readings were taken.
double CptGroundLevel(const ModelStore& store);

}  // namespace quelmar
