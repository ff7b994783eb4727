#pragma once
// Finds a number written as a negative zero ("-0.000", "-0.0000E+00"): a
// result that rounds to zero must be written without its sign.
#include <regex>
#include <string>

namespace quelmar::test {

// The first number of `text` that is a minus sign followed by nothing but
// zeros and a point, with or without an exponent; empty when none.
inline std::string NegativeZero(const std::string& text) {
  static const std::regex kNegativeZero(R"((^|[^\w.])(-(0+\.?0*|\.0+)([EeDd][+-]?\d+)?)(?![\w.]))");
  std::smatch m;
  return std::regex_search(text, m, kNegativeZero) ? m[2].str() : std::string();
}

}  // namespace quelmar::test
