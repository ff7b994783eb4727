#pragma once
// The kit's number-to-text routines. The value is written with an edit
// descriptor such as "(F15.5)" (see edit_descriptor.h), right-justified
// within the descriptor's width at the start of the text, the rest of the
// text blank. When it does not fit, the text is "**********" (cut or padded
// to the text's length) and error 18 is recorded; the same happens when the
// text is shorter than the descriptor's width or the descriptor is unusable
// (error 17 then). An empty descriptor means the default format "%.10g"
// (plain decimal for integers), written at the start of the text.
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace quelmar {

// textLength 0: the result is the field alone (or the ten asterisks).
std::string IDoubleToString(double x, std::string_view fmt, int textLength = 0);
std::string IRealToString(float x, std::string_view fmt, int textLength = 0);
std::string IntegerToString(long long i, std::string_view fmt, int textLength = 0);

// Forms that fill a text in place: a FixedText, or a std::string whose
// current length is the text's length (an empty string gets the bare field).
void IDoubleToString(double x, std::string& text, std::string_view fmt);
void IRealToString(float x, std::string& text, std::string_view fmt);
void IntegerToString(long long i, std::string& text, std::string_view fmt);

template <int N>
void IDoubleToString(double x, FixedText<N>& text, std::string_view fmt) {
  text = IDoubleToString(x, fmt, N);
}
template <int N>
void IRealToString(float x, FixedText<N>& text, std::string_view fmt) {
  text = IRealToString(x, fmt, N);
}
template <int N>
void IntegerToString(long long i, FixedText<N>& text, std::string_view fmt) {
  text = IntegerToString(i, fmt, N);
}

}  // namespace quelmar
