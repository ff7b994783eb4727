#pragma once
// The sketches beside the fields of three input dialogs: the soil column of
// "Define Soil Layers", the sloping ground and battered pile of "Ground
// Surface Slope and Pile Batter Slope", and the sign convention of "Define
// Pile Head Loads". Each selects its dialog's picture, clears it and draws
// from the model as stored; none changes the model.
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kSoilLayersDialog = 173;
inline constexpr int kSoilLayersPicture = 1427;
inline constexpr int kSlopeAndBatterDialog = 133;
inline constexpr int kSlopeAndBatterPicture = 1141;
inline constexpr int kPileHeadLoadsDialog = 227;
inline constexpr int kPileHeadLoadsPicture = 1565;

// One band per layer from the top, with layer numbers, material set names,
// the level of every layer top and of the column's bottom, and the water
// table. A model without layers (no column height) gets the cleared picture.
void DrawSoilLayerSketch(const ModelStore& store, const UnitTable& units);

// The ground falling to the right for a positive slope angle, the pile
// turned by the batter angle about the point where its axis meets the
// ground, the head actions and the length dimensions. Slopes steeper than
// 89.9 degrees are drawn as 89.9 degrees.
void DrawSlopeAndBatterSketch(const ModelStore& store);
// The same drawn on the selected target, a cleared area of any size (a
// bitmap).
void DrawSlopeAndBatterOnTarget(const ModelStore& store);

// The positive directions of axial force, shear and moment at the pile head.
void DrawPileHeadSignConvention();

}  // namespace quelmar
