#include "solver/solver_side_procedures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"

namespace quelmar {
namespace {

class RecordingWindow final : public IterationProgressWindow {
 public:
  std::string log;
  int percent = -1;
  void ShowIterationLog(std::string_view text, int bar) override {
    log.assign(text);
    percent = bar;
  }
};

TEST(SolverSideProceduresTest, IterationProgressLine) {
  EXPECT_EQ(FormatIterationProgressLine(3, 12, 1e-5), "Step=    3   Iter=   12   Tol=    0.1E-04");
  EXPECT_EQ(IterationProgressPercent(0.999), 99);  // truncated, not rounded
  EXPECT_EQ(IterationProgressPercent(0.5), 50);
  EXPECT_EQ(IterationProgressPercent(1.0), 100);
}

// Each call adds CR LF and the 200-character line after the text without
// its trailing blanks; an empty log starts with CR LF.
TEST(SolverSideProceduresTest, IterationLogGrows) {
  auto log = std::make_unique<IterationLogText>();
  RecordingWindow window;
  ShowIterationProgress(1, 2, 1e-3, 0.25, 0.0, 0.0, 0.0, *log, window);
  const std::string line1 = FormatIterationProgressLine(1, 2, 1e-3);
  ASSERT_EQ(window.log.size(), 202u);
  EXPECT_EQ(window.log.substr(0, 2), "\r\n");
  EXPECT_EQ(window.log.substr(2, line1.size()), line1);
  EXPECT_EQ(window.log.substr(2 + line1.size()), std::string(200 - line1.size(), ' '));
  EXPECT_EQ(window.percent, 25);

  ShowIterationProgress(1, 3, 1e-3, 0.5, 0.0, 0.0, 0.0, *log, window);
  const std::string line2 = FormatIterationProgressLine(1, 3, 1e-3);
  EXPECT_EQ(window.log.substr(0, 2 + line1.size()), "\r\n" + line1);
  EXPECT_EQ(window.log.substr(2 + line1.size(), 2), "\r\n");
  EXPECT_EQ(window.log.substr(4 + line1.size(), line2.size()), line2);
  EXPECT_EQ(window.percent, 50);
}

// Every line loses its padding when the next one comes (43 characters a
// line with CR LF); the log is cut at 50000 characters.
TEST(SolverSideProceduresTest, IterationLogIsCut) {
  auto log = std::make_unique<IterationLogText>();
  RecordingWindow window;
  for (int k = 0; k < 300; ++k) ShowIterationProgress(1, k, 1e-3, 0.1, 0.0, 0.0, 0.0, *log, window);
  EXPECT_EQ(window.log.size(), 299u * 43u + 202u);
  for (int k = 0; k < 1000; ++k)
    ShowIterationProgress(1, k, 1e-3, 0.1, 0.0, 0.0, 0.0, *log, window);
  EXPECT_EQ(window.log.size(), static_cast<std::size_t>(kIterationLogLength));
  EXPECT_EQ(window.log.substr(0, 2), "\r\n");
}

TEST(SolverSideProceduresTest, Determinant) {
  struct Case {
    const char* name;
    int order;
    std::vector<double> a;  // by columns
    double det;
  };
  const Case cases[] = {
      {"first column zero", 2, {0.0, 0.0, 1.0, 2.0}, 0.0},
      {"one exchange", 2, {0.0, 1.0, 1.0, 0.0}, -1.0},
      // rows (1 2 3; 2 4 5; 1 3 4): a zero pivot arises in step 2 and is
      // exchanged; by cofactors 1(16-15) - 2(8-5) + 3(6-4) = 1.
      {"zero pivot during elimination", 3, {1.0, 2.0, 1.0, 2.0, 4.0, 3.0, 3.0, 5.0, 4.0}, 1.0},
      // rows (2 -1 0; -1 2 -1; 0 -1 2): 2(4-1) + 1(-2) = 4.
      {"tridiagonal", 3, {2.0, -1.0, 0.0, -1.0, 2.0, -1.0, 0.0, -1.0, 2.0}, 4.0},
      {"one by one", 1, {-7.5}, -7.5},
      {"empty", 0, {}, 1.0},
      // A tiny pivot is divided by, not exchanged: rows (1e-20 1; 1 1).
      {"tiny pivot", 2, {1e-20, 1.0, 1.0, 1.0}, 1e-20 - 1.0},
  };
  for (Case c : cases) EXPECT_NEAR(ComputeDeterminant(c.a, c.order), c.det, 1e-12) << c.name;
}

// The stiffness of the state handed in: two elements of 1 m, option 2 with
// Mp = 50 kN m and EI = 1e4; curvatures 0.002 (elastic: Mp/EI = 0.005) and
// 0.01 (Mp / 0.01 = 5000).
TEST(SolverSideProceduresTest, BendingStiffnessOfAState) {
  const std::vector<double> depth = {0.0, 1.0, 2.0}, ei = {1e4, 1e4}, mp = {50.0, 50.0};
  const std::vector<int> option = {kBendingPlasticMoment, kBendingPlasticMoment}, count = {0, 0};
  const std::vector<double> none(2, 0.0);
  PileBendingSections sections{ei, option, mp, count, none, none, 1};
  const std::vector<double> u = {0.0, 0.0, 0.0, 0.002, 0.0, 0.012};
  std::vector<double> result(2, 7.0);
  RunStatus status = 99;
  ComputeBendingStiffnessOfState(2, depth, sections, u, result, status);
  EXPECT_EQ(status, kRunStatusNone);
  EXPECT_DOUBLE_EQ(result[0], 1e4);
  EXPECT_DOUBLE_EQ(result[1], 5000.0);
}

// Only the outputs named are cleared, over their own lengths.
TEST(SolverSideProceduresTest, ClearAnalysisOutputs) {
  const int n = 2, m = 3;
  std::vector<double> a(5, 7.0), b(5, 7.0), c(5, 7.0), d(5, 7.0), s1(5, 7.0), s2(5, 7.0);
  double x = 7.0, y = 7.0;
  RunStatus status = 104;
  AnalysisOutputsToClear outputs{a, b, c, d, s1, s2, &x, &y, &status};
  ClearAnalysisOutputs(n, m, outputs);
  for (const auto* v : {&a, &b, &c, &d}) {
    for (int i = 0; i <= n; ++i) EXPECT_EQ((*v)[i], 0.0);
    EXPECT_EQ((*v)[n + 1], 7.0);
  }
  for (const auto* v : {&s1, &s2}) {
    for (int i = 0; i < m; ++i) EXPECT_EQ((*v)[i], 0.0);
    EXPECT_EQ((*v)[m], 7.0);
  }
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(status, kRunStatusNone);
}

}  // namespace
}  // namespace quelmar
