/*
 * Forms the right-hand side of the pile equations and keeps it consistent with a head whose
 * deflection or rotation is prescribed. The known head values multiply columns of the stiffness
 * matrix, and those products move to the load side as coupling terms. They have to be read after
 * assembly and before the head rows are fixed. One routine delivers matrix and coupling together
 * for a solve, while another builds the complete load vector from applied loads plus coupling.
 */
#include "solver/load_vector.h"

#include "solver/spring_forces.h"

namespace quelmar {

HeadCoupling ComputeHeadCoupling(const GlobalStiffnessMatrix& k0, int pileHeadCondition,
                                 double headValue1, double headValue2) {
  HeadCoupling coupling;
  const double y0 = headValue1;
  if (pileHeadCondition == kHeadDeflectionAndMoment) {
    // Entry counts rows from 1 and c from 0, so c[1] belongs to row 2. With a moment of 20,
    // K0(2,1) = 500 and y0 = 0.01 it is 20 - 5 = 15.
    coupling.c[1] = headValue2 - k0.Entry(2, 1) * y0;
    coupling.c[2] = -k0.Entry(3, 1) * y0;
    coupling.c[3] = -k0.Entry(4, 1) * y0;
  } else if (pileHeadCondition == kHeadDeflectionAndRotation) {
    const double theta0 = headValue2;
    coupling.c[2] = -(k0.Entry(3, 1) * y0 + k0.Entry(3, 2) * theta0);
    coupling.c[3] = -(k0.Entry(4, 1) * y0 + k0.Entry(4, 2) * theta0);
  }
  return coupling;
}

void AssembleStiffnessAndHeadCoupling(const PileStructure& pile, std::span<const double> ei,
                                      std::span<const double> springModulus, int pileHeadCondition,
                                      double headValue1, double headValue2,
                                      GlobalStiffnessMatrix& result, HeadCoupling& coupling) {
  const bool prescribed = pileHeadCondition == kHeadDeflectionAndMoment ||
                          pileHeadCondition == kHeadDeflectionAndRotation;
  if (!prescribed) {
    AssembleGlobalStiffness(pile, ei, springModulus, pileHeadCondition, result);
    // Resetting clears terms a reused coupling object may still hold from an earlier call.
    coupling = HeadCoupling{};
    return;
  }
  // Condition 0 leaves the head rows unfixed, so the coupling can still read them; fixing them
  // comes last.
  AssembleGlobalStiffness(pile, ei, springModulus, 0, result);
  coupling = ComputeHeadCoupling(result, pileHeadCondition, headValue1, headValue2);
  ApplyPileHeadCondition(pileHeadCondition, pile.HeadRotationalSpring, result);
}

void BuildAppliedLoads(int elementCount, int pileHeadCondition, std::span<const double> nodeForce,
                       std::span<const double> nodeMoment, double headValue1, double headValue2,
                       std::span<double> applied) {
  const int count = 2 * elementCount + 2;
  // An unlisted head condition keeps these zeros in the first two entries.
  for (int k = 0; k < count; ++k) applied[static_cast<std::size_t>(k)] = 0.0;
  switch (pileHeadCondition) {
    case kHeadFree:
    case kHeadRotationalSpring:
      applied[0] = headValue1 + nodeForce[0];
      applied[1] = headValue2 + nodeMoment[0];
      break;
    case kHeadRotationFixed:
      applied[0] = headValue1 + nodeForce[0];
      // The second equation stands for zero rotation here, so headValue2 and the moment at node 1
      // are ignored.
      applied[1] = 0.0;
      break;
    case kHeadDeflectionAndMoment:
      applied[0] = headValue1;
      // The head moment enters row 2 through the coupling; putting it here as well would count it
      // twice.
      applied[1] = 0.0;
      break;
    case kHeadDeflectionAndRotation:
      applied[0] = headValue1;
      applied[1] = headValue2;
      break;
    default: break;
  }
  // Nodes count from 1 and the spans from 0: node 2 has i = 1 and fills entries 2 and 3.
  for (int node = 2; node <= elementCount + 1; ++node) {
    const std::size_t i = static_cast<std::size_t>(node - 1);
    applied[2 * i] = nodeForce[i];
    applied[2 * i + 1] = nodeMoment[i];
  }
}

void AddHeadCoupling(int elementCount, std::span<const double> applied,
                     const HeadCoupling& coupling, std::span<double> result) {
  const int count = 2 * elementCount + 2;
  for (int k = 0; k < count; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // The test on k keeps the index inside the four coupling terms; later rows are copied
    // unchanged.
    result[i] = k < 4 ? applied[i] + coupling.c[i] : applied[i];
  }
}

void BuildLoadVector(const PileStructure& pile, std::span<const double> forceFactorA,
                     std::span<const double> springModulus, std::span<const double> ei,
                     int pileHeadCondition, std::span<const double> nodeForce,
                     std::span<const double> nodeMoment, std::span<const double> forceFactorB,
                     double headValue1, double headValue2,
                     std::span<const double> ultimateResistance, std::span<double> springForces,
                     std::span<double> loadVector, GlobalStiffnessMatrix& work) {
  const int n = pile.ElementCount;
  HeadCoupling coupling;
  if (pileHeadCondition == kHeadDeflectionAndMoment ||
      pileHeadCondition == kHeadDeflectionAndRotation) {
    // The head rows are not fixed afterwards, so work ends up holding K0 and not a matrix ready
    // for solving.
    AssembleGlobalStiffness(pile, ei, springModulus, 0, work);
    coupling = ComputeHeadCoupling(work, pileHeadCondition, headValue1, headValue2);
  }
  ComputeSpringForces(n, pile.NodeDepth, forceFactorA, ultimateResistance, forceFactorB,
                      springForces);
  BuildAppliedLoads(n, pileHeadCondition, nodeForce, nodeMoment, headValue1, headValue2,
                    loadVector);
  // Has to follow BuildAppliedLoads, which overwrites the whole vector. Adding in place works
  // because each entry depends only on its own old value.
  AddHeadCoupling(n, loadVector, coupling, loadVector);
}

}  // namespace quelmar
