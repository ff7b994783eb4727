#include "cpt/cpt_text_columns.h"

#include <algorithm>
#include <utility>

#include "cpt/cpt_text_tokens.h"

namespace quelmar::cpt_text {

namespace {

// The places of the line's values, in the order Tokens gives them.
std::vector<Place> TokenPlaces(std::string_view line) {
  std::vector<Place> places;
  int cell = 0;
  std::size_t cellStart = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\t') {
      ++cell;
      cellStart = ++i;
      continue;
    }
    if (IsSeparator(line[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    places.push_back({cell, static_cast<int>(start - cellStart), static_cast<int>(i - cellStart)});
  }
  return places;
}

// The places of the line's values as an editor shows them, a tab reaching
// the next stop of 8 characters: all in one cell. Columns padded to tab
// stops line up here whatever number of tabs each value needs.
std::vector<Place> TabStopPlaces(std::string_view line) {
  constexpr int kTabStop = 8;
  std::vector<Place> places;
  int at = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (IsSeparator(line[i])) {
      at = (line[i] == '\t') ? (at / kTabStop + 1) * kTabStop : at + 1;
      ++i;
      continue;
    }
    const int start = at;
    while (i < line.size() && !IsSeparator(line[i])) {
      ++i;
      ++at;
    }
    places.push_back({0, start, at});
  }
  return places;
}

bool Overlap(const Place& a, const Place& b) {
  return a.Cell == b.Cell && a.Start < b.End && b.Start < a.End;
}

// The place a value matches: the index of the one column whose place it
// overlaps, or -1 when it overlaps none or several.
int MatchedColumn(const Place& value, const std::vector<Place>& columns) {
  int matched = -1;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!Overlap(value, columns[c])) continue;
    if (matched >= 0) return -1;
    matched = static_cast<int>(c);
  }
  return matched;
}

// The names of a heading and their places: what stands in a cell between
// tabs, names within a cell parted by two blanks or more ("Depth (m)  qc
// (MPa)"). Names parted by single blanks are one name: nothing then says
// where each stands.
std::vector<Place> HeadingNames(std::string_view line) {
  std::vector<Place> names;
  int cell = 0;
  std::size_t cellStart = 0;
  bool open = false;
  int blanks = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      ++cell;
      cellStart = i + 1;
      open = false;
      blanks = 0;
      continue;
    }
    if (c == ' ' || c == '"') {
      if (++blanks >= 2) open = false;
      continue;
    }
    const int at = static_cast<int>(i - cellStart);
    if (open) {
      names.back().End = at + 1;
    } else {
      names.push_back({cell, at, at + 1});
      open = true;
    }
    blanks = 0;
  }
  return names;
}

// The gaps between neighbouring values of a line, in order: what stands
// between value k and value k + 1 at index k.
std::vector<std::string_view> InnerGaps(std::string_view line,
                                        const std::vector<std::string_view>& tokens) {
  std::vector<std::string_view> gaps;
  for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
    const std::size_t from =
        static_cast<std::size_t>(tokens[k].data() - line.data()) + tokens[k].size();
    const std::size_t to = static_cast<std::size_t>(tokens[k + 1].data() - line.data());
    gaps.push_back(line.substr(from, to - from));
  }
  return gaps;
}

bool HoldsTab(std::string_view gap) { return gap.find('\t') != std::string_view::npos; }

long TabsBeforeFirstValue(std::string_view line, const std::vector<std::string_view>& tokens) {
  const std::string_view lead =
      line.substr(0, static_cast<std::size_t>(tokens.front().data() - line.data()));
  return std::count(lead.begin(), lead.end(), '\t');
}

// The places that lines of equally many values agree on: each column spans
// the places of its values, in one cell, apart from its neighbours.
ColumnPlaces AgreedPlaces(const std::vector<std::vector<Place>>& lines) {
  ColumnPlaces places;
  if (lines.empty()) return places;
  places.Columns = lines.front();
  const std::size_t count = places.Columns.size();
  for (const std::vector<Place>& line : lines) {
    for (std::size_t c = 0; c < count; ++c) {
      Place& column = places.Columns[c];
      if (line[c].Cell != column.Cell) return places;  // not agreed
      column.Start = std::min(column.Start, line[c].Start);
      column.End = std::max(column.End, line[c].End);
    }
  }
  for (std::size_t c = 1; c < count; ++c) {
    const Place& before = places.Columns[c - 1];
    const Place& after = places.Columns[c];
    if (before.Cell > after.Cell || (before.Cell == after.Cell && before.End > after.Start))
      return places;  // columns overlap: a free layout
  }
  places.Agreed = true;
  return places;
}

// Whether a value stands in a column's place: in its cell, inside its span
// or flush with one of its edges (a right- or left-aligned column).
bool StandsIn(const Place& value, const Place& column) {
  return value.Cell == column.Cell && ((value.Start >= column.Start && value.End <= column.End) ||
                                       value.Start == column.Start || value.End == column.End);
}

// Whether each value of a line stands in the place of its own column, in
// order: a line with fewer values than the fullest lines then misses only
// values at its end.
bool ValuesInTheirPlaces(const std::vector<Place>& values, const ColumnPlaces& places) {
  if (!places.Agreed) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (MatchedColumn(values[i], places.Columns) != static_cast<int>(i) ||
        !StandsIn(values[i], places.Columns[i]))
      return false;
  }
  return true;
}

}  // namespace

bool PlacedLine(std::string_view line, const std::vector<std::string_view>& tokens) {
  return !tokens.empty() && line.find_first_of(",;") == std::string_view::npos &&
         IsNumberToken(tokens.front());
}

FileColumns AgreedColumnPlaces(const std::vector<std::string>& lines, long first) {
  FileColumns file;
  std::size_t& fullest = file.Fullest;
  std::vector<std::vector<Place>> full, fullByTabStops;
  for (long index = first; index < static_cast<long>(lines.size()); ++index) {
    const std::string line = WithoutPadding(lines[static_cast<std::size_t>(index)]);
    const std::vector<std::string_view> tokens = Tokens(line);
    if (!PlacedLine(line, tokens) || tokens.size() < fullest) continue;
    if (tokens.size() > fullest) {
      fullest = tokens.size();
      file.WidestBlanks = 0;
      file.LeadingTabs = 0;
      full.clear();
      fullByTabStops.clear();
    }
    full.push_back(TokenPlaces(line));
    fullByTabStops.push_back(TabStopPlaces(line));
    for (std::string_view gap : InnerGaps(line, tokens))
      if (!HoldsTab(gap)) file.WidestBlanks = std::max(file.WidestBlanks, gap.size());
    file.LeadingTabs = std::max(file.LeadingTabs, TabsBeforeFirstValue(line, tokens));
  }
  if (full.empty()) return file;

  for (long index = std::min<long>(first, static_cast<long>(lines.size())) - 1; index >= 0;
       --index) {
    const std::string line = WithoutPadding(lines[static_cast<std::size_t>(index)]);
    if (IsBlankLine(line)) continue;
    if (line.find_first_of(",;") != std::string::npos || PlacedLine(line, Tokens(line))) break;
    std::vector<Place> names = HeadingNames(line);
    if (names.size() <= fullest) break;
    const bool fits = std::all_of(full.begin(), full.end(), [&](const std::vector<Place>& values) {
      int before = -1;
      for (const Place& value : values) {
        const int c = MatchedColumn(value, names);
        if (c <= before) return false;
        before = c;
      }
      return true;
    });
    if (fits) file.Heading = {true, std::move(names)};
    break;
  }

  file.Data = AgreedPlaces(full);
  file.TabStops = AgreedPlaces(fullByTabStops);
  return file;
}

int EmptyPlaceColumn(std::string_view line, const ColumnPlaces& places) {
  if (!places.Agreed) return 0;
  const std::vector<Place> values = TokenPlaces(line);
  if (values.size() >= places.Columns.size()) return 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int matched = MatchedColumn(values[i], places.Columns);
    if (matched < static_cast<int>(i)) return 0;  // none, several or an earlier one: not told
    if (matched > static_cast<int>(i)) return static_cast<int>(i) + 1;
  }
  return 0;
}

EmptyGap InnerGapColumn(std::string_view line, const std::vector<std::string_view>& tokens,
                        const FileColumns& file) {
  if (tokens.size() >= file.Fullest || ValuesInTheirPlaces(TokenPlaces(line), file.Data) ||
      ValuesInTheirPlaces(TabStopPlaces(line), file.TabStops))
    return {};
  // More tabs before the first value than the fullest lines have: the
  // depth's field is empty.
  if (TabsBeforeFirstValue(line, tokens) > file.LeadingTabs) return {1, true};
  const std::vector<std::string_view> gaps = InnerGaps(line, tokens);
  for (std::size_t k = 0; k < gaps.size(); ++k) {
    const std::string_view gap = gaps[k];
    const int column = static_cast<int>(k) + 2;
    if (std::count(gap.begin(), gap.end(), '\t') >= 2) return {column, true};
    if (!HoldsTab(gap) && file.WidestBlanks > 0 && gap.size() >= 2 &&
        gap.size() > file.WidestBlanks)
      return {column, false};
  }
  return {};
}

}  // namespace quelmar::cpt_text
