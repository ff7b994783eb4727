/*
 * Each opener makes one attempt through the kit and returns true without a message when it
 * succeeds. On failure it shows a box through Tell, with the name cleaned by Unquoted, and returns
 * false, so callers need no message of their own.
 */
#include "ui/open_with_desktop.h"

#include <string>

#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/os_services.h"

namespace quelmar {

namespace {

constexpr const char* kTitle = "Open File";
constexpr const char* kWebTitle = "Online Resources";

// Trims the outer blanks, then drops every double quote, not just an enclosing pair. Only the
// messages use the result; the kit calls get the text as it was passed.
std::string Unquoted(std::string_view text) {
  std::string out;
  for (char c : TrimBlanks(text))
    if (c != '"') out.push_back(c);
  return out;
}

void Tell(const std::string& text, const char* title = kTitle) {
  WMessageBox(kMessageOk, kMessageExclamation, 1, text, title);
}

}  // namespace

bool OpenWrittenFile(std::string_view file) {
  if (IOsOpenDocument(file)) return true;
  Tell("The file was written:\r\n" + Unquoted(file) +
       "\r\n \r\nbut it could not be opened: the desktop has no program for this kind of "
       "file. Please open it with a program of your choice.");
  return false;
}

// The message puts "The " before `what`, so pass it without an article: "user manual" gives "The
// user manual could not be opened".
bool OpenShippedFile(std::string_view file, std::string_view what) {
  if (WHelpFile(file)) return true;
  Tell("The " + std::string(what) + " could not be opened:\r\n" + Unquoted(file) +
       "\r\n \r\nThe desktop has no program for this kind of file.");
  return false;
}

bool OpenShippedFolder(std::string_view folder, std::string_view what) {
  if (IOsOpenDir(folder)) return true;
  Tell("The " + std::string(what) + " could not be opened:\r\n" + Unquoted(folder) +
       "\r\n \r\nThe desktop has no program to show folders.");
  return false;
}

bool OpenWebAddress(std::string_view address) {
  if (WHelpFile(address)) return true;
  // Titled with the command that opens the address: it opens no file.
  Tell("The address could not be opened:\r\n" + Unquoted(address) +
           "\r\n \r\nThe desktop has no web browser.",
       kWebTitle);
  return false;
}

}  // namespace quelmar
