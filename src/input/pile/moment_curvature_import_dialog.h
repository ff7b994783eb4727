#pragma once
// "Import User Data File" (dialog 259): the preview of a chosen text file,
// the first data line and the two columns, and "Import" into the grid of
// the moment-curvature dialog.
#include <string>
#include <vector>

#include "model/unit_table.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kMomentCurvatureImportDialog = 259;
inline constexpr int kImportPreviewGrid = 1691;
inline constexpr int kCurvatureHeading = 1692;
inline constexpr int kMomentHeading = 1693;
inline constexpr int kCurvatureColumnCombo = 1688;
inline constexpr int kMomentColumnCombo = 1689;
inline constexpr int kFirstLineSpin = 1694;
inline constexpr int kLineCountField = 1695;
inline constexpr int kImportButton = 1697;
inline constexpr int kCancelImportButton = 1696;

// The file last chosen and the lines read from it for the preview; Import
// reads these lines, not the file again.
struct MomentCurvatureImportState {
  std::string Path = "User Data";
  std::vector<std::string> Lines;
  bool ColumnsOffered = false;  // the column combos hold their items
};

const DialogModule& MomentCurvatureImportDialog();

// Fills the preview grid with the lines (separators blanked); used by Open.
void PutImportPreview(const std::vector<std::string>& lines, const UnitTable& units);

}  // namespace quelmar
