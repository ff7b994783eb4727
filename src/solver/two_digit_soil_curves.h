#pragma once
// Soil spring curves by two-digit soil model number (SoilModelCode 11..52):
// the soil resistance p at a deflection y, the 25 deflections at which such
// a curve is tabulated, and the tangent and secant spring moduli of every
// pile element at its mid-length deflection. The first digit is the
// SoilLayerType of the curve family (1 none, 2 clay, 3 sand, 4 rock); 51 and
// 52 may stand in a layer of any type. SI units: m, kN, kPa, kN/m, kN/m3.
#include <array>
#include <span>

#include "model/model_store.h"

namespace quelmar {

// SoilModelCode values that have a curve.
inline constexpr int kSoilModelAir = 11;
inline constexpr int kSoilModelWater = 12;
inline constexpr int kSoilModelApiSoftClay = 21;
inline constexpr int kSoilModelMatlockSoftClay = 22;
inline constexpr int kSoilModelStiffClayNoWater = 23;
inline constexpr int kSoilModelModifiedStiffClay = 24;
inline constexpr int kSoilModelStiffClayWithWater = 25;
inline constexpr int kSoilModelApiSand = 31;
inline constexpr int kSoilModelReeseSand = 32;
inline constexpr int kSoilModelLiquefiedSand = 33;
inline constexpr int kSoilModelWeakRock = 41;
inline constexpr int kSoilModelStrongRock = 42;
inline constexpr int kSoilModelMassiveRock = 43;
inline constexpr int kSoilModelSofteningRock = 44;
inline constexpr int kSoilModelElasticPlastic = 51;
inline constexpr int kSoilModelElastic = 52;

// SoilLayerType of a layer of the two-digit model data.
inline constexpr int kSoilLayerNull = 1;
inline constexpr int kSoilLayerClay = 2;
inline constexpr int kSoilLayerSand = 3;
inline constexpr int kSoilLayerWeakRock = 4;

inline constexpr int kSoilModelCurvePoints = 25;
using SoilModelCurveDeflections = std::array<double, kSoilModelCurvePoints>;

// The material record of a two-digit model: the eight values of
// PyMaterialParameters, the code in the sixth (index 5).
inline int SoilModelCodeOf(const PyMaterialParameters& record) { return PyModelIdOf(record); }

// True for the fifteen codes that have a curve.
bool SoilModelHasCurve(int code);

// The modulus and Poisson's ratio the curve of a code reads from its record:
// 24, 25, 31, 32 the subgrade modulus k (column 5); 41, 44, 51, 52 E (column
// 4) and Poisson's ratio (column 5); 43 E alone; every other code neither.
void SoilModelCurveModulus(int code, const PyMaterialParameters& record, double& modulus,
                           double& poisson);

// The curve inputs besides the code and the deflection. Load type 1 is
// static loading, any other value cyclic.
struct SoilModelCurveInputs {
  int LoadType = 1;
  int CycleCount = 1;     // N, cyclic loading of 23 and 24
  double Diameter = 0.0;  // D, m
  double Depth = 0.0;     // z below the ground surface, m
  double Modulus = 0.0;   // k (kN/m3) for 24, 25, 31, 32; E (kPa) for 41, 43, 44, 51; p/y for 52
  double Poisson = 0.0;   // 44, 51
  double BendingStiffness = 0.0;  // EI of the pile, 43
  double Ultimate = 0.0;          // Pu, kN/m (the cyclic plateau for 21, 22 in cyclic loading)
  double Second = 0.0;            // Pc, kN/m: 21, 22 cyclic, near the surface
  double Reference = 0.0;  // yref: y50 for 21-25, the rock reference for 41, the line end for 42
};

// p (kN/m) at |y|. A code without a curve leaves p as the caller left it.
void EvaluateSoilModelCurve(int code, const SoilModelCurveInputs& in, double y, double& p);

// The 25 increasing deflections (the first 0) at which the curve of the code
// is tabulated; nothing is written for a code without a point set.
void ComputeSoilModelCurveYPoints(int code, int loadType, double diameter, double depth,
                                  double reference, SoilModelCurveDeflections& y);

// Tangent and secant moduli (kN/m per m of deflection) of every element at
// its mid-length deflection, n entries each, set whole; an element whose
// code has no curve gets 0. record: per element, column 4 (index 3) E or the
// first modulus, column 5 (index 4) Poisson's ratio or the subgrade modulus
// k, column 6 (index 5) the code.
struct ElementSoilSpringInputs {
  int ElementCount = 0;
  int LoadType = 1;
  int CycleCount = 1;
  std::span<const double> ElementDepth;          // n, z of each element
  std::span<const double> NodeDepth;             // n+1
  std::span<const PyMaterialParameters> Record;  // n
  std::span<const double> Ultimate;              // n, Pu
  std::span<const double> Second;                // n, Pc
  std::span<const double> Reference;             // n, yref
  double Diameter = 0.0;
  std::span<const double> BendingStiffness;  // n
  std::span<const double> Displacement;      // 2n+2
};
void EvaluateElementSoilSprings(const ElementSoilSpringInputs& in, std::span<double> tangent,
                                std::span<double> secant);

}  // namespace quelmar
