#include "views/3d/results_label_places.h"

#include <algorithm>
#include <string>

namespace quelmar {

Label3dPlaces PlaceResults3dLabels(const std::vector<Label3d>& labels,
                                   const std::vector<double>& xs, const std::vector<double>& ys,
                                   const std::vector<LineSegment>& lines, int w, int h,
                                   const std::function<Label3dMeasure(const Label3d&)>& measure) {
  const std::vector<bool> shown = VisibleLabels3d(labels, xs, ys);
  Label3dPlaces out;
  std::vector<std::size_t>& index = out.index;
  std::vector<PlacedText>& texts = out.texts;
  std::vector<bool>& movable = out.movable;
  std::vector<double>& leads = out.leads;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!shown[i]) continue;
    const Label3d& label = labels[i];
    const Label3dMeasure m = measure(label);
    const double whole = m.whole, length = m.length, height = m.height;
    const double lead = std::max(0.0, whole - length);  // the leading blanks
    PlacedText t;
    t.y = ys[i];
    t.length = length;
    t.height = height;
    // A node's value stays level with its node, where its depth stands;
    // the head's, along whose row the global axes start, may rise or fall
    // clear of them (no value stands above it to be confused with).
    t.keepLevel = label.Node > 0 && !label.Depth;
    if (label.BeforeAnchor)
      t.x = xs[i] - lead - length;
    else if (label.Align == 1)
      t.x = xs[i] - 0.5 * whole + lead;
    else
      t.x = xs[i] + lead;
    index.push_back(i);
    texts.push_back(t);
    movable.push_back(label.Node < 0 || (label.Extreme && !label.Depth));
    leads.push_back(lead);
  }
  PlacementRoom room;
  room.w = w;
  room.h = h;
  room.marginPixels = 1.0;
  room.reachPixels = 0.2 * std::max(room.w, room.h);
  // The depths are placed after everything else has found its place, so
  // that a value moved clear of a line never finds its spot taken by one;
  // a depth whose side of the pile is crossed (where the curve comes back
  // across the pile) is tried once more on the other side.
  std::vector<bool>& clear = out.clear;
  clear.assign(texts.size(), false);
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<std::size_t> group;
    std::vector<PlacedText> groupTexts;
    std::vector<bool> groupMovable;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const Label3d& label = labels[index[k]];
      if (label.Depth != (pass > 0) || (pass == 2 && clear[k])) continue;
      PlacedText t = texts[k];
      if (pass == 2) {
        const double x = xs[index[k]];
        t.x = label.BeforeAnchor ? x + leads[k] : x - leads[k] - t.length;
      }
      group.push_back(k);
      groupTexts.push_back(t);
      groupMovable.push_back(movable[k]);
    }
    const std::vector<bool> groupClear = PlaceTexts(groupTexts, lines, room, groupMovable, false);
    for (std::size_t g = 0; g < group.size(); ++g) {
      const std::size_t k = group[g];
      if (pass == 2 && !groupClear[g]) continue;
      texts[k] = groupTexts[g];
      clear[k] = groupClear[g];
      if (clear[k] || movable[k]) room.taken.push_back(texts[k].At(texts[k].x, texts[k].y));
    }
  }
  return out;
}

}  // namespace quelmar
