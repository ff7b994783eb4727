#pragma once
// What the ground profile promises to keep on the screen and the checks
// that hold a picture to it: the texts promised (each section's lines and
// length, each layer's number and thickness), what a picture holds of them,
// what it must hold, and the checks of where the texts stand.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "chart_text_check.h"
#include "ground_profile_pictures.h"
#include "kit/base/number_text.h"
#include "model/section_properties.h"
#include "views/core/ground_profile_texts.h"
#include "views/ground_profile.h"

namespace quelmar::testing {

// The texts the profile promises: the lines of each section's text, each
// section's length, each layer's number and the thickness of each layer
// above the toe (the part above the toe for the layer that holds it).
struct Promised {
  std::vector<std::string> sectionLines, lengths, thicknesses;
  std::vector<int> lineSection;  // the section (from 1) of each of sectionLines
  std::vector<double> thicknessMetres;
  std::vector<int> layers;
};

inline Promised PromisedTexts(const ModelStore& s, const UnitTable& u) {
  Promised p;
  const std::string unit = " " + KitUnitLabel(u.LengthLabel);
  double pile = 0.0;
  for (int i = 1; i <= s.Sections.Count; ++i) {
    std::string text = PileSectionText(s.Sections(i), u);
    for (std::size_t from = 0;;) {
      const std::size_t at = text.find(kTextLineBreak, from);
      p.sectionLines.push_back(text.substr(from, at == std::string::npos ? at : at - from));
      p.lineSection.push_back(i);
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

inline Held HeldTexts(const DisplayList& list) {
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
  // The sections (from 1) whose lines and length may be missing: those
  // too short on the picture to hold them.
  std::set<int> sectionsSpared;
  // The sections (from 1) whose length (not their lines) may be missing.
  std::set<int> lengthsSpared;
  // The sections (from 1) whose lines (not their length) may be missing.
  std::set<int> dimensionsSpared;
};

inline void ExpectPromisedHeld(const Promised& p, const Held& held, const Held* page,
                               const char* where, const Demand& demand) {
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
  for (std::size_t k = 0; k < p.sectionLines.size(); ++k) {
    const std::string& line = p.sectionLines[k];
    if (demand.sectionsSpared.count(p.lineSection[k]) ||
        demand.dimensionsSpared.count(p.lineSection[k]))
      continue;
    if (demand.sections && (demand.kinds || line.rfind("Section: ", 0) != 0) && !has(line)) {
      missingLines += " \"" + line + "\"";
      ++linesMissing;
    }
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
  const auto shared = [&](const std::string& t) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < p.lengths.size(); ++i)
      if (p.lengths[i] == t && !demand.sectionsSpared.count(static_cast<int>(i + 1))) ++n;
    return n;
  };
  for (std::size_t i = 0; i < p.lengths.size(); ++i) {
    const std::string& length = p.lengths[i];
    if (demand.sectionsSpared.count(static_cast<int>(i + 1)) ||
        demand.lengthsSpared.count(static_cast<int>(i + 1)))
      continue;
    if (demand.sections && (!has(length) || written(length) < shared(length)))
      missing += " \"" + length + "\"";
  }
  for (int k : p.layers)
    if (!held.layers.count(k)) missing += " layer " + std::to_string(k);
  for (std::size_t k = 0; k < p.thicknesses.size(); ++k) {
    const std::string& t = p.thicknesses[k];
    if (p.thicknessMetres[k] >= demand.thickness && onPage(t) && !has(t))
      missing += " thickness " + t;
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << missing;
}

// The layers' bands as drawn, from the top: the fills (solid rectangles
// from the column's left edge), their height in pixels and their top and
// bottom in the picture's fractions (up from its foot).
struct BandFill {
  double pixels = 0.0, top = 0.0, bottom = 0.0;
};
inline std::vector<BandFill> BandFills(const DisplayList& list, int height) {
  std::vector<BandFill> bands;
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kRectangle || item.style.fillStyle != 4 || item.user.size() < 2 ||
        std::fabs(item.user[0].x - (-42.5)) > 1e-3)
      continue;
    double lo = 1.0, hi = 0.0;
    for (const GrPoint& d : item.device) lo = std::min(lo, d.y), hi = std::max(hi, d.y);
    bands.push_back({(hi - lo) * height, hi, lo});
  }
  return bands;
}

// No layer's band drawn lower than a few pixels.
inline void ExpectBandsVisible(const DisplayList& list, int height, int layers) {
  const std::vector<BandFill> bands = BandFills(list, height);
  for (std::size_t k = 0; k < bands.size(); ++k)
    EXPECT_GE(bands[k].pixels, kProfileBandFloorPixels - 1e-6) << "band " << k + 1 << " too thin";
  EXPECT_EQ(bands.size(), static_cast<std::size_t>(layers));
}

// The overlay's curve drawn whole but where the toe's level stands on it:
// no section text's room cut out of it.
inline void ExpectOverlayWhole(const DisplayList& list, int profileColour) {
  int pieces = 0;
  for (const GrPrimitive& item : list.items)
    if (item.kind == GrKind::kPolyline && item.style.rgb == profileColour && item.user.size() > 2)
      ++pieces;
  EXPECT_LE(pieces, 2) << "the qc curve is cut into " << pieces << " pieces";
}

// A text that is a number: digits with a sign and a point, and a unit.
inline bool IsNumber(const std::string& t) {
  std::size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (t[i] == '-') ++i;
  const std::size_t digits = t.find_first_not_of("0123456789.", i);
  if (digits == i) return false;
  if (digits == std::string::npos) return true;
  const std::string unit = t.substr(digits);
  return unit == " m" || unit == " ft" || unit == " in";
}

inline bool HasLetter(const std::string& t) {
  return std::any_of(t.begin(), t.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// A layer's thickness on its dimension line is written at the size of the
// others of its kind (the standard size, the small size for a layer of a
// display unit or less; the toe's layer in the size of the layer above),
// made no smaller than kNumberLeastScale of that: a number much smaller than
// its neighbours is misread or not read. The standard size is the ruler's
// title's.
inline void ExpectThicknessesAtTheirSize(const DisplayList& list, int height, const Promised& p,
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
inline void ExpectNoNameReadWithANumber(const DisplayList& list, int width, int height) {
  DisplayList bare;
  for (const GrPrimitive& p : list.items)
    if (p.kind != GrKind::kText) bare.items.push_back(p);
  const QImage ground = RenderDisplayList(bare, width, height);
  std::vector<const GrPrimitive*> flat;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && p.angleDegrees == 0.0 && !p.device.empty()) flat.push_back(&p);
  // Each text measured once: the pairs are many.
  std::vector<MeasuredText> measured;
  for (const GrPrimitive* p : flat) measured.push_back(MeasureText(*p, width, height));
  const auto measuredOf = [&](const GrPrimitive* p) -> const MeasuredText& {
    return measured[static_cast<std::size_t>(std::find(flat.begin(), flat.end(), p) -
                                             flat.begin())];
  };
  for (const GrPrimitive* name : flat) {
    // The overlay's axis title reads with its own axis's numbers.
    if (!HasLetter(name->text) || IsNumber(name->text) ||
        name->text.rfind("Cone tip resistance", 0) == 0)
      continue;
    const MeasuredText& a = measuredOf(name);
    for (const GrPrimitive* number : flat) {
      if (number == name || !IsNumber(number->text)) continue;
      const bool sameLine = number->style.rgb == name->style.rgb &&
                            std::fabs(number->font.cellHeight - name->font.cellHeight) < 1e-9 &&
                            std::fabs(number->device[0].y - name->device[0].y) * height < 0.5;
      if (sameLine) continue;
      const MeasuredText& b = measuredOf(number);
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
inline void ExpectTextsOffLines(const DisplayList& list, int width, int height,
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
// pixel (a point on the page); `lines` the floor lines a band without the
// water needs (more than four where a long name takes three lines).
// With `crowded` (many layers under a CPT's curve): a band in which the
// toe's level is written may keep only its number, as the level, at the
// standard size, can leave a name no room in its band; and a band with the
// water's line needs a floor line more (the line, its symbol and the
// texts beside them leave the name's lines less room).
inline void ExpectNamesHeld(const DisplayList& list, int height, const ModelStore& s,
                            double device = 1.0, double lines = 4.0, bool crowded = false) {
  std::vector<double> pixels, tops, bottoms;
  for (const BandFill& band : BandFills(list, height)) {
    pixels.push_back(band.pixels);
    tops.push_back(band.top);
    bottoms.push_back(band.bottom);
  }
  // The toe's level: a number in blue.
  std::vector<double> toeLevels;
  for (const GrPrimitive& item : list.items)
    if (crowded && item.kind == GrKind::kText && item.style.rgb == KitRgb(0, 0, 255) &&
        IsNumber(item.text) && !item.device.empty())
      toeLevels.push_back(item.device[0].y);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(s.Layers.Count));
  const std::string flowing = HeldTexts(list).flowing;
  const double water = s.Site.WaterTableDepth;
  double top = 0.0;
  for (int k = 1; k <= s.Layers.Count; ++k) {
    const double bottom = top + s.Layers(k).Thickness;
    const bool watered = water > top && water <= bottom;
    const double needed =
        (watered ? lines + (crowded ? 2.0 : 1.0) : lines) * kProfileTextFloorPixels * device;
    const std::string name = "Name: " + s.MaterialSets(k).Name.Trimmed() + " ";
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const bool toeHere = std::any_of(toeLevels.begin(), toeLevels.end(),
                                     [&](double y) { return y >= bottoms[i] && y <= tops[i]; });
    if (pixels[i] >= needed && !toeHere)
      EXPECT_NE(flowing.find(name), std::string::npos)
          << "layer " << k << " lost its name in a band of "
          << pixels[static_cast<std::size_t>(k - 1)] << " px" << (watered ? " with the water" : "");
    top = bottom;
  }
}

// No leader ends within a blank of a layer number beside the column: one
// that touches its number reads as its sign ("-11"), beside a ruler of
// negative elevations. A leader is a dark grey line from the column's right
// edge, and the line that carries it on rightwards to a number of a second
// column.
inline void ExpectLeadersClearOfNumbers(const DisplayList& list, int width, int height) {
  std::vector<MeasuredText> numbers;
  for (const GrPrimitive& item : list.items)
    if (item.kind == GrKind::kText && item.style.rgb == KitRgb(0, 0, 0) && IsNumber(item.text))
      numbers.push_back(MeasureText(item, width, height));
  for (const GrPrimitive& item : list.items) {
    if (item.kind != GrKind::kPolyline || item.style.rgb != KitRgb(60, 60, 60) ||
        item.user.size() != 2 || item.user[0].x < 45.0 - 1e-3 || !(item.user[1].x > item.user[0].x))
      continue;
    const double x = item.device[1].x * width, y = (1.0 - item.device[1].y) * height;
    for (const MeasuredText& n : numbers)
      if (!n.ink.Empty())
        EXPECT_GE(DistanceToBox(BoxOfInk(n.ink), x, y), n.blank)
            << "a leader ends " << DistanceToBox(BoxOfInk(n.ink), x, y) << " px from \"" << n.text
            << "\"";
  }
}

// A section's text gives way from its end: its kind's name first, then
// its last dimensions in turn. So a dimension kept has every dimension
// before it kept too (its name and its value, on one line or two), and a
// kind's name kept has every dimension of its section kept.
inline void ExpectSectionLinesGiveWayInOrder(const Promised& p, const Held& held) {
  const auto written = [&](const std::string& t) {
    for (const std::string& text : held.texts)
      if (text == t || text.rfind(t + " ", 0) == 0 ||
          (text.size() > t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0 &&
           text[text.size() - t.size() - 1] == ' '))
        return true;
    return held.flowing.find(t + " ") != std::string::npos;
  };
  const auto has = [&](const std::string& line) {
    const std::size_t colon = line.find(": ");
    return written(line) || (colon != std::string::npos && written(line.substr(0, colon + 1)) &&
                             written(line.substr(colon + 2)));
  };
  for (std::size_t k = 0; k < p.sectionLines.size(); ++k) {
    // A line kept whole and of one section only is that section's for
    // sure; its name and value apart may be another section's pieces.
    if (!written(p.sectionLines[k]) ||
        std::count(p.sectionLines.begin(), p.sectionLines.end(), p.sectionLines[k]) > 1)
      continue;
    const bool kind = p.sectionLines[k].rfind("Section: ", 0) == 0;
    for (std::size_t j = 0; j < p.sectionLines.size(); ++j)
      if (p.lineSection[j] == p.lineSection[k] && (kind ? j != k : j < k) &&
          p.sectionLines[j].rfind("Section: ", 0) != 0)
        EXPECT_TRUE(has(p.sectionLines[j]))
            << "section " << p.lineSection[k] << " keeps \"" << p.sectionLines[k] << "\" but not \""
            << p.sectionLines[j] << "\"";
  }
}

// Where the column beside cannot hold every thickness, those of the lowest
// layers give way: a thickness left out has none of a layer below it
// written beside the column (a value written there that no layer above the
// one left out has).
inline void ExpectLowestThicknessesGiveWay(const DisplayList& list, const Promised& p) {
  std::vector<std::string> beside;
  for (const GrPrimitive& item : list.items)
    if (item.kind == GrKind::kText && item.style.rgb == KitRgb(131, 0, 0) && !item.user.empty() &&
        item.user[0].x > 45.0)
      beside.push_back(item.text);
  const Held held = HeldTexts(list);
  for (std::size_t k = 0; k < p.thicknesses.size(); ++k) {
    if (held.texts.count(p.thicknesses[k])) continue;
    for (const std::string& v : beside)
      EXPECT_NE(std::find(p.thicknesses.begin(), p.thicknesses.begin() + static_cast<long>(k), v),
                p.thicknesses.begin() + static_cast<long>(k))
          << "the thickness of layer " << k + 1 << " (" << p.thicknesses[k]
          << ") is left out, that of a layer below it (" << v << ") kept beside the column";
  }
}

// No number stands on a pile-head load's line close enough after it to be
// read as its value ("Bending Moment = 50.00 kN.m 2").
inline void ExpectLoadsReadAlone(const DisplayList& list, int width, int height) {
  DisplayList loads;
  for (const GrPrimitive& p : list.items) {
    const bool load = p.kind == GrKind::kText && p.style.rgb == KitRgb(60, 60, 60) &&
                      p.angleDegrees == 0.0 && HasLetter(p.text) && !p.user.empty() &&
                      p.user[0].y > 0.0;
    if (p.kind != GrKind::kText || load || IsNumber(p.text)) loads.items.push_back(p);
  }
  ExpectNoNameReadWithANumber(loads, width, height);
}

}  // namespace quelmar::testing
