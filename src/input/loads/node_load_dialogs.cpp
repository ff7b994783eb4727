/*
 * Runs the four node-load tables with one set of functions, told apart by a NodeLoadKind and the
 * NodeLoadFamily it looks up. Fill takes rows from the store and shows them in display units;
 * CellsPass, ReadRows and WriteNodeLoadRows check them and bring them back in SI units. The rows
 * last shown are kept per kind in the settings and must stay in step with the grid, since the row
 * count, the source values and the node checks come from them. Templates at the end bind each kind
 * to its own dialog module.
 */
#include "input/loads/node_load_dialogs.h"

#include <array>
#include <vector>

#include "input/loads/core/node_load_tables.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kGrey = 192 + 256 * 192 + 65536 * 192;

// The rows each dialog shows, with the SI values its cells were filled from.
struct NodeLoadDialogState {
  std::array<std::vector<NodeLoadRow>, 4> Rows;
};

// Indexes by the enumerator's value, so the kinds must lie within 0 to 3; a fifth kind needs a
// longer array in NodeLoadDialogState.
std::vector<NodeLoadRow>& Shown(DialogContext& ctx, NodeLoadKind kind) {
  return ctx.Settings.Get<NodeLoadDialogState>().Rows[static_cast<int>(kind)];
}

// Gives the view switch itself, which Fill reads and OK writes. Struts have none, so callers must
// test for null.
int* DisplayFlag(DialogContext& ctx, NodeLoadKind kind) {
  switch (kind) {
    case NodeLoadKind::Point: return &ctx.ViewOptions.ShowPointLoad;
    case NodeLoadKind::Displacement: return &ctx.ViewOptions.ShowDisplacementLoad;
    case NodeLoadKind::Line: return &ctx.ViewOptions.ShowLineLoad;
    case NodeLoadKind::Strut: return nullptr;
  }
  return nullptr;
}

void PutButtons(const NodeLoadFamily& f, int rows, int nodes) {
  const NodeLoadButtons b = NodeLoadButtonStates(f.Kind, rows, nodes);
  WDialogFieldState(f.Add, b.Add);
  WDialogFieldState(f.Delete, b.Delete);
}

// Puts the rows (SI) into the grid and keeps them as the cells' sources.
void PutRows(DialogContext& ctx, const NodeLoadFamily& f, const std::vector<NodeLoadRow>& rows) {
  // Kept before conversion: ReadRows hands these SI values back with the cells, and CellsPass
  // counts rows by them.
  Shown(ctx, f.Kind) = rows;
  const int n = static_cast<int>(rows.size());
  WGridRows(f.Grid, n);
  for (int i = 1; i <= n; ++i) {
    const NodeLoadRow& r = rows[i - 1];
    WGridPutCellOption(f.Grid, 1, i, r.Node);
    // Nodes count from 1 and NodeDepths from 0, so node 5 takes its depth from index 4.
    WGridPutCellDouble(f.Grid, 2, i, ctx.Store.NodeDepths(r.Node - 1) * ctx.Units.LengthToDisplay);
    for (int v = 0; v < f.ValueCount; ++v)
      WGridPutCellDouble(f.Grid, 3 + v, i, r.Values[v] * NodeLoadToDisplay(f.Kind, v, ctx.Units));
  }
}

// The grid as shown, in SI units.
std::vector<NodeLoadRow> ReadRows(DialogContext& ctx, const NodeLoadFamily& f) {
  const std::vector<NodeLoadRow>& source = Shown(ctx, f.Kind);
  std::vector<NodeLoadRow> rows = source;
  WDialogSelect(f.Dialog);
  for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
    NodeLoadRow& r = rows[i - 1];
    WGridGetCellMenu(f.Grid, 1, i, r.Node);
    for (int v = 0; v < f.ValueCount; ++v) {
      double cell = 0.0;
      WGridGetCellDouble(f.Grid, 3 + v, i, cell);
      // The SI source goes in beside the cell's number, which is why the shown rows must be in the
      // grid's order.
      r.Values[v] = NodeLoadValueFromCell(f.Kind, v, cell, source[i - 1].Values[v], ctx.Units);
    }
  }
  return rows;
}

void Fill(DialogContext& ctx, const NodeLoadFamily& f) {
  const std::vector<NodeLoadRow> rows = NodeLoadRowsToShow(ctx.Store, f.Kind);
  const int nodes = PileNodeCount(ctx.Store);
  WDialogLoad(f.Dialog);
  WDialogSelect(f.Dialog);
  WDialogTitle(f.Icon);
  WGridColourLines(f.Grid, kGrey);
  PutButtons(f, static_cast<int>(rows.size()), nodes);
  const std::vector<std::string> headings = NodeLoadHeadings(f.Kind, ctx.Units);
  for (int col = 1; col <= static_cast<int>(headings.size()); ++col)
    WGridLabelColumn(f.Grid, col, headings[col - 1]);
  WGridRows(f.Grid, static_cast<int>(rows.size()));
  // The menu must hold the node items before PutRows, which picks one of them by node number in
  // each row.
  WGridPutMenu(f.Grid, 1, NodeItems(nodes), nodes);
  PutRows(ctx, f, rows);
  if (int* flag = DisplayFlag(ctx, f.Kind)) WDialogPutCheckBox(f.CheckBox, *flag == 1 ? 1 : 0);
}

void Refuse(const NodeLoadFamily& f, const std::string& text) {
  WMessageBox(kMessageOk, kMessageStop, 1, text, f.BoxTitle);
}

// Every value cell a number the table can hold: none empty, none
// overflowing in SI. False, with the message naming the cell, otherwise.
bool CellsPass(DialogContext& ctx, const NodeLoadFamily& f) {
  const std::vector<std::string> headings = NodeLoadHeadings(f.Kind, ctx.Units);
  std::vector<NumberFieldRule> rules;
  for (int v = 0; v < f.ValueCount; ++v) {
    // The headings start with node and depth, so the first value has index 2 here and sits in grid
    // column 3.
    const std::string& heading = headings[static_cast<std::size_t>(2 + v)];
    // A strut's negative stiffness is refused after, with the row's own words.
    rules.push_back(RuleField(3 + v, FieldNameOfLabel(heading), input_rules::kAnyFiniteValue,
                              FixedUnits(NodeLoadToDisplay(f.Kind, v, ctx.Units),
                                         NodeLoadFromDisplay(f.Kind, v, ctx.Units))));
  }
  WDialogSelect(f.Dialog);
  const int rows = static_cast<int>(Shown(ctx, f.Kind).size());
  return PassOrShowRefusal(CheckGridNumbers(f.Grid, rows, rules, ctx.Units), f.Dialog, f.BoxTitle);
}

// Apply's reading: sorted rows into the table, unless a value is refused.
bool ApplyGrid(DialogContext& ctx, const NodeLoadFamily& f) {
  if (!CellsPass(ctx, f)) return false;
  // Works on a copy: until both checks below pass, neither the store nor the shown rows change.
  std::vector<NodeLoadRow> rows = ReadRows(ctx, f);
  // Two rows on one node would be stored so, and the run refuses them.
  const std::string shared = SharedNodeMessage(f.Kind, rows);
  if (!shared.empty()) {
    ShowRefusal(shared, f.BoxTitle, kMessageStop);
    return false;
  }
  const std::string refusal = CheckNodeLoadRows(f.Kind, rows);
  if (!refusal.empty()) {
    ShowRefusal(refusal, "Define Struts and Rotational Springs", kMessageStop);
    return false;
  }
  // Sorting comes before both the write and the redraw, so a row has the same number in the grid,
  // the shown rows and the store, which FieldKind relies on.
  SortNodeLoadRows(rows);
  WriteNodeLoadRows(rows, ctx.Store, f.Kind);
  WDialogSelect(f.Dialog);
  PutRows(ctx, f, rows);
  return true;
}

DialogOutcome OpenKind(DialogContext& ctx, NodeLoadKind kind) {
  Fill(ctx, NodeLoadFamilyOf(kind));
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// Add, Delete, Apply and OK each check the cells, read the grid in SI units, write the store and
// redraw from the same rows. Values typed but not yet applied therefore survive an Add or a
// Delete, and are stored by it.
DialogOutcome ButtonKind(DialogContext& ctx, const WindowMessage& msg, NodeLoadKind kind) {
  const NodeLoadFamily& f = NodeLoadFamilyOf(kind);
  const int nodes = PileNodeCount(ctx.Store);
  const int b = msg.value1;
  // Add and Delete store the rows as shown: the cells must hold numbers.
  if ((b == f.Add || b == f.Delete) && !CellsPass(ctx, f)) return DialogOutcome::Done();
  if (b == f.Add) {
    std::vector<NodeLoadRow> rows = ReadRows(ctx, f);
    const int node = LowestFreeNode(rows, nodes);
    // Zero means no node is left for a new row. Add is then switched off until PutButtons sets it
    // again.
    if (node == 0) {
      Refuse(f, f.AddRefusal);
      WDialogSelect(f.Dialog);
      WDialogFieldState(f.Add, kFieldReadOnly);
      return DialogOutcome::Done();
    }
    rows.push_back({node, {0.0, 0.0}});
    SortNodeLoadRows(rows);
    WriteNodeLoadRows(rows, ctx.Store, kind);
    WDialogSelect(f.Dialog);
    PutRows(ctx, f, rows);
    PutButtons(f, static_cast<int>(rows.size()), nodes);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  if (b == f.Delete) {
    std::vector<NodeLoadRow> rows = ReadRows(ctx, f);
    const int r = WInfoGrid(f.Grid, 1);
    // Deleting stops at MinRows: with a minimum of 1, two rows can become one, but the last one
    // stays. The test on r also covers a grid that reports no valid current row.
    if (static_cast<int>(rows.size()) <= f.MinRows || r < 1 || r > static_cast<int>(rows.size()))
      return DialogOutcome::Done();
    rows.erase(rows.begin() + (r - 1));
    WriteNodeLoadRows(rows, ctx.Store, kind);
    WDialogSelect(f.Dialog);
    PutRows(ctx, f, rows);
    PutButtons(f, static_cast<int>(rows.size()), nodes);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  if (b == f.Apply) {
    if (!ApplyGrid(ctx, f)) return DialogOutcome::Done();
    if (f.ApplyRefills) Fill(ctx, f);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  if (b == f.Ok) {
    if (!ApplyGrid(ctx, f)) return DialogOutcome::Done();
    unsigned refresh = kRefreshModelChanged;
    // The check box counts only on OK; Apply does not write the view switch.
    if (int* flag = DisplayFlag(ctx, kind)) {
      int on = 0;
      WDialogSelect(f.Dialog);
      WDialogGetCheckBox(f.CheckBox, on);
      *flag = on == 1 ? 1 : 0;
    }
    WDialogSelect(f.Dialog);
    WDialogHide();
    refresh |= kRefreshGroundProfile;
    if (f.OkRedraws3D) refresh |= kRefreshModelView3D;
    return DialogOutcome::Done(refresh);
  }
  return DialogOutcome::NotHandled();
}

// Handles a node picked in column 1. The node goes to the store at once, while values typed in the
// other cells wait for Add, Delete, Apply or OK.
DialogOutcome FieldKind(DialogContext& ctx, const WindowMessage& msg, NodeLoadKind kind) {
  const NodeLoadFamily& f = NodeLoadFamilyOf(kind);
  // Here msg.x and msg.y each hold a packed cell position; only a message naming the same cell in
  // both goes on.
  if (msg.value2 != f.Grid || msg.x != msg.y) return DialogOutcome::Done();
  int col = 0, row = 0;
  WGridPosDecode(msg.x, col, row);
  std::vector<NodeLoadRow>& rows = Shown(ctx, kind);
  if (col != 1 || row < 1 || row > static_cast<int>(rows.size())) return DialogOutcome::Done();
  WDialogSelect(f.Dialog);
  int node = 0;
  WGridGetCellMenu(f.Grid, 1, row, node);
  if (node < 1 || node == rows[row - 1].Node) return DialogOutcome::Done();
  const std::string taken = NodeTakenMessage(kind, rows, row - 1, node);
  if (!taken.empty()) {
    Refuse(f, taken);
    WDialogSelect(f.Dialog);
    // The grid already shows the refused pick, so the old node is put back to match the kept row.
    WGridPutCellOption(f.Grid, 1, row, rows[row - 1].Node);
    return DialogOutcome::Done();
  }
  rows[row - 1].Node = node;
  // The node changes in the table at once.
  std::vector<NodeLoadRow> stored = ReadNodeLoadRows(ctx.Store, kind);
  // Matched by position, and only the node is replaced, so the stored values stay. Where the store
  // holds fewer rows than are shown, the extra row changes on screen only until the rows are
  // written.
  if (row <= static_cast<int>(stored.size())) {
    stored[row - 1].Node = node;
    WriteNodeLoadRows(stored, ctx.Store, kind);
  }
  WGridPutCellDouble(f.Grid, 2, row, ctx.Store.NodeDepths(node - 1) * ctx.Units.LengthToDisplay);
  return DialogOutcome::Done(kRefreshModelChanged);
}

// The kind becomes part of the function, since the handler's parameters have no place for it.
template <NodeLoadKind K>
DialogOutcome OpenT(DialogContext& ctx, int) {
  return OpenKind(ctx, K);
}
template <NodeLoadKind K>
DialogOutcome ButtonT(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton)
    return CloseBox(ctx, msg, ButtonT<K>, nullptr, kLeaveKeepingRows);
  return ButtonKind(ctx, msg, K);
}
template <NodeLoadKind K>
DialogOutcome FieldT(DialogContext& ctx, const WindowMessage& msg) {
  return FieldKind(ctx, msg, K);
}

template <NodeLoadKind K>
DialogModule MakeModule(const char* name) {
  const NodeLoadFamily& f = NodeLoadFamilyOf(K);
  std::vector<int> controls = {f.Grid, f.Add, f.Delete, f.Apply, f.Ok};
  // A CheckBox of 0 means the family has none, so nothing is added to the controls.
  if (f.CheckBox != 0) controls.push_back(f.CheckBox);
  return DialogModule{f.Dialog, name, controls, OpenT<K>, ButtonT<K>, FieldT<K>};
}

}  // namespace

// This module and the three below are each built at the first call, and the same object is
// returned from then on.
const DialogModule& PointLoadDialog() {
  static const DialogModule m = MakeModule<NodeLoadKind::Point>("Point loads");
  return m;
}
const DialogModule& DisplacementLoadDialog() {
  static const DialogModule m = MakeModule<NodeLoadKind::Displacement>("Displacement loads");
  return m;
}
const DialogModule& LineLoadDialog() {
  static const DialogModule m = MakeModule<NodeLoadKind::Line>("Line loads");
  return m;
}
const DialogModule& StrutSpringDialog() {
  static const DialogModule m = MakeModule<NodeLoadKind::Strut>("Struts and rotational springs");
  return m;
}

}  // namespace quelmar
