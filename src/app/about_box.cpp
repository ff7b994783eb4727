#include "app/about_box.h"

#include <string>

#include "app/program_identity.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

void ShowAboutBox() {
  WDialogLoad(kAboutDialog);
  WDialogSelect(kAboutDialog);
  WDialogTitle(kProgramIcon);
  WDialogPutImage(1243, kProgramIcon);
  WDialogShow(kDialogSemiModeless);
  WDialogPutString(1236, kProgramNotice);
  WDialogPutString(1234, std::string(kProgramName) + " " + std::string(kProgramVersion));
}

}  // namespace quelmar
