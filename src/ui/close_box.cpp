/*
 * Turns a close-box press into a press of the dialog's store button, or into a plain hide when the
 * table has no row for it. CloseBox fills a shared Closing record before calling the store
 * handler. A check that refuses inside that handler calls ShowRefusal, which sees the record, asks
 * whether to leave and notes the answer there. CloseBox reads the note after the handler returns,
 * so the answer travels through the record, not through the handler's outcome.
 */
#include "ui/close_box.h"

#include <algorithm>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "ui/number_field_check.h"

namespace quelmar {

namespace {

// Dialog id, the button the close box stands for, caption.
constexpr CloseBoxRow kRows[] = {
    {101, 1278, "Project Properties"},
    {104, 1248, "Analysis Options"},
    {123, 1251, "Group Effect Input Option"},
    {133, 1247, "Ground Surface Slope and Pile Batter Slope"},
    {154, 1338, "Define Point Loads"},
    {156, 1334, "Define Displacement Loads"},
    {158, 1330, "Define Line Loads"},
    {161, 1390, "Display Options"},
    {163, 1346, "Define Ground Surface Surcharge"},
    {165, 1350, "User Defined P-Y Curves"},
    {168, 1342, "Define Struts and Rotational Springs"},
    {170, 1423, "Define Soil Material with P-Y Curve"},
    {173, 1432, "Define Soil Layers"},
    {177, 1479, "Define Pile Head Loads (table)"},
    {201, 1529, "Pile Settlement Analysis Option"},
    {205, 1538, "Edit Mesh"},
    {213, kCloseBoxButton, "Edit CPT Data"},
    {216, 1563, "Define Pile Bending Stiffness"},
    {219, 1215, "Nonlinear Moment Curvature Relationship"},
    {221, kCloseBoxButton, "Plastic Moment"},
    {222, 1561, "Define Pile Section"},
    {227, 1577, "Define Pile Head Loads"},
    {230, 1714, "User Analysis Data"},
    {231, 1526, "Typical Parameters"},
    {232, 1594, "SRA Option"},
    {235, 1599, "Analysis Setting"},
    {236, 1604, "Push Over Analysis Option"},
    {239, kCloseBoxButton, "Plot Style"},
    {240, 1616, "Length Variation Analysis Option"},
    {243, 1639, "Typical Parameters for c-phi soil"},
    {245, 1647, "Define Design Approach"},
    {247, 1645, "Edit Design Approach"},
    {249, 1034, "CPT Plot Layout"},
    {254, 1663, "Quelmar 3D Plot Setting"},
    {256, 1674, "CPT Manager"},
    {264, 1681, "CPT Option Setting"},
    {266, 1730, "Stiffness Matrix (Pile-Head) Analysis Option"},
    {267, 1611, "Plot Selection"},
    {268, kCloseBoxButton, "Define Load Cycle and Distributed Load Option"},
    {269, 1471, "Format Axis"},
    {272, kCloseBoxButton, "Edit Plot Setting"},
    {273, 1742, "Intact Rock Modulus for Massive Rock P-Y Curve"},
};

// The close box being handled: set while a dialog's store runs for it.
struct Closing {
  bool Active = false;
  bool Left = false;  // a refusal was answered "leave without storing"
  // Null selects the default wording in LeaveWords().
  const char* LeaveWords = nullptr;
};
Closing& CurrentClosing() {
  static Closing closing;
  return closing;
}

}  // namespace

std::span<const CloseBoxRow> CloseBoxTable() { return kRows; }

const CloseBoxRow* FindCloseBoxRow(int dialog) {
  const auto it = std::find_if(std::begin(kRows), std::end(kRows),
                               [dialog](const CloseBoxRow& r) { return r.Dialog == dialog; });
  return it == std::end(kRows) ? nullptr : it;
}

DialogOutcome CloseBox(DialogContext& ctx, const WindowMessage& msg, DialogHandler store,
                       DialogHandler leave, const char* leaveWords) {
  const int dialog = msg.win;
  const CloseBoxRow* row = FindCloseBoxRow(dialog);
  // A listed dialog that passes no store handler is also just hidden, and its leave handler is not
  // called.
  if (row == nullptr || store == nullptr) {
    WDialogSelect(dialog);
    WDialogHide();
    return DialogOutcome::Done();
  }
  // A close box met while another one stores (a message box's own) is that
  // one's business: save and restore the state around this one.
  const Closing outer = CurrentClosing();
  // Left starts false, so an answer given during an outer close does not count for this one.
  CurrentClosing() = {true, false, leaveWords};
  WindowMessage asStore = msg;
  // For dialog 101 the handler sees value1 = 1278, as if that button had been pressed. Rows with
  // kCloseBoxButton pass 2, so their store handler must accept that id.
  asStore.value1 = row->StoreButton;
  DialogOutcome outcome = store(ctx, asStore);
  const bool left = CurrentClosing().Left;
  // Restored before leave runs, so a refusal shown from there is a plain message unless an outer
  // close box is still storing.
  CurrentClosing() = outer;
  if (!left) return outcome;
  // The refusal stopped the store before anything was written.
  WDialogSelect(dialog);
  WDialogHide();
  DialogOutcome gone = leave != nullptr ? leave(ctx, msg) : DialogOutcome::Done();
  // Handled is forced to true, whatever leave returned, because the dialog has been hidden by now.
  gone.Handled = true;
  return gone;
}

bool ClosingByCloseBox() { return CurrentClosing().Active; }

std::string_view LeaveWords() {
  const Closing& closing = CurrentClosing();
  return closing.Active && closing.LeaveWords != nullptr ? closing.LeaveWords
                                                         : "leave without storing";
}

void ShowRefusal(const std::string& message, std::string_view title, int icon) {
  Closing& closing = CurrentClosing();
  if (closing.Active) {
    // Left is only ever set here, never cleared, so a later refusal in the same store cannot undo
    // a choice to leave.
    if (RefusalLeaves(message, title)) closing.Left = true;
    return;
  }
  WMessageBox(kMessageOk, icon, 1, message, title);
}

}  // namespace quelmar
