#pragma once
// Where the texts of the ground profile go: the rules that fit a layer's
// block into its band, a section's text into its section, a number along
// its stretch of a dimension line, the model summary above the ruler's
// title and the toe's level by the toe. Each text is tried at its design
// size, then smaller down to the legible floor, then with fewer lines, and
// left out only when none of these fits. The drawing writes what these
// rules decide; the screen, the clipboard and the printed page share them.
// Plain geometry in the picture's user units (y upwards): the target is
// seen only through a gauge that measures texts and tells the size of a
// pixel.
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "kit/graphics/text_layout.h"
#include "views/core/line_gaps.h"

namespace quelmar {

// The smallest a text of the view is made to fit its place: a character
// cell of 7 device pixels (points on a page). The standard text is about
// 10 pixels high in the pane at its opening size; at 5, as a squeezed
// sketch label was, digits stop being told apart at a glance.
inline constexpr double kProfileTextFloorPixels = 7.0;

// The least height a layer's band is drawn with, in device pixels (points
// on a page): a thinner layer would vanish under its boundary lines.
inline constexpr double kProfileBandFloorPixels = 3.0;

// The least a number read beside others of its kind (a layer's thickness
// beside the other thicknesses) is made of their size: one that fits its
// place only smaller stands elsewhere.
inline constexpr double kNumberLeastScale = 0.8;

// The steps by which a text is made smaller to fit its place, from its
// design size down; a step below the legible floor is not taken.
inline constexpr std::array<double, 5> kProfileTextScales = {1.0, 0.9, 0.8, 0.7, 0.6};

// A font of the view: its character cell as fractions of the drawing
// area's width and height (as the graphics kit takes it).
struct ProfileFont {
  double width = 0.0, height = 0.0;
  ProfileFont Scaled(double s) const { return {width * s, height * s}; }
};

// What the layout knows of the target.
class ProfileTextGauge {
 public:
  virtual ~ProfileTextGauge() = default;
  // The extent of `text` written flat in `font`, in user units.
  virtual void Extent(const ProfileFont& font, const std::string& text, double& width,
                      double& height) const = 0;
  // The text broken into lines of at most `columns` cells (tabs resolved).
  virtual std::vector<std::vector<TextRun>> Wrap(const std::string& text, int columns) const = 0;
  // User units per pixel along x and y.
  virtual double PixelWidth() const = 0;
  virtual double PixelHeight() const = 0;
  // The drawing area in pixels (device points on a page) along y, and in
  // user units across and up: a font's cell fractions are of these.
  virtual double AreaPixelsHigh() const = 0;
  virtual double UnitsAcross() const = 0;
  virtual double UnitsUp() const = 0;
};

// --- Measures ---------------------------------------------------------------------------------

// Whether `font` made `scale` times its size stays at or above the floor.
bool Legible(const ProfileTextGauge& g, const ProfileFont& font, double scale);
// The scales of kProfileTextScales that `font` may take, largest first; a
// font made below the floor takes the one scale that brings it to it.
std::vector<double> LegibleScales(const ProfileTextGauge& g, const ProfileFont& font);
// The legible steps and then the floor itself where the steps stop above
// it: a section's lines flow and its length stands at the floor before
// any is given up.
std::vector<double> ScalesToTheFloor(const ProfileTextGauge& g, const ProfileFont& font);
// The first of those scales at which `text` is no wider than `room`; the
// smallest where none is (the text then has to move).
double ScaleToFitWidth(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text,
                       double room);

// A blank's width in `font`, along x and carried over to y.
double BlankWidth(const ProfileTextGauge& g, const ProfileFont& font);
double BlankHeight(const ProfileTextGauge& g, const ProfileFont& font);
// The room kept along y between a text and a line or another text: a
// blank's width, and never less than two pixels.
double ClearanceY(const ProfileTextGauge& g, const ProfileFont& font);
// The room kept along y between a single line of text (a number, a line of
// a section's text standing alone) and a line across it: half the
// clearance, and never less than two pixels; the cell's own leading keeps
// its ink further off.
double NearClearanceY(const ProfileTextGauge& g, const ProfileFont& font);
// The distance between the lines of a block: the font's cell, or its
// measured line height and a little more where that is taller.
double LinePitch(const ProfileTextGauge& g, const ProfileFont& font);
// The cell width of the font in user units along x.
double CellWidth(const ProfileTextGauge& g, const ProfileFont& font);
// How far a text turned by 90 degrees reaches along y.
double TurnedLength(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text);
// How far from its dimension line a turned text's anchor stands: `usual`,
// or more where half the text's height and two pixels need more room.
double TurnedTextOffset(const ProfileTextGauge& g, const ProfileFont& font, double usual);

bool BoxesMeet(const GapBox& a, const GapBox& b, double dx, double dy);
// The lines strictly inside the stretch from lo up to hi.
std::vector<double> CrossingsWithin(const std::vector<double>& lines, double lo, double hi);

// --- Blocks of lines --------------------------------------------------------------------------

using TextLines = std::vector<std::vector<TextRun>>;

std::string JoinLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const std::string& text);
// A line's runs as one text, blanks in place of the room between them.
std::string LineText(const std::vector<TextRun>& runs);
// The lines of a block laid in a box from left to right in cells.
TextLines BlockRuns(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
                    const std::string& text);
// The width a line of a block in the box may take: a blank and a few
// pixels less than the box.
double LineRoom(const ProfileTextGauge& g, const ProfileFont& font, double left, double right);
// The same, wrapped so that each line, as measured, ends a blank and a few
// pixels inside the box's right edge (a word wider than that still stands
// on a line of its own).
TextLines FittedBlockRuns(const ProfileTextGauge& g, const ProfileFont& font, double left,
                          double right, const std::string& text);
double WidestLine(const ProfileTextGauge& g, const ProfileFont& font, const TextLines& lines);

// The versions of a block from all its lines to its first alone.
std::vector<std::vector<std::string>> Shortened(const std::vector<std::string>& lines);
// The versions of the model summary from all its lines down: the site's
// slope and batter given up before the load lines and the design approach.
std::vector<std::vector<std::string>> SummaryVersions(const std::vector<std::string>& lines);

// --- Bands and the numbers of thin ones -------------------------------------------------------

// A band from its top down to its bottom (top >= bottom).
struct BandSpan {
  double top = 0.0, bottom = 0.0;
};

// The bands as drawn: none lower than `least`. A thinner band reaches
// `least` below its top, and the band under it starts where it ends (a run
// of thin bands steps down together until a band with room takes up the
// difference; the last band keeps its own bottom or `least`, whichever is
// lower).
std::vector<BandSpan> VisibleBands(const std::vector<BandSpan>& bands, double least);

// Numbers written one under the other beside the column, in order: each
// at `wanted` (the middle of its band) or as far below as keeps it `gap`
// under the one above, and drawn back up where that would take it below
// `foot`; one left without room is left out. `height` is a number's
// height.
struct StackedNumber {
  bool shown = false;
  double centre = 0.0;
};
std::vector<StackedNumber> StackNumbersDown(const std::vector<double>& wanted, double height,
                                            double gap, double foot);
// The same for entries of their own heights; `centre` is an entry's middle.
std::vector<StackedNumber> StackDown(const std::vector<double>& wanted,
                                     const std::vector<double>& heights, double gap, double foot);

// The numbers written beside the column, right of it: each layer's number
// and, where its stretch of the thickness dimension holds no thickness,
// that thickness: on the number's line (a blank past the widest number),
// else on a line under it, else each on its number's line where it fits
// there (a blank past that number) and under it where not; each entry tied
// to its band by a leader. One under the other (StackDown) at the standard
// size or smaller down to the floor: the first way and size (the legible
// steps, then the floor itself) at which every entry stands between the
// foot and `ceiling` and every thickness ends inside `rightEdge`; where
// none does, the thicknesses of the lowest entries are given up one after
// another until the rest stand; where the numbers alone are too many for
// one column, they stand in two (`far`). An entry starts no higher than
// `ceiling`.
struct BesideEntry {
  std::string number, thickness;  // thickness empty where it stands on its line
  double wanted = 0.0;            // the middle of its band
};
struct BesideColumn {
  ProfileFont font;
  double numberX = 0.0;
  double pitch = 0.0;  // from a number's line to the thickness's under it
  std::vector<StackedNumber> places;
  std::vector<bool> withThickness;
  std::vector<bool> underNumber;   // each thickness a line under its number
  std::vector<double> thicknessX;  // where each thickness starts
  // Numbers in two columns: a number too close under the near number above
  // it stands in the far column, from `farX`, its leader running on level
  // with it across the near column.
  std::vector<bool> far;
  double farX = 0.0;
};
BesideColumn PlaceBesideColumn(const ProfileTextGauge& g, const ProfileFont& font, double numberX,
                               double rightEdge, double foot, double ceiling,
                               const std::vector<BesideEntry>& entries);

// --- Layer blocks -----------------------------------------------------------------------------

// The water table's dashed line and its symbol's box.
struct WaterMark {
  double level = 0.0;
  double symbolLeft = 0.0, symbolRight = 0.0, symbolBottom = 0.0, symbolTop = 0.0;
};

// A block written in a band: its lines, each line's top edge, its size.
struct BandText {
  bool shown = false;
  double scale = 1.0;
  ProfileFont font;
  double pitch = 0.0;
  TextLines runs;
  std::vector<double> lineTops;
};

// A text written into its layer's band from `top` down to `bottom`, in the
// box from left to right: the first version (all its lines, then fewer)
// that fits at the design size or smaller down to the floor (the last
// version down to the floor itself); lines the water table's mark would
// run through move down just clear of it, or the block ends a blank short
// of the mark's symbol, on more lines. Not shown when none fits: a band's
// texts never spill into another band.
// `mostLines`, when not 0, is the most lines a version may be wrapped into.
BandText FitBandText(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
                     double top, double bottom,
                     const std::vector<std::vector<std::string>>& versions, const WaterMark* water,
                     std::size_t mostLines = 0);

// A layer's name where no version of its block holds it: its words laid
// line by line down the band from `top`, each line as long as the room
// beside what its cell meets allows: ending `apart` short of any of
// `others` (a number close after a name is read as its value) and a blank
// short of the water's symbol. A line with no room for a word moves down
// past what is in its way (the name's lines then stand on either side of
// it only where no size keeps them together), and one the water's line
// would run through moves just under it. The last line's cell (the leading
// under it holds no ink) ends a clearance above the band's bottom. At the
// design size or smaller down to the floor itself; not shown where the
// floor does not fit.
BandText FlowBandName(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
                      double top, double bottom, const std::string& name, const WaterMark* water,
                      const std::vector<GapBox>& others, double apart);

// The boxes of a band text's lines written from `left`.
std::vector<GapBox> BandTextBoxes(const ProfileTextGauge& g, double left, const BandText& t);
// Whether `box` comes within dx across and dy up or down of any of `others`.
bool MeetsAny(const GapBox& box, const std::vector<GapBox>& others, double dx, double dy);

// --- Section texts ----------------------------------------------------------------------------

// Where a section's text stands: its top edge at the middle of the section,
// or, where a line of the column or another text (or a curve, given as the
// boxes of its pieces) is in the way, the nearest place inside the section
// clear of them, moved right past a text or curve where that clears it;
// in the design's box (left to `designRight`), or where a line would have
// to be broken there, in the wider box to `wideRight`;
// where no place holds the block whole, its lines in order down the
// section, each stepping over the lines it meets (a line needs only its
// cell between them); smaller, down to the floor size itself, then with
// fewer lines, where the section is too short. `boxes` is the room it takes
// (one box for each run of lines that stand together).
// Before a dimension is given up, the block stands whole across the lines
// of the column on a ground of paper (`backed`, `backing`): lines the text
// stands on are read as underlines, a block parted over many thin layers
// is hard to read as one, and losing a dimension is worse than hiding a
// stretch of a layer's line or of the water's line beside the pile (each
// shows left of the pile and right of the block). Lines flowing down the
// section keep a pixel more than the near clearance off the lines across
// it; only where neither that nor the paper holds every dimension do they
// come closer.
struct SectionTextPlace {
  bool shown = false;
  double scale = 1.0;
  ProfileFont font;
  double left = 0.0, top = 0.0;
  std::vector<double> lineTops;
  TextLines runs;
  std::vector<GapBox> boxes;
  bool backed = false;
  GapBox backing;
};

// The versions of a section's text, from all its lines down: its
// dimensions two to a line (a section of many thin layers holds fewer
// lines), then the dimensions without the kind's name (they tell the kind
// too), alone and two to a line, then the last dimensions given up in
// turn, the first dimension alone last: the kind's name never stands
// without every dimension.
std::vector<std::vector<std::string>> SectionTextVersions(const std::vector<std::string>& lines);

// Whether the lines written of a section's text (`written`, top down) keep
// every dimension of `text`: each dimension's name, value and unit in
// order, on one line or broken over several. The kind's name may have
// given way; a place not shown keeps none.
bool KeepsEveryDimension(const std::string& text, const TextLines& written);
// The same with the kind's name kept too (its first line): what a printed
// profile must write of a section for the report to need no page of the
// sections, since two kinds may have the same dimensions (an H section's
// strong and weak axes).
bool KeepsKindAndEveryDimension(const std::string& text, const TextLines& written);

SectionTextPlace PlaceSectionText(const ProfileTextGauge& g, const ProfileFont& font, double left,
                                  double designRight, double wideRight, double sectionTop,
                                  double sectionBottom, const std::string& text,
                                  const std::vector<double>& lines,
                                  const std::vector<GapBox>& others);

// What PlaceSectionText's place follows from, the gauge aside, as a key:
// two calls of equal keys on one gauge find the same place. Of `others` it
// holds the boxes that reach into the section and only the right edges of
// the rest (a place may start right of any of them).
std::string SectionTextKey(const ProfileFont& font, double left, double designRight,
                           double wideRight, double sectionTop, double sectionBottom,
                           const std::string& text, const std::vector<double>& lines,
                           const std::vector<GapBox>& others);

// --- Numbers along a dimension line -----------------------------------------------------------

// A text turned by 90 degrees along a stretch from lo up to hi, clear of
// its ends and of the lines crossing it, at the size of `font` or smaller
// down to the floor; with `keepSize`, no smaller than kNumberLeastScale
// of `font` (at the floor where `font` is below it): a number read beside
// others of its kind is not written much smaller than they are.
// `keepOff` are the stretches along the line where other texts stand
// beside it: the text keeps a clearance (a blank and a pixel) off them.
struct TurnedPlace {
  bool shown = false;
  double scale = 1.0;
  ProfileFont font;
  double centre = 0.0;
};
TurnedPlace PlaceTurned(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text,
                        double lo, double hi, double wanted, const std::vector<double>& lines,
                        bool keepSize = false, const std::vector<BandSpan>& keepOff = {});

// A text written flat beside a vertical dimension line at `lineX`, on the
// side `side` (-1 left, +1 right) a blank off it, inside the stretch lo..hi
// it measures, clear of the lines across the column and of other texts.
// `x` is where the text starts, `y` its middle. With `keepSize`, as
// PlaceTurned. Its cell keeps the near clearance and `offLines` pixels
// more off the lines across (an antialiased line reaches into the next
// row; a text that stands on paper of its own may come a pixel closer).
struct FlatPlace {
  bool shown = false;
  double scale = 1.0;
  ProfileFont font;
  double x = 0.0, y = 0.0;
};
FlatPlace PlaceFlatBeside(const ProfileTextGauge& g, const ProfileFont& font,
                          const std::string& text, double lineX, int side, double lo, double hi,
                          const std::vector<double>& lines, const std::vector<GapBox>& others,
                          bool keepSize = false, double offLines = 1.0);

// Lines written flat one under the other beside a vertical dimension line
// (a length too wide for the room beside its line on one line, as its
// number over its unit), each centred under the widest, a blank off the
// line on the side `side`, inside the stretch lo..hi: at the clear spot
// nearest the stretch's middle, clear of the lines across the column (by
// the near clearance and `offLines` pixels, as PlaceFlatBeside) and of
// other texts, at the size of `font` or smaller down to the floor. `xs`
// are where the lines start, `ys` their middles.
struct FlatLinesPlace {
  bool shown = false;
  double scale = 1.0;
  ProfileFont font;
  std::vector<double> xs, ys;
};
FlatLinesPlace PlaceLinesBeside(const ProfileTextGauge& g, const ProfileFont& font,
                                const std::vector<std::string>& texts, double lineX, int side,
                                double lo, double hi, const std::vector<double>& lines,
                                const std::vector<GapBox>& others, double offLines = 1.0);

// --- Model summary ----------------------------------------------------------------------------

// The summary's block from `top` down, between left and right, ending no
// lower than `floor`: made smaller, then started at `highest`, then shown
// with fewer lines.
struct SummaryPlace {
  bool shown = false;
  double scale = 1.0;
  ProfileFont font;
  double top = 0.0;
  TextLines runs;
};
SummaryPlace PlaceSummary(const ProfileTextGauge& g, const ProfileFont& font, double left,
                          double right, double top, double highest, double floor,
                          const std::vector<std::string>& lines);

// --- Toe level --------------------------------------------------------------------------------

// Where the toe's elevation is written (its anchor's start and middle):
// under the pile's end, clear of it; or, where the soil column ends there,
// just above the toe right of the pile. The text starts at `underX` below
// the toe and at `overX` above it, or just right of whichever of `others`
// (lines along the column, a curve's pieces, texts) is in its way there;
// it ends no further right than `rightmost` and starts no further left
// than `leftmost`; `foot` is the soil column's
// foot. The box is the room it takes. Where every place near the toe has a
// line across it (many thin layers), it stands at the nearest place clear
// of the other texts on a ground of paper (`backed`, `backing`) that hides
// the lines under it.
struct ToePlace {
  double x = 0.0, y = 0.0;
  GapBox box;
  bool backed = false;
  GapBox backing;
  bool clear = true;  // false where no place, even on paper, is clear of `others`
};
ToePlace PlaceToeText(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text,
                      double toe, double foot, double underX, double overX,
                      const std::vector<double>& lines, const std::vector<GapBox>& others = {},
                      double rightmost = std::numeric_limits<double>::infinity(),
                      double leftmost = -std::numeric_limits<double>::infinity());

}  // namespace quelmar
