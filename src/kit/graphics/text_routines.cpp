/*
 * Keeps the text attributes of the current target and places texts on it. The setters check their
 * argument and store it in the DrawState, from which the font is built when a text is drawn.
 * IGrText and IGrNumber pass a user position straight to EmitText, while IGrTextBlock lays its
 * lines out in device fractions and turns each run's place back into user units.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "kit/base/kit_error.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_world.h"
#include "kit/graphics/text_layout.h"

namespace quelmar {

using namespace graphics;

void WGrTextFont(int family, int style, double w, double h, std::string_view face) {
  if (!std::isfinite(w) || !std::isfinite(h) || w < 0.0 || h < 0.0) {
    RecordKitError(kErrGrArgument);
    return;
  }
  DrawState& s = Current().state;
  s.fontFamily = family;
  s.fontStyle = style & 7;  // 8 is ignored
  s.fontW = w;
  s.fontH = h;
  s.fontFace = std::string(TrimBlanks(face));
}

void IGrTextProportion(int mode) {
  if (mode != 0 && mode != 1) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().state.proportion = mode;
}

int IGrTextProportionMode() { return Current().state.proportion; }

void IGrTextAlign(int align) {
  if (align < 0 || align > 2) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().state.align = align;
}

void IGrTextAngle(double degrees) {
  if (!std::isfinite(degrees)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().state.angle = degrees;
}

void IGrText(double x, double y, std::string_view text) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  // Leading blanks stay and indent the text; a text of blanks alone draws nothing.
  const std::string_view shown = TrimTrailingBlanks(text);
  if (shown.empty()) return;
  EmitText(Current(), x, y, std::string(shown));
}

void IGrNumber(double x, double y, double v, std::string_view format) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  const std::string field = IDoubleToString(v, format);
  // Both ends are trimmed, so padding from the format does not shift the number.
  const std::string_view shown = TrimBlanks(field);
  if (shown.empty()) return;
  EmitText(Current(), x, y, std::string(shown));
}

void IGrTextBlock(double x1, double y1, double x2, double y2, std::string_view text,
                  int /*option*/) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  const DrawState& s = t.state;
  const GrPoint a = ToDevice(s, x1, y1), b = ToDevice(s, x2, y2);
  // The corners may be given in any order. The box sets the left edge, the top and the wrap width;
  // its height does not limit the number of lines.
  const double left = std::min(a.x, b.x), top = std::max(a.y, b.y);
  const GrFont font = CurrentFont(s);
  const double cellW = font.cellWidth, cellH = font.cellHeight;
  // The small addition keeps a column that rounding would lose: 0.3 / 0.1 comes out just below 3
  // and still gives 3. A zero cell width gives one column instead of a division by zero.
  const int columns =
      cellW > 0.0 ? static_cast<int>(std::floor(std::fabs(b.x - a.x) / cellW + 1e-9)) : 1;
  const auto lines = LayoutTextBlock(TrimTrailingBlanks(text), columns);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each line is placed by its middle, with y upwards: top 0.9 and cell height 0.1 put the first
    // lines at 0.85 and 0.75.
    const double y = top - (static_cast<double>(i) + 0.5) * cellH;
    for (const TextRun& run : lines[i]) {
      const std::string_view shown = TrimTrailingBlanks(run.text);
      if (shown.empty()) continue;
      const GrPoint u = FromDevice(s, {left + run.column * cellW, y});
      EmitText(t, u.x, u.y, std::string(shown), 0, 0.0);
    }
  }
}

}  // namespace quelmar
