/*
 * Prints the 3D results view on one page, with a frame and a text block over it. Print3DResults
 * measures the picture on screen, shows the print options, fits the view to the page's shape and
 * then has the header drawn across the full page. The graphics target goes from picture to printer
 * and back, so the order of the steps matters.
 */
#include "views/3d/ui/print_3d_results.h"

#include "kit/base/trim_text.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/dialogs.h"
#include "ui/chart_picture.h"
#include "views/3d/scene_building.h"
#include "views/3d/ui/results_3d_window.h"

namespace quelmar {

namespace {

constexpr int kMarginPt = 20;
constexpr int kDarkBlue = Rgb(0, 0, 160);
constexpr int kFitProportions = 1;

// The part of the page (fractions) that shows a w x h picture undistorted,
// as wide as the page allows and centred.
struct PageArea {
  double X1 = 0.0, Y1 = 0.0, X2 = 1.0, Y2 = 1.0;
};
// A size of zero or less gives the whole page and avoids dividing by zero. A 1600 x 800 picture on
// an 800 x 800 page has ratios 2 and 1, so f is 0.5 and the view fills Y from 0.25 to 0.75 at full
// width.
PageArea ViewArea(int w, int h, int pageW, int pageH) {
  if (w <= 0 || h <= 0 || pageW <= 0 || pageH <= 0) return {};
  const double picture = static_cast<double>(w) / h;
  const double page = static_cast<double>(pageW) / pageH;
  if (picture >= page) {
    const double f = page / picture;
    return {0.0, 0.5 - f / 2.0, 1.0, 0.5 + f / 2.0};
  }
  const double f = picture / page;
  return {0.5 - f / 2.0, 0.0, 0.5 + f / 2.0, 1.0};
}

}  // namespace

double HeaderBlockSizeFactor(int sizeMode) {
  switch (sizeMode) {
    case 1: return 2.0;
    case 2: return 1.5;
    case 3: return 1.0;
    case 4: return 0.75;
    default: return 1.5;
  }
}

std::string ReportHeaderBlockText(const ProjectTitleBlock& title, const std::string& programName,
                                  const std::string& text) {
  const std::string crlf = "\r\n";
  return std::string(TrimTrailingBlanks(title.CreationTime.View())) + " " +
         std::string(TrimTrailingBlanks(title.Date.View())) + crlf +
         std::string(TrimBlanks(programName)) + crlf + crlf + std::string(TrimBlanks(text));
}

void DrawReportHeaderBlock(const ProjectTitleBlock& title, const std::string& programName,
                           const std::string& text, int sizeMode) {
  const double f = HeaderBlockSizeFactor(sizeMode);
  const int kept = IGrTextProportionMode();
  IGrTextProportion(kFitProportions);
  // The caller may have left a smaller area set for the view; the frame and text are placed in
  // fractions of the whole page.
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(Rgb(255, 255, 255));
  IGrColourModel(24);
  IGrColourN(kDarkBlue);
  WGrTextFont(102, 1, 0.0136 * f, 0.02267 * f);
  IGrTextAlign(0);
  IGrTextAngle(0.0);
  IGrLineWidth(1, 20);
  // No fill, or the frame would paint over the view already drawn.
  IGrFillPattern(0);
  IGrRectangle(0.0, 0.0, 1.0, 1.0);
  IGrTextBlock(0.025, 0.75, 0.85, 0.975, ReportHeaderBlockText(title, programName, text), 2);
  IGrTextProportion(kept);
  IGrLineWidth(1, 1);
}

void Print3DResults(DialogContext& ctx) {
  Results3dWindowState& w = Results3dWindow(ctx.Settings);
  if (w.Open == 0) return;
  WDialogSelect(kResults3dPane);
  IGrSelect(3, kResults3dPicture);
  // Read before the printer becomes the target, since the same queries then give the page's size.
  const int pictureW = IGrInfo(4);
  const int pictureH = IGrInfo(5);
  if (WHardcopyOptions() != 1) return;
  IGrInit("HP");
  for (int margin : {34, 36, 35, 37}) IGrHardcopyOption(margin, kMarginPt);
  IGrHardcopy("Quelmar 3D Results");
  const PageArea a = ViewArea(pictureW, pictureH, IGrInfo(4), IGrInfo(5));
  IGrArea(a.X1, a.Y1, a.X2, a.Y2);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  DrawResults3dViewHere(ctx);
  DrawReportHeaderBlock(ctx.Store.TitleBlock, w.ProgramName, w.Scene.SummaryText, 4);
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  PrintWasWritten("3D view", "Quelmar 3D Output");
}

DialogOutcome Print3DResultsCommand(DialogContext& ctx, int) {
  Print3DResults(ctx);
  return DialogOutcome::Done();
}

}  // namespace quelmar
