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
};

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
      {"the water inside a 3.8 m band of a 56 m profile, a 1.5 m band among thicker ones",
       {1.0, 1.5, 3.8, 2.5, 3.0, 1.5, 8.0, 12.0, 18.0, 4.7},
       {kSectionPipe},
       {50.0},
       4.5},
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
        sec.Dimensions(1) = 0.4, sec.Dimensions(2) = 0.45, sec.Dimensions(3) = 0.02,
        sec.Dimensions(4) = 0.03;
        break;
      case kSectionRectangular: sec.Dimensions(1) = 0.8, sec.Dimensions(2) = 0.6; break;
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

// The texts the profile promises: the lines of each section's text, each
// section's length, each layer's number and the thickness of each layer
// above the toe (the part above the toe for the layer that holds it).
struct Promised {
  std::vector<std::string> sectionLines, lengths, thicknesses;
  std::vector<double> thicknessMetres;
  std::vector<int> layers;
};

Promised PromisedTexts(const ModelStore& s, const UnitTable& u) {
  Promised p;
  const std::string unit = " " + KitUnitLabel(u.LengthLabel);
  double pile = 0.0;
  for (int i = 1; i <= s.Sections.Count; ++i) {
    std::string text = PileSectionText(s.Sections(i), u);
    for (std::size_t from = 0;;) {
      const std::size_t at = text.find(kTextLineBreak, from);
      p.sectionLines.push_back(text.substr(from, at == std::string::npos ? at : at - from));
      if (at == std::string::npos) break;
      from = at + 1;
    }
    const float length =
        static_cast<float>(s.Sections(i).Length) * static_cast<float>(u.LengthToDisplay);
    p.lengths.push_back(FormatTrimmed(length, "(F6.2)") + unit);
    pile += s.Sections(i).Length;
  }
  double above = 0.0;
  for (int k = 1; k <= s.Layers.Count; ++k) {
    p.layers.push_back(k);
    const double t = s.Layers(k).Thickness;
    const double part = above + t <= pile ? t : pile - above;
    if (above <= pile) {
      p.thicknesses.push_back(
          FormatTrimmed(static_cast<float>(part * u.LengthToDisplay), "(F15.2)"));
      p.thicknessMetres.push_back(part);
    }
    above += t;
  }
  return p;
}

// What a picture holds of the promised texts.
struct Held {
  std::set<std::string> texts;
  std::string flowing;  // every text in drawing order, a blank between

  std::set<int> layers;  // numbers written, as "Layer No n #" or beside a thin band
};

Held HeldTexts(const DisplayList& list) {
  Held h;
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kText) continue;
    h.texts.insert(item.text);
    h.flowing += item.text + " ";
    if (item.style.rgb != KitRgb(0, 0, 0)) continue;
    // "Layer No  n #" on one line or two, "n #" alone, or the bare number
    // beside the column.
    std::string t = item.text;
    if (t.rfind("Layer No", 0) == 0) t = t.substr(8);
    t.erase(0, t.find_first_not_of(' '));
    if (t.size() > 2 && t.compare(t.size() - 2, 2, " #") == 0) t.resize(t.size() - 2);
    if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos)
      h.layers.insert(std::atoi(t.c_str()));
  }
  return h;
}

// What a picture must hold of the promised texts.
struct Demand {
  bool sections = true;  // every section's lines and length
  bool wrapped = false;  // a section's line may be broken into lines of its own
  // A layer at least this thick (m) keeps the thickness the page writes.
  double thickness = std::numeric_limits<double>::infinity();
  bool kinds = true;  // each section's kind's name ("Section: ..."), which goes first
  // How many of the sections' lines (not their lengths) may be missing.
  std::size_t linesSpared = 0;
};

void ExpectPromisedHeld(const Promised& p, const Held& held, const Held* page, const char* where,
                        const Demand& demand) {
  SCOPED_TRACE(where);
  // A text written whole, alone or beside another on its line.
  const auto has = [&](const std::string& t) {
    for (const std::string& text : held.texts)
      if (text == t || text.rfind(t + " ", 0) == 0 ||
          (text.size() > t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0 &&
           text[text.size() - t.size() - 1] == ' '))
        return true;
    return demand.wrapped && held.flowing.find(t + " ") != std::string::npos;
  };
  const auto onPage = [&](const std::string& t) { return page == nullptr || page->texts.count(t); };
  // Every section's dimensions and length, whatever the page does; every
  // layer's number; a thickness the page writes the screen writes too.
  std::string missing, missingLines;
  std::size_t linesMissing = 0;
  for (const std::string& line : p.sectionLines)
    if (demand.sections && (demand.kinds || line.rfind("Section: ", 0) != 0) && !has(line)) {
      missingLines += " \"" + line + "\"";
      ++linesMissing;
    }
  if (linesMissing > demand.linesSpared) missing += missingLines;
  // A length two sections share is written for each, whole or as its
  // number over its unit.
  const auto written = [&](const std::string& t) {
    std::size_t n = 0;
    for (std::size_t at = held.flowing.find(t + " "); at != std::string::npos;
         at = held.flowing.find(t + " ", at + 1))
      if (at == 0 || held.flowing[at - 1] == ' ') ++n;
    return n;
  };
  for (const std::string& length : p.lengths)
    if (demand.sections &&
        (!has(length) || written(length) < static_cast<std::size_t>(std::count(
                                               p.lengths.begin(), p.lengths.end(), length))))
      missing += " \"" + length + "\"";
  for (int k : p.layers)
    if (!held.layers.count(k)) missing += " layer " + std::to_string(k);
  for (std::size_t k = 0; k < p.thicknesses.size(); ++k) {
    const std::string& t = p.thicknesses[k];
    if (p.thicknessMetres[k] >= demand.thickness && onPage(t) && !has(t))
      missing += " thickness " + t;
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << missing;
}

// No layer's band drawn lower than a few pixels: the fills of the bands
// (solid rectangles from the column's left edge) in pixels.
void ExpectBandsVisible(const DisplayList& list, int height, int layers) {
  int bands = 0;
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kRectangle || item.style.fillStyle != 4 || item.user.size() < 2)
      continue;
    if (std::fabs(item.user[0].x - (-42.5)) > 1e-3) continue;
    ++bands;
    double lo = 1.0, hi = 0.0;
    for (const GrPoint& d : item.device) lo = std::min(lo, d.y), hi = std::max(hi, d.y);
    EXPECT_GE((hi - lo) * height, kProfileBandFloorPixels - 1e-6)
        << "band " << bands << " too thin";
  }
  EXPECT_EQ(bands, layers);
}

// The overlay's curve drawn whole but where the toe's level stands on it:
// no section text's room cut out of it.
void ExpectOverlayWhole(const DisplayList& list, int profileColour) {
  int pieces = 0;
  for (const GrPrimitive& item : list.items)
    if (item.kind == GrKind::kPolyline && item.style.rgb == profileColour && item.user.size() > 2)
      ++pieces;
  EXPECT_LE(pieces, 2) << "the qc curve is cut into " << pieces << " pieces";
}

// A text that is a number: digits with a sign and a point, and a unit.
bool IsNumber(const std::string& t) {
  std::size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (t[i] == '-') ++i;
  const std::size_t digits = t.find_first_not_of("0123456789.", i);
  if (digits == i) return false;
  if (digits == std::string::npos) return true;
  const std::string unit = t.substr(digits);
  return unit == " m" || unit == " ft" || unit == " in";
}

bool HasLetter(const std::string& t) {
  return std::any_of(t.begin(), t.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// A layer's thickness on its dimension line is written at the size of the
// others of its kind (the standard size, the small size for a layer of a
// display unit or less; the toe's layer in the size of the layer above),
// made no smaller than kNumberLeastScale of that: a number much smaller than
// its neighbours is misread or not read. The standard size is the ruler's
// title's.
void ExpectThicknessesAtTheirSize(const DisplayList& list, int height, const Promised& p,
                                  const UnitTable& u) {
  double standard = 0.0;
  for (const GrPrimitive& item : list.items)
    if (item.kind == GrKind::kText && item.text.rfind("Elevation (", 0) == 0)
      standard = item.font.cellHeight * height;
  ASSERT_GT(standard, 0.0);
  const double small = standard * kProfileSmallTextHeight / kProfileTextHeight;
  std::vector<double> design;
  for (std::size_t k = 0; k < p.thicknessMetres.size(); ++k) {
    const bool last = k + 1 == p.thicknessMetres.size() && k > 0;
    const double t = (last ? p.thicknessMetres[k - 1] : p.thicknessMetres[k]) * u.LengthToDisplay;
    design.push_back(static_cast<float>(t) > 1.0f ? standard : small);
  }
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kText || item.style.rgb != KitRgb(131, 0, 0) || item.user.empty() ||
        item.user[0].x > 45.0)
      continue;  // beside the column the thicknesses of thin bands stand smaller
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < p.thicknesses.size(); ++k)
      if (p.thicknesses[k] == item.text)
        least = std::min(least, std::max(kNumberLeastScale * design[k], kProfileTextFloorPixels));
    if (!std::isfinite(least)) continue;
    EXPECT_GE(item.font.cellHeight * height, least - 1e-6)
        << "thickness \"" << item.text << "\" of " << item.font.cellHeight * height << " px";
  }
}

// No name read with another thing's number. A reader takes a number that
// stands on a name's line to its right as the name's value ("Circular
// Section 2.00"). So a flat text with letters and a flat number not of its
// own line (another colour, font or level: the runs of one line of a block,
// a label and its value at a tab stop, share all three) never share a text
// line, their inks meeting in some row, unless four digits' width of clear
// paper parts them or something is drawn between them (a line down the
// gap, as the band's edge or a dimension line).
void ExpectNoNameReadWithANumber(const DisplayList& list, int width, int height) {
  DisplayList bare;
  for (const GrPrimitive& p : list.items)
    if (p.kind != GrKind::kText) bare.items.push_back(p);
  const QImage ground = RenderDisplayList(bare, width, height);
  std::vector<const GrPrimitive*> flat;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && p.angleDegrees == 0.0 && !p.device.empty()) flat.push_back(&p);
  for (const GrPrimitive* name : flat) {
    // The overlay's axis title reads with its own axis's numbers.
    if (!HasLetter(name->text) || IsNumber(name->text) ||
        name->text.rfind("Cone tip resistance", 0) == 0)
      continue;
    const MeasuredText a = MeasureText(*name, width, height);
    for (const GrPrimitive* number : flat) {
      if (number == name || !IsNumber(number->text)) continue;
      const bool sameLine = number->style.rgb == name->style.rgb &&
                            std::fabs(number->font.cellHeight - name->font.cellHeight) < 1e-9 &&
                            std::fabs(number->device[0].y - name->device[0].y) * height < 0.5;
      if (sameLine) continue;
      const MeasuredText b = MeasureText(*number, width, height);
      if (a.ink.Empty() || b.ink.Empty() || b.ink.x1 <= a.ink.x2) continue;
      const int y1 = std::max(a.ink.y1, b.ink.y1), y2 = std::min(a.ink.y2, b.ink.y2);
      if (y1 > y2) continue;
      // Four digits: a digit is two blanks wide.
      const double apart = 8.0 * std::max(a.blank, b.blank);
      if (b.ink.x1 - a.ink.x2 - 1 >= apart) continue;
      const QRgb paper = ground.pixel(std::min(width - 1, a.ink.x2 + 1), (y1 + y2) / 2);
      const auto differs = [&](QRgb c) {
        return std::abs(qRed(c) - qRed(paper)) > 48 || std::abs(qGreen(c) - qGreen(paper)) > 48 ||
               std::abs(qBlue(c) - qBlue(paper)) > 48;
      };
      bool between = false;
      for (int x = a.ink.x2 + 1; x < b.ink.x1 && !between; ++x) {
        bool column = true;
        for (int y = y1; y <= y2 && column; ++y)
          if (!differs(ground.pixel(x, y))) column = false;
        between = column;
      }
      EXPECT_TRUE(between) << "\"" << name->text << "\" is read with \"" << number->text << "\" ("
                           << b.ink.x1 - a.ink.x2 - 1 << " px apart)";
    }
  }
}

// No text on a line: two clear pixels between a text's ink and anything
// drawn (a line, the edge of a fill), so that the text stands off it.
void ExpectTextsOffLines(const DisplayList& list, int width, int height,
                         const std::function<bool(const GrPrimitive&)>& chosen) {
  DisplayList bare;
  for (const GrPrimitive& p : list.items)
    if (p.kind != GrKind::kText) bare.items.push_back(p);
  const QImage ground = RenderDisplayList(bare, width, height);
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.device.empty() || !chosen(p)) continue;
    const InkBox b = TextInk(p, width, height);
    if (b.Empty()) continue;
    const int x1 = std::max(0, b.x1 - 2), x2 = std::min(width - 1, b.x2 + 2);
    const int y1 = std::max(0, b.y1 - 2), y2 = std::min(height - 1, b.y2 + 2);
    const QRgb first = ground.pixel(b.x1, (b.y1 + b.y2) / 2);
    int crossed = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const QRgb c = ground.pixel(x, y);
        if (std::abs(qRed(c) - qRed(first)) > 48 || std::abs(qGreen(c) - qGreen(first)) > 48 ||
            std::abs(qBlue(c) - qBlue(first)) > 48)
          ++crossed;
      }
    EXPECT_EQ(crossed, 0) << "\"" << p.text << "\" stands on a line";
  }
}

// Every layer's name where its band could hold it at the legible floor on
// two lines (a long name on a narrow window) with the clearances above and
// below them: four lines of it high, or five where the water's line runs
// through the band or along its bottom (its symbol stands in the band above
// the line).
// A name may be broken over lines, or written smaller, but never given up
// while there is that room. `device` is the picture's pixels to a device
// pixel (a point on the page).
void ExpectNamesHeld(const DisplayList& list, int height, const ModelStore& s,
                     double device = 1.0) {
  std::vector<double> pixels;
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kRectangle || item.style.fillStyle != 4 || item.user.size() < 2 ||
        std::fabs(item.user[0].x - (-42.5)) > 1e-3)
      continue;
    double lo = 1.0, hi = 0.0;
    for (const GrPoint& d : item.device) lo = std::min(lo, d.y), hi = std::max(hi, d.y);
    pixels.push_back((hi - lo) * height);
  }
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(s.Layers.Count));
  const std::string flowing = HeldTexts(list).flowing;
  const double water = s.Site.WaterTableDepth;
  double top = 0.0;
  for (int k = 1; k <= s.Layers.Count; ++k) {
    const double bottom = top + s.Layers(k).Thickness;
    const bool watered = water > top && water <= bottom;
    const double needed = (watered ? 5.0 : 4.0) * kProfileTextFloorPixels * device;
    const std::string name = "Name: " + s.MaterialSets(k).Name.Trimmed() + " ";
    if (pixels[static_cast<std::size_t>(k - 1)] >= needed)
      EXPECT_NE(flowing.find(name), std::string::npos)
          << "layer " << k << " lost its name in a band of "
          << pixels[static_cast<std::size_t>(k - 1)] << " px" << (watered ? " with the water" : "");
    top = bottom;
  }
}

// No leader ends within a blank of a layer number beside the column: one
// that touches its number reads as its sign ("-11"), beside a ruler of
// negative elevations. A leader is a dark grey line from the column's right
// edge.
void ExpectLeadersClearOfNumbers(const DisplayList& list, int width, int height) {
  std::vector<MeasuredText> numbers;
  for (const GrPrimitive& item : list.items)
    if (item.kind == GrKind::kText && item.style.rgb == KitRgb(0, 0, 0) && IsNumber(item.text))
      numbers.push_back(MeasureText(item, width, height));
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kPolyline || item.style.rgb != KitRgb(60, 60, 60) ||
        item.user.size() != 2 || std::fabs(item.user[0].x - 45.0) > 1e-3 ||
        !(item.user[1].x > item.user[0].x))
      continue;
    const double x = item.device[1].x * width, y = (1.0 - item.device[1].y) * height;
    for (const MeasuredText& n : numbers)
      if (!n.ink.Empty())
        EXPECT_GE(DistanceToBox(BoxOfInk(n.ink), x, y), n.blank)
            << "a leader ends " << DistanceToBox(BoxOfInk(n.ink), x, y) << " px from \"" << n.text
            << "\"";
  }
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
  ExpectPromisedHeld(promised, onPage, nullptr, "page", {true, false, 0.0});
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
    ExpectPromisedHeld(promised, HeldTexts(picture.list), &onPage, target.name, demand);
    ExpectNoNameReadWithANumber(picture.list, picture.width, picture.height);
    // The pile-head loads off the ground's and the water's lines.
    ExpectTextsOffLines(picture.list, picture.width, picture.height, [](const GrPrimitive& p) {
      return p.style.rgb == KitRgb(60, 60, 60) && p.angleDegrees == 0.0 && HasLetter(p.text) &&
             !p.user.empty() && p.user[0].y > 0.0;
    });
    // On the pane at 1366 x 768 and maximised: a band that the water line
    // runs through keeps its layer's name, moved off the line, where the
    // band is high enough to hold it.
    if (target.width >= 1000 && waterBand > 0)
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

}  // namespace
}  // namespace quelmar::testing
