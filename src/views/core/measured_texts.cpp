/*
 * Answers repeated text measurements from stored results and passes a request on to the target
 * gauge when no entry matches. Fits keeps one BlockFits per font size and text; its At chooses a
 * column count for a box width and takes each wrap from Wrapped, which keeps it by column count.
 */
#include "views/core/measured_texts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quelmar {

void MeasuredTexts::Extent(const ProfileFont& font, const std::string& text, double& width,
                           double& height) const {
  // The font's two sizes go in as raw bytes of fixed length ahead of the text, so no text can run
  // into them and match another key.
  std::string key(reinterpret_cast<const char*>(&font.width), sizeof font.width);
  key.append(reinterpret_cast<const char*>(&font.height), sizeof font.height);
  key += text;
  const auto found = extents_.find(key);
  if (found != extents_.end()) {
    width = found->second.first;
    height = found->second.second;
    return;
  }
  target_.Extent(font, text, width, height);
  extents_.emplace(std::move(key), std::make_pair(width, height));
}

std::vector<std::vector<TextRun>> MeasuredTexts::Wrap(const std::string& text, int columns) const {
  std::string key(reinterpret_cast<const char*>(&columns), sizeof columns);
  key += text;
  const auto found = wraps_.find(key);
  if (found != wraps_.end()) return found->second;
  return wraps_.emplace(std::move(key), target_.Wrap(text, columns)).first->second;
}

MeasuredTexts::BlockFits& MeasuredTexts::Fits(const ProfileFont& font,
                                              const std::string& text) const {
  std::string key(reinterpret_cast<const char*>(&font.width), sizeof font.width);
  key.append(reinterpret_cast<const char*>(&font.height), sizeof font.height);
  key += text;
  auto& fits = fits_[key];
  // The block keeps a reference to this gauge, so what Fits returns is good only while the gauge
  // lives.
  if (!fits) fits = std::make_unique<BlockFits>(*this, font, text);
  return *fits;
}

MeasuredTexts::BlockFits::BlockFits(const MeasuredTexts& g, const ProfileFont& font,
                                    const std::string& text)
    : g_(g),
      font_(font),
      text_(text),
      blank_(BlankWidth(g, font)),
      cell_(CellWidth(g, font)),
      pixel_(g.PixelWidth()) {
  for (const std::string& line : SplitLines(text)) {
    double w = 0.0, h = 0.0;
    g.Extent(font, line, w, h);
    lineWidths_.push_back(w);
    lineLengths_.push_back(static_cast<int>(line.size()));
  }
}

const MeasuredTexts::Fitted& MeasuredTexts::BlockFits::Wrapped(int columns) {
  // Later insertions into an unordered_map leave its elements in place, so a Fitted handed out
  // earlier stays valid as other column counts are added.
  const auto [at, made] = wrapped_.try_emplace(columns);
  if (made) {
    at->second.runs = g_.Wrap(text_, columns);
    at->second.widest = WidestLine(g_, font_, at->second.runs);
  }
  return at->second;
}

// FittedBlockRuns step by step: the room and the columns of the box, the
// columns its lines start from, then a column fewer until the lines fit.
const MeasuredTexts::Fitted& MeasuredTexts::BlockFits::At(double left, double right) {
  const double width = std::fabs(right - left);
  const double room = width - blank_ - 3.0 * pixel_;
  int columns = cell_ > 0.0 ? static_cast<int>(std::floor(width / cell_ + 1e-9)) : 1;
  for (std::size_t i = 0; i < lineWidths_.size(); ++i) {
    const double w = lineWidths_[i];
    const int length = lineLengths_[i];
    // A line of length 40 measuring 200 in a room of 150 gives 40 * 150 / 200 + 1 = 31 columns; a
    // line that fits asks for its full length.
    columns = std::max(columns, w > room ? static_cast<int>(length * room / w) + 1 : length);
  }
  for (;; --columns) {
    // At 8 columns or fewer the wrap is returned even when too wide, which ends the loop for a
    // room that nothing fits.
    const Fitted& fitted = Wrapped(columns);
    // The widest line is the one that may not fit.
    if (fitted.runs.empty() || !(fitted.widest > room) || columns <= 8) return fitted;
  }
}

}  // namespace quelmar
