/*
 * Appends iteration lines to a fixed-length log and hands it to a window, takes a determinant by
 * elimination, passes one displacement state on to the secant stiffness routine, and zeroes a set
 * of outputs. The routines work on buffers the caller owns and keep no state here. The log carries
 * text from one call to the next, but its used length is not stored and is found again from its
 * trailing blanks.
 */
#include "solver/solver_side_procedures.h"

#include <string>

#include "kit/base/number_text.h"
#include "solver/spring_forces.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

std::string FormatIterationProgressLine(int step, int iteration, double tolerance) {
  return "Step=" + IntegerToString(step, "(I5)") + "   " +
         "Iter=" + IntegerToString(iteration, "(I5)") + "   " +
         "Tol=" + IDoubleToString(tolerance, "(E11.1)");
}

int IterationProgressPercent(double fraction) {
  // The step through single precision can lift a product just below a whole number onto it before
  // truncation: 0.29 * 100.0 is slightly under 29 in double precision, becomes 29 as a float and
  // gives 29, not 28.
  return static_cast<int>(static_cast<float>(fraction * 100.0));
}

void ShowIterationProgress(int step, int iteration, double tolerance, double fraction,
                           double unused1, double unused2, double unused3, IterationLogText& log,
                           IterationProgressWindow& window) {
  (void)unused1, (void)unused2, (void)unused3;
  const std::string line = FormatIterationProgressLine(step, iteration, tolerance);
  // Stepping back over blanks and zero characters also drops the padding of the previous line. A
  // blank log gives end 0, so the new text starts at the front with its line break.
  int end = kIterationLogLength;
  while (end > 0 && (log.chars[At(end - 1)] == ' ' || log.chars[At(end - 1)] == '\0')) --end;
  int at = end;
  // Counts on past the end of the log without storing, which cuts a line that does not fit: from
  // end 49900 the 202 characters take at to 50102, and the last 102 are dropped.
  auto put = [&](char c) {
    if (at < kIterationLogLength) log.chars[At(at)] = c;
    ++at;
  };
  put('\r');
  put('\n');
  for (int k = 0; k < kIterationLogLineLength; ++k) put(At(k) < line.size() ? line[At(k)] : ' ');
  const int shown = at < kIterationLogLength ? at : kIterationLogLength;
  window.ShowIterationLog(std::string_view(log.chars.data(), At(shown)),
                          IterationProgressPercent(fraction));
}

double ComputeDeterminant(std::span<double> a, int order) {
  const int n = order;
  if (n <= 0) return 1.0;
  // Indexes are 1-based and columns follow one another: for n = 3, at(2, 3) is a[7].
  auto at = [&](int r, int c) -> double& { return a[At((c - 1) * n + (r - 1))]; };
  double sign = 1.0;
  for (int i = 1; i <= n - 1; ++i) {
    if (at(i, i) == 0.0) {
      int l = i + 1;
      while (l <= n && at(l, i) == 0.0) ++l;
      // No entry from the pivot down is nonzero, so the matrix is singular.
      if (l > n) return 0.0;
      for (int c = 1; c <= n; ++c) {
        const double t = at(i, c);
        at(i, c) = at(l, c);
        at(l, c) = t;
      }
      sign = -sign;
    }
    for (int r = i + 1; r <= n; ++r) {
      // Entries below the pivot are not zeroed, because at(r, i) is the factor for the whole row;
      // later steps work to the right of column i. With columns (2, 4) and (1, 5), at(2, 2)
      // becomes 5 - 1 * 4 / 2 = 3 and the determinant is 2 * 3 = 6.
      for (int c = i + 1; c <= n; ++c) at(r, c) = at(r, c) - at(i, c) * at(r, i) * (1.0 / at(i, i));
    }
  }
  double det = sign;
  for (int i = 1; i <= n; ++i) det = det * at(i, i);
  return det;
}

void ComputeBendingStiffnessOfState(int elementCount, std::span<const double> nodeDepth,
                                    const PileBendingSections& sections,
                                    std::span<const double> displacement, std::span<double> result,
                                    RunStatus& status) {
  status = kRunStatusNone;
  ComputeSecantBendingStiffness(elementCount, nodeDepth, sections.ElasticEI, sections.BendingOption,
                                sections.PlasticMoment, sections.MomentCurvatureCount,
                                sections.Curvature, sections.Moment, sections.RowLength,
                                displacement, result);
}

void ClearAnalysisOutputs(int elementCount, int m, const AnalysisOutputsToClear& outputs) {
  // The status and scalars may be null and are then skipped, but the arrays must have their full
  // length: m entries, or elementCount + 1 per node.
  if (outputs.Status != nullptr) *outputs.Status = kRunStatusNone;
  for (int k = 0; k < m; ++k) {
    outputs.Series1[At(k)] = 0.0;
    outputs.Series2[At(k)] = 0.0;
  }
  for (int i = 0; i <= elementCount; ++i) outputs.Node4[At(i)] = 0.0;
  if (outputs.Scalar2 != nullptr) *outputs.Scalar2 = 0.0;
  for (int i = 0; i <= elementCount; ++i) {
    outputs.Node1[At(i)] = 0.0;
    outputs.Node2[At(i)] = 0.0;
  }
  if (outputs.Scalar1 != nullptr) *outputs.Scalar1 = 0.0;
  for (int i = 0; i <= elementCount; ++i) outputs.Node3[At(i)] = 0.0;
}

}  // namespace quelmar
