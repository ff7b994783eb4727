#pragma once
// Results text files written by hand for the helper's tests: lines joined
// with CR LF, fields left-aligned in 20 characters.
#include <string>
#include <vector>

namespace quelmar {

std::string CrLfLines(const std::vector<std::string>& lines);
std::string Columns(const std::vector<std::string>& fields);

// Two load cases of three nodes; English units (the stress headings carry
// the single byte 0xB2) or SI. Node j of case n holds n * 1000 + j * 10 + c
// in column c (c = 2..13, written as ES15.5; the bending moments negative).
std::string SmallResultsText(bool english);
// The same header with no load case.
std::string NoLoadCaseResultsText();
// The value the small file holds in column c of node j of case n.
double SmallResultsValue(int n, int j, int c);

}  // namespace quelmar
