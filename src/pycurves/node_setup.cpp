/*
 * Turns a node depth and a layered profile into the one record from which the node's p-y curve is
 * evaluated for one direction of movement. A pass over the layers gathers the depths the set-up
 * needs, from which the calculation depth follows; a switch on the model id then picks the inputs
 * for the ultimate-resistance dispatch and updates a copy of the layer's parameters to the node.
 * The result for the requested direction is stored, followed by the user points. The equivalent
 * depths must already have been computed for the same profile, since they are looked up by layer
 * number.
 */
#include "pycurves/node_setup.h"

#include "pycurves/pu_trace.h"

#include <string>
#include <string_view>

#include "kit/base/min_max.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/unit_table.h"
#include "pycurves/ultimate_resistance.h"
#include "pycurves/vertical_stresses.h"

namespace quelmar {

namespace {

constexpr int kWeakRockModel = 14;
constexpr int kUserCurveModel = 22;
constexpr int kMassiveRockModel = 16;

// The four model inputs handed to the ultimate-resistance dispatch.
struct ModelInputs {
  double P1 = 0.0;
  double P2 = 0.0;
  double P3 = 0.0;
  double P4 = 0.0;
};

// A number written with its edit descriptor into a 256-character field and
// freed of its blanks.
std::string FieldText(const std::string& field) { return std::string(TrimBlanks(field)); }

// Lines are separated by a bare carriage return and the closing note has none after it. Depths
// arrive in metres and are converted only here, for display.
void WriteNodeDepthTrace(int layer, bool corrected, double z, double equivalentDepth,
                         double layerTop, double dz, const UnitTable& units, NodeDepthTrace& text) {
  constexpr char kCr = '\r';
  const double f = units.LengthToDisplay;
  const std::string unit = "(" + units.LengthLabel.Trimmed() + ")";
  auto length = [&](double v) { return FieldText(IDoubleToString(v * f, "(F15.4)", 256)); };
  std::string s;
  s += "Additional Calculation Information:";
  s += kCr;
  s += " ";
  s += kCr;
  s += "Soil Layer Number = " + FieldText(IntegerToString(layer, "(I3)", 256));
  s += kCr;
  s += "Soil Layering Consideration = ";
  s += corrected ? "Yes" : "No";
  s += kCr;
  s += "Node Depth " + unit + " = " + length(z);
  s += kCr;
  s += "Equivalent Depth for the Layer Top " + unit + " = " + length(equivalentDepth);
  s += kCr;
  s += "Depth for the Layer Top " + unit + " = " + length(layerTop);
  s += kCr;
  s += "Node Depth below the Layer Top " + unit + " = " + length(dz);
  s += kCr;
  s += kCr;
  s += "Notes: Calculation Depth = Node Depth below the Layer Top + Equivalent Depth for the Layer";
  text = s;
}

}  // namespace

// Both outputs are cleared before anything is read, so a profile without layers leaves zeros and
// empty texts rather than the values of an earlier node.
void SetUpNodePyCurve(double z, const EquivalentDepthTable& equivalentDepths,
                      const PySoilProfile& layers, double D, double pileBatter, double groundSlope,
                      int loadCycleNumber, double waterTableDepth,
                      const LayerUserPyCurveTable& userCurves, int soilDataSource, double direction,
                      double qcMPa, const UnitTable& units, NodePyCurveSet& set,
                      NodeSetUpTexts* texts) {
  set = NodePyCurveSet{};
  if (texts != nullptr) *texts = NodeSetUpTexts{};
  const int n = layers.LayerCount;
  if (n <= 0) return;

  // The node's layer, the top of the first weak-rock layer, the null layers.
  const int L = FindPyLayerAtDepth(z, layers);
  double topL = 0.0;
  double weakRockTop = 0.0;
  bool weakRockFound = false;
  double nullThickness = 0.0;
  double top = 0.0;
  for (int k = 1; k <= n; ++k) {
    // The thickness of layer k is added at the end of the pass, so here `top` is still the top of
    // layer k. With layers of 2 m and 3 m, layer 2 gets 2, not 5.
    if (k == L) topL = top;
    const int model = PyModelIdOf(layers.Parameters(k));
    // The flag keeps the first match; the depth could not do so itself, because a weak-rock layer
    // 1 has its top at 0.
    if (model == kWeakRockModel && !weakRockFound) {
      weakRockTop = top;
      weakRockFound = true;
    }
    if (model == 1) nullThickness += layers.Thickness(k);
    top += layers.Thickness(k);
  }
  // A node above the top of layer 1 takes the values at that top.
  const double dz = TakeLarger(z - topL, 0.0);

  const EquivalentDepthEntry& entry = equivalentDepths(L);
  // Flags 0 and 2 both take the uncorrected depth below.
  const bool corrected = entry.CorrectionFlag == 1;
  const double equivalentDepth = (direction < 0.0) ? entry.NegativeDepth : entry.PositiveDepth;
  double zc;
  // With an equivalent depth of 4 m and a node 1.5 m into the layer, the calculation depth is 5.5
  // m.
  if (corrected) {
    zc = equivalentDepth + dz;
  } else if (z <= 1e-8) {
    zc = TakeLarger(z, 0.0);
  } else {
    zc = z - nullThickness;
  }

  // The average runs to the real node depth z, not to the calculation depth, which may be an
  // imaginary one.
  const double gammaAvg = ComputeAverageEffectiveUnitWeight(z, layers, waterTableDepth);
  if (zc <= 0.0) zc = 0.0;

  // The layer's model values at the node.
  PyMaterialParameters node = layers.Parameters(L);
  const int model = PyModelIdOf(node);
  const double p1 = node[1];
  const double p2 = node[2];
  const double p3 = node[3];
  const double p4 = node[4];
  const double rate1 = node[kParamRate1];
  const double rate3 = node[kParamRate3];
  // The first and third values vary linearly below the layer top: 20 with a rate of 2 per metre
  // gives 26 at 3 m. The second and fourth are used as stored.
  const double p1AtNode = p1 + rate1 * dz;
  const double p3AtNode = p3 + rate3 * dz;
  // A cone resistance from the CPT is converted from MPa to kPa, so 5 becomes 5000.
  const double qc = (soilDataSource == 1) ? p1AtNode : 1000.0 * qcMPa;
  const LayerUserPyCurve& user = userCurves(L);
  const double userPu = user.PuTop + user.PuRate * dz;

  // Inputs start at 0 and stay so for a model that assigns none. Each case fixes its own order of
  // P1 to P4, which need not be that of the stored parameters.
  ModelInputs in;
  switch (model) {
    case 1: in = {p1, p2, p3, p4}; break;
    case 2:
    case 3:
    case 23: in = {p1AtNode, p2, p3, 0.0}; break;
    case 4:
    // The first input is the mean of the values at the layer top and at the node: 20 and 26 give
    // 23. The second is the node value itself.
    case 5: in = {(p1AtNode + p1) * 0.5, p1AtNode, p2, p3}; break;
    case 6: in = {p1AtNode, p2, p1AtNode, 0.0}; break;
    case 7:
      in = {p1AtNode, p1AtNode, p2, 0.0};
      node[3] = p3AtNode;
      break;
    case 8:
    case 9:
    case 27:
    case 28: in = {p1, 0.0, 0.0, 0.0}; break;
    case 10: break;
    case 11:
    case 30:
      in = {p1, 0.0, 0.0, 0.0};
      node[3] = p3AtNode;
      break;
    case 12:
    case 29:
      in = {qc, 0.0, 0.0, 0.0};
      // Writing the value back lets the stored parameters carry the cone resistance actually used,
      // whichever source it came from.
      node[7] = qc;
      break;
    case 13:
      in = {qc, p2, p3, p4};
      node[7] = qc;
      break;
    case 14:
      in = {p1AtNode * 0.001, p4, p2, p3};
      // Weak rock is measured from the top of the first weak-rock layer.
      zc = TakeLarger(z - weakRockTop, 0.0);
      // This replaces the depth chosen before the switch, corrected or not, hence its own floor at
      // 0.
      break;
    case 15:
    case 19:
      in = {p1AtNode * 0.001, 0.0, 0.0, 0.0};
      node[3] = p3AtNode;
      break;
    case 16: in = {p1AtNode * 0.001, p2, p4, 0.0}; break;
    case 17: in = {p1AtNode * 0.001, 0.0, 0.0, 0.0}; break;
    case 18: {
      // A stored 2000 with a rate of 500 gives 3 at 2 m below the layer top; the mean with the top
      // value 2 makes the first input 2.5.
      const double u18 = rate1 * 0.001 * dz + p1 * 0.001;
      in = {(u18 + p1 * 0.001) * 0.5, p3, u18, p2};
      break;
    }
    case 20: in = {p1, p2, p3, 0.0}; break;
    case 21:
    case 31:
      in = {p3AtNode, 0.0, 0.0, 0.0};
      node[6] = p3AtNode;
      break;
    case 22: in = {userPu, 0.0, 0.0, 0.0}; break;
    case 24:
      in = {p1AtNode, 0.0, 0.0, 0.0};
      node[3] = p3AtNode;
      break;
    case 25:
      in = {p1, p2, 0.0, 0.0};
      node[3] = p3AtNode;
      break;
    case 26:
      in = {p1AtNode, p2, 0.0, 0.0};
      node[3] = p3AtNode;
      break;
    case 32:
      in = {qc, 0.0, 0.0, 0.0};
      node[7] = qc;
      break;
    case 33: in = {p1AtNode, p2, 0.5, 0.0}; break;
    default: break;
  }

  // Stored only after the switch, because its cases can still change both the depth and the
  // parameters.
  set.CalculationDepth = zc;
  set.AverageUnitWeight = gammaAvg;
  set.Parameters = node;

  UltimateResistanceResult result;
  // For an id outside the range the dispatch is skipped and the resistances and reference
  // deflection remain 0.
  if (model >= 1 && model <= kPyModelCount) {
    const double gammaArg = (model == 1) ? 0.0 : gammaAvg;
    ComputeUltimateResistance(D, gammaArg, in.P1, in.P2, in.P3, in.P4, model, layers.Surcharge(L),
                              loadCycleNumber, groundSlope, pileBatter, zc, result,
                              texts != nullptr ? units : NoTraceUnits());
    // A direction of exactly 0 counts as positive, as in the choice of equivalent depth.
    const bool negative = direction < 0.0;
    set.UltimateResistance = negative ? result.PuMinus : result.PuPlus;
    set.SecondResistance = negative ? result.SMinus : result.SPlus;
    set.ReferenceDeflection = result.Yref;
  }

  // User points: the user-curve model scales the stored y/D and p/Pu to the
  // node; every other model takes them as stored.
  const int count = (user.Points.Count < 0)                  ? 0
                    : (user.Points.Count > kMaxUserPyPoints) ? kMaxUserPyPoints
                                                             : user.Points.Count;
  set.UserPoints.Count = count;
  for (int k = 1; k <= count; ++k) {
    double y = user.Points.Deflection(k);
    double p = user.Points.Resistance(k);
    // For a 0.6 m pile with a Pu of 200 kN/m at the node, a stored pair of 0.01 and 0.5 becomes
    // 0.006 m and 100 kN/m.
    if (model == kUserCurveModel) {
      y = y * D;
      p = p * userPu;
    }
    set.UserPoints.Deflection(k) = y;
    set.UserPoints.Resistance(k) = p;
  }
  // The massive-rock material keeps the rock's Poisson's ratio in the second
  // stored resistance, whatever the point count; its curve reads it there.
  if (model == kMassiveRockModel) set.UserPoints.Resistance(2) = user.Points.Resistance(2);

  if (texts != nullptr) {
    texts->UltimateResistanceTrace = result.Trace;
    WriteNodeDepthTrace(L, corrected, z, equivalentDepth, topL, dz, units, texts->DepthTrace);
  }
}

}  // namespace quelmar
