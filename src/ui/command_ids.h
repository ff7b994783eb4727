/*
 * Gives each menu, context-menu and toolbar command a compile-time number, so that code which
 * routes or enables commands can compare against a name. The numbers follow no scheme that code
 * can rely on: related commands are often far apart, and neighbours often belong to different
 * menus. Two exceptions are kept on purpose, the run of plot-selection ids and the array of
 * recent-project ids at the end. A new command needs a number not used by another name here,
 * within the two range bounds.
 */
#pragma once
// Every command of the program's menus, context menus and toolbars, named
// once. The ids are the ones menus.json (src/resources/tools/make_menus.py)
// gives the items; a test checks that every id there is named here. Twins
// (a menu item, its context-menu item and its toolbar button) are separate
// ids with one action each in command_table.cpp. Nowhere else in src/ does a
// command id appear as a number.
namespace quelmar {

inline constexpr int kFirstCommandId = 40001;  // ids outside the range are not commands
// Both bounds are themselves commands, 40001 being Exit and 40230 the CPT plot layout, so a range
// test must include both ends. A command numbered above 40230 needs this bound raised with it. The
// range has gaps, 40211 to 40229 among them, so passing the test does not prove that an id is
// named here.
inline constexpr int kLastCommandId = 40230;

// File menu (30001) and the frame toolbar (30101); "Alt" ids stand in menus
// that are not loaded (30013) and keep their routes.
inline constexpr int kCmdNew = 40041;
// The distance between a menu id and its toolbar twin is not fixed: New and Save are 77 apart,
// Open 76 and Save As 71. A twin must be looked up by name, never computed.
inline constexpr int kCmdNewTool = 40118;
inline constexpr int kCmdNewQuiet = 40059;
inline constexpr int kCmdNewQuietTool = 40136;
inline constexpr int kCmdOpen = 40039;
inline constexpr int kCmdOpenAlt = 40060;
inline constexpr int kCmdOpenTool = 40115;
inline constexpr int kCmdSave = 40040;
inline constexpr int kCmdSaveTool = 40117;
inline constexpr int kCmdSaveAs = 40045;
inline constexpr int kCmdSaveAsTool = 40116;
inline constexpr int kCmdProjectProperties = 40030;
inline constexpr int kCmdProjectPropertiesTool = 40106;
inline constexpr int kCmdPrintGraph = 40042;
// Printing and copying the graph have three ids each, for menu, context menu and toolbar. A change
// to when one of them is enabled or what it does has to cover all three.
inline constexpr int kCmdPrintGraphContext = 40094;
inline constexpr int kCmdPrintGraphTool = 40119;
inline constexpr int kCmdCopyGraph = 40044;
inline constexpr int kCmdCopyGraphContext = 40077;
inline constexpr int kCmdCopyGraphTool = 40107;
inline constexpr int kCmdRecentFile1 = 40010;
inline constexpr int kCmdRecentFile2 = 40011;
inline constexpr int kCmdRecentFile3 = 40012;
inline constexpr int kCmdRecentFile4 = 40013;
// The slots stop being consecutive here: slot 4 is 40013 and slot 5 is 40131. Adding the slot
// number to the first id therefore works only up to slot 4; use kCmdRecentFiles instead.
inline constexpr int kCmdRecentFile5 = 40131;
inline constexpr int kCmdRecentFile6 = 40183;
// 40184, between slots 6 and 7, is the 2D view reset, so a range test from 40183 to 40187 would
// also catch that command.
inline constexpr int kCmdRecentFile7 = 40185;
inline constexpr int kCmdRecentFile8 = 40186;
inline constexpr int kCmdRecentFile9 = 40187;
inline constexpr int kCmdExampleFolder = 40199;
inline constexpr int kCmdExit = 40001;
inline constexpr int kCmdExitAlt = 40061;

// Soils.
inline constexpr int kCmdDefineSoilMaterials = 40087;  // also "Edit Materials" of 30003
inline constexpr int kCmdDefineSoilMaterialsTool = 40124;
inline constexpr int kCmdDefineSoilLayers = 40007;
// Soil layers have a separate id for their context menus, unlike soil materials, where 40087
// serves both places. Handling 40007 alone would leave the context-menu item without an action.
inline constexpr int kCmdEditSoilLayers = 40097;  // 30003 and 30019
inline constexpr int kCmdDefineSoilLayersTool = 40111;
inline constexpr int kCmdCptManager = 40170;
inline constexpr int kCmdCptManagerTool = 40137;
inline constexpr int kCmdInspectPyCurves = 40046;
inline constexpr int kCmdSoilLayerSummary = 40038;
inline constexpr int kCmdSoilLayerInformation = 40081;
inline constexpr int kCmdSoilLayerInformationTool = 40101;

// Structures.
inline constexpr int kCmdDefinePileSection = 40049;  // also "Edit Pile Section" of 30003
inline constexpr int kCmdDefinePileSectionTool = 40138;
inline constexpr int kCmdDefineBendingStiffness = 40018;
inline constexpr int kCmdDefineBendingStiffnessTool = 40123;
inline constexpr int kCmdDefineSlopeAndBatter = 40029;
inline constexpr int kCmdDefineSlopeAndBatterTool = 40109;
inline constexpr int kCmdDefineStruts = 40073;
inline constexpr int kCmdDefineStrutsTool = 40128;
inline constexpr int kCmdMomentCurvatureTool = 40200;
inline constexpr int kCmdPileInputSummary = 40037;
inline constexpr int kCmdPileInformation = 40076;
inline constexpr int kCmdPileInformationTool = 40104;

// Loads.
inline constexpr int kCmdDefinePileHeadLoads = 40008;
// Split in the same way as the soil layers: 40008 and 40098 are two ids, and the toolbar button
// 40112 is a third.
inline constexpr int kCmdEditPileHeadLoads = 40098;  // 30003 and 30020
inline constexpr int kCmdDefinePileHeadLoadsTool = 40112;
inline constexpr int kCmdDefineSurchargeLoads = 40069;
inline constexpr int kCmdDefineSurchargeLoadsTool = 40130;
inline constexpr int kCmdDefinePointLoads = 40058;
inline constexpr int kCmdDefinePointLoadsTool = 40126;
inline constexpr int kCmdDefineLineLoads = 40062;
inline constexpr int kCmdDefineLineLoadsTool = 40125;
inline constexpr int kCmdDefineDisplacementLoads = 40064;
inline constexpr int kCmdDefineDisplacementLoadsTool = 40129;
inline constexpr int kCmdDefineDesignApproach = 40157;
inline constexpr int kCmdDefineDesignApproachTool = 40181;
inline constexpr int kCmdPileHeadLoadSummary = 40003;
inline constexpr int kCmdPileHeadLoadInformation = 40082;
inline constexpr int kCmdPileHeadLoadInformationTool = 40114;

// Analyze.
inline constexpr int kCmdAnalysisSetting = 40147;
inline constexpr int kCmdRunAnalysis = 40026;
inline constexpr int kCmdRunAnalysisTool = 40108;
// For SRA, pushover and length variation the option command is one below the run command: 40145
// and 40146, 40148 and 40149, 40151 and 40152. The main analysis breaks the pattern with 40005 and
// 40026, so the pairs are not to be derived from each other.
inline constexpr int kCmdRunSra = 40146;
inline constexpr int kCmdRunPushover = 40149;
inline constexpr int kCmdRunLengthVariation = 40152;
// One id covers both directions, so the id alone does not tell whether to lock or unlock; that has
// to come from the current state.
inline constexpr int kCmdLockUnlock = 40078;
inline constexpr int kCmdLockUnlockTool = 40127;

// Options.
inline constexpr int kCmdAnalysisOptions = 40005;  // also "Edit Option" of 30003
inline constexpr int kCmdAnalysisOptionsTool = 40113;
inline constexpr int kCmdSiUnits = 40043;
// The ids between the two unit systems, 40044 to 40046, belong to graph copying, Save As and the
// p-y curve inspection, so the pair cannot be tested as a range.
inline constexpr int kCmdEnglishUnits = 40047;
inline constexpr int kCmdSettlementOption = 40048;
inline constexpr int kCmdGroupEffectOption = 40050;
inline constexpr int kCmdGroupEffectOptionTool = 40121;
inline constexpr int kCmdSraOption = 40145;
inline constexpr int kCmdPushoverOption = 40148;
inline constexpr int kCmdLengthVariationOption = 40151;
inline constexpr int kCmdStiffnessMatrixOption = 40175;

// Help.
inline constexpr int kCmdManual = 40009;
inline constexpr int kCmdManualTool = 40105;
inline constexpr int kCmdPyCurveModels = 40100;
inline constexpr int kCmdOnlineResources = 40067;
inline constexpr int kCmdAbout = 40063;
inline constexpr int kCmdAboutOutput = 40090;  // Help of the output window (30005)

// The ground-profile view: context menu 30003 and the pane toolbar 30102.
inline constexpr int kCmdViewSetting = 40074;
inline constexpr int kCmdDisplaySettingsTool = 40102;
inline constexpr int kCmdResetView2DTool = 40184;
inline constexpr int kCmdViewResultsTool = 40103;

// The results output window: menu 30005, toolbars 30105 and 30108.
inline constexpr int kCmdPyCurvePlots = 40006;
inline constexpr int kCmdPyCurvePlotsTool = 40110;
inline constexpr int kCmdEquivalentStiffness = 40014;
inline constexpr int kCmdEquivalentStiffnessTool = 40122;
inline constexpr int kCmdLoadSettlementCurve = 40015;
inline constexpr int kCmdLoadSettlementCurveTool = 40141;
inline constexpr int kCmdViewOutputFile = 40070;
inline constexpr int kCmdViewOutputFileTool = 40142;
inline constexpr int kCmdCalculationInformation = 40071;
inline constexpr int kCmdMultipleResultPlot = 40084;
inline constexpr int kCmdMultipleResultPlotTool = 40140;
inline constexpr int kCmdCloseOutputWindow = 40088;
inline constexpr int kCmdCptDataPlot = 40093;
inline constexpr int kCmdExportToExcel = 40143;
inline constexpr int kCmdExportToExcelTool = 40210;
inline constexpr int kCmdPlotOption = 40150;
inline constexpr int kCmdPlotOptionTool = 40182;
// The three result commands are consecutive, 40154 to 40156, in the same order as their run
// commands, but those are three apart (40146, 40149, 40152), so no single offset links the two
// sets.
inline constexpr int kCmdSraResults = 40154;
inline constexpr int kCmdPushoverResults = 40155;
inline constexpr int kCmdLengthVariationResults = 40156;
inline constexpr int kCmdViewResults3DTool = 40159;
inline constexpr int kCmdPrintReport = 40167;
inline constexpr int kCmdPrintReportTool = 40168;
inline constexpr int kCmdPileHeadResults = 40171;
inline constexpr int kCmdPileHeadResultsTool = 40173;

// The 3D results window: toolbar 30107.
inline constexpr int kCmdResults3DView2D = 40160;
inline constexpr int kCmdResults3DSetting = 40161;
inline constexpr int kCmdResults3DRotate = 40162;
inline constexpr int kCmdResults3DView3D = 40163;
inline constexpr int kCmdResults3DPrint = 40164;
inline constexpr int kCmdResults3DPan = 40165;
// This one lies outside the run 40160 to 40165 of the other commands of its toolbar. Ids 40167 to
// 40175 in between belong to other windows and menus, so a range test must stop at 40165 and name
// 40180 separately.
inline constexpr int kCmdResults3DTable = 40180;

// The context menus of the result and tool windows.
inline constexpr int kCmdCopyMultipleLoadCasePlot = 40085;  // 30006
inline constexpr int kCmdMultipleLoadCaseTable = 40086;
inline constexpr int kCmdCopyOutputTreeChart = 40091;  // 30007
inline constexpr int kCmdCopyResultPlot = 40092;       // 30008
inline constexpr int kCmdPrintResultPlot = 40174;
inline constexpr int kCmdPrintResultTable = 40066;
// Subtracting this id from a plot command gives its place in the list from 0 to 10; shear force,
// 40191, gives 3. The run has no room to grow: 40187 before it is recent project 9 and 40199 after
// it is the example folder.
inline constexpr int kCmdPlotDeflection = 40188;  // "Plot Selection", 40188 to 40198 in order
inline constexpr int kCmdPlotRotation = 40189;
inline constexpr int kCmdPlotBendingMoment = 40190;
inline constexpr int kCmdPlotShearForce = 40191;
inline constexpr int kCmdPlotSoilReaction = 40192;
inline constexpr int kCmdPlotUltimateResistance = 40193;
inline constexpr int kCmdPlotSoilStiffness = 40194;
inline constexpr int kCmdPlotBendingStiffness = 40195;
inline constexpr int kCmdPlotTotalStress = 40196;
inline constexpr int kCmdPlotEffectiveStress = 40197;
inline constexpr int kCmdPlotWaterPressure = 40198;
inline constexpr int kCmdCopyEquivalentStiffness = 40016;  // 30009
inline constexpr int kCmdCopyLoadSettlement = 40051;       // 30010
inline constexpr int kCmdShowLoadSettlementTable = 40052;
inline constexpr int kCmdCopyPyCurves = 40053;  // 30011
inline constexpr int kCmdPyCurveTableSelected = 40072;
inline constexpr int kCmdPyCurveTableAll = 40169;
inline constexpr int kCmdAddCustomPyData = 40065;
inline constexpr int kCmdCptDataTable = 40055;  // 30012
inline constexpr int kCmdCopyCptPlots = 40056;
inline constexpr int kCmdPrintCptPlots = 40158;
// The highest id in use, equal to kLastCommandId.
inline constexpr int kCmdCptPlotLayout = 40230;
inline constexpr int kCmdEditNodeDepth = 40096;              // 30014
inline constexpr int kCmdCopyPyTool = 40054;                 // 30015
inline constexpr int kCmdCopyPyCurveTest = 40139;            // 30016
inline constexpr int kCmdCopySraResults = 40153;             // 30017
inline constexpr int kCmdCopyPileHeadChart = 40172;          // 30018
inline constexpr int kCmdReinforcedCircularSection = 40206;  // 30021

// The recent-project commands, slot 1 first.
inline constexpr int kCmdRecentFiles[9] = {kCmdRecentFile1, kCmdRecentFile2, kCmdRecentFile3,
                                           kCmdRecentFile4, kCmdRecentFile5, kCmdRecentFile6,
                                           kCmdRecentFile7, kCmdRecentFile8, kCmdRecentFile9};

}  // namespace quelmar
