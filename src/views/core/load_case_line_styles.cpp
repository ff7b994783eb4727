/*
 * Fills a table, indexed from 1, with a thickness, line type and colour for each load case. The
 * thickness is the same throughout, the type changes by blocks of cases, and the colours come from
 * one list for the first fifteen and from a repeating one after that.
 */
#include "views/core/load_case_line_styles.h"

namespace quelmar {

namespace {

// Red takes the lowest byte, so with parts in 0..255 Rgb(255, 128, 0) is 255 + 32768 = 33023.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Load cases 1..15.
constexpr int kBaseColours[15] = {
    Rgb(0, 0, 0),     Rgb(0, 0, 255),   Rgb(128, 0, 0),   Rgb(128, 64, 64), Rgb(255, 0, 0),
    Rgb(255, 128, 0), Rgb(0, 128, 0),   Rgb(0, 255, 0),   Rgb(0, 128, 128), Rgb(0, 64, 128),
    Rgb(0, 255, 255), Rgb(0, 128, 255), Rgb(128, 0, 128), Rgb(0, 128, 255), Rgb(255, 0, 255)};

// Positions 1..15 of the cycle of load cases 16..100.
constexpr int kCycleColours[15] = {
    Rgb(0, 0, 0),      Rgb(0, 0, 255),     Rgb(128, 64, 64), Rgb(0, 128, 0),   Rgb(0, 255, 64),
    Rgb(64, 128, 128), Rgb(128, 128, 255), Rgb(0, 128, 255), Rgb(128, 0, 128), Rgb(255, 83, 169),
    Rgb(255, 0, 255),  Rgb(128, 0, 255),   Rgb(0, 191, 0),   Rgb(191, 191, 0), Rgb(0, 145, 145)};

// Types 0 to 4 and 6 span fifteen cases each but type 5 just 76..80, so dividing by 15 would not
// give these bounds.
int LineTypeOf(int i) {
  if (i <= 15) return 0;
  if (i <= 30) return 1;
  if (i <= 45) return 2;
  if (i <= 60) return 3;
  if (i <= 75) return 4;
  if (i <= 80) return 5;
  if (i <= 95) return 6;
  return 7;
}

}  // namespace

void InitLoadCaseLineStyles(LoadCaseLineStyleTable& styles) {
  for (int i = 1; i <= kMaxLoadCases; ++i) {
    styles.Thickness(i) = 2;
    styles.LineType(i) = LineTypeOf(i);
  }
  for (int i = 16; i <= kMaxLoadCases; ++i) {
    // i mod 15 as i - 15 trunc(i / 15), the quotient taken through 1/15.
    const int remainder = i - 15 * static_cast<int>(static_cast<float>(i) * (1.0f / 15.0f));
    styles.Colour(i) = kCycleColours[remainder];
  }
  for (int i = 1; i <= 15; ++i) styles.Colour(i) = kBaseColours[i - 1];
}

}  // namespace quelmar
