#pragma once
// The "Pile" page of the main window's input lists (dialog 223): one item
// per pile section, "Add", "Delete" and "Edit". The item selected in its
// list is the section every pile-section dialog works on.
#include "model/model_store.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kSectionListPageDialog = 223;
inline constexpr int kSectionList = 1361;
inline constexpr int kAddSectionButton = 1362;
inline constexpr int kDeleteSectionButton = 1364;
inline constexpr int kEditSectionButton = 1438;
inline constexpr int kSectionRunButton = 1075;  // "Run": runs the analysis as "Run Analysis" does

const DialogModule& SectionListPage();

// Fills the list with the sections, selects the last one, and sets the
// buttons (all off while editing is locked) and their tooltips. Called when
// a project has been created or opened.
void FillPileSectionListPage(const ModelStore& store, bool editingLocked);

// The buttons' states alone, after the editing lock changed.
void SetPileSectionListEditing(const ModelStore& store, bool editingLocked);

// The number of the section selected in the list (1 when none is).
int SelectedPileSection();

}  // namespace quelmar
