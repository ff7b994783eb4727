/*
 * Finds the installed documents and opens them for the Help menu. The commands for documents and
 * examples get a path from InstalledPath, which tries the folders of InstallFolders in order, and
 * PresentOrTold stops a missing one with a message before it is opened. Each command returns Done
 * whether or not anything opened.
 */
#include "app/help_commands.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_identity.h"
#include "kit/base/trim_text.h"
#include "kit/gui/child_programs.h"
#include "kit/gui/choosers.h"
#include "kit/gui/os_services.h"
#include "ui/open_with_desktop.h"

namespace quelmar {

namespace {

// A document that is not where the installation puts it is named, rather
// than handed to a desktop that would fail without a word.
bool PresentOrTold(const std::string& path, std::string_view what) {
  if (IOsExists(path)) return true;
  WMessageBox(kMessageOk, kMessageExclamation, 1,
              "The " + std::string(what) + " cannot be found:\r\n" + path, kProgramName);
  return false;
}

}  // namespace

std::vector<std::string> InstallFolders() {
  // The size test keeps a lone "/" from being stripped to nothing.
  const auto bare = [](std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
  };
  std::string value;
  if (IOsRegistryGet(kInstallRegistryKey, kInstallDirValue, value) >= 0) {
    // A value of blanks alone counts as not set; otherwise this is the one folder searched, with
    // no fallback to the program's.
    const std::string folder = bare(std::string(TrimBlanks(value)));
    if (!folder.empty()) return {folder};
  }
  const std::string program = bare(IOsProgramFolder());
  // Even an empty folder is returned, so the list always has the first entry that InstalledPath
  // relies on.
  if (program.empty()) return {program};
  // A program in /opt/q/bin gives /opt/q/share/quelmar.
  const std::filesystem::path shared =
      (std::filesystem::path(program).parent_path() / kInstalledDataFolder).lexically_normal();
  return {program, bare(shared.string())};
}

std::string InstalledPath(std::string_view name) {
  const std::vector<std::string> folders = InstallFolders();
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + std::string(name);
    if (IOsExists(path)) return path;
  }
  // Found nowhere: the first folder's path is returned, so the message names a definite place.
  return folders.front() + "/" + std::string(name);
}

DialogOutcome OpenManualCommand(DialogContext&, int) {
  const std::string path = InstalledPath(kManualFileName);
  if (PresentOrTold(path, "user manual")) OpenShippedFile(path, "user manual");
  return DialogOutcome::Done();
}

DialogOutcome OpenPyModelsPageCommand(DialogContext&, int) {
  const std::string path = InstalledPath(kPyModelsPageName);
  if (PresentOrTold(path, "page of the p-y curve models"))
    OpenShippedFile(path, "page of the p-y curve models");
  return DialogOutcome::Done();
}

DialogOutcome OpenOnlineResourcesCommand(DialogContext&, int) {
  OpenWebAddress(kOnlineResourcesAddress);
  return DialogOutcome::Done();
}

DialogOutcome OpenExampleFolderCommand(DialogContext&, int) {
  const std::string path = InstalledPath(kExamplesFolderName);
  if (PresentOrTold(path, "example folder")) OpenShippedFolder(path, "example folder");
  return DialogOutcome::Done();
}

}  // namespace quelmar
