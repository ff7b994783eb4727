#pragma once
// The on-screen report: the model and the last run's results as lines for
// the kit's editor, with the character formats each line takes. Written to
// no file.
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

enum class EditorTextFormat {
  kBold,
  kUnderline,
  kValue,  // underlined, in the value colour
};

inline constexpr int kEditorValueColour = 128 + 256 * 64;  // RGB (128, 64, 0)

// A formatted range of one line: `first` is the 0-based character of the
// line where it starts.
struct EditorFormatRange {
  int first = 0;
  int length = 0;
  EditorTextFormat format = EditorTextFormat::kBold;
};

struct EditorReportLine {
  std::string text;  // Windows-1252, no line break
  std::vector<EditorFormatRange> formats;
};

inline constexpr const char* kEditorReportTitle = "Quelmar Output Report";

// The report's lines in order, in the display units of the model's
// UnitSystem.
std::vector<EditorReportLine> BuildEditorReport(const ModelStore& store);

// The window is square, 70 % of the screen's height on each side.
inline int EditorReportWindowSize(int screenHeight) { return screenHeight * 7 / 10; }

// The report's own model names, 1..22; the ids above take the text
// report's names.
std::string EditorReportModelName(int pyModelId);

}  // namespace quelmar
