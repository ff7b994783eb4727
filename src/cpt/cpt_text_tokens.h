#pragma once
// The pieces of a line of a CPT text file: its separators, the NUL bytes
// that only pad it, and the tokens between the separators.
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::cpt_text {

// Blanks, tabs, commas, semicolons and double quotes separate numbers.
bool IsSeparator(char c);

// The line with the NUL bytes that pad it as blanks: those at the line's
// ends and those between separators. A NUL touching a number inside the
// line may stand for a lost digit ("4.100\0\0 1.820"); it stays, a
// character that is not part of a number.
std::string WithoutPadding(std::string_view line);

// What stands between the separators of the line, in order.
std::vector<std::string_view> Tokens(std::string_view line);

// A line of nothing but separators is blank: a spreadsheet's empty row
// (",,,", ";;;", tabs) holds no reading.
bool IsBlankLine(std::string_view line);

// A token as a number; false (x = 0) for one holding a NUL byte, which the
// kit's conversion would take for a blank at the token's ends.
bool TokenToDouble(std::string_view token, double& x);

// Whether a token reads as a number (one too large for a double counts:
// its own refusal names it).
bool IsNumberToken(std::string_view token);

}  // namespace quelmar::cpt_text
