#pragma once
// Shared pieces of the ultimate-resistance tests: the common inputs as the
// dispatch prepares them, unit tables, tolerances and whole-trace padding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/unit_table.h"
#include "pycurves/py_types.h"

namespace quelmar::pu_test {

inline UnitTable Units(int system) {
  UnitTable t;
  SetUnitTable(system, t);
  return t;
}

// σ'v, β and b as the dispatcher derives them.
inline UltimateResistanceInputs MakeInputs(double D, double z, double gamma, double q = 0.0,
                                           double slope = 0.0, double batter = 0.0, int N = 1) {
  UltimateResistanceInputs in;
  in.D = D;
  in.z = z;
  in.GammaAvg = gamma;
  in.Surcharge = q;
  in.SigmaV = gamma * z + q;
  in.N = N;
  in.GroundSlope = slope;
  in.PileBatter = batter;
  in.Beta = batter + slope;
  in.b = std::fabs(in.Beta) * 0.017453292519943295;
  return in;
}

inline double Tol(double expected) { return 1e-9 * std::max(1.0, std::fabs(expected)); }

// A whole trace as the 1024-character field holds it.
inline std::string Padded(std::string text) {
  text.resize(1024, ' ');
  return text;
}

// Models whose two directions and two pairs are one value.
inline void ExpectAllFour(const UltimateResistanceResult& out, double pu) {
  EXPECT_NEAR(out.PuPlus, pu, Tol(pu));
  EXPECT_EQ(out.PuMinus, out.PuPlus);
  EXPECT_EQ(out.SPlus, out.PuPlus);
  EXPECT_EQ(out.SMinus, out.PuPlus);
}

}  // namespace quelmar::pu_test
