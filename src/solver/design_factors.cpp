/*
 * Divides the strength values of p-y material records by partial factors, giving each load case
 * its own copy of every layer's record. ApplyDesignApproachFactors drives the work: it sizes the
 * result, has CheckMaterialFactors pass the whole table, then sends each layer through
 * FactorMaterialParameters. That function asks MaterialFactorOfSlot which factor belongs to which
 * value, so the mapping from model to strength is kept in one place. The check has to come first,
 * because the scaling itself does not test its divisor.
 */
#include "solver/design_factors.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace quelmar {

namespace {

// NaN fails the first comparison and infinity the second, so neither reaches the reciprocal.
bool UsableFactor(double f) { return f > 0.0 && std::isfinite(f); }

const char* FactorName(int factor) {
  switch (factor) {
    case kFactorUnitWeight: return "unit weight";
    case kFactorCohesion: return "c'";
    case kFactorFrictionAngle: return "phi'";
    case kFactorUndrainedStrength: return "Su";
    case kFactorCompressiveStrength: return "UCS";
    default: return "?";
  }
}

// The values a factor divides: the unit weight (value 0) and the model's
// strength, by the model's kind.
bool IsClay(int model) { return (model >= 2 && model <= 7) || model == 23; }
bool IsSand(int model) { return model >= 8 && model <= 11; }
bool IsRock(int model) { return model >= 14 && model <= 19; }
constexpr int kCPhiSoil = 20;

// A negative count becomes 0, which turns the loops over it into no-ops.
int Bounded(int count, int bound) {
  if (count < 0) return 0;
  return count > bound ? bound : count;
}

}  // namespace

const char* MaterialFactorName(int factor) {
  switch (factor) {
    case kFactorUnitWeight: return "unit weight (gamma)";
    case kFactorCohesion: return "effective cohesion (c')";
    case kFactorFrictionAngle: return "effective friction angle (phi')";
    case kFactorUndrainedStrength: return "undrained shear strength (Su)";
    case kFactorCompressiveStrength: return "unconfined compressive strength (UCS)";
    default: return "";
  }
}

// Slot 0 is the unit weight for every model listed here; the later slots depend on the kind. Model
// 20 uses slots 0, 1 and 2 for factors 1, 2 and 3, while model 9 has factor 3 in slot 1 and none
// in slot 2.
int MaterialFactorOfSlot(int modelId, int slot) {
  const int m = modelId;
  if (!IsClay(m) && !IsSand(m) && !IsRock(m) && m != kCPhiSoil) return 0;
  if (slot == 0) return kFactorUnitWeight;
  if (slot == 1) {
    if (IsClay(m)) return kFactorUndrainedStrength;
    if (IsSand(m)) return kFactorFrictionAngle;  // the angle itself, in degrees
    if (IsRock(m)) return kFactorCompressiveStrength;
    return kFactorCohesion;
  }
  if (slot == 2 && m == kCPhiSoil) return kFactorFrictionAngle;
  return 0;
}

PyMaterialParameters FactorMaterialParameters(const PyMaterialParameters& parameters,
                                              const DesignApproach& approach) {
  PyMaterialParameters p = parameters;
  const int model = PyModelIdOf(p);
  // No slot above 2 maps to a factor, so the rest of the record is copied unchanged. A strength of
  // 50 with a factor of 1.25 becomes 50 * 0.8 = 40.
  for (int slot = 0; slot <= 2; ++slot) {
    const int factor = MaterialFactorOfSlot(model, slot);
    // Multiplied by the reciprocal, as the design approaches' arithmetic does.
    if (factor != 0) p[slot] = p[slot] * (1.0 / approach.MaterialFactors(factor));
  }
  return p;
}

MaterialFactorCheck CheckMaterialFactors(const DesignApproachTable& approaches, int loadCaseCount) {
  MaterialFactorCheck check;
  // Without the design approach every factor counts as 1.0.
  if (approaches.DesignApproachEnabled == 0) return check;
  // All five factors are tested even if no layer's model uses them, and the search stops at the
  // lowest load case, then the lowest position.
  for (int c = 1; c <= Bounded(loadCaseCount, kMaxLoadCases); ++c)
    for (int f = 1; f <= 5; ++f) {
      const double v = approaches(c).MaterialFactors(f);
      if (!UsableFactor(v)) {
        check.Valid = false;
        check.LoadCase = c;
        check.Factor = f;
        check.Value = v;
        return check;
      }
    }
  return check;
}

std::string DescribeMaterialFactorCheck(const MaterialFactorCheck& check) {
  if (check.Valid) return {};
  char text[200];
  std::snprintf(text, sizeof text,
                "Load case %d: the material factor on %s is %g; partial factors must be greater "
                "than zero.",
                check.LoadCase, FactorName(check.Factor), check.Value);
  return text;
}

const PyMaterialParameters& CaseLayerParameters::operator()(int loadCase, int layer) const {
  if (loadCase < 1 || loadCase > LoadCaseCount) TableIndexFault(loadCase, 1, LoadCaseCount);
  if (layer < 1 || layer > LayerCount) TableIndexFault(layer, 1, LayerCount);
  // Records lie case by case: with 4 layers, case 2 and layer 3 give (2 - 1) * 4 + 2 = 6.
  return Records[static_cast<std::size_t>((loadCase - 1) * LayerCount + (layer - 1))];
}

PyMaterialParameters& CaseLayerParameters::operator()(int loadCase, int layer) {
  // Reuses the index checks of the const overload; the cast is legal because this overload is
  // called on a non-const object.
  return const_cast<PyMaterialParameters&>(std::as_const(*this)(loadCase, layer));
}

bool ApplyDesignApproachFactors(int layerCount, int loadCaseCount,
                                const Table1<PyMaterialParameters, kMaxLayers>& layerParameters,
                                const DesignApproachTable& approaches,
                                CaseLayerParameters& result) {
  const int layers = Bounded(layerCount, kMaxLayers);
  const int cases = Bounded(loadCaseCount, kMaxLoadCases);
  result.LayerCount = layers;
  result.LoadCaseCount = cases;
  // Done before the check, so a refused table leaves blank records of the right size and none from
  // an earlier call.
  result.Records.assign(static_cast<std::size_t>(layers * cases), PyMaterialParameters{});
  if (!CheckMaterialFactors(approaches, cases).Valid) return false;

  // Used for every case while the design approach is off, so whatever factors the table then holds
  // are ignored.
  DesignApproach unit;
  unit.MaterialFactors.Fill(1.0);
  for (int c = 1; c <= cases; ++c) {
    const DesignApproach& a = approaches.DesignApproachEnabled != 0 ? approaches(c) : unit;
    for (int l = 1; l <= layers; ++l)
      result(c, l) = FactorMaterialParameters(layerParameters(l), a);
  }
  return true;
}

}  // namespace quelmar
