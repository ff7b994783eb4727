#pragma once
// Message boxes and the file and colour choosers. Each sets the exit code
// that WInfoDialog(15) returns afterwards.
#include <functional>
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace quelmar {

// Button sets.
inline constexpr int kMessageOk = 0;
inline constexpr int kMessageOkCancel = 1;
inline constexpr int kMessageRetryCancel = 2;
inline constexpr int kMessageYesNo = 3;
inline constexpr int kMessageYesNoCancel = 4;
inline constexpr int kMessageAbortRetryIgnore = 5;
// Icons.
inline constexpr int kMessageStop = 1;
inline constexpr int kMessageQuestion = 2;
inline constexpr int kMessageExclamation = 3;
inline constexpr int kMessageInformation = 4;

// Shows a message box and waits for it to close. default_button is 1-based;
// CR LF breaks lines of the text. Exit code: 1 OK, Yes or the first button;
// 2 No or the second; 3 Ignore; 0 Cancel, Abort or the close box.
void WMessageBox(int buttons, int icon, int default_button, std::string_view text,
                 std::string_view title);

// File chooser flags.
inline constexpr int kFileSave = 1;          // a save chooser (else open)
inline constexpr int kFileAskOverwrite = 2;  // ask before replacing a file
inline constexpr int kFileFollowFolder = 8;  // the current folder follows the chosen file
inline constexpr int kFileAppendExt = 32;    // append the filter's extension when none is typed

// filter: "Description|pattern|Description|pattern|...", patterns matched
// without regard to case. The chooser starts in the current folder with
// `name` as the proposed file; `name` is written (filled to its length) only
// when the user confirms: exit code 1, otherwise 0. With kFileAppendExt a
// name that does not end with one of the chosen filter's extensions gets its
// first ("pier 1.5m" -> "pier 1.5m.kvx"). With kFileAskOverwrite the
// question "<file> already exists. Do you want to replace it?" is asked on
// the name the chooser ends with, its extension added; No goes back to the
// chooser. A save chooser whose filter does not name the open project's kind
// of file refuses the open project and goes back to the chooser.
void WSelectFile(std::string_view filter, int flags, std::string& name, std::string_view title);
template <int N>
void WSelectFile(std::string_view filter, int flags, FixedText<N>& name, std::string_view title) {
  std::string s(name.View());
  WSelectFile(filter, flags, s, title);
  name = s;
}

// Tells the kit which file is the open project (kit text; empty when none):
// no plot, print or other file the user names may be written over it, and
// only a save chooser for the project's own kind of file (Save As) may end
// on it. Without a query nothing is guarded.
void SetOpenProjectQuery(std::function<std::string()> query);

// rgb is written back only when the user confirms (exit code 1).
void WSelectColour(int& rgb, std::string_view title = {});

}  // namespace quelmar
