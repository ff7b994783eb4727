/*
 * Writes numbers as text of a requested length. Both real forms share RealToText, and
 * IntegerToString follows the same steps: a blank descriptor takes the default format, any other
 * is looked up, checked against the kind of value and handed to the engine. Place then pads the
 * result, while failures end in Overflow, which records the code.
 */
#include "kit/base/number_text.h"

#include "kit/base/edit_descriptor.h"
#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

constexpr std::string_view kOverflowMark = "**********";

std::string Overflow(int code, int textLength) {
  RecordKitError(code);
  std::string text(kOverflowMark);
  // Length 4 gives "****"; length 12 gives the ten asterisks and two blanks.
  if (textLength > 0) text.resize(static_cast<std::size_t>(textLength), ' ');
  return text;
}

// The field at the start of a text of textLength characters (0: the field alone).
std::string Place(const std::string& field, int textLength) {
  if (textLength <= 0) return field;
  // A field too wide is never cut, since "12345" in three places would read as 123.
  if (static_cast<int>(field.size()) > textLength) return Overflow(kErrNumberToText, textLength);
  std::string text = field;
  text.resize(static_cast<std::size_t>(textLength), ' ');
  return text;
}

enum class ValueKind { kReal, kInteger };

// Parses fmt for a value of the given kind; false (error 17 recorded by the
// caller) when it is not a descriptor for such a value.
bool DescriptorFor(std::string_view fmt, ValueKind kind, EditDescriptor& d) {
  const EditDescriptor* compiled = CompiledEditDescriptor(fmt);
  if (compiled == nullptr) return false;
  // Copied because the table's pointer lasts only until this thread's next lookup.
  d = *compiled;
  if (kind == ValueKind::kInteger)
    return d.kind == EditKind::kInteger || d.kind == EditKind::kGeneral;
  // Refusing (I5) for a real here yields code 17; left to FormatReal, the refusal would be
  // recorded as 18.
  return d.kind == EditKind::kFixed || d.kind == EditKind::kExponent ||
         d.kind == EditKind::kScientific || d.kind == EditKind::kGeneral;
}

std::string RealToText(double x, std::string_view fmt, int textLength) {
  fmt = TrimBlanks(fmt);
  if (fmt.empty()) return Place(FormatDefaultReal(x), textLength);
  EditDescriptor d;
  if (!DescriptorFor(fmt, ValueKind::kReal, d)) return Overflow(kErrBadFormat, textLength);
  std::string field;
  if (!FormatReal(x, d, field)) return Overflow(kErrNumberToText, textLength);
  return Place(field, textLength);
}

int LengthOf(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

std::string IDoubleToString(double x, std::string_view fmt, int textLength) {
  return RealToText(x, fmt, textLength);
}

std::string IRealToString(float x, std::string_view fmt, int textLength) {
  // Widening is exact, so digits beyond a float's precision show: 0.1f with (F12.10) gives
  // 0.1000000015.
  return RealToText(static_cast<double>(x), fmt, textLength);
}

std::string IntegerToString(long long i, std::string_view fmt, int textLength) {
  fmt = TrimBlanks(fmt);
  if (fmt.empty()) return Place(std::to_string(i), textLength);
  EditDescriptor d;
  if (!DescriptorFor(fmt, ValueKind::kInteger, d)) return Overflow(kErrBadFormat, textLength);
  std::string field;
  if (!FormatInteger(i, d, field)) return Overflow(kErrNumberToText, textLength);
  return Place(field, textLength);
}

void IDoubleToString(double x, std::string& text, std::string_view fmt) {
  // The old length is read before the text is replaced. A string that starts empty takes the
  // field's length, which then binds the next call that reuses it.
  text = IDoubleToString(x, fmt, LengthOf(text));
}

void IRealToString(float x, std::string& text, std::string_view fmt) {
  text = IRealToString(x, fmt, LengthOf(text));
}

void IntegerToString(long long i, std::string& text, std::string_view fmt) {
  text = IntegerToString(i, fmt, LengthOf(text));
}

}  // namespace quelmar
