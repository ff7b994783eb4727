/*
 * Keeps the descriptive data of the p-y models in one constant table: names, strength kind,
 * parameters, captions and display orders. Each row is built at compile time by a small helper
 * that fills in the repeated names and empty defaults. Lookups by id index straight into the
 * table, while questions about a soil category go to lists of model ids, so a model can be in the
 * table without being offered in a given category. Callers get pointers and spans to constant
 * data, not copies.
 */
#include "pycurves/py_model_catalogue.h"

#include <algorithm>

#include "model/code_tables.h"
#include "pycurves/py_model_parameters.h"

namespace quelmar {

using namespace py_parameters;  // NOLINT: the table's own vocabulary

const PyModelParameter kPyUnitWeightParameter =
    P(0).Tree("Unit Weight (", W, "(F15.3)")
        .Row(R::G, "Total Unit Weight", W, "(F15.2)")
        .Check("Soil unit weight must be greater than zero");

namespace {

// A default span has no data and length zero, so a loop over the parameters of the null material
// simply does nothing.
constexpr std::span<const PyModelParameter> kNone;
constexpr std::span<const PyModelConstant> kNoConstants;

// A null pointer marks a repeated name, so an empty string still counts as a name of its own. It
// stands only for the tree and profile names; the first name must be a real text, since the others
// fall back on it.
constexpr const char* kSame = nullptr;

// One model of the table; a name column left as kSame repeats the one before it.
constexpr PyModelDescriptor M(int id, const char* name, const char* treeName,
                              const char* profileName, PyStrengthKind strength,
                              bool usesConeResistance, std::span<const PyModelParameter> parameters,
                              const char* caption,
                              std::span<const PyModelConstant> constants = kNoConstants,
                              bool userCurveButton = false, bool frictionCohesionSum = false,
                              std::span<const int> reportOrder = {},
                              std::span<const int> editorOrder = {}) {
  // The null test has to come before the string_view is made, because building one from a null
  // character pointer is undefined.
  const std::string_view tree = treeName != kSame ? treeName : name;
  // Falls back on the tree name, not on the first name. Model 2 therefore shows "API Soft Clay" in
  // both later columns, while model 9 repeats its first name in the tree and has "Reese Sand" only
  // for the profile.
  const std::string_view profile = profileName != kSame ? profileName : tree;
  // The values are matched to the descriptor's members by position. Neighbours of the same type,
  // such as the two flags or the two order spans, would change places without a compile error if
  // the member order changed.
  return {id,
          name,
          tree,
          profile,
          strength,
          usesConeResistance,
          parameters,
          caption,
          constants,
          userCurveButton,
          frictionCohesionSum,
          reportOrder,
          editorOrder};
}

using K = PyStrengthKind;

// The three name columns differ where the texts of the program differ.
constexpr PyModelDescriptor kModels[kPyModelCatalogueSize] = {
    M(1, "Null Material", kSame, kSame, K::NoStrength, false, kNone, ""),
    M(2, "API Clay RP2A", "API Soft Clay", kSame, K::UndrainedShear, false, kApiClayRp2a,
      "Advanced properties for API Clay RP2A"),
    M(3, "Matlock Soft Clay", kSame, kSame, K::UndrainedShear, false, kMatlockSoftClay,
      "Advanced properties for Matlock Soft Clay"),
    M(4, "Stiff Clay without Water (Reese)", kSame, kSame, K::UndrainedShear, false,
      kStiffClayWithoutWater, "Advanced properties for Stiff Clay without Water", kStiffClayJ),
    M(5, "Modified Stiff Clay without Water (Brown)", kSame, kSame, K::UndrainedShear, false,
      kModifiedStiffClay, "Advanced properties for Modified Stiff Clay without Water", kStiffClayJ),
    M(6, "Stiff Clay with Water (Reese)", kSame, kSame, K::UndrainedShear, false,
      kStiffClayWithWater, "Advanced properties for Stiff Clay with Water", kStiffClayJ),
    M(7, "Elastic-Plastic Clay", kSame, kSame, K::UndrainedShear, false, kElasticPlasticClay, "",
      kElasticPlasticClayConstants, false, false, {}, kElasticPlasticClayEditorOrder),
    M(8, "API Sand", kSame, kSame, K::FrictionAngle, false, kApiSand,
      "Advanced properties for API Sand"),
    M(9, "Sand - Reese et al. (1974)", kSame, "Reese Sand", K::FrictionAngle, false, kReeseSand,
      "Advanced properties for Reese Sand"),
    M(10, "Liquefied Sand - Rollins et al. (2005)", kSame, kSame, K::UnitWeightOnly, false,
      kLiquefiedSand, ""),
    M(11, "Elastic-Plastic Sand", kSame, kSame, K::FrictionAngle, false, kElasticPlasticSand, "",
      kNoConstants, false, false, {}, kElasticPlasticSandEditorOrder),
    M(12, "Calcareous Soil - Novello (1999)", kSame, kSame, K::ConeResistance, true, kConeSoil, ""),
    M(13, "Calcareous Soil - Dyson and Randolph (2001)", kSame, kSame, K::ConeResistance, true,
      kDysonRandolph, "Advanced properties for Calcareous Soil - Dyson and Randolph (2001)",
      kNoConstants, false, false, {}, kDysonRandolphEditorOrder),
    M(14, "Weak Rock - Reese (1997)", kSame, kSame, K::Ucs, false, kWeakRock,
      "Advanced properties for Weak Rock (Reese 1997)", kNoConstants, false, false, {},
      kRockEditorOrder),
    M(15, "Strong Rock - Turner (2006)", kSame, kSame, K::Ucs, false, kStrongRock, ""),
    M(16, "Massive Rock - Liang et al. (1997)", kSame, kSame, K::Ucs, false, kMassiveRock,
      "Advanced properties for Massive Rock", kNoConstants, false, false, kMassiveRockReportOrder,
      kRockEditorOrder),
    M(17, "Weak Calcareous Rock - Fragio et al. (1985)", kSame, kSame, K::Ucs, false,
      kWeakCalcareousRock, "", kNoConstants, false, false, kWeakCalcareousRockReportOrder,
      kRockWithoutSlot2EditorOrder),
    M(18, "Weak Carbonate Rock - Abbs (1983)", kSame, kSame, K::Ucs, false, kWeakCarbonateRock,
      "Advanced properties for Abbs Weak Carbonate Rock", kNoConstants, false, false,
      kWeakCarbonateRockReportOrder),
    M(19, "Elastic-Plastic Rock", kSame, kSame, K::Ucs, false, kElasticPlasticRock, "",
      kNoConstants, false, false, {}, kRockWithoutSlot2EditorOrder),
    M(20, "C-phi Soil", kSame, kSame, K::CohesionFriction, false, kCPhiSoil,
      "Advanced properties for C-phi Soil", kCPhiSoilConstants, false, true),
    M(21, "Elastic Subgrade", kSame, kSame, K::Subgrade, false, kElasticSubgrade, ""),
    M(22, "User p-y Curves", "User Defined p-y Curves", kSame, K::UnitWeightOnly, false,
      kUserCurves, "", kNoConstants, true),
    M(23, "API Clay RP2GEO", kSame, kSame, K::UndrainedShear, false, kApiClayRp2geo,
      "Advanced properties for API Clay RP2GEO"),
    M(24, "Non-liquefied crust for cohesive soils (NZTA 553)", kSame, kSame, K::UndrainedShear,
      false, kNztaCohesiveCrust, "", kNztaCohesiveCrustConstants),
    M(25, "Non-liquefied cohesionless soils (NZTA 553)", kSame, kSame, K::FrictionAngle, false,
      kNztaCohesionless, "", kNztaCohesionlessConstants),
    M(26, "Liquefied soils (NZTA 553)", kSame, kSame, K::ResidualStrength, false, kNztaLiquefied,
      "Advanced properties for liquefied soils (NZTA 553)"),
    M(27, "Sand - Kallehave et al. (2012)", kSame, kSame, K::FrictionAngle, false, kKallehaveSand,
      "Advanced properties for Sand - Kallehave et al. (2012)"),
    M(28, "Sand - Sorensen et al. (2010)", kSame, kSame, K::FrictionAngle, false, kSorensenSand,
      "Advanced properties for Sand - Sorensen et al. (2010)"),
    M(29, "Sand - Suryasentana and Lehane (2014)", kSame, kSame, K::ConeResistance, true, kConeSoil,
      ""),
    M(30, "Small Strain Sand - Hanssen (2015)", kSame, kSame, K::FrictionAngle, false,
      kSmallStrainSand, "Advanced properties for Small Strain Sand - Hanssen (2015)"),
    M(31, "Piedmont Residual Soil - Simpson and Brown (2003)", kSame, kSame, K::InitialModulus,
      false, kResidualSoil,
      "Advanced properties for Piedmont Residual Soil - Simpson and Brown (2003)"),
    M(32, "Loess Soil - Johnson et al. (2006)", kSame, kSame, K::ConeResistance, true, kConeSoil,
      ""),
    M(33, "Hybrid Liquefied Sand - Franke & Rollins (2013)",
      "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)", kSame,
      K::ResidualStrengthUnitWeight, false, kHybridLiquefiedSand,
      "Hybrid Liquefied Sand - Franke and Rollins (2013)"),
};

// Kept in static storage because PyModelsOfCategory returns a span that points into it.
constexpr int kNullModels[] = {1};

}  // namespace

// The position in the table stands for the id: model 9 is read from index 8, and the id stored in
// the row is not compared. Rows must therefore stay in ascending order without gaps, and a new
// model goes at the end with the catalogue size raised to match. The returned pointer stays valid
// for the whole run and is not to be freed.
const PyModelDescriptor* FindPyModel(int pyModelId) {
  // Ids come in from outside the table, so 0, negative numbers and those past the end yield null,
  // which the caller has to test for.
  if (pyModelId < 1 || pyModelId > kPyModelCatalogueSize) return nullptr;
  return &kModels[pyModelId - 1];
}

std::span<const int> PyModelsOfCategory(int soilCategory) {
  // Category 1 offers the null material alone and is answered here; other category numbers go on
  // to the shared lists.
  if (soilCategory == 1) return kNullModels;
  return PyModelListOfCategory(soilCategory);
}

// Searches the same list that PyModelsOfCategory hands out, so the check and the offered choice
// cannot disagree. An empty list allows nothing, and model 1 passes in category 1 without a
// special case here.
bool PyModelAllowedIn(int pyModelId, int soilCategory) {
  const std::span<const int> models = PyModelsOfCategory(soilCategory);
  return std::find(models.begin(), models.end(), pyModelId) != models.end();
}

}  // namespace quelmar
