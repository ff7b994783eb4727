// What the ground profile keeps on the screen: every section's dimensions
// and length, every layer's number and thickness, on the main window's
// pane at 1366 x 768 and at 1024 x 640 and maximised, where the report page
// of the same project has them; no layer drawn thinner than it can be
// seen; no text's room taken out of a curve or grid line of the CPT
// overlay. Projects the readability suite has not seen: many uneven layers
// with long names under a pile of four section kinds, the tip in a thin
// layer of a deep profile, a 2 m pile under a CPT overlay, the water table
// on a layer boundary; each in SI and English units. Each picture also
// passes the chart checker.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart_text_check.h"
#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_sounding_table.h"
#include "ground_profile_pictures.h"
#include "ground_profile_promises.h"
#include "kit/base/number_text.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "model/section_properties.h"
#include "results/plots/plots_test_support.h"
#include "views/core/ground_profile_texts.h"
#include "views/ground_profile.h"

namespace quelmar::testing {
namespace {

struct Project {
  const char* name;
  std::vector<double> layers;  // thicknesses, m, from the top
  std::vector<int> kinds;      // the sections from the head down
  std::vector<double> lengths;
  double water = 0.0;  // m
  bool cpt = false;
  double shear = 1000.0;  // kN at the head
  int rock = 0;           // the last layers of rock
  // Too many thin layers for the smallest screen: on a 1024 x 640 screen
  // one line of a section's text among them (a long one, in English units)
  // may find no band with room for it at the legible floor.
  bool crowded = false;
  // A pile of many sections in many layers, each section shorter than its
  // text among them: the sections' texts and lengths give way from their
  // ends, the lowest thicknesses beside the column on a small window, and
  // a band's name to the water line.
  bool givesWay = false;
  // A section's line longer than its box is wrapped at the box's width on
  // every pane.
  bool wraps = false;
};

// Fifty layers, the most a project holds, of 0.10 to 1.60 m.
std::vector<double> FiftyThinLayers() {
  std::vector<double> layers;
  for (int k = 0; k < kMaxLayers; ++k) layers.push_back(0.10 + 0.05 * ((7 * k + 3) % 31));
  return layers;
}

const std::vector<Project>& Projects() {
  static const std::vector<Project> projects = {
      {"a 52 m pile of four section kinds in 23 uneven layers",
       {1.3, 0.2, 2.6, 4.5, 0.9, 7.6, 0.4, 3.0, 1.1, 7.4, 0.6, 2.2,
        0.3, 5.1, 1.7, 0.8, 3.8, 0.5, 6.2, 1.4, 2.9, 0.7, 7.0},
       {kSectionPipe, kSectionHStrongAxis, kSectionCircular, kSectionRectangular},
       {13.0, 12.0, 15.0, 12.0},
       8.6},
      {"the tip in a 0.2 m layer of a 125 m profile",
       {20.0, 35.0, 40.0, 25.0, 0.2, 4.8},
       {kSectionPipe, kSectionCircular},
       {60.0, 60.1},
       6.0},
      {"a 2 m pile under a CPT overlay", {5.0, 9.0, 18.0}, {kSectionCircular}, {2.0}, 3.0, true},
      {"the water table on the boundary of layers 4 and 5",
       {1.5, 2.0, 3.3, 4.5, 6.0, 12.7},
       {kSectionPipe},
       {25.0},
       1.5 + 2.0 + 3.3 + 4.5},
      {"a 4.20 m layer among thin ones, the water 0.85 m below the first's top",
       {2.0, 0.6, 0.9, 4.2, 0.7, 9.0, 0.8, 1.1, 6.0},
       {kSectionCircular},
       {20.0},
       0.85,
       false,
       800.0},
      {"the water at the ground under an 800 kN shear",
       {3.0, 5.5, 12.0},
       {kSectionCircular},
       {15.0},
       0.0,
       false,
       800.0},
      {"a 42 m pile of four sections in 26 layers, rock below, the water on a boundary",
       {1.2, 2.5, 0.6, 3.0, 1.5, 0.8, 2.8, 0.4, 1.9, 3.8, 0.7, 1.1, 2.6,
        0.5, 4.0, 1.3, 0.9, 2.2, 0.6, 3.4, 1.0, 0.3, 2.7, 1.6, 2.0, 5.0},
       {kSectionPipe, kSectionHStrongAxis, kSectionCircular, kSectionRectangular},
       {10.0, 12.0, 10.0, 10.0},
       1.2 + 2.5 + 0.6 + 3.0,
       false,
       1000.0,
       5,
       true},
      // A pile of every section kind, 4 to 5 m each, in 26 layers of 0.3 to
      // 4.1 m, many of 1.8 to 2.2 m; the water at 2.50 m inside the 2.2 m
      // second band, beside section 1; the three lowest layers 0.9 m, 2.8 m
      // and the toe's.
      {"a pile of all seven section kinds in 26 layers, the water inside a 2.2 m band",
       {1.0, 2.2, 1.8, 0.6, 2.0, 0.4, 1.9, 0.5, 2.1,  0.7, 1.2, 0.3, 2.2,
        0.8, 1.0, 0.4, 1.8, 0.6, 2.0, 0.5, 1.1, 0.35, 1.5, 0.9, 2.8, 4.1},
       {kSectionCircular, kSectionRectangular, kSectionOctagonal, kSectionHStrongAxis,
        kSectionHWeakAxis, kSectionPipe, kSectionUserDefined},
       {4.5, 4.0, 5.0, 4.5, 4.0, 5.0, 4.5},
       2.5,
       false,
       1000.0,
       0,
       false,
       true},
      // The numbers of the thin top layers stand beside the column up by
      // the pile-head loads' lines on a narrow window.
      {"a 0.25 m top layer under the pile-head loads",
       {0.25, 1.55, 7.55, 1.60, 0.35, 0.35, 0.15, 5.15, 2.00, 9.35, 1.50, 4.70, 1.00,
        2.15, 0.25, 0.30, 1.60, 0.25, 0.80, 4.15, 0.30, 0.75, 0.45, 2.35, 0.25},
       {kSectionRectangular, kSectionPipe, kSectionCircular, kSectionCircular, kSectionCircular,
        kSectionPipe},
       {6.7, 6.0, 7.0, 9.4, 6.5, 6.0},
       0.0,
       false,
       1000.0,
       0,
       false,
       true},
      // A section's long line (a user-defined section's moment of inertia)
      // in a band a few hundred pixels high: wrapped at the box's width,
      // never written below the legible size.
      {"a user-defined section in a tall band",
       {14.0, 3.0, 9.0},
       {kSectionUserDefined},
       {16.0},
       20.0,
       false,
       1000.0,
       0,
       false,
       false,
       true},
      {"the water inside a 3.8 m band of a 56 m profile, a 1.5 m band among thicker ones",
       {1.0, 1.5, 3.8, 2.5, 3.0, 1.5, 8.0, 12.0, 18.0, 4.7},
       {kSectionPipe},
       {50.0},
       4.5},
      // Every layer's number inside the picture, in two columns beside the
      // profile where one cannot hold them (a 1024 x 640 screen).
      {"fifty layers of 0.10 to 1.60 m under a pile of three sections",
       FiftyThinLayers(),
       {kSectionPipe, kSectionHStrongAxis, kSectionCircular},
       {12.0, 10.0, 12.0},
       3.0,
       false,
       1000.0,
       0,
       false,
       true},
      // A pipe too short beside the CPT's curve for its dimensions keeps
      // neither them nor its kind's name.
      {"a 1.75 m pipe beside a CPT's curve",
       {5.0, 9.0, 18.0},
       {kSectionPipe},
       {1.75},
       3.0,
       true,
       1000.0,
       0,
       false,
       true},
  };
  return projects;
}

// Long names, as a site investigation gives them.
std::string LayerName(int k) {
  static const char* kinds[] = {"Soft grey silty marine clay", "Medium dense fine to coarse sand",
                                "Stiff brown fissured clay", "Dense gravelly sand with cobbles"};
  return std::string(kinds[(k - 1) % 4]) + " " + std::to_string(k);
}

void SetSections(ModelStore& s, const Project& p) {
  const PileSection base = s.Sections(1);
  s.Sections.Count = static_cast<int>(p.kinds.size());
  for (int i = 1; i <= s.Sections.Count; ++i) {
    PileSection& sec = s.Sections(i);
    sec = base;
    sec.Kind = p.kinds[static_cast<std::size_t>(i - 1)];
    sec.Length = p.lengths[static_cast<std::size_t>(i - 1)];
    switch (sec.Kind) {
      case kSectionPipe: sec.Dimensions(1) = 1.2, sec.Dimensions(2) = 1.1; break;
      case kSectionHStrongAxis:
      case kSectionHWeakAxis:
        sec.Dimensions(1) = 0.4, sec.Dimensions(2) = 0.45, sec.Dimensions(3) = 0.02,
        sec.Dimensions(4) = 0.03;
        break;
      case kSectionRectangular: sec.Dimensions(1) = 0.8, sec.Dimensions(2) = 0.6; break;
      case kSectionUserDefined: sec.Dimensions(1) = 0.9, sec.Dimensions(2) = 0.0512; break;
      default: sec.Dimensions(1) = p.cpt ? 1.2 : 1.0; break;
    }
  }
}

std::unique_ptr<ModelStore> StoreOf(const Project& p, int unitSystem) {
  auto store = SixCaseProject(kUnitsSI);
  store->Options.UnitSystem = unitSystem;
  store->LoadCases.Count = 1;
  // Weak and strong rock, of the default sets.
  const PyMaterialSet rocks[] = {store->MaterialSets(14), store->MaterialSets(15)};
  SetProfileLayers(*store, p.layers, p.water, LayerName);
  const int n = store->Layers.Count;
  for (int k = n - p.rock + 1; k <= n; ++k) {
    store->MaterialSets(k) = rocks[k % 2];
    store->MaterialSets(k).Name = "Weathered sandstone " + std::to_string(k);
  }
  SetSections(*store, p);
  store->LoadCases(1).ShearOrDeflection = p.shear;
  if (p.cpt) AddHarbourSounding(*store);
  return store;
}

class GroundProfileCoverageTest : public PlotsTest,
                                  public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(GroundProfileCoverageTest, ScreenKeepsWhatThePageKeeps) {
  const auto [index, unitSystem] = GetParam();
  const Project& project = Projects()[static_cast<std::size_t>(index)];
  SCOPED_TRACE(project.name);
  const auto store = StoreOf(project, unitSystem);
  const UnitTable units = UnitsOf(unitSystem);
  const ModelViewDisplayOptions options;
  const Promised promised = PromisedTexts(*store, units);
  // With QUELMAR_PROFILE_PROJECTS set to a folder, the project is also
  // written there (CoverageN_SI.kvx ...), to be opened in the program.
  if (const char* folder = std::getenv("QUELMAR_PROFILE_PROJECTS")) {
    const std::string file = std::string(folder) + "/Coverage" + std::to_string(index + 1) +
                             (unitSystem == kUnitsSI ? "_SI" : "_English") + ".kvx";
    EXPECT_EQ(WriteProjectFile(file, *store), ProjectWriteStatus::kDone) << file;
  }

  // The layer whose band the water line runs through (between its top and
  // its bottom), if any.
  int waterBand = 0;
  for (std::size_t k = 0; k < project.layers.size(); ++k) {
    double top = 0.0;
    for (std::size_t j = 0; j < k; ++j) top += project.layers[j];
    if (project.water > top + 0.3 && project.water < top + project.layers[k] - 0.3 &&
        k + 1 < project.layers.size())
      waterBand = static_cast<int>(k + 1);
  }
  const ProfilePicture page = DrawProfilePage(*store, units, options);
  const Held onPage = HeldTexts(page.list);
  // Every layer's thickness too: on its line, or beside the column where
  // its stretch is too short.
  // (Among many layers a section's kind's name, which goes first, may give
  // way on the page too.)
  Demand pageDemand{true, false, 0.0};
  pageDemand.kinds = !project.givesWay;
  // A long line in a tall band is broken at the box's width on the page too,
  // the text keeping its size.
  pageDemand.wrapped = project.wraps;
  ExpectPromisedHeld(promised, onPage, nullptr, "page", pageDemand);
  for (const ProfileTarget& target : ScreenTargets()) {
    SCOPED_TRACE(target.name);
    const ProfilePicture picture = DrawProfilePane(*store, units, options, target);
    ExpectTextsApartAndInside(picture.list, picture.width, picture.height);
    ExpectProfileTextsOnPlainGround(picture.list, picture.width, picture.height, *store);
    // On the pane at 1366 x 768 and maximised: everything the page has.
    // On a narrower pane (a 1024 x 640 screen, a window on half a screen)
    // every layer's number and thickness, and every section's dimensions
    // and length (broken into lines where need be); a section among the 23
    // thin layers has no room for its kind's name as well.
    Demand demand;
    demand.thickness = 0.0;
    if (target.width < 1000) {
      demand.kinds = false;
      demand.wrapped = true;
    }
    if (project.crowded && target.height < 500) demand.linesSpared = 1;
    if (project.wraps) demand.wrapped = true;
    if (project.givesWay) {
      for (int i = 1; i <= store->Sections.Count; ++i) demand.sectionsSpared.insert(i);
      if (target.width < 1000) demand.thickness = std::numeric_limits<double>::infinity();
      ExpectSectionLinesGiveWayInOrder(promised, HeldTexts(picture.list));
      if (target.width < 1000) ExpectLowestThicknessesGiveWay(picture.list, promised);
    }
    ExpectPromisedHeld(promised, HeldTexts(picture.list), &onPage, target.name, demand);
    ExpectLoadsReadAlone(picture.list, picture.width, picture.height);
    ExpectNoNameReadWithANumber(picture.list, picture.width, picture.height);
    // The pile-head loads off the ground's and the water's lines.
    ExpectTextsOffLines(picture.list, picture.width, picture.height, [](const GrPrimitive& p) {
      return p.style.rgb == KitRgb(60, 60, 60) && p.angleDegrees == 0.0 && HasLetter(p.text) &&
             !p.user.empty() && p.user[0].y > 0.0;
    });
    // On the pane at 1366 x 768 and maximised: a band that the water line
    // runs through keeps its layer's name, moved off the line, where the
    // band is high enough to hold it.
    if (target.width >= 1000 && waterBand > 0 && !project.givesWay)
      EXPECT_NE(HeldTexts(picture.list).flowing.find("Name: " + LayerName(waterBand) + " "),
                std::string::npos)
          << "layer " << waterBand << " lost its name to the water line";
    // Maximised, and for a profile of few layers on every pane but one made
    // narrow after it opened larger (the column beside holds what its bands
    // do not): every thickness, turned or flat, at about the others' size.
    if (target.width >= 1500 ||
        (project.layers.size() <= 10 && target.width >= target.openWidth / 2 + 100))
      ExpectThicknessesAtTheirSize(picture.list, picture.height, promised, units);
    ExpectBandsVisible(picture.list, picture.height, store->Layers.Count);
    ExpectNamesHeld(picture.list, picture.height, *store);
    ExpectLeadersClearOfNumbers(picture.list, picture.width, picture.height);
    // No text below the legible floor, the ruler's numbers neither.
    for (const GrPrimitive& item : picture.list.items)
      if (item.kind == GrKind::kText) {
        EXPECT_GE(item.font.cellHeight * picture.height, kProfileTextFloorPixels - 1e-6)
            << "\"" << item.text << "\"";
      }
    if (project.cpt) ExpectOverlayWhole(picture.list, options.CptProfileColour);
    SaveProfilePicture(picture, std::string(project.name) + "_" + target.name + "_" +
                                    (unitSystem == kUnitsSI ? "SI" : "English"));
  }
  SaveProfilePicture(
      page, std::string(project.name) + "_page_" + (unitSystem == kUnitsSI ? "SI" : "English"));
  ExpectTextsApartAndInside(page.list, page.width, page.height);
  ExpectProfileTextsOnPlainGround(page.list, page.width, page.height, *store);
  ExpectNamesHeld(page.list, page.height, *store, kProfilePagePixelsPerPoint);
  ExpectLeadersClearOfNumbers(page.list, page.width, page.height);
  for (const GrPrimitive& item : page.list.items)
    if (item.kind == GrKind::kText) {
      EXPECT_GE(item.font.cellHeight * page.height,
                kProfileTextFloorPixels * kProfilePagePixelsPerPoint - 1e-6)
          << "\"" << item.text << "\" on the page";
    }
  if (project.cpt) ExpectOverlayWhole(page.list, options.CptProfileColour);
}

INSTANTIATE_TEST_SUITE_P(Projects, GroundProfileCoverageTest,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(Projects().size())),
                                            ::testing::Values(kUnitsSI, kUnitsEnglish)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Project" + std::to_string(std::get<0>(info.param) + 1) +
                                  (std::get<1>(info.param) == kUnitsSI ? "_SI" : "_English");
                         });

// A pile of one section in a tall band: the section's text keeps about the
// size of the layers' texts beside it (no smaller than kNumberLeastScale
// of the band's layer number), its lines broken after their names where
// the box is narrow, never a value parted from its unit.
// Whether `text` is a section's line or a piece of one.
bool OfSectionText(const Promised& p, const std::string& text) {
  const std::size_t start = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
  if (start == std::string::npos) return false;
  const std::string piece = text.substr(start, end - start + 1);
  return std::any_of(p.sectionLines.begin(), p.sectionLines.end(), [&](const std::string& line) {
    return line.find(piece) != std::string::npos;
  });
}

struct TallBandCase {
  int kind;
  int unitSystem;
};

class OneSectionInATallBandTest : public PlotsTest,
                                  public ::testing::WithParamInterface<TallBandCase> {};

TEST_P(OneSectionInATallBandTest, SectionTextKeepsTheLayersSize) {
  const TallBandCase c = GetParam();
  const Project project{"one section in a tall band", {12.0, 3.0, 9.0}, {c.kind}, {10.0}, 20.0};
  const auto store = StoreOf(project, c.unitSystem);
  const UnitTable units = UnitsOf(c.unitSystem);
  const ModelViewDisplayOptions options;
  const Promised promised = PromisedTexts(*store, units);
  const GroundProfileFrame frame = ComputeGroundProfileFrame(*store, units, 10);
  for (const ProfileTarget& target : ScreenTargets()) {
    SCOPED_TRACE(target.name);
    const ProfilePicture picture = DrawProfilePane(*store, units, options, target);
    double layerNumber = 0.0;
    for (const GrPrimitive& item : picture.list.items)
      if (item.kind == GrKind::kText && item.text.rfind("Layer No", 0) == 0 && layerNumber == 0.0)
        layerNumber = item.font.cellHeight * picture.height;
    ASSERT_GT(layerNumber, 0.0);
    // The section's text: right of the pile, inside the box, below the
    // ground (the pile-head loads stand above it).
    int written = 0;
    for (const GrPrimitive& item : picture.list.items) {
      if (item.kind != GrKind::kText || item.user.empty() ||
          item.user[0].x < 0.04 * frame.HalfWidth || item.user[0].x > 0.6 * frame.HalfWidth ||
          item.user[0].y > frame.TopLevel || !OfSectionText(promised, item.text))
        continue;
      ++written;
      EXPECT_GE(item.font.cellHeight * picture.height, kNumberLeastScale * layerNumber - 1e-6)
          << "\"" << item.text << "\" beside layer numbers of " << layerNumber << " px";
      const std::size_t start = item.text.find_first_not_of(' ');
      EXPECT_FALSE(start != std::string::npos &&
                   (item.text.substr(start) == "m" || item.text.substr(start) == "in" ||
                    item.text.substr(start).rfind("m^4", 0) == 0 ||
                    item.text.substr(start).rfind("in^4", 0) == 0))
          << "a unit parted from its value: \"" << item.text << "\"";
    }
    EXPECT_GE(written, 2);
    Demand demand;
    demand.thickness = 0.0;
    demand.wrapped = true;
    ExpectPromisedHeld(promised, HeldTexts(picture.list), nullptr, target.name, demand);
    ExpectTextsApartAndInside(picture.list, picture.width, picture.height);
    ExpectProfileTextsOnPlainGround(picture.list, picture.width, picture.height, *store);
    SaveProfilePicture(picture, "one_section_" + std::to_string(c.kind) + "_" + target.name +
                                    (c.unitSystem == kUnitsSI ? "_SI" : "_English"));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OneSectionInATallBandTest,
                         ::testing::Values(TallBandCase{kSectionRectangular, kUnitsEnglish},
                                           TallBandCase{kSectionRectangular, kUnitsSI},
                                           TallBandCase{kSectionCircular, kUnitsSI},
                                           TallBandCase{kSectionOctagonal, kUnitsEnglish},
                                           TallBandCase{kSectionHStrongAxis, kUnitsSI},
                                           TallBandCase{kSectionHWeakAxis, kUnitsEnglish},
                                           TallBandCase{kSectionPipe, kUnitsEnglish},
                                           TallBandCase{kSectionUserDefined, kUnitsEnglish},
                                           TallBandCase{kSectionUserDefined, kUnitsSI}),
                         [](const ::testing::TestParamInfo<TallBandCase>& info) {
                           return "Kind" + std::to_string(info.param.kind) +
                                  (info.param.unitSystem == kUnitsSI ? "_SI" : "_English");
                         });

// The window made 960 x 740 (its pane about 672 x 563), opened there or
// larger: a band of 35 to 40 px among 26 layers beside a pile of seven
// sections keeps its layer's name, wherever it lies down the profile.
struct NarrowBandCase {
  int band;       // the layer (from 1) of the narrow band
  double pixels;  // its height wanted on the pane
  int unitSystem;
};

class BandAt960x740Test : public PlotsTest, public ::testing::WithParamInterface<NarrowBandCase> {};

TEST_P(BandAt960x740Test, KeepsItsName) {
  const NarrowBandCase c = GetParam();
  // Layers of 0.3 to 3.8 m, the chosen one made about `pixels` high.
  std::vector<double> layers = {1.2, 2.5, 0.6, 3.0, 1.5, 0.8, 2.8, 0.4, 1.9, 3.8, 0.7, 1.1, 2.6,
                                0.5, 3.6, 1.3, 0.9, 2.2, 0.6, 3.4, 1.0, 0.3, 2.7, 1.6, 2.0, 3.5};
  layers[static_cast<std::size_t>(c.band - 1)] = 0.0;
  double rest = 0.0;
  for (double t : layers) rest += t;
  // The profile's bands take about 0.8 of the pane's 563 px: t / (rest + t)
  // of that is the band's height.
  const double perDepth = 0.8 * 563.0;
  const double t = c.pixels * rest / (perDepth - c.pixels);
  layers[static_cast<std::size_t>(c.band - 1)] = std::round(t * 20.0) / 20.0;
  const ProfileTarget opened{"960x740", 672, 563, 1078, 591},
      there{"960x740_opened", 672, 563, 672, 563};
  const ModelViewDisplayOptions options;
  const UnitTable units = UnitsOf(c.unitSystem);
  // The band's height on the pane, as drawn.
  const auto drawnBand = [&](const ProfilePicture& picture) {
    const std::vector<BandFill> bands = BandFills(picture.list, picture.height);
    return bands.size() == layers.size() ? bands[static_cast<std::size_t>(c.band - 1)].pixels : 0.0;
  };
  Project project{"a narrow band among 26 layers",
                  layers,
                  {kSectionCircular, kSectionRectangular, kSectionOctagonal, kSectionHStrongAxis,
                   kSectionHWeakAxis, kSectionPipe, kSectionUserDefined},
                  {},
                  2.5};
  const auto storeOf = [&] {
    project.layers = layers;
    double total = 0.0;
    for (double thickness : layers) total += thickness;
    project.lengths.clear();
    for (int i = 0; i < 7; ++i)
      project.lengths.push_back(std::round(total * 0.9 / 7.0 * 10.0) / 10.0);
    return StoreOf(project, c.unitSystem);
  };
  // The estimate of the band's share of the pane corrected once by what is
  // drawn.
  {
    const double drawn = drawnBand(DrawProfilePane(*storeOf(), units, options, opened));
    ASSERT_GT(drawn, 0.0);
    double& thickness = layers[static_cast<std::size_t>(c.band - 1)];
    thickness = std::round(thickness * c.pixels / drawn * 100.0) / 100.0;
  }
  const auto store = storeOf();
  for (const ProfileTarget& target : {opened, there}) {
    SCOPED_TRACE(target.name);
    const ProfilePicture picture = DrawProfilePane(*store, units, options, target);
    // The band is as high as meant (the row tests what it names).
    const double drawn = drawnBand(picture);
    EXPECT_GE(drawn, 35.0);
    EXPECT_LE(drawn, c.pixels + 3.0);
    ExpectNamesHeld(picture.list, picture.height, *store, 1.0, 5.0);
    EXPECT_NE(HeldTexts(picture.list).flowing.find("Name: " + LayerName(c.band) + " "),
              std::string::npos)
        << "layer " << c.band << " lost its name in a band of " << drawn << " px";
    ExpectBandsVisible(picture.list, picture.height, store->Layers.Count);
    ExpectTextsApartAndInside(picture.list, picture.width, picture.height);
    ExpectProfileTextsOnPlainGround(picture.list, picture.width, picture.height, *store);
    ExpectLoadsReadAlone(picture.list, picture.width, picture.height);
    SaveProfilePicture(picture, "band_" + std::to_string(c.band) + "_" + target.name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bands, BandAt960x740Test,
    ::testing::Values(NarrowBandCase{8, 37.0, kUnitsSI}, NarrowBandCase{8, 37.0, kUnitsEnglish},
                      NarrowBandCase{3, 36.0, kUnitsSI}, NarrowBandCase{12, 38.0, kUnitsEnglish},
                      NarrowBandCase{17, 37.0, kUnitsSI}, NarrowBandCase{22, 39.0, kUnitsSI},
                      NarrowBandCase{25, 36.0, kUnitsEnglish}),
    [](const ::testing::TestParamInfo<NarrowBandCase>& info) {
      return "Layer" + std::to_string(info.param.band) + "_" +
             std::to_string(static_cast<int>(info.param.pixels)) + "px" +
             (info.param.unitSystem == kUnitsSI ? "_SI" : "_English");
    });

}  // namespace
}  // namespace quelmar::testing
