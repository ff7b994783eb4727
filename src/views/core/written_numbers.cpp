#include "views/core/written_numbers.h"

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Whether a written number holds digits, all of them zeros (an exponent's
// digits do not count); asterisks of a number too wide are not a zero.
bool WritesZero(std::string_view text) {
  bool digits = false;
  for (char c : text) {
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') break;
    if (c == '*') return false;
    if (c >= '1' && c <= '9') return false;
    if (c == '0') digits = true;
  }
  return digits;
}

}  // namespace

double UnsignedIfWrittenZero(double value, std::string_view format) {
  return WritesZero(IDoubleToString(value, format)) ? 0.0 : value;
}

std::string WrittenNumber(double value, std::string_view format) {
  return std::string(TrimBlanks(IDoubleToString(UnsignedIfWrittenZero(value, format), format)));
}

std::string_view FormatShowingValue(double value, std::string_view format, std::string_view small) {
  return value != 0.0 && WritesZero(IDoubleToString(value, format)) ? small : format;
}

std::string WrittenNumberOrSmall(double value, std::string_view format, std::string_view small) {
  return WrittenNumber(value, FormatShowingValue(value, format, small));
}

}  // namespace quelmar
