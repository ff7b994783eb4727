#pragma once
// The ground-profile view: the model of the pile and the ground drawn into
// the main window's ground-profile pane, and the same picture for the
// clipboard bitmap and the printed page. Every call redraws the whole
// picture from the model and the display options; a drawing reads the model
// and never writes it (pile length, top level and diameter are derived where
// they are needed).
#include "cpt/cpt_sounding_table.h"
#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/ground_profile_frame.h"
#include "views/core/model_view_options.h"

namespace quelmar {

inline constexpr int kGroundProfileDialog = 130;
inline constexpr int kGroundProfilePicture = 1031;

// What a drawing of the model reads.
struct ModelViewContext {
  const ModelStore& Store;
  const UnitTable& Units;
  const ModelViewDisplayOptions& Options;
  int ProfileTextScale = 10;  // ten times the text-size factor of the pane
};

// The frame of the picture: y0 the ground surface level, D the larger of the
// soil (layers or CPT) and the pile, or 1.5 times the pile when that is
// longer; all in display units. A model with nothing to draw (D of 0) gets
// D = 1 so that the window keeps a height.
GroundProfileFrame ComputeGroundProfileFrame(const ModelStore& store, const UnitTable& units,
                                             int profileTextScale);

// The pile length in display units: the sum of the lengths of the sections
// in use.
float DisplayedPileLength(const ModelStore& store, const UnitTable& units);

// Draws into the ground-profile pane (dialog 130, picture 1031). The layer
// numbered highlightedLayer (0 none) is filled with a cross-hatch.
void DrawGroundProfile(const ModelViewContext& view, int highlightedLayer);

// Forgets the section texts' places kept from earlier drawings, so that the
// next drawing lays them out anew (a measure of the layout's own cost).
void ForgetKeptGroundProfileLayouts();

// The same picture into the current target (the caller's bitmap).
void DrawGroundProfileForClipboard(const ModelViewContext& view, int highlightedLayer);

// The picture of load case `loadCase` (held to the load cases that exist)
// onto the current hard-copy page, in the part of the page from 0.1 to 0.95;
// arrow heads are outlined and everything after the axial-force arrow is
// printed with hard-copy line width 3. True where the page writes every
// section's kind's name, its dimensions and its length; false where it
// leaves any out, or shows no section's texts.
bool DrawGroundProfileForPrint(const ModelViewContext& view, int loadCase);

}  // namespace quelmar
