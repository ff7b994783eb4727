#pragma once
// The kit's text-to-number routines. Numbers are read as Fortran writes them:
// an optional sign, digits with an optional point ("-.5", "3.", "+3"), and an
// optional exponent with E or D ("1.5E+03", "1.5D3").
//
// Error codes (kit_error.h): 10 no token left (INextDouble), 12 a character
// that cannot belong to a number (a blank text given to IStringToDouble counts
// as such), 13 number characters that do not form one ("1.2.3", "1E", "--1"),
// 14 a magnitude beyond the range of a double. A magnitude below the smallest
// double reads as 0.
// Both routines clear the recorded error first, so InfoError() right after a
// call tells exactly how that call went, whatever happened before.
#include <cstddef>
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace quelmar {

// The whole text, blanks around it ignored, must be one number. On failure
// x becomes 0, the code is recorded and false is returned.
bool IStringToDouble(std::string_view text, double& x);

// Reads the next blank-delimited token of the text as a number and blanks
// the token out of the text, so that the next call finds the following one.
// No token left: 0 and error 10; a bad token: 0 and error 12 (or 13, 14).
double INextDouble(std::string& text);
double INextDouble(char* text, std::size_t length);

template <int N>
double INextDouble(FixedText<N>& text) {
  return INextDouble(text.chars.data(), static_cast<std::size_t>(N));
}

}  // namespace quelmar
