// The blank between the numbers of an axis on a target much wider than
// high and on one much higher than wide: neighbours along either axis stay
// a blank of their font (at least 0.3 of a line) apart in pixels, however
// unlike the target's two scales are. Ticks a little closer than that force
// every second number out; a blank reckoned in the other direction's scale
// would let all stand.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/graphics_test_support.h"
#include "kit/graphics/presentation_graphics.h"

namespace quelmar::testing {
namespace {

class AxisNumberBlank : public GraphicsTest {};

struct Target {
  int width, height;
};

TEST_F(AxisNumberBlank, NeighboursStayABlankApartOnWideAndTallTargets) {
  for (const Target target : {Target{2400, 300}, Target{300, 2400}}) {
    SCOPED_TRACE(::testing::Message() << target.width << " x " << target.height);
    UsePicture(1231, target.width, target.height);
    IGrArea(0, 0, 1, 1);
    IGrUnits(0, 0, 1, 1);
    WGrTextFont(kFontArial, 0, 0.012, 0.04);
    // One number's size and the room the layout keeps between two, in pixels.
    double w = 0.0, h = 0.0, blank = 0.0, unused = 0.0;
    IGrTextExtent("100", w, h);
    IGrTextExtent(" ", blank, unused);
    const double wPx = w * target.width, hPx = h * target.height;
    const double gapPx = std::max(0.3 * hPx, blank * target.width + 1.0);
    constexpr double kLo = 0.1, kHi = 0.9;  // the plot area, both ways
    // Ticks half a gap closer than a number and its gap need: 100, 101, ...
    const double alongX = (kHi - kLo) * target.width, alongY = (kHi - kLo) * target.height;
    const int nx = static_cast<int>(alongX / (wPx + 0.5 * gapPx));
    const int ny = static_cast<int>(alongY / (hPx + 0.5 * gapPx));
    ASSERT_GE(std::min(nx, ny), 4);
    std::vector<double> xt, yt;
    for (int k = 0; k < nx; ++k) xt.push_back(100 + k);
    for (int k = 0; k < ny; ++k) yt.push_back(100 + k);
    ClearPgAxisLog();
    PgNewPlot(kPgLines, 1, 2);
    PgArea(kLo, kLo, kHi, kHi);
    PgUnits(100, 100, 100 + nx - 1, 100 + ny - 1);
    PgUserTicks(1, xt, nx);
    PgUserTicks(2, yt, ny);
    PgDecimals(1, 0);
    PgDecimals(2, 0);
    PgDrawAxis(1, "NT");
    PgDrawAxis(2, "NT");
    ASSERT_EQ(PgAxisLog().size(), 2u);
    for (const PgAxisRecord& a : PgAxisLog()) {
      const bool across = a.axis == 1;
      const double pitch = (across ? alongX : alongY) / ((across ? nx : ny) - 1);
      const double size = across ? wPx : hPx;
      std::vector<std::size_t> shown;
      for (std::size_t i = 0; i < a.shown.size(); ++i)
        if (a.shown[i]) shown.push_back(i);
      ASSERT_GE(shown.size(), 2u) << "axis " << a.axis;
      for (std::size_t j = 1; j < shown.size(); ++j) {
        const double between = (shown[j] - shown[j - 1]) * pitch - size;
        EXPECT_GE(between, gapPx - 0.5)
            << "axis " << a.axis << ": numbers " << a.labels[shown[j - 1]] << " and "
            << a.labels[shown[j]] << " " << between << " px apart, the blank is " << gapPx;
      }
    }
  }
}

}  // namespace
}  // namespace quelmar::testing
