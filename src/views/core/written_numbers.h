#pragma once
// Numbers the program writes into its own texts (chart titles, labels, grid
// cells it fills): a value that its format writes as zero is written
// without a sign, since "-0.000" reads as a real negative result.
#include <string>
#include <string_view>

namespace quelmar {

// `value`, or +0 when written with `format` it shows no digit but zeros
// (the kit keeps the sign of a negative value that rounds to zero).
double UnsignedIfWrittenZero(double value, std::string_view format);

// `value` written with `format` and trimmed of blanks, a zero unsigned.
std::string WrittenNumber(double value, std::string_view format);

// `value` written with `format`, or with `small` (an exponent form) where
// `format` would show a value that is not zero as a zero: a result of
// -1.5E-04 m is no "0.000".
std::string WrittenNumberOrSmall(double value, std::string_view format, std::string_view small);

// The format of the two that WrittenNumberOrSmall writes `value` with, for
// a grid cell that takes a number and its format.
std::string_view FormatShowingValue(double value, std::string_view format, std::string_view small);

}  // namespace quelmar
