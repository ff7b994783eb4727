#pragma once
// The printed calculation report: a title page, one page per soil layer,
// the ground profile of every load case (followed by the pages of the pile
// sections where a profile page leaves a section's kind's name, a
// dimension or its length out) and four pages of result charts, drawn
// through the hard copy the user chooses.
#include <array>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "reports/print/core/report_pages.h"
#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr const char* kNoLoadCaseText =
    "No load case is defined. Please define a load case and run the analysis first.";

// The quantities of the results page being drawn; after a report, those of
// its last page.
struct ReportPrintState {
  std::array<int, 3> ReportChartQuantities{};
};

// "Print Report": refused without results or without a load case, before
// the options dialog; a cancelled dialog prints nothing.
DialogOutcome PrintCalculationReportCommand(DialogContext& ctx, int);

// The pages, each drawn into the current hard-copy page, left open.
void DrawReportTitleBlock(const ModelStore& store, std::string_view projectPath,
                          std::string_view programName, std::string_view title, int sizeMode);
void DrawReportPageTitleBox(const ModelStore& store, std::string_view projectPath,
                            std::string_view programName);
void DrawSoilLayerReportPage(const ModelStore& store, const UnitTable& units, int layer);
// A page of the pile sections (PileSectionPages).
void DrawPileSectionsPage(const std::vector<PageText>& texts);

}  // namespace quelmar
