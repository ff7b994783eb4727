/*
 * Moves one user series between the stored data and the form the dialog edits. FillUserDataForm
 * copies only the pairs in use, ResizeUserDataRows changes the form alone, and the stored series
 * changes only when ApplyUserDataForm writes the form back. Both directions hold the series number
 * to 1..2 before indexing with series - 1.
 */
#include "results/windows/core/user_data_edits.h"

#include <algorithm>

namespace quelmar {

int HoldUserDataRows(int rows) { return std::clamp(rows, kMinUserDataRows, kMaxUserDataPoints); }

UserDataForm FillUserDataForm(const UserDataSeries& data, int series) {
  UserDataForm f;
  f.Series = std::clamp(series, 1, 2);
  const UserDataSet& s = data.Sets[static_cast<std::size_t>(f.Series - 1)];
  // Unlike the row spin, the count may be 0 here, so an empty series gives a form with empty
  // columns.
  f.Rows = std::clamp(s.PointCount, 0, kMaxUserDataPoints);
  f.Name = std::string(s.Name.Trimmed());
  f.Include = s.Include;
  f.Thickness = s.Thickness;
  f.LineTypeItem = std::clamp(s.LineType, 1, 2);
  f.Colour = s.Colour;
  f.Depth.assign(s.Depth.begin(), s.Depth.begin() + f.Rows);
  f.Value.assign(s.Value.begin(), s.Value.begin() + f.Rows);
  return f;
}

void ResizeUserDataRows(UserDataForm& form, int rows) {
  form.Rows = HoldUserDataRows(rows);
  form.Depth.resize(static_cast<std::size_t>(form.Rows), 0.0);
  form.Value.resize(static_cast<std::size_t>(form.Rows), 0.0);
}

void ApplyUserDataForm(const UserDataForm& form, UserDataSeries& data) {
  const int series = std::clamp(form.Series, 1, 2);
  UserDataSet& s = data.Sets[static_cast<std::size_t>(series - 1)];
  const int rows = std::clamp(form.Rows, 0, kMaxUserDataPoints);
  s.PointCount = rows;
  s.Name = form.Name;
  s.Include = form.Include != 0 ? 1 : 0;
  s.Thickness = std::max(form.Thickness, 1);
  s.LineType = std::clamp(form.LineTypeItem, 1, 2);
  s.Colour = form.Colour;
  // A column shorter than the row count is filled up with zeros. Pairs past the new count keep
  // their old values in the store but are no longer counted.
  for (int r = 0; r < rows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    s.Depth[i] = i < form.Depth.size() ? form.Depth[i] : 0.0;
    s.Value[i] = i < form.Value.size() ? form.Value[i] : 0.0;
  }
  data.Current = series;
}

std::string UserDataDepthHeading(int unitSystem) {
  return unitSystem == 1 ? "Depth (m)" : "Depth (ft)";
}

std::vector<std::string> LineTypeItems() {
  return {"-----------  Solid Line", "- - - - - -  Dash Line"};
}

}  // namespace quelmar
