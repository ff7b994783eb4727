#include "app/program_dialogs.h"

#include "app/about_box.h"
#include "app/model_view_3d_pane.h"
#include "app/run_analysis_command.h"
#include "app/start_dialog.h"
#include "results/windows/output_window.h"
#include "results/windows/plot_selection_dialog.h"
#include "views/display_options_dialog.h"
#include "views/ground_profile_pane.h"

namespace quelmar {

std::span<const DialogModule* const> ProgramDialogs() {
  static const DialogModule* const modules[] = {
      &StartDialog(),
      &AboutDialog(),
      &AnalyzeDialog(),
      &DisplayOptionsDialog(),
      &GroundProfilePane(),
      &ModelView3DPane(),
      &ResultPlotPaneModule(),
      &ResultLoadCaseListModule(),
      &ResultTabsModule(),
      &ResultTreeModule(),
      &PlotSelectionDialog(),
  };
  return modules;
}

}  // namespace quelmar
