#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace quelmar {
namespace {

std::string Normalised(std::string text) {
  NormaliseTextToAscii(std::span<char>(text));
  return text;
}

std::string Replaced(std::string text, std::string_view pattern, std::string_view replacement) {
  ReplaceSubstring(std::span<char>(text), pattern, replacement);
  return text;
}

TEST(TextHelpersTest, NormaliseTextToAscii) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"It\xE2\x80\x99s", "It's  "},  // a quote shifts the rest left
      {"a\r\nb", "a  b"},             // CR LF: two blanks
      {"kN/m\xB3", "kN/m "},          // single-byte superscript
      {"m\xC2\xB2 ", "m   "},         // UTF-8 superscript: two blanks
      {"a\xE2\x80\xA6z", "a...z"},    // ellipsis keeps the length
      {"\xE2\x80\x9CQ\xE2\x80\x9D!!!!", "\"Q\"!!!!    "},
      {"1\xE2\x80\x93"
       "2\xE2\x80\x94"
       "3",
       "1-2-3    "},
      {"x\xC2\xA0y", "x y "},             // no-break space
      {"\xE2\x80\xA2 item", "- item  "},  // bullet
      {"tab\there\x7F", "tab here "},     // controls and DEL
      {"kN.m^2", "kN.m^2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Normalised(c.in), c.out) << c.in;
  }
}

TEST(TextHelpersTest, ReplaceSubstring) {
  EXPECT_EQ(Replaced("a-b-c", "-", "+"), "a+b+c");
  EXPECT_EQ(Replaced("a-b-c", "-", ""), "abc  ");
  EXPECT_EQ(Replaced("abc", "abcd", "x"), "abc");
  // A longer replacement pushes the tail out of the fixed length.
  EXPECT_EQ(Replaced("a-b-c", "-", "=="), "a==b=");
  // The search restarts from the first character, so a replacement that
  // completes an earlier occurrence is replaced again: "aab" -> "ab " -> "b  ".
  EXPECT_EQ(Replaced("aab", "ab", "b"), "b  ");
}

// Inputs that would never end if the search kept restarting.
TEST(TextHelpersTest, ReplaceSubstringAlwaysEnds) {
  // An empty pattern occurs everywhere: nothing is done.
  EXPECT_EQ(Replaced("a-b", "", "+"), "a-b");
  // The pattern inside its replacement: each original occurrence once.
  EXPECT_EQ(Replaced("a-b-c", "-", "--"), "a--b-");
  EXPECT_EQ(Replaced("x.y...", ".", "[.]"), "x[.]y[");
  // Removing blanks: the padding brings a blank back each time.
  EXPECT_EQ(Replaced("a b  ", " ", ""), "ab   ");
  EXPECT_EQ(Replaced("ab    ", "  ", " "), "ab    ");
}

TEST(TextHelpersTest, FixedTextOverloads) {
  FixedText<8> t(
      "a\xE2\x80\x99"
      "b");
  NormaliseTextToAscii(t);
  EXPECT_EQ(t.View(), "a'b     ");
  ReplaceSubstring(t, "'", "-");
  EXPECT_EQ(t.View(), "a-b     ");
}

TEST(TextHelpersTest, ReplaceNonPrintable) {
  std::string text =
      "a\tb\x01\xE9"
      "c  ";
  ReplaceNonPrintable(std::span<char>(text));
  EXPECT_EQ(text, "a b  c  ");
  std::string clean = "plain   ";
  ReplaceNonPrintable(std::span<char>(clean));
  EXPECT_EQ(clean, "plain   ");
}

}  // namespace
}  // namespace quelmar
