// The ground profile of profiles no one chose: seeded random projects of 1
// to 30 layers of 0.05 to 10 m with names of 5 to 64 characters, under a
// pile of one to seven sections of every kind, the water at the ground,
// inside a band or on a boundary, with and without a CPT sounding, in SI
// and English units, on the main window's pane at every size the README
// names. Each picture keeps what the profile promises there and passes the
// chart checker; the seeds are split into shards that run side by side.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "chart_text_check.h"
#include "ground_profile_pictures.h"
#include "ground_profile_promises.h"
#include "model/model_defaults.h"
#include "model/section_properties.h"
#include "results/plots/plots_test_support.h"
#include "views/ground_profile.h"

namespace quelmar::testing {
namespace {

// A small generator of its own, so that a seed gives the same profile with
// every standard library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Upto(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::uint64_t state_;
};

double Round(double v, double step) { return std::round(v / step) * step; }

struct Generated {
  std::vector<double> layers;
  std::vector<std::string> names;
  std::vector<int> kinds;
  std::vector<double> lengths;
  double water = 0.0;
  bool cpt = false;
  int unitSystem = kUnitsSI;
};

std::string NameOf(Draw& d) {
  static const char* words[] = {"soft",    "grey",   "silty",      "marine",    "clay",
                                "medium",  "dense",  "fine",       "coarse",    "sand",
                                "stiff",   "brown",  "fissured",   "gravelly",  "with",
                                "cobbles", "peat",   "organic",    "weathered", "sandstone",
                                "loose",   "shelly", "calcareous", "silt"};
  const int length = d.Upto(5, 64);
  std::string name;
  while (static_cast<int>(name.size()) < length)
    name += std::string(name.empty() ? "" : " ") + words[d.Upto(0, 23)];
  name.resize(static_cast<std::size_t>(length));
  while (name.back() == ' ') name.back() = 'x';
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

Generated Generate(std::uint64_t seed) {
  Draw d(seed);
  Generated g;
  const int n = d.Upto(1, 30);
  for (int k = 0; k < n; ++k) {
    // Thin layers as often as thick ones: log-uniform over 0.05 .. 10 m.
    g.layers.push_back(std::max(0.05, Round(0.05 * std::pow(200.0, d.Unit()), 0.05)));
    g.names.push_back(NameOf(d));
  }
  double depth = 0.0;
  for (double t : g.layers) depth += t;
  // Room for a pile of 2 m sections: the last layer thickened up to 10 m.
  if (depth < 3.0) {
    const double more = std::min(3.0 - depth, 10.0 - g.layers.back());
    g.layers.back() += more;
    depth += more;
  }
  const int most = std::max(1, static_cast<int>(depth * 0.95 / 2.0));
  const int sections = std::min(d.Upto(1, 7), most);
  const double pile = Round(std::max(2.0 * sections, depth * d.Between(0.5, 0.95)), 0.1);
  std::vector<double> weights;
  double sum = 0.0;
  for (int i = 0; i < sections; ++i) sum += weights.emplace_back(d.Between(1.0, 2.0));
  double left = pile;
  for (int i = 0; i < sections; ++i) {
    const double length =
        i + 1 == sections ? Round(left, 0.01) : Round(pile * weights[i] / sum, 0.1);
    g.lengths.push_back(length);
    g.kinds.push_back(d.Upto(kSectionCircular, kSectionUserDefined));
    left -= length;
  }
  switch (d.Upto(0, 2)) {
    case 0: g.water = 0.0; break;  // at the ground
    case 1: {                      // on a boundary
      const int k = d.Upto(1, n);
      for (int j = 0; j < k; ++j) g.water += g.layers[static_cast<std::size_t>(j)];
      break;
    }
    default: {  // inside a band
      const int k = d.Upto(0, n - 1);
      double top = 0.0;
      for (int j = 0; j < k; ++j) top += g.layers[static_cast<std::size_t>(j)];
      g.water = Round(top + g.layers[static_cast<std::size_t>(k)] * d.Between(0.2, 0.8), 0.01);
      break;
    }
  }
  g.cpt = d.Upto(0, 3) == 0;
  g.unitSystem = d.Upto(0, 1) == 0 ? kUnitsSI : kUnitsEnglish;
  return g;
}

void SetDimensions(PileSection& sec, Draw& d) {
  switch (sec.Kind) {
    case kSectionPipe:
      sec.Dimensions(1) = Round(d.Between(0.3, 2.5), 0.001);
      sec.Dimensions(2) = Round(sec.Dimensions(1) * d.Between(0.8, 0.97), 0.001);
      break;
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      sec.Dimensions(1) = Round(d.Between(0.2, 0.5), 0.001);
      sec.Dimensions(2) = Round(d.Between(0.2, 0.6), 0.001);
      sec.Dimensions(3) = Round(d.Between(0.01, 0.03), 0.001);
      sec.Dimensions(4) = Round(d.Between(0.01, 0.04), 0.001);
      break;
    case kSectionRectangular:
      sec.Dimensions(1) = Round(d.Between(0.3, 1.5), 0.001);
      sec.Dimensions(2) = Round(d.Between(0.3, 1.5), 0.001);
      break;
    case kSectionUserDefined:
      sec.Dimensions(1) = Round(d.Between(0.3, 1.5), 0.001);
      sec.Dimensions(2) = d.Between(0.001, 0.5);
      break;
    default: sec.Dimensions(1) = Round(d.Between(0.3, 2.5), 0.001); break;
  }
}

std::unique_ptr<ModelStore> StoreOf(const Generated& g, std::uint64_t seed) {
  auto store = SixCaseProject(kUnitsSI);
  store->Options.UnitSystem = g.unitSystem;
  store->LoadCases.Count = 1;
  SetProfileLayers(*store, g.layers, g.water,
                   [&](int k) { return g.names[static_cast<std::size_t>(k - 1)]; });
  Draw d(seed ^ 0x5EC710115ull);
  const PileSection base = store->Sections(1);
  store->Sections.Count = static_cast<int>(g.kinds.size());
  for (int i = 1; i <= store->Sections.Count; ++i) {
    PileSection& sec = store->Sections(i);
    sec = base;
    sec.Kind = g.kinds[static_cast<std::size_t>(i - 1)];
    sec.Length = g.lengths[static_cast<std::size_t>(i - 1)];
    SetDimensions(sec, d);
  }
  if (g.cpt) AddHarbourSounding(*store);
  return store;
}

std::string Describe(const Generated& g) {
  std::string s = std::to_string(g.layers.size()) + " layers (";
  for (double t : g.layers) s += FormatTrimmed(static_cast<float>(t), "(F8.2)") + " ";
  s += "), sections";
  for (std::size_t i = 0; i < g.kinds.size(); ++i)
    s += " " + std::to_string(g.kinds[i]) + ":" +
         FormatTrimmed(static_cast<float>(g.lengths[i]), "(F8.2)");
  s += ", water " + FormatTrimmed(static_cast<float>(g.water), "(F8.2)") + (g.cpt ? ", CPT" : "") +
       (g.unitSystem == kUnitsSI ? ", SI" : ", English");
  return s;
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
TEST_P(GroundProfileGeneratedTest, KeepsWhatThePromiseNames) {
  const ModelViewDisplayOptions options;
  for (int k = 0; k < kSeedsPerShard; ++k) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam() * kSeedsPerShard + k + 1);
    const Generated g = Generate(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + Describe(g));
    const auto store = StoreOf(g, seed);
    const UnitTable units = UnitsOf(g.unitSystem);
    const Promised promised = PromisedTexts(*store, units);
    const auto failures = [] {
      return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    const int before = failures();
    // One failing size of a profile is enough to tell its fault.
    for (const ProfileTarget& target : NamedTargets()) {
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
        if (!roomy) demand.dimensionsSpared.insert(i);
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
      ExpectNamesHeld(picture.list, picture.height, *store, 1.0, kNameFloorLines);
      ExpectLeadersClearOfNumbers(picture.list, picture.width, picture.height);
      ExpectLoadsReadAlone(picture.list, picture.width, picture.height);
      if (failures() > before)
        SaveProfilePicture(picture, "seed" + std::to_string(seed) + "_" + target.name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GroundProfileGeneratedTest, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace quelmar::testing
