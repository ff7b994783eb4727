/*
 * Turns model data into the text blocks of a ground-profile drawing, keeping no state between
 * calls. Values with units are multiplied by a UnitTable factor, written with an edit descriptor,
 * trimmed and followed by the label of that same unit; angles go in as stored. Ids and kinds
 * select the wording, and an unknown one gives an empty name or false. Blocks of several lines are
 * joined by kTextLineBreak, with none at the end.
 */
#include "views/core/ground_profile_texts.h"

#include "kit/base/cp1252.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/section_properties.h"
#include "pycurves/py_model_catalogue.h"

namespace quelmar {

std::string FormatTrimmed(double v, std::string_view descriptor) {
  return std::string(TrimBlanks(IDoubleToString(v, descriptor)));
}

std::string FormatTrimmedInteger(long long v, std::string_view descriptor) {
  return std::string(TrimBlanks(IntegerToString(v, descriptor)));
}

// Converted here, before joining, so that a finished line holds a single encoding.
std::string KitUnitLabel(const UnitLabel& label) { return Utf8ToCp1252(label.Trimmed()); }

std::string_view GroundProfileModelName(int pyModelId) {
  const PyModelDescriptor* model = FindPyModel(pyModelId);
  return model != nullptr ? model->ProfileName : std::string_view();
}

namespace {

// A parameter in display units, narrowed to single precision, with (F15.3).
std::string Value(double v) { return FormatTrimmed(static_cast<float>(v), "(F15.3)"); }

std::string WithLabel(double v, const UnitLabel& label) {
  return Value(v) + " " + KitUnitLabel(label);
}

}  // namespace

bool PyModelStrengthLine(int pyModelId, const PyMaterialParameters& p, const UnitTable& units,
                         std::string& line, std::string_view cptSounding) {
  const std::string br(1, kTextLineBreak);
  // Factor and label must come from the same quantity of the table; changing one alone would print
  // a number under the wrong unit.
  const auto stress = [&](int i) {
    return WithLabel(p[i] * units.StressToDisplay, units.StressLabel);
  };
  const auto weight = [&](int i) {
    return WithLabel(p[i] * units.UnitWeightToDisplay, units.UnitWeightLabel);
  };
  const auto gradient = [&](int i) {
    return WithLabel(p[i] * units.UnitWeightGradientToDisplay, units.UnitWeightGradientLabel);
  };
  const auto angle = [&](int i) { return Value(p[i]) + " (deg)"; };
  const PyModelDescriptor* model = FindPyModel(pyModelId);
  if (model == nullptr) return false;
  // Tested before the strength kind, so a named sounding wins whatever that kind is. The name is
  // copied without conversion and must already be in the encoding of the texts.
  if (model->UsesConeResistance && !cptSounding.empty()) {
    line = "qc from CPT File: " + std::string(cptSounding);
    return true;
  }
  using K = PyStrengthKind;
  // A new kind needs its own case: without one, line keeps the caller's text and the result is
  // still true.
  switch (model->Strength) {
    case K::NoStrength: line = "No Strength"; break;
    case K::UndrainedShear: line = "Undrained Shear Strength, Su = " + stress(1); break;
    case K::FrictionAngle: line = "Effective Friction Angle, Phi = " + angle(1); break;
    case K::UnitWeightOnly: line = "Total Unit Weight = " + weight(0); break;
    case K::ConeResistance: line = "qc = " + stress(1); break;
    case K::Ucs: line = "UCS = " + stress(1); break;
    case K::CohesionFriction:
      line = "Effective Cohesion, c' = " + stress(1) + br +
             "Effective Friction Angle, Phi' = " + angle(2);
      break;
    // The base value is converted and labelled as a unit weight, its increase as a unit weight
    // gradient. InitialModulus reads the same slots, 3 and 7.
    case K::Subgrade: line = "Kh = " + weight(3) + br + "Kh-inc = " + gradient(7); break;
    case K::ResidualStrength: line = "Residual Strength, Sr = " + stress(1); break;
    case K::InitialModulus: line = "Esi = " + weight(3) + br + "Esi-inc = " + gradient(7); break;
    case K::ResidualStrengthUnitWeight:
      line = "Residual Strength, Sr = " + stress(1) + br + "Total Unit Weight = " + weight(0);
      break;
  }
  return true;
}

// PileSectionText takes an empty name as its sign of an unknown kind, so a new kind must be named
// here as well as given its dimensions there.
std::string_view PileSectionKindName(int kind) {
  switch (kind) {
    case kSectionCircular: return "Circular Section";
    case kSectionRectangular: return "Rectangular Section";
    case kSectionOctagonal: return "Octagonal Section";
    case kSectionHStrongAxis: return "H Section Strong";
    case kSectionHWeakAxis: return "H Section Weak";
    case kSectionPipe: return "Pipe Section";
    case kSectionUserDefined: return "User-defined Section";
    default: return {};
  }
}

std::string PileSectionText(const PileSection& section, const UnitTable& units) {
  const std::string_view name = PileSectionKindName(section.Kind);
  if (name.empty()) return {};
  const std::string br(1, kTextLineBreak);
  const std::string smallLabel = KitUnitLabel(units.PileDimensionLabel);
  // Puts the break in front of each dimension, so the heading needs none after it and the block
  // ends without one.
  const auto dimension = [&](std::string_view label, int i) {
    return br + std::string(label) +
           FormatTrimmed(section.Dimensions(i) * units.PileDimensionToDisplay, "(F12.3)") + " " +
           smallLabel;
  };
  std::string text = "Section: " + std::string(name);
  switch (section.Kind) {
    case kSectionCircular:
    case kSectionOctagonal: text += dimension("Pile Diameter: ", 1); break;
    case kSectionRectangular:
      text += dimension("Pile Width: ", 1) + dimension("Pile Height: ", 2);
      break;
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      text += dimension("Pile Width: ", 1) + dimension("Pile Height: ", 2) +
              dimension("Web Thk: ", 3) + dimension("Flange Thk: ", 4);
      break;
    case kSectionPipe:
      text += dimension("Outer Diameter: ", 1) + dimension("Inner Diameter: ", 2);
      break;
    // Slot 2 holds the moment of inertia for this kind, not a height, so it takes the
    // second-moment factor and label. The exponent form keeps large values short: 12345.6 becomes
    // 1.235E+04.
    case kSectionUserDefined:
      text += dimension("Pile Width: ", 1) + br + "Moment of Inertia: " +
              FormatTrimmed(section.Dimensions(2) * units.SecondMomentToDisplay, "(ES10.3)") + " " +
              KitUnitLabel(units.SecondMomentLabel);
      break;
    default: break;
  }
  return text;
}

std::string_view PileHeadConditionName(int condition) {
  switch (condition) {
    case kHeadFree: return "Free Pile Head";
    case kHeadRotationFixed: return "Rigid Pile Head";
    case kHeadRotationalSpring: return "Rotationally Restrained Pile Head";
    case kHeadDeflectionAndMoment: return "Specified Deflection with Applied Moment";
    case kHeadDeflectionAndRotation: return "Specified Deflection and Rotation";
    default: return {};
  }
}

std::string ModelSummaryText(const ModelStore& store, int loadCase) {
  const std::string br(1, kTextLineBreak);
  const std::string tab(1, kTextTab);
  std::string text;
  // Breaks go in only once there is text, so the block starts cleanly with the slope line when the
  // load lines are left out.
  const auto add = [&](const std::string& line) {
    if (!text.empty()) text += br;
    text += line;
  };
  // Keeps an index outside 1..kMaxLoadCases from reaching LoadCases.
  if (loadCase >= 1 && loadCase <= kMaxLoadCases) {
    const LoadCase& lc = store.LoadCases(loadCase);
    add("Load Name: Load Case " + tab + FormatTrimmedInteger(loadCase, "(I3)"));
    // One cycle means static loading; any other count is printed, so 200 gives "Cyclic Number =
    // 200".
    add("Load Type: " + tab +
        (lc.LoadCycleNumber == 1
             ? std::string("Static")
             : "Cyclic Number = " + FormatTrimmedInteger(lc.LoadCycleNumber, "(I5)")));
    add("Top Boundary: " + tab + std::string(PileHeadConditionName(lc.Condition)));
  }
  add("Surface slope (deg): " + tab + FormatTrimmed(store.Site.GroundSlope, "(F6.2)"));
  add("Pile Batter (deg): " + tab + FormatTrimmed(store.Site.PileBatter, "(F6.2)"));
  if (store.DesignApproaches.DesignApproachEnabled != 0)
    add("Design Approach: " + tab + "Eurocode 7");
  return text;
}

}  // namespace quelmar
