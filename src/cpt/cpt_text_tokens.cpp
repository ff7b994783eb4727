/*
 * Cuts a line of text into tokens and converts them to numbers, with NUL bytes handled apart from
 * ordinary separators. WithoutPadding returns a new string, while Tokens returns views into the
 * line it is given, so that line must outlive them. A NUL is no separator, so one that
 * WithoutPadding leaves in place ends up inside a token, where TokenToDouble rejects it.
 */
#include "cpt/cpt_text_tokens.h"

#include <algorithm>

#include "kit/base/kit_error.h"
#include "kit/base/text_scan.h"

namespace quelmar::cpt_text {

namespace {

bool OnlySeparatorsOrNul(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsSeparator(c) || c == '\0'; });
}

}  // namespace

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '"'; }

std::string WithoutPadding(std::string_view line) {
  std::string out(line);
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] != '\0') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < out.size() && out[end] == '\0') ++end;
    // An empty side counts as separators only, so a run at either end is blanked even when it
    // touches a number: "4.1\0\0" becomes "4.1  ", but "4.1\0\0 1.8" keeps its NULs.
    const bool atAnEnd =
        OnlySeparatorsOrNul(line.substr(0, i)) || OnlySeparatorsOrNul(line.substr(end));
    const bool touchesAValue =
        (i > 0 && !IsSeparator(out[i - 1])) || (end < out.size() && !IsSeparator(out[end]));
    if (atAnEnd || !touchesAValue)
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(i),
                out.begin() + static_cast<std::ptrdiff_t>(end), ' ');
    i = end;
  }
  return out;
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

bool IsBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), IsSeparator);
}

bool TokenToDouble(std::string_view token, double& x) {
  if (token.find('\0') != std::string_view::npos) {
    x = 0.0;
    return false;
  }
  return IStringToDouble(token, x);
}

bool IsNumberToken(std::string_view token) {
  double v = 0.0;
  if (IStringToDouble(token, v)) return true;
  return InfoError() == kErrNumberRange;
}

}  // namespace quelmar::cpt_text
