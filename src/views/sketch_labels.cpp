#include "views/sketch_labels.h"

#include <algorithm>
#include <cmath>

#include "kit/graphics/graphics_queries.h"
#include "views/drawing_helpers.h"

namespace quelmar::views {

void AddArcSegments(std::vector<LineSegment>& lines, double x, double y, double rx, double ry,
                    double start, double sweep) {
  const int steps = std::max(8, static_cast<int>(std::fabs(sweep) / 5.0));
  const double k = 3.14159265358979 / 180.0;
  for (int i = 0; i < steps; ++i) {
    const double a0 = (start + sweep * i / steps) * k, a1 = (start + sweep * (i + 1) / steps) * k;
    lines.push_back({x + rx * std::cos(a0), y + ry * std::sin(a0), x + rx * std::cos(a1),
                     y + ry * std::sin(a1)});
  }
}

void AddPolygonSegments(std::vector<LineSegment>& lines, const std::vector<double>& xs,
                        const std::vector<double>& ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    lines.push_back({xs[i], ys[i], xs[j], ys[j]});
  }
}

namespace {

void LabelFont(const SketchLabel& l, double scale) {
  ArialFont(l.charWidth * scale, l.charHeight * scale, l.bold);
}

// A label's text as written: whole, or broken at its last blank into two
// lines.
std::vector<std::string> LinesOf(const SketchLabel& l, bool broken) {
  const std::size_t blank = l.text.rfind(' ');
  if (!broken || l.turned || blank == std::string::npos || blank == 0) return {l.text};
  return {l.text.substr(0, blank), l.text.substr(blank + 1)};
}

struct Layout {
  std::vector<double> scales;
  std::vector<PlacedText> texts;
  std::vector<std::size_t> backed;
  std::vector<bool> broken;
  double lineGap = 0.0;
};

// The labels in their font made `scales` times smaller, those `broken` in
// two lines, each at the spot it takes; `backed` those with no spot clear
// of the lines near their own.
Layout LayOut(const std::vector<SketchLabel>& labels, const std::vector<LineSegment>& lines,
              const std::vector<double>& scales, const std::vector<bool>& broken,
              const PlacementRoom& frame, bool near) {
  const double px = std::fabs(frame.xr - frame.xl) / frame.w;
  const double py = std::fabs(frame.yt - frame.yb) / frame.h;
  // Each label measured, a turned one as the box it covers.
  std::vector<PlacedText> texts;
  std::vector<bool> movable;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const SketchLabel& l = labels[i];
    LabelFont(l, scales[i]);
    double length = 0.0, height = 0.0;
    const auto parts = LinesOf(l, broken[i]);
    for (const std::string& part : parts) {
      double w = 0.0, h = 0.0;
      IGrTextExtent(part, w, h);
      length = std::max(length, w);
      height += h;
    }
    height += 2.0 * py * static_cast<double>(parts.size() - 1);
    PlacedText t{l.x, l.y, l.align, length, height};
    if (l.turned) {
      // Running up from the anchor (or centred on it), as wide as the
      // text is high.
      const double across = height / py * px, along = length / px * py;
      const double shift = l.align == 0 ? 0.5 : l.align == 1 ? 0.0 : -0.5;
      t = {l.x, l.y + shift * along, 1, across, along};
    }
    texts.push_back(t);
    movable.push_back(!l.turned && !l.fixed);
  }
  PlacementRoom room = frame;
  // Near its own spot: within a few lines' height.
  double tallest = 0.0;
  for (const PlacedText& t : texts) tallest = std::max(tallest, t.height / py);
  room.reachPixels = near ? 3.0 * tallest : 0.0;
  // Labels that keep their spots first, backed where a line runs through
  // them; the others move round them.
  Layout out;
  out.scales = scales;
  out.texts = texts;
  out.broken = broken;
  out.lineGap = 2.0 * py;
  std::vector<std::size_t> moving;
  std::vector<PlacedText> first;
  const double mx = room.marginPixels * px, my = room.marginPixels * py;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (movable[i]) {
      moving.push_back(i);
      first.push_back(texts[i]);
      continue;
    }
    const TextBox box = texts[i].At(texts[i].x, texts[i].y, mx, my);
    for (const LineSegment& s : lines)
      if (SegmentMeetsBox(box, s)) {
        out.backed.push_back(i);
        break;
      }
    room.taken.push_back(texts[i].At(texts[i].x, texts[i].y));
  }
  const std::vector<bool> clear = PlaceTexts(first, lines, room, {}, false);
  // The others: the nearest spot clear of the labels kept, lines or not.
  PlacementRoom rest = room;
  rest.reachPixels = 0.0;
  std::vector<std::size_t> unclear;
  std::vector<PlacedText> others;
  for (std::size_t k = 0; k < moving.size(); ++k) {
    out.texts[moving[k]] = first[k];
    if (clear[k]) {
      rest.taken.push_back(first[k].At(first[k].x, first[k].y));
    } else {
      unclear.push_back(moving[k]);
      others.push_back(texts[moving[k]]);
    }
  }
  PlaceTexts(others, {}, rest);
  for (std::size_t k = 0; k < unclear.size(); ++k) {
    out.texts[unclear[k]] = others[k];
    out.backed.push_back(unclear[k]);
  }
  return out;
}

}  // namespace

void WriteSketchLabels(const std::vector<SketchLabel>& labels,
                       const std::vector<LineSegment>& lines, int background, bool keepSize) {
  double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrUnitsInfo(xl, yb, xr, yt);
  const int w = IGrInfo(4), h = IGrInfo(5);
  if (w <= 0 || h <= 0 || xr == xl || yt == yb) return;
  const double px = std::fabs(xr - xl) / w, py = std::fabs(yt - yb) / h;  // a pixel
  PlacementRoom frame;
  frame.xl = xl, frame.yb = yb, frame.xr = xr, frame.yt = yt, frame.w = w, frame.h = h;
  frame.marginPixels = 2.5;
  // At one size: the labels whole, and those that find no spot whole tried
  // in two lines.
  const std::vector<bool> whole(labels.size(), false);
  const auto attempt = [&](const std::vector<double>& scales, bool near) {
    Layout one = LayOut(labels, lines, scales, whole, frame, near);
    if (one.backed.empty()) return one;
    std::vector<bool> broken(labels.size(), false);
    for (std::size_t i : one.backed) broken[i] = true;
    Layout two = LayOut(labels, lines, scales, broken, frame, near);
    return two.backed.size() < one.backed.size() ? two : one;
  };
  // The design's size where every label finds a clear spot near its own;
  // else a size a step smaller, down to 0.65 of it, and then anywhere in
  // the picture, down to 0.55 of it. Keeping the size, a label looks for a
  // spot anywhere before it is made smaller, and only the labels that find
  // none are.
  Layout layout;
  if (keepSize) {
    std::vector<double> scales(labels.size(), 1.0);
    for (;;) {
      layout = attempt(scales, true);
      if (!layout.backed.empty()) {
        Layout far = attempt(scales, false);
        if (far.backed.size() < layout.backed.size()) layout = far;
      }
      bool smaller = false;
      for (std::size_t i : layout.backed) {
        const double pixels = labels[i].charHeight * h;
        const double floor =
            pixels > kSketchTextFloorPixels ? kSketchTextFloorPixels / pixels : 1.0;
        if (scales[i] - 0.05 >= floor) scales[i] -= 0.05, smaller = true;
      }
      if (layout.backed.empty() || !smaller) break;
    }
  } else {
    for (bool near : {true, false}) {
      for (double scale = near ? 1.0 : 0.65;; scale -= 0.05) {
        layout = attempt(std::vector<double>(labels.size(), scale), near);
        if (layout.backed.empty() || scale < (near ? 0.675 : 0.575)) break;
      }
      if (layout.backed.empty()) break;
    }
  }
  // Backings first, so that none covers a label written after it.
  for (std::size_t i : layout.backed) {
    const PlacedText& t = layout.texts[i];
    const TextBox b = t.At(t.x, t.y, 2.0 * px, 2.0 * py);
    UseColour(labels[i].backing >= 0 ? labels[i].backing : background);
    SolidRectangle(b.x1, b.y1, b.x2, b.y2);
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const SketchLabel& l = labels[i];
    LabelFont(l, layout.scales[i]);
    UseColour(l.rgb);
    double x = layout.texts[i].x, y = layout.texts[i].y;
    if (l.turned) {
      x = l.x;
      y = l.y;
      IGrTextAngle(90.0);
    }
    const auto parts = LinesOf(l, layout.broken[i]);
    if (parts.size() == 1) {
      TextAt(x, y, l.text, l.align);
    } else {
      // Two lines, the block's middle at the spot.
      const double half = 0.5 * (layout.texts[i].height - layout.lineGap);
      TextAt(x, y + 0.5 * (half + layout.lineGap), parts[0], l.align);
      TextAt(x, y - 0.5 * (half + layout.lineGap), parts[1], l.align);
    }
    IGrTextAngle(0.0);
  }
}

}  // namespace quelmar::views
