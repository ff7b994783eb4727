/*
 * Checks how numbers are written as text under Fortran-style descriptors, and which error code is
 * left behind. The writers return a new string or fill a given text, and InfoError reports how the
 * call went. A bare InfoError() call drops a code left from earlier, so later readings belong to
 * the calls under test.
 */
#include "kit/base/number_text.h"

#include <gtest/gtest.h>

#include "kit/base/kit_error.h"

namespace quelmar {
namespace {

TEST(NumberText, FieldAtTheStartOfTheTextRestBlank) {
  InfoError();
  // "25.000" is set right in its field of 15, after 9 blanks; 5 more blanks then fill the text to
  // 20.
  EXPECT_EQ(IDoubleToString(25.0, "(F15.3)", 20), "         25.000     ");
  EXPECT_EQ(IDoubleToString(3.5e7, "(ES15.5)"), "    3.50000E+07");
  EXPECT_EQ(IntegerToString(12, "(I5)", 8), "   12   ");
  // A single-precision value is written from its exact binary value:
  // 0.1f = 0.100000001490116...
  EXPECT_EQ(IRealToString(0.1f, "(F15.9)"), "    0.100000001");
  EXPECT_EQ(IRealToString(0.1f, "(F15.3)"), "          0.100");
  EXPECT_EQ(InfoError(), 0);
}

TEST(NumberText, OverflowGivesTenAsterisksAndError18) {
  InfoError();
  // 1000000000.00000 takes 16 characters, one more than the field of 15.
  EXPECT_EQ(IDoubleToString(1.0e9, "(F15.5)"), "**********");
  EXPECT_EQ(InfoError(), kErrNumberToText);
  EXPECT_EQ(IDoubleToString(1.0e9, "(F15.5)", 15), "**********     ");
  EXPECT_EQ(InfoError(), kErrNumberToText);
  EXPECT_EQ(IDoubleToString(1.0e9, "(F15.5)", 4), "****");
  EXPECT_EQ(IntegerToString(-123, "(I3)", 12), "**********  ");
  EXPECT_EQ(InfoError(), kErrNumberToText);
  // A text too short for the descriptor's field cannot hold the number.
  EXPECT_EQ(IntegerToString(100, "(I7)", 5), "*****");
  EXPECT_EQ(InfoError(), kErrNumberToText);
}

TEST(NumberText, UnusableDescriptorIsRefused) {
  InfoError();
  // A descriptor of the wrong kind gives the same asterisks as an overflow; the code tells them
  // apart.
  EXPECT_EQ(IDoubleToString(1.5, "(I5)", 12), "**********  ");
  EXPECT_EQ(InfoError(), kErrBadFormat);
  EXPECT_EQ(IntegerToString(5, "(F5.1)"), "**********");
  EXPECT_EQ(InfoError(), kErrBadFormat);
  EXPECT_EQ(IDoubleToString(1.5, "(F5"), "**********");
  EXPECT_EQ(InfoError(), kErrBadFormat);
}

TEST(NumberText, EmptyDescriptorMeansPercentTenG) {
  InfoError();
  EXPECT_EQ(IDoubleToString(1.0 / 3.0, ""), "0.3333333333");
  EXPECT_EQ(IDoubleToString(2.5e-7, "  ", 12), "2.5e-07     ");
  EXPECT_EQ(IntegerToString(-42, "", 5), "-42  ");
  EXPECT_EQ(InfoError(), 0);
}

TEST(NumberText, FillsTextsInPlace) {
  FixedText<10> fixed("old text!!");
  IDoubleToString(-0.001, fixed, "(F5.2)");
  EXPECT_EQ(fixed.View(), "-0.00     ");
  IntegerToString(7, fixed, "(I3)");
  EXPECT_EQ(fixed.View(), "  7       ");
  IRealToString(1.0e20f, fixed, "(F15.1)");
  EXPECT_EQ(fixed.View(), "**********");
  std::string text(12, 'x');
  IDoubleToString(0.5, text, "(F4.3)");
  // "0.500" needs 5 places, so the leading zero is dropped to fit 4.
  EXPECT_EQ(text, ".500        ");
  std::string bare;
  IntegerToString(5, bare, "(I3)");
  // An empty string takes the field's width; one with a length keeps it.
  EXPECT_EQ(bare, "  5");
  InfoError();
}

}  // namespace
}  // namespace quelmar
