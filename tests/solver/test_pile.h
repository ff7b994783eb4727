#pragma once
// The pile arrays every solver test fills in (nodes from the head down,
// elements between them) and the structure they make.
#include <vector>

#include "solver/stiffness_assembly.h"

namespace quelmar::solver_test {

struct TestPileArrays {
  std::vector<double> depth, e, poisson, as, kappa, lateral, rotational, diameter, ei;

  // A uniform pile of `elements` equal elements over `length` from the head
  // down: E = 3e7 kPa, Poisson's ratio 0.3, shear coefficient 1, no node
  // springs. A large shear area makes the elements bend as Bernoulli beams.
  void FillUniform(int elements, double length, double bendingStiffness, double shearArea = 1.0,
                   double width = 1.0) {
    for (int i = 0; i <= elements; ++i) depth.push_back(length * i / elements);
    e.assign(elements, 3.0e7);
    poisson.assign(elements, 0.3);
    as.assign(elements, shearArea);
    kappa.assign(elements, 1.0);
    lateral.assign(elements + 1, 0.0);
    rotational.assign(elements + 1, 0.0);
    diameter.assign(elements, width);
    ei.assign(elements, bendingStiffness);
  }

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
