/*
 * Delivers the results report in two independent ways. The file route writes the report and then,
 * by PrintFlag, either prints it or opens it; the menu command clears the flag first, so printing
 * happens only when WriteAndShowTextReport is called directly with the flag at 1. The editor route
 * writes no file: it builds the lines from the store and adds them one by one to a new editor
 * window, formatting each as it goes.
 */
#include "reports/text/text_report_commands.h"

#include <string>

#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/editor.h"
#include "kit/gui/os_services.h"
#include "kit/gui/windows.h"
#include "reports/core/editor_report.h"
#include "reports/core/report_checks.h"
#include "reports/core/text_report.h"
#include "ui/open_with_desktop.h"

namespace quelmar {

namespace {

constexpr int kEditorWindowFlags = 39;
constexpr int kEditorFontArial = 3;
constexpr int kEditorFontSize = 9;
constexpr int kEditorFlags = 69;

void Tell(std::string_view text, std::string_view title) {
  WMessageBox(kMessageOk, kMessageInformation, 1, text, title);
}

// Prints the written report through the kit's hard copy of a text file.
void PrintReport(const std::string& file) {
  // The kit prints through the driver chosen in its options dialog; a
  // cancelled choice prints nothing and the report stays on disk.
  if (WHardcopyOptions() != 1) return;
  IGrHardcopyOption(5, 2);
  IGrHardcopyOption(101, 125);
  IGrHardcopyOption(34, 5);
  IGrHardcopyOption(35, 10);
  IGrHardcopyOption(36, 5);
  // The result is dropped on purpose: reading here keeps an error from the option calls above from
  // being taken for one of the print below.
  InfoError();
  IGrHardcopyTextFile(file);
  const int error = InfoError();
  std::string failedFile, reason;
  // A failure with a file and reason is reported first; the bare error code serves only when there
  // are no such details, so at most one message appears.
  if (IGrHardcopyFailure(failedFile, reason)) {
    Tell("The report could not be printed to " + failedFile + ": " + reason + ".",
         kTextReportTitle);
  } else if (error != 0) {
    Tell("The report " + file + " could not be printed.", kTextReportTitle);
  }
}

}  // namespace

void WriteAndShowTextReport(DialogContext& ctx, std::string_view programName) {
  const TextReportOutcome outcome =
      WriteTextReport(ctx.Store, ctx.Units, programName, ctx.ProjectPath);
  // On refusal the outcome carries the message to show, and its File is not used.
  if (!outcome.Written) {
    Tell(outcome.MessageText, outcome.MessageTitle);
    return;
  }
  const std::string file = KitTextFromPath(outcome.File);
  if (ctx.Settings.Get<TextReportSettings>().PrintFlag == 1) {
    PrintReport(file);
  } else {
    OpenWrittenFile(file);
  }
}

DialogOutcome ViewOutputFile(DialogContext& ctx, std::string_view programName) {
  ctx.Settings.Get<TextReportSettings>().PrintFlag = 0;
  WriteAndShowTextReport(ctx, programName);
  return DialogOutcome::Done();
}

int ShowTextReportInEditor(DialogContext& ctx) {
  // Only the value 1 counts as results being present; with any other, no window is opened.
  if (ctx.Store.ResultsAvailable != 1) {
    Tell(kNoResultsText, kEditorReportTitle);
    return 0;
  }
  const std::vector<EditorReportLine> lines = BuildEditorReport(ctx.Store);
  const int side = EditorReportWindowSize(WInfoScreen(2));
  int handle = 0;
  WindowOpenChild(handle, kEditorWindowFlags, side, side, kEditorReportTitle);
  WEditFile("", kEditNewText, 0, kEditorFlags, kEditorFontArial, kEditorFontSize);
  for (const EditorReportLine& line : lines) {
    // Asked afresh for every line, since each insertion moves the end of the text. The new line
    // goes in after this one, so its start is looked up at after + 1.
    const int after = WEditInfo(1);
    WEditLinePut(after, line.text);
    int start = 0;
    WEditPos(2, after + 1, start);
    for (const EditorFormatRange& f : line.formats) {
      // The ranges count from the start of their own line, while the editor wants positions in the
      // whole text with the last one included. With start 120, first 4 and length 6, characters
      // 124 to 129 are formatted.
      const int first = start + f.first;
      const int last = first + f.length - 1;
      switch (f.format) {
        case EditorTextFormat::kBold: WEditFormatText(first, last, 1, -1); break;
        case EditorTextFormat::kUnderline: WEditFormatText(first, last, -1, 1); break;
        // A value is underlined as well as coloured.
        case EditorTextFormat::kValue:
          WEditFormatText(first, last, -1, 1, -1, kEditorValueColour);
          break;
      }
    }
  }
  return handle;
}

}  // namespace quelmar
