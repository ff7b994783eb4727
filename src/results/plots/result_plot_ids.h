#pragma once
// Dialogs, panes and controls the results charts read or draw into.
namespace quelmar {

// Output window panes.
inline constexpr int kResultPlotPane = 185;
inline constexpr int kResultPlotPicture = 1030;
inline constexpr int kResultGridPane = 186;
inline constexpr int kResultGrid = 1505;
inline constexpr int kResultLoadCaseListPane = 189;
inline constexpr int kResultLoadCaseList = 1507;

// "Plots for multiple load cases" and its grid's column template.
inline constexpr int kMultipleLoadCaseDialog = 194;
inline constexpr int kMultipleLoadCaseColumns = 195;
inline constexpr int kMultipleQuantityCombo = 1512;
inline constexpr int kMultipleLoadCaseGrid = 1513;
inline constexpr int kMultiplePicture = 1515;
inline constexpr int kMultipleMinField = 1180;
inline constexpr int kMultipleMaxField = 1184;
inline constexpr int kMultipleEditFormatButton = 1461;
inline constexpr int kMultipleCustomerDataButton = 1091;
inline constexpr int kMultipleOkButton = 1179;
inline constexpr int kMultipleApplyButton = 1672;
inline constexpr int kMultipleSelectAllButton = 1518;
inline constexpr int kMultipleSelectNoneButton = 1519;
inline constexpr int kMultipleMinMaxCheck = 1771;

// "Equivalent Pile-head Stiffness (Deflection and Rotation)".
inline constexpr int kEquivalentStiffnessDialog = 199;
inline constexpr int kEquivalentStiffnessPicture = 1521;
inline constexpr int kEquivalentStiffnessGrid = 1522;
inline constexpr int kEquivalentStiffnessCombo = 1523;

// "Load Settlement Curve at Pile Head".
inline constexpr int kLoadSettlementDialog = 144;
inline constexpr int kLoadSettlementPicture = 1181;

// Output dialog with result tree.
inline constexpr int kOutputDialog = 192;
inline constexpr int kOutputDialogPicture = 1508;
inline constexpr int kOutputDialogSpin = 1066;
inline constexpr int kOutputDialogApplyButton = 1084;
inline constexpr int kOutputDialogColourButton = 1089;
inline constexpr int kOutputDialogOkButton = 1090;

// "Plot Selection" and the older "Plot Style".
inline constexpr int kPlotSelectionDialog = 267;
inline constexpr int kPlotStyleDialog = 239;
inline constexpr int kPlotChartList = 1648;
inline constexpr int kPlotQuantityList = 1649;
inline constexpr int kPlotLoadCaseList = 1650;
inline constexpr int kPlotLineTypeCombo = 1614;
inline constexpr int kPlotColourLabel = 1612;
inline constexpr int kPlotThicknessSpin = 1613;
inline constexpr int kPlotChartCountSpin = 1651;
inline constexpr int kPlotColourButton = 1610;
inline constexpr int kPlotOkButton = 1611;
inline constexpr int kPlotStyleMinField = 1707;
inline constexpr int kPlotStyleMaxField = 1708;
inline constexpr int kPlotStyleIncrementField = 1709;
inline constexpr int kPlotStyleApplyButton = 1710;
inline constexpr int kPlotStyleResetButton = 1711;

}  // namespace quelmar
