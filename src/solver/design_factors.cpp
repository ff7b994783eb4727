#include "solver/design_factors.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace quelmar {

namespace {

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

int Bounded(int count, int bound) {
  if (count < 0) return 0;
  return count > bound ? bound : count;
}

}  // namespace

MaterialFactorCheck CheckMaterialFactors(const DesignApproachTable& approaches, int loadCaseCount) {
  MaterialFactorCheck check;
  // Without the design approach every factor counts as 1.0.
  if (approaches.DesignApproachEnabled == 0) return check;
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
  return Records[static_cast<std::size_t>((loadCase - 1) * LayerCount + (layer - 1))];
}

PyMaterialParameters& CaseLayerParameters::operator()(int loadCase, int layer) {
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
  result.Records.assign(static_cast<std::size_t>(layers * cases), PyMaterialParameters{});
  if (!CheckMaterialFactors(approaches, cases).Valid) return false;

  DesignApproach unit;
  unit.MaterialFactors.Fill(1.0);
  for (int c = 1; c <= cases; ++c) {
    const DesignApproach& a = approaches.DesignApproachEnabled != 0 ? approaches(c) : unit;
    const double rGamma = 1.0 / a.MaterialFactors(kFactorUnitWeight);
    const double rC = 1.0 / a.MaterialFactors(kFactorCohesion);
    const double rPhi = 1.0 / a.MaterialFactors(kFactorFrictionAngle);
    const double rSu = 1.0 / a.MaterialFactors(kFactorUndrainedStrength);
    const double rUcs = 1.0 / a.MaterialFactors(kFactorCompressiveStrength);
    for (int l = 1; l <= layers; ++l) {
      PyMaterialParameters p = layerParameters(l);
      const int model = PyModelIdOf(p);
      if ((model >= 2 && model <= 7) || model == 23) {  // clays: Su
        p[0] = p[0] * rGamma;
        p[1] = p[1] * rSu;
      } else if (model >= 8 && model <= 11) {  // sands: phi'
        p[0] = p[0] * rGamma;
        p[1] = p[1] * rPhi;                     // the angle itself, in degrees, not its tangent
      } else if (model >= 14 && model <= 19) {  // rocks: UCS
        p[0] = p[0] * rGamma;
        p[1] = p[1] * rUcs;
      } else if (model == 20) {  // c-phi soil
        p[0] = p[0] * rGamma;
        p[1] = p[1] * rC;
        p[2] = p[2] * rPhi;
      }
      result(c, l) = p;
    }
  }
  return true;
}

}  // namespace quelmar
