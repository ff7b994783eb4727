#pragma once
// Tree items whose text the tree cuts (at its width, or at the edge of what
// it shows) show their whole text as a tooltip while the mouse rests on
// them; an item shown whole shows none.
class QTreeWidget;

namespace quelmar::kit {

void ShowCutItemsWhole(QTreeWidget* tree);

}  // namespace quelmar::kit
