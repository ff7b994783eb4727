#include "kit/base/edit_descriptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace quelmar {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSmallestDenormal = 4.9406564584124654e-324;  // 2^-1074

struct RealCase {
  double x;
  const char* descriptor;
  const char* expected;
};

// Expected fields worked out from the Fortran rules, and checked against
// gfortran writing the same values with ROUND='COMPATIBLE' (ties away from
// zero, the kit's rounding): e.g. write(s,'(RC,F5.2)') 0.125d0.
const RealCase kRealCases[] = {
    // Fw.d: the leading zero only when it fits.
    {0.5, "F5.3", "0.500"},
    {0.5, "F4.3", ".500"},
    {0.5, "F3.3", "***"},  // ".500" needs 4
    {-0.5, "F6.3", "-0.500"},
    {-0.5, "F5.3", "-.500"},
    {-0.5, "F4.3", "****"},
    {1.2, "F5.2", " 1.20"},
    {25.0, "F15.3", "         25.000"},
    {123.456, "F15.5", "      123.45600"},
    // Negative values rounding to zero, and -0, keep the sign.
    {-0.001, "F5.2", "-0.00"},
    {-0.0, "F5.2", "-0.00"},
    {-1.0e-7, "F15.5", "       -0.00000"},
    {0.0, "F15.5", "        0.00000"},
    {kSmallestDenormal, "F15.5", "        0.00000"},
    {5.0e-6, "F15.5",
     "        0.00001"},  // 5e-6 is 5.00000000000000040902e-06 in binary: above the tie
    // Ties of exactly representable values go away from zero; 0.15 is
    // 0.1499999999999999944... in binary, so it is no tie and goes down.
    {0.125, "F5.2", " 0.13"},
    {-0.125, "F6.2", " -0.13"},
    {0.375, "F5.2", " 0.38"},
    {0.25, "F4.1", " 0.3"},
    {0.15, "F5.1", "  0.1"},
    {0.15, "F5.2", " 0.15"},
    {2.5, "F3.0", " 3."},
    {0.5, "F2.0", "1."},
    {0.3, "F2.0", "0."},  // with no decimals the zero is the number
    {0.0, "F3.0", " 0."},
    // Around the width limit of F15.5 (9 integer digits at most).
    {99999.999995, "F15.5", "   100000.00000"},  // 99999.99999500000...4 in binary: rounds up
    {99999.999994, "F15.5", "    99999.99999"},
    {999999999.99999, "F15.5", "999999999.99999"},
    {999999999.999995, "F15.5", "999999999.99999"},  // binary 999999999.99999499...: down
    {1.0e9, "F15.5", "***************"},
    {-99999999.99999, "F15.5", "-99999999.99999"},
    {-1.0e8, "F15.5", "***************"},
    {1.0e308, "F15.5", "***************"},
    // ESw.d: d.dd...E+xx; above 99 the exponent drops the E.
    {99999.999995, "ES15.5", "    1.00000E+05"},
    {123456.789, "ES15.5", "    1.23457E+05"},
    {-1.5, "ES15.5", "   -1.50000E+00"},
    {3.5e7, "ES15.5", "    3.50000E+07"},
    {1.0e-5, "ES7.1", "1.0E-05"},
    {0.0, "ES15.5", "    0.00000E+00"},
    {-0.0, "ES15.5", "   -0.00000E+00"},
    {1.0e-99, "ES15.5", "    1.00000E-99"},
    {1.0e-100, "ES15.5", "    1.00000-100"},
    {9.9999999e99, "ES15.5", "    1.00000+100"},  // rounding carries into exponent 100
    {1.0e308, "ES15.5", "    1.00000+308"},
    {-1.0e308, "ES15.5", "   -1.00000+308"},
    {kSmallestDenormal, "ES15.5", "    4.94066-324"},
    {-1.0e100, "ES10.3", "-1.000+100"},
    {-1.0e100, "ES9.3", "*********"},
    {0.125, "ES8.1", " 1.3E-01"},
    {9.5, "ES6.0", "1.E+01"},
    {1.0e5, "ES15.8", " 1.00000000E+05"},
    // Exponents of two digits from 10 on: no leading zero, still "E" and sign.
    {1.0e9, "ES15.5", "    1.00000E+09"},
    {1.0e10, "ES15.5", "    1.00000E+10"},
    {-1.0e-10, "ES15.5", "   -1.00000E-10"},
    {2.5e-11, "ES15.5", "    2.50000E-11"},
    // Ew.d: 0.dd...E+xx, the leading zero only when it fits.
    {1.0e-5, "E11.1", "    0.1E-04"},
    {0.5, "E11.1", "    0.5E+00"},
    {0.0, "E11.1", "    0.0E+00"},
    {-0.0, "E11.1", "   -0.0E+00"},
    {0.25, "E11.1", "    0.3E+00"},
    {0.95, "E11.1", "    0.9E+00"},  // 0.9499999999999999556 in binary
    {0.999, "E11.2", "   0.10E+01"},
    {123.456, "E15.5", "    0.12346E+03"},
    {1.0e100, "E11.1", "    0.1+101"},
    {1.0e-100, "E11.1", "    0.1E-99"},
    {1.0e8, "E11.1", "    0.1E+09"},
    {1.0e9, "E11.1", "    0.1E+10"},
    {1.0e-11, "E11.1", "    0.1E-10"},
    {-0.5e-10, "E15.5", "   -0.50000E-10"},
    {-0.00123, "E9.2", "-0.12E-02"},
    {-0.00123, "E8.2", "-.12E-02"},
    {-0.00123, "E7.2", "*******"},
    {1.0e-5, "E11.1E3", "   0.1E-004"},
    {1.0e100, "E12.2E3", "   0.10E+101"},
    {1.0e100, "E11.1E2", "***********"},  // exponent 101 needs 3 digits
    // Gw.dEe: F(w-e-2).(d-k) and e+2 blanks while the value rounded to d
    // digits lies in [0.1, 10^d), else Ew.dEe; zero is F(w-e-2).(d-1).
    {0.0, "G15.5E2", "     0.0000    "},
    {-0.0, "G15.5E2", "    -0.0000    "},
    {0.5, "G15.5E2", "    0.50000    "},
    {0.1, "G15.5E2", "    0.10000    "},
    {0.09999996, "G15.5E2", "    0.10000    "},  // rounds up to 0.10000: F form
    {0.099999, "G15.5E2", "    0.99999E-01"},
    {1.0, "G15.5E2", "     1.0000    "},
    {-3.25, "G15.5E2", "    -3.2500    "},
    {12345.6, "G15.5E2", "     12346.    "},
    {99999.4, "G15.5E2", "     99999.    "},
    {99999.6, "G15.5E2", "    0.10000E+06"},  // rounds to 100000: six digits, E form
    {1.0e-5, "G15.5E2", "    0.10000E-04"},
    {1.0e10, "G15.5E2", "    0.10000E+11"},
    {1.0e9, "G15.5E2", "    0.10000E+10"},
    {1.0e99, "G15.5E2", "***************"},  // 0.1E+100 needs 3 exponent digits
    {1234.5, "G15.5", "     1234.5    "},
    {123.456, "G10.3", "  123.    "},
    // NaN and infinities when they fit, else an overflow.
    {kNaN, "F15.5", "            NaN"},
    {kNaN, "ES15.5", "            NaN"},
    {kNaN, "F2.0", "**"},
    {kInf, "F15.5", "            Inf"},
    {-kInf, "ES15.5", "           -Inf"},
    {kInf, "F3.0", "Inf"},
    {-kInf, "F3.0", "***"},  // "-Inf" needs 4: never "Inf" for -Inf
    {kInf, "G15.5E2", "            Inf"},
    // Width 0: the shortest field, leading zero included.
    {1.0, "F0.3", "1.000"},
    {-0.25, "F0.1", "-0.3"},
    {1234.5, "F0.0", "1235."},
};

TEST(EditDescriptor, RealFieldsFollowTheFortranRules) {
  for (const RealCase& c : kRealCases) {
    EXPECT_EQ(FormatRealField(c.x, c.descriptor), c.expected) << c.x << " with " << c.descriptor;
  }
}

TEST(EditDescriptor, FormatRealReportsOverflow) {
  EditDescriptor d;
  ASSERT_TRUE(ParseEditDescriptor("(F15.5)", d));
  std::string field;
  EXPECT_TRUE(FormatReal(999999999.99999, d, field));
  EXPECT_FALSE(FormatReal(1.0e9, d, field));
  EXPECT_EQ(field, std::string(15, '*'));
  EXPECT_FALSE(FormatReal(1.5, EditDescriptor{EditKind::kInteger, 5, -1, 0, {}}, field));
  EXPECT_EQ(field, "*****");
}

struct IntegerCase {
  long long i;
  const char* descriptor;
  const char* expected;
};

// Checked against gfortran as above.
const IntegerCase kIntegerCases[] = {
    {0, "I3", "  0"},
    {-12, "I3", "-12"},
    {-123, "I3", "***"},
    {999, "I3", "999"},
    {1000, "I3", "***"},
    {-5, "I5", "   -5"},
    {2147483647, "I10", "2147483647"},
    {-2147483647, "I11", "-2147483647"},
    {7, "I5.3", "  007"},
    // m = w: the digits fill the field; a sign does not fit beside them.
    {7, "I3.3", "007"},
    {123, "I3.3", "123"},
    {-7, "I3.3", "***"},
    {-7, "I4.3", "-007"},
    {0, "I3.0", "   "},
    {-42, "I0", "-42"},
    {-9223372036854775807LL - 1, "I20", "-9223372036854775808"},
    {25, "G15.5", "             25"},
};

TEST(EditDescriptor, IntegerFields) {
  for (const IntegerCase& c : kIntegerCases) {
    EXPECT_EQ(FormatIntegerField(c.i, c.descriptor), c.expected) << c.i << " with " << c.descriptor;
  }
}

TEST(EditDescriptor, TextFieldsAreCutOrRightJustified) {
  EXPECT_EQ(FormatTextField("abcdef", "A3"), "abc");
  EXPECT_EQ(FormatTextField("abc", "(A6)"), "   abc");
  EXPECT_EQ(FormatTextField("abc", "A"), "abc");
  EXPECT_EQ(FormatTextField("abc", "F5.1"), "*****");
}

TEST(EditDescriptor, ParsesDescriptorTexts) {
  EditDescriptor d;
  ASSERT_TRUE(ParseEditDescriptor("(G15.5E2)", d));
  EXPECT_EQ(d.kind, EditKind::kGeneral);
  EXPECT_EQ(d.width, 15);
  EXPECT_EQ(d.digits, 5);
  EXPECT_EQ(d.exponentDigits, 2);
  ASSERT_TRUE(ParseEditDescriptor(" ( es15.5 ) ", d));
  EXPECT_EQ(d.kind, EditKind::kScientific);
  ASSERT_TRUE(ParseEditDescriptor("A60", d));
  EXPECT_EQ(d.kind, EditKind::kText);
  EXPECT_EQ(d.width, 60);
  ASSERT_TRUE(ParseEditDescriptor("(I3)", d));
  EXPECT_EQ(d.kind, EditKind::kInteger);
  EXPECT_EQ(d.digits, -1);
  for (const char* bad : {"", "()", "(F15)", "(F15.5", "F15.5)", "(Q5.1)", "(F15.5,I3)", "(E10.0)",
                          "(A0)", "(F99999.5)", "(G0.5)", "(I3.5)"}) {
    EXPECT_FALSE(ParseEditDescriptor(bad, d)) << bad;
  }
}

// A compiled descriptor is the parsed one, kept: the same text gives the same
// record again, bad texts give none (and are asked again, not remembered as
// good), and fields written through it do not change from the first use on.
TEST(EditDescriptor, CompiledDescriptorIsTheParsedOneKept) {
  for (const char* text : {"(G15.5E2)", " ( es15.5 ) ", "A60", "(I3)", "F20.3", "ES20.10"}) {
    EditDescriptor parsed;
    ASSERT_TRUE(ParseEditDescriptor(text, parsed)) << text;
    const EditDescriptor* first = CompiledEditDescriptor(text);
    ASSERT_NE(first, nullptr) << text;
    EXPECT_EQ(first->kind, parsed.kind) << text;
    EXPECT_EQ(first->width, parsed.width) << text;
    EXPECT_EQ(first->digits, parsed.digits) << text;
    EXPECT_EQ(first->exponentDigits, parsed.exponentDigits) << text;
    EXPECT_EQ(CompiledEditDescriptor(std::string(text)), first) << text;
  }
  for (const char* bad : {"", "(F15)", "(F15.5", "(Q5.1)", "(E10.0)"}) {
    EXPECT_EQ(CompiledEditDescriptor(bad), nullptr) << bad;
    EXPECT_EQ(CompiledEditDescriptor(bad), nullptr) << bad;
    EXPECT_EQ(FormatRealField(1.0, bad), "*") << bad;
  }
  const std::string once = FormatRealField(-1234.5678e-3, "ES20.10");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FormatRealField(-1234.5678e-3, "ES20.10"), once);
  EXPECT_EQ(once, "   -1.2345678000E+00");
}

TEST(FormattedWrite, BlanksRecordsAndReversion) {
  // Checked against gfortran: write(s,'(5X,A,1X,A)') 'lab','piece'.
  EXPECT_EQ(FormattedWrite("(5X,A,1X,A)").Text("lab").Text("piece").Finish(),
            std::vector<std::string>{"     lab piece"});
  // A trailing nX writes nothing; a group repeats.
  EXPECT_EQ(FormattedWrite("(A,5X)").Text("ab").Finish(), std::vector<std::string>{"ab"});
  EXPECT_EQ(FormattedWrite("(2(I3,1X),A)").Integer(1).Integer(2).Text("x").Finish(),
            std::vector<std::string>{"  1   2 x"});
  // '/' ends a record; values beyond the list start a new record from the
  // list's beginning.
  EXPECT_EQ(FormattedWrite("(I3/I3)").Integer(1).Integer(2).Finish(),
            (std::vector<std::string>{"  1", "  2"}));
  EXPECT_EQ(FormattedWrite("(I3)").Integer(1).Integer(2).Integer(3).Finish(),
            (std::vector<std::string>{"  1", "  2", "  3"}));
  EXPECT_EQ(FormattedWrite("('x=',F5.1,' m')").Real(2.5).Finish(),
            std::vector<std::string>{"x=  2.5 m"});
  EXPECT_EQ(FormattedWrite("(F5.1,/)").Real(2.5).Finish(), (std::vector<std::string>{"  2.5", ""}));
  // Overflow fills the descriptor's field.
  EXPECT_EQ(FormattedWrite("(F5.1,I2)").Real(1.0e6).Integer(100).Finish(),
            std::vector<std::string>{"*******"});
  // Malformed or absurd lists are refused, not expanded.
  std::vector<EditDescriptor> items;
  EXPECT_TRUE(ParseFormatList("(3(I2,1X),2/,A)", items));
  EXPECT_EQ(items.size(), 9u);
  EXPECT_FALSE(ParseFormatList("(()I3,)", items));
  EXPECT_FALSE(ParseFormatList("(1000(1000(1000X)))", items));
  EXPECT_FALSE(ParseFormatList("('open", items));
  FormattedWrite bad("(F5.1");
  EXPECT_FALSE(bad.Valid());
  EXPECT_EQ(bad.Real(1.0).Finish(), std::vector<std::string>{"*"});
}

TEST(EditDescriptor, AppendBuildsALine) {
  std::string line;
  AppendBlanks(line, 2);
  AppendInteger(line, 7, "(I3)");
  AppendReal(line, -0.5, "(F6.2)");
  AppendText(line, "ab", "(A4)");
  EXPECT_EQ(line, "    7 -0.50  ab");
}

TEST(EditDescriptor, DefaultFormatIsPercentTenG) {
  // Where no decimal tie occurs the result is C's "%.10g".
  for (double x : {0.1, 1.0 / 3.0, 123456.789, 1.0e-5, 1.0e-4, 1.0e10, 9999999999.0, 12345678901.0,
                   -2.5e-300, 1.0e300, 100.0, 0.0}) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.10g", x);
    EXPECT_EQ(FormatDefaultReal(x), expected) << x;
  }
  // An exact tie at the tenth digit goes away from zero (C rounds it to even).
  EXPECT_EQ(FormatDefaultReal(1234567890.5), "1234567891");
  EXPECT_EQ(FormatDefaultReal(-0.0), "-0");
  EXPECT_EQ(FormatDefaultReal(kNaN), "NaN");
  EXPECT_EQ(FormatDefaultReal(-kInf), "-Inf");
}

}  // namespace
}  // namespace quelmar
