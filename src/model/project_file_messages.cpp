/*
 * Turns a message code into what a message box shows: title, icon and text. A switch maps the code
 * to its fixed body, and the composer sets that body either bare or between an identity block and
 * a contact line. A free-text reason is trimmed and shaped into a sentence before it is appended,
 * and just two of the codes show it. Nothing is kept between calls, so they can come in any order.
 */
#include <string>

#include "kit/base/trim_text.h"
#include "model/project_file.h"

namespace quelmar {

namespace {

constexpr std::string_view kCannotOpenText =
    "Error in opening the input file. Please ensure that you have the right to access the file location or the "
    "file is not being used by another application.";
constexpr std::string_view kResultsDeletedText =
    "All the analysis results will be deleted. Typically this is caused by loading a project file created with an "
    "older version of the program. Please review the input settings and re-run the anaysis after opening the "
    "analysis file.";
constexpr std::string_view kCannotReadVersionText =
    "Failed to open the selected file. Typically this is caused by loading a project file created with a newer "
    "version of the program. Please update the program to the latest version.";
constexpr std::string_view kCannotReadFileText = "Failed to open the selected file.";

// "the file ends ..." -> "The file ends ...", with a full stop.
std::string Sentence(std::string_view reason) {
  std::string s(TrimBlanks(reason));
  // Indexing s[0] and back() below needs at least one character.
  if (s.empty()) return s;
  // Only ASCII a to z is raised; a reason that starts with a digit or another character keeps it.
  if (s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  if (s.back() != '.') s += '.';
  return s;
}

constexpr int kIconStop = 1;
constexpr int kIconExclamation = 3;

}  // namespace

std::string_view ProjectFileMessageBody(ProjectFileMessage message) {
  switch (message) {
    case ProjectFileMessage::kCannotOpen: return kCannotOpenText;
    case ProjectFileMessage::kResultsDeleted: return kResultsDeletedText;
    case ProjectFileMessage::kCannotReadVersion: return kCannotReadVersionText;
    case ProjectFileMessage::kCannotReadFile: return kCannotReadFileText;
    case ProjectFileMessage::kNone: break;
  }
  // kNone ends here with an empty view. With no default label, a compiler can warn when a new
  // enumerator has no case.
  return {};
}

ProjectFileMessageBox ComposeProjectFileMessage(ProjectFileMessage message,
                                                std::string_view programName,
                                                std::string_view noticeLine,
                                                std::string_view contactLine,
                                                std::string_view reason) {
  ProjectFileMessageBox box;
  // kNone gives the box as default-constructed, with no title or text set here.
  if (message == ProjectFileMessage::kNone) return box;
  if (message == ProjectFileMessage::kCannotOpen) {
    // This box has always carried the plain product name and no identity block.
    box.Title = "Quelmar";
    box.Icon = kIconStop;
    box.Text = std::string(kCannotOpenText);
    // What the system said: the file is missing, is a folder, is not ours.
    if (!TrimBlanks(reason).empty()) box.Text += "\r\n \r\n" + Sentence(reason);
    return box;
  }
  const std::string name(TrimBlanks(programName));
  box.Title = name;
  box.Icon = kIconExclamation;
  std::string& t = box.Text;
  t = name + "\r\n" + std::string(TrimBlanks(noticeLine)) + "\r\n" + std::string(55, '_') +
      "\r\n \r\n";
  t += ProjectFileMessageBody(message);
  // For the version refusal and the deleted-results notice a given reason is dropped; their fixed
  // text already names the cause.
  if (message == ProjectFileMessage::kCannotReadFile && !TrimBlanks(reason).empty())
    t += " " + Sentence(reason);
  t += "\r\n \r\n";
  t += TrimBlanks(contactLine);
  return box;
}

}  // namespace quelmar
