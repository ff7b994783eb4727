/*
 * Changes a whole model store between SI and English units in place by handing each value, with
 * its English-to-SI factor, to one Converter that divides or multiplies. Convert runs the group
 * functions one after another, and the Variant passed to them picks some factors and leaves some
 * fields out. Nothing here records which units the store is in, so callers must pair the
 * directions themselves: two runs in direction 1 turn 3.048 m into 10 and then into about 32.8.
 * The pile-head step functions work on small copies instead and look for display values that
 * multiply back to the exact SI number.
 */
#include "model/unit_conversion.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/base/min_max.h"
#include "model/codes.h"
#include "model/model_store.h"
#include "model/section_properties.h"

namespace quelmar {

namespace {

using K = UnitConversionConstants;

// Which variant of the conversion runs; the length-variation run converts a
// subset, with pound-force units for its loads.
enum class Variant { WholeModel, LengthVariation };

// Holds only the direction, so each call site names a value and its factor once and serves both
// ways. With the foot factor, 3.048 becomes 10 in direction 1, and 10 becomes 3.048 in any other.
class Converter {
 public:
  explicit Converter(int direction) : toEnglish_(direction == 1) {}
  void operator()(double& value, double factor) const {
    value = toEnglish_ ? value / factor : value * factor;
  }

 private:
  bool toEnglish_;
};

// Counts come from files and dialogs; a count beyond its table is held to
// the table so a bad count cannot reach past it.
int RowsToConvert(int count, int capacity) { return TakeSmaller(count, capacity); }

// Only the node table of the running variant is converted; the other one keeps the units it had.
void ConvertOptionsAndMesh(ModelStore& s, const Converter& c, Variant v) {
  c(s.Options.MaxDeflection, K::Foot);
  c(s.MinElementLength, K::Foot);
  c(s.MaxElementLength, K::Foot);
  NodeTable& nodes = v == Variant::WholeModel ? s.NodeDepths : s.LengthVariationNodeDepths;
  // Nodes are numbered from 0 and n elements have n + 1 nodes, so the cap is the highest index and
  // the loop includes last: 50 elements convert nodes 0 to 50.
  const int last = RowsToConvert(s.Options.PileElementCount, NodeTable::kHigh);
  for (int i = 0; i <= last; ++i) c(nodes(i), K::Foot);
  c(s.Special.LengthVariationMinimum, K::Foot);
  c(s.Special.LengthVariationMaximum, K::Foot);
}

// The modulus and the moment-curvature moments change factor with the variant; lengths and
// dimensions do not.
void ConvertSections(ModelStore& s, const Converter& c, Variant v) {
  const int count = RowsToConvert(s.Sections.Count, PileSectionTable::kCapacity);
  for (int i = 1; i <= count; ++i) {
    PileSection& p = s.Sections(i);
    c(p.ElasticModulus,
      v == Variant::WholeModel ? K::KipPerSquareFoot : K::PoundForcePerSquareFoot);
    // The four dimension slots change meaning with the section kind. For a user-defined section
    // slot 2 is a length to the fourth power and slot 3 an area, so the foot factor would be wrong
    // there: 0.09290304 m^2 must become 1 ft^2, not 0.3048.
    if (p.Kind == kSectionUserDefined) {
      c(p.Dimensions(1), K::Foot);
      c(p.Dimensions(2), K::FourthPowerFoot);
      c(p.Dimensions(3), K::SquareFoot);
      c(p.Dimensions(4), K::Foot);
    } else {
      for (int d = 1; d <= 4; ++d) c(p.Dimensions(d), K::Foot);
    }
    c(p.Length, K::Foot);
    if (p.BendingStiffnessOption == kBendingPlasticMoment) {
      c(p.PlasticMoment, K::PoundForceFoot);
    } else if (p.BendingStiffnessOption == kBendingMomentCurvature) {
      const int pairs = RowsToConvert(p.MomentCurvaturePairCount, kMaxMomentCurvaturePairs);
      for (int k = 1; k <= pairs; ++k) {
        c(p.MomentCurvatureMoment(k), v == Variant::WholeModel ? K::KipFoot : K::PoundForceFoot);
        c(p.MomentCurvatureCurvature(k), K::PerFoot);
      }
    }
  }
  // Copies a kind, not a quantity, from the last converted section. Sections are numbered from 1,
  // so an empty table has no last one and NewSection is left alone.
  if (count >= 1) s.NewSection.Kind = s.Sections(count).Kind;
}

// The model id decides which parameter slots carry units. A slot missing from its case keeps its
// number in both directions, so a new model id needs its own entry here or its values stay
// unconverted.
void ConvertMaterialSet(ModelStore& s, int set, const Converter& c, Variant v) {
  PyMaterialSet& m = s.MaterialSets(set);
  PyMaterialParameters& p = m.Parameters;
  const double pcf = K::PoundForcePerCubicFoot;
  const double psf = K::PoundForcePerSquareFoot;
  const int id = PyModelIdOf(p);
  switch (id) {
    case 12:
    case 13:
    case 29:
    case 32:
      // The length-variation run takes slots 1 and 6 of these models with its own factors and must
      // leave the switch here. Falling through would convert slots 0, 1 and 6 a second time.
      if (v == Variant::LengthVariation) {
        c(p[0], pcf);
        c(p[1], K::PoundForcePerSquareInchMPa);
        c(p[6], K::QcRate);
        break;
      }
      [[fallthrough]];
    case 2:
    case 3:
    case 4:
    case 15:
    case 33:
      c(p[0], pcf);
      c(p[1], psf);
      c(p[6], pcf);
      break;
    case 5:
    case 6:
    case 18:
      c(p[0], pcf);
      c(p[1], psf);
      c(p[4], pcf);
      c(p[6], pcf);
      break;
    case 14:
    case 16:
    case 17:
      // The intact rock moduli sit outside the parameter slots, indexed by the same set number.
      // Only the whole-model run converts them; both variants then go on to the slots shared with
      // models 7 and 19.
      if (v == Variant::WholeModel) {
        c(s.IntactRockModuli(set).Modulus, psf);
        c(s.IntactRockModuli(set).Rate, pcf);
      }
      [[fallthrough]];
    case 7:
    case 19:
      c(p[0], pcf);
      c(p[1], psf);
      c(p[3], psf);
      c(p[6], pcf);
      c(p[7], pcf);
      break;
    case 8:
    case 9:
    case 27:
      c(p[0], pcf);
      c(p[4], pcf);
      break;
    case 10: c(p[0], pcf); break;
    case 11:
    case 30:
      c(p[0], pcf);
      c(p[3], psf);
      c(p[7], pcf);
      break;
    case 20:
      c(p[0], pcf);
      c(p[1], psf);
      c(p[3], pcf);
      break;
    case 21:
    case 31:
      c(p[0], pcf);
      c(p[3], pcf);
      c(p[7], K::PoundForcePerFourthPowerFoot);
      break;
    case 22:
      // The user's points are normalised (y/D, p/Pu) and stay as they are.
      c(p[0], pcf);
      c(m.UserUltimateResistanceTop, K::PoundForcePerFoot);
      c(m.UserUltimateResistanceRate, psf);
      break;
    case 28:
      c(p[0], pcf);
      c(p[4], psf);
      break;
    default:  // 23..26 carry nothing to convert; other ids are no model
      break;
  }
}

// Material sets are converted once per set and not through the layers, so a set that several
// layers might use cannot be converted twice.
void ConvertSoil(ModelStore& s, const Converter& c, Variant v) {
  const int sets = RowsToConvert(s.MaterialSets.Count, PyMaterialSetTable::kCapacity);
  for (int i = 1; i <= sets; ++i) ConvertMaterialSet(s, i, c, v);

  const int layers = RowsToConvert(s.Layers.Count, SoilLayerTable::kCapacity);
  for (int i = 1; i <= layers; ++i) {
    SoilLayer& l = s.Layers(i);
    c(l.Thickness, K::Foot);
    c(l.UltimateShaftResistance, K::PoundForcePerSquareFoot);
    c(l.UltimateEndBearingResistance, K::PoundForcePerSquareFoot);
    // The length-variation run leaves these two levels in their former units, so after it they
    // cannot be compared with Thickness, which has changed.
    if (v == Variant::WholeModel) {
      c(l.TopLevel, K::Foot);
      c(l.BottomLevel, K::Foot);
    }
  }
  c(s.Site.WaterTableDepth, K::Foot);
  c(s.Settlement.BaseStiffnessEb,
    v == Variant::WholeModel ? K::KipPerSquareFoot : K::PoundForcePerSquareFoot);
  c(s.Site.PileHeadElevation, K::Foot);
  for (int i = 1; i <= layers; ++i) c(s.Layers(i).Surcharge, K::PoundForcePerSquareFoot);
  c(s.Site.PileTopLevel, K::Foot);
}

// Both the soundings and the analysis profile hold their own depth and qc arrays, each with its
// own count, so each is converted separately.
void ConvertCpt(ModelStore& s, const Converter& c, Variant v) {
  const int soundings = RowsToConvert(s.CptSoundings.Count, CptSoundingTable::kCapacity);
  for (int i = 1; i <= soundings; ++i) {
    CptSounding& t = s.CptSoundings(i);
    const int readings = RowsToConvert(t.ReadingCount, kMaxCptReadings);
    for (int k = 1; k <= readings; ++k) {
      c(t.Depth(k), K::Foot);
      c(t.Qc(k), K::TonPerSquareFoot);
      c(t.Fs(k), K::PoundForcePerSquareInch);
      c(t.U2(k),
        v == Variant::WholeModel ? K::PoundForcePerSquareInch : K::PoundForcePerSquareFoot);
    }
  }

  CptAnalysisProfile& profile = s.CptProfile;
  const int points = RowsToConvert(profile.PointCount, kMaxCptReadings);
  for (int k = 1; k <= points; ++k) {
    c(profile.Depth(k), K::Foot);
    c(profile.Qc(k), K::TonPerSquareFoot);
  }
  // What follows belongs to the whole-model run alone; the length-variation run leaves the
  // profile's largest qc, the ground level and the sounding settings untouched.
  if (v == Variant::LengthVariation) return;
  c(profile.MaxQc, K::TonPerSquareFoot);
  c(s.CurrentCpt.GroundLevel, K::Foot);

  // All ten slots, in use or not; groundwater depth and ground level stay.
  for (int i = 1; i <= kMaxCptSoundings; ++i) {
    CptSoundingSetting& setting = s.CptSettings(i);
    c(setting.SoilUnitWeight, K::PoundForcePerCubicFoot);
    c(setting.WaterUnitWeight, K::PoundForcePerCubicFoot);
    c(setting.AtmosphericPressure, K::PoundForcePerSquareFoot);
    c(setting.DrillOutDepth, K::Foot);
  }
}

// The variant sets one force, moment and line-load factor for all the loads below. An axial load
// of 4.4482 kN becomes about 1 kip in the whole-model run and about 1000 lbf in the
// length-variation run.
void ConvertLoads(ModelStore& s, const Converter& c, Variant v) {
  const bool whole = v == Variant::WholeModel;
  const double force = whole ? K::Kip : K::PoundForce;
  const double moment = whole ? K::KipFoot : K::PoundForceFoot;
  const double lineLoad = whole ? K::KipPerFoot : K::PoundForcePerFoot;

  const int restraints = RowsToConvert(s.Restraints.Count, PileRestraintTable::kCapacity);
  for (int i = 1; i <= restraints; ++i) {
    c(s.Restraints(i).StrutStiffness, lineLoad);
    c(s.Restraints(i).RotationalStiffness, moment);
  }

  const int cases = RowsToConvert(s.LoadCases.Count, LoadCaseTable::kCapacity);
  for (int i = 1; i <= cases; ++i) {
    LoadCase& l = s.LoadCases(i);
    // The condition tells what the shared fields hold, so it must be the same when converting
    // there and back. A ShearOrDeflection of 3.048 becomes 10 ft where a deflection is given, but
    // is divided by a force factor where a shear is. An unlisted condition leaves the whole load
    // case unconverted.
    switch (l.Condition) {
      case kHeadFree:
        c(l.AxialLoad, force);
        c(l.ShearOrDeflection, force);
        c(l.MomentOrRotation, moment);
        break;
      case kHeadRotationFixed:
        c(l.AxialLoad, force);
        c(l.ShearOrDeflection, force);
        break;
      case kHeadRotationalSpring:
        c(l.AxialLoad, force);
        c(l.ShearOrDeflection, force);
        c(l.MomentOrRotation, moment);
        c(l.RotationalSpring, moment);
        break;
      case kHeadDeflectionAndMoment:
        c(l.AxialLoad, force);
        c(l.ShearOrDeflection, K::Foot);
        c(l.MomentOrRotation, moment);
        break;
      case kHeadDeflectionAndRotation:  // the rotation has no unit to change
        c(l.AxialLoad, force);
        c(l.ShearOrDeflection, K::Foot);
        break;
      default: break;
    }
  }

  const int pointLoads = RowsToConvert(s.PointLoads.Count, PointLoadTable::kCapacity);
  for (int i = 1; i <= pointLoads; ++i) {
    c(s.PointLoads(i).Force, force);
    c(s.PointLoads(i).Moment, moment);
  }
  const int displacements =
      RowsToConvert(s.DisplacementLoads.Count, DisplacementLoadTable::kCapacity);
  for (int i = 1; i <= displacements; ++i) c(s.DisplacementLoads(i).Displacement, K::Foot);
  const int lineLoads = RowsToConvert(s.LineLoads.Count, LineLoadTable::kCapacity);
  for (int i = 1; i <= lineLoads; ++i) c(s.LineLoads(i).Intensity, lineLoad);
}

void ConvertPyToolDepths(ModelStore& s, const Converter& c) {
  const int depths = RowsToConvert(s.PyToolDepths.Count, kMaxPyToolDepths);
  for (int i = 1; i <= depths; ++i) c(s.PyToolDepths.Depths(i), K::Foot);
}

void Convert(ModelStore& s, int direction, Variant v) {
  const Converter c(direction);
  ConvertOptionsAndMesh(s, c, v);
  ConvertSections(s, c, v);
  ConvertSoil(s, c, v);
  ConvertCpt(s, c, v);
  ConvertLoads(s, c, v);
  ConvertPyToolDepths(s, c);
}

// Significant digits of the shortest decimal that reads back as v.
int ShortestDigits(double v) {
  char text[32];
  for (int digits = 1; digits < 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtod(text, nullptr) == v) return digits;
  }
  return 17;
}

// The display value of v: of the values within a few ulps of v / factor
// that convert back to v exactly, the one of fewest digits (a table read
// from a file holding 25 kip is written back as 25 kip), else v / factor.
double ToDisplayExactly(double v, double factor) {
  const double y = v / factor;
  if (!std::isfinite(y)) return y;
  double best = y;
  // 18 is more than ShortestDigits can return, so when y does not convert back, the first
  // neighbour that does replaces it.
  int bestDigits = y * factor == v ? ShortestDigits(y) : 18;
  double down = y;
  double up = y;
  // Tests up to three neighbours on each side, nearest first. If 25 kip in SI divides to one step
  // beside 25, then 25 is among them and its 2 digits win. The strict comparison below keeps the
  // nearer value on a tie.
  for (int i = 0; i < 3; ++i) {
    down = std::nextafter(down, -HUGE_VAL);
    up = std::nextafter(up, HUGE_VAL);
    for (const double c : {down, up}) {
      if (c * factor != v) continue;
      const int digits = ShortestDigits(c);
      if (digits < bestDigits) {
        best = c;
        bestDigits = digits;
      }
    }
  }
  return best;
}

// The factors (English to SI) of the two head values and the deflection
// under a pile-head condition; 1 for a rotation. An unknown condition (0)
// gives the project file's fixed factors.
struct PileHeadStepFactors {
  double Shear, Moment, Deflection;
};
// Condition 0 matches neither test, which yields kip, kip.ft and ft. With both deflection and
// rotation given the result is ft, 1 and ft, and the factor 1 hands a rotation through
// ToDisplayExactly unchanged.
PileHeadStepFactors PileHeadFactors(int pileHeadCondition) {
  return {PileHeadDeflectionGiven(pileHeadCondition) ? K::Foot : K::Kip,
          PileHeadRotationGiven(pileHeadCondition) ? 1.0 : K::KipFoot, K::Foot};
}

PileHeadStepValues ToEnglish(const PileHeadStepValues& si, const PileHeadStepFactors& f) {
  return {ToDisplayExactly(si.HeadShear, f.Shear), ToDisplayExactly(si.HeadMoment, f.Moment),
          si.HeadRotation, ToDisplayExactly(si.HeadDeflection, f.Deflection)};
}

// The value a file holding v as `factor` units gives back; v itself where
// the way there and back leaves the finite numbers.
double AsFileKeepsIt(double v, double factor) {
  const double back = ToDisplayExactly(v, factor) * factor;
  // Dividing a huge finite v by a factor below 1, such as the foot, can overflow to infinity; v is
  // then kept as it was.
  return std::isfinite(back) ? back : v;
}

}  // namespace

bool PileHeadDeflectionGiven(int pileHeadCondition) {
  return pileHeadCondition == kHeadDeflectionAndMoment ||
         pileHeadCondition == kHeadDeflectionAndRotation;
}

bool PileHeadRotationGiven(int pileHeadCondition) {
  return pileHeadCondition == kHeadDeflectionAndRotation;
}

int PileHeadStiffnessCondition(const ModelStore& store) {
  return store.SpecialResults.PileHeadStiffness.Condition;
}

// Passing condition 0 selects the fixed factors, so the file layout does not depend on the
// condition.
PileHeadStepValues PileHeadStepToFile(const PileHeadStepValues& si, int unitSystem) {
  return PileHeadStepToDisplay(si, 0, unitSystem);
}

// Takes no unit system: the English factors are applied even for a step that would be stored in
// SI.
PileHeadStepValues PileHeadStepAsFileKeepsIt(const PileHeadStepValues& si) {
  const PileHeadStepFactors f = PileHeadFactors(0);
  return {AsFileKeepsIt(si.HeadShear, f.Shear), AsFileKeepsIt(si.HeadMoment, f.Moment),
          si.HeadRotation, AsFileKeepsIt(si.HeadDeflection, f.Deflection)};
}

PileHeadStepValues PileHeadStepToDisplay(const PileHeadStepValues& si, int pileHeadCondition,
                                         int unitSystem) {
  if (unitSystem == kUnitsSI) return si;
  return ToEnglish(si, PileHeadFactors(pileHeadCondition));
}

void ConvertModelUnits(ModelStore& store, int direction) {
  Convert(store, direction, Variant::WholeModel);
}

// Must be undone by this same function. A load taken to 1000 lbf here and brought back by
// ConvertModelUnits would be read as 1000 kip, a thousand times too large.
void ConvertModelUnitsForLengthVariation(ModelStore& store, int direction) {
  Convert(store, direction, Variant::LengthVariation);
}

}  // namespace quelmar
