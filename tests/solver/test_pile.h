#pragma once
// The pile arrays every solver test fills in (nodes from the head down,
// elements between them) and the structure they make.
#include <vector>

#include "solver/stiffness_assembly.h"

namespace quelmar::solver_test {

struct TestPileArrays {
  std::vector<double> depth, e, poisson, as, kappa, lateral, rotational, diameter, ei;

  // The structure of `elements` elements over the arrays as they stand;
  // the element formulation and head terms stay at their defaults.
  PileStructure StructureOf(int elements) const {
    PileStructure p;
    p.ElementCount = elements;
    p.NodeDepth = depth;
    p.ElementE = e;
    p.ElementPoisson = poisson;
    p.ElementAs = as;
    p.ElementShearCoefficient = kappa;
    p.NodeLateralSpring = lateral;
    p.NodeRotationalSpring = rotational;
    return p;
  }
};

}  // namespace quelmar::solver_test
