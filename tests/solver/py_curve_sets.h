#pragma once
// P-y data of test nodes that the solver tests share.
#include "model/codes.h"
#include "pycurves/node_py_curve_set.h"

namespace quelmar::solver_test {

// Elastic subgrade (model 21): p = Kh D y, with D = 1 m.
inline NodePyCurveSet LinearSet(double modulus) {
  NodePyCurveSet s;
  s.Parameters[kParamPyModelId] = 21;
  s.Parameters[6] = modulus;
  s.UltimateResistance = 0.1 * modulus;
  s.SecondResistance = s.UltimateResistance;
  s.ReferenceDeflection = 3.0 / 80.0;
  return s;
}

// Matlock soft clay, static: p = 0.5 Pu (y/y50)^(1/3) up to 8 y50, then Pu,
// with y50 = 2.5 eps50 D.
inline NodePyCurveSet SoftClaySet(double pu, double eps50) {
  NodePyCurveSet s;
  s.Parameters[kParamPyModelId] = 3;
  s.Parameters[2] = eps50;
  s.UltimateResistance = pu;
  s.SecondResistance = pu;
  s.ReferenceDeflection = 2.5 * eps50;
  return s;
}

}  // namespace quelmar::solver_test
