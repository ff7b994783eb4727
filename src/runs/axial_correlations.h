#pragma once
// Per-layer soil data of the axial capacity estimate and the empirical
// end-bearing correlations at one depth. Units: m, kN, kPa, kN/m³; a
// strength given as qc or qu is in MPa. Depths run down from the top of the
// first layer, which lies at the pile head.
#include <array>

#include "model/model_store.h"

namespace quelmar {

// AxialSoilKind of a layer (clay before sand, unlike SoilCategory).
enum AxialSoilKindCode : int {
  kAxialSoilNull = 1,
  kAxialSoilClay = 2,
  kAxialSoilSand = 3,
  kAxialSoilRock = 4,
};

// AxialStrengthInput: what the layer's strength value [1] holds.
enum AxialStrengthInputCode : int {
  kStrengthDirect = 1,          // Su (kPa), friction angle (degrees) or qu (MPa)
  kStrengthSptBlowCount = 2,    // SPT N
  kStrengthConeResistance = 3,  // qc (MPa); any other value counts as this one
};

// AxialMethodCode: the method of a layer, chosen from its soil kind and the
// pile type; a layer of another kind names its method by its method tag.
enum AxialMethodCodeValue : int {
  kMethodNull = 100,
  kMethodNullOther = 150,
  kMethodClayDriven = 121,         // API alpha (shaft), 9 Su (base)
  kMethodClayDrivenAlt = 123,      // 9 Su (base)
  kMethodClayCpt = 124,            // qc-based base
  kMethodSandDriven = 131,         // API beta with limits
  kMethodSandCriticalDepth = 133,  // Nq sigma'v down to a critical depth
  kMethodSandIcp = 134,            // ICP-05 base
  kMethodSandFugro = 135,          // Fugro-05 base
  kMethodSandUwa = 136,            // UWA-05 base
  kMethodUserBase200 = 200,        // specified unit end bearing
  kMethodClayBored = 221,
  kMethodSandBored = 231,
  kMethodSandBored2 = 232,
  kMethodSandBored3 = 233,
  kMethodSandBored4 = 234,
  kMethodRock = 241,
  kMethodUserBase250 = 250,
  kMethodUserBase300 = 300,
  kMethodUserBase350 = 350,
  kMethodUserBase400 = 400,
};

// The eight values of a layer, laid out as PyMaterialParameters:
//   [0] total unit weight (kN/m³)
//   [1] strength value at the layer top, by the strength input
//   [2] shaft factor used when the layer's switch is not 1; factor C of rock
//   [3] exponent m of the rock shaft; bearing factor Nq of sand, or the
//       specified unit end bearing (kPa) of methods 200..400
//   [4] bearing factor of rock
//   [7] rate of change of [1] per metre below the layer top
using AxialLayerParameters = std::array<double, 8>;

struct AxialLayer {
  int SoilKind = kAxialSoilNull;  // AxialSoilKindCode
  int MethodTag = 0;              // method of a layer of another kind
  int ShaftFactorSwitch = 1;      // 1 factor from the method's formula, else [2]
  int StrengthInput = kStrengthDirect;
  int Submerged = 0;       // 1 below the water table: unit weight less 10
  double Thickness = 0.0;  // m
  AxialLayerParameters Parameters{};
  double ShaftLimit = 0.0;  // kPa, greatest unit shaft resistance
  double BaseLimit = 0.0;   // kPa, greatest unit end bearing
};

// AxialLayerData: the layers from the pile head down.
using AxialLayerData = CountedTable<AxialLayer, kMaxLayers>;

// Depths and vertical stresses at the layer boundaries. The total stress
// counts every layer's total unit weight from the pile head down; the
// effective stress takes 10 kN/m³ off the unit weight of a submerged layer.
struct AxialLayerTable {
  int Count = 0;
  Table1<double, kMaxLayers> Top, Bottom;          // m
  Table1<double, kMaxLayers> EffectiveUnitWeight;  // kN/m³
  Table1<double, kMaxLayers> EffectiveStressTop;   // kPa
  Table1<double, kMaxLayers> TotalStressTop;       // kPa
};

void BuildAxialLayerTable(const AxialLayerData& layers, AxialLayerTable& table);

// The layer that holds depth z: top <= z < bottom, so a depth on a boundary
// belongs to the lower layer; at or below the last bottom, the last layer.
// 0 with no layers or a depth above the first layer (or not a number).
int FindAxialLayer(double z, const AxialLayerTable& table);

// The method of a layer for the pile type (1 driven, any other value bored).
int AxialMethodOf(const AxialLayer& layer, int pileType);

// Base resistance at depth z, as two forces: the unit end bearing of the
// layer's method times the gross area (plugged base) and times the material
// area. The CPT-based methods depend on the section kind and the ratio
// width2 / width (the inside-to-outside diameter ratio of a pipe). A method
// or section kind without a formula leaves both forces as they were. With no
// layers, or a depth above the first layer, both forces are 0.
void ComputeBaseResistanceAtDepth(double z, double width, double width2, int pileType,
                                  int sectionKind, double grossArea, double materialArea,
                                  const AxialLayerData& layers, double& grossForce,
                                  double& materialForce);

}  // namespace quelmar
