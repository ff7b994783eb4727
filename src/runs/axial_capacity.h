#pragma once
// Axial capacity of a single pile of one section and constant width from
// layered soil strengths: ultimate shaft and end-bearing resistance by the
// empirical methods, the pile's self weight, the load-settlement curve of
// its head by the hyperbolic method of the standard run, and the settlement
// under a working load. SI units.
#include <vector>

#include "runs/axial_methods.h"

namespace quelmar {

// AxialCapacityStatus.
enum AxialCapacityStatusCode : int {
  kAxialSettlementNotSought = 0,       // fewer than two load points
  kAxialSettlementInterpolated = 100,  // the working load lies on the curve
  kAxialWorkingLoadOffCurve = 101,     // above the curve's top load (or no curve): 0 reported
};

struct AxialCapacityInput {
  int ElementCount = 0;  // n equal elements over the length
  int PointCount = 0;    // N points of the curve
  double FlexibilityFactorMs = 0.0;
  double EffectiveLengthCoefficientKe = 0.0;
  double BaseStiffnessEb = 0.0;  // kPa
  int PileType = kPileDriven;    // 1 driven, any other value bored
  double Length = 0.0;           // L, m
  double Width = 0.0;            // d of the settlement, m
  double ElasticModulus = 0.0;   // E of the pile, kPa
  AxialSection Section;
  AxialLayerData Layers;
  int PlugSwitch = 1;             // 1 plugged, else unplugged (H sections and pipes)
  double InnerShaftFactor = 0.0;  // r: inner shaft of an unplugged pipe
  double ZoneAbove = 0.0;         // pile widths above the tip
  double ZoneBelow = 0.0;         // pile widths below the tip
  double WorkingLoad = 0.0;       // kN
  int EndBearingSwitch = 1;       // 1 the base resistance counts
};

struct AxialCapacityResult {
  std::vector<double> Load;            // kN, N points
  std::vector<double> Settlement;      // m, N points
  double ShaftResistance = 0.0;        // Us, kN
  double EndBearingResistance = 0.0;   // Ub, kN
  double SelfWeight = 0.0;             // kN
  double WorkingLoadSettlement = 0.0;  // m
  int Status = kAxialSettlementNotSought;
};

void RunAxialCapacityAnalysis(const AxialCapacityInput& input, AxialCapacityResult& result);

// Unit resistances of the pile for a plugged or an unplugged section.
struct AxialResistanceProfile {
  std::vector<double> UnitShaftResistance;  // kPa per node 0..n, on the perimeter
  double UnitEndBearing = 0.0;              // q, kPa on BaseArea
  double BaseArea = 0.0;                    // Ab, m²
  ShaftResistanceProfile Shaft;             // the shaft procedure's node tables
};

// Plugged (switch 1): the shaft on the section's perimeter, the base on its
// gross area. Unplugged H section (either axis): the shaft scaled to the full
// outline of the H, the base on the steel area. Unplugged pipe: an inner
// shaft of r times the inside diameter added, the base on the steel area.
// Other sections count as plugged whatever the switch.
void ComputeAxialResistanceProfile(int n, const AxialSection& section, double length, int pileType,
                                   const AxialLayerData& layers, int plugSwitch,
                                   double innerShaftFactor, double zoneAbove, double zoneBelow,
                                   AxialResistanceProfile& out);

// Weight of the pile between the head and each node 0..n (kN), of the
// section's material area: steel for the H sections and the pipe (78.5
// kN/m³, 68.5 submerged), concrete otherwise (24, 14 submerged).
void ComputePileSelfWeight(int n, const AxialSection& section, double length,
                           const AxialLayerData& layers, std::vector<double>& weight);

}  // namespace quelmar
