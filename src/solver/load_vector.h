#pragma once
// The right-hand side of the pile model for one load case (LoadVector, in the
// interleaving of the displacements) and, beside it, the soil forces of the
// springs (SpringForceVector).
//
// Pile-head values: value 1 is the lateral load (conditions 1, 2, 3) or the
// prescribed deflection y0 (4, 5); value 2 the moment (1, 3, 4) or the
// prescribed rotation theta0 (5); condition 2 does not use value 2.
//
// A prescribed head (conditions 4, 5) puts y0 (and theta0) in the fixed rows
// and moves their coupling to the rest of the pile to the right-hand side.
// The coupling is K0 times the prescribed values, K0 being the matrix before
// the head rows are fixed; for the consistent formulations (2, 3, 5) K0
// depends on the soil springs of the first element. The iterations must
// therefore take the coupling from the matrix they solve with, at every
// iteration: AssembleStiffnessAndHeadCoupling does both in one pass.
#include <array>
#include <span>

#include "solver/stiffness_assembly.h"

namespace quelmar {

// The coupling terms c of a prescribed head: only entries 1..4 can be non-zero
// (only the first element couples with node 1); index 0 is entry 1.
struct HeadCoupling {
  std::array<double, 4> c{};
};

// From K0 (assembled with head condition 0):
//   condition 4: c2 = value2 - K0(2,1) y0, c3 = -K0(3,1) y0, c4 = -K0(4,1) y0;
//   condition 5: c3 = -(K0(3,1) y0 + K0(3,2) theta0), c4 = -(K0(4,1) y0 + K0(4,2) theta0);
//   any other condition: all zero.
HeadCoupling ComputeHeadCoupling(const GlobalStiffnessMatrix& k0, int pileHeadCondition,
                                 double headValue1, double headValue2);

// Assembles the matrix for the given head condition and, in the same pass,
// the coupling terms taken from it just before its head rows are fixed.
void AssembleStiffnessAndHeadCoupling(const PileStructure& pile, std::span<const double> ei,
                                      std::span<const double> springModulus, int pileHeadCondition,
                                      double headValue1, double headValue2,
                                      GlobalStiffnessMatrix& result, HeadCoupling& coupling);

// The applied loads F alone (no coupling), 2n+2 entries, set whole:
// node 1 by head condition (q1, m1 the applied force and moment of node 1)
//   1, 3: value1 + q1, value2 + m1;   2: value1 + q1, 0;
//   4: y0, 0 (the head moment is in the coupling);   5: y0, theta0;
//   other: 0, 0;
// nodes 2..n+1: their applied force and moment.
void BuildAppliedLoads(int elementCount, int pileHeadCondition, std::span<const double> nodeForce,
                       std::span<const double> nodeMoment, double headValue1, double headValue2,
                       std::span<double> applied);

// result = applied + coupling (entries 1..4), 2n+2 entries. result may be
// applied itself only when the coupling is added once.
void AddHeadCoupling(int elementCount, std::span<const double> applied,
                     const HeadCoupling& coupling, std::span<double> result);

// BuildLoadVector: LoadVector = applied loads + coupling from a matrix K0
// assembled (condition 0) with springModulus and ei; SpringForceVector =
// ComputeSpringForces(n, depths, forceFactorA, ultimateResistance,
// forceFactorB). The spring forces are not added to the load vector.
// work holds K0 (used only for conditions 4 and 5).
void BuildLoadVector(const PileStructure& pile, std::span<const double> forceFactorA,
                     std::span<const double> springModulus, std::span<const double> ei,
                     int pileHeadCondition, std::span<const double> nodeForce,
                     std::span<const double> nodeMoment, std::span<const double> forceFactorB,
                     double headValue1, double headValue2,
                     std::span<const double> ultimateResistance, std::span<double> springForces,
                     std::span<double> loadVector, GlobalStiffnessMatrix& work);

}  // namespace quelmar
