#include "pycurves/py_model_catalogue.h"

#include <algorithm>
#include <array>

namespace quelmar {

namespace {

constexpr PyParameterUnit S = PyParameterUnit::Stress;
constexpr PyParameterUnit W = PyParameterUnit::UnitWeight;
constexpr PyParameterUnit G = PyParameterUnit::SubgradeGradient;
constexpr PyParameterUnit N = PyParameterUnit::None;

constexpr PyModelParameter kSu = {"Su (", S, 1, "(F15.3)"};
constexpr PyModelParameter kStrengthIncrement = {"Strength Increment (", W, 6, "(F15.3)"};
constexpr PyModelParameter kUcs = {"UCS (", S, 1, "(F15.3)"};
constexpr PyModelParameter kQc = {"Qc (", S, 1, "(F15.3)"};

constexpr PyModelParameter kClay[] = {kSu,
                                      kStrengthIncrement,
                                      {"Strain Factor, Eps50: ", N, 2, "(F10.3)"},
                                      {"Empirical Constant, J: ", N, 3, "(F10.3)"}};
constexpr PyModelParameter kModifiedStiffClay[] = {kSu,
                                                   kStrengthIncrement,
                                                   {"Strain Factor, Eps50: ", N, 2, "(F10.3)"},
                                                   {"Empirical Constant, J: ", N, 3, "(F10.3)"},
                                                   {"Ki (", W, 4, "(F15.3)"}};
constexpr PyModelParameter kStiffClayWithWater[] = {kSu,
                                                    kStrengthIncrement,
                                                    {"Strain Factor, Eps50: ", N, 2, "(F10.3)"},
                                                    {"Ki (", W, 4, "(F15.3)"}};
constexpr PyModelParameter kElasticPlasticClay[] = {kSu,
                                                    kStrengthIncrement,
                                                    {"Young's Modulus, E (", S, 3, "(F15.3)"},
                                                    {"Modulus Increment, dE (", W, 7, "(F15.3)"},
                                                    {"Poisson's Ratio, v: ", N, 4, "(F15.3)"}};
constexpr PyModelParameter kSand[] = {{"Effective Friction Angle (deg): ", N, 1, "(F15.3)"},
                                      {"Ki (", W, 4, "(F15.3)"}};
constexpr PyModelParameter kElasticPlasticSand[] = {
    {"Effective Friction Angle (deg): ", N, 1, "(F10.3)"},
    {"Young's Modulus, E (", S, 3, "(F15.3)"},
    {"Modulus Increment, dE (", W, 7, "(F15.3)"},
    {"Poisson's Ratio, v: ", N, 4, "(F10.3)"}};
constexpr PyModelParameter kConeSoil[] = {kQc, kStrengthIncrement};
constexpr PyModelParameter kDysonRandolph[] = {kQc,
                                               kStrengthIncrement,
                                               {"RR: ", N, 2, "(F10.3)"},
                                               {"nn: ", N, 3, "(F10.3)"},
                                               {"mm: ", N, 4, "(F10.3)"}};
constexpr PyModelParameter kWeakRock[] = {kUcs,
                                          kStrengthIncrement,
                                          {"Strain Factor, Epsm: ", N, 2, "(F15.8)"},
                                          {"Rock Mass Modulus, Em (", S, 3, "(F15.3)"},
                                          {"RQD: ", N, 4, "(F10.3)"},
                                          {"Modulus Increment, dEm (", W, 7, "(F15.3)"}};
constexpr PyModelParameter kStrongRock[] = {kUcs, kStrengthIncrement};
constexpr PyModelParameter kMassiveRock[] = {kUcs,
                                             kStrengthIncrement,
                                             {"Rock Mass Modulus, Em (", S, 3, "(F15.3)"},
                                             {"Intact Material Constant, mi: ", N, 2, "(F10.3)"},
                                             {"GSI: ", N, 4, "(F10.3)"},
                                             {"Modulus Increment, dEm (", W, 7, "(F15.3)"}};
constexpr PyModelParameter kWeakCalcareousRock[] = {kUcs,
                                                    kStrengthIncrement,
                                                    {"Poisson's Ratio, v: ", N, 4, "(F10.3)"},
                                                    {"Rock Mass Modulus, Em (", S, 3, "(F15.3)"},
                                                    {"Modulus Increment, dEm (", W, 7, "(F15.3)"}};
constexpr PyModelParameter kWeakCarbonateRock[] = {
    kUcs,
    {"Effective Friction Angle (deg): ", N, 2, "(F15.3)"},
    {"Strain Factor, Eps50: ", N, 3, "(F15.3)"},
    {"Initial Modulus, Ki (", W, 4, "(F15.3)"},
    kStrengthIncrement};
constexpr PyModelParameter kElasticPlasticRock[] = {kUcs,
                                                    kStrengthIncrement,
                                                    {"Young's Modulus, E (", S, 3, "(F15.3)"},
                                                    {"Modulus Increment, dE (", W, 7, "(F15.3)"},
                                                    {"Poisson's Ratio, v: ", N, 4, "(F15.3)"}};
constexpr PyModelParameter kCPhiSoil[] = {{"c' (", S, 1, "(F15.3)"},
                                          {"Effective Friction Angle (deg): ", N, 2, "(F15.3)"},
                                          {"Initial Modulus, Ki (", W, 3, "(F15.3)"}};
constexpr PyModelParameter kElasticSubgrade[] = {
    {"Modulus of Subgrade Reaction, Kh (", W, 3, "(F15.3)"},
    {"Modulus Increment, dKh (", G, 7, "(F15.3)"}};
constexpr PyModelParameter kNztaCohesiveCrust[] = {
    kSu,
    kStrengthIncrement,
    {"Subgrade Reaction Coefficient, kc (", W, 3, "(F15.3)"},
    {"kc - Rate of Change (", G, 7, "(F15.3)"}};
constexpr PyModelParameter kNztaCohesionless[] = {
    {"Effective Friction Angle (deg): ", N, 1, "(F15.3)"},
    {"Subgrade Reaction Coefficient, kc (", W, 3, "(F15.3)"},
    {"kc - Rate of Change (", G, 7, "(F15.3)"},
    {"Alpha: ", N, 2, "(F10.3)"}};
constexpr PyModelParameter kNztaLiquefied[] = {
    kSu,
    kStrengthIncrement,
    {"Subgrade Reaction Coefficient, kL (", W, 3, "(F15.3)"},
    {"kL - Rate of Change (", G, 7, "(F15.3)"},
    {"Scaling factor, Alpha-L: ", N, 2, "(F15.3)"},
    {"Degradation factor, Beta-L: ", N, 4, "(F15.3)"}};
constexpr PyModelParameter kSmallStrainSand[] = {
    {"Effective Friction Angle (deg): ", N, 1, "(F15.3)"},
    {"Maximum Shear Modulus, Gmax (", S, 3, "(F15.3)"},
    {"Shear Modulus Increment, dGmax (", W, 7, "(F15.3)"},
    {"Empirical Constant, a: ", N, 2, "(F10.3)"},
    {"Empirical Constant, b: ", N, 4, "(F10.3)"}};
constexpr PyModelParameter kResidualSoil[] = {
    {"Initial Soil Modulus, Esi (", S, 3, "(F15.3)"},
    {"Initial Soil Modulus - Rate of Change (", W, 7, "(F15.3)"}};
constexpr PyModelParameter kHybridLiquefiedSand[] = {
    {"Residual Strength, Sr (", S, 1, "(F15.3)"},
    {"Residual Strength Increment, dSr (", W, 6, "(F15.3)"},
    {"Strain Factor, Eps50: ", N, 2, "(F10.3)"}};

constexpr std::span<const PyModelParameter> kNone;

// A name column left as kSame repeats the column before it.
constexpr const char* kSame = nullptr;

struct Row {
  int Id;
  const char* Name;
  const char* TreeName;     // kSame: Name
  const char* ProfileName;  // kSame: TreeName
  PyStrengthKind Strength;
  bool UsesConeResistance;
  std::span<const PyModelParameter> Parameters;
};

using K = PyStrengthKind;

// The three name columns differ where the texts of the program differ.
constexpr Row kRows[kPyModelCatalogueSize] = {
    {1, "Null Material", kSame, kSame, K::NoStrength, false, kNone},
    {2, "API Clay RP2A", "API Soft Clay", kSame, K::UndrainedShear, false, kClay},
    {3, "Matlock Soft Clay", kSame, kSame, K::UndrainedShear, false, kClay},
    {4, "Stiff Clay without Water (Reese)", kSame, kSame, K::UndrainedShear, false, kClay},
    {5, "Modified Stiff Clay without Water (Brown)", kSame, kSame, K::UndrainedShear, false,
     kModifiedStiffClay},
    {6, "Stiff Clay with Water (Reese)", kSame, kSame, K::UndrainedShear, false,
     kStiffClayWithWater},
    {7, "Elastic-Plastic Clay", kSame, kSame, K::UndrainedShear, false, kElasticPlasticClay},
    {8, "API Sand", kSame, kSame, K::FrictionAngle, false, kSand},
    {9, "Sand - Reese et al. (1974)", kSame, "Reese Sand", K::FrictionAngle, false, kSand},
    {10, "Liquefied Sand - Rollins et al. (2005)", kSame, kSame, K::UnitWeightOnly, false, kNone},
    {11, "Elastic-Plastic Sand", kSame, kSame, K::FrictionAngle, false, kElasticPlasticSand},
    {12, "Calcareous Soil - Novello (1999)", kSame, kSame, K::ConeResistance, true, kConeSoil},
    {13, "Calcareous Soil - Dyson and Randolph (2001)", kSame, kSame, K::ConeResistance, true,
     kDysonRandolph},
    {14, "Weak Rock - Reese (1997)", kSame, kSame, K::Ucs, false, kWeakRock},
    {15, "Strong Rock - Turner (2006)", kSame, kSame, K::Ucs, false, kStrongRock},
    {16, "Massive Rock - Liang et al. (1997)", kSame, kSame, K::Ucs, false, kMassiveRock},
    {17, "Weak Calcareous Rock - Fragio et al. (1985)", kSame, kSame, K::Ucs, false,
     kWeakCalcareousRock},
    {18, "Weak Carbonate Rock - Abbs (1983)", kSame, kSame, K::Ucs, false, kWeakCarbonateRock},
    {19, "Elastic-Plastic Rock", kSame, kSame, K::Ucs, false, kElasticPlasticRock},
    {20, "C-phi Soil", kSame, kSame, K::CohesionFriction, false, kCPhiSoil},
    {21, "Elastic Subgrade", kSame, kSame, K::Subgrade, false, kElasticSubgrade},
    {22, "User p-y Curves", "User Defined p-y Curves", kSame, K::UnitWeightOnly, false, kNone},
    {23, "API Clay RP2GEO", kSame, kSame, K::UndrainedShear, false, kClay},
    {24, "Non-liquefied crust for cohesive soils (NZTA 553)", kSame, kSame, K::UndrainedShear,
     false, kNztaCohesiveCrust},
    {25, "Non-liquefied cohesionless soils (NZTA 553)", kSame, kSame, K::FrictionAngle, false,
     kNztaCohesionless},
    {26, "Liquefied soils (NZTA 553)", kSame, kSame, K::ResidualStrength, false, kNztaLiquefied},
    {27, "Sand - Kallehave et al. (2012)", kSame, kSame, K::FrictionAngle, false, kSand},
    {28, "Sand - Sorensen et al. (2010)", kSame, kSame, K::FrictionAngle, false, kSand},
    {29, "Sand - Suryasentana and Lehane (2014)", kSame, kSame, K::ConeResistance, true, kConeSoil},
    {30, "Small Strain Sand - Hanssen (2015)", kSame, kSame, K::FrictionAngle, false,
     kSmallStrainSand},
    {31, "Piedmont Residual Soil - Simpson and Brown (2003)", kSame, kSame, K::InitialModulus,
     false, kResidualSoil},
    {32, "Loess Soil - Johnson et al. (2006)", kSame, kSame, K::ConeResistance, true, kConeSoil},
    {33, "Hybrid Liquefied Sand - Franke & Rollins (2013)",
     "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)", kSame,
     K::ResidualStrengthUnitWeight, false, kHybridLiquefiedSand},
};

std::array<PyModelDescriptor, kPyModelCatalogueSize> BuildCatalogue() {
  std::array<PyModelDescriptor, kPyModelCatalogueSize> all{};
  for (int i = 0; i < kPyModelCatalogueSize; ++i) {
    const Row& r = kRows[i];
    PyModelDescriptor& d = all[static_cast<std::size_t>(i)];
    d.Id = r.Id;
    d.Name = r.Name;
    d.TreeName = r.TreeName != kSame ? r.TreeName : r.Name;
    d.ProfileName = r.ProfileName != kSame ? std::string_view(r.ProfileName) : d.TreeName;
    d.Strength = r.Strength;
    d.UsesConeResistance = r.UsesConeResistance;
    d.Parameters = r.Parameters;
  }
  return all;
}

const std::array<PyModelDescriptor, kPyModelCatalogueSize>& Catalogue() {
  static const std::array<PyModelDescriptor, kPyModelCatalogueSize> all = BuildCatalogue();
  return all;
}

// The soil material lists per layer kind, in their order.
constexpr int kNullModels[] = {1};
constexpr int kCohesionlessModels[] = {8,  9,  27, 28, 29, 30, 32, 10,
                                       33, 12, 13, 11, 25, 26, 21, 22};
constexpr int kCohesiveModels[] = {2, 23, 3, 4, 5, 6, 7, 20, 24, 31, 21, 22};
constexpr int kRockModels[] = {14, 15, 16, 17, 18, 19, 21, 22};

}  // namespace

const PyModelDescriptor* FindPyModel(int pyModelId) {
  if (pyModelId < 1 || pyModelId > kPyModelCatalogueSize) return nullptr;
  return &Catalogue()[static_cast<std::size_t>(pyModelId - 1)];
}

std::span<const int> PyModelsOfCategory(int soilCategory) {
  switch (soilCategory) {
    case 1: return kNullModels;
    case 2: return kCohesionlessModels;
    case 3: return kCohesiveModels;
    case 4: return kRockModels;
    default: return {};
  }
}

bool PyModelAllowedIn(int pyModelId, int soilCategory) {
  const std::span<const int> models = PyModelsOfCategory(soilCategory);
  return std::find(models.begin(), models.end(), pyModelId) != models.end();
}

}  // namespace quelmar
