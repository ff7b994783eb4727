#pragma once
// The user-defined p-y curve of a material set (model 22): its points in
// ascending y/D, the checks a curve must pass before it is stored, and the
// point table that "Export" writes and "Import" reads back.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

struct UserPyPoint {
  double YOverD = 0.0;
  double POverPu = 0.0;
};

inline constexpr const char* kUserPyCurveTitle = "User Defined P-Y Curves";
inline constexpr const char* kUserPyStartPointText =
    "The original start point of the user-defined p-y curves cannot be deleted";
inline constexpr const char* kUserPyStartPointTitle = "Delete User-defned p-y curve points";

// The set's stored points, 1..point count.
std::vector<UserPyPoint> StoredUserPyPoints(const PyMaterialSet& set);

// Sorts by y/D, ascending and stable.
void SortUserPyPoints(std::vector<UserPyPoint>& points);

// What the set holds at `position` (1-based), counted or not: a position
// once used keeps its last point after a delete; one never used is (0, 0).
UserPyPoint UserPyPointAt(const PyMaterialSet& set, int position);

// A curve the p-y model can use: 2 to 10 points, no negative value. Two
// points may share a y/D: the curve steps there (the lower point's p/Pu at
// that y/D, the upper one's just past it). False with the message to show
// when not.
bool CheckUserPyPoints(const std::vector<UserPyPoint>& points, std::string& message);
bool UserPyCurveUsable(const PyMaterialSet& set, std::string& message);

// Stores sorted points with Pu at the layer top and its rate (kN/m, kN/m/m).
void StoreUserPyCurve(PyMaterialSet& set, std::vector<UserPyPoint> points, double puTop,
                      double puRate);

// Field states of "Add" and "Delete" (1 enabled, 2 read-only) for n points.
struct UserPyButtonStates {
  int Add = 1;
  int Delete = 1;
};
UserPyButtonStates GetUserPyButtonStates(int n);

// Reads the point table of a CSV file of the grid: a heading line, then one
// line per point "number,y/D,p/Pu". False with a message when the text holds
// no such table, more than 10 points, or a curve CheckUserPyPoints refuses.
bool ParseUserPyCurveCsv(std::string_view text, std::vector<UserPyPoint>& points,
                         std::string& message);

// "User-defined P-y curve for 3": the chart title names the set by its
// number (written "(I2)", left-adjusted).
std::string UserPyCurveChartTitle(int setNumber);

}  // namespace quelmar
