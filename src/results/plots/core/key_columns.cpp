#include "results/plots/core/key_columns.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {

// Fills columns of `rows` lines with the entries in order, an entry never
// split between two columns; the columns used, or a number past `most`
// when they would be more.
int FillColumns(const std::vector<int>& lines, int rows, int most, KeyColumns* into) {
  int column = 0, row = 0;
  for (const int n : lines) {
    if (row > 0 && row + n > rows) ++column, row = 0;
    if (column >= most) return most + 1;
    if (into != nullptr) into->Column.push_back(column), into->Row.push_back(row);
    row += n;
  }
  return column + 1;
}

// The largest scale at which `rows` lines stand in the room's height.
double ScaleForRows(const KeyColumnsRoom& room, int rows) {
  return room.Height / (room.LineHeight * (1.0 + kKeyRowSpacing * (rows - 1)));
}

}  // namespace

KeyColumns LayOutKeyColumns(const std::vector<int>& lines, const KeyColumnsRoom& room) {
  KeyColumns best;
  if (lines.empty() || !(room.LineHeight > 0.0) || !(room.TextWidth > 0.0)) return best;
  int total = 0, tallest = 1;
  for (const int n : lines) total += n, tallest = std::max(tallest, n);
  // For each count of columns, the fewest rows that hold every entry and
  // the scale that both fit; the largest scale wins, fewer columns on a tie.
  double bestScale = -1.0;
  int bestColumns = 1, bestRows = total;
  for (int columns = 1; columns <= static_cast<int>(lines.size()); ++columns) {
    const double avail = room.Width / columns - room.EntryStart;
    // No more columns than hold the texts at the floor across.
    if (avail <= 0.0 || room.TextWidth * room.WidthFloorScale > avail) break;
    const double across = avail / room.TextWidth;
    int rows = std::max(tallest, (total + columns - 1) / columns);
    while (FillColumns(lines, rows, columns, nullptr) > columns) ++rows;
    const double high = ScaleForRows(room, rows);
    const double scale = std::min({high, across, room.MostScale});
    if (scale > bestScale) bestScale = scale, bestColumns = columns, bestRows = rows;
    if (across <= high) break;  // more columns would only make the texts narrower
  }
  if (bestScale >= room.FloorScale) {
    best.Scale = bestScale;
    best.WidthScale = std::max(bestScale, room.WidthFloorScale);
    best.Columns = bestColumns;
    best.Rows = bestRows;
    FillColumns(lines, bestRows, bestColumns, &best);
    return best;
  }
  // Not all at the floor: as many columns and rows as the floor leaves
  // room for, filled in order, the last row kept for the line that says
  // how many are listed.
  const double s = room.FloorScale;
  best.Scale = s;
  best.WidthScale = std::max(s, room.WidthFloorScale);
  best.Columns = std::max(
      1, static_cast<int>(
             std::floor(room.Width / (room.EntryStart + room.TextWidth * best.WidthScale))));
  best.Rows =
      std::max(tallest + 1, 1 + static_cast<int>(std::floor(
                                    (room.Height / (room.LineHeight * s) - 1.0) / kKeyRowSpacing)));
  best.Complete = false;
  int column = 0, row = 0;
  for (const int n : lines) {
    if (row > 0 && row + n > best.Rows) ++column, row = 0;
    const int usable = column == best.Columns - 1 ? best.Rows - 1 : best.Rows;
    if (column >= best.Columns || row + n > usable) break;
    best.Column.push_back(column), best.Row.push_back(row);
    row += n;
  }
  return best;
}

}  // namespace quelmar
