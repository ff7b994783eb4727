/*
 * Checks the conversion between Windows-1252 bytes and UTF-8, the file paths built on it, and the
 * blank trimming helpers. Bytes to UTF-8 loses nothing, while the way back puts question marks for
 * what the code page cannot hold.
 */
#include "kit/base/cp1252.h"

#include <gtest/gtest.h>

#include "kit/base/trim_text.h"

namespace quelmar {
namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, HighBlockIsWindows1252NotLatin1) {
  // Code points from the Windows-1252 code page chart.
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\u20AC");  // euro sign
  EXPECT_EQ(Cp1252ToUtf8("\x93\x94"), "\u201C\u201D");
  EXPECT_EQ(Cp1252ToUtf8("\x96\x97"), "\u2013\u2014");
  EXPECT_EQ(Cp1252ToUtf8("\x9F"), "\u0178");
  EXPECT_EQ(Cp1252ToUtf8("\xB2\xB3\xB0"), "\u00B2\u00B3\u00B0");  // superscripts two, three; degree
  EXPECT_EQ(Cp1252ToCodePoint(0x8A), U'\u0160');
  // These five bytes have no character in the code page; keeping their own value as code point
  // lets them survive the round trip.
  for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(Cp1252ToCodePoint(undefined), static_cast<char32_t>(undefined));
  }
  EXPECT_EQ(CodePointToCp1252(U'\u20AC'), 0x80);
  EXPECT_EQ(CodePointToCp1252(0x80), -1);  // U+0080 has no byte: 0x80 is the euro
  EXPECT_EQ(CodePointToCp1252(U'\u00E9'), 0xE9);
}

TEST(Cp1252, OtherCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\u03B1b"), "a?b");      // Greek alpha
  EXPECT_EQ(Utf8ToCp1252("\U0001F600"), "?");      // one character, one mark
  EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?");          // cut sequence
  // Malformed input gives one mark for each byte here, unlike the valid four-byte character above.
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");       // overlong '/'
  EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???");  // surrogate
  EXPECT_EQ(Utf8ToCp1252("m\u00B3"), "m\xB3");
}

TEST(Cp1252, PathsFromKitTexts) {
  std::u8string utf8 = PathFromKitText("  /tmp/caf\xE9.kvx  ").u8string();
  EXPECT_EQ(std::string(utf8.begin(), utf8.end()), "/tmp/caf\xC3\xA9.kvx");
  EXPECT_EQ(KitTextFromPath(std::filesystem::path(u8"/tmp/caf\u00E9.kvx")), "/tmp/caf\xE9.kvx");
}

TEST(TrimText, LeadingAndTrailingBlanks) {
  EXPECT_EQ(TrimBlanks("  a b \t"), "a b");
  EXPECT_EQ(TrimLeadingBlanks("  a "), "a ");
  // The explicit length keeps the two NULs in the view; they are trimmed like blanks.
  EXPECT_EQ(TrimTrailingBlanks(std::string_view("a \0\0", 4)), "a");
  EXPECT_EQ(TrimBlanks("   "), "");
}

}  // namespace
}  // namespace quelmar
