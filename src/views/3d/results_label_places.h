#pragma once
// Where the 3D results window writes its labels over the rendered view:
// the labels VisibleLabels3d keeps, each measured as the target writes it,
// placed clear of the scene's projected lines and of one another (see
// PlaceTexts). Window-free: the caller measures and draws.
#include <cstddef>
#include <functional>
#include <vector>

#include "views/3d/results_labels_3d.h"
#include "views/core/label_placement.h"

namespace quelmar {

// A label's characters as written: the run of the whole text (its leading
// blanks included), the run of its characters alone, its height.
struct Label3dMeasure {
  double whole = 0.0, length = 0.0, height = 0.0;
};

struct Label3dPlaces {
  std::vector<std::size_t> index;  // of each placed text, the label's
  std::vector<PlacedText> texts;   // the characters, where they stand
  std::vector<bool> clear;         // clear of every line and other text
  std::vector<bool> movable;       // may stand off its anchor (written even if not clear)
  std::vector<double> leads;       // the run of the leading blanks
};

// The labels at their projected anchors (xs, ys) in a picture of w x h
// pixels whose units are its pixels' fractions, the scene's lines projected.
Label3dPlaces PlaceResults3dLabels(const std::vector<Label3d>& labels,
                                   const std::vector<double>& xs, const std::vector<double>& ys,
                                   const std::vector<LineSegment>& lines, int w, int h,
                                   const std::function<Label3dMeasure(const Label3d&)>& measure);

}  // namespace quelmar
