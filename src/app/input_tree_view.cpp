/*
 * Builds the tree's content from the model first, then empties the control and refills it.
 */
#include "app/input_tree_view.h"

#include "app/app_state.h"
#include "app/core/input_tree.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

void RebuildInputTree() {
  AppState& app = App();
  const InputTreeContent tree = BuildInputTree(*app.Store, app.Units);
  app.Store->PileLength = tree.PileLength;

  // The field calls below name no dialog, so the pane must be selected first.
  WDialogSelect(kInputTreePane);
  WDialogClearField(kInputTreeControl);
  WDialogTreeviewRefuse(0);
  for (const InputTreeItem& item : tree.Items)
    WDialogInsertTreeviewItem(kInputTreeControl, item.Reference, item.Relation, item.Id, item.Text);
  // Set after the loop, once the items are in.
  for (int id : tree.ExpandedItems) WDialogSetTreeviewState(kInputTreeControl, id, 2);
  WDialogTreeviewRefuse(1);
}

}  // namespace quelmar
