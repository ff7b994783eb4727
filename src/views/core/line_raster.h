#pragma once
// The pixels of a window that a chart's lines surely pass through, so that
// a row of boxes tried for a text is ruled out in a few word operations
// where lines run through every box of it (round each point of a chart of
// a hundred curves most rows are so). A pixel is marked where some point
// of a line lies inside it by more than `kInside` every way: a box that
// holds a whole marked pixel then meets that line however the box's own
// test rounds. Unmarked pixels say nothing; the box's own test decides.
#include <cstdint>
#include <vector>

#include "views/core/label_placement.h"
#include "views/core/nearest_spots.h"

namespace quelmar {

class LineRaster {
 public:
  // How far inside its pixel a line's point lies at least, in pixels: far
  // above rounding at a window's size, far below anything drawn.
  static constexpr double kInside = 1e-6;

  // The window 0..w x 0..h, in pixels.
  LineRaster(int w, int h);
  // Marks the pixels the segment surely passes through (none of a segment
  // that is not all numbers, or reaches absurdly far).
  void Add(const LineSegment& s);
  // Marks the pixels inside the box shrunk by `margin` (and `kInside`):
  // a box widened by `margin` that holds one shares some area with it.
  void AddBox(const TextBox& b, double margin);

  // A row of boxes: box j (lo <= j <= hi) stands from x1 = px + j step to
  // x1 + w across and from y1 to y1 + h up, widened by `margin` every way:
  // the very sums the boxes' own tests make.
  struct Row {
    double px, step, w, y1, h, margin;
    int lo, hi;
  };
  // The runs of j whose box holds a whole marked pixel, in order and apart.
  std::vector<SpotRun> BlockedRuns(const Row& row);
  // Whether some box of the row holds no whole marked pixel.
  bool AnyUnblocked(const Row& row) { return Walk(row, nullptr) <= row.hi; }

 private:
  // Goes along the row; returns the first j not ruled out (hi + 1 where
  // none is), and with `runs` goes on to the end, keeping every run.
  int Walk(const Row& row, std::vector<SpotRun>* runs);
  // The columns of the window's pixels wholly inside box j; false where
  // none is.
  bool Columns(const Row& row, int j, double& c0, double& c1) const;
  // ORs the pixel rows r0..r1 over words w0..w1 into band_.
  void Band(int r0, int r1, int w0, int w1);
  // The first marked column of band_ at or after c, or a column past the
  // band's last where none is.
  int NextMarked(int c, int w0, int w1) const;
  int NextUnmarked(int c, int w0, int w1) const;  // the same, of a column not marked

  int w_, h_, words_;

  void Mark(int r, int c) {
    levels_[0][static_cast<std::size_t>(r) * words_ + static_cast<std::size_t>(c / 64)] |=
        std::uint64_t{1} << (c % 64);
    dirtyLo_ = std::min(dirtyLo_, r), dirtyHi_ = std::max(dirtyHi_, r);
  }

  // levels_[p]: of each pixel row r, the OR of rows r .. r + 2^p - 1 (made
  // as tall bands are first asked for, and made again over the rows that
  // marks added since have changed).
  std::vector<std::vector<std::uint64_t>> levels_;
  int dirtyLo_, dirtyHi_ = -1;
  std::vector<std::uint64_t> band_;
};

}  // namespace quelmar
