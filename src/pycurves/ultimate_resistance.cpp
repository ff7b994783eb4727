/*
 * Turns the pile, soil and load values of one depth into an ultimate-resistance result, with every
 * choice keyed on the integer model id. The four generic inputs are first stored under the field
 * names the routines read. A reference deflection that depends on the inputs alone is written
 * next, so it is already in the result when the model routine runs. The ids whose deflection is
 * set afterwards follow last; two of them need coefficients the routine has just written. A change
 * to one id may therefore touch up to four switches, which have to agree.
 */
#include "pycurves/ultimate_resistance.h"

#include "pycurves/py_model_catalogue.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "kit/base/table.h"
#include "pycurves/clay_models.h"
#include "pycurves/cone_models.h"
#include "pycurves/elastic_models.h"
#include "pycurves/liquefied_models.h"
#include "pycurves/rock_models.h"
#include "pycurves/sand_models.h"

namespace quelmar {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
// 3/80 of the diameter, as the double product 1.5 x 0.025.
constexpr double kThreeEightieths = 0.037500000000000006;

// Needed by name only for the text lookup; the switches write the same id as the literal 33.
constexpr int kHybridLiquefiedSand = 33;

// Stores P1..P4 under the names the model routine reads, with the
// conversions the model needs.
void StoreModelInputs(int id, double p1, double p2, double p3, double p4,
                      UltimateResistanceInputs& in) {
  // The same position means different things per id: p1 is c for id 2 but ca for id 4. Callers
  // must fill p1..p4 in the order of the matching case. Fields a case does not assign keep their
  // initial values.
  switch (id) {
    case 2:
    case 3:
    case 23:
      in.c = p1;
      in.Eps50 = p2;
      in.J = p3;
      break;
    case 4:
    case 5:
      in.ca = p1;
      in.c = p2;
      in.Eps50 = p3;
      in.J = p4;
      break;
    case 6:
      in.ca = p1;
      in.Eps50 = p2;
      in.c = p3;
      break;
    case 7:
      in.ca = p1;
      in.c = p2;
      in.J = p3;
      break;
    case 8:
    case 9:
    case 11:
    case 27:
    case 28:
    case 30:
      in.PhiDeg = p1;
      in.Phi = p1 * kDegreesToRadians;
      break;
    case 12:
    case 29:
    case 32: in.Qc = p1; break;
    case 13:
      in.Qc = p1;
      in.R = p2;
      in.ExponentN = p3;
      in.ExponentM = p4;
      break;
    case 14:
      in.Qu = p1;
      in.Rqd = p2;
      in.Krm = p3;
      in.Eir = p4;
      break;
    case 15:
    case 17:
    case 19: in.Qu = p1; break;
    case 16:
      in.Qu = p1;
      in.Mi = p2;
      in.Gsi = p3;
      break;
    case 18:  // strengths in MPa turned into cohesions in kPa
      // Half the strength, times 1000 for the unit: p1 = 4 MPa gives ca = 2000 kPa.
      in.ca = 500.0 * p1;
      in.Eps50 = p2;
      in.c = 500.0 * p3;
      in.PhiDeg = p4;
      in.Phi = p4 * kDegreesToRadians;
      break;
    case 20:
      in.c = p1;
      in.PhiDeg = p2;
      in.Phi = p2 * kDegreesToRadians;
      in.Ki = p3;
      // J is fixed for this id, so p4 is not read.
      in.J = 0.5;
      break;
    case 21:
    case 31: in.Kh = p1; break;
    case 22: in.PuUser = p1; break;
    case 24: in.Su = p1; break;
    case 25:
      in.PhiDeg = p1;
      in.Phi = p1 * kDegreesToRadians;
      in.AlphaC = p2;
      break;
    case 26:
      in.Sr = p1;
      in.AlphaL = p2;
      break;
    case 33:
      in.Sr = p1;
      in.Eps50 = p2;
      // J is fixed here too; whatever a caller passes as p3 or p4 has no effect.
      in.J = 0.5;
      break;
    default:  // 10 reads only the common inputs
      break;
  }
}

// The reference deflection the model's rule sets before its routine runs;
// false where it is set afterwards or by the routine.
bool ReferenceDeflectionBefore(int id, const UltimateResistanceInputs& in, double& yref) {
  // With Eps50 = 0.01 and D = 1 m, ids 2 to 5 and 23 give 0.025 m and ids 6 and 18 give 0.01 m.
  // When the function returns false, yref is left as it was.
  const double D = in.D;
  switch (id) {
    case 2:
    case 3:
    case 23:
    case 4:
    case 5: yref = in.Eps50 * 2.5 * D; return true;
    case 6:
    case 18: yref = in.Eps50 * D; return true;
    case 7:
    case 24:
    case 26: yref = D * 0.025; return true;
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 15:
    case 25:
    case 27:
    case 28:
    case 29:
    case 30: yref = D * kThreeEightieths; return true;
    // A fixed deflection, the only one in this switch that does not grow with D.
    case 32: yref = 0.0029718; return true;
    default: return false;
  }
}

void CallModelRoutine(int id, const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                      const UnitTable& units) {
  // The routines are not told the id. Where ids share one, such as 4, 5 and 7, they differ for it
  // only through the stored inputs and the reference deflection set beforehand.
  switch (id) {
    case 2:
    case 23: ComputePuApiSoftClay(in, out, units); break;
    case 3: ComputePuMatlockSoftClay(in, out, units); break;
    case 4:
    case 5:
    case 7: ComputePuStiffClayWithoutWater(in, out, units); break;
    case 6: ComputePuStiffClayWithWater(in, out, units); break;
    case 8:
    case 27:
    case 28:
    case 30: ComputePuApiSand(in, out, units); break;
    case 9: ComputePuReeseSand(in, out, units); break;
    case 10: ComputePuLiquefiedSand(in, out, units); break;
    case 11: ComputePuElasticPlasticSand(in, out, units); break;
    case 12: ComputePuCalcareousNovello(in, out, units); break;
    case 13: ComputePuCalcareousDysonRandolph(in, out, units); break;
    case 14: ComputePuWeakRock(in, out, units); break;
    case 15:
    case 19: ComputePuStrongRock(in, out, units); break;
    case 16: ComputePuMassiveRock(in, out, units); break;
    case 17: ComputePuWeakCalcareousRock(in, out, units); break;
    case 18: ComputePuWeakCarbonateRock(in, out, units); break;
    case 20: ComputePuCphiSoil(in, out, units); break;
    case 21: ComputePuElasticSubgrade(in, out, units); break;
    case 22: ComputePuUserCurve(in, out, units); break;
    case 24: ComputePuNonLiquefiedCrust(in, out, units); break;
    case 25: ComputePuNonLiquefiedCohesionless(in, out, units); break;
    case 26: ComputePuLiquefiedSoils(in, out, units); break;
    case 29: ComputePuSandSuryasentanaLehane(in, out, units); break;
    case 31: ComputePuPiedmontResidualSoil(in, out, units); break;
    case 32: ComputePuLoessSoil(in, out, units); break;
    case 33: ComputePuHybridLiquefiedSand(in, out, units); break;
    default: break;
  }
}

void SetReferenceDeflectionAfter(int id, const UltimateResistanceInputs& in,
                                 UltimateResistanceResult& out) {
  // Must follow CallModelRoutine, because ids 10 and 33 read the Rollins coefficients from the
  // result. Ids 14 and 20 appear neither here nor in ReferenceDeflectionBefore, so their Yref is
  // whatever the routine leaves.
  switch (id) {
    case 16:
    case 17:
    case 19:
    case 21:
    case 22:
    case 31: out.Yref = in.D * kThreeEightieths; break;
    case 10:
    case 33: {
      // The deflection (mm) at which A·(B·y)^C reaches 15 kN/m, in metres,
      // capped at 0.15 m.
      const double y = 0.001 * std::pow(15.0 / out.RollinsA, 1.0 / out.RollinsC) / out.RollinsB;
      // With A = 3, B = 1 and C = 0.5, (15 / 3)^2 = 25 mm gives 0.025 m. With A = 0.6 the same
      // steps give 0.625 m, so the cap of 0.15 m applies.
      out.Yref = TakeSmaller(0.15, y);
      break;
    }
    default: break;
  }
}

}  // namespace

std::string_view PyModelName(int pyModelId) {
  const PyModelDescriptor* model = FindPyModel(pyModelId);
  return model != nullptr ? model->Name : std::string_view();
}

std::string_view PyModelNameInText(int pyModelId) {
  if (pyModelId == kHybridLiquefiedSand) {
    return "Hybrid Liquefied Sand - Franke and Rollins (2013)";
  }
  return PyModelName(pyModelId);
}

bool PyModelUsesConeResistance(int pyModelId) {
  const PyModelDescriptor* model = FindPyModel(pyModelId);
  // The null test comes first because an id without a catalogue entry yields no descriptor to
  // read.
  return model != nullptr && model->UsesConeResistance;
}

void ComputeUltimateResistance(double D, double gammaAvg, double p1, double p2, double p3,
                               double p4, int pyModelId, double q, int loadCycleNumber,
                               double groundSlope, double pileBatter, double z,
                               UltimateResistanceResult& result, const UnitTable& units) {
  // Reset before the range check, so a rejected id returns the defaults and a reused result
  // carries nothing over from an earlier call.
  result = UltimateResistanceResult{};

  UltimateResistanceInputs in;
  in.D = D;
  in.z = z;
  in.GammaAvg = gammaAvg;
  in.Surcharge = q;
  // For gammaAvg = 8, z = 5 and q = 10 this gives 50 kPa.
  in.SigmaV = gammaAvg * z + q;
  in.N = EffectiveLoadCycleNumber(loadCycleNumber);
  in.GroundSlope = groundSlope;
  in.PileBatter = pileBatter;
  // Beta keeps its sign and stays in degrees, while b is its magnitude in radians. A batter of -10
  // and a slope of 4 give Beta = -6 and b = 0.1047.
  in.Beta = pileBatter + groundSlope;
  in.b = std::fabs(in.Beta * kDegreesToRadians);

  if (pyModelId < 2 || pyModelId > kPyModelCount) return;

  StoreModelInputs(pyModelId, p1, p2, p3, p4, in);
  double yref = 0.0;
  // When there is no deflection to set yet, Yref keeps its reset value until the routine or the
  // last step writes it.
  if (ReferenceDeflectionBefore(pyModelId, in, yref)) result.Yref = yref;
  CallModelRoutine(pyModelId, in, result, units);
  SetReferenceDeflectionAfter(pyModelId, in, result);
}

}  // namespace quelmar
