#pragma once
// The p-y models in one table: for each PyModelId its names, what its
// strength line shows, whether it reads a CPT's cone resistance, the
// parameters it reads (label, unit, slot, edit descriptor) and the layer
// kinds that offer it. The input tree, the ground profile, the soil material
// lists and the calculation traces all read their texts here.
#include <span>
#include <string_view>

namespace quelmar {

inline constexpr int kPyModelCatalogueSize = 33;

// How a parameter is converted and labelled.
enum class PyParameterUnit {
  Stress,            // strength, modulus, cone resistance
  UnitWeight,        // unit weight; rates of strength and modulus; subgrade coefficients
  SubgradeGradient,  // rates of change of subgrade coefficients
  None,              // dimensionless values and angles
};

// One parameter as the input tree lists it. A label ending in "(" takes the
// unit label and "): " before the number.
struct PyModelParameter {
  const char* Label;
  PyParameterUnit Unit;
  int Slot;
  const char* Descriptor;
};

// What the ground profile's strength line of a layer shows.
enum class PyStrengthKind {
  NoStrength,                  // "No Strength"
  UndrainedShear,              // Su [1]
  FrictionAngle,               // Phi [1]
  UnitWeightOnly,              // total unit weight [0]
  ConeResistance,              // qc [1]
  Ucs,                         // UCS [1]
  CohesionFriction,            // c' [1] and Phi' [2]
  Subgrade,                    // Kh [3] and its increment [7]
  ResidualStrength,            // Sr [1]
  InitialModulus,              // Esi [3] and its increment [7]
  ResidualStrengthUnitWeight,  // Sr [1] and total unit weight [0]
};

struct PyModelDescriptor {
  int Id = 0;
  // The soil material lists and the calculation traces ("API Clay RP2A").
  std::string_view Name;
  // The input tree's model line ("API Soft Clay").
  std::string_view TreeName;
  // The ground profile's model line ("Reese Sand").
  std::string_view ProfileName;
  PyStrengthKind Strength = PyStrengthKind::NoStrength;
  bool UsesConeResistance = false;
  // The parameters after the unit weight; none for ids 1, 10 and 22.
  std::span<const PyModelParameter> Parameters;
};

// The unit weight, read by every model but the null material.
inline constexpr PyModelParameter kPyUnitWeightParameter = {
    "Unit Weight (", PyParameterUnit::UnitWeight, 0, "(F15.3)"};

// The model of an id; nullptr outside 1..33.
const PyModelDescriptor* FindPyModel(int pyModelId);

// The models a layer kind (SoilCategory 1 null .. 4 rock) offers, in the
// order of its list; empty for any other category.
std::span<const int> PyModelsOfCategory(int soilCategory);
bool PyModelAllowedIn(int pyModelId, int soilCategory);

}  // namespace quelmar
