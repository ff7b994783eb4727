#pragma once
// What the "Display Options" dialog shows and changes: the view's 21 flags,
// the load case whose pile-head loads the view shows, and the largest qc of
// the analysis CPT profile. The smallest worked example of a dialog's form.
#include "model/model_store.h"
#include "views/core/model_view_options.h"

namespace quelmar {

// The options' flags as the dialog's check boxes show them, plus the rest.
struct DisplayOptionsForm : ModelViewDisplayOptions {
  int LoadCase = 0;            // the row of the load-case list, 0 with no load case
  int LoadCaseCount = 0;       // rows of that list
  double MaxQc = 0.0;          // largest qc of the CPT profile, MPa as stored
  bool MaxQcEditable = false;  // only with a CPT chosen for the analysis and its profile shown
};

DisplayOptionsForm FillDisplayOptionsForm(const ModelViewDisplayOptions& options,
                                          const ModelStore& store);

// "Select All" (on 1) and "Clear All" (on 0): the 13 flags of the texts,
// dimensions and results; the symbol flags keep their state.
void SetDisplayOptionsTextFlags(DisplayOptionsForm& form, int on);

// OK: the 21 flags, the load case (whose three loads become the defaults of
// a new load case) and the largest qc. The profile colour is not the form's:
// "Color" sets it at once.
void ApplyDisplayOptionsForm(const DisplayOptionsForm& form, ModelViewDisplayOptions& options,
                             ModelStore& store);

}  // namespace quelmar
