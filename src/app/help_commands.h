#pragma once
// The Help menu's commands: the user manual, the p-y curve models page, the
// program's web page and the folder of the bundled examples. The manual, the
// models page and the examples are installed in one folder: the settings
// value InstallDir when it is set, else the folder of the program itself
// (never the current folder, which the file chooser moves).
#include <string>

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

// The folder the manual and the examples are installed in, without a
// trailing separator.
std::string InstallFolder();

// "Quelmar Manual" and the toolbar's "Help".
DialogOutcome OpenManualCommand(DialogContext& ctx, int);
// "P-Y Curve Models": the manual's chapter on the models, as a local page.
DialogOutcome OpenPyModelsPageCommand(DialogContext& ctx, int);
// "Online Resources".
DialogOutcome OpenOnlineResourcesCommand(DialogContext& ctx, int);
// "Example Folder".
DialogOutcome OpenExampleFolderCommand(DialogContext& ctx, int);

}  // namespace quelmar
