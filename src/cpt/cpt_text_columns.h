#pragma once
// Where the values of a tab- or blank-separated CPT text file stand, and
// which column a line with fewer values than the others leaves empty.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::cpt_text {

// Where a value stands on a line: the cell between tabs and, within that
// cell, its first character and the one after its last.
struct Place {
  int Cell = 0;
  int Start = 0;
  int End = 0;
};

// Where each column of a tab- or blank-separated file stands. An empty field
// between tabs and a blank column of a fixed-width file both leave a line
// with fewer values than the file's fullest lines, and what follows the gap
// stands in a later column's place. Two tabs are padding, not an empty
// field, on a line holding every value: such a line is read in order,
// however its columns are padded. A line with fewer values has its values
// matched to the places that the fullest lines agree on (the same cell
// between tabs, overlapping characters within it): a value standing in a
// later column's place leaves the columns it skips empty. Where the fullest
// lines do not agree (numbers of a free layout, of varying widths, lines
// that mix tabs and blanks), or a value matches no single place, the gaps
// between the line's values tell (see InnerGapColumn); a line whose gaps
// show nothing missing is read in order, its missing values at the end.
// Lines separated by commas or semicolons mark their empty fields
// themselves and take no part.
struct ColumnPlaces {
  bool Agreed = false;
  std::vector<Place> Columns;  // one per value of the fullest lines
};

// Where the columns of a file stand: as its fullest data lines agree, and
// as its heading names them. The heading is the last line above the first
// data line that is not blank; it counts only where it names more columns
// than the fullest lines hold values, and each value of those lines stands
// under one name, in order: then a column left empty on every line (a
// blank fs column of a fixed-width file, an empty u2 before an Rf column)
// is told from its heading. The fullest lines also say how wide a run of
// blanks between two of their values gets (see InnerGapColumn).
struct FileColumns {
  ColumnPlaces Data;
  ColumnPlaces Heading;
  ColumnPlaces TabStops;         // Data with tabs shown at stops of 8 characters
  std::size_t Fullest = 0;       // values on the fullest lines
  std::size_t WidestBlanks = 0;  // widest gap of blanks alone between two of their values
  long LeadingTabs = 0;          // most tabs before the first value of one of them
};

// Whether a line is a reading that the places are taken from or matched to.
bool PlacedLine(std::string_view line, const std::vector<std::string_view>& tokens);

// Where the columns of the file stand, from its data lines from index
// `first` (0-based) on and the heading above them.
FileColumns AgreedColumnPlaces(const std::vector<std::string>& lines, long first);

// The first column a line leaves empty by its values' places, 0 when none
// is told (see ColumnPlaces).
int EmptyPlaceColumn(std::string_view line, const ColumnPlaces& places);

// A column that a line leaves empty by the gaps between its values: its
// number (0 when none) and whether tabs enclose it.
struct EmptyGap {
  int Column = 0;
  bool BetweenTabs = false;
};

// The first column that a line with fewer values than the file's fullest
// lines leaves empty by the gaps between its values, where the places of
// the values tell nothing (a free layout, lines that mix tabs and blanks,
// a value standing across two columns): a field between two tabs, or a run
// of two or more blanks wider than any between two values of the fullest
// lines ("1.5    0.0278  0.036" among lines parted by two blanks). 0 when
// there is none; also whether tabs enclose it. `tokens` are Tokens(line).
EmptyGap InnerGapColumn(std::string_view line, const std::vector<std::string_view>& tokens,
                        const FileColumns& file);

}  // namespace quelmar::cpt_text
