#pragma once
// Two runs of one pile compared node by node, and what a run that did not
// succeed told its observer.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "model/model_store.h"
#include "runs/recording_observer.h"

namespace quelmar::runs_test {

inline double LargestMagnitude(const NodeTable& row, int nodes) {
  double m = 0.0;
  for (int i = 0; i < nodes; ++i) m = std::fabs(row(i)) > m ? std::fabs(row(i)) : m;
  return m;
}

using ResultRow = CaseNodeTable ResultStore::*;
inline constexpr std::initializer_list<ResultRow> kEveryResultRow = {
    &ResultStore::Deflection,     &ResultStore::Rotation,     &ResultStore::BendingMoment,
    &ResultStore::ShearForce,     &ResultStore::SoilReaction, &ResultStore::UltimateResistance,
    &ResultStore::SpringStiffness};

// The mesh and each row of load case 1 of `got` equal those of `met` within
// 1e-9 of the row's largest value.
inline void ExpectSameResults(const ModelStore& got, const ModelStore& met,
                              std::initializer_list<ResultRow> rows = kEveryResultRow) {
  const int n = met.Options.PileElementCount;
  ASSERT_EQ(got.Options.PileElementCount, n);
  for (int i = 0; i <= n; ++i) EXPECT_NEAR(got.NodeDepths(i), met.NodeDepths(i), 1e-12) << i;
  for (const ResultRow q : rows) {
    const double scale = LargestMagnitude((met.Results.*q)(1), n + 1);
    ASSERT_GT(scale, 0.0);
    for (int i = 0; i <= n; ++i)
      EXPECT_NEAR((got.Results.*q)(1)(i), (met.Results.*q)(1)(i), 1e-9 * scale) << i;
  }
}

// The messages and the summary a run that did not succeed gave.
inline std::string RunFailureText(const RecordingObserver& observer) {
  std::string text = "the run did not succeed:";
  for (const std::string& call : observer.calls)
    if (call.rfind("ShowMessage", 0) == 0 || call.rfind("ShowRunSummary", 0) == 0)
      text += " " + call;
  return text;
}

}  // namespace quelmar::runs_test
