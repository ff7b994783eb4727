#pragma once
// The labels of the small sketches beside the fields of input dialogs.
// Their texts are large beside the drawing, and the pictures small: each
// label stays at its own spot when that is clear of the drawing's lines and
// of the other labels, else moves to the nearest clear spot close by; where
// some label finds none, all are written a step smaller (down to 0.65 of the
// design's size near their spots, then to 0.55 anywhere in the picture), and
// a label that finds no spot whole is tried in two lines; one that still
// finds none is written at the nearest spot clear of the other labels on a
// backing of the sketch's background colour, which keeps the lines beneath
// it from running through the text.
// The sketch's units must be set; the labels are written last.
#include <string>
#include <vector>

#include "views/core/label_placement.h"

namespace quelmar::views {

// The smallest text a sketch writes, as the height of its em in pixels of
// the picture: below it digits blur into one another at the dialogs' size
// (a 5 px text is a smudge); a text that fits its place only smaller is left
// out.
inline constexpr double kSketchTextFloorPixels = 9.0;

struct SketchLabel {
  std::string text;
  double x = 0.0, y = 0.0;  // the anchor, mid-height
  int align = 1;            // 0 starts at the anchor, 1 centred, 2 ends at it
  int rgb = 0;
  double charWidth = 0.0, charHeight = 0.0;  // fractions of the picture
  bool bold = false;
  bool turned = false;  // turned by 90 degrees; keeps its spot
  bool fixed = false;   // keeps its spot (a leader points to it)
  int backing = -1;     // the colour under it where not the background's
};

// The outline of a circle or an arc as segments (angles in degrees,
// anticlockwise), its radius along y given apart so that an arc that is
// round on the device can be followed.
void AddArcSegments(std::vector<LineSegment>& lines, double x, double y, double rx, double ry,
                    double start, double sweep);

// The edges of a closed polygon.
void AddPolygonSegments(std::vector<LineSegment>& lines, const std::vector<double>& xs,
                        const std::vector<double>& ys);

// With `keepSize` a label that finds no clear spot near its own at a size
// looks for one anywhere in the picture at that size, and only the labels
// that find none there are made smaller, never below the floor.
void WriteSketchLabels(const std::vector<SketchLabel>& labels,
                       const std::vector<LineSegment>& lines, int background,
                       bool keepSize = false);

}  // namespace quelmar::views
