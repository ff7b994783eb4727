#include "app/core/input_tree_parameters.h"

#include <span>
#include <string_view>

namespace quelmar {

namespace {

constexpr const char* kPyModelNames[kInputTreePyModelCount] = {
    "Null Material",
    "API Soft Clay",
    "Matlock Soft Clay",
    "Stiff Clay without Water (Reese)",
    "Modified Stiff Clay without Water (Brown)",
    "Stiff Clay with Water (Reese)",
    "Elastic-Plastic Clay",
    "API Sand",
    "Sand - Reese et al. (1974)",
    "Liquefied Sand - Rollins et al. (2005)",
    "Elastic-Plastic Sand",
    "Calcareous Soil - Novello (1999)",
    "Calcareous Soil - Dyson and Randolph (2001)",
    "Weak Rock - Reese (1997)",
    "Strong Rock - Turner (2006)",
    "Massive Rock - Liang et al. (1997)",
    "Weak Calcareous Rock - Fragio et al. (1985)",
    "Weak Carbonate Rock - Abbs (1983)",
    "Elastic-Plastic Rock",
    "C-phi Soil",
    "Elastic Subgrade",
    "User Defined p-y Curves",
    "API Clay RP2GEO",
    "Non-liquefied crust for cohesive soils (NZTA 553)",
    "Non-liquefied cohesionless soils (NZTA 553)",
    "Liquefied soils (NZTA 553)",
    "Sand - Kallehave et al. (2012)",
    "Sand - Sorensen et al. (2010)",
    "Sand - Suryasentana and Lehane (2014)",
    "Small Strain Sand - Hanssen (2015)",
    "Piedmont Residual Soil - Simpson and Brown (2003)",
    "Loess Soil - Johnson et al. (2006)",
    "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)",
};

// How a value is converted and labelled.
enum class UnitKind {
  Stress,            // strength, modulus, cone resistance
  UnitWeight,        // unit weight; rates of strength and modulus; subgrade coefficients
  SubgradeGradient,  // rates of change of subgrade coefficients
  None,              // dimensionless values and angles
};

// One line: its stem, unit kind, parameter slot and edit descriptor. A stem
// ending in "(" takes the unit label and "): " before the number.
struct ParameterLine {
  const char* Stem;
  UnitKind Kind;
  int Slot;
  const char* Descriptor;
};

constexpr UnitKind S = UnitKind::Stress;
constexpr UnitKind W = UnitKind::UnitWeight;
constexpr UnitKind G = UnitKind::SubgradeGradient;
constexpr UnitKind N = UnitKind::None;

constexpr ParameterLine kUnitWeightLine = {"Unit Weight (", W, 0, "(F15.3)"};

constexpr ParameterLine kSu = {"Su (", S, 1, "(F15.3)"};
constexpr ParameterLine kStrengthIncrement = {"Strength Increment (", W, 6, "(F15.3)"};
constexpr ParameterLine kUcs = {"UCS (", S, 1, "(F15.3)"};
constexpr ParameterLine kQc = {"Qc (", S, 1, "(F15.3)"};

constexpr ParameterLine kClay[] = {
    kSu, kStrengthIncrement, {"Strain Factor, Eps50: ", N, 2, "(F10.3)"},
    {"Empirical Constant, J: ", N, 3, "(F10.3)"}};
constexpr ParameterLine kModifiedStiffClay[] = {
    kSu, kStrengthIncrement, {"Strain Factor, Eps50: ", N, 2, "(F10.3)"},
    {"Empirical Constant, J: ", N, 3, "(F10.3)"}, {"Ki (", W, 4, "(F15.3)"}};
constexpr ParameterLine kStiffClayWithWater[] = {
    kSu, kStrengthIncrement, {"Strain Factor, Eps50: ", N, 2, "(F10.3)"},
    {"Ki (", W, 4, "(F15.3)"}};
constexpr ParameterLine kElasticPlasticClay[] = {
    kSu, kStrengthIncrement, {"Young's Modulus, E (", S, 3, "(F15.3)"},
    {"Modulus Increment, dE (", W, 7, "(F15.3)"}, {"Poisson's Ratio, v: ", N, 4, "(F15.3)"}};
constexpr ParameterLine kSand[] = {
    {"Effective Friction Angle (deg): ", N, 1, "(F15.3)"}, {"Ki (", W, 4, "(F15.3)"}};
constexpr ParameterLine kElasticPlasticSand[] = {
    {"Effective Friction Angle (deg): ", N, 1, "(F10.3)"},
    {"Young's Modulus, E (", S, 3, "(F15.3)"},
    {"Modulus Increment, dE (", W, 7, "(F15.3)"},
    {"Poisson's Ratio, v: ", N, 4, "(F10.3)"}};
constexpr ParameterLine kConeSoil[] = {kQc, kStrengthIncrement};
constexpr ParameterLine kDysonRandolph[] = {
    kQc, kStrengthIncrement, {"RR: ", N, 2, "(F10.3)"}, {"nn: ", N, 3, "(F10.3)"},
    {"mm: ", N, 4, "(F10.3)"}};
constexpr ParameterLine kWeakRock[] = {
    kUcs, kStrengthIncrement, {"Strain Factor, Epsm: ", N, 2, "(F15.8)"},
    {"Rock Mass Modulus, Em (", S, 3, "(F15.3)"}, {"RQD: ", N, 4, "(F10.3)"},
    {"Modulus Increment, dEm (", W, 7, "(F15.3)"}};
constexpr ParameterLine kStrongRock[] = {kUcs, kStrengthIncrement};
constexpr ParameterLine kMassiveRock[] = {
    kUcs, kStrengthIncrement, {"Rock Mass Modulus, Em (", S, 3, "(F15.3)"},
    {"Intact Material Constant, mi: ", N, 2, "(F10.3)"}, {"GSI: ", N, 4, "(F10.3)"},
    {"Modulus Increment, dEm (", W, 7, "(F15.3)"}};
constexpr ParameterLine kWeakCalcareousRock[] = {
    kUcs, kStrengthIncrement, {"Poisson's Ratio, v: ", N, 4, "(F10.3)"},
    {"Rock Mass Modulus, Em (", S, 3, "(F15.3)"},
    {"Modulus Increment, dEm (", W, 7, "(F15.3)"}};
constexpr ParameterLine kWeakCarbonateRock[] = {
    kUcs, {"Effective Friction Angle (deg): ", N, 2, "(F15.3)"},
    {"Strain Factor, Eps50: ", N, 3, "(F15.3)"}, {"Initial Modulus, Ki (", W, 4, "(F15.3)"},
    kStrengthIncrement};
constexpr ParameterLine kElasticPlasticRock[] = {
    kUcs, kStrengthIncrement, {"Young's Modulus, E (", S, 3, "(F15.3)"},
    {"Modulus Increment, dE (", W, 7, "(F15.3)"}, {"Poisson's Ratio, v: ", N, 4, "(F15.3)"}};
constexpr ParameterLine kCPhiSoil[] = {
    {"c' (", S, 1, "(F15.3)"}, {"Effective Friction Angle (deg): ", N, 2, "(F15.3)"},
    {"Initial Modulus, Ki (", W, 3, "(F15.3)"}};
constexpr ParameterLine kElasticSubgrade[] = {
    {"Modulus of Subgrade Reaction, Kh (", W, 3, "(F15.3)"},
    {"Modulus Increment, dKh (", G, 7, "(F15.3)"}};
constexpr ParameterLine kNztaCohesiveCrust[] = {
    kSu, kStrengthIncrement, {"Subgrade Reaction Coefficient, kc (", W, 3, "(F15.3)"},
    {"kc - Rate of Change (", G, 7, "(F15.3)"}};
constexpr ParameterLine kNztaCohesionless[] = {
    {"Effective Friction Angle (deg): ", N, 1, "(F15.3)"},
    {"Subgrade Reaction Coefficient, kc (", W, 3, "(F15.3)"},
    {"kc - Rate of Change (", G, 7, "(F15.3)"}, {"Alpha: ", N, 2, "(F10.3)"}};
constexpr ParameterLine kNztaLiquefied[] = {
    kSu, kStrengthIncrement, {"Subgrade Reaction Coefficient, kL (", W, 3, "(F15.3)"},
    {"kL - Rate of Change (", G, 7, "(F15.3)"},
    {"Scaling factor, Alpha-L: ", N, 2, "(F15.3)"},
    {"Degradation factor, Beta-L: ", N, 4, "(F15.3)"}};
constexpr ParameterLine kSmallStrainSand[] = {
    {"Effective Friction Angle (deg): ", N, 1, "(F15.3)"},
    {"Maximum Shear Modulus, Gmax (", S, 3, "(F15.3)"},
    {"Shear Modulus Increment, dGmax (", W, 7, "(F15.3)"},
    {"Empirical Constant, a: ", N, 2, "(F10.3)"}, {"Empirical Constant, b: ", N, 4, "(F10.3)"}};
constexpr ParameterLine kResidualSoil[] = {
    {"Initial Soil Modulus, Esi (", S, 3, "(F15.3)"},
    {"Initial Soil Modulus - Rate of Change (", W, 7, "(F15.3)"}};
constexpr ParameterLine kHybridLiquefiedSand[] = {
    {"Residual Strength, Sr (", S, 1, "(F15.3)"},
    {"Residual Strength Increment, dSr (", W, 6, "(F15.3)"},
    {"Strain Factor, Eps50: ", N, 2, "(F10.3)"}};

// The lines after the unit weight; none for models 10 and 22 and unknown ids.
std::span<const ParameterLine> ModelLines(int pyModelId) {
  switch (pyModelId) {
    case 2: case 3: case 4: case 23: return kClay;
    case 5: return kModifiedStiffClay;
    case 6: return kStiffClayWithWater;
    case 7: return kElasticPlasticClay;
    case 8: case 9: case 27: case 28: return kSand;
    case 11: return kElasticPlasticSand;
    case 12: case 29: case 32: return kConeSoil;
    case 13: return kDysonRandolph;
    case 14: return kWeakRock;
    case 15: return kStrongRock;
    case 16: return kMassiveRock;
    case 17: return kWeakCalcareousRock;
    case 18: return kWeakCarbonateRock;
    case 19: return kElasticPlasticRock;
    case 20: return kCPhiSoil;
    case 21: return kElasticSubgrade;
    case 24: return kNztaCohesiveCrust;
    case 25: return kNztaCohesionless;
    case 26: return kNztaLiquefied;
    case 30: return kSmallStrainSand;
    case 31: return kResidualSoil;
    case 33: return kHybridLiquefiedSand;
    default: return {};
  }
}

std::string LineText(const ParameterLine& line, const PyMaterialParameters& p,
                     const UnitTable& units) {
  double factor = 1.0;
  const UnitLabel* label = nullptr;
  switch (line.Kind) {
    case UnitKind::Stress:
      factor = units.StressToDisplay;
      label = &units.StressLabel;
      break;
    case UnitKind::UnitWeight:
      factor = units.UnitWeightToDisplay;
      label = &units.UnitWeightLabel;
      break;
    case UnitKind::SubgradeGradient:
      factor = units.UnitWeightGradientToDisplay;
      label = &units.UnitWeightGradientLabel;
      break;
    case UnitKind::None:
      break;
  }
  const std::string number =
      TreeNumberText(p[static_cast<std::size_t>(line.Slot)] * factor, line.Descriptor);
  std::string text = line.Stem;
  if (std::string_view(line.Stem).ends_with("(")) {
    text += label != nullptr ? TreeUnitLabel(*label) : std::string();
    text += "): ";
  }
  return text + number;
}

}  // namespace

std::string InputTreePyModelName(int pyModelId) {
  if (pyModelId < 1 || pyModelId > kInputTreePyModelCount) return {};
  return kPyModelNames[pyModelId - 1];
}

void AddLayerParameterItems(InputTreeBuilder& tree, int layerItem, const PyMaterialSet& set,
                            const UnitTable& units) {
  const int model = PyModelIdOf(set.Parameters);
  if (model == 1) return;
  int previous = layerItem + 3;
  tree.AddAfter(previous, previous + 1, LineText(kUnitWeightLine, set.Parameters, units));
  ++previous;
  for (const ParameterLine& line : ModelLines(model)) {
    tree.AddAfter(previous, previous + 1, LineText(line, set.Parameters, units));
    ++previous;
  }
}

}  // namespace quelmar
