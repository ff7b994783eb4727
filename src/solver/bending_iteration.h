#pragma once
// The outer iteration on the element bending stiffnesses. Where a pile
// section has a plastic moment or a moment-curvature curve, the bending
// stiffness of its elements depends on their curvature and so on the
// solution: solve with the current stiffnesses, recompute each element's
// secant stiffness from the curvature of that solution, repeat until the
// stiffnesses or the displacements stop changing. An all-elastic pile makes
// a single pass.
#include <array>
#include <span>

#include "solver/load_step_iteration.h"
#include "solver/solver_progress.h"

namespace quelmar {

// The bending behaviour of the pile sections, per element (n entries).
struct PileBendingSections {
  std::span<const double> ElasticEI;          // ElementEI, kN m2
  std::span<const int> BendingOption;         // BendingStiffnessOption 1..3
  std::span<const double> PlasticMoment;      // kN m, option 2
  std::span<const int> MomentCurvatureCount;  // ElementMkCount, option 3
  // Moment-curvature points of element e at positions (e-1)R .. (e-1)R+count-1.
  std::span<const double> Curvature;  // 1/m
  std::span<const double> Moment;     // kN m
  int RowLength = 150;                // R
};

// The secant bending stiffness of every element of the pile at the given
// displacement (ComputeSecantBendingStiffness on the sections).
void ComputePileSecantBendingStiffness(const PileStructure& pile, const PileBendingSections& s,
                                       std::span<const double> displacement,
                                       std::span<double> result);

// Everything one load case is analysed from: the pile, its sections, the
// p-y data of its nodes, the loads of the case and the numerical options.
struct LoadCaseInput {
  int LoadCaseNumber = 1;  // for the progress texts only
  // Node depths, E, Poisson's ratio, material area, shear coefficient, node
  // springs, the head rotational spring and the axial (vertical) load of the
  // case, and the ElementFormulation.
  PileStructure Pile;
  std::span<const double> ElementDiameter;  // n
  PileBendingSections Sections;
  int AllElastic = 1;  // 1 when every element's BendingStiffnessOption is 1
  PileNodeCurves Curves;
  int PileHeadCondition = 1;
  double HeadValue1 = 0.0;  // lateral load, or the prescribed deflection (conditions 4, 5)
  double HeadValue2 = 0.0;  // moment, or the prescribed rotation (condition 5)
  std::span<const double> NodeForce;     // n+1, applied lateral force
  std::span<const double> NodeMoment;    // n+1, applied moment
  std::span<const double> SoilMovement;  // n+1, prescribed lateral soil movement (m)
  IterationLimits Limits;
};

// Caller-owned results of one load case.
struct LoadCaseOutput {
  std::span<double> Displacement;      // 2n+2, the DisplacementVector
  std::span<double> BendingStiffness;  // n, EI in use at the end
  std::span<double> SecantModulus;     // n+1, secant soil spring modulus at the end
  StepArrays Steps;
  int StepCount = 1;
  RunStatus Status = kRunStatusNone;
  EquationSolveResult Solve;  // which pivot failed when the status is 112
  // The soil-movement stage that did not settle and the largest node
  // movement carried by then (m), when the status is 113.
  int SoilMovementStage = 0;
  double SoilMovementCarried = 0.0;
};

// Whether any node, the head and the tip among them, has the soil moved
// beside it (per node, m): such a case carries the movement in every outer
// iteration (movement_restart.h) and is held to the rules below.
bool CarriesSoilMovement(std::span<const double> nodeMovement, int nodes);

// Fixed-capacity work storage of one load case: allocate it once (on the
// heap: it is large) and reuse it for every case.
struct LoadCaseWorkspace {
  LoadStepWorkspace Step;
  std::array<double, kEquationBound> AppliedLoads{};
  std::array<double, kEquationBound> SoilMovement{};  // as a displacement vector
  std::array<double, kEquationBound> Latest{};        // u_k
  std::array<double, kEquationBound> Previous{};      // u_(k-1)
  std::array<double, kMaxElements> NewStiffness{};    // EI_new
  // The last outer iterates, to tell a cycle (iteration_cycles.h).
  BendingCycleWatch Cycles;
};

// Under a soil movement (the first outer iteration carries the pile through
// all the stages of the movement, the later ones balance it from the last
// end, movement_restart.h) the stiffnesses count as settled only when every
// element's own stiffness has: the ratio over the whole pile is ruled by its
// stiff elastic elements. A case that settles on a restarted end ends there
// only where the stages from rest, with the same stiffnesses, end near it;
// otherwise it goes on from their end. The iteration ends only by the
// tolerance, the limit of MaxLoadSteps outer iterations, or a cycle found to
// the bit (which ends only what the limit would end, with the limit's
// status).
//
// Status on return: 107 the stiffnesses (or displacements) settled; the
// load-step status (104 on convergence) after the single pass of an
// all-elastic pile; 105, 106 or 112 when a load-step iteration failed; 109
// when MaxLoadSteps outer iterations did not settle, or when the state of
// the outer iteration came back to the bit, so that it would have gone on
// in that cycle to that limit (iteration_cycles.h: it stops at the
// iteration of the cycle the limit falls on). On 109 and on a failed load-step iteration of
// the outer loop the displacement stays zero.
void IterateNonlinearBending(const LoadCaseInput& in, LoadCaseOutput& out, LoadCaseWorkspace& work,
                             SolverProgress& progress);

}  // namespace quelmar
