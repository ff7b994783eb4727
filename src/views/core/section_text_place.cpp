// Where a section's text goes inside its section: whole between the lines
// that cross it, its lines flowing over them, or on a ground of paper; near
// the standard size first, then smaller, then with fewer dimensions. The
// search for a clear place is made against the room already taken beside
// the section (RoomBeside), so that a place costs what stands near it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "views/core/ground_profile_layout.h"
#include "views/core/ground_profile_texts.h"
#include "views/core/measured_texts.h"
#include "views/core/room_beside.h"

namespace quelmar {

namespace {

// Whether every piece of a broken line that ends in a dimension's name
// ("Outer Diameter:") has its value on the next line, one pitch below: a
// value stepped over a layer line would leave the name to be read with
// whatever stands beside it, a layer's thickness say.
bool ValuesUnderTheirNames(const TextLines& runs, const std::vector<double>& lineTops,
                           double pitch) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::string text = LineText(runs[i]);
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos || text[end] != ':') continue;
    if (i + 1 >= runs.size() || i + 1 >= lineTops.size() ||
        std::fabs(lineTops[i] - pitch - lineTops[i + 1]) > 1e-9 * (1.0 + std::fabs(pitch)))
      return false;
  }
  return true;
}

// Each line broken after its name ("Web Thk:" over "0.020 m").
std::vector<std::string> NamesAboveValues(const std::vector<std::string>& lines) {
  std::vector<std::string> broken;
  for (const std::string& line : lines) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos || colon + 2 >= line.size()) {
      broken.push_back(line);
      continue;
    }
    broken.push_back(line.substr(0, colon + 1));
    broken.push_back(line.substr(colon + 2));
  }
  return broken;
}

// Whether no broken line parts a value from its unit ("0.020" over "m"):
// the unit alone would be read with whatever stands beside it.
bool UnitsBesideTheirValues(const TextLines& runs) {
  for (std::size_t i = 1; i < runs.size(); ++i) {
    const std::string before = LineText(runs[i - 1]), text = LineText(runs[i]);
    const std::size_t end = before.find_last_not_of(' '), start = text.find_first_not_of(' ');
    if (end != std::string::npos && start != std::string::npos &&
        std::isdigit(static_cast<unsigned char>(before[end])) &&
        std::isalpha(static_cast<unsigned char>(text[start])))
      return false;
  }
  return true;
}

}  // namespace

namespace {

// The lines of a block laid from `start` down, each line a pitch under the
// one before, or lower where a line across the column or another text is
// in the way: the line then starts just below it. A line's text takes
// `cell` from its top (the pitch's leading below it needs no room of its
// own). False when the lines run past `floor`.
// `across` are the texts and curve pieces across the block's width.
bool FlowLines(double start, std::size_t count, double pitch, double cell, double margin,
               const std::vector<double>& crossings, const RoomBeside& room,
               const BoxesAcross& across, double floor, std::vector<double>& tops,
               std::vector<double>& firstTops) {
  tops.clear();
  double top = start;
  for (std::size_t i = 0; i < count; ++i) {
    for (bool moved = true; moved;) {
      moved = false;
      for (double y : crossings)
        if (y < top + margin && y > top - cell - margin) {
          top = y - margin - 0.01 * margin;
          moved = true;
        }
      // Below the last of the others (in their order) that the line meets
      // where it stands.
      if (const GapBox* other = room.LastMeeting(top, top - cell, margin, across)) {
        top = std::min(other->y1, other->y2) - margin - 0.01 * margin;
        moved = true;
      }
    }
    // The lines below the first follow from where it stands: a first line
    // that stood here before gave a block that was not taken.
    if (i == 0) {
      if (std::find(firstTops.begin(), firstTops.end(), top) != firstTops.end()) return false;
      firstTops.push_back(top);
    }
    if (top - cell < floor) return false;
    tops.push_back(top);
    top -= pitch;
  }
  return true;
}

// A try as a key of the tries already made: its kind, its size and its
// block, then the boxes that decide it.
template <class T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}
// A block's try at a set of boxes across it, named by the sweep's key.
struct SweptKey {
  std::size_t block = 0;
  unsigned long long first = 0, second = 0;
  bool operator==(const SweptKey& o) const {
    return block == o.block && first == o.first && second == o.second;
  }
};
struct SweptKeyHash {
  std::size_t operator()(const SweptKey& k) const {
    return static_cast<std::size_t>(k.first ^ (k.second * 0x9E3779B97F4A7C15ull) ^ k.block);
  }
};

std::string BlockKey(char kind, double scale, double extra, const TextLines& runs) {
  std::string key(1, kind);
  Append(key, scale);
  Append(key, extra);
  Append(key, runs.size());
  for (const auto& line : runs) {
    const std::string text = LineText(line);
    Append(key, text.size());
    key += text;
  }
  return key;
}
std::string TryKey(const std::string& block, const std::vector<std::size_t>& boxes,
                   const std::vector<std::size_t>& more = {}) {
  std::string key = block;
  for (const auto* list : {&boxes, &more}) {
    Append(key, list->size());
    for (std::size_t i : *list) Append(key, i);
  }
  return key;
}

}  // namespace

std::vector<std::vector<std::string>> SectionTextVersions(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> versions;
  const auto add = [&](const std::vector<std::string>& v) {
    if (!v.empty() && std::find(versions.begin(), versions.end(), v) == versions.end())
      versions.push_back(v);
  };
  const auto paired = [](const std::vector<std::string>& v) {
    std::vector<std::string> two;
    for (std::size_t i = 0; i < v.size(); i += 2)
      two.push_back(i + 1 < v.size() ? v[i] + "   " + v[i + 1] : v[i]);
    return two;
  };
  if (lines.empty()) return versions;
  const std::vector<std::string> dimensions(lines.begin() + 1, lines.end());
  add(lines);
  std::vector<std::string> two = {lines.front()};
  for (const std::string& line : paired(dimensions)) two.push_back(line);
  add(two);
  // The dimensions say what the section is; its kind's name goes first,
  // and never stands without them.
  add(dimensions);
  add(paired(dimensions));
  for (auto& shorter : Shortened(dimensions)) add(shorter);
  return versions;
}

namespace {
// The words of a text, one blank between them.
std::string SingleBlanks(const std::string& text) {
  std::string out;
  bool blank = true;
  for (char c : text) {
    if (c == ' ' || c == kTextLineBreak || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    out += c;
    blank = false;
  }
  return out;
}
}  // namespace

namespace {
// Whether the written lines keep the lines of `text` from line `first` on.
bool KeepsLinesFrom(const std::string& text, const TextLines& written, std::size_t first) {
  std::string all;
  for (const std::vector<TextRun>& runs : written) all += LineText(runs) + ' ';
  // Between blanks, so that "0.60 m" is not found inside "10.60 m".
  all = ' ' + SingleBlanks(all) + ' ';
  const std::vector<std::string> parts = SplitLines(text);
  for (std::size_t i = first; i < parts.size(); ++i)
    if (all.find(' ' + SingleBlanks(parts[i]) + ' ') == std::string::npos) return false;
  return true;
}
}  // namespace

bool KeepsEveryDimension(const std::string& text, const TextLines& written) {
  return KeepsLinesFrom(text, written, 1);
}

bool KeepsKindAndEveryDimension(const std::string& text, const TextLines& written) {
  return KeepsLinesFrom(text, written, 0);
}

namespace {
// The sizes a try of a section's text may take: near the standard size (no
// smaller than kNumberLeastScale of it, or the floor where that is below
// it), or any.
enum class Sizes { kAll, kNear };
}  // namespace

SectionTextPlace PlaceSectionText(const ProfileTextGauge& target, const ProfileFont& font,
                                  double left, double designRight, double wideRight,
                                  double sectionTop, double sectionBottom, const std::string& text,
                                  const std::vector<double>& lines,
                                  const std::vector<GapBox>& others) {
  SectionTextPlace place;
  // The same lines are measured and wrapped at the same widths place after
  // place.
  const MeasuredTexts g(target);
  // Only what reaches into the section can be in the way of a place in it.
  const RoomBeside room(others, sectionBottom, sectionTop);
  const std::vector<GapBox>& near = room.Boxes();
  // The tries that found no place: a try's outcome depends only on its
  // block, its size and the boxes across its width, so a place moved
  // along x to where it meets the same boxes is not tried again.
  std::unordered_set<std::string> failed;
  // A margin well past rounding for the tests that rule a try out before it
  // is made.
  const double slack = 1e-6 * (std::fabs(sectionTop) + std::fabs(sectionBottom) + 1.0);
  std::unordered_set<SweptKey, SweptKeyHash> sweptFailed;
  // The places the lines of a flowing block were tried at (reused).
  std::vector<double> lineTops, firstTops;
  std::unordered_map<std::string, double> triedUpTo;
  std::unordered_map<std::string, std::size_t> blockIds;
  std::map<std::pair<double, double>, std::vector<double>> clearTopsAt;
  // For each size, where a block may start just right of each of the
  // others, in increasing order.
  std::unordered_map<double, std::vector<double>> besideAt;
  const auto placesBeside = [&](double scale, double blank,
                                double digit) -> const std::vector<double>& {
    auto [at, made] = besideAt.try_emplace(scale);
    if (made) {
      for (const GapBox& other : others)
        at->second.push_back(std::max(other.x1, other.x2) + blank + 0.5 * digit + 0.01 * blank);
      std::sort(at->second.begin(), at->second.end());
    }
    return at->second;
  };
  BoxesAcross across;
  std::vector<std::size_t> aside;
  std::vector<double> tops;
  std::vector<std::pair<double, double>> blocked;
  const double middle = 0.5 * (sectionTop + sectionBottom);
  const std::vector<std::string> parts = SplitLines(text);
  const std::vector<double> crossings = CrossingsWithin(lines, sectionBottom, sectionTop);
  // Lines unbroken before a line is broken; the design's box before the
  // wider one; whole at any size before its lines are parted.
  // A version that keeps every dimension, its lines broken if need be,
  // before one that gives a dimension up.
  const auto complete = [&](const std::vector<std::string>& version) {
    const std::string all = JoinLines(version);
    for (std::size_t i = 1; i < parts.size(); ++i)
      if (all.find(parts[i]) == std::string::npos) return false;
    return true;
  };
  // The order of the tries: every complete version unbroken, then broken;
  // then each shorter version unbroken and broken in turn.
  std::vector<std::vector<std::string>> versions = SectionTextVersions(parts);
  std::vector<std::pair<std::size_t, bool>> tries;
  for (const bool wrapped : {false, true})
    for (std::size_t k = 0; k < versions.size(); ++k)
      if (complete(versions[k])) tries.push_back({k, wrapped});
  for (std::size_t k = 0; k < versions.size(); ++k)
    if (!complete(versions[k]))
      for (const bool wrapped : {false, true}) tries.push_back({k, wrapped});
  // Near the standard size only: every line broken after its name, each
  // value under it with its unit.
  const std::size_t named = versions.size();
  versions.push_back(NamesAboveValues(parts));
  // Lines parted down the section may also wrap short of a curve or text
  // that stands in the box: a dimension's value under its name fits the
  // room between the pile and a CPT's qc curve.
  std::vector<double> rights = {designRight, wideRight};
  {
    double digit = 0.0, h = 0.0;
    g.Extent(font, "0", digit, h);
    for (const GapBox& other : near) {
      const double x = std::min(other.x1, other.x2) - BlankWidth(g, font) - digit;
      if (x > left + 4.0 * digit && x < designRight &&
          std::none_of(rights.begin(), rights.end(),
                       [&](double r) { return std::fabs(r - x) < 0.5 * digit; }))
        rights.push_back(x);
    }
    std::sort(rights.begin() + 2, rights.end(), std::greater<double>());
  }
  // The whole block on its ground of paper across the lines of the
  // column: at the middle of the section, or the nearest place inside it
  // clear of the other texts and the curve. Its ground
  // keeps a clearance round the text and, round it, the others keep theirs.
  const auto placeBacked = [&](const std::vector<std::string>& version, bool wrapped) {
    const std::string joined = JoinLines(version);
    if (wrapped && std::any_of(version.begin(), version.end(), [](const std::string& l) {
          return l.find("   ") != std::string::npos;
        }))
      return false;
    for (double scale : ScalesToTheFloor(g, font)) {
      const ProfileFont scaled = font.Scaled(scale);
      const double pitch = LinePitch(g, scaled), margin = ClearanceY(g, scaled),
                   blank = BlankWidth(g, scaled);
      double digit = 0.0, h = 0.0;
      g.Extent(scaled, "0", digit, h);
      const double padX = 0.5 * digit + blank, nudge = 0.01 * margin;
      // The ground stays a pixel inside its section: the grounds of two
      // sections never meet.
      const double inside = margin + g.PixelHeight();
      // Unbroken, the block is as many lines high as its version: where the
      // section cannot hold that on its ground, no place can (a margin well
      // past rounding keeps the test on the safe side).
      if (!wrapped && static_cast<double>(version.size()) * pitch >
                          (sectionTop - inside + 1e-9) - (sectionBottom + inside - 1e-9) + slack)
        continue;
      // From the box's left edge, or just right of a text or the curve, the
      // block wrapped to the room left there.
      std::vector<double> lefts = {left};
      for (const GapBox& other : near) {
        const double x = std::max(other.x1, other.x2) + padX + blank + nudge;
        if (x > left && x < wideRight - 4.0 * digit &&
            std::none_of(lefts.begin(), lefts.end(),
                         [&](double l) { return std::fabs(l - x) < 0.5 * digit; }))
          lefts.push_back(x);
      }
      std::sort(lefts.begin(), lefts.end());
      MeasuredTexts::BlockFits& fits = g.Fits(scaled, joined);
      for (const double x : lefts)
        for (const double right : rights) {
          if (right <= x + 4.0 * digit) continue;
          // In the wide box the lines may run to its edge, as lines flowing
          // down the section do; the ground's pad stands past it, still
          // short of the thickness numbers.
          const double reach = right < wideRight ? right : right + blank + 3.0 * g.PixelWidth();
          const MeasuredTexts::Fitted& fitted = fits.At(x, reach);
          const TextLines& runs = fitted.runs;
          if (!wrapped && runs.size() != version.size()) continue;
          if (wrapped && std::any_of(version.begin(), version.end(), [](const std::string& l) {
                return l.find("   ") != std::string::npos;
              }))
            continue;
          const double widest = fitted.widest;
          if (widest > LineRoom(g, scaled, x, reach) + 1e-9) continue;
          const double height = static_cast<double>(runs.size()) * pitch;
          const double x1 = x - padX, x2 = x + widest + padX;
          // What decides the outcome: the block's size and the boxes
          // across its ground's width (those it may meet, those that give
          // it a place to try).
          room.Across(x1, x2, blank, across);
          aside.clear();
          for (std::size_t i = 0; i < near.size(); ++i)
            if (std::max(near[i].x1, near[i].x2) > x1 - blank &&
                std::min(near[i].x1, near[i].x2) < x2 + blank)
              aside.push_back(i);
          if (!failed.insert(TryKey(BlockKey('b', scale, 0.0, runs), across.which, aside)).second)
            continue;
          // The middle, or just clear of what is in the way across the
          // block's width.
          // Of those inside the section (the ground a pixel inside it),
          // the nearest to the middle first, the higher of two as near.
          tops.clear();
          const auto addTop = [&](double top) {
            if (!(top > sectionTop - inside + 1e-9 || top - height < sectionBottom + inside - 1e-9))
              tops.push_back(top);
          };
          for (const double top : {middle, sectionTop - inside, sectionBottom + height + inside})
            addTop(top);
          for (std::size_t i : aside) {
            addTop(std::min(near[i].y1, near[i].y2) - 2.0 * margin - nudge);
            addTop(std::max(near[i].y1, near[i].y2) + height + 2.0 * margin + nudge);
          }
          std::sort(tops.begin(), tops.end(), [&](double a, double b) {
            const double da = std::fabs(a - middle), db = std::fabs(b - middle);
            return da < db || (da == db && a > b);
          });
          room.SurelyMeeting(margin, height + margin, margin, slack, across, blocked);
          for (double top : tops) {
            if (RoomBeside::Inside(blocked, top)) continue;
            const GapBox ground{x1, top + margin, x2, top - height - margin};
            // Every box across meets the ground along x.
            if (room.Meets(ground.y1, ground.y2, margin, across)) continue;
            place.shown = true;
            place.backed = true;
            place.backing = ground;
            place.scale = scale;
            place.font = scaled;
            place.left = x;
            place.top = top;
            place.lineTops.clear();
            for (std::size_t i = 0; i < runs.size(); ++i)
              place.lineTops.push_back(top - static_cast<double>(i) * pitch);
            place.runs = runs;
            place.boxes = {ground};
            return true;
          }
        }
    }
    return false;
  };
  // A block on paper before any dimension is given up; a shorter one on
  // paper where no room between the lines holds even that.
  const auto tryBacked = [&](bool whole) {
    for (const auto& [index, wrapped] : tries)
      if (complete(versions[index]) == whole && placeBacked(versions[index], wrapped)) return true;
    return false;
  };
  // One try of a version: whole at its place, else its lines flowing down
  // the section a pixel more than the near clearance off each line across
  // it (`touching`: or just the near clearance).
  const auto attempt = [&](std::size_t index, bool wrapped, bool touching,
                           Sizes sizes = Sizes::kAll) {
    const auto& version = versions[index];
    const std::string joined = JoinLines(version);
    for (const double right : rights)
      for (const bool parted : {false, true})
        for (double scale : parted ? ScalesToTheFloor(g, font) : LegibleScales(g, font)) {
          if (!parted && right < designRight) continue;
          if (sizes == Sizes::kNear && wrapped && parted) continue;
          if (sizes == Sizes::kNear && scale < kNumberLeastScale - 1e-9) continue;
          const ProfileFont scaled = font.Scaled(scale);
          const double pitch = LinePitch(g, scaled), margin = ClearanceY(g, scaled),
                       blank = BlankWidth(g, scaled);
          double digit = 0.0, h = 0.0;
          g.Extent(scaled, "0", digit, h);
          // Unbroken, the block is as many lines high as its version: where
          // the section cannot hold that, whole or flowing, no place can.
          if (!wrapped) {
            const double lines = static_cast<double>(version.size());
            if (!parted && lines * pitch > (sectionTop - margin + 1e-9) -
                                               (sectionBottom + margin - 1e-9) + slack)
              continue;
            const double closest = NearClearanceY(g, scaled) + (touching ? 0.0 : g.PixelHeight());
            if (parted && sectionTop - closest + 1e-9 - (lines - 1.0) * pitch - h <
                              sectionBottom + closest - slack)
              continue;
          }
          const MeasuredTexts::Fitted& fitted = g.Fits(scaled, joined).At(left, right);
          const TextLines& runs = fitted.runs;
          // Lines kept whole before any is broken.
          if (!wrapped && runs.size() != version.size()) continue;
          if (sizes == Sizes::kNear && wrapped && !UnitsBesideTheirValues(runs)) continue;
          // Two dimensions to a line only where that line stays whole.
          if (wrapped && std::any_of(version.begin(), version.end(), [](const std::string& l) {
                return l.find("   ") != std::string::npos;
              }))
            continue;
          const double height = static_cast<double>(runs.size()) * pitch;
          const double widest = fitted.widest;
          // The same block tried before (whole, or flowing as close to the
          // lines) with a right edge as far or further had every place this
          // room offers, a narrower room offering fewer, and found none.
          const std::string block = BlockKey(parted ? 'f' : 'w', scale,
                                             parted && !touching ? g.PixelHeight() : 0.0, runs);
          double& reach =
              triedUpTo.try_emplace(block, -std::numeric_limits<double>::infinity()).first->second;
          if (reach >= right) continue;
          reach = right;
          const std::size_t blockId = blockIds.try_emplace(block, blockIds.size()).first->second;
          // Where the block may start along x: at its place, or just right of
          // a text or curve in the way, inside its room (the places right of
          // a box, in increasing order, past the box's left edge up to the
          // last from which the block ends inside the room).
          const std::vector<double>& besides = placesBeside(scale, blank, digit);
          const auto from = std::upper_bound(besides.begin(), besides.end(), left);
          const auto to = std::partition_point(
              from, besides.end(), [&](double x) { return x + widest <= right + 1e-9; });
          std::vector<double> lefts = {left};
          lefts.insert(lefts.end(), from, to);
          // The boxes across the block change only where a box's edge is
          // passed; a place between two such changes fares as the one
          // before it.
          // (Made when a place is tried: most blocks are ruled out before.)
          std::optional<AcrossSweep> swept;
          const auto sweep = [&]() -> AcrossSweep& {
            if (!swept) swept.emplace(room, lefts, 0.5 * digit, widest, blank);
            return *swept;
          };
          const auto tried = [&] {
            return !sweptFailed.insert({blockId, sweep().Key().first, sweep().Key().second}).second;
          };
          // The places inside the section clear of every line across the
          // column, whatever the block's place along x: the middle, or just
          // below or just above a line that is in the way, the nearest to
          // the middle first (the same for every block of its height).
          const auto clearTopsOf = [&]() -> const std::vector<double>& {
            auto [at, made] = clearTopsAt.try_emplace({scale, height});
            if (!made) return at->second;
            std::vector<double> tops = {middle, sectionTop - margin,
                                        sectionBottom + height + margin};
            const double nudge = 0.01 * margin;
            for (double y : crossings) {
              tops.push_back(y - margin - nudge);
              tops.push_back(y + height + margin + nudge);
            }
            std::sort(tops.begin(), tops.end(), [&](double a, double b) {
              return std::fabs(a - middle) < std::fabs(b - middle);
            });
            for (double top : tops) {
              if (top > sectionTop - margin + 1e-9 || top - height < sectionBottom + margin - 1e-9)
                continue;
              bool clear = true;
              for (double y : crossings)
                if (y < top + margin && y > top - height - margin) clear = false;
              if (clear) at->second.push_back(top);
            }
            return at->second;
          };
          static const std::vector<double> kNone;
          const std::vector<double>& clearTops = parted ? kNone : clearTopsOf();
          const auto take = [&](double x, const std::vector<double>& lineTops) {
            place.shown = true;
            place.scale = scale;
            place.font = scaled;
            place.left = x;
            place.top = lineTops.front();
            place.lineTops = lineTops;
            place.runs = runs;
            // The room of each run of lines one pitch apart.
            for (std::size_t i = 0; i < lineTops.size(); ++i) {
              const bool joined =
                  i > 0 && std::fabs(lineTops[i - 1] - pitch - lineTops[i]) < 1e-9 * (1.0 + pitch);
              if (joined)
                place.boxes.back().y2 = lineTops[i] - pitch - 0.3 * pitch;
              else
                place.boxes.push_back({x - digit, lineTops[i] + 0.3 * pitch, x + widest + digit,
                                       lineTops[i] - pitch - 0.3 * pitch});
            }
          };
          // Whole, clear of every line across the column and every other text.
          if (!parted && !clearTops.empty())
            for (std::size_t k = 0; k < lefts.size(); ++k) {
              if (!sweep().MoveTo(k) || tried()) continue;
              const double x = lefts[k];
              const BoxesAcross& across = sweep().Across();
              for (double top : clearTops) {
                // Every box across meets the block along x.
                if (room.Meets(top, top - height, margin, across)) continue;
                std::vector<double> lineTops;
                for (std::size_t i = 0; i < runs.size(); ++i)
                  lineTops.push_back(top - static_cast<double>(i) * pitch);
                take(x, lineTops);
                return true;
              }
            }
          // Else its lines in order down the section, each stepping over the
          // lines across the column that it meets (a section of many thin
          // layers holds no block whole).
          // A line alone between two lines of the column needs less room
          // than a block: its cell's own leading keeps its ink off them,
          // and two pixels more; a pixel more again where that fits (a
          // line drawn between two rows of pixels takes both).
          if (!parted) continue;
          for (const double extra : {touching ? 0.0 : g.PixelHeight()}) {
            const double closest = NearClearanceY(g, scaled) + extra;
            std::vector<double> starts = {sectionTop - closest};
            for (double y : crossings) starts.push_back(y - closest - 0.01 * closest);
            // From the top first: the lines then find the most room below.
            std::sort(starts.begin(), starts.end(), [](double a, double b) { return a > b; });
            // Lines a pitch apart at the least from the highest start that
            // still run past the section's foot run past it from any start
            // (a margin well past rounding keeps the test on the safe side).
            if (sectionTop - closest + 1e-9 - (static_cast<double>(runs.size()) - 1.0) * pitch - h <
                sectionBottom + closest - slack)
              continue;
            for (std::size_t k = 0; k < lefts.size(); ++k) {
              if (!sweep().MoveTo(k) || tried()) continue;
              const double x = lefts[k];
              const BoxesAcross& across = sweep().Across();
              firstTops.clear();
              for (double start : starts) {
                if (start > sectionTop - closest + 1e-9) continue;
                if (FlowLines(start, runs.size(), pitch, h, closest, crossings, room, across,
                              sectionBottom + closest, lineTops, firstTops) &&
                    ValuesUnderTheirNames(runs, lineTops, pitch)) {
                  take(x, lineTops);
                  return true;
                }
              }
            }
          }
        }
    return false;
  };
  // Every dimension: whole or flowing between the lines, else whole on
  // paper, else flowing closer to the lines; then the shorter versions.
  // The block keeps near the standard size, its lines broken at the box's
  // width as the design writes it, before it is written smaller to keep
  // them unbroken: a section with room is not written much smaller than the
  // layers' texts beside it.
  for (const auto& [index, wrapped] : tries)
    if (versions[index] == parts && attempt(index, wrapped, false, Sizes::kNear)) return place;
  for (const bool wrapped : {false, true})
    if (attempt(named, wrapped, false, Sizes::kNear)) return place;
  for (const auto& [index, wrapped] : tries)
    if (complete(versions[index]) && attempt(index, wrapped, false)) return place;
  if (tryBacked(true)) return place;
  for (const auto& [index, wrapped] : tries)
    if (complete(versions[index]) && attempt(index, wrapped, true)) return place;
  for (const auto& [index, wrapped] : tries)
    if (!complete(versions[index]) &&
        (attempt(index, wrapped, false) || attempt(index, wrapped, true)))
      return place;
  tryBacked(false);
  return place;
}

std::string SectionTextKey(const ProfileFont& font, double left, double designRight,
                           double wideRight, double sectionTop, double sectionBottom,
                           const std::string& text, const std::vector<double>& lines,
                           const std::vector<GapBox>& others) {
  std::string key;
  for (double value :
       {font.width, font.height, left, designRight, wideRight, sectionTop, sectionBottom})
    Append(key, value);
  Append(key, text.size());
  key += text;
  const std::vector<double> crossings = CrossingsWithin(lines, sectionBottom, sectionTop);
  Append(key, crossings.size());
  for (double y : crossings) Append(key, y);
  // As RoomBeside and the places beside the others take them.
  std::vector<double> near, rights;
  for (const GapBox& other : others) {
    rights.push_back(std::max(other.x1, other.x2));
    if (std::max(other.y1, other.y2) > sectionBottom && std::min(other.y1, other.y2) < sectionTop)
      near.insert(near.end(), {other.x1, other.y1, other.x2, other.y2});
  }
  Append(key, near.size());
  for (double value : near) Append(key, value);
  std::sort(rights.begin(), rights.end());
  Append(key, rights.size());
  for (double x : rights) Append(key, x);
  return key;
}

}  // namespace quelmar
