#include "views/core/measured_texts.h"

#include <cmath>
#include <utility>

namespace quelmar {

void MeasuredTexts::Extent(const ProfileFont& font, const std::string& text, double& width,
                           double& height) const {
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

const MeasuredTexts::Fitted& MeasuredTexts::FittedBlock(const ProfileFont& font, double left,
                                                        double right,
                                                        const std::string& text) const {
  const double width = std::fabs(right - left);
  std::string key(reinterpret_cast<const char*>(&font.width), sizeof font.width);
  key.append(reinterpret_cast<const char*>(&font.height), sizeof font.height);
  key.append(reinterpret_cast<const char*>(&width), sizeof width);
  key += text;
  const auto found = fitted_.find(key);
  if (found != fitted_.end()) return found->second;
  Fitted f;
  f.runs = FittedBlockRuns(*this, font, left, right, text);
  f.widest = WidestLine(*this, font, f.runs);
  return fitted_.emplace(std::move(key), std::move(f)).first->second;
}

}  // namespace quelmar
