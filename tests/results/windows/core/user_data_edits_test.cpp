/*
 * Checks the round trip of a user data form: FillUserDataForm reads one series into an editable
 * form, the test changes the form, and ApplyUserDataForm writes it back. Series are numbered from
 * 1 in these calls and from 0 in Sets. The row count is bounded on both the resize and the apply
 * path. Each test builds its own data and shares nothing.
 */
#include "results/windows/core/user_data_edits.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

TEST(UserDataEdits, RaisingTheRowCountAddsZeroPairs) {
  UserDataSeries data;
  UserDataSet& s = data.Sets[0];
  s.Depth[0] = 1.5;
  s.Value[0] = 3.0;
  s.Depth[1] = 2.5;
  s.Value[1] = 4.0;
  s.Depth[2] = 99.0;  // past the point count: not shown, not kept
  UserDataForm f = FillUserDataForm(data, 1);
  ASSERT_EQ(f.Rows, 2);
  ResizeUserDataRows(f, 5);
  ASSERT_EQ(f.Rows, 5);
  EXPECT_EQ(f.Depth, (std::vector<double>{1.5, 2.5, 0, 0, 0}));
  EXPECT_EQ(f.Value, (std::vector<double>{3.0, 4.0, 0, 0, 0}));
  ApplyUserDataForm(f, data);
  EXPECT_EQ(s.PointCount, 5);
  // The 99.0 is still in storage at index 2, so growing to five points must overwrite it with the
  // form's zero.
  EXPECT_EQ(s.Depth[2], 0.0);
  EXPECT_EQ(s.Value[4], 0.0);
}

TEST(UserDataEdits, RowCountsAreHeldToTwoToFiveHundred) {
  struct Case {
    int asked;
    int held;
  };
  for (const Case& c :
       {Case{0, 2}, Case{2, 2}, Case{500, 500}, Case{501, 500}, Case{100000, 500}}) {
    UserDataSeries data;
    UserDataForm f = FillUserDataForm(data, 2);
    ResizeUserDataRows(f, c.asked);
    EXPECT_EQ(f.Rows, c.held) << c.asked;
    ApplyUserDataForm(f, data);
    EXPECT_EQ(data.Sets[1].PointCount, c.held) << c.asked;
    // The tables keep their 500 entries; PointCount alone says how many are in use.
    EXPECT_EQ(data.Sets[1].Depth.size(), 500u);
  }
  // A form with more pairs than the tables hold keeps the first 500.
  UserDataSeries data;
  UserDataForm f = FillUserDataForm(data, 1);
  // Rows is set directly, past ResizeUserDataRows, so here ApplyUserDataForm has to keep the bound
  // itself.
  f.Rows = 700;
  f.Depth.assign(700, 1.0);
  f.Value.assign(700, 2.0);
  ApplyUserDataForm(f, data);
  EXPECT_EQ(data.Sets[0].PointCount, 500);
}

TEST(UserDataEdits, ApplyStoresEveryFieldOfItsSeriesAndMakesItCurrent) {
  UserDataSeries data;
  UserDataForm f = FillUserDataForm(data, 2);
  f.Name = "Measured";
  f.Include = 1;
  f.Thickness = 3;
  f.LineTypeItem = 2;
  f.Colour = 0x00FF00;
  f.Depth = {0.0, 4.0};
  f.Value = {12.5, -1.0};
  ApplyUserDataForm(f, data);
  const UserDataSet& s = data.Sets[1];
  EXPECT_EQ(s.Name.Trimmed(), "Measured");
  EXPECT_EQ(s.Include, 1);
  EXPECT_EQ(s.Thickness, 3);
  EXPECT_EQ(s.LineType, 2);
  EXPECT_EQ(s.Colour, 0x00FF00);
  EXPECT_EQ(s.Value[0], 12.5);
  EXPECT_EQ(s.Depth[1], 4.0);
  EXPECT_EQ(data.Current, 2);
  EXPECT_EQ(data.Sets[0].Name.Trimmed(), "User Data");  // the other series untouched
  const UserDataForm back = FillUserDataForm(data, 2);
  EXPECT_EQ(back.Name, "Measured");
  EXPECT_EQ(back.Value, f.Value);
  EXPECT_EQ(UserDataDepthHeading(1), "Depth (m)");
  EXPECT_EQ(UserDataDepthHeading(2), "Depth (ft)");
}

}  // namespace
}  // namespace quelmar
