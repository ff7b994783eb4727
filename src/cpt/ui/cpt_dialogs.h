#pragma once
// The CPT dialogs and windows and their ids: the Manager (256) and the file
// manager grid (206), the import (207, 208), the option dialog (264), the
// data editor (213) and table (211), the plots window (210) and its layout
// dialog (249). Each is a dialog module; the commands of the Soils menu, the
// More Results menu and the plots' context menu call the functions below.
#include <string>

#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr int kCptFileManagerDialog = 206;
inline constexpr int kCptFileManagerGrid = 1539;
inline constexpr int kCptFileManagerAdd = 1540;
inline constexpr int kCptFileManagerRemove = 1541;
inline constexpr int kCptFileManagerCancel = 1548;
inline constexpr int kCptFileManagerOk = 1626;
inline constexpr int kCptFileManagerOffset = 1549;

inline constexpr int kCptFileTypeDialog = 207;
inline constexpr int kCptFileTypeFirst = 1135;  // 1135..1139
inline constexpr int kCptFileTypeNext = 1140;
inline constexpr int kCptFileTypeCancel = 1141;

inline constexpr int kCptLoadDialog = 208;
inline constexpr int kCptPreviewGrid = 1542;
inline constexpr int kCptDepthColumnCombo = 1688;
inline constexpr int kCptQcColumnCombo = 1689;
inline constexpr int kCptFsColumnCombo = 1020;
inline constexpr int kCptU2ColumnCombo = 1690;
inline constexpr int kCptDepthUnitCombo = 1014;
inline constexpr int kCptQcUnitCombo = 1018;
inline constexpr int kCptFsUnitCombo = 1021;
inline constexpr int kCptU2UnitCombo = 1024;
inline constexpr int kCptFirstLineSpin = 1546;
inline constexpr int kCptLineCountField = 1029;
inline constexpr int kCptImportButton = 1010;
inline constexpr int kCptLoadCancel = 1011;

inline constexpr int kCptPlotsDialog = 210;
inline constexpr int kCptPlotsPicture = 1547;
inline constexpr int kCptPlotsMenu = 30012;

inline constexpr int kCptDataTableDialog = 211;
inline constexpr int kCptDataTableGrid = 1004;

inline constexpr int kCptEditDialog = 213;
inline constexpr int kCptEditGrid = 1038;
inline constexpr int kCptEditName = 1153;
inline constexpr int kCptEditSaveCsv = 1464;

inline constexpr int kCptLayoutDialog = 249;
inline constexpr int kCptLayoutItems = 1031;
inline constexpr int kCptLayoutMin = 1032;
inline constexpr int kCptLayoutMax = 1033;
inline constexpr int kCptLayoutReset = 1035;
inline constexpr int kCptLayoutApply = 1037;
inline constexpr int kCptLayoutOk = 1034;

inline constexpr int kCptManagerDialog = 256;
inline constexpr int kCptManagerList = 1633;
inline constexpr int kCptManagerAdd = 1643;
inline constexpr int kCptManagerDelete = 1644;
inline constexpr int kCptManagerEdit = 1673;
inline constexpr int kCptManagerDisplay = 1634;
inline constexpr int kCptManagerOption = 1680;
inline constexpr int kCptManagerPath = 1638;
inline constexpr int kCptManagerOffsetLabel = 1462;
inline constexpr int kCptManagerOffset = 1640;
inline constexpr int kCptManagerAnalysisCombo = 1774;
inline constexpr int kCptManagerOk = 1674;
inline constexpr int kCptManagerApply = 1675;

inline constexpr int kCptOptionDialog = 264;
inline constexpr int kCptOptionAveraging = 1119;
inline constexpr int kCptOptionLevels = 1160;
inline constexpr int kCptOptionOk = 1681;
inline constexpr int kCptOptionApply = 1682;

const DialogModule& CptManagerDialog();
const DialogModule& CptFileManagerDialog();
const DialogModule& CptFileTypeDialog();
const DialogModule& CptLoadDialog();
const DialogModule& CptOptionDialog();
const DialogModule& CptEditDialog();
const DialogModule& CptDataTableDialog();
const DialogModule& CptPlotsWindow();
const DialogModule& CptLayoutDialog();

// Commands: "CPT Data Plot" (the current sounding, sounding 1 when it was
// deleted), and the plots' context menu. "CPT Data Plot" and "CPT Data
// Table" are refused with a message while no sounding is imported.
DialogOutcome CptDataPlotCommand(DialogContext& ctx, int);
DialogOutcome CptDataTableCommand(DialogContext& ctx, int);
DialogOutcome CopyCptPlotsCommand(DialogContext& ctx, int);
DialogOutcome PrintCptPlotsCommand(DialogContext& ctx, int);
DialogOutcome CptPlotLayoutCommand(DialogContext& ctx, int);

// While editing is off (the results of a run are kept, or the model is
// locked) the Manager, the data editor and the option dialog show the
// soundings for viewing only: their plots and data are shown, every change
// is greyed or refused.
bool CptViewOnly(const DialogContext& ctx);

// Shared by the dialogs of this library.
void ShowCptPlots(DialogContext& ctx);    // title, size at first opening, show, redraw
void RedrawCptPlots(DialogContext& ctx);  // ranges from the data, then the panels
void DrawCptPanels(DialogContext& ctx);   // the panels with the ranges as they stand
// The Manager's lists (while it is loaded) with entry `listSelected` chosen.
// The analysis combo keeps the sounding the user left it on, and the
// offset field what was typed, until Apply, OK or leaving; `analysisSounding`
// (when not 0) is chosen instead, for the Manager's OK to take.
void RefreshCptManagerLists(DialogContext& ctx, int listSelected, int analysisSounding = 0);
void OpenCptEditor(DialogContext& ctx, int s);
void OpenCptOptions(DialogContext& ctx, int s);
void ShowCptStatus(const char* title, const std::string& message);
// False, after a message titled `title`, while no sounding is imported.
bool CptSoundingsImported(const ModelStore& store, const char* title);
inline constexpr char kNoCptSoundingText[] =
    "No CPT data has been imported. Please use the CPT Manager to import a CPT file first.";

}  // namespace quelmar
