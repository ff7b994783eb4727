#pragma once
// Axial load-settlement curve of the pile head by Fleming's approach: the
// shaft and the base each take load along a hyperbola of their own, the
// rigid pile settles by the one amount at which together they carry the
// load, and the elastic shortening of the pile column is added. SI units.
#include <span>
#include <string>

#include "model/model_store.h"

namespace quelmar {

struct SolverModelData;

// Points of the curve that every standard run computes.
inline constexpr int kLoadSettlementPointCount = 41;

// The pile as the hyperbolic curve sees it.
struct FlemingPile {
  double ShaftResistance = 0.0;  // Us, kN
  double BaseResistance = 0.0;   // Ub, kN
  double Width = 0.0;            // D, m
  double AxialRigidity = 0.0;    // E x material area of the column, kN
  double Length = 0.0;           // L, m
  double FreeLength = 0.0;       // L0, m: the length in null layers, held within 0..L
};

// Point k (0 .. pointCount-1) carries k x 0.95 (Us + Ub) / (pointCount - 1)
// and settles by the rigid settlement of the two hyperbolas plus the elastic
// shortening; loads[k] and settlements[k] receive it. Both arrays are first
// set to 0 over pointCount entries. Returns false, leaving them 0, where the
// curve is not defined: fewer than 2 points, no resistance (Us + Ub <= 0), no
// base stiffness (Eb D <= 0), no axial rigidity, or arrays too short.
bool ComputeFlemingCurve(const FlemingPile& pile, double ms, double ke, double eb, int pointCount,
                         std::span<double> loads, std::span<double> settlements);

// The curve of a pile of n elements in layered soil. Node depths z0..zn
// (index 0..n); per element i at index i-1 its width, gross and material
// areas, perimeter and elastic modulus; per layer its thickness and ultimate
// shaft (kPa on the shaft surface) and end-bearing (kPa on the gross area)
// resistances. Each element takes the resistances of the layer that holds
// its mid-depth (a mid-depth on a layer bottom belongs to the upper layer);
// the base is the last element's. The curve uses the mean width and the mean
// modulus and material area of the elements, each counting once.
// Writes Ub and Us whenever there is an element and a layer. Returns the
// number of points of the curve: pointCount, or 0 where it is not defined.
int ComputeLoadSettlementCurve(int n, std::span<const double> nodeDepths,
                               std::span<const double> widths, std::span<const double> grossAreas,
                               std::span<const double> materialAreas,
                               std::span<const double> perimeters, std::span<const double> moduli,
                               double freeLength, int pointCount, int layerCount,
                               std::span<const double> thicknesses,
                               std::span<const double> shaftResistances,
                               std::span<const double> endBearingResistances, double ms, double ke,
                               double eb, std::span<double> settlements, std::span<double> loads,
                               double& endBearingResistance, double& shaftResistance);

// Free length of a pile of the given length: the part of it that lies in
// the layers flagged null (flag 1), layers stacked from depth 0.
double ComputeFreeLength(double pileLength, std::span<const double> thicknesses,
                         std::span<const int> nullFlags);

// The curve of the standard run, from the solver model of the run and the
// model's layer resistances and settlement options, into
// store.SettlementCurve (41 points; 0 points where the curve is not defined,
// e.g. with no resistance at all). The free length is derived here from the
// layers whose p-y model is "Null Material", so the curve does not depend on
// when the settlement options were last applied. Changes nothing else.
// A curve with a number that is not finite (huge settlement options or
// resistances overflow) is not kept: the store's curve stays empty and the
// result is a message that names the input; empty when the curve is sound.
std::string UpdateLoadSettlementCurve(const SolverModelData& data, ModelStore& store);

}  // namespace quelmar
