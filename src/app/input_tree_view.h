#pragma once
// The input tree of the main window (tree view 1556 of pane 225), rebuilt
// from the whole model in display units.
namespace quelmar {

// Empties the tree and fills it again; sets the model's pile length.
// Dialog 225 stays the current dialog.
void RebuildInputTree();

}  // namespace quelmar
