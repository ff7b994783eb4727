#pragma once
// The "Load" page of the main window (228): the load cases with Add,
// Delete, Edit (the pile-head load dialog) and Table.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kLoadCasePage = 228;
inline constexpr int kLoadCaseList = 1578;
inline constexpr int kAddLoadCaseButton = 1579;
inline constexpr int kDeleteLoadCaseButton = 1580;
inline constexpr int kEditLoadCaseButton = 1581;
inline constexpr int kLoadCaseTableButton = 1744;
inline constexpr int kRunFromPaneButton = 1075;

// The load case the page has selected, read by the pile-head load dialog.
struct LoadCaseSelection {
  int Selected = 1;
};

const DialogModule& LoadCasePage();

// Lists the load cases, selects `selected` (held to the count) and sets the
// button states by the count and the editing lock.
void FillLoadCaseListPage(DialogContext& ctx, int selected = 1);

// The load case the pile-head load dialog shows: the page's selection, held
// to the load-case count.
int SelectedLoadCase(DialogContext& ctx);

}  // namespace quelmar
