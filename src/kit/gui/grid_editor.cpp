/*
 * Opens a grid of the current dialog as an editor filling the current window. WGridEdit builds a
 * second KitGrid from the first one's columns, row count and look, and stores it in the window,
 * where CurrentGridEditor finds it for later calls.
 */
#include "kit/gui/grid_editor.h"

#include <QMenuBar>
#include <QToolBar>

#include "kit/base/kit_error.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_grid.h"
#include "kit/gui/kit_internal.h"

namespace quelmar {

namespace kit {

// A window without an editor records kErrControlKind, so callers need only test for null.
KitGrid* CurrentGridEditor() {
  KitWindow* w = CurrentWindow();
  if (w == nullptr) return nullptr;
  if (w->gridEditor.isNull()) {
    RecordKitError(kErrControlKind);
    return nullptr;
  }
  return w->gridEditor.data();
}

}  // namespace kit

void WGridEdit(int g, std::string_view, int, int flags, std::span<const int>) {
  kit::Control* c = kit::CurrentControl(g);
  if (c == nullptr) return;
  if (c->kind != kit::CtlKind::kGrid || c->grid == nullptr) {
    RecordKitError(kErrControlKind);
    return;
  }
  kit::KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  const kit::KitGrid& from = *c->grid;
  // No dialog owns the editor: its edits raise no dialog events.
  auto* grid = new kit::KitGrid(nullptr, 0, w);
  grid->maxRows = from.maxRows;
  grid->flags = from.flags;
  grid->cornerHeading = from.cornerHeading;
  grid->labelMinWidth = from.labelMinWidth;
  grid->SetColumns(from.columns);
  grid->SetRowCount(from.RowCount());
  // A negative colour means none was set, so the new grid keeps its own default.
  if (from.lineColour >= 0) grid->SetLineColour(from.lineColour);
  w->SetContent(grid);
  w->gridEditor = grid;
  // The two flags are separate bits and may be combined.
  if ((flags & kGridEditNoMenuBar) != 0) w->menuBar()->hide();
  if ((flags & kGridEditNoToolbar) != 0)
    for (QToolBar* bar : w->findChildren<QToolBar*>()) bar->hide();
}

}  // namespace quelmar
