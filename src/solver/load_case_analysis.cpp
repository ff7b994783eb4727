#include "solver/load_case_analysis.h"

#include <memory>

#include "kit/base/table.h"

namespace quelmar {

namespace {

// A span shorter than the model needs is a caller's fault: stop at once, as
// a table does, rather than write past its end.
void RequireSize(std::size_t size, int needed) {
  if (size < static_cast<std::size_t>(needed)) {
    TableIndexFault(needed, 0, static_cast<long>(size));
  }
}

void CheckSizes(const LoadCaseInput& in, const LoadCaseOutput& out) {
  const int n = in.Pile.ElementCount;
  if (n < 1 || n > kMaxElements) TableIndexFault(n, 1, kMaxElements);
  const int nodes = n + 1;
  const int count = 2 * n + 2;
  const PileStructure& p = in.Pile;
  RequireSize(p.NodeDepth.size(), nodes);
  RequireSize(p.ElementE.size(), n);
  RequireSize(p.ElementPoisson.size(), n);
  RequireSize(p.ElementAs.size(), n);
  RequireSize(p.ElementShearCoefficient.size(), n);
  RequireSize(p.NodeLateralSpring.size(), nodes);
  RequireSize(p.NodeRotationalSpring.size(), nodes);
  RequireSize(in.ElementDiameter.size(), n);
  const PileBendingSections& s = in.Sections;
  RequireSize(s.ElasticEI.size(), n);
  RequireSize(s.BendingOption.size(), n);
  RequireSize(s.PlasticMoment.size(), n);
  RequireSize(s.MomentCurvatureCount.size(), n);
  for (int e = 0; e < n; ++e) {
    const int points = s.MomentCurvatureCount[static_cast<std::size_t>(e)];
    if (points > s.RowLength) TableIndexFault(points, 0, s.RowLength);
    if (points > 0) {
      RequireSize(s.Curvature.size(), e * s.RowLength + points);
      RequireSize(s.Moment.size(), e * s.RowLength + points);
    }
  }
  RequireSize(in.Curves.Positive.size(), nodes);
  RequireSize(in.Curves.Negative.size(), nodes);
  RequireSize(in.Curves.PMultiplier.size(), nodes);
  RequireSize(in.NodeForce.size(), nodes);
  RequireSize(in.NodeMoment.size(), nodes);
  RequireSize(in.SoilMovement.size(), nodes);
  RequireSize(out.Displacement.size(), count);
  RequireSize(out.BendingStiffness.size(), n);
  RequireSize(out.SecantModulus.size(), nodes);
}

}  // namespace

void AnalyzeLoadCase(const LoadCaseInput& in, LoadCaseOutput& out, LoadCaseWorkspace& work,
                     SolverProgress& progress) {
  CheckSizes(in, out);
  // The bending iteration clears every output, runs the load-step
  // iterations and leaves their status; the progress text shows that
  // status before it is turned into the one the run records.
  IterateNonlinearBending(in, out, work, progress);
  progress.ShowLoadCaseProgress(in.LoadCaseNumber, 0, 0, 0, 0.0, out.Status, in.AllElastic);
  out.Status = MapLoadCaseStatus(out.Status);
}

void AnalyzeLoadCase(const LoadCaseInput& in, LoadCaseOutput& out, SolverProgress& progress) {
  const auto work = std::make_unique<LoadCaseWorkspace>();
  AnalyzeLoadCase(in, out, *work, progress);
}

}  // namespace quelmar
