/*
 * Draws the report's pages and prints them as one hardcopy job. The command refuses or cancels
 * before the job starts, then draws the title page, a page per soil layer, a ground profile per
 * load case, section pages where needed and the chart pages, each closed by IGrEndPage. The
 * drawing functions work on the graphics library's shared state of colour, font, area and text
 * proportion, so they set what they need and some put settings back.
 */
#include "reports/print/print_report.h"

#include <algorithm>
#include <string>

#include "kit/base/fitted_text.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "reports/core/report_checks.h"
#include "reports/print/core/report_pages.h"
#include "results/plots/results_plot.h"
#include "results/windows/output_window.h"
#include "ui/program_settings.h"
#include "views/ground_profile.h"

namespace quelmar {

namespace {

constexpr int kMarginPt = 20;
constexpr int kFitTextProportion = 1;

// A text with a right end is measured as the chosen device writes it and
// cut to end there, so that a long title or path never runs over the next
// cell or off the page (a path keeps its file name).
void DrawText(const PageText& t) {
  IGrColourN(t.Rgb);
  WGrTextFont(kFontArial, t.Style, t.Width, t.Height);
  if (t.Right <= 0.0) {
    IGrText(t.X, t.Y, t.Text);
    return;
  }
  // Measures in the font and size set above, so the font call must come before any measuring.
  const auto length = [](std::string_view text) {
    double l = 0.0, h = 0.0;
    IGrTextExtent(text, l, h);
    return l;
  };
  // The room runs from the text's own start: a title-page line from 0.025 to 0.975 has 0.95 of the
  // page width.
  IGrText(t.X, t.Y, FitTextToRoom(t.Text, t.Right - t.X, length, t.CutAfter));
}

// The whole page in units 0..1, RGB colours.
void WholePage(int colour) {
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrColourN(colour);
  IGrTextAlign(0);
  IGrTextAngle(0.0);
}

void Refuse(const char* text) {
  WMessageBox(kMessageOk, kMessageExclamation, 1, text, "Print Report");
}

}  // namespace

// The text proportion outlives the call, so the caller's mode is read first and put back at the
// end; the line width goes back to 1.
void DrawReportTitleBlock(const ModelStore& store, std::string_view projectPath,
                          std::string_view programName, std::string_view title, int sizeMode) {
  const int proportion = IGrTextProportionMode();
  IGrTextProportion(kFitTextProportion);
  IGrClearColour(kReportWhite);
  WholePage(kReportBlue);
  IGrLineWidth(1, 20);
  IGrFillPattern(kFillOutline);
  IGrRectangle(0.0, 0.0, 1.0, 1.0);
  for (const PageText& t : TitlePageTexts(store, projectPath, programName, title, sizeMode))
    DrawText(t);
  IGrTextProportion(proportion);
  IGrLineWidth(1, 1);
}

// Drawn over a page that already has its content, so it does not clear. It sets the area and units
// again because the content before it may have used its own.
void DrawReportPageTitleBox(const ModelStore& store, std::string_view projectPath,
                            std::string_view programName) {
  WholePage(kReportBlack);
  for (const PageText& t : TitleBoxTexts(store, projectPath, programName)) DrawText(t);
  IGrColourN(kReportBlack);
  IGrLineWidth(1, 10);
  IGrFillPattern(kFillOutline);
  IGrRectangle(0.0, 0.0, 1.0, 1.0);
  IGrJoin(0.0, 0.1, 1.0, 0.1);
  IGrJoin(0.2, 0.0, 0.2, 0.1);
  IGrJoin(0.2, 0.05, 1.0, 0.05);
  IGrJoin(0.85, 0.05, 0.85, 0.1);
}

void DrawSoilLayerReportPage(const ModelStore& store, const UnitTable& units, int layer) {
  const SoilLayerPage page = SoilLayerPageOf(store, units, layer);
  const int proportion = IGrTextProportionMode();
  IGrTextProportion(kFitTextProportion);
  IGrClearColour(kReportWhite);
  WholePage(kReportBlue);
  for (std::size_t k = 0; k < page.Texts.size(); ++k) {
    DrawText(page.Texts[k]);
    // Index 1 is the layer number text. The bar, 0.8625 to 0.875, lies below that line at 0.8875
    // and above the layer name at 0.8375.
    if (k == 1) {  // the swatch follows the layer number
      IGrColourN(page.SwatchRgb);
      IGrFillPattern(kFillSolid);
      IGrRectangle(0.05, 0.8625, 0.3, 0.875);
      IGrColourN(kReportBlue);
    }
  }
  IGrTextProportion(proportion);
  IGrLineWidth(1, 1);
}

void DrawPileSectionsPage(const std::vector<PageText>& texts) {
  const int proportion = IGrTextProportionMode();
  IGrTextProportion(kFitTextProportion);
  IGrClearColour(kReportWhite);
  WholePage(kReportBlue);
  for (const PageText& t : texts) DrawText(t);
  IGrTextProportion(proportion);
  IGrLineWidth(1, 1);
}

DialogOutcome PrintCalculationReportCommand(DialogContext& ctx, int) {
  ModelStore& store = ctx.Store;
  // Refused before the options dialog: a report without results or load
  // cases would be pages of messages.
  if (store.ResultsAvailable != 1) {
    Refuse(kNoResultsText);
    return DialogOutcome::Done();
  }
  if (store.LoadCases.Count < 1) {
    Refuse(kNoLoadCaseText);
    return DialogOutcome::Done();
  }
  // Last point at which the user can back out; the print job has not been started yet.
  if (WHardcopyOptions() != 1) return DialogOutcome::Done();
  const std::string path = ctx.ProjectPath.string();
  OutputWindowState& window = OutputWindow(ctx.Settings);
  const std::string& program = window.ProgramName;
  IGrInit("HP");
  // All four margins get the same 20 points, set before the job starts.
  for (int margin : {34, 36, 35, 37}) IGrHardcopyOption(margin, kMarginPt);
  IGrHardcopy(kReportDocumentName);

  DrawReportTitleBlock(store, path, program, kReportTitle, 1);
  IGrEndPage();
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  for (int layer = 1; layer <= layers; ++layer) {
    DrawSoilLayerReportPage(store, ctx.Units, layer);
    DrawReportPageTitleBox(store, path, program);
    IGrEndPage();
  }
  const int loadCases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  const ModelViewContext view{store, ctx.Units, ctx.ViewOptions};
  bool sectionsWhole = true;
  for (int loadCase = 1; loadCase <= loadCases; ++loadCase) {
    // The flag only ever turns false, and the loop goes on: one profile with something left out is
    // enough to add the section pages, once, after all load cases.
    if (!DrawGroundProfileForPrint(view, loadCase)) sectionsWhole = false;
    DrawReportPageTitleBox(store, path, program);
    IGrEndPage();
  }
  // What a crowded profile leaves out of a section's text, its kind's name
  // too, the pages of the sections keep.
  if (!sectionsWhole)
    for (const std::vector<PageText>& page : PileSectionPages(store, ctx.Units)) {
      DrawPileSectionsPage(page);
      DrawReportPageTitleBox(store, path, program);
      IGrEndPage();
    }
  ReportPrintState& state = ctx.Settings.Get<ReportPrintState>();
  ResultsPlotSources sources{
      store, ctx.Units, ResultChart(ctx.Settings), window.ProgramName, window.ProgramVersion, path};
  // Four pages of three charts each. With 3 layers, 2 load cases and whole profiles the report has
  // 1 + 3 + 2 + 4 = 10 pages.
  for (const std::array<int, 3>& quantities : kReportChartQuantities) {
    // The quantities are kept in the settings and drawn from there, so after the report the state
    // still holds the last page's set, 1, 7 and 8.
    state.ReportChartQuantities = quantities;
    DrawReportResultsPlot(sources, state.ReportChartQuantities);
    DrawReportPageTitleBox(store, path, program);
    IGrEndPage();
  }
  IGrHardcopy("S");
  IGrInit("P");
  std::string file, reason;
  // Asked only after the job has been closed and output switched back, so a failure is reported
  // once for the whole report, not page by page.
  if (IGrHardcopyFailure(file, reason))
    WMessageBox(
        kMessageOk, kMessageStop, 1,
        "The report could not be printed to the file:\r\n" + file + "\r\n \r\n" + reason + ".",
        "Print Report");
  return DialogOutcome::Done();
}

}  // namespace quelmar
