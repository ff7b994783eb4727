// The ground profile of profiles no one chose: seeded random projects of 1
// to 30 layers of 0.05 to 10 m with names of 5 to 64 characters, under a
// pile of one to seven sections of every kind, the water at the ground,
// inside a band or on a boundary, with and without a CPT sounding, in SI
// and English units, on the main window's pane at every size the README
// names. Each picture keeps what the profile promises there and passes the
// chart checker (and on a window made 960 x 740 every band keeps its name
// where it has the promised height); the seeds are split into shards that
// run side by side. Projects of fifty layers, and crowded sites whose
// sections stand beside a CPT's curve, in both unit systems.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart_text_check.h"
#include "generated_profiles.h"
#include "ground_profile_pictures.h"
#include "ground_profile_promises.h"
#include "model/model_defaults.h"
#include "model/section_properties.h"
#include "results/plots/plots_test_support.h"
#include "views/ground_profile.h"

namespace quelmar::testing {
namespace {

std::unique_ptr<ModelStore> StoreOf(const Generated& g, std::uint64_t seed) {
  auto store = SixCaseProject(kUnitsSI);
  EXPECT_TRUE(FillGenerated(*store, g, seed));
  return store;
}

// The window sizes the README names: the pane of a 1366 x 768 window, that
// window a little smaller, maximised on a 1920 x 1080 screen, on a
// 1024 x 640 screen, and made narrow beside another on half of either
// screen.
std::vector<ProfileTarget> NamedTargets() {
  std::vector<ProfileTarget> kept;
  for (const ProfileTarget& t : ScreenTargets())
    if (std::string(t.name) != "maximised_1024x640") kept.push_back(t);
  return kept;
}

// The picture's pixels to a user unit up the profile, from the first
// line drawn up or down.
double PixelsPerUnitUp(const DisplayList& list, int height) {
  for (const GrPrimitive& item : list.items)
    if (item.kind == GrKind::kPolyline && item.user.size() == 2 &&
        std::fabs(item.user[1].y - item.user[0].y) > 1e-3)
      return std::fabs(item.device[1].y - item.device[0].y) * height /
             std::fabs(item.user[1].y - item.user[0].y);
  return 0.0;
}

// The room, in pixels, that a CPT's qc curve leaves a section's text: the
// wider of the two columns of the text's box (0.05 to 0.58 of the half
// width) left and right of the curve all down the section; the box whole
// where the curve stays out of it.
double RoomBesideCurve(const DisplayList& list, int width, const GroundProfileFrame& f, double top,
                       double bottom) {
  const double left = 0.05 * f.HalfWidth, right = 0.58 * f.HalfWidth;
  const GrPrimitive* curve = nullptr;
  double ax = 0.0, bx = 0.0;
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kPolyline || item.user.size() < 2) continue;
    if (bx == 0.0 && std::fabs(item.user[1].x - item.user[0].x) > 1e-6) {
      bx = (item.device[1].x - item.device[0].x) / (item.user[1].x - item.user[0].x);
      ax = item.device[0].x - bx * item.user[0].x;
    }
    // The qc curve is the polyline of many readings.
    if (item.user.size() > 20 && (curve == nullptr || item.user.size() > curve->user.size()))
      curve = &item;
  }
  const auto pixels = [&](double x) { return (ax + bx * x) * width; };
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  if (curve != nullptr)
    for (std::size_t k = 1; k < curve->user.size(); ++k) {
      const GrPoint& a = curve->user[k - 1];
      const GrPoint& b = curve->user[k];
      if (std::max(a.y, b.y) <= bottom || std::min(a.y, b.y) >= top) continue;
      lo = std::min({lo, a.x, b.x});
      hi = std::max({hi, a.x, b.x});
    }
  if (!(hi > left && lo < right)) return pixels(right) - pixels(left);
  return std::max(pixels(lo) - pixels(left), pixels(right) - pixels(hi));
}

// The width a dimension's line needs on its ground of paper beside the
// curve at the floor size: its ink, and a digit and a blank each side (the
// paper's edge and its clearance off the curve).
double NeededBesideCurve(const DisplayList& list, int width, int height, const std::string& line) {
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kText || item.font.cellHeight <= 0.0) continue;
    GrPrimitive floor = item;
    const double s = kProfileTextFloorPixels / (item.font.cellHeight * height);
    floor.font.cellWidth *= s;
    floor.font.cellHeight *= s;
    floor.angleDegrees = 0.0;
    floor.align = 0;
    floor.text = line;
    const MeasuredText text = MeasureText(floor, width, height);
    floor.text = "0";
    const InkBox digit = TextInk(floor, width, height);
    return (text.ink.x2 - text.ink.x1) + 2.0 * ((digit.x2 - digit.x1) + text.blank);
  }
  return 0.0;
}

constexpr int kShards = 16, kSeedsPerShard = 15;
// A section this tall on the screen keeps every dimension (beside a CPT's
// curve, where the curve leaves its box a column that holds them, see
// RoomBesideCurve); any section this tall keeps its length.
constexpr double kSectionKeepsAllPixels = 60.0, kSectionKeepsLengthPixels = 40.0;
// A band five lines of the floor size high (six with the water's line in
// it) keeps its layer's name. Four do not hold one of 64 characters on the
// narrowest pane: it takes three lines there at the floor, and with the
// clearances above and below them that is more than four lines high.
constexpr double kNameFloorLines = 5.0;

class GroundProfileGeneratedTest : public PlotsTest, public ::testing::WithParamInterface<int> {};

// At every size: every text at least at the legible size, inside the
// picture, a blank apart from every other text and on plain ground, every
// band seen,
// every layer's name where its band has room for it, every layer's number,
// every leader clear of its number, no number read as a pile-head load's
// value, a section's text giving way from its end
// and whole where its section is 60 px or taller (beside a CPT's curve,
// where the curve leaves room for its widest dimension at the floor size);
// a section's length where the section is 40 px or taller, and the length
// of a pile of one section always without a CPT shown;
// every layer's thickness on the pane of a 1366 x 768 window (also made a
// little smaller) and maximised; on a 1024 x 640 screen and a narrow
// window the thicknesses of the lowest layers beside the column give way
// first.
// `crowded`: a site of many layers under a CPT's curve beside a pile of
// many sections, where a band holding the toe's level may keep only its
// number, a band with the water's line keeps its name from a floor line
// higher, and a section's dimensions beside the curve may give way.
// `more`: sizes to hold it at besides the README's.
void ExpectPromiseKept(const Generated& g, std::uint64_t seed, bool crowded = false,
                       const std::vector<ProfileTarget>& more = {}) {
  const ModelViewDisplayOptions options;
  {
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Describe(g));
    const auto store = StoreOf(g, seed);
    const UnitTable units = UnitsOf(g.unitSystem);
    const Promised promised = PromisedTexts(*store, units);
    const auto failures = [] {
      return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    const int before = failures();
    std::vector<ProfileTarget> targets = NamedTargets();
    targets.insert(targets.end(), more.begin(), more.end());
    // One failing size of a profile is enough to tell its fault.
    for (const ProfileTarget& target : targets) {
      if (failures() > before) break;
      const ProfilePicture picture = DrawProfilePane(*store, units, options, target);
      SCOPED_TRACE(target.name);
      const bool large = target.width >= 1000;
      Demand demand;
      demand.wrapped = true;
      demand.kinds = false;
      demand.thickness = large ? 0.0 : std::numeric_limits<double>::infinity();
      const double perUnit = PixelsPerUnitUp(picture.list, picture.height);
      EXPECT_GT(perUnit, 0.0);
      const GroundProfileFrame frame = ComputeGroundProfileFrame(*store, units, 10);
      double top = frame.TopLevel;
      for (int i = 1; i <= store->Sections.Count; ++i) {
        const double length = store->Sections(i).Length * units.LengthToDisplay;
        const double pixels = length * perUnit;
        if ((store->Sections.Count > 1 || g.cpt) && pixels < kSectionKeepsLengthPixels)
          demand.lengthsSpared.insert(i);
        bool roomy = pixels >= kSectionKeepsAllPixels;
        if (roomy && g.cpt) {
          const double room =
              RoomBesideCurve(picture.list, picture.width, frame, top, top - length);
          for (std::size_t k = 0; k < promised.sectionLines.size(); ++k)
            if (promised.lineSection[k] == i && k > 0 && promised.lineSection[k - 1] == i &&
                NeededBesideCurve(picture.list, picture.width, picture.height,
                                  promised.sectionLines[k]) > room)
              roomy = false;
        }
        if (!roomy || crowded) demand.dimensionsSpared.insert(i);
        top -= length;
      }
      const Held held = HeldTexts(picture.list);
      ExpectPromisedHeld(promised, held, nullptr, target.name, demand);
      if (!large) ExpectLowestThicknessesGiveWay(picture.list, promised);
      ExpectSectionLinesGiveWayInOrder(promised, held);
      for (const GrPrimitive& item : picture.list.items)
        if (item.kind == GrKind::kText)
          EXPECT_GE(item.font.cellHeight * picture.height, kProfileTextFloorPixels - 1e-6)
              << "\"" << item.text << "\"";
      ExpectBandsVisible(picture.list, picture.height, store->Layers.Count);
      ExpectTextsApartAndInside(picture.list, picture.width, picture.height);
      // Beside a CPT's curve a section's text flows down its section over
      // the layer lines: a line may meet its ink's edge, never run through.
      ExpectProfileTextsOnPlainGround(picture.list, picture.width, picture.height, *store, true,
                                      g.cpt);
      ExpectNamesHeld(picture.list, picture.height, *store, 1.0, kNameFloorLines, crowded);
      ExpectLeadersClearOfNumbers(picture.list, picture.width, picture.height);
      ExpectLoadsReadAlone(picture.list, picture.width, picture.height);
      if (failures() > before)
        SaveProfilePicture(picture, "seed" + std::to_string(seed) + "_" + target.name);
    }
    // The window made 960 x 740 after it opened at 1366 x 768: every band
    // seen and a name kept in every band of the promised height.
    if (failures() == before) {
      const ProfileTarget window{"window_960x740", 672, 563, 1078, 591};
      const ProfilePicture picture = DrawProfilePane(*store, units, options, window);
      SCOPED_TRACE(window.name);
      ExpectBandsVisible(picture.list, picture.height, store->Layers.Count);
      ExpectNamesHeld(picture.list, picture.height, *store, 1.0, kNameFloorLines, crowded);
      if (failures() > before)
        SaveProfilePicture(picture, "seed" + std::to_string(seed) + "_" + window.name);
    }
  }
}

TEST_P(GroundProfileGeneratedTest, KeepsWhatThePromiseNames) {
  for (int k = 0; k < kSeedsPerShard; ++k) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam() * kSeedsPerShard + k + 1);
    ExpectPromiseKept(Generate(seed), seed);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GroundProfileGeneratedTest, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param + 1);
                         });

// A section's length turned beside its dimension line keeps off the ticks
// at the section's ends, which are two pixels thick: two generated piles
// whose lengths stood against an end on a window made 960 x 740.
class SectionLengthTest : public PlotsTest {};

TEST_F(SectionLengthTest, ATurnedLengthKeepsOffItsSectionsEndTicks) {
  const ProfileTarget window{"window_960x740", 672, 563, 1078, 591};
  for (const std::uint64_t seed : {100u, 110u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Generated g = Generate(seed);
    const auto store = StoreOf(g, seed);
    const ProfilePicture picture =
        DrawProfilePane(*store, UnitsOf(g.unitSystem), ModelViewDisplayOptions{}, window);
    ExpectProfileTextsOnPlainGround(picture.list, picture.width, picture.height, *store, true,
                                    g.cpt);
  }
}

// A section's length left of its dimension line stands in no band tall
// enough to keep its layer's name: there it took the name's room and stood
// where the layer's own value is read (a crowded site on a 1024 x 640
// screen, a section of 12.80 ft in a band of 40 px).
TEST_F(SectionLengthTest, ALengthLeftOfItsLineLeavesATallBandItsName) {
  const std::uint64_t seed = 95;
  const Generated g = GenerateCrowded(seed);
  const auto store = StoreOf(g, seed);
  for (const ProfileTarget& target : NamedTargets()) {
    SCOPED_TRACE(target.name);
    const ProfilePicture picture =
        DrawProfilePane(*store, UnitsOf(g.unitSystem), ModelViewDisplayOptions{}, target);
    ExpectNamesHeld(picture.list, picture.height, *store, 1.0, kNameFloorLines, true);
  }
}

// A site logged by a CPT of 300 to 1000 readings beside a pile of five to
// seven sections among 18 to 30 layers, the water inside a band: the
// profile whose sections' texts have the most places to try.
constexpr int kCrowdedShards = 8, kCrowdedPerShard = 12;

class GroundProfileCrowdedTest : public PlotsTest, public ::testing::WithParamInterface<int> {};

TEST_P(GroundProfileCrowdedTest, KeepsWhatThePromiseNames) {
  for (int k = 0; k < kCrowdedPerShard; ++k) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam() * kCrowdedPerShard + k + 1);
    ExpectPromiseKept(GenerateCrowded(seed), seed, true);
  }
}

INSTANTIATE_TEST_SUITE_P(CptBesideSections, GroundProfileCrowdedTest,
                         ::testing::Range(0, kCrowdedShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param + 1);
                         });

// Fifty layers, the most a project holds, of 0.10 to 1.60 m, with and
// without a CPT, in both unit systems: every layer's number stands inside
// the picture at every size, also with the window maximised on a
// 1024 x 640 screen (its pane 808 x 469 after it opened at 645 x 391, as
// the running program has it), where the numbers beside the column are too
// many for one column.
struct FiftyLayersCase {
  std::uint64_t seed;
  bool cpt;
  int unitSystem;
};

class FiftyLayersTest : public PlotsTest, public ::testing::WithParamInterface<FiftyLayersCase> {};

TEST_P(FiftyLayersTest, KeepsWhatThePromiseNames) {
  const FiftyLayersCase c = GetParam();
  const ProfileTarget maximisedOn1024x640{"maximised_on_1024x640", 808, 469, 645, 391};
  ExpectPromiseKept(GenerateFiftyLayers(c.seed, c.cpt, c.unitSystem), c.seed, false,
                    {maximisedOn1024x640});
}

INSTANTIATE_TEST_SUITE_P(Projects, FiftyLayersTest,
                         ::testing::Values(FiftyLayersCase{1, false, kUnitsSI},
                                           FiftyLayersCase{2, true, kUnitsSI},
                                           FiftyLayersCase{3, false, kUnitsEnglish},
                                           FiftyLayersCase{4, true, kUnitsEnglish}),
                         [](const ::testing::TestParamInfo<FiftyLayersCase>& info) {
                           return "Seed" + std::to_string(info.param.seed) +
                                  (info.param.cpt ? "_Cpt" : "") +
                                  (info.param.unitSystem == kUnitsSI ? "_SI" : "_English");
                         });

// Sections beside a CPT's curve, in both unit systems: crowded sites where
// a pipe's or a circular section's room beside the curve held its kind's
// name but none of its dimensions. The name gives way first: it stands
// only with every dimension of its section.
struct BesideCurveCase {
  std::uint64_t seed;
  int unitSystem;
};

class SectionBesideCurveTest : public PlotsTest,
                               public ::testing::WithParamInterface<BesideCurveCase> {};

TEST_P(SectionBesideCurveTest, KeepsWhatThePromiseNames) {
  const BesideCurveCase c = GetParam();
  Generated g = GenerateCrowded(c.seed);
  g.unitSystem = c.unitSystem;
  ExpectPromiseKept(g, c.seed, true);
}

INSTANTIATE_TEST_SUITE_P(Sites, SectionBesideCurveTest,
                         ::testing::Values(BesideCurveCase{102, kUnitsSI},
                                           BesideCurveCase{102, kUnitsEnglish},
                                           BesideCurveCase{103, kUnitsSI},
                                           BesideCurveCase{103, kUnitsEnglish}),
                         [](const ::testing::TestParamInfo<BesideCurveCase>& info) {
                           return "Seed" + std::to_string(info.param.seed) +
                                  (info.param.unitSystem == kUnitsSI ? "_SI" : "_English");
                         });

}  // namespace
}  // namespace quelmar::testing
