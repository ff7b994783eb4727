// The room beside a section: the boxes across a block swept along x and
// the last of them meeting a line, against the plain test of every box at
// every place (BoxesMeet), on seeded random boxes of a curve's size and of
// texts' size, some reaching past the stretch; and the gauge that
// remembers what it measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "views/core/ground_profile_layout.h"
#include "views/core/measured_texts.h"
#include "views/core/room_beside.h"

namespace quelmar {
namespace {

class Seeded {
 public:
  explicit Seeded(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Between(double lo, double hi) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return lo + (hi - lo) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

// Boxes between y = -10 and 10: short pieces of a curve, wider texts, a few
// reaching far past the stretch, in any corner order.
std::vector<GapBox> RandomBoxes(std::uint64_t seed, int count) {
  Seeded d(seed);
  std::vector<GapBox> boxes;
  for (int i = 0; i < count; ++i) {
    const double x = d.Between(0.0, 20.0), y = d.Between(-12.0, 12.0);
    const double w = i % 5 == 0 ? d.Between(2.0, 8.0) : d.Between(0.0, 0.6);
    const double h = i % 17 == 0 ? d.Between(10.0, 30.0) : d.Between(0.0, 0.4);
    if (i % 2 == 0)
      boxes.push_back({x, y, x + w, y - h});
    else
      boxes.push_back({x + w, y - h, x, y});
  }
  // Some at the very places a block is tried at.
  boxes.push_back({5.0, 1.0, 5.0, 1.0});
  boxes.push_back({4.0, -3.0, 6.0, -3.0});
  return boxes;
}

// The plain answer: the boxes of `others` in the stretch that BoxesMeet
// finds within dx across of the width, whatever the height.
std::vector<std::size_t> AcrossByEveryBox(const RoomBeside& room, double x1, double x2, double dx) {
  std::vector<std::size_t> across;
  for (std::size_t i = 0; i < room.Boxes().size(); ++i)
    if (BoxesMeet({x1, -1e9, x2, 1e9}, room.Boxes()[i], dx, 0.0)) across.push_back(i);
  return across;
}

std::vector<std::size_t> InMask(const BoxesAcross& across) {
  std::vector<std::size_t> in;
  for (std::size_t i = 0; i < across.in.size(); ++i)
    if (across.in[i]) in.push_back(i);
  return in;
}

TEST(RoomBeside, TheSweptBoxesAcrossAreThoseEveryBoxsTestFinds) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<GapBox> others = RandomBoxes(seed, 300);
    const RoomBeside room(others, -10.0, 10.0);
    // Only the boxes reaching strictly into the stretch, in their order.
    std::vector<GapBox> inside;
    for (const GapBox& b : others)
      if (std::max(b.y1, b.y2) > -10.0 && std::min(b.y1, b.y2) < 10.0) inside.push_back(b);
    ASSERT_EQ(room.Boxes().size(), inside.size());
    // Places at each box's right edge (as a search tries them), repeated
    // ones among them, in increasing order.
    const double pad = 0.3, width = 2.5, dx = 0.4;
    std::vector<double> lefts = {0.0};
    for (const GapBox& b : others) lefts.push_back(std::max(b.x1, b.x2) + 0.5);
    lefts.push_back(lefts.back());
    std::sort(lefts.begin(), lefts.end());
    AcrossSweep sweep(room, lefts, pad, width, dx);
    std::vector<std::size_t> before;
    std::vector<std::pair<unsigned long long, unsigned long long>> keys;
    std::vector<std::vector<std::size_t>> sets;
    for (std::size_t k = 0; k < lefts.size(); ++k) {
      const bool changed = sweep.MoveTo(k);
      const std::vector<std::size_t> expected =
          AcrossByEveryBox(room, lefts[k] - pad, lefts[k] + width + pad, dx);
      ASSERT_EQ(InMask(sweep.Across()), expected) << "place " << k << " at " << lefts[k];
      EXPECT_EQ(sweep.Across().count, expected.size());
      EXPECT_EQ(changed, k == 0 || expected != before) << "place " << k;
      // One key a set, another for another set.
      const auto at = std::find(sets.begin(), sets.end(), expected);
      if (at == sets.end()) {
        EXPECT_EQ(std::find(keys.begin(), keys.end(), sweep.Key()), keys.end());
        sets.push_back(expected);
        keys.push_back(sweep.Key());
      } else {
        EXPECT_EQ(keys[static_cast<std::size_t>(at - sets.begin())], sweep.Key());
      }
      // The one-place question gives the same boxes.
      BoxesAcross once;
      room.Across(lefts[k] - pad, lefts[k] + width + pad, dx, once);
      EXPECT_EQ(once.which, expected);
      before = expected;
    }
  }
}

// Boxes and places on quarter steps: the block's edge falls exactly on a
// box's edge and its reach, where a test of < against <= tells.
TEST(RoomBeside, ABoxExactlyAtTheBlocksReachIsNotAcross) {
  std::vector<GapBox> boxes;
  for (int i = 0; i < 40; ++i) boxes.push_back({0.25 * i, 0.5 * (i % 7), 0.25 * i + 0.5, -1.0});
  const RoomBeside room(boxes, -10.0, 10.0);
  std::vector<double> lefts;
  for (int k = -8; k < 60; ++k) lefts.push_back(0.25 * k);
  const double pad = 0.5, width = 2.0, dx = 0.25;
  AcrossSweep sweep(room, lefts, pad, width, dx);
  for (std::size_t k = 0; k < lefts.size(); ++k) {
    sweep.MoveTo(k);
    EXPECT_EQ(InMask(sweep.Across()),
              AcrossByEveryBox(room, lefts[k] - pad, lefts[k] + width + pad, dx))
        << "at " << lefts[k];
  }
}

TEST(RoomBeside, TheLastMeetingIsTheLastInOrderThatBoxesMeetFinds) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RoomBeside room(RandomBoxes(seed, 200), -10.0, 10.0);
    Seeded d(seed + 100);
    BoxesAcross across;
    for (int trial = 0; trial < 200; ++trial) {
      const double x = d.Between(-1.0, 20.0), width = d.Between(0.5, 6.0);
      room.Across(x, x + width, 0.3, across);
      // Lines anywhere down the stretch and past its ends.
      const double top = d.Between(-11.0, 11.0), cell = d.Between(0.1, 1.5),
                   dy = d.Between(0.0, 0.3);
      const GapBox line{x, top, x + width, top - cell};
      const GapBox* expected = nullptr;
      for (std::size_t i : across.which)
        if (BoxesMeet(line, room.Boxes()[i], 0.3, dy)) expected = &room.Boxes()[i];
      EXPECT_EQ(room.LastMeeting(top, top - cell, dy, across), expected)
          << "a line from " << top << " down " << cell << " at " << x;
      EXPECT_EQ(room.Meets(top - cell, top, dy, across), expected != nullptr);
    }
  }
}

// A top inside the stretches where a block surely meets a box is one where
// LastMeeting finds a box; and a top that LastMeeting finds well clear of
// every box's reach is outside them.
TEST(RoomBeside, ATopWhereABlockSurelyMeetsABoxIsOneWhereItMeetsOne) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const RoomBeside room(RandomBoxes(seed, 200), -10.0, 10.0);
    Seeded d(seed + 300);
    BoxesAcross across;
    std::vector<std::pair<double, double>> blocked;
    int inside = 0;
    for (int trial = 0; trial < 100; ++trial) {
      const double x = d.Between(-1.0, 20.0), width = d.Between(0.5, 6.0);
      room.Across(x, x + width, 0.3, across);
      const double above = d.Between(0.0, 0.3), below = d.Between(0.1, 4.0),
                   dy = d.Between(0.0, 0.3), sure = 1e-6;
      room.SurelyMeeting(above, below, dy, sure, across, blocked);
      for (std::size_t k = 1; k < blocked.size(); ++k)
        EXPECT_LT(blocked[k - 1].second, blocked[k].first);
      for (int t = 0; t < 100; ++t) {
        const double top = d.Between(-12.0, 12.0);
        const bool meets = room.Meets(top + above, top - below, dy, across);
        if (RoomBeside::Inside(blocked, top)) {
          ++inside;
          EXPECT_TRUE(meets) << "a top at " << top << " at " << x;
        }
        // Clear by more than the margin: outside every stretch.
        if (!room.Meets(top + above + 2.0 * sure, top - below - 2.0 * sure, dy, across))
          EXPECT_FALSE(RoomBeside::Inside(blocked, top)) << "a top at " << top;
        // Met by more than the margin: inside one.
        bool deep = false;
        for (std::size_t i : across.which) {
          const GapBox& b = room.Boxes()[i];
          deep = deep || (std::min(b.y1, b.y2) < top + above + dy - 2.0 * sure &&
                          top - below - dy + 2.0 * sure < std::max(b.y1, b.y2));
        }
        if (deep) EXPECT_TRUE(RoomBeside::Inside(blocked, top)) << "a top at " << top;
      }
    }
    EXPECT_GT(inside, 1000);
  }
}

// At the ends of a box's reach: one box from y = 1 to 2, a block reaching
// 0.5 above its top and 1 below, kept 0.25 off. It meets the box for tops
// strictly between 0.25 and 3.25; surely (by 0.01) from 0.26 to 3.24.
TEST(RoomBeside, ATopWithinTheMarginOfABoxsReachIsTestedNotSkipped) {
  const RoomBeside room({{0.0, 1.0, 1.0, 2.0}}, -10.0, 10.0);
  BoxesAcross across;
  room.Across(0.0, 1.0, 0.0, across);
  std::vector<std::pair<double, double>> blocked;
  room.SurelyMeeting(0.5, 1.0, 0.25, 0.01, across, blocked);
  ASSERT_EQ(blocked.size(), 1u);
  EXPECT_NEAR(blocked[0].first, 0.26, 1e-12);
  EXPECT_NEAR(blocked[0].second, 3.24, 1e-12);
  struct Case {
    double top;
    bool meets, surely;
  };
  for (const Case& c :
       {Case{0.24, false, false}, Case{0.255, true, false}, Case{0.27, true, true},
        Case{3.23, true, true}, Case{3.245, true, false}, Case{3.26, false, false}}) {
    EXPECT_EQ(room.Meets(c.top + 0.5, c.top - 1.0, 0.25, across), c.meets) << c.top;
    EXPECT_EQ(RoomBeside::Inside(blocked, c.top), c.surely) << c.top;
  }
}

// A target of fixed pixels and units.
class FixedTarget : public ProfileTextGauge {
 public:
  double PixelWidth() const override { return 0.1; }
  double PixelHeight() const override { return 0.2; }
  double AreaPixelsHigh() const override { return 500.0; }
  double UnitsAcross() const override { return 100.0; }
  double UnitsUp() const override { return 100.0; }
};

// A target that counts what it is asked to measure.
class CountingGauge final : public FixedTarget {
 public:
  void Extent(const ProfileFont& font, const std::string& text, double& width,
              double& height) const override {
    ++extents;
    width = 0.6 * font.width * 100.0 * static_cast<double>(text.size());
    height = font.height * 100.0;
  }
  std::vector<std::vector<TextRun>> Wrap(const std::string& text, int columns) const override {
    ++wraps;
    return {{{0, text.substr(0, static_cast<std::size_t>(columns))}}};
  }
  mutable int extents = 0, wraps = 0;
};

std::string Joined(const TextLines& lines) {
  std::string all;
  for (const auto& runs : lines) all += (all.empty() ? "" : "\n") + LineText(runs);
  return all;
}

TEST(MeasuredTexts, EachTextIsMeasuredOnceInEachFont) {
  const CountingGauge target;
  const MeasuredTexts g(target);
  const ProfileFont a{0.02, 0.02}, b{0.01, 0.02};
  double w = 0.0, h = 0.0;
  g.Extent(a, "Pile Width: 1.2 m", w, h);
  g.Extent(a, "Pile Width: 1.2 m", w, h);
  EXPECT_DOUBLE_EQ(w, 0.6 * 2.0 * 17.0);
  EXPECT_DOUBLE_EQ(h, 2.0);
  g.Extent(b, "Pile Width: 1.2 m", w, h);
  EXPECT_DOUBLE_EQ(w, 0.6 * 1.0 * 17.0);
  g.Extent(a, "Pile Width: 1.3 m", w, h);
  EXPECT_EQ(target.extents, 3);
  EXPECT_EQ(Joined(g.Wrap("abcdef", 3)), "abc");
  EXPECT_EQ(Joined(g.Wrap("abcdef", 3)), "abc");
  EXPECT_EQ(Joined(g.Wrap("abcdef", 4)), "abcd");
  EXPECT_EQ(target.wraps, 2);
  EXPECT_DOUBLE_EQ(g.PixelHeight(), 0.2);
  EXPECT_DOUBLE_EQ(g.AreaPixelsHigh(), 500.0);
  // A block fitted to a box depends on the box's width only.
  auto& fits = g.Fits(a, "Pile Width: 1.2 m");
  EXPECT_EQ(&fits, &g.Fits(a, "Pile Width: 1.2 m"));
  const auto& first = fits.At(0.0, 30.0);
  const auto& moved = fits.At(10.0, 40.0);
  EXPECT_EQ(&first, &moved);
  EXPECT_EQ(Joined(first.runs), Joined(FittedBlockRuns(target, a, 0.0, 30.0, "Pile Width: 1.2 m")));
  EXPECT_DOUBLE_EQ(first.widest, WidestLine(target, a, first.runs));
}

// Glyphs of several widths, lines broken at blanks.
class ProportionalGauge final : public FixedTarget {
 public:
  void Extent(const ProfileFont& font, const std::string& text, double& width,
              double& height) const override {
    width = 0.0;
    for (char c : text) width += font.width * (40.0 + 7.0 * static_cast<double>(c % 9));
    height = font.height * 100.0;
  }
  // Each line broken at its last blank within the columns, a word longer
  // than them cut.
  std::vector<std::vector<TextRun>> Wrap(const std::string& text, int columns) const override {
    std::vector<std::vector<TextRun>> lines;
    const std::size_t most = static_cast<std::size_t>(std::max(columns, 1));
    for (std::string line : SplitLines(text)) {
      while (line.size() > most) {
        const std::size_t blank = line.rfind(' ', most);
        const std::size_t cut = blank == std::string::npos || blank == 0 ? most : blank;
        lines.push_back({{0, line.substr(0, cut)}});
        line.erase(0, blank == cut ? cut + 1 : cut);
      }
      lines.push_back({{0, line}});
    }
    return lines;
  }
};

// The fits remembered by the box's columns are the fits made anew, at
// every width from too narrow for a word to wider than the whole text,
// for texts of one line and of several, words long and short.
TEST(MeasuredTexts, BlockFitsAreFittedBlockRunsAtEveryWidth) {
  const ProportionalGauge target;
  const MeasuredTexts g(target);
  const ProfileFont font{0.02, 0.02};
  for (const std::string text :
       {"Pile Width: 1.2 m", "Rectangular\nWidth: 1.200 m   Depth: 0.800 m\nArea: 0.960 m^2",
        "Octagonal\nWidth: 0.600 m\nI: 0.00637 m^4", "Ab\nCdefghijklmnopqrstuvwxyz 1 2 3"}) {
    auto& fits = g.Fits(font, text);
    for (double width = 0.5; width < 40.0; width += 0.137) {
      SCOPED_TRACE(text + " at " + std::to_string(width));
      const auto& fitted = fits.At(3.0, 3.0 + width);
      const TextLines made = FittedBlockRuns(target, font, 3.0, 3.0 + width, text);
      EXPECT_EQ(Joined(fitted.runs), Joined(made));
      EXPECT_EQ(fitted.runs.size(), made.size());
      EXPECT_DOUBLE_EQ(fitted.widest, WidestLine(target, font, made));
    }
  }
}

}  // namespace
}  // namespace quelmar
