// The ground profile of the projects whose texts ran into one another or
// out of their places: many layers under a long pile, thin top layers with
// the water table inside them, a short pile, a CPT overlay and the design
// approach; in SI and English units, in the main window's pane at its size
// on a 1366 x 768 window and maximised, and on the report's page under its
// title box. Each picture passes the chart checker (chart_text_check.h);
// besides, every text of a layer stands inside that layer's band as drawn,
// every thickness number beside its own stretch of the dimension line, the
// section's texts inside the section and the toe level by the toe.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart_text_check.h"
#include "ground_profile_pictures.h"
#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_sounding_table.h"
#include "kit/base/number_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/hardcopy.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "reports/print/print_report.h"
#include "results/plots/plots_test_support.h"
#include "views/core/area_text_scale.h"
#include "views/core/ground_profile_texts.h"
#include "views/ground_profile.h"

namespace quelmar::testing {
namespace {

// The ground-profile pane of the main window: its size when the window
// opens at 1366 x 768, and maximised on a 1920 x 1080 screen.
constexpr int kPaneWidth = 1078, kPaneHeight = 591;
constexpr int kMaximisedWidth = 1520, kMaximisedHeight = 908;
constexpr int kPagePixelsPerPoint = 2;
constexpr int kPrintMarginPt = 20;
constexpr int kDarkRed = KitRgb(131, 0, 0);
constexpr int kBlack = KitRgb(0, 0, 0);

struct Layering {
  std::vector<double> thickness;  // m, from the top
  double pile = 30.0;             // m, one section
  double water = 0.0;             // depth of the water table, m
};

// Layers of their own material sets, named "Stratum k" after their
// number, under one section.
void SetLayers(ModelStore& s, const Layering& l) {
  SetProfileLayers(s, l.thickness, l.water, [](int k) { return "Stratum " + std::to_string(k); });
  s.Sections.Count = 1;
  s.Sections(1).Length = l.pile;
}

void AddSounding(ModelStore& s) { AddHarbourSounding(s); }

// 49 layers of 0.6 to 1.4 m, 49.9 m in all.
std::vector<double> FortyNineLayers() {
  const double cycle[] = {0.6, 1.4, 0.9, 1.2, 0.8, 1.1, 1.0};
  std::vector<double> t;
  for (int k = 0; k < 49; ++k) t.push_back(cycle[k % 7] + (k == 48 ? 0.9 : 0.0));
  return t;
}

// A 45 m pile of six kinds of section: circular, pipe, H about its strong
// axis, rectangular, octagonal and user-defined.
void SixSectionKinds(ModelStore& s) {
  const struct {
    int kind;
    double d1, d2, d3, d4, length;
  } rows[] = {{kSectionCircular, 1.5, 0, 0, 0, 8.0},
              {kSectionPipe, 1.4, 1.3, 0, 0, 7.0},
              {kSectionHStrongAxis, 0.6, 0.7, 0.03, 0.04, 9.0},
              {kSectionRectangular, 1.2, 0.8, 0, 0, 6.0},
              {kSectionOctagonal, 1.1, 0, 0, 0, 7.0},
              {kSectionUserDefined, 1.0, 0.045, 0.785, 3.14, 8.0}};
  const PileSection base = s.Sections(1);
  s.Sections.Count = 6;
  for (int i = 1; i <= 6; ++i) {
    const auto& r = rows[i - 1];
    PileSection& sec = s.Sections(i);
    sec = base;
    sec.Kind = r.kind;
    sec.Length = r.length;
    sec.Dimensions(1) = r.d1;
    sec.Dimensions(2) = r.d2;
    sec.Dimensions(3) = r.d3;
    sec.Dimensions(4) = r.d4;
  }
}

// A sounding of 3000 readings down 50 m whose qc wavers from reading to
// reading.
void AddLongSounding(ModelStore& s) {
  std::vector<double> depth, qc;
  for (int k = 0; k < 3000; ++k) {
    depth.push_back(std::round(50000.0 * k / 2999.0) / 1000.0);
    qc.push_back(4.0 + 3.0 * std::sin(0.37 * k) + 0.1 * (k % 40));
  }
  ASSERT_TRUE(testing::AddSounding(s, depth, qc));
}

struct Case {
  const char* name;
  Layering layering;
  std::function<void(ModelStore&)> more = {};
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"sixteen layers under an 80 m pile",
       {{1.5, 3.0, 0.8, 6.0, 2.0, 10.0, 4.0, 1.2, 8.0, 5.0, 12.0, 3.5, 7.0, 2.5, 9.0, 14.5},
        80.0,
        4.0}},
      {"layers of 5, 9 and 18 m under a 30 m pile", {{5.0, 9.0, 18.0}, 30.0, 2.0}},
      {"0.5 m over 0.7 m, the water table in the first", {{0.5, 0.7, 28.8}, 25.0, 0.3}},
      {"0.7 m over 0.5 m, the water table in the second", {{0.7, 0.5, 28.8}, 25.0, 0.9}},
      {"0.5 m over 3 m under a 45 m pile", {{0.5, 3.0, 46.5}, 45.0, 0.25}},
      {"a 3 m pile with large negative loads",
       {{1.0, 2.5, 26.5}, 3.0, 1.5},
       [](ModelStore& s) {
         s.Sections(1).Dimensions(1) = 0.6;
         s.LoadCases(1).AxialLoad = -2500.0;
         s.LoadCases(1).ShearOrDeflection = -800.0;
         s.LoadCases(1).MomentOrRotation = -1200.0;
       }},
      {"a CPT sounding over three layers", {{5.0, 9.0, 18.0}, 30.0, 2.0}, AddSounding},
      {"the design approach on",
       {{5.0, 9.0, 18.0}, 30.0, 2.0},
       [](ModelStore& s) { s.DesignApproaches.DesignApproachEnabled = 1; }},
      // The surcharge's arrows and bar stand on the ground, under the
      // pile-head loads' texts.
      {"a surcharge on the ground",
       {{5.0, 9.0, 18.0}, 30.0, 2.0},
       [](ModelStore& s) { s.Layers(1).Surcharge = 20.0; }},
      {"a surcharge on 0.5 m over 0.7 m, the water table in the first",
       {{0.5, 0.7, 28.8}, 25.0, 0.3},
       [](ModelStore& s) { s.Layers(1).Surcharge = 20.0; }},
      {"a surcharge on the ground beside a CPT sounding",
       {{5.0, 9.0, 18.0}, 30.0, 2.0},
       [](ModelStore& s) {
         s.Layers(1).Surcharge = 20.0;
         AddSounding(s);
       }},
      // A pile of six kinds in 49 layers, without a sounding and beside one
      // of 3000 readings: on the page, the sections' texts that the curve
      // leaves no room give way whole (the report's pages of the sections
      // keep them); what is written stays readable.
      {"six section kinds in 49 layers", {FortyNineLayers(), 45.0, 6.3}, SixSectionKinds},
      {"six section kinds in 49 layers beside 3000 readings",
       {FortyNineLayers(), 45.0, 6.3},
       [](ModelStore& s) {
         SixSectionKinds(s);
         AddLongSounding(s);
       }},
  };
  return cases;
}

enum class Target { kPane, kMaximised, kPage };

// ---------------------------------------------------------------------------
// Exceptions: texts whose places the design fixes and which cannot be kept
// apart there. None so far.
// ---------------------------------------------------------------------------

// Pixel rows of user elevations: the picture's own map, read off a line
// drawn with two different elevations.
struct RowMap {
  double a = 0.0, b = 0.0;  // device y = a + b x user y
  int height = 0;
  double Row(double y) const { return (1.0 - (a + b * y)) * height; }
  double Column(double x, double ax, double bx, int width) const { return (ax + bx * x) * width; }
};

bool MapOf(const DisplayList& list, int height, RowMap& map, double& ax, double& bx) {
  bool haveY = false, haveX = false;
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kPolyline || p.user.size() < 2 || p.device.size() < 2) continue;
    if (!haveY && std::fabs(p.user[1].y - p.user[0].y) > 1e-6) {
      map.b = (p.device[1].y - p.device[0].y) / (p.user[1].y - p.user[0].y);
      map.a = p.device[0].y - map.b * p.user[0].y;
      haveY = true;
    }
    if (!haveX && std::fabs(p.user[1].x - p.user[0].x) > 1e-6) {
      bx = (p.device[1].x - p.device[0].x) / (p.user[1].x - p.user[0].x);
      ax = p.device[0].x - bx * p.user[0].x;
      haveX = true;
    }
  }
  map.height = height;
  return haveY && haveX;
}

// Layer k's band from its top down to its bottom, in display units, the
// last reaching the foot of the column.
struct Band {
  double top = 0.0, bottom = 0.0;
};

std::vector<Band> BandsOf(const ModelStore& s, const UnitTable& u) {
  const GroundProfileFrame f = ComputeGroundProfileFrame(s, u, 10);
  std::vector<Band> bands;
  double top = f.TopLevel;
  for (int k = 1; k <= s.Layers.Count; ++k) {
    const double bottom = k == s.Layers.Count ? f.TopLevel - f.DepthExtent
                                              : top - s.Layers(k).Thickness * u.LengthToDisplay;
    bands.push_back({top, bottom});
    top = bottom;
  }
  return bands;
}

// The texts of the layers are those written before the first text of
// another colour (the ruler's numbers); each belongs to the layer whose
// name or number it gives, or to the layer of the name or number before
// it, as the drawing writes the layers in turn.
void ExpectLayerTextsInTheirBands(const DisplayList& list, const ModelStore& s, const UnitTable& u,
                                  int width, int height, const RowMap& map) {
  const std::vector<Band> bands = BandsOf(s, u);
  const int n = static_cast<int>(bands.size());
  int layer = 1, written = 0;
  std::vector<bool> named(static_cast<std::size_t>(n) + 1, false);
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.device.empty()) continue;
    if (p.style.rgb != kBlack) break;
    // The numbers of bands too thin for them stand beside the column.
    if (p.text.find_first_not_of("0123456789") == std::string::npos) continue;
    for (int k = layer; k <= n; ++k) {
      if (p.text == "Name: Stratum " + std::to_string(k) ||
          p.text == "Layer No " + IntegerToString(k, "(I3)") + " #") {
        layer = k;
        if (p.text.rfind("Name:", 0) == 0) named[static_cast<std::size_t>(k)] = true;
        break;
      }
    }
    ++written;
    const Band& b = bands[static_cast<std::size_t>(layer - 1)];
    const InkBox ink = TextInk(p, width, height);
    if (ink.Empty()) continue;
    EXPECT_GT(ink.y1, map.Row(b.top))
        << "\"" << p.text << "\" of layer " << layer << " above its band (rows " << ink.y1 << ".."
        << ink.y2 << ", band " << map.Row(b.top) << ".." << map.Row(b.bottom) << ")";
    EXPECT_LT(ink.y2, map.Row(b.bottom))
        << "\"" << p.text << "\" of layer " << layer << " below its band (rows " << ink.y1 << ".."
        << ink.y2 << ", band " << map.Row(b.top) << ".." << map.Row(b.bottom) << ")";
  }
  EXPECT_GT(written, 0);
  // A band that holds five lines of the standard text keeps its name.
  const double line = kProfileTextHeight * 0.825 * 0.95 * height;
  for (int k = 1; k <= n; ++k) {
    const Band& b = bands[static_cast<std::size_t>(k - 1)];
    if (map.Row(b.bottom) - map.Row(b.top) > 5.0 * line) {
      EXPECT_TRUE(named[static_cast<std::size_t>(k)]) << "layer " << k << " lost its name";
    }
  }
}

// Each thickness number (dark red) along its own stretch: inside it, just
// left of the dimension line; or beside the column, right of it.
void ExpectThicknessesBesideTheirStretches(const DisplayList& list, const ModelStore& s,
                                           const UnitTable& u, int width, int height,
                                           const RowMap& map, double ax, double bx) {
  const std::vector<Band> bands = BandsOf(s, u);
  const GroundProfileFrame f = ComputeGroundProfileFrame(s, u, 10);
  const double pile = DisplayedPileLength(s, u), toe = f.TopLevel - pile;
  struct Stretch {
    double value, top, bottom;
  };
  std::vector<Stretch> stretches;
  double above = 0.0;
  for (std::size_t k = 0; k < bands.size(); ++k) {
    const double t = s.Layers(static_cast<int>(k) + 1).Thickness * u.LengthToDisplay;
    const double bottom = bands[k].top - t;
    if (bottom >= toe)
      stretches.push_back({t, bands[k].top, bottom});
    else if (bands[k].top >= toe)
      stretches.push_back({pile - above, bands[k].top, toe});
    above += t;
  }
  const double line = map.Column(0.65 * 50.0, ax, bx, width);
  std::size_t next = 0;
  int written = 0;
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.style.rgb != kDarkRed) continue;
    const double value = std::atof(p.text.c_str());
    // Written beside the column with its layer's number where the stretch
    // is too short to hold it (drawn with the layers, before the others).
    if (TextInk(p, width, height).x1 > map.Column(0.9 * 50.0, ax, bx, width)) {
      EXPECT_TRUE(
          std::any_of(stretches.begin(), stretches.end(),
                      [&](const Stretch& st) { return std::fabs(st.value - value) <= 0.006; }))
          << "\"" << p.text << "\" measures no layer";
      ++written;
      continue;
    }
    while (next < stretches.size() && std::fabs(stretches[next].value - value) > 0.006) ++next;
    ASSERT_LT(next, stretches.size()) << "\"" << p.text << "\" measures no layer";
    const Stretch& st = stretches[next++];
    ++written;
    const InkBox ink = TextInk(p, width, height);
    EXPECT_GT(ink.y1, map.Row(st.top)) << "\"" << p.text << "\" above its stretch";
    EXPECT_LT(ink.y2, map.Row(st.bottom)) << "\"" << p.text << "\" below its stretch";
    EXPECT_LT(ink.x2, line) << "\"" << p.text << "\" across its line";
    EXPECT_GT(ink.x1, map.Column(0.65 * 50.0 - 10.0, ax, bx, width))
        << "\"" << p.text << "\" away from its line";
  }
  EXPECT_GT(written, 0);
}

// The section's texts (its colour, with a label) and its length (turned)
// inside the section; the toe's elevation within two lines of the toe.
void ExpectSectionTextsInTheSection(const DisplayList& list, const ModelStore& s,
                                    const UnitTable& u, int width, int height, const RowMap& map) {
  const GroundProfileFrame f = ComputeGroundProfileFrame(s, u, 10);
  const double toe = f.TopLevel - DisplayedPileLength(s, u);
  const double line = kProfileTextHeight * 0.825 * 0.95 * height;
  const std::string unit = " " + KitUnitLabel(u.LengthLabel);
  std::string section = PileSectionText(s.Sections(1), u);
  std::replace(section.begin(), section.end(), kTextLineBreak, '\n');
  bool layersDone = false;  // the section's texts come after the layers'
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText) continue;
    if (p.style.rgb != kBlack) layersDone = true;
    const bool sectionText =
        layersDone && p.text.size() >= 3 && section.find(p.text) != std::string::npos;
    const bool length = p.angleDegrees == 90.0 && p.text.size() > unit.size() &&
                        p.text.compare(p.text.size() - unit.size(), unit.size(), unit) == 0;
    const InkBox ink = TextInk(p, width, height);
    if (ink.Empty()) continue;
    if (sectionText || length) {
      EXPECT_GT(ink.y1, map.Row(f.TopLevel)) << "\"" << p.text << "\" above the section";
      EXPECT_LT(ink.y2, map.Row(toe)) << "\"" << p.text << "\" below the section";
    }
    if (p.text == FormatTrimmed(toe, "(F8.2)") && p.style.rgb == KitRgb(0, 0, 255)) {
      EXPECT_LT(std::min(std::fabs(ink.y1 - map.Row(toe)), std::fabs(ink.y2 - map.Row(toe))),
                2.0 * line)
          << "the toe's level away from the toe";
    }
  }
}

class GroundProfileReadabilityTest
    : public PlotsTest,
      public ::testing::WithParamInterface<std::tuple<int, int, Target>> {};

TEST_P(GroundProfileReadabilityTest, TextsInTheirPlacesApartAndInside) {
  const auto [index, unitSystem, target] = GetParam();
  const Case& c = Cases()[static_cast<std::size_t>(index)];
  SCOPED_TRACE(c.name);
  auto store = SixCaseProject(kUnitsSI);
  store->Options.UnitSystem = unitSystem;
  store->LoadCases.Count = 1;
  SetLayers(*store, c.layering);
  if (c.more) c.more(*store);
  const UnitTable units = UnitsOf(unitSystem);
  const ModelViewDisplayOptions options;
  // With QUELMAR_PROFILE_PROJECTS set to a folder, the project is also
  // written there (ProjectN_SI.kvx ...), to be opened in the program.
  if (const char* folder = std::getenv("QUELMAR_PROFILE_PROJECTS");
      folder != nullptr && target == Target::kPane) {
    const std::string file = std::string(folder) + "/Project" + std::to_string(index + 1) +
                             (unitSystem == kUnitsSI ? "_SI" : "_English") + ".kvx";
    EXPECT_EQ(WriteProjectFile(file, *store), ProjectWriteStatus::kDone) << file;
  }

  DisplayList list;
  int width = 0, height = 0;
  if (target == Target::kPage) {
    const PageFolder folder;
    KitTest::AnswerHardcopyOptions(kDriverPrinter, folder.File("profile.pdf"));
    ASSERT_EQ(WHardcopyOptions(), 1);
    IGrInit("HP");
    for (int margin : {34, 35, 36, 37}) IGrHardcopyOption(margin, kPrintMarginPt);
    IGrHardcopy("Ground profile");
    DrawGroundProfileForPrint(ModelViewContext{*store, units, options}, 1);
    // The report's title box, drawn after the picture on its page.
    DrawReportPageTitleBox(*store, "/tmp/pier.kvx", "Quelmar");
    IGrEndPage();
    IGrHardcopy("S");
    IGrInit("P");
    const HardcopyRecord& hc = LastHardcopy();
    ASSERT_EQ(hc.pages.size(), 1u);
    width = static_cast<int>(std::lround(hc.page.PrintableWidth())) * kPagePixelsPerPoint;
    height = static_cast<int>(std::lround(hc.page.PrintableHeight())) * kPagePixelsPerPoint;
    list = hc.pages[0];
  } else {
    const bool big = target == Target::kMaximised;
    width = big ? kMaximisedWidth : kPaneWidth;
    height = big ? kMaximisedHeight : kPaneHeight;
    // The pane's text scale at that size, its texts made for the opening size.
    const int scale = AreaTextScale(kPaneWidth, kPaneHeight, width, height, kProfileTextGrowth, 10);
    int bitmap = 0;
    WBitmapCreate(bitmap, width, height);
    IGrSelect(kTargetBitmap, bitmap);
    DrawGroundProfileForClipboard(ModelViewContext{*store, units, options, scale}, 0);
    list = CurrentDisplayList();
    WBitmapDestroy(bitmap);
  }
  ExpectTextsApartAndInside(list, width, height);
  ExpectProfileTextsOnPlainGround(list, width, height, *store);
  RowMap map;
  double ax = 0.0, bx = 0.0;
  ASSERT_TRUE(MapOf(list, height, map, ax, bx));
  ExpectLayerTextsInTheirBands(list, *store, units, width, height, map);
  ExpectThicknessesBesideTheirStretches(list, *store, units, width, height, map, ax, bx);
  ExpectSectionTextsInTheSection(list, *store, units, width, height, map);
  if (const char* folder = std::getenv("QUELMAR_CHART_PICTURES")) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    RenderDisplayList(list, width, height)
        .save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int, Target>>& info) {
  const int index = std::get<0>(info.param), unitSystem = std::get<1>(info.param);
  const Target target = std::get<2>(info.param);
  return "Project" + std::to_string(index + 1) + (unitSystem == kUnitsSI ? "_SI" : "_English") +
         (target == Target::kPane        ? "_pane"
          : target == Target::kMaximised ? "_maximised"
                                         : "_page");
}

INSTANTIATE_TEST_SUITE_P(Projects, GroundProfileReadabilityTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Cases().size())),
                                            ::testing::Values(kUnitsSI, kUnitsEnglish),
                                            ::testing::Values(Target::kPane, Target::kMaximised,
                                                              Target::kPage)),
                         CaseName);

}  // namespace
}  // namespace quelmar::testing
