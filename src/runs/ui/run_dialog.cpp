/*
 * Supplies the dialog module whose open handler loads and shows the dialog and whose button
 * handler starts the analysis or hides the dialog.
 */
#include "runs/ui/run_dialog.h"

#include "kit/gui/dialogs.h"
#include "runs/run_dialog_analysis.h"

namespace quelmar {

namespace {

DialogOutcome Open(DialogContext&, int) {
  WDialogLoad(kRunDialog);
  WDialogSelect(kRunDialog);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kStartAnalysisButton:
      StartRunDialogAnalysis(ctx.Store, ctx.Run.RunDialogNodes, [](int value) {
        // The dialog is made current before each progress value, since another one may have been
        // selected meanwhile.
        WDialogSelect(kRunDialog);
        WDialogPutProgressBar(kRunProgressBar, value);
      });
      return DialogOutcome::Done();
    case 2:
      WDialogSelect(kRunDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

const DialogModule& RunDialog() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const DialogModule module{
      kRunDialog, "Run", {kStartAnalysisButton, kRunProgressBar}, Open, Button};
  return module;
}

}  // namespace quelmar
