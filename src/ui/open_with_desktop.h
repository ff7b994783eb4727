#pragma once
// Opens what a command wrote or ships with the desktop's program for it, and
// tells the user when that cannot be done, naming the file: a command never
// ends in silence because the desktop has no program for a file.
#include <string_view>

namespace quelmar {

// A file a command has just written (report, CSV, workbook, document); a
// kit text, quotes around it allowed. False when it could not be opened.
bool OpenWrittenFile(std::string_view file);

// A file or folder the program ships (the manual, a help page, the example
// folder), or a web address; `what` names it in the message ("user manual").
bool OpenShippedFile(std::string_view file, std::string_view what);
bool OpenShippedFolder(std::string_view folder, std::string_view what);
bool OpenWebAddress(std::string_view address);

}  // namespace quelmar
