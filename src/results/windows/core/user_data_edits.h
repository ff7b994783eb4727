#pragma once
// The edits of the "User Analysis Data" dialog on the two user series: what
// the dialog reads back, how a row-count change grows the grid, and the
// bound of 500 pairs a series holds.
#include <string>
#include <vector>

#include "results/plots/core/plot_settings.h"

namespace quelmar {

inline constexpr int kMinUserDataRows = 2;

// The series as the dialog shows it.
struct UserDataForm {
  int Series = 1;  // list 1715
  int Rows = 2;    // spin 1585
  std::string Name;
  int Include = 0;
  int Thickness = 1;
  int LineTypeItem = 1;  // combo 1719
  int Colour = 0;
  std::vector<double> Depth;  // Rows entries (grid column 1)
  std::vector<double> Value;  // column 2
};

// The count a row spin may give: 2..500.
int HoldUserDataRows(int rows);

// The form of series s as stored (its pairs up to the point count).
UserDataForm FillUserDataForm(const UserDataSeries& data, int series);

// The grid after the row spin changed to `rows`: the pairs kept, every row
// past the old count zero in both cells.
void ResizeUserDataRows(UserDataForm& form, int rows);

// Stores the form into its series (at most 500 pairs) and makes it the
// current one.
void ApplyUserDataForm(const UserDataForm& form, UserDataSeries& data);

// "Depth (m)" / "Depth (ft)".
std::string UserDataDepthHeading(int unitSystem);

// "-----------  Solid Line", "- - - - - -  Dash Line".
std::vector<std::string> LineTypeItems();

}  // namespace quelmar
