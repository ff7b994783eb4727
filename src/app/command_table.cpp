/*
 * Ties the command ids of the menus, context menus and toolbars to a dialog or a function, and
 * finds the row of a given id. ProgramCommands hands out the constant table and FindCommand picks
 * a row from it; the caller then uses either the row's Dialog and Mode or its Action and Argument.
 * The small functions ahead of the table adapt commands that need more than a row can carry, such
 * as the opened project's path or a tab change before a dialog. The table keeps no state: what a
 * command works on comes through the context or is asked for during the call.
 */
#include "app/command_table.h"

#include "app/about_box.h"
#include "ui/command_ids.h"
#include "app/help_commands.h"
#include "app/main_window.h"
#include "app/load_project.h"
#include "app/program_identity.h"
#include "app/project_commands.h"
#include "app/run_analysis_command.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "kit/gui/dialogs.h"
#include "pytools/py_compare_dialog.h"
#include "pytools/py_curve_tables_dialog.h"
#include "pytools/py_curve_test_dialog.h"
#include "pytools/py_curves_output_dialog.h"
#include "pytools/py_tool_dialog.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/loads/design_approach_dialog.h"
#include "input/loads/node_load_dialogs.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/options/analysis_options_dialog.h"
#include "input/options/site_dialogs.h"
#include "input/options/special_analysis_dialogs.h"
#include "reports/print/print_report.h"
#include "reports/export/spreadsheet_export.h"
#include "reports/summaries/summary_dialogs.h"
#include "reports/text/text_report_commands.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/core/output_window_texts.h"
#include "results/windows/core/special_results_rows.h"
#include "results/windows/more_results_dialogs.h"
#include "results/windows/multiple_load_case_dialog.h"
#include "results/windows/output_tree_dialog.h"
#include "results/windows/output_window.h"
#include "results/windows/result_table_dialog.h"
#include "results/windows/tabulated_results_dialog.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"
#include "runs/ui/run_log.h"
#include "views/3d/ui/model_view_3d_pane.h"
#include "views/3d/ui/plot3d_setting_dialog.h"
#include "views/3d/ui/print_3d_results.h"
#include "views/3d/ui/results_3d_window.h"
#include "views/display_options_dialog.h"
#include "views/ground_profile_pane.h"

namespace quelmar {

namespace {

// Reaches UnitSystemCommand as the Argument of the kCmdSiUnits row. The two unit commands share
// that one function, so this number is all that tells it which of the menu items was chosen.
constexpr int kSiSystem = 1;
// Must stay different from kSiSystem: with equal values both unit rows would make the same call,
// and the two menu items would select the same system.
constexpr int kEnglishSystem = 2;

// "Define Pile Section": the pile page comes to the front of the input
// lists, then the section dialog opens on its selected section.
DialogOutcome OpenPileSectionCommand(DialogContext&, int) {
  // WDialogSelect makes the input lists the current dialog, and the tab call on the next line acts
  // on whichever dialog is current. Swapping the two lines would aim the page change at the dialog
  // selected before this command ran.
  WDialogSelect(kInputListTabs);
  // The page change is the reason this command is a Runs row and not an OpensDialog row, which can
  // only name a dialog and a mode. Both the menu and the toolbar id point here, so both bring the
  // section list forward.
  WDialogSetTab(kInputListTabControl, kSectionListPage);
  // Nothing opens inside this function. It returns a request that the menu router carries out
  // afterwards, so the section list is already in front by the time the section dialog is opened.
  return DialogOutcome::Open(kPileSectionDialog);
}

// "Export to Excel File": the results file's header names the project path
// as it was opened.
DialogOutcome ExportToExcel(DialogContext& ctx, int) {
  // A row can pass only the context and an integer, so this adapter adds the path. It is asked for
  // on each call and not stored, so an export after another project was opened gets the path that
  // holds then. The outcome of the export is handed on unchanged. The integer stays unnamed
  // because both export rows leave it at its default of 0.
  return ExportToExcelCommand(ctx, OpenedProjectPath());
}

// "Print Current Results Table": headed by the project's name as opened.
DialogOutcome PrintResultTable(DialogContext&, int) {
  // The context is unnamed because the print command takes the path alone. As with the export, the
  // path is fetched when the command runs, and the command's own outcome goes back to the router.
  return PrintResultTableCommand(OpenedProjectPath());
}

// "Calculation Information": the log of the last run, or a message naming
// it when there is no such file.
DialogOutcome CalculationInformationCommand(DialogContext& ctx, int) {
  // The path is taken from the run state in the context and not derived here from the project's
  // path, so the command shows the log which that state names at the moment of the call. The
  // second argument is the title text for this command; the same log function can thus serve other
  // callers under other titles.
  OpenRunLog(ctx.Run.RunLogPath, "Calculation Information");
  // The command ends the same way whether or not a log was there to show, since OpenRunLog deals
  // with a missing file itself. No dialog is left for the router to open.
  return DialogOutcome::Done();
}

// "View Output File": the text report beside the project, opened.
DialogOutcome ViewOutputFileCommand(DialogContext& ctx, int) {
  // Adds the program's name, which the row cannot carry, and passes the context through. The
  // outcome is returned as it comes, so whatever ViewOutputFile asks for still reaches the router.
  return ViewOutputFile(ctx, kProgramName);
}

// Commands without a row do nothing; the input dialogs, views and result
// windows add theirs as they come.
constexpr CommandRow kCommands[] = {
    // Project files.
    Runs(kCmdNew, NewProjectCommand),
    OpensDialog(kCmdPyCurvePlots, kPyOutputDialog),
    OpensDialog(kCmdPyCurvePlotsTool, kPyOutputDialog),
    Runs(kCmdCopyPyCurves, CopySelectedPyCurves),
    OpensDialog(kCmdPyCurveTableSelected, kPyResultTableDialog),
    OpensDialog(kCmdPyCurveTableAll, kPyAllNodesDialog),
    Runs(kCmdCopyPyCurveTest, CopyPyCurveTestChart),
    OpensDialog(kCmdAddCustomPyData, kPyCompareDialogId),
    OpensDialog(kCmdInspectPyCurves, kPyToolDialog),
    Runs(kCmdCopyPyTool, CopyPyToolChart),
    Runs(kCmdNewTool, NewProjectCommand),
    Runs(kCmdNewQuiet, NewProjectQuietCommand),
    Runs(kCmdNewQuietTool, NewProjectQuietCommand),
    Runs(kCmdOpen, OpenProjectCommand),
    Runs(kCmdOpenAlt, OpenProjectCommand),
    Runs(kCmdOpenTool, OpenProjectCommand),
    Runs(kCmdSave, SaveProjectCommand),
    Runs(kCmdSaveTool, SaveProjectCommand),
    Runs(kCmdSaveAs, SaveProjectAsCommand),
    Runs(kCmdSaveAsTool, SaveProjectAsCommand),
    Runs(kCmdRecentFile1, OpenRecentProjectCommand, 1),
    Runs(kCmdRecentFile2, OpenRecentProjectCommand, 2),
    Runs(kCmdRecentFile3, OpenRecentProjectCommand, 3),
    Runs(kCmdRecentFile4, OpenRecentProjectCommand, 4),
    Runs(kCmdRecentFile5, OpenRecentProjectCommand, 5),
    Runs(kCmdRecentFile6, OpenRecentProjectCommand, 6),
    Runs(kCmdRecentFile7, OpenRecentProjectCommand, 7),
    Runs(kCmdRecentFile8, OpenRecentProjectCommand, 8),
    Runs(kCmdRecentFile9, OpenRecentProjectCommand, 9),
    Runs(kCmdExit, ExitCommand),
    Runs(kCmdExitAlt, ExitCommand),

    // Analysis and options.
    Runs(kCmdRunAnalysis, RunAnalysisCommand),
    Runs(kCmdRunAnalysisTool, RunAnalysisCommand),
    Runs(kCmdRunSra, RunSpecialAnalysisAloneCommand, kSpecialAloneStrengthReduction),
    Runs(kCmdRunPushover, RunSpecialAnalysisAloneCommand, kSpecialAlonePushover),
    Runs(kCmdRunLengthVariation, RunSpecialAnalysisAloneCommand, kSpecialAloneLengthVariation),
    Runs(kCmdLockUnlock, UnlockProjectCommand),
    Runs(kCmdLockUnlockTool, UnlockProjectCommand),
    Runs(kCmdSiUnits, UnitSystemCommand, kSiSystem),
    Runs(kCmdEnglishUnits, UnitSystemCommand, kEnglishSystem),

    // Soils.
    OpensDialog(kCmdDefineSoilLayers, kSoilLayersDialogId),
    OpensDialog(kCmdEditSoilLayers, kSoilLayersDialogId),
    OpensDialog(kCmdDefineSoilLayersTool, kSoilLayersDialogId),
    OpensDialog(kCmdDefineSoilMaterials, kMaterialSetsDialogId),
    OpensDialog(kCmdDefineSoilMaterialsTool, kMaterialSetsDialogId),
    // CPT data: the Manager, the plots and their context menu.
    OpensDialog(kCmdCptManager, kCptManagerDialog),
    OpensDialog(kCmdCptManagerTool, kCptManagerDialog),
    Runs(kCmdCptDataPlot, CptDataPlotCommand),
    Runs(kCmdCptDataTable, CptDataTableCommand),
    Runs(kCmdCopyCptPlots, CopyCptPlotsCommand),
    Runs(kCmdPrintCptPlots, PrintCptPlotsCommand),
    Runs(kCmdCptPlotLayout, CptPlotLayoutCommand),
    // Loads.
    OpensDialog(kCmdDefinePileHeadLoads, kPileHeadLoadDialog),
    OpensDialog(kCmdEditPileHeadLoads, kPileHeadLoadDialog),
    OpensDialog(kCmdDefinePileHeadLoadsTool, kPileHeadLoadDialog),
    OpensDialog(kCmdDefineDesignApproach, kDesignApproachDialog),
    OpensDialog(kCmdDefineDesignApproachTool, kDesignApproachDialog),
    OpensDialog(kCmdDefinePointLoads, kPointLoadDialog),
    OpensDialog(kCmdDefinePointLoadsTool, kPointLoadDialog),
    OpensDialog(kCmdDefineLineLoads, kLineLoadDialog),
    OpensDialog(kCmdDefineLineLoadsTool, kLineLoadDialog),
    OpensDialog(kCmdDefineDisplacementLoads, kDisplacementLoadDialog),
    OpensDialog(kCmdDefineDisplacementLoadsTool, kDisplacementLoadDialog),
    OpensDialog(kCmdDefineStruts, kStrutSpringDialog),
    OpensDialog(kCmdDefineStrutsTool, kStrutSpringDialog),
    OpensDialog(kCmdDefineSurchargeLoads, kSurchargeDialog),
    OpensDialog(kCmdDefineSurchargeLoadsTool, kSurchargeDialog),
    OpensDialog(kCmdGroupEffectOption, kGroupEffectDialog),
    OpensDialog(kCmdGroupEffectOptionTool, kGroupEffectDialog),
    OpensDialog(kCmdDefineSlopeAndBatter, kSlopeBatterDialog),
    OpensDialog(kCmdDefineSlopeAndBatterTool, kSlopeBatterDialog),

    // Options and settings.
    OpensDialog(kCmdAnalysisOptions, kAnalysisOptionsDialog),
    OpensDialog(kCmdAnalysisOptionsTool, kAnalysisOptionsDialog),
    OpensDialog(kCmdEditNodeDepth, kMeshEditDialog, kMeshEditFromModelView),
    OpensDialog(kCmdAnalysisSetting, kAnalysisSettingDialog),
    OpensDialog(kCmdSraOption, kSraOptionDialog),
    OpensDialog(kCmdPushoverOption, kPushoverOptionDialog),
    OpensDialog(kCmdLengthVariationOption, kLengthVariationOptionDialog),
    OpensDialog(kCmdStiffnessMatrixOption, kStiffnessMatrixOptionDialog),
    OpensDialog(kCmdSettlementOption, kSettlementDialog),
    OpensDialog(kCmdProjectProperties, kProjectPropertiesDialog),
    OpensDialog(kCmdProjectPropertiesTool, kProjectPropertiesDialog),

    // The ground-profile view: its commands stand in the File menu, in the
    // view's context menu and on the pane's toolbar.
    Runs(kCmdCopyGraph, CopyGroundProfileCommand),
    Runs(kCmdCopyGraphContext, CopyGroundProfileCommand),
    Runs(kCmdCopyGraphTool, CopyGroundProfileCommand),
    Runs(kCmdPrintGraph, PrintGroundProfileCommand),
    Runs(kCmdPrintGraphContext, PrintGroundProfileCommand),
    Runs(kCmdPrintGraphTool, PrintGroundProfileCommand),
    OpensDialog(kCmdViewSetting, kDisplayOptionsDialog),
    OpensDialog(kCmdDisplaySettingsTool, kDisplayOptionsDialog),

    // Pile sections and their bending stiffness.
    Runs(kCmdDefinePileSection, OpenPileSectionCommand),
    Runs(kCmdDefinePileSectionTool, OpenPileSectionCommand),
    OpensDialog(kCmdDefineBendingStiffness, kBendingStiffnessDialog),
    OpensDialog(kCmdDefineBendingStiffnessTool, kBendingStiffnessDialog),
    // The input summaries.
    OpensDialog(kCmdPileInputSummary, kSummaryGridDialog, kPileSummaryMode),
    OpensDialog(kCmdSoilLayerSummary, kSummaryGridDialog, kSoilSummaryMode),
    OpensDialog(kCmdPileHeadLoadSummary, kLoadSummaryDialog),
    // ... and from the output window's Project menu and toolbar.
    OpensDialog(kCmdPileInformation, kSummaryGridDialog, kPileSummaryMode),
    OpensDialog(kCmdPileInformationTool, kSummaryGridDialog, kPileSummaryMode),
    OpensDialog(kCmdSoilLayerInformation, kSummaryGridDialog, kSoilSummaryMode),
    OpensDialog(kCmdSoilLayerInformationTool, kSummaryGridDialog, kSoilSummaryMode),
    OpensDialog(kCmdPileHeadLoadInformation, kLoadSummaryDialog),
    OpensDialog(kCmdPileHeadLoadInformationTool, kLoadSummaryDialog),
    // The results output window.
    Runs(kCmdViewResultsTool, ViewAnalysisResultsCommand),
    Runs(kCmdCloseOutputWindow, ExitOutputWindowCommand),  // closes without saving
    Runs(kCmdResetView2DTool, ResetView3dCommand),
    Runs(kCmdViewResults3DTool, ViewResults3dCommand),
    Runs(kCmdResults3DView2D, Results3dView2dCommand),
    Runs(kCmdResults3DView3D, Results3dView3dCommand),
    OpensDialog(kCmdResults3DSetting, kPlot3dSettingDialog),
    Runs(kCmdResults3DPrint, Print3DResultsCommand),
    Runs(kCmdCopyResultPlot, CopyResultPlotCommand),
    Runs(kCmdPrintResultPlot, PrintResultPlotCommand),
    Runs(kCmdPrintResultTable, PrintResultTable),
    Runs(kCmdPrintReport, PrintCalculationReportCommand),
    Runs(kCmdPrintReportTool, PrintCalculationReportCommand),
    Runs(kCmdViewOutputFile, ViewOutputFileCommand),
    Runs(kCmdViewOutputFileTool, ViewOutputFileCommand),
    Runs(kCmdCalculationInformation, CalculationInformationCommand),
    OpensDialog(kCmdPlotOption, kPlotSelectionDialog),
    OpensDialog(kCmdPlotOptionTool, kPlotSelectionDialog),
    Runs(kCmdPlotDeflection, PlotQuantityCommand, 1),
    Runs(kCmdPlotRotation, PlotQuantityCommand, 2),
    Runs(kCmdPlotBendingMoment, PlotQuantityCommand, 3),
    Runs(kCmdPlotShearForce, PlotQuantityCommand, 4),
    Runs(kCmdPlotSoilReaction, PlotQuantityCommand, 5),
    Runs(kCmdPlotUltimateResistance, PlotQuantityCommand, 6),
    Runs(kCmdPlotSoilStiffness, PlotQuantityCommand, 7),
    Runs(kCmdPlotBendingStiffness, PlotQuantityCommand, 8),
    Runs(kCmdPlotTotalStress, PlotQuantityCommand, 9),
    Runs(kCmdPlotEffectiveStress, PlotQuantityCommand, 10),
    Runs(kCmdPlotWaterPressure, PlotQuantityCommand, 11),
    // The output window's "More Results" and their charts' menus.
    Runs(kCmdMultipleResultPlot, OpenMultipleLoadCasePlotsCommand),
    Runs(kCmdMultipleResultPlotTool, OpenMultipleLoadCasePlotsCommand),
    Runs(kCmdCopyMultipleLoadCasePlot, CopyMultipleLoadCasePlotCommand),
    Runs(kCmdMultipleLoadCaseTable, ShowMultipleLoadCaseTableCommand),
    Runs(kCmdSraResults, ShowSpecialResultsCommand, kSraResultsKind),
    Runs(kCmdPushoverResults, ShowSpecialResultsCommand, kPushoverResultsKind),
    Runs(kCmdLengthVariationResults, ShowSpecialResultsCommand, kLengthVariationResultsKind),
    Runs(kCmdCopySraResults, CopySpecialResultsCommand),
    Runs(kCmdPileHeadResults, ShowPileHeadResultsCommand),
    Runs(kCmdPileHeadResultsTool, ShowPileHeadResultsCommand),
    Runs(kCmdCopyPileHeadChart, CopyPileHeadResultsCommand),
    Runs(kCmdEquivalentStiffness, ShowEquivalentStiffnessCommand),
    Runs(kCmdEquivalentStiffnessTool, ShowEquivalentStiffnessCommand),
    Runs(kCmdCopyEquivalentStiffness, CopyEquivalentStiffnessCommand),
    Runs(kCmdLoadSettlementCurve, ShowLoadSettlementCurveCommand),
    Runs(kCmdLoadSettlementCurveTool, ShowLoadSettlementCurveCommand),
    Runs(kCmdCopyLoadSettlement, CopyLoadSettlementCommand),
    Runs(kCmdShowLoadSettlementTable, ShowLoadSettlementTableCommand),
    Runs(kCmdResults3DTable, TabulatedResultsCommand),
    Runs(kCmdCopyOutputTreeChart, CopyOutputTreeChartCommand),

    // Results export.
    Runs(kCmdExportToExcel, ExportToExcel),
    Runs(kCmdExportToExcelTool, ExportToExcel),

    // Help.
    Runs(kCmdManual, OpenManualCommand),
    Runs(kCmdManualTool, OpenManualCommand),
    Runs(kCmdPyCurveModels, OpenPyModelsPageCommand),
    Runs(kCmdOnlineResources, OpenOnlineResourcesCommand),
    Runs(kCmdExampleFolder, OpenExampleFolderCommand),
    OpensDialog(kCmdAbout, kAboutDialog),
    OpensDialog(kCmdAboutOutput, kAboutDialog),
};

}  // namespace

// The span takes its length from the array, so a new row needs no count to be changed. It refers
// to the array without copying it; the array is a constant that lasts as long as the program, so
// the span and the row pointers found through it stay valid after the call. Callers cannot change
// a row through it.
std::span<const CommandRow> ProgramCommands() { return kCommands; }

// Searches from the first row and stops at the first match, so if an id were entered twice the
// later row would have no effect. For kCmdRecentFile3 it returns the row with Dialog 0, Action
// OpenRecentProjectCommand and Argument 3; for kCmdAbout, the row with Dialog 146, Mode 0 and no
// Action. The rows come in as a parameter, so the search works on other tables too, but the
// pointer is good only as long as the rows it was given.
const CommandRow* FindCommand(std::span<const CommandRow> rows, int command) {
  // The loop variable has to be a reference: the function returns its address, and with a copy
  // that address would point at a local that is gone once the function returns.
  for (const CommandRow& row : rows)
    if (row.Command == command) return &row;
  // An id without a row is an ordinary case and not an error, so callers must test for nullptr
  // before they read Dialog or Action. An empty span ends here as well, because the loop body is
  // not entered.
  return nullptr;
}

}  // namespace quelmar
