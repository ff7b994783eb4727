/*
 * Checks the reading of numbers from text, one at a time or token by token from a line. A table
 * pairs each text with its expected value and code. The token tests call INextDouble repeatedly on
 * one text, which serves as its own cursor because used tokens are blanked out.
 */
#include "kit/base/text_scan.h"

#include <gtest/gtest.h>

#include "kit/base/kit_error.h"
#include "kit/base/number_text.h"

namespace quelmar {
namespace {

struct ScanCase {
  const char* text;
  double value;  // when code is 0
  int code;
};

// Blanks around a number are accepted, but one inside it counts as a bad character. Permitted
// characters in a wrong arrangement, as in "1.2.3", give kErrBadNumber instead.
const ScanCase kScanCases[] = {
    {"1.5D3", 1500.0, 0},
    {"1.5d3", 1500.0, 0},
    {"1.5E+03", 1500.0, 0},
    {"  -.5  ", -0.5, 0},
    {"+3", 3.0, 0},
    {"3.", 3.0, 0},
    {"2.5e-3", 0.0025, 0},
    {"1e-400", 0.0, 0},  // below the smallest double: zero
    {"0.1", 0.1, 0},
    {"abc", 0.0, kErrBadChar},
    {"1,5", 0.0, kErrBadChar},
    {"12kPa", 0.0, kErrBadChar},
    {"NaN", 0.0, kErrBadChar},
    {"1 2", 0.0, kErrBadChar},
    {"", 0.0, kErrBadChar},
    {"1.2.3", 0.0, kErrBadNumber},
    {"1E", 0.0, kErrBadNumber},
    {"--1", 0.0, kErrBadNumber},
    {".", 0.0, kErrBadNumber},
    {"1e5e5", 0.0, kErrBadNumber},
    {"1e400", 0.0, kErrNumberRange},
    {"-1D999999999999", 0.0, kErrNumberRange},
};

TEST(TextScan, StringToDoubleValuesAndCodes) {
  for (const ScanCase& c : kScanCases) {
    // Starts at a value no case expects, so a failed scan must itself set x to 0.
    double x = 99.0;
    bool ok = IStringToDouble(c.text, x);
    EXPECT_EQ(InfoError(), c.code) << '"' << c.text << '"';
    EXPECT_EQ(ok, c.code == 0) << '"' << c.text << '"';
    EXPECT_EQ(x, c.value) << '"' << c.text << '"';
  }
}

TEST(TextScan, ErrorCodeDescribesTheLatestScanOnly) {
  IDoubleToString(1.0e9, "(F15.5)");  // records 18
  double x = 0;
  // The 18 has not been read yet, so the successful scan must clear it.
  EXPECT_TRUE(IStringToDouble("2", x));
  EXPECT_EQ(InfoError(), 0);
}

TEST(TextScan, NextDoubleBlanksOutEachToken) {
  std::string line = "  1.5   -2D1 x7  ";
  EXPECT_EQ(INextDouble(line), 1.5);
  EXPECT_EQ(InfoError(), 0);
  EXPECT_EQ(line, "        -2D1 x7  ");
  EXPECT_EQ(INextDouble(line), -20.0);
  EXPECT_EQ(InfoError(), 0);
  EXPECT_EQ(INextDouble(line), 0.0);  // "x7" is no number, yet it is used up
  EXPECT_EQ(InfoError(), kErrBadChar);
  EXPECT_EQ(line, std::string(17, ' '));
  EXPECT_EQ(INextDouble(line), 0.0);
  EXPECT_EQ(InfoError(), kErrNoToken);
  EXPECT_EQ(line.size(), 17u);
}

TEST(TextScan, NextDoubleSeparatesAtTabsAndLineEnds) {
  FixedText<16> text("3\t4.25\r\n");
  EXPECT_EQ(INextDouble(text), 3.0);
  EXPECT_EQ(INextDouble(text), 4.25);
  EXPECT_EQ(InfoError(), 0);
  // What remains is separators and padding, hence no token.
  EXPECT_EQ(INextDouble(text), 0.0);
  EXPECT_EQ(InfoError(), kErrNoToken);
}

}  // namespace
}  // namespace quelmar
