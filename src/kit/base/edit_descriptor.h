#pragma once
// Fortran edit descriptors, reproduced exactly: the one engine through which
// every number shown to a user or written to a text file goes.
//
//   Iw[.m]     integer, right-justified (at least m digits)
//   Fw.d       fixed point; the leading 0 only when it fits; a negative value
//              that rounds to zero keeps its minus sign
//   Ew.d[Ee]   0.dd...E+xx
//   ESw.d[Ee]  d.dd...E+xx; without Ee an exponent above 99 drops the E
//              ("1.00000+308"); zero is 0.00...E+00
//   Gw.d[Ee]   F(w-n).(d-k) and n blanks (n = e+2, or 4) when the value
//              rounded to d digits lies in [0.1, 10^d), else Ew.d[Ee]
//   A[w]       text; cut to its first w characters, or right-justified
//   nX, /      blanks and record ends (format lists of formatted files)
//
// Values are rounded from their exact binary value, ties away from zero.
// NaN and infinities are written "NaN", "Inf", "-Inf" right-justified when
// they fit. A value that does not fit fills its field with '*'. A width of 0
// (F0.3, I0) gives the shortest field.
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

enum class EditKind {
  kInteger,     // I
  kFixed,       // F
  kExponent,    // E
  kScientific,  // ES
  kGeneral,     // G
  kText,        // A
  kSkip,        // nX
  kNewRecord,   // /
  kLiteral,     // 'quoted text'
};

struct EditDescriptor {
  EditKind kind = EditKind::kFixed;
  int width = 0;           // w; n of nX; -1 for A without a width
  int digits = -1;         // d, or m of Iw.m; -1 when not given
  int exponentDigits = 0;  // e of Ew.dEe; 0 when not given
  std::string literal;     // the text of a quoted literal
};

// One descriptor, with or without its parentheses ("(F15.5)", "ES15.5",
// "G15.5E2", "I3", "A60", "A"); letters in either case. False when the text
// is not a single descriptor of one of the kinds above.
bool ParseEditDescriptor(std::string_view text, EditDescriptor& out);

// The descriptor of a text as ParseEditDescriptor gives it, parsed once per
// thread and kept: a program writes the same few descriptor texts over and
// over (every number of the interim file, every listing column). Null when
// the text is not a descriptor. Texts that do not parse are not kept and the
// table stops growing at a bound, so odd input cannot make it large; the
// pointer is good until the next call on the same thread.
const EditDescriptor* CompiledEditDescriptor(std::string_view text);

// A parenthesised format list ("(5X,A,1X,A)", "(2(F10.3,1X),I5,/,A20)"):
// repeat counts and groups are expanded. False when the text is malformed.
bool ParseFormatList(std::string_view text, std::vector<EditDescriptor>& out);

// The engine. Each writes one value into a field of exactly the descriptor's
// width and returns false (field all '*') when the value does not fit or the
// descriptor is not one for that kind of value. A real value given an I
// descriptor, or an integer given F/E/ES, does not fit; G of an integer is Iw.
bool FormatReal(double x, const EditDescriptor& d, std::string& field);
bool FormatInteger(long long i, const EditDescriptor& d, std::string& field);
bool FormatText(std::string_view s, const EditDescriptor& d, std::string& field);

// C's "%.10g" with the engine's rounding (ties away from zero): up to 10
// significant digits, trailing zeros dropped, exponent form when the decimal
// exponent is below -4 or at least 10. The kit's number format when no edit
// descriptor is given.
std::string FormatDefaultReal(double x);

// One value with one descriptor text, as a formatted file write gives it
// (a field full of '*' when it does not fit or the descriptor is bad).
std::string FormatRealField(double x, std::string_view descriptor);
std::string FormatIntegerField(long long i, std::string_view descriptor);
std::string FormatTextField(std::string_view s, std::string_view descriptor);

// Appending fields to a line of a formatted file.
void AppendReal(std::string& line, double x, std::string_view descriptor);
void AppendInteger(std::string& line, long long i, std::string_view descriptor);
void AppendText(std::string& line, std::string_view s, std::string_view descriptor);
void AppendBlanks(std::string& line, int n);

// One formatted write statement: the values are edited by the descriptors of
// the format list in turn; nX moves n places on (blanks appear only when
// something follows them), '/' ends a record, literals are copied. When the
// list runs out with values left, a new record starts from the beginning of
// the list. Finish() completes the statement and gives its records (lines
// without line ends). A malformed list writes "*" for every value.
class FormattedWrite {
 public:
  explicit FormattedWrite(std::string_view format);

  bool Valid() const { return valid_; }
  FormattedWrite& Real(double x);
  FormattedWrite& Integer(long long i);
  FormattedWrite& Text(std::string_view s);
  std::vector<std::string> Finish();

 private:
  // Moves to the next data descriptor, acting on the others on the way.
  const EditDescriptor* NextData();
  void PutField(const std::string& field);

  std::vector<EditDescriptor> items_;
  bool valid_ = false;
  std::size_t next_ = 0;
  int pendingBlanks_ = 0;
  bool finished_ = false;
  std::vector<std::string> records_{std::string()};
};

}  // namespace quelmar
