#pragma once
// What the CPT dialogs keep while the program runs: the current CPT's
// interpretation, the file being imported and the user's import choices,
// the panel under the last right click and the forms as they were filled.
#include <memory>
#include <string>
#include <vector>

#include "cpt/cpt_manager_form.h"
#include "cpt/cpt_text_import.h"
#include "cpt/cpt_working_table.h"
#include "ui/program_settings.h"

namespace quelmar {

struct CptUiState {
  std::unique_ptr<CptWorkingTable> WorkingTable;
  int FileType = 1;                 // 1..5, the radio button of the file type dialog
  std::string SourcePath;           // the file being imported
  int ClickedPanel = 1;             // 1..5
  double ManagerOffsetShown = 0.0;  // field 1640 as the Manager showed it
  bool ManagerOffsetPut = false;    // field 1640 filled since the Manager opened
  CptOptionForm OptionFilled;       // the option dialog as filled (its sounding)
  CptEditForm EditFilled;           // the editor as filled (its sounding)

  CptWorkingTable& Working() {
    if (!WorkingTable) WorkingTable = std::make_unique<CptWorkingTable>();
    return *WorkingTable;
  }
};

inline CptUiState& CptState(ProgramSettings& settings) { return settings.Get<CptUiState>(); }

}  // namespace quelmar
