#include "pycurves/chart_tables.h"

#include "kit/base/table.h"
#include "model/interpolation.h"
#include "pycurves/py_types.h"

namespace quelmar {

namespace {

// Stiff clay with free water: As (static) and Ac (cyclic) at z/D = 0 .. 3.
constexpr int kAsAcPoints = 7;
const Table1<double, kAsAcPoints> kAsAcRatio{{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0}};
const Table1<double, kAsAcPoints> kAsStatic{{0.235, 0.364, 0.459, 0.525, 0.567, 0.591, 0.6}};
const Table1<double, kAsAcPoints> kAcCyclic{{0.2, 0.259, 0.29, 0.3, 0.3, 0.3, 0.3}};

// Reese sand charts: point k at z/D = 0.5 k, k = 0 .. 10; constant from 5 on.
constexpr int kReeseLast = 10;
using ReeseRow = Table<double, 0, kReeseLast>;
const ReeseRow kReeseAStatic{{2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.98, 0.9, 0.89, 0.88}};
const ReeseRow kReeseACyclic{{0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.92, 0.9, 0.89, 0.88}};
const ReeseRow kReeseBStatic{{2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.62, 0.53, 0.515, 0.5}};
const ReeseRow kReeseBCyclic{{0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.625, 0.55, 0.55, 0.55}};

bool IsStatic(int loadCycleNumber) { return EffectiveLoadCycleNumber(loadCycleNumber) == 1; }

// Quadratic through three chart points of a Reese row.
double ReeseChartValue(const ReeseRow& row, double r) {
  // A negative ratio (a depth above the layer top, which the equivalent-depth
  // search can reach) takes the value at ratio 0.
  if (r < 0.0) return row(0);
  if (r >= 5.0) return row(kReeseLast);
  int k = 0;
  while (k < kReeseLast - 1 && !(r >= 0.5 * k && r < 0.5 * k + 0.5)) ++k;
  // The last interval [4.5, 5) uses the last three points.
  const int j = (k <= kReeseLast - 2) ? k : kReeseLast - 2;
  const double xa = 0.5 * j;
  const double xb = 0.5 * (j + 1);
  const double xc = 0.5 * (j + 2);
  return 2.0 * row(j) * (r - xb) * (r - xc) - 4.0 * row(j + 1) * (r - xa) * (r - xc) +
         2.0 * row(j + 2) * (r - xa) * (r - xb);
}

}  // namespace

void InterpolateAsAcCoefficient(double D, double z, int loadCycleNumber, double& coefficient) {
  const double r = z / D;
  const Table1<double, kAsAcPoints>& row = IsStatic(loadCycleNumber) ? kAsStatic : kAcCyclic;
  // 0 above the surface, the last chart value beyond z/D = 3.
  coefficient = InterpolateLinearHoldLast(kAsAcPoints, kAsAcRatio.data, row.data, r);
}

void LookupReeseSandCoefficientA(double D, double z, int loadCycleNumber, double& coefficient) {
  const double r = z / D;
  coefficient = ReeseChartValue(IsStatic(loadCycleNumber) ? kReeseAStatic : kReeseACyclic, r);
}

void LookupReeseSandCoefficientB(double D, double z, int loadCycleNumber, double& coefficient) {
  const double r = z / D;
  coefficient = ReeseChartValue(IsStatic(loadCycleNumber) ? kReeseBStatic : kReeseBCyclic, r);
}

}  // namespace quelmar
