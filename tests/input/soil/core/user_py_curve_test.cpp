#include "input/soil/core/user_py_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/interpolation.h"

namespace quelmar {
namespace {

TEST(UserPyCurveTest, ChecksRefuseCurvesTheModelCannotUse) {
  struct Case {
    std::vector<UserPyPoint> points;
    bool ok;
  };
  const Case cases[] = {
      {{{0, 0}}, false},
      {{}, false},
      {{{0, 0}, {0.05, 1}}, true},
      {{{0, 0}, {0.05, 0.5}, {0.05, 1}}, true},  // a shared y/D: the curve steps there
      {{{0, 0}, {0.05, 0.5}, {0.02, 1}}, true},  // order does not matter
      {{{0, 0}, {-0.1, 0.5}}, false},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(CheckUserPyPoints(c.points, message), c.ok) << c.points.size();
    EXPECT_EQ(message.empty(), c.ok);
  }
}

// Two points on one y/D make a vertical step of the curve the run evaluates:
// the lower point's p/Pu at that y/D, the upper one's just past it, finite
// everywhere. (A shared y/D used to be refused.)
TEST(UserPyCurveTest, ASharedYOverDStepsTheCurve) {
  PyMaterialSet set;
  StoreUserPyCurve(set, {{0, 0}, {0.02, 0.4}, {0.05, 1}, {0.02, 0.7}}, 10, 0);
  ASSERT_EQ(set.UserPointCount, 4);
  std::vector<double> y, p;
  for (const UserPyPoint& q : StoredUserPyPoints(set)) {
    y.push_back(q.YOverD);
    p.push_back(q.POverPu);
  }
  EXPECT_EQ(p, (std::vector<double>{0, 0.4, 0.7, 1}));  // stable: the typed order at 0.02
  struct Case {
    double yq, p;
  };
  for (const Case c : {Case{0.01, 0.2}, Case{0.02, 0.4}, Case{0.02 + 1e-12, 0.7}, Case{0.035, 0.85},
                       Case{0.2, 1}}) {
    const double got = InterpolateLinearHoldLast(4, y, p, c.yq);
    EXPECT_TRUE(std::isfinite(got)) << c.yq;
    EXPECT_NEAR(got, c.p, 1e-9) << c.yq;
  }
}

TEST(UserPyCurveTest, StoringSortsByYOverD) {
  PyMaterialSet set;
  StoreUserPyCurve(set, {{0, 0}, {0.05, 0.8}, {0.02, 0.4}}, 14.5, 47.8);
  EXPECT_EQ(set.UserPointCount, 3);
  EXPECT_EQ(set.UserDeflection(2), 0.02);
  EXPECT_EQ(set.UserResistance(2), 0.4);
  EXPECT_EQ(set.UserDeflection(3), 0.05);
  EXPECT_EQ(set.UserUltimateResistanceTop, 14.5);
  EXPECT_EQ(set.UserUltimateResistanceRate, 47.8);
}

TEST(UserPyCurveTest, ButtonStates) {
  EXPECT_EQ(GetUserPyButtonStates(10).Add, 2);
  EXPECT_EQ(GetUserPyButtonStates(9).Add, 1);
  EXPECT_EQ(GetUserPyButtonStates(2).Delete, 2);
  EXPECT_EQ(GetUserPyButtonStates(3).Delete, 1);
}

TEST(UserPyCurveTest, CsvOfTheGridReadsBack) {
  std::vector<UserPyPoint> points;
  std::string message;
  ASSERT_TRUE(ParseUserPyCurveCsv(
      "\"Point\",\"Y/D\",\"P/Pu\"\r\n1,0.0000,0.00\r\n2,0.0250,0.50\r\n3,0.2000,1.00\r\n", points,
      message))
      << message;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1].YOverD, 0.025);
  EXPECT_EQ(points[2].POverPu, 1.0);
  EXPECT_FALSE(ParseUserPyCurveCsv("", points, message));
  EXPECT_FALSE(ParseUserPyCurveCsv("Point,Y/D,P/Pu\r\n1,abc,0\r\n", points, message));
  EXPECT_FALSE(ParseUserPyCurveCsv("Point,Y/D,P/Pu\r\n1,0,0\r\n", points, message));
  std::string eleven = "Point,Y/D,P/Pu\n";
  for (int i = 0; i < 11; ++i)
    eleven += std::to_string(i + 1) + "," + std::to_string(i * 0.01) + ",0.5\n";
  EXPECT_FALSE(ParseUserPyCurveCsv(eleven, points, message));
  EXPECT_NE(message.find("10"), std::string::npos);
}

// The title names the set by its number, whatever the set is called.
TEST(UserPyCurveTest, ChartTitleNamesTheSetNumber) {
  EXPECT_EQ(UserPyCurveChartTitle(3), "User-defined P-y curve for 3");
  EXPECT_EQ(UserPyCurveChartTitle(12), "User-defined P-y curve for 12");
  EXPECT_EQ(UserPyCurveChartTitle(50), "User-defined P-y curve for 50");
}

}  // namespace
}  // namespace quelmar
