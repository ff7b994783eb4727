#pragma once
// Axial load-transfer curves of a pile: the shaft curve t(w) of a node and
// the toe curve q(w), and the tangent and secant axial spring moduli of every
// node and of the toe at given axial displacements. Curve set 1 is the
// normalised t-z and Q-z curves of API RP 2A; any other set the alternative
// polynomial and hyperbolic curves. t and q carry the units of tmax and Q.
#include <span>

namespace quelmar {

// LoadTransferType of a node: 1 no load transfer, 2 cohesive, 3
// cohesionless, 4 rock; any other value has no curve.
inline constexpr int kLoadTransferNone = 1;
inline constexpr int kLoadTransferCohesive = 2;
inline constexpr int kLoadTransferCohesionless = 3;
inline constexpr int kLoadTransferRock = 4;
inline constexpr int kLoadTransferCurveSetApi = 1;

// t at |w| for a pile of diameter D; s the node's strength value (type 4).
// A type without a curve leaves t as it was.
void EvaluateShaftLoadTransfer(int type, int curveSet, double diameter, double strength,
                               double tmax, double w, double& t);

// q at |w|; a the toe factor of the rock curve.
void EvaluateToeLoadTransfer(int type, int curveSet, double diameter, double toeFactor,
                             double strength, double qmax, double w, double& q);

struct AxialLoadTransferInputs {
  int ElementCount = 0;       // n; nodes 0..n, the toe at node n
  std::span<const int> Type;  // n+1
  int CurveSet = kLoadTransferCurveSetApi;
  double Diameter = 0.0;
  double ToeFactor = 0.0;                   // A
  std::span<const double> Strength;         // n+1, s of each node
  std::span<const double> ShaftResistance;  // n+1, tmax
  double ToeResistance = 0.0;               // Q
  std::span<const double> Displacement;     // n+1, axial w
};

struct AxialLoadTransferSprings {
  std::span<double> ShaftTangent;  // n+1
  std::span<double> ShaftSecant;   // n+1
  double ToeTangent = 0.0;
  double ToeSecant = 0.0;
};

// Linear up to 0.001 D, beyond it the secant and a five-point forward
// difference. A node (or the toe) of type 1 or without a curve gets 0.
void EvaluateAxialLoadTransferSprings(const AxialLoadTransferInputs& in,
                                      AxialLoadTransferSprings& out);

}  // namespace quelmar
