#pragma once
// The dialog "Display Options" (161): what the ground-profile view draws,
// the load case whose head loads it shows, the colour of the qc profile and
// the largest qc of that profile (kept in the CPT analysis profile, in MPa).
// The form and its rules are in views/core/display_options_form.h.
#include "ui/dialog_module.h"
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

// Open fills the dialog from ctx.ViewOptions and the store and shows it
// semi-modeless. "Select All" / "Clear All" set the 13 text boxes; "Color"
// changes the profile colour at once and redraws the view; OK and the close
// box apply the dialog and redraw the view.
const DialogModule& DisplayOptionsDialog();

// "Color": the colour chooser on the qc profile colour; true when the user
// confirmed (the colour and the swatch then show the new colour).
bool ChooseCptProfileColour(ModelViewDisplayOptions& options);

}  // namespace quelmar
