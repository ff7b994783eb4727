#pragma once
// A gauge that remembers what it measured: the search for a text's place
// measures the same lines and wraps the same blocks at the same widths
// over and over, and a measurement of the target (its font metrics) costs
// far more than a look-up.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "views/core/ground_profile_layout.h"

namespace quelmar {

class MeasuredTexts : public ProfileTextGauge {
 public:
  // The target's pixels and units are read once: they stay as they are
  // while a place is searched for.
  explicit MeasuredTexts(const ProfileTextGauge& target)
      : target_(target),
        pixelWidth_(target.PixelWidth()),
        pixelHeight_(target.PixelHeight()),
        pixelsHigh_(target.AreaPixelsHigh()),
        across_(target.UnitsAcross()),
        up_(target.UnitsUp()) {}

  void Extent(const ProfileFont& font, const std::string& text, double& width,
              double& height) const override;
  std::vector<std::vector<TextRun>> Wrap(const std::string& text, int columns) const override;
  double PixelWidth() const override { return pixelWidth_; }
  double PixelHeight() const override { return pixelHeight_; }
  double AreaPixelsHigh() const override { return pixelsHigh_; }
  double UnitsAcross() const override { return across_; }
  double UnitsUp() const override { return up_; }

  // FittedBlockRuns and the width of its widest line.
  struct Fitted {
    TextLines runs;
    double widest = 0.0;
  };
  class BlockFits;
  // One text's blocks in one font, fitted to boxes of any width.
  BlockFits& Fits(const ProfileFont& font, const std::string& text) const;

 private:
  const ProfileTextGauge& target_;
  double pixelWidth_, pixelHeight_, pixelsHigh_, across_, up_;
  mutable std::unordered_map<std::string, std::pair<double, double>> extents_;
  mutable std::unordered_map<std::string, std::vector<std::vector<TextRun>>> wraps_;
  mutable std::unordered_map<std::string, std::unique_ptr<BlockFits>> fits_;
};

// A block fitted to a box as FittedBlockRuns fits it, for a search that
// tries the block at many widths: the fit depends on the width only
// through the columns the box holds and the room its lines may take, so
// each wrap is made and measured once, whatever the number of widths.
class MeasuredTexts::BlockFits {
 public:
  BlockFits(const MeasuredTexts& g, const ProfileFont& font, const std::string& text);
  const Fitted& At(double left, double right);

 private:
  const Fitted& Wrapped(int columns);
  const MeasuredTexts& g_;
  ProfileFont font_;
  std::string text_;
  double blank_, cell_, pixel_;
  std::vector<double> lineWidths_;
  std::vector<int> lineLengths_;
  std::unordered_map<int, Fitted> wrapped_;  // by columns
};

}  // namespace quelmar
