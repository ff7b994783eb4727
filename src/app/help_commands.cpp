#include "app/help_commands.h"

#include <string>
#include <string_view>

#include "app/program_identity.h"
#include "kit/base/trim_text.h"
#include "kit/gui/child_programs.h"
#include "kit/gui/choosers.h"
#include "kit/gui/os_services.h"
#include "ui/open_with_desktop.h"

namespace quelmar {

namespace {

std::string InFolder(std::string_view name) { return InstallFolder() + "/" + std::string(name); }

// A document that is not where the installation puts it is named, rather
// than handed to a desktop that would fail without a word.
bool PresentOrTold(const std::string& path, std::string_view what) {
  if (IOsExists(path)) return true;
  WMessageBox(kMessageOk, kMessageExclamation, 1,
              "The " + std::string(what) + " cannot be found:\r\n" + path, kProgramName);
  return false;
}

}  // namespace

std::string InstallFolder() {
  std::string value;
  std::string folder;
  if (IOsRegistryGet(kInstallRegistryKey, kInstallDirValue, value) >= 0)
    folder = std::string(TrimBlanks(value));
  if (folder.empty()) folder = IOsProgramFolder();
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

DialogOutcome OpenManualCommand(DialogContext&, int) {
  const std::string path = InFolder(kManualFileName);
  if (PresentOrTold(path, "user manual")) OpenShippedFile(path, "user manual");
  return DialogOutcome::Done();
}

DialogOutcome OpenPyModelsPageCommand(DialogContext&, int) {
  const std::string path = InFolder(kPyModelsPageName);
  if (PresentOrTold(path, "page of the p-y curve models"))
    OpenShippedFile(path, "page of the p-y curve models");
  return DialogOutcome::Done();
}

DialogOutcome OpenOnlineResourcesCommand(DialogContext&, int) {
  OpenWebAddress(kOnlineResourcesAddress);
  return DialogOutcome::Done();
}

DialogOutcome OpenExampleFolderCommand(DialogContext&, int) {
  const std::string path = InFolder(kExamplesFolderName);
  if (PresentOrTold(path, "example folder")) OpenShippedFolder(path, "example folder");
  return DialogOutcome::Done();
}

}  // namespace quelmar
