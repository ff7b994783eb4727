#pragma once
// What tests (and the kit's hosts) read back from the graphics layer: the
// display lists of the targets, what the chart layer decided (axes, data
// sets after the missing values were taken out, legend entries) and the
// pages of the last hard copy.
#include <string>
#include <vector>

#include "kit/graphics/display_list.h"

namespace quelmar {

// --- Charts -----------------------------------------------------------------

struct PgAxisRecord {
  int axis = 0;  // 1 x, 2 y
  bool log = false;
  double lo = 0.0;  // the axis range in plot units, ascending
  double hi = 0.0;
  double crossing = 0.0;  // where it crosses the other axis (plot units)
  bool userTicks = false;
  std::vector<double> ticks;
  int decimals = 0;  // as used (after -1 was resolved)
  std::vector<std::string> labels;
  // Which labels are written: where neighbours would touch, only every
  // second (third, ...) tick carries its number; a label that would run off
  // the target is left out.
  std::vector<bool> shown;
  double numberScale = 1.0;  // below 1 where the numbers had to be smaller
  bool tickMarks = false;    // "NT"
};

struct PgSetRecord {
  int set = 0;
  // The drawn pieces in plot units: a missing value ends a piece.
  std::vector<std::vector<GrPoint>> pieces;
};

struct PgLegendRecord {
  int set = 0;
  double x = 0.0;
  double y = 0.0;
  std::string label;
};

struct PgTitleRecord {
  int which = 0;
  std::string text;
  std::string justification;
  double place = 0.0;
};

struct PgRecord {
  int type = 0;
  std::vector<PgAxisRecord> axes;
  std::vector<PgSetRecord> sets;
  std::vector<PgLegendRecord> legends;
  std::vector<PgTitleRecord> titles;
};

// --- Hard copy ----------------------------------------------------------------

struct PageGeometry {
  double widthPt = 595.0;  // A4
  double heightPt = 842.0;
  double leftPt = 0.0;  // margins
  double rightPt = 0.0;
  double topPt = 0.0;
  double bottomPt = 0.0;
  double PrintableWidth() const { return widthPt - leftPt - rightPt; }
  double PrintableHeight() const { return heightPt - topPt - bottomPt; }
};

struct HardcopyRecord {
  int driver = 0;
  std::string file;  // as chosen
  std::string title;
  PageGeometry page;
  std::vector<DisplayList> pages;  // in order; page units 0..1 over the printable part
  std::vector<std::string> filesWritten;
  bool written = false;  // every file was written
  // The first file that could not be written and the system's reason
  // ("Permission denied", "No such file or directory"); empty when written.
  std::string failedFile;
  std::string failureReason;
};

// --- Reading back ---------------------------------------------------------------

// The list of a target (kind 1 window, 2 bitmap, 3 picture; owner the window
// or dialog, 0 for a bitmap; id the picture or the bitmap slot, 0 for a
// window); null when the target was never drawn on.
const DisplayList* GraphicsDisplayList(int kind, int owner, int id);
// The list of the current target (an empty one when none is selected).
const DisplayList& CurrentDisplayList();
// The chart record of the current target's last plot.
const PgRecord& CurrentPgRecord();
// The axes drawn on any target since the log was cleared, oldest first (at
// most the last thousand): what each chart of a picture or page decided.
const std::vector<PgAxisRecord>& PgAxisLog();
void ClearPgAxisLog();
// The last hard copy finished (or, while one is open, the one open).
const HardcopyRecord& LastHardcopy();

// Forgets every target, bitmap, palette change, hard-copy choice and hook
// (tests start from a clean kit with it).
void ResetGraphics();

}  // namespace quelmar
