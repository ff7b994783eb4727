/*
 * Fills and shows the About box, and hides it when OK is pressed. AboutDialog gives its caller one
 * table that ties the dialog and its controls to the Open and Button handlers.
 */
#include "app/about_box.h"

#include <string>

#include "app/program_identity.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

namespace {

DialogOutcome Open(DialogContext&, int) {
  WDialogLoad(kAboutDialog);
  WDialogSelect(kAboutDialog);
  WDialogTitle(kProgramIcon);
  WDialogPutImage(kAboutImage, kProgramIcon);
  WDialogShow(kDialogSemiModeless);
  WDialogPutString(kAboutNoticeField, kProgramNotice);
  WDialogPutString(kAboutNameVersionField,
                   std::string(kProgramName) + " " + std::string(kProgramVersion));
  return DialogOutcome::Done();
}

// OK hides the box; its close box gets the router's default, which hides it too.
DialogOutcome Button(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != kAboutOkButton) return DialogOutcome::NotHandled();
  // WDialogHide names no dialog, so the box has to be selected first.
  WDialogSelect(kAboutDialog);
  WDialogHide();
  return DialogOutcome::Done();
}

}  // namespace

const DialogModule& AboutDialog() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const DialogModule module{
      .Dialog = kAboutDialog,
      .Name = "About",
      .Controls = {kAboutOkButton, kAboutNameVersionField, kAboutNoticeField, kAboutImage},
      .Open = Open,
      .Button = Button,
  };
  return module;
}

}  // namespace quelmar
