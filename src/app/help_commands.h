#pragma once
// The Help menu's commands: the user manual, the p-y curve models page, the
// program's web page and the folder of the bundled examples. The manual, the
// models page and the examples are looked for in the settings value
// InstallDir when it is set; else in the folder of the program itself (the
// build tree) and then in share/quelmar beside the program's bin folder (an
// installed copy). Never the current folder, which the file chooser moves.
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr const char* kInstallRegistryKey =
    "HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar";
inline constexpr const char* kInstallDirValue = "InstallDir";
inline constexpr const char* kManualFileName = "User Manual for Quelmar.pdf";
inline constexpr const char* kPyModelsPageName = "P-Y Curve Models.html";
inline constexpr const char* kExamplesFolderName = "examples";
inline constexpr const char* kOnlineResourcesAddress = "https://quelmar.example/";

// The folder of installed files beside an installed program.
inline constexpr const char* kInstalledDataFolder = "share/quelmar";

// The folders the manual, the models page and the examples are looked for
// in, in order, each without a trailing separator.
std::vector<std::string> InstallFolders();

// The path of an installed file or folder: in the first of InstallFolders()
// that holds it, else in the first of them (where it is then reported
// missing).
std::string InstalledPath(std::string_view name);

// "Quelmar Manual" and the toolbar's "Help".
DialogOutcome OpenManualCommand(DialogContext& ctx, int);
// "P-Y Curve Models": the manual's chapter on the models, as a local page.
DialogOutcome OpenPyModelsPageCommand(DialogContext& ctx, int);
// "Online Resources".
DialogOutcome OpenOnlineResourcesCommand(DialogContext& ctx, int);
// "Example Folder".
DialogOutcome OpenExampleFolderCommand(DialogContext& ctx, int);

}  // namespace quelmar
