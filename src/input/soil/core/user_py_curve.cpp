/*
 * Moves a user-defined curve between the numbered slots of a material set, a list of points and
 * CSV text. Import parses and checks the text but neither sorts nor stores it; storing sorts and
 * writes the points but does not check them. A caller therefore has to run the check before it
 * stores.
 */
#include "input/soil/core/user_py_curve.h"

#include <algorithm>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"

namespace quelmar {

std::vector<UserPyPoint> StoredUserPyPoints(const PyMaterialSet& set) {
  std::vector<UserPyPoint> points;
  // The second bound keeps a stored count above the limit from reading past the last slot.
  for (int i = 1; i <= set.UserPointCount && i <= kMaxUserPyPoints; ++i)
    points.push_back({set.UserDeflection(i), set.UserResistance(i)});
  return points;
}

// Stability matters where two points share a y/D: their order says which p/Pu is the lower end of
// the step.
void SortUserPyPoints(std::vector<UserPyPoint>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const UserPyPoint& a, const UserPyPoint& b) { return a.YOverD < b.YOverD; });
}

UserPyPoint UserPyPointAt(const PyMaterialSet& set, int position) {
  if (position < 1 || position > kMaxUserPyPoints) return {};
  return {set.UserDeflection(position), set.UserResistance(position)};
}

bool CheckUserPyPoints(const std::vector<UserPyPoint>& points, std::string& message) {
  if (points.size() < 2) {
    message = "A user-defined p-y curve needs at least two points.";
    return false;
  }
  if (points.size() > static_cast<std::size_t>(kMaxUserPyPoints)) {
    message = "A user-defined p-y curve has at most 10 points.";
    return false;
  }
  // Written as a negated >= so that NaN, which fails every comparison, is refused along with
  // negative values.
  for (const UserPyPoint& p : points)
    if (!(p.YOverD >= 0.0) || !(p.POverPu >= 0.0)) {
      message = "The values of a user-defined p-y curve cannot be negative.";
      return false;
    }
  return true;
}

bool UserPyCurveUsable(const PyMaterialSet& set, std::string& message) {
  return CheckUserPyPoints(StoredUserPyPoints(set), message);
}

// Takes the list by value, so sorting leaves the caller's order alone.
void StoreUserPyCurve(PyMaterialSet& set, std::vector<UserPyPoint> points, double puTop,
                      double puRate) {
  // Sorting comes before the cut to the limit, so a longer list loses its largest y/D values.
  SortUserPyPoints(points);
  const int n = std::min<int>(static_cast<int>(points.size()), kMaxUserPyPoints);
  set.UserPointCount = n;
  // Slots above n are not cleared; UserPyPointAt can still read the points left there.
  for (int i = 1; i <= n; ++i) {
    set.UserDeflection(i) = points[static_cast<std::size_t>(i - 1)].YOverD;
    set.UserResistance(i) = points[static_cast<std::size_t>(i - 1)].POverPu;
  }
  set.UserUltimateResistanceTop = puTop;
  set.UserUltimateResistanceRate = puRate;
}

// Delete locks at two points, the fewest CheckUserPyPoints accepts.
UserPyButtonStates GetUserPyButtonStates(int n) {
  UserPyButtonStates s;
  s.Add = n >= kMaxUserPyPoints ? 2 : 1;
  s.Delete = n <= 2 ? 2 : 1;
  return s;
}

namespace {

// Commas inside quotes belong to the field, so 1,"0,5",2 gives three fields, and a doubled quote
// inside quotes stands for one.
std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it, so it is added here.
  fields.push_back(field);
  return fields;
}

bool ReadNumber(std::string_view text, double& x) {
  const std::string_view t = TrimBlanks(text);
  if (t.empty()) return false;
  std::size_t used = 0;
  try {
    x = std::stod(std::string(t), &used);
  } catch (...) {
    return false;
  }
  // stod stops at the first character it cannot use; comparing lengths refuses text such as
  // "0.5x".
  return used == t.size();
}

}  // namespace

// The list is emptied first and filled line by line, so after a failure it may hold the points
// read so far.
bool ParseUserPyCurveCsv(std::string_view text, std::vector<UserPyPoint>& points,
                         std::string& message) {
  const std::string bad =
      "The file holds no point table of a user-defined p-y curve (Point, Y/D, P/Pu).";
  points.clear();
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without a final line break, end is the text size and start moves past it, which ends the
    // loop.
    start = end + 1;
  }
  bool heading = true;
  for (std::string_view line : lines) {
    if (TrimBlanks(line).empty()) continue;
    if (heading) {  // the grid's column headings
      heading = false;
      continue;
    }
    const std::vector<std::string> f = SplitCsvLine(line);
    UserPyPoint p;
    double number = 0.0;
    // The point number must be readable but is not used; points keep the order of their lines.
    if (f.size() != 3 || !ReadNumber(f[0], number) || !ReadNumber(f[1], p.YOverD) ||
        !ReadNumber(f[2], p.POverPu)) {
      message = bad;
      return false;
    }
    if (points.size() >= static_cast<std::size_t>(kMaxUserPyPoints)) {
      message = "The file holds more than 10 points; a user-defined p-y curve has at most 10.";
      return false;
    }
    points.push_back(p);
  }
  // Still true only when every line was blank; a heading alone goes on to the two-point check.
  if (heading) {
    message = bad;
    return false;
  }
  return CheckUserPyPoints(points, message);
}

std::string UserPyCurveChartTitle(int setNumber) {
  return "User-defined P-y curve for " +
         std::string(TrimBlanks(FormatIntegerField(setNumber, "(I2)")));
}

}  // namespace quelmar
