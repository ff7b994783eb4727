#pragma once
// Projects and pictures of the ground profile for the chart checks: layers
// of their own material sets, a CPT sounding, and the picture as the main
// window's pane draws it at the sizes a user has and as the report prints
// it under its title box.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "chart_text_check.h"
#include "generated_profiles.h"
#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_sounding_table.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/hardcopy.h"
#include "model/model_defaults.h"
#include "reports/print/print_report.h"
#include "results/plots/plots_test_support.h"
#include "views/core/area_text_scale.h"
#include "views/core/ground_profile_layout.h"
#include "views/ground_profile.h"
#include "runs/temp_folder.h"

namespace quelmar::testing {

// A sounding of `points` readings 0.1 m apart, qc (MPa) by depth (m),
// chosen for the analysis.
inline void AddSteppedSounding(ModelStore& s, int points,
                               const std::function<double(double)>& qcAt) {
  ASSERT_TRUE(AddSteppedReadings(s, points, qcAt));
}

// A 30 m sounding of four steps of qc.
inline void AddHarbourSounding(ModelStore& s) { ASSERT_TRUE(AddHarbourReadings(s)); }

struct ProfilePicture {
  DisplayList list;
  int width = 0, height = 0;
};

// The pane's size on a screen, and the texts' scale there: the window
// opened at 1366 x 768 (its pane 1078 x 591), then maximised on a
// 1920 x 1080 screen; a 1024 x 640 window (its pane 736 x 463); the window
// opened on a 1024 x 640 screen (its pane 645 x 360) and maximised there.
struct ProfileTarget {
  const char* name;
  int width, height;
  int openWidth, openHeight;  // the pane's size when the window opened
};

inline const std::vector<ProfileTarget>& ScreenTargets() {
  static const std::vector<ProfileTarget> targets = {
      {"pane_1366x768", 1078, 591, 1078, 591},
      {"maximised", 1520, 908, 1078, 591},
      // The window made a little smaller than it opened.
      {"pane_1024x616", 1024, 616, 1078, 591},
      {"pane_1024x640", 736, 463, 736, 463},
      {"maximised_1024x640", 810, 490, 645, 360},
      // The window made narrower beside another, at the screen's height:
      // panes narrower than the program gives on half of either screen.
      {"narrow_1366x768", 540, 591, 1078, 591},
      {"half_1920x1080", 560, 908, 1520, 908},
  };
  return targets;
}

inline ProfilePicture DrawProfilePane(const ModelStore& store, const UnitTable& units,
                                      const ModelViewDisplayOptions& options,
                                      const ProfileTarget& t) {
  ProfilePicture p;
  p.width = t.width;
  p.height = t.height;
  const int scale =
      AreaTextScale(t.openWidth, t.openHeight, t.width, t.height, kProfileTextGrowth, 10);
  int bitmap = 0;
  WBitmapCreate(bitmap, t.width, t.height);
  IGrSelect(kTargetBitmap, bitmap);
  DrawGroundProfileForClipboard(ModelViewContext{store, units, options, scale}, 0);
  p.list = CurrentDisplayList();
  WBitmapDestroy(bitmap);
  return p;
}

// A folder of its own for the files one printed page writes, removed with
// them when it goes: the plot file asks before it replaces a file, so two
// pages never share a name, whether the cases run in one process or each in
// its own.
class PageFolder {
 public:
  PageFolder() : folder_("ground_profile_page_" + std::to_string(++made_)) {}
  std::string File(const std::string& name) const { return (folder_.path / name).string(); }

 private:
  static inline int made_ = 0;
  quelmar::runs_test::TempFolder folder_;
};

// The report's page is drawn at two pixels to a point (the page's device
// pixel, in which its texts' floor is given).
inline constexpr int kProfilePagePixelsPerPoint = 2;

// The report's page, its title box drawn after the picture.
inline ProfilePicture DrawProfilePage(const ModelStore& store, const UnitTable& units,
                                      const ModelViewDisplayOptions& options) {
  constexpr int kPagePixelsPerPoint = kProfilePagePixelsPerPoint, kPrintMarginPt = 20;
  ProfilePicture p;
  const PageFolder folder;
  KitTest::AnswerHardcopyOptions(kDriverPrinter, folder.File("profile.pdf"));
  if (WHardcopyOptions() != 1) return p;
  IGrInit("HP");
  for (int margin : {34, 35, 36, 37}) IGrHardcopyOption(margin, kPrintMarginPt);
  IGrHardcopy("Ground profile");
  DrawGroundProfileForPrint(ModelViewContext{store, units, options}, 1);
  DrawReportPageTitleBox(store, "/tmp/pier.kvx", "Quelmar");
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  const HardcopyRecord& hc = LastHardcopy();
  if (hc.pages.size() != 1u) return p;
  p.width = static_cast<int>(std::lround(hc.page.PrintableWidth())) * kPagePixelsPerPoint;
  p.height = static_cast<int>(std::lround(hc.page.PrintableHeight())) * kPagePixelsPerPoint;
  p.list = hc.pages[0];
  return p;
}

// The picture without the upright grid lines of the CPT overlay (light
// grey, drawn whole down the column): a section's text may stand over them,
// as no place in the overlay is free of them, but over nothing else.
inline DisplayList WithoutUprightCptGrid(const DisplayList& list) {
  DisplayList kept;
  for (const GrPrimitive& p : list.items) {
    const bool upright = p.kind == GrKind::kPolyline && p.style.rgb == KitRgb(192, 192, 192) &&
                         p.user.size() == 2 && std::fabs(p.user[0].x - p.user[1].x) < 1e-9;
    if (!upright) kept.items.push_back(p);
  }
  return kept;
}

// Every text on plain ground; a section's text (in the colour of a
// section) may stand over the overlay's upright grid lines, and with
// `sectionTextsTouch` a line may meet its ink's top or bottom edge.
inline void ExpectProfileTextsOnPlainGround(const DisplayList& list, int width, int height,
                                            const ModelStore& store, bool toeLevel = true,
                                            bool sectionTextsTouch = false) {
  const auto sectionColour = [&](const GrPrimitive& p) {
    for (int i = 1; i <= store.Sections.Count; ++i)
      if (p.style.rgb == store.Sections(i).Colour && p.angleDegrees == 0.0) return true;
    return false;
  };
  const auto toe = [](const GrPrimitive& p) { return p.style.rgb == KitRgb(0, 0, 255); };
  ExpectTextsOnPlainGround(list, width, height, [&](const GrPrimitive& p) {
    return !sectionColour(p) && (toeLevel || !toe(p));
  });
  ExpectTextsOnPlainGround(WithoutUprightCptGrid(list), width, height, sectionColour,
                           sectionTextsTouch);
}

// With QUELMAR_CHART_PICTURES set to a folder, the picture is written
// there as <name>.png.
inline void SaveProfilePicture(const ProfilePicture& p, std::string name) {
  const char* folder = std::getenv("QUELMAR_CHART_PICTURES");
  if (folder == nullptr) return;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  RenderDisplayList(p.list, p.width, p.height)
      .save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

}  // namespace quelmar::testing
