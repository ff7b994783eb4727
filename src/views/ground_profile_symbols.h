#pragma once
// The symbols of loads, supports and springs in the ground-profile view and
// the CPT qc profile beside the soil column. A depth is a distance below the
// top level in the display length unit; the symbol is drawn at y = y0 -
// depth. Load arrows are 0.1 H x value / largest long, the largest being the
// largest magnitude among the rows in use of the load's table; a positive
// value comes from the left.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/core/line_gaps.h"
#include "views/ground_profile_frame.h"

namespace quelmar {

// On a printed page every solid arrow head is also outlined.
enum class ArrowHeads { kSolid, kOutlined };

void DrawPointLoadSymbols(const GroundProfileFrame& f, float depth, float force, float largest,
                          ArrowHeads heads = ArrowHeads::kSolid);
void DrawPointMomentSymbols(const GroundProfileFrame& f, float depth,
                            ArrowHeads heads = ArrowHeads::kSolid);
// A surcharge's arrows stand on its layer's top and reach this share of the
// span above it, where a bar across the column joins their tails.
inline constexpr float kSurchargeArrowShare = 0.025f;
void DrawSurchargeSymbols(const GroundProfileFrame& f, float depth,
                          ArrowHeads heads = ArrowHeads::kSolid);
void DrawDisplacementLoadSymbols(const GroundProfileFrame& f, float depth, float displacement,
                                 float largest, ArrowHeads heads = ArrowHeads::kSolid);
void DrawStrutSymbols(const GroundProfileFrame& f, float depth);
void DrawRotationalSpringSymbols(const GroundProfileFrame& f, float depth);
void DrawSoilSpringSymbols(const GroundProfileFrame& f, float depth);
// One element of a line load; an end of intensity 0 gets no arrow, the line
// through the arrow tails still reaches it. Printed, only the head at the
// upper end is outlined.
void DrawLineLoadSymbols(const GroundProfileFrame& f, float upperDepth, float upperIntensity,
                         float lowerDepth, float lowerIntensity, float largest,
                         ArrowHeads heads = ArrowHeads::kSolid);

// The points of the qc profile as DrawCptProfileInView draws them.
void CptProfilePoints(const GroundProfileFrame& f, const ModelStore& store, const UnitTable& units,
                      std::vector<double>& xs, std::vector<double>& ys);

// The upright grid lines of the qc profile's axis, drawn whole down the
// soil column: each as a box of no width, for texts to keep clear of.
std::vector<GapBox> CptGridUprights(const GroundProfileFrame& f);

// The qc profile of the CPT chosen for the analysis, its axis along the
// bottom of the soil column, its title and its legend with the sounding's
// name. `headMomentText` is the pile-head moment's text the view writes at
// `headMomentLevel` above the ground (empty when none): the legend steps
// above it where the two would cross. Its lines are drawn whole: the texts written
// later keep clear of them. `besideColumn` are the boxes of the entries
// right of the soil column (their leaders start at its right side): where
// one comes near the legend's row, the legend ends a blank short of the
// column's side.
void DrawCptProfileInView(const GroundProfileFrame& f, const ModelStore& store,
                          const UnitTable& units, int profileColour, std::string_view soundingName,
                          std::string_view headMomentText = {}, double headMomentLevel = 0.0,
                          const std::vector<GapBox>& besideColumn = {});

// The numbers of an axis at stations `spacing` apart (user units along x)
// that are written: every station where neighbours do not touch, else every
// second (third, ...) from the first, each measured in the current font on
// the current target.
std::vector<bool> WrittenAxisNumbers(const std::vector<std::string>& numbers, double spacing);

// The label step of the qc axis for the largest qc shown.
float CptAxisLabelStep(float qmax);

}  // namespace quelmar
