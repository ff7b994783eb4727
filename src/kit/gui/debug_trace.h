#pragma once
// The kit's debug trace: a text file to which each call appends one line.
// The file is created anew at its first use in a run, in the kit's app-data
// folder, named "debug" (or "debug.txt", then "debug.dat", when the earlier name
// cannot be created). In test mode the lines are recorded instead
// (KitTest::TraceLines).
#include <string_view>

namespace quelmar {

// "label=n": the label trimmed, the number without blanks.
void WDebugTrace(std::string_view label, long long n);
// The text as given.
void WDebugText(std::string_view text);
// "label=" and x written with "(G15.5E2)", without blanks.
void WDebugReal(std::string_view label, double x);

}  // namespace quelmar
