/*
 * Gathers the program's dialog modules, from the start dialog and the input pages to the run,
 * result and 3D windows, into one table. DispatchEvent passes that table to RouteDialogEvent with
 * each event that is neither a menu command nor a close request, and the event goes to the module
 * of its dialog. The handlers themselves live with the modules; here only their addresses are
 * collected. A new dialog joins by including its header and adding its module function to the
 * list.
 */
#include "app/program_dialogs.h"

#include "app/about_box.h"
#include "app/run_analysis_command.h"
#include "app/start_dialog.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/moment_curvature_chart_dialog.h"
#include "input/pile/moment_curvature_dialog.h"
#include "input/pile/moment_curvature_import_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "input/pile/section_list_page.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "input/soil/typical_values_dialog.h"
#include "pytools/py_compare_dialog.h"
#include "pytools/py_curve_tables_dialog.h"
#include "pytools/py_curve_test_dialog.h"
#include "pytools/py_curves_output_dialog.h"
#include "pytools/py_tool_dialog.h"
#include "pytools/user_py_curves_dialog.h"
#include "input/loads/design_approach_dialog.h"
#include "input/loads/load_case_page.h"
#include "input/loads/node_load_dialogs.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/loads/pile_head_load_table_dialog.h"
#include "input/options/analysis_options_dialog.h"
#include "input/options/site_dialogs.h"
#include "input/options/special_analysis_dialogs.h"
#include "runs/ui/run_dialog.h"
#include "reports/summaries/summary_dialogs.h"
#include "results/windows/output_tree_dialog.h"
#include "results/windows/output_window.h"
#include "results/windows/elevation_profiles_dialog.h"
#include "results/windows/load_deflection_dialog.h"
#include "results/windows/more_results_dialogs.h"
#include "results/windows/multiple_load_case_dialog.h"
#include "results/windows/plot_selection_dialog.h"
#include "results/windows/plot_style_dialog.h"
#include "results/windows/result_table_dialog.h"
#include "results/windows/tabulated_results_dialog.h"
#include "results/windows/user_data_dialog.h"
#include "views/3d/ui/model_view_3d_pane.h"
#include "views/3d/ui/plot3d_setting_dialog.h"
#include "views/3d/ui/results_3d_window.h"
#include "views/display_options_dialog.h"
#include "views/ground_profile_pane.h"

namespace quelmar {

// Gives a view of the table, not a copy. The pointers and the modules are both const, so a caller
// can read them but not exchange or alter them. Each entry is the address of a returned reference,
// so none is null.
std::span<const DialogModule* const> ProgramDialogs() {
  // Filled on the first call, when each module function runs once; later calls reuse the same
  // array. Only addresses are stored, so a module function must return an object that lives on, as
  // the static one in ModelView3DPane() does. None of them may call ProgramDialogs() while it
  // builds its module, because entering this initialization again is undefined.
  static const DialogModule* const modules[] = {
      &StartDialog(),
      &AboutDialog(),
      &AnalyzeDialog(),
      &DisplayOptionsDialog(),
      &GroundProfilePane(),
      &ModelView3DPane(),
      &SectionListPage(),
      &PileSectionDialog(),
      &BendingStiffnessDialog(),
      &ElasticStiffnessDialog(),
      &PlasticMomentDialog(),
      &MomentCurvatureDialog(),
      &MomentCurvatureChartDialog(),
      &MomentCurvatureImportDialog(),
      &SoilLayersDialog(),
      &MaterialSetsDialog(),
      &SoilMaterialDialog(),
      &TypicalValuesDialog(),
      &CPhiTypicalValuesDialog(),
      &IntactRockModulusDialog(),
      &UserPyCurvesDialog(),
      &PyCurveTestDialog(),
      &PyCurveSummaryDialog(),
      &PyCurvesOutputDialog(),
      &PyCurveResultTableDialog(),
      &PyCurveDetailsDialog(),
      &PyCurveAllNodesDialog(),
      &PyCompareDialog(),
      &PyToolDialog(),
      &PyToolProgressDialog(),
      &LoadCasePage(),
      &PileHeadLoadDialog(),
      &PileHeadLoadTableDialog(),
      &LoadCycleDialog(),
      &DesignApproachDialog(),
      &EditDesignApproachDialog(),
      &PointLoadDialog(),
      &DisplacementLoadDialog(),
      &LineLoadDialog(),
      &StrutSpringDialog(),
      &AnalysisOptionsDialog(),
      &MeshEditDialog(),
      &AnalysisSettingDialog(),
      &SraOptionDialog(),
      &PushoverOptionDialog(),
      &LengthVariationOptionDialog(),
      &StiffnessMatrixOptionDialog(),
      &SlopeBatterDialog(),
      &SurchargeDialog(),
      &GroupEffectDialog(),
      &SettlementDialog(),
      &ProjectPropertiesDialog(),
      &RunDialog(),
      &CptManagerDialog(),
      &CptFileManagerDialog(),
      &CptFileTypeDialog(),
      &CptLoadDialog(),
      &CptOptionDialog(),
      &CptEditDialog(),
      &CptDataTableDialog(),
      &CptPlotsWindow(),
      &CptLayoutDialog(),
      &SummaryGridDialog(),
      &LoadSummaryDialog(),
      &ResultPlotPaneModule(),
      &ResultLoadCaseListModule(),
      &ResultTabsModule(),
      &ResultTreeModule(),
      &PlotSelectionDialog(),
      &MultipleLoadCaseDialog(),
      &FormatAxisDialog(),
      &EditPlotSettingDialog(),
      &UserAnalysisDataDialog(),
      &ResultTableDialog(),
      &SpecialResultsDialog(),
      &PileHeadResultsDialog(),
      &EquivalentStiffnessDialog(),
      &LoadSettlementDialog(),
      &TabulatedResultsDialog(),
      &OutputTreeDialog(),
      &LoadDeflectionDialog(),
      &AnalysisResultsDialog(),
      &PlotStyleDialog(),
      &Results3DPane(),
      &Results3dControlPane(),
      &Plot3dSettingDialog(),
  };
  // The span takes its length from the array, so there is no count to adjust when an entry is
  // added. The array has to stay static: a span over a local one would point to dead storage after
  // the return.
  return modules;
}

}  // namespace quelmar
