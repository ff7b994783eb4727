/*
 * Parses decimal text into doubles. Both public routines cut out a token with IsSeparator and hand
 * it to ConvertToken, which checks the grammar itself, rebuilds the number in a spelling
 * std::from_chars accepts and returns 0 or an error code without recording it. The callers do the
 * recording, so order matters: InfoError() clears the old code first, and RecordKitError then
 * stores the new one.
 */
#include "kit/base/text_scan.h"

#include <charconv>
#include <cmath>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// Token separators: blanks and the other white-space characters a line read
// from a file may carry.
bool IsSeparator(char c) {
  return IsBlankChar(c) || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Converts one token; 0 or the error code.
int ConvertToken(std::string_view token, double& x) {
  // Characters are checked before the form, so a foreign character outranks a malformed number:
  // "1.2.x" gives kErrBadChar, "1.2.3" gives kErrBadNumber.
  for (char c : token) {
    if (!IsDigit(c) && !IsExponentLetter(c) && !IsSign(c) && c != '.') return kErrBadChar;
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && IsSign(token[i])) negative = token[i++] == '-';
  std::string mantissa;
  int integerDigits = 0;
  int fractionDigits = 0;
  while (i < token.size() && IsDigit(token[i])) {
    mantissa += token[i++];
    ++integerDigits;
  }
  if (i < token.size() && token[i] == '.') {
    mantissa += token[i++];
    while (i < token.size() && IsDigit(token[i])) {
      mantissa += token[i++];
      ++fractionDigits;
    }
  }
  if (integerDigits + fractionDigits == 0) return kErrBadNumber;
  long exponent = 0;
  bool hasExponent = false;
  if (i < token.size() && IsExponentLetter(token[i])) {
    ++i;
    bool negativeExponent = false;
    if (i < token.size() && IsSign(token[i])) negativeExponent = token[i++] == '-';
    if (i >= token.size()) return kErrBadNumber;
    while (i < token.size() && IsDigit(token[i])) {
      // Far beyond any double's range; more digits change nothing.
      if (exponent < 100000) exponent = exponent * 10 + (token[i] - '0');
      ++i;
    }
    if (negativeExponent) exponent = -exponent;
    hasExponent = true;
  }
  // Anything left over breaks the grammar: "1.2.3" stops at its second point, with i at 3 of 5.
  if (i != token.size()) return kErrBadNumber;

  // from_chars takes neither a leading plus nor a D exponent, so the sign is kept apart and the
  // exponent rewritten: "+1.5D3" is converted as "1.5e3".
  std::string text = mantissa;
  if (hasExponent) text += "e" + std::to_string(exponent);
  double value = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: decide by the position of the
    // first significant digit.
    int firstSignificant = 0;  // decimal exponent of the first non-zero digit, plus one
    bool any = false;
    // Each zero before the first significant digit moves the position down by one. For
    // "0.001E-400" it goes from 1 to -2, the sum is -402 and the value reads as 0; for "12E400" it
    // stays 2, the sum is 402 and the range error is returned.
    int position = integerDigits;
    for (char c : mantissa) {
      if (c == '.') continue;
      if (c != '0') {
        any = true;
        break;
      }
      --position;
    }
    firstSignificant = position;
    if (any && firstSignificant + exponent > 0) return kErrNumberRange;
    value = 0;
  } else if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return ec == std::errc() ? kErrNumberRange : kErrBadNumber;
  }
  x = negative ? -value : value;
  return 0;
}

}  // namespace

bool IStringToDouble(std::string_view text, double& x) {
  InfoError();
  std::string_view token = TrimBlanks(text);
  while (!token.empty() && IsSeparator(token.front())) token.remove_prefix(1);
  while (!token.empty() && IsSeparator(token.back())) token.remove_suffix(1);
  double value = 0;
  int code = token.empty() ? kErrBadChar : ConvertToken(token, value);
  if (code != 0) {
    RecordKitError(code);
    x = 0;
    return false;
  }
  x = value;
  return true;
}

double INextDouble(char* text, std::size_t length) {
  InfoError();
  std::size_t start = 0;
  while (start < length && IsSeparator(text[start])) ++start;
  if (start >= length) {
    RecordKitError(kErrNoToken);
    return 0;
  }
  std::size_t end = start;
  while (end < length && !IsSeparator(text[end])) ++end;
  double value = 0;
  int code = ConvertToken(std::string_view(text + start, end - start), value);
  // The token is blanked even when it failed to convert, so a loop over the text moves past a bad
  // token instead of meeting it again.
  for (std::size_t i = start; i < end; ++i) text[i] = ' ';
  if (code != 0) {
    RecordKitError(code);
    return 0;
  }
  return value;
}

double INextDouble(std::string& text) { return INextDouble(text.data(), text.size()); }

}  // namespace quelmar
