#pragma once
// The chart layer's state of one target: the plot being built and the
// geometry of the last one drawn (for PgToArea and PgFromArea).
#include <map>
#include <string>
#include <vector>

namespace quelmar::graphics {

struct PgSetStyle {
  int lineType = 0;
  int markMode = 0;
  int code3 = 0;
  int lineRgb = 0;
  int markRgb = 0;
  int thickness = 1;
  int markKind = 14;
  int markSpacing1 = 1;
  int markSpacing2 = 1;
};

struct PgAxisState {
  bool log = false;
  bool hasCrossing = false;
  double crossing = 0.0;
  bool hasUserTicks = false;
  std::vector<double> userTicks;
  int decimals = -1;
  double numberAngle = 0.0;
  double numberOffset = 0.0;
  std::vector<double> settings;  // PgAxisSetting values, stored
};

// A written axis number's box, in fractions of the graphics area, and the
// room its font asks round it (a blank and a pixel, in device units).
struct PgBox {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  double blank = 0.0;
};

// How far the tick numbers of an axis reach out from the plot on the side
// where its title stands (the bottom for x, the left for y), in fractions
// of the graphics area; titles are placed beyond it.
struct PgNumberBand {
  bool known = false;
  double outer = 0.0;
  double apart = 0.0;  // the room the numbers' font asks beyond them
  // Numbers moved out beyond the others (clear of another axis's numbers at
  // a corner): they count only for a title that runs past them.
  std::vector<PgBox> moved;
};

// An axis title already written, so that numbers drawn after it can move it
// out of their way: the list and item it went to, and its extent across its
// axis from the anchor (towards the plot and away from it), in fractions of
// the graphics area.
struct PgTitleMark {
  const void* list = nullptr;
  std::size_t item = 0;
  std::string text;
  double towardPlot = 0.0;
  double awayFromPlot = 0.0;
  double gap = 0.0;   // kept between it and the numbers
  double edge = 0.0;  // kept between it and the target's edge
  int align = 1;
};

struct PgPlot {
  bool exists = false;
  int type = 6;
  int sets = 1;
  int points = 0;
  int option1 = 0;
  int option2 = 0;
  std::string plotOption;
  bool missingOn = false;
  double missing = 1.0e36;
  std::vector<PgSetStyle> styles;  // 1-based through Style()
  // Plot area and key area as fractions of the graphics area.
  double ax1 = 0.1, ay1 = 0.1, ax2 = 0.9, ay2 = 0.9;
  double kx1 = 0.0, ky1 = 0.0, kx2 = 0.0, ky2 = 0.0;
  // Plot units: left, bottom, right, top.
  double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  int width1 = 1;
  int width2 = 1;
  PgAxisState axes[2];
  int currentSet = 1;
  std::vector<std::vector<std::string>> tableTexts;  // per set (column)
  // Text sizes of the axis numbers (x, y) and titles (main, x, y); 0 writes
  // in the current font (see PgNumberSize and PgTitleSize).
  double numberSize[2] = {0.0, 0.0};
  double titleSize[3] = {0.0, 0.0, 0.0};
  PgNumberBand numberBands[2];
  PgNumberBand topNumbers;  // numbers of an x axis along the top: the main title stands above
  PgTitleMark titleMarks[3];
  std::vector<PgBox> numberBoxes;  // written numbers and the main title: numbers keep off them

  static constexpr int kMaxSets = 10000;

  PgSetStyle& Style(int set) {
    if (set < 1) set = 1;
    if (set > kMaxSets) set = kMaxSets;
    if (static_cast<std::size_t>(set) > styles.size()) styles.resize(static_cast<std::size_t>(set));
    return styles[static_cast<std::size_t>(set - 1)];
  }
};

}  // namespace quelmar::graphics
