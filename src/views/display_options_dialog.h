#pragma once
// The dialog "Display Options" (161): what the ground-profile view draws,
// the load case whose head loads it shows, the colour of the qc profile and
// the largest qc of that profile (kept in the CPT analysis profile, in MPa).
#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/core/model_view_options.h"

namespace quelmar {

inline constexpr int kDisplayOptionsDialog = 161;
inline constexpr int kDisplayOptionsSelectAll = 1402;
inline constexpr int kDisplayOptionsClearAll = 1403;
inline constexpr int kDisplayOptionsColour = 1676;
inline constexpr int kDisplayOptionsOk = 1390;
inline constexpr int kDisplayOptionsLoadCaseCombo = 1510;
inline constexpr int kDisplayOptionsColourField = 1677;
inline constexpr int kDisplayOptionsMaxQcField = 1678;
inline constexpr int kDisplayOptionsMaxQcLabel = 1463;

// Loads (or selects) the dialog, fills it from the options and shows it
// semi-modeless.
void OpenDisplayOptionsDialog(const ModelViewDisplayOptions& options, const ModelStore& store,
                              const UnitTable& units);

// Reads the dialog into the options: the 21 check boxes, the load case
// (whose three loads become the defaults of a new load case) and the
// largest qc.
void ApplyDisplayOptionsDialog(ModelViewDisplayOptions& options, ModelStore& store,
                               const UnitTable& units);

// "Select All" (on 1) and "Clear All" (on 0): the 13 boxes of the texts,
// dimensions and results; the symbol boxes keep their state.
void SetDisplayOptionsTextBoxes(int on);

// "Color": the colour chooser on the qc profile colour; true when the user
// confirmed (the colour and the swatch then show the new colour and the
// caller redraws the view).
bool ChooseCptProfileColour(ModelViewDisplayOptions& options);

}  // namespace quelmar
