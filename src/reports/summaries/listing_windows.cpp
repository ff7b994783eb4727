/*
 * Shows the input model in an editor window by two separate routes. One builds the listing text,
 * saves it beside the project file and opens that file only once the save has been committed. The
 * other touches no file: it puts a banner into an empty editor, then places each text at a line
 * number it keeps itself and formats it.
 */
#include "reports/summaries/listing_windows.h"

#include <algorithm>

#include "kit/base/binary_file.h"
#include "kit/base/safe_save.h"
#include "kit/gui/choosers.h"
#include "kit/gui/debug_trace.h"
#include "kit/gui/editor.h"
#include "kit/gui/windows.h"
#include "reports/summaries/core/editor_listing.h"
#include "reports/summaries/core/listing_file.h"

namespace quelmar {

namespace {

constexpr int kEditorFlags = 0x800165;
constexpr int kArialFont = 3;
constexpr int kFixedPitchFont = 4;

// Counts CR LF pairs, so a lone CR or LF adds nothing: "a\r\nb\r\n" gives 2. Testing i + 1 against
// the size keeps the look-ahead inside the text, also when it is empty.
int CountLines(const std::string& text) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') ++n;
  return n;
}

void Tell(const std::string& text) {
  WMessageBox(kMessageOk, kMessageExclamation, 1, text, "Input Listing");
}

}  // namespace

int WriteInputListing(const ModelStore& store, const std::string& projectPath) {
  const std::string file = InputListingFilePath(projectPath);
  if (file.empty()) {
    Tell("Please save the project first: the input listing is written beside the project file.");
    return 0;
  }
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const int set = store.Layers(i).MaterialSet;
    // Sets count from 1. A layer whose set is 0 or above the clamped count is traced with
    // value-initialised parameters instead of indexing outside the sets.
    const bool known = set >= 1 && set <= std::clamp(store.MaterialSets.Count, 0, kMaxMaterialSets);
    const PyMaterialParameters p =
        known ? store.MaterialSets(set).Parameters : PyMaterialParameters{};
    WDebugReal("PyPara is:", p[kParamPyModelId]);
    WDebugTrace("PYModel is:", ListingModelCode(PyModelIdOf(p)));
  }
  const std::string text = InputListingFileText(store);
  SafeSave save(file);
  const int h = save.Open();
  bool written = h >= 0 && IFileWriteChar(h, text, static_cast<int>(text.size()));
  // Commit stands on the left of && so that it runs even when the open or the write failed;
  // swapped, a failed write would skip it.
  written = save.Commit() && written;
  if (!written) {
    const std::string reason =
        save.FailureReason().empty() ? "the write failed" : save.FailureReason();
    Tell("The input listing\r\n" + file + "\r\ncould not be written: " + reason + ".");
    return 0;
  }
  int handle = 0;
  WindowOpenChild(handle, 0, 1024, 600, "Quelmar 2014 Input File Viewer");
  WEditFile(file, kEditOpenFile, 0, kEditorFlags, kFixedPitchFont, 8);
  return handle;
}

int ListInputModelInEditor(const ModelStore& store) {
  const EditorListing listing = InputModelEditorListing(store);
  int handle = 0;
  WindowOpenChild(handle, 0, 600, 600, "Nuvex Input File Viewer", 0, 0, kListingWindowColour);
  WEditFile("", kEditNewText, 0, kEditorFlags, kArialFont, 8);
  WEditPutText(listing.Banner);
  // The first line after the banner: three CR LF pairs in it make this 4. Each text then moves it
  // on by its own number of pairs.
  int line = CountLines(listing.Banner) + 1;
  for (const ListingLine& l : listing.Lines) {
    int pos = 0;
    WEditPos(2, line, pos);
    WEditPutTextPart(l.Text, pos);
    line += CountLines(l.Text);
    // Start and End are passed on as they stand, without adding pos.
    for (const ListingFormat& f : l.Formats)
      WEditFormatText(f.Start, f.End, f.Bold, f.Underline, -1, f.Fg, f.Bg);
  }
  return handle;
}

}  // namespace quelmar
