/*
 * Parses edit descriptors such as F8.3, alone or in a parenthesised list, and lays out numbers and
 * text in fields as they direct. A real is first expanded to its exact decimal digits and rounded
 * from those, so no error builds up through intermediate roundings. A number that does not fit its
 * field becomes asterisks, while text is cut. The single-field functions fetch their descriptor
 * from a per-thread cache; FormattedWrite parses a whole list once, lets each value advance to the
 * next data descriptor, and collects records until Finish.
 */
#include "kit/base/edit_descriptor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_map>

namespace quelmar {

namespace {

// Widths and digit counts beyond these are no format anybody writes; refusing
// them keeps a garbled format text from asking for huge fields.
constexpr int kMaxWidth = 10000;
constexpr int kMaxDigits = 1000;
constexpr std::size_t kMaxListItems = 10000;  // a format list, groups expanded

// ---------------------------------------------------------------------------
// Exact decimal value of a double.

// The value 0.D1D2D3... x 10^point, with D1 != 0 and no trailing zeros.
struct Decimal {
  // 12.5 is held as digits "125" with point 2, and 0.0625 as "625" with point -1.
  std::string digits;
  int point = 0;
};

// Big natural numbers in base 10^9, least significant limb first.
using BigNumber = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBase = 1000000000u;

// The 64-bit product of a limb below 10^9 and a 32-bit factor cannot overflow with the carry
// added. The final carry may itself exceed 10^9, since 5^13 is a possible factor, hence a loop and
// not a single push.
void MultiplySmall(BigNumber& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto& limb : n) {
    std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(v % kLimbBase);
    carry = v / kLimbBase;
  }
  while (carry != 0) {
    n.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    carry /= kLimbBase;
  }
}

// Every limb but the top one is padded to nine digits, or its inner zeros would vanish: limbs {5,
// 1} must read "1000000005". The number needs at least one limb.
std::string BigToDigits(const BigNumber& n) {
  std::string s = std::to_string(n.back());
  for (std::size_t i = n.size() - 1; i-- > 0;) {
    std::string limb = std::to_string(n[i]);
    s.append(9 - limb.size(), '0');
    s += limb;
  }
  return s;
}

// |x| for finite, non-zero x. A double is m * 2^e with an integer m; for
// e < 0 that is m * 5^-e / 10^-e, so the digits are those of an integer.
Decimal ExactDecimal(double x) {
  // 0.375 is 3 * 2^-3, so m = 3 and e = -3; 3 * 5^3 gives the digits "375", tenPower is -3 and the
  // point comes out as 0.
  int exp2 = 0;
  double mantissa = std::frexp(std::fabs(x), &exp2);  // [0.5, 1)
  // A double has at most 53 significant bits, so scaling the mantissa by 2^53 yields an integer
  // without loss.
  auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  int e = exp2 - 53;
  // Removing factors of two keeps the big number short. A zero would never leave this loop, which
  // is why the callers handle x == 0 themselves.
  while ((m & 1u) == 0) {
    m >>= 1;
    ++e;
  }
  BigNumber n;
  n.push_back(static_cast<std::uint32_t>(m % kLimbBase));
  if (m >= kLimbBase) {
    n.push_back(static_cast<std::uint32_t>((m / kLimbBase) % kLimbBase));
    if (m / kLimbBase >= kLimbBase)
      n.push_back(static_cast<std::uint32_t>(m / kLimbBase / kLimbBase));
  }
  int tenPower = 0;  // value = n * 10^tenPower
  if (e > 0) {
    for (int left = e; left > 0; left -= 29) MultiplySmall(n, 1u << (left >= 29 ? 29 : left));
  } else if (e < 0) {
    // 5^13 = 1220703125 is the largest power of five that fits in 32 bits, so up to 13 factors go
    // into one pass.
    for (int left = -e; left > 0; left -= 13) {
      std::uint32_t factor = 1;
      for (int i = 0; i < (left >= 13 ? 13 : left); ++i) factor *= 5;
      MultiplySmall(n, factor);
    }
    tenPower = e;
  }
  Decimal d;
  d.digits = BigToDigits(n);
  // Must be computed before the trailing zeros are stripped: 1000 has four digits here and so gets
  // point 4, although only "1" is kept.
  d.point = static_cast<int>(d.digits.size()) + tenPower;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// round(0.D x 10^keep), ties away from zero, as a decimal integer ("0" when
// it rounds to nothing). keep may be zero or negative. With the exact digits
// at hand a tie needs no special case: the first dropped digit decides.
std::string RoundToDigits(const Decimal& d, int keep) {
  // With keep below zero the scaled value is under 0.1, which can only round to zero.
  if (keep < 0) return "0";
  std::string out = d.digits.substr(0, static_cast<std::size_t>(keep));
  if (static_cast<int>(out.size()) < keep)
    out.append(static_cast<std::size_t>(keep) - out.size(), '0');
  // 0.125 with keep 2 leaves "12" and drops a 5, so the result is "13". With keep 0 the very first
  // digit decides between "0" and "1".
  bool up = static_cast<std::size_t>(keep) < d.digits.size() &&
            d.digits[static_cast<std::size_t>(keep)] >= '5';
  if (up) {
    int i = static_cast<int>(out.size()) - 1;
    // A carry through nothing but nines makes the result one digit longer than keep, as when "999"
    // becomes "1000". RoundSignificant and FormatFixed both rely on seeing that extra digit.
    while (i >= 0 && out[static_cast<std::size_t>(i)] == '9')
      out[static_cast<std::size_t>(i--)] = '0';
    if (i < 0)
      out.insert(out.begin(), '1');
    else
      ++out[static_cast<std::size_t>(i)];
  }
  if (out.empty()) out = "0";
  return out;
}

// Significant digits: the first `count` digits of |x| and the exponent k with
// |x| ~ 0.D x 10^k after rounding (a carry 9.99 -> 10.0 raises k).
struct Significant {
  std::string digits;
  int point = 0;
};

Significant RoundSignificant(double x, int count) {
  Significant s;
  if (x == 0) {
    s.digits.assign(static_cast<std::size_t>(count), '0');
    return s;
  }
  Decimal d = ExactDecimal(x);
  s.digits = RoundToDigits(d, count);
  s.point = d.point;
  // 9.996 to three digits rounds to "1000"; the last zero is dropped and the point goes from 1 to
  // 2, leaving "100", which stands for 10.0.
  if (static_cast<int>(s.digits.size()) > count) {
    s.digits.pop_back();
    ++s.point;
  }
  return s;
}

// ---------------------------------------------------------------------------
// Fields.

std::string Stars(int width) {
  return std::string(static_cast<std::size_t>(width > 0 ? width : 1), '*');
}

// Right-justifies body in width w (w = 0: the body itself); false if too long.
bool Justify(const std::string& body, int w, std::string& field) {
  if (w == 0) {
    field = body;
    return true;
  }
  // A body is never cut to fit, since a shortened number would read as a different one.
  if (static_cast<int>(body.size()) > w) {
    field = Stars(w);
    return false;
  }
  field.assign(static_cast<std::size_t>(w) - body.size(), ' ');
  field += body;
  return true;
}

// NaN is written without a sign, and a width too small for the word gives asterisks just as for a
// number.
bool FormatNotFinite(double x, int w, std::string& field) {
  std::string body = std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
  return Justify(body, w, field);
}

bool FormatFixed(double x, int w, int d, std::string& field) {
  bool negative = std::signbit(x);
  std::string n = "0";
  if (x != 0) {
    Decimal exact = ExactDecimal(x);
    // Rounds x * 10^d to an integer and then splits it. 3.14159 with d = 2 has point 1, so three
    // digits are kept: "314" becomes "3" and "14".
    n = RoundToDigits(exact, exact.point + d);
  }
  std::string intPart;
  std::string fraction;
  if (static_cast<int>(n.size()) > d) {
    intPart = n.substr(0, n.size() - static_cast<std::size_t>(d));
    fraction = n.substr(n.size() - static_cast<std::size_t>(d));
  } else {
    // Fewer digits than decimals means there is no integer part: 0.05 with d = 3 gives "50",
    // padded here to "050".
    fraction = std::string(static_cast<std::size_t>(d) - n.size(), '0') + n;
  }
  if (intPart == "0") intPart.clear();
  std::string sign = negative ? "-" : "";
  std::string withZero = sign + "0." + fraction;
  // The zero before the point is optional and goes when space is short: 0.5 in F3.2 prints ".50".
  // With d = 0 it stays in any case, because a lone "." would hold no digit. The sign comes from x
  // itself, so -0.001 in F5.2 prints "-0.00".
  if (intPart.empty() && (w == 0 || d == 0 || static_cast<int>(withZero.size()) <= w)) {
    return Justify(withZero, w, field);
  }
  return Justify(sign + intPart + "." + fraction, w, field);
}

// The exponent part of E and ES fields: E+dd, +ddd without Ee, E+ee...e with it.
bool ExponentText(int k, int e, std::string& text) {
  char sign = k < 0 ? '-' : '+';
  int a = std::abs(k);
  std::string digits = std::to_string(a);
  if (e == 0) {
    if (a <= 99) {
      text = std::string("E") + sign + (a < 10 ? "0" : "") + digits;
    } else if (a <= 999) {
      // Dropping the letter E keeps a three-digit exponent four characters wide, the same as E+05,
      // so columns still line up.
      text = std::string(1, sign) + digits;
    } else {
      return false;
    }
    return true;
  }
  // An exponent that needs more than the e digits asked for fails, and FormatExponent then fills
  // the field with asterisks.
  if (static_cast<int>(digits.size()) > e) return false;
  text = std::string("E") + sign + std::string(static_cast<std::size_t>(e) - digits.size(), '0') +
         digits;
  return true;
}

bool FormatExponent(double x, int w, int d, int e, bool scientific, std::string& field) {
  std::string sign = std::signbit(x) ? "-" : "";
  // The scientific form has one digit before the point, so it needs one more than d. 1234.5 with d
  // = 3 prints as 0.123E+04 in the E form and as 1.235E+03 in the ES form.
  int count = scientific ? d + 1 : d;
  Significant s = RoundSignificant(x, count);
  int k = (x == 0) ? 0 : (scientific ? s.point - 1 : s.point);
  std::string exponent;
  if (!ExponentText(k, e, exponent)) {
    field = Stars(w);
    return false;
  }
  if (scientific) {
    return Justify(sign + s.digits.substr(0, 1) + "." + s.digits.substr(1) + exponent, w, field);
  }
  std::string withZero = sign + "0." + s.digits + exponent;
  // Only the E form has a zero to give up when the field is one character short; the ES form's
  // leading digit carries value.
  if (w == 0 || static_cast<int>(withZero.size()) <= w) return Justify(withZero, w, field);
  return Justify(sign + "." + s.digits + exponent, w, field);
}

bool FormatGeneral(double x, int w, int d, int e, std::string& field) {
  // A value in fixed form leaves blank the columns that an exponent would take: four by default,
  // or E, the sign and e digits. Both forms thus align in a column.
  int trailing = (e == 0) ? 4 : e + 2;
  int fixedWidth = w - trailing;
  if (x == 0) {
    if (fixedWidth < 1 || !FormatFixed(x, fixedWidth, d - 1 < 0 ? 0 : d - 1, field)) {
      field = Stars(w);
      return false;
    }
    field.append(static_cast<std::size_t>(trailing), ' ');
    return true;
  }
  Significant s = RoundSignificant(x, d);
  // The choice is made on the rounded value. With G10.3, 12.5 has point 2 and prints as F6.1 plus
  // four blanks, while 999.6 rounds up to 1000, gets point 4 and goes to the exponent form.
  if (s.point >= 0 && s.point <= d) {
    if (fixedWidth < 1 || !FormatFixed(x, fixedWidth, d - s.point, field)) {
      field = Stars(w);
      return false;
    }
    field.append(static_cast<std::size_t>(trailing), ' ');
    return true;
  }
  return FormatExponent(x, w, d, e, false, field);
}

// ---------------------------------------------------------------------------
// Descriptor texts.

class FormatParser {
 public:
  explicit FormatParser(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Returns the next character in upper case without consuming it, so descriptors may be written
  // in either case. At the end it gives '\0', which matches none of the characters the parser asks
  // for.
  char Peek() {
    SkipBlanks();
    return pos_ < text_.size() ? Upper(text_[pos_]) : '\0';
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // A number, or -1 when none is there.
  int Number() {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return -1;
    long v = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      v = v * 10 + (text_[pos_++] - '0');
      // Holding v just above the limit prevents overflow on a long run of digits and still makes
      // the later range checks fail.
      if (v > kMaxWidth) v = kMaxWidth + 1;
      // Blanks inside a number are skipped too, so "F1 0.3" reads as F10.3.
      SkipBlanks();
    }
    return static_cast<int>(v);
  }

  // One item of a list (repeat count included) appended to out.
  bool Item(std::vector<EditDescriptor>& out, int depth) {
    // -1 means that no count was written and stands for one repetition. An explicit 0 is refused,
    // except before X, where it gives a skip of no width.
    int count = Number();
    char c = Peek();
    lastWasSlash_ = c == '/';
    // Checked before anything is appended, so a huge count is refused without first building its
    // items.
    if (count > 0 && out.size() + static_cast<std::size_t>(count) > kMaxListItems) return false;
    if (c == '(') {
      // Item and List call each other for nested groups; this limit bounds the recursion.
      if (depth > 8) return false;
      ++pos_;
      std::vector<EditDescriptor> group;
      if (!List(group, depth + 1)) return false;
      std::size_t times = count < 0 ? 1 : static_cast<std::size_t>(count);
      // Nested counts multiply, so the expanded size needs its own check: 100(200(I5)) passes on
      // each count but would make 20000 items.
      if (out.size() + times * group.size() > kMaxListItems) return false;
      for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), group.begin(), group.end());
      return count != 0;
    }
    if (c == '/') {
      ++pos_;
      EditDescriptor d;
      d.kind = EditKind::kNewRecord;
      for (int i = 0; i < (count < 0 ? 1 : count); ++i) out.push_back(d);
      return count != 0;
    }
    if (c == '\'' || c == '"') {
      EditDescriptor d;
      d.kind = EditKind::kLiteral;
      // A repeat count in front of a literal is refused, as is a literal whose closing quote is
      // absent.
      if (count >= 0 || !Literal(d.literal)) return false;
      out.push_back(d);
      return true;
    }
    if (c == 'X') {
      ++pos_;
      EditDescriptor d;
      d.kind = EditKind::kSkip;
      // The count of an X is stored as the width of a single skip instead of as repeated items.
      d.width = count < 0 ? 1 : count;
      out.push_back(d);
      return true;
    }
    EditDescriptor d;
    if (!Descriptor(d)) return false;
    for (int i = 0; i < (count < 0 ? 1 : count); ++i) out.push_back(d);
    return count != 0;
  }

  // Items up to and including the closing parenthesis.
  bool List(std::vector<EditDescriptor>& out, int depth) {
    // An empty list is accepted; a FormattedWrite built on it has no data descriptor and writes
    // "*" for a value.
    if (Take(')')) return true;
    for (;;) {
      if (!Item(out, depth)) return false;
      if (Take(')')) return true;
      // A comma promises a further item, so "(I5,)" fails when Descriptor meets the closing
      // parenthesis.
      if (Take(',')) continue;
      if (Peek() == '/') continue;  // "A/A": the slash separates by itself
      // After a slash the comma may be left out as well, as in "(/I5)".
      if (lastWasSlash_) continue;
      return false;
    }
  }

  // A data descriptor: I, F, E, ES, G, A with their numbers.
  bool Descriptor(EditDescriptor& d) {
    char c = Peek();
    if (c == '\0') return false;
    ++pos_;
    // -1 marks digits as not given, which FormatInteger takes as no minimum number of digits.
    d.digits = -1;
    d.exponentDigits = 0;
    switch (c) {
      case 'I':
        d.kind = EditKind::kInteger;
        d.width = Number();
        if (d.width < 0) return false;
        if (Take('.')) {
          d.digits = Number();
          if (d.digits < 0) return false;
        }
        // I5.7 is refused because seven digits cannot fit in five columns; with width 0 the field
        // grows as needed.
        return d.width <= kMaxWidth && d.digits <= kMaxDigits &&
               (d.width == 0 || d.digits <= d.width);
      case 'A':
        d.kind = EditKind::kText;
        // A plain A leaves the width at -1, which FormatText takes as the length of the text
        // itself.
        d.width = Number();
        if (d.width == 0) return false;
        return d.width <= kMaxWidth;
      case 'F': d.kind = EditKind::kFixed; return WidthAndDigits(d, false);
      case 'E':
        d.kind = EditKind::kExponent;
        if (Peek() == 'S') {
          ++pos_;
          d.kind = EditKind::kScientific;
        }
        // The E form shows digits only after the point and so needs at least one; ES has one
        // before the point and may take d = 0.
        return WidthAndDigits(d, true) && (d.kind == EditKind::kScientific || d.digits > 0);
      case 'G':
        d.kind = EditKind::kGeneral;
        return WidthAndDigits(d, true) && d.width > 0 && d.digits > 0;
      default: return false;
    }
  }

 private:
  static char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  bool WidthAndDigits(EditDescriptor& d, bool exponent) {
    d.width = Number();
    if (d.width < 0 || !Take('.')) return false;
    d.digits = Number();
    if (d.digits < 0) return false;
    // For F the suffix is not read, so the E in "F12.3E2" is left over and makes the caller reject
    // the text.
    if (exponent && Take('E')) {
      d.exponentDigits = Number();
      if (d.exponentDigits <= 0) return false;
    }
    return d.width <= kMaxWidth && d.digits <= kMaxDigits && d.exponentDigits <= 9;
  }

  // Reads the text directly, not through Peek, so blanks and letter case inside the quotes are
  // kept. A doubled quote stands for one: 'it''s' yields it's.
  bool Literal(std::string& out) {
    char quote = text_[pos_++];
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == quote) {
        if (pos_ < text_.size() && text_[pos_] == quote) {
          out += quote;
          ++pos_;
          continue;
        }
        return true;
      }
      out += c;
    }
    return false;
  }

  // Only a view, so the format text must outlive the parser.
  std::string_view text_;
  std::size_t pos_ = 0;
  bool lastWasSlash_ = false;
};

bool IsDataKind(EditKind k) {
  return k == EditKind::kInteger || k == EditKind::kFixed || k == EditKind::kExponent ||
         k == EditKind::kScientific || k == EditKind::kGeneral || k == EditKind::kText;
}

int FieldWidth(const EditDescriptor& d) { return d.width > 0 ? d.width : 1; }

}  // namespace

// Takes exactly one data descriptor, with or without parentheses; a repeat count as in "2I5"
// fails. On failure out keeps its old value.
bool ParseEditDescriptor(std::string_view text, EditDescriptor& out) {
  FormatParser p(text);
  bool parenthesised = p.Take('(');
  EditDescriptor d;
  if (!p.Descriptor(d)) return false;
  if (parenthesised && !p.Take(')')) return false;
  if (!p.AtEnd()) return false;
  out = d;
  return true;
}

bool ParseFormatList(std::string_view text, std::vector<EditDescriptor>& out) {
  FormatParser p(text);
  std::vector<EditDescriptor> items;
  if (!p.Take('(') || !p.List(items, 0) || !p.AtEnd()) return false;
  out = std::move(items);
  return true;
}

bool FormatReal(double x, const EditDescriptor& d, std::string& field) {
  int w = d.width;
  switch (d.kind) {
    case EditKind::kFixed:
    case EditKind::kExponent:
    case EditKind::kScientific:
    case EditKind::kGeneral: break;
    default: field = Stars(FieldWidth(d)); return false;
  }
  if (w < 0 || d.digits < 0) {
    field = Stars(FieldWidth(d));
    return false;
  }
  // Infinities and NaN must leave here, since ExactDecimal works only on finite values.
  if (!std::isfinite(x)) return FormatNotFinite(x, w, field);
  switch (d.kind) {
    case EditKind::kFixed: return FormatFixed(x, w, d.digits, field);
    case EditKind::kExponent: return FormatExponent(x, w, d.digits, d.exponentDigits, false, field);
    case EditKind::kScientific:
      return FormatExponent(x, w, d.digits, d.exponentDigits, true, field);
    default: return FormatGeneral(x, w, d.digits, d.exponentDigits, field);
  }
}

bool FormatInteger(long long i, const EditDescriptor& d, std::string& field) {
  if (d.kind != EditKind::kInteger && d.kind != EditKind::kGeneral) {
    field = Stars(FieldWidth(d));
    return false;
  }
  if (d.width < 0) {
    field = Stars(1);
    return false;
  }
  // Subtracting in unsigned arithmetic also handles the most negative long long, whose magnitude
  // does not fit in the signed type.
  unsigned long long magnitude =
      i < 0 ? 0ull - static_cast<unsigned long long>(i) : static_cast<unsigned long long>(i);
  std::string digits = std::to_string(magnitude);
  int minimum = d.kind == EditKind::kInteger ? d.digits : -1;
  if (minimum == 0 && i == 0) {
    digits.clear();  // Iw.0 writes zero as blanks
  } else if (minimum > static_cast<int>(digits.size())) {
    digits.insert(0, static_cast<std::size_t>(minimum) - digits.size(), '0');
  }
  // The sign goes on after the zero padding and is not counted in the minimum: -42 in I6.4 gives "
  // -0042".
  if (i < 0) digits.insert(digits.begin(), '-');
  if (d.width == 0 && digits.empty()) digits = " ";
  return Justify(digits, d.width, field);
}

bool FormatText(std::string_view s, const EditDescriptor& d, std::string& field) {
  if (d.kind != EditKind::kText) {
    field = Stars(FieldWidth(d));
    return false;
  }
  // Text too long for the field keeps its leftmost characters and shorter text is right-justified:
  // A2 cuts "abcd" to "ab", and A4 turns "ab" into "  ab". Width counts bytes.
  if (d.width < 0 || static_cast<int>(s.size()) >= d.width) {
    field.assign(s.substr(0, d.width < 0 ? s.size() : static_cast<std::size_t>(d.width)));
  } else {
    field.assign(static_cast<std::size_t>(d.width) - s.size(), ' ');
    field += s;
  }
  return true;
}

std::string FormatDefaultReal(double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
  std::string sign = std::signbit(x) ? "-" : "";
  if (x == 0) return sign + "0";
  constexpr int kPrecision = 10;
  Significant s = RoundSignificant(x, kPrecision);
  int k = s.point - 1;  // decimal exponent of the first digit
  std::string digits = s.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Very small and very large values switch to an exponent: 0.00001 has k = -5 and prints as
  // 1e-05.
  if (k < -4 || k >= kPrecision) {
    std::string text = sign + digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    std::string e = std::to_string(std::abs(k));
    return text + (k < 0 ? "e-" : "e+") + (e.size() < 2 ? "0" : "") + e;
  }
  // 0.025 has k = -2, so one zero goes between the point and the digits "25".
  if (k < 0) return sign + "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + digits;
  auto intLength = static_cast<std::size_t>(k + 1);
  // Puts back the zeros stripped above where they belong to the integer part: 2500 has digits "25"
  // and an integer length of 4.
  if (digits.size() <= intLength)
    return sign + digits + std::string(intLength - digits.size(), '0');
  return sign + digits.substr(0, intLength) + "." + digits.substr(intLength);
}

namespace {

struct TextHash {
  using is_transparent = void;
  // Together with std::equal_to<>, the transparent hash lets the cache be searched by string_view
  // without building a std::string for each lookup.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
constexpr std::size_t kMaxCompiledDescriptors = 512;

}  // namespace

// Entries are never removed and the map does not move its elements when it grows, so a cached
// pointer stays valid for the life of the thread. Texts that fail to parse are not remembered and
// are parsed again on each call.
const EditDescriptor* CompiledEditDescriptor(std::string_view text) {
  thread_local std::unordered_map<std::string, EditDescriptor, TextHash, std::equal_to<>> compiled;
  const auto found = compiled.find(text);
  if (found != compiled.end()) return &found->second;
  thread_local EditDescriptor uncached;
  EditDescriptor d;
  if (!ParseEditDescriptor(text, d)) return nullptr;
  if (compiled.size() >= kMaxCompiledDescriptors) {
    // Once the cache is full, new texts share this one slot, so the pointer holds only until the
    // thread's next uncached lookup.
    uncached = d;
    return &uncached;
  }
  return &compiled.emplace(std::string(text), d).first->second;
}

// The result of FormatReal can be ignored because on failure the field already holds asterisks.
std::string FormatRealField(double x, std::string_view descriptor) {
  std::string field;
  const EditDescriptor* d = CompiledEditDescriptor(descriptor);
  if (d == nullptr) return "*";
  FormatReal(x, *d, field);
  return field;
}

std::string FormatIntegerField(long long i, std::string_view descriptor) {
  std::string field;
  const EditDescriptor* d = CompiledEditDescriptor(descriptor);
  if (d == nullptr) return "*";
  FormatInteger(i, *d, field);
  return field;
}

std::string FormatTextField(std::string_view s, std::string_view descriptor) {
  std::string field;
  const EditDescriptor* d = CompiledEditDescriptor(descriptor);
  if (d == nullptr) return "*";
  FormatText(s, *d, field);
  return field;
}

void AppendReal(std::string& line, double x, std::string_view descriptor) {
  line += FormatRealField(x, descriptor);
}
void AppendInteger(std::string& line, long long i, std::string_view descriptor) {
  line += FormatIntegerField(i, descriptor);
}
void AppendText(std::string& line, std::string_view s, std::string_view descriptor) {
  line += FormatTextField(s, descriptor);
}
void AppendBlanks(std::string& line, int n) {
  if (n > 0) line.append(static_cast<std::size_t>(n), ' ');
}

// ---------------------------------------------------------------------------

FormattedWrite::FormattedWrite(std::string_view format) {
  // An unreadable format raises no error here; each value written afterwards comes out as "*".
  valid_ = ParseFormatList(format, items_);
}

// Works through skips, literals and slashes until it reaches a descriptor for the value at hand.
// With "(I3,' kg')" a second value first puts " kg" after the first one, then opens a new record
// and reuses I3.
const EditDescriptor* FormattedWrite::NextData() {
  if (!valid_) return nullptr;
  bool wrapped = false;
  for (;;) {
    if (next_ >= items_.size()) {
      // The list is used up with a value still to write: a new record, and
      // the list again from its start (none at all if it holds no data).
      if (wrapped) return nullptr;
      // A second wrap within one call means the list holds no data descriptor; without this flag
      // the loop would never end.
      wrapped = true;
      next_ = 0;
      records_.emplace_back();
      pendingBlanks_ = 0;
      continue;
    }
    const EditDescriptor& d = items_[next_++];
    switch (d.kind) {
      // Blanks are only counted here and written by PutField when something follows, so a record
      // never ends in skipped columns.
      case EditKind::kSkip: pendingBlanks_ += d.width; break;
      case EditKind::kNewRecord:
        records_.emplace_back();
        pendingBlanks_ = 0;
        break;
      case EditKind::kLiteral: PutField(d.literal); break;
      default: return &d;
    }
  }
}

void FormattedWrite::PutField(const std::string& field) {
  records_.back().append(static_cast<std::size_t>(pendingBlanks_), ' ');
  pendingBlanks_ = 0;
  records_.back() += field;
}

FormattedWrite& FormattedWrite::Real(double x) {
  // Values that arrive after Finish are ignored, so the records already handed out stay the final
  // ones.
  if (finished_) return *this;
  std::string field;
  const EditDescriptor* d = NextData();
  if (d == nullptr)
    field = "*";
  else
    FormatReal(x, *d, field);
  PutField(field);
  return *this;
}

FormattedWrite& FormattedWrite::Integer(long long i) {
  if (finished_) return *this;
  std::string field;
  const EditDescriptor* d = NextData();
  if (d == nullptr)
    field = "*";
  else
    FormatInteger(i, *d, field);
  PutField(field);
  return *this;
}

FormattedWrite& FormattedWrite::Text(std::string_view s) {
  if (finished_) return *this;
  std::string field;
  const EditDescriptor* d = NextData();
  if (d == nullptr)
    field = "*";
  else
    FormatText(s, *d, field);
  PutField(field);
  return *this;
}

// Completes the output with literals and slashes that need no value: "(I3,' kg',I3)" given one
// value still ends in " kg". A repeated call changes nothing and returns the same records.
std::vector<std::string> FormattedWrite::Finish() {
  if (!finished_ && valid_) {
    // What follows the last value is acted on up to the next data descriptor
    // or the end of the list; trailing nX adds nothing.
    while (next_ < items_.size() && !IsDataKind(items_[next_].kind)) {
      const EditDescriptor& d = items_[next_++];
      if (d.kind == EditKind::kNewRecord) {
        records_.emplace_back();
        pendingBlanks_ = 0;
      } else if (d.kind == EditKind::kLiteral) {
        PutField(d.literal);
      } else {
        pendingBlanks_ += d.width;
      }
    }
  }
  finished_ = true;
  return records_;
}

}  // namespace quelmar
