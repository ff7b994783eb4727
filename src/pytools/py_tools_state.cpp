/*
 * Reads the selection from the material sets list and turns a missing one, or one beyond the
 * store's sets, into 0.
 */
#include "pytools/py_tools_state.h"

#include "kit/gui/dialogs.h"

namespace quelmar {

namespace {
constexpr int kMaterialSetsDialog = 171;
constexpr int kMaterialSetsList = 1418;
}  // namespace

int SelectedPyMaterialSet(const ModelStore& store) {
  WDialogLoad(kMaterialSetsDialog);
  WDialogSelect(kMaterialSetsDialog);
  int s = 0;
  WDialogGetMenu(kMaterialSetsList, s);
  return s >= 1 && s <= store.MaterialSets.Count ? s : 0;
}

}  // namespace quelmar
