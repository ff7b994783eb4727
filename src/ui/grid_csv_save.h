#pragma once
// "Save to CSV File" of a grid: the file chosen in a save dialog, the grid
// written into it and the file opened.
#include <string>

namespace quelmar {

// Asks for a CSV file, offering `lastName`, which then holds the chosen
// name; saves `grid` of `dialog` into it and opens it. A failed write names
// the file and opens nothing. True when the file was written.
bool SaveGridAsCsv(int dialog, int grid, std::string& lastName);

}  // namespace quelmar
