#pragma once
// Small companions of the solver: an iteration progress log with a progress
// bar, the determinant of a square matrix, the secant bending stiffness of
// one displacement state, and the clearing of a set of analysis outputs.
#include <span>
#include <string_view>

#include "kit/base/fixed_text.h"
#include "solver/bending_iteration.h"
#include "solver/run_status.h"

namespace quelmar {

inline constexpr int kIterationLogLength = 50000;
inline constexpr int kIterationLogLineLength = 200;
using IterationLogText = FixedText<kIterationLogLength>;

// The window that shows the iteration log: a multi-line text field and a
// progress bar (0..100). The GUI implements it with a window that has both.
class IterationProgressWindow {
 public:
  virtual ~IterationProgressWindow() = default;
  virtual void ShowIterationLog(std::string_view log, int percent) = 0;
};

// Appends "Step=" (I5) "   Iter=" (I5) "   Tol=" (E11.1), blank-padded to
// 200 characters, after a carriage return and line feed to the log (its
// trailing blanks removed first; the whole cut at 50000 characters), and
// shows the log with the bar at fraction x 100, truncated. The three reals
// after the fraction are not shown.
void ShowIterationProgress(int step, int iteration, double tolerance, double fraction,
                           double unused1, double unused2, double unused3, IterationLogText& log,
                           IterationProgressWindow& window);

// The line ShowIterationProgress appends, without its padding.
std::string FormatIterationProgressLine(int step, int iteration, double tolerance);

// The bar position of a fraction: x 100 in double precision, to single
// precision, truncated.
int IterationProgressPercent(double fraction);

// Determinant of the order x order matrix a (by columns), by elimination in
// place without pivot search: rows are exchanged only for an exactly zero
// pivot. a is destroyed. An order of 0 or less gives 1.
double ComputeDeterminant(std::span<double> a, int order);

// The secant bending stiffness (n entries, set whole) of the elements at the
// curvatures of one displacement state (2n+2 entries); the status is 0.
void ComputeBendingStiffnessOfState(int elementCount, std::span<const double> nodeDepth,
                                    const PileBendingSections& sections,
                                    std::span<const double> displacement, std::span<double> result,
                                    RunStatus& status);

// The outputs that ClearAnalysisOutputs sets to zero: four per-node arrays
// (n+1 entries), two arrays of m entries, two scalars and a status.
struct AnalysisOutputsToClear {
  std::span<double> Node1;
  std::span<double> Node2;
  std::span<double> Node3;
  std::span<double> Node4;
  std::span<double> Series1;
  std::span<double> Series2;
  double* Scalar1 = nullptr;
  double* Scalar2 = nullptr;
  RunStatus* Status = nullptr;
};

void ClearAnalysisOutputs(int elementCount, int m, const AnalysisOutputsToClear& outputs);

}  // namespace quelmar
