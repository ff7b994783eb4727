/*
 * Moves one load case between the model store and its dialog, and words the matching status-bar
 * text. FillPileHeadLoadForm turns the stored SI values into display values and keeps a copy of
 * the load case in Source; ApplyPileHeadLoadForm compares the values it stores with that copy, so
 * an untouched field goes back without rounding. Fields 1 and 2 change their meaning with the
 * condition, so labels, factors and stored results must be worked out from the same condition.
 * Fill and Apply also need the same unit factors for the comparison to hold.
 */
#include "input/loads/core/pile_head_load_form.h"

#include <cmath>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

std::string Unit(const UnitLabel& label) { return std::string(TrimBlanks(label.View())); }

// A number outside 1..5 becomes the free head, not the nearest end: 0 and 9 both give kHeadFree.
int ClampCondition(int k) { return k >= 1 && k <= kPileHeadConditionCount ? k : kHeadFree; }

// The two conditions where field 1 is a length instead of a force; its factor, label and default
// all hang on this test.
bool Deflection(int k) { return k == kHeadDeflectionAndMoment || k == kHeadDeflectionAndRotation; }

// The stored value behind field f (0..3).
double StoredValue(const LoadCase& c, int f) {
  // Members 1 and 2 each hold one of two quantities, so the number alone does not tell a shear
  // force from a deflection; the condition does.
  switch (f) {
    case 0: return c.AxialLoad;
    case 1: return c.ShearOrDeflection;
    case 2: return c.MomentOrRotation;
    default: return c.RotationalSpring;
  }
}

// The shown value, or the stored one exactly when the field came back as
// filled from it.
double Taken(double shown, double source, int f, int k, const UnitTable& units) {
  // Filling computed this same product, so equality means the field was not edited. Converting
  // there and back could change the last digits, and repeated Apply could let the value drift.
  if (shown == source * PileHeadToDisplay(f, k, units)) return source;
  return shown * PileHeadFromDisplay(f, k, units);
}

std::string Number(double x, const std::string& fmt) {
  // The fixed-width format pads with blanks, which would otherwise leave gaps in the status line.
  return std::string(TrimBlanks(IDoubleToString(x, fmt.empty() ? "(F15.4)" : fmt)));
}

}  // namespace

const std::array<std::string, kPileHeadConditionCount>& PileHeadConditionItems() {
  // Entry 0 is condition 1, so condition k reads entry k - 1.
  static const std::array<std::string, kPileHeadConditionCount> items = {
      "1. Free Pile Head", "2. Rigid Pile Head", "3. Partially Restrained Pile Head",
      "4. Specified Deflection and Moment", "5. Specified Deflection and Rotation"};
  return items;
}

const char* MagnitudeFormat(double value) {
  // The sign does not count: -100000 still gets the fixed format, 100000.5 the exponential one.
  // Fifteen characters with 5 decimals leave room for 8 digits and a sign; Fortran prints
  // asterisks for a number that does not fit.
  return std::fabs(value) <= 100000.0 ? "(F15.5)" : "(ES15.5)";
}

double PileHeadToDisplay(int field, int condition, const UnitTable& units) {
  const int k = ClampCondition(condition);
  switch (field) {
    case 0: return units.ForceToDisplay;
    // Under conditions 4 and 5 this is a length. Under 5 field 2 is also an angle in radians,
    // which takes no conversion, hence its 1.0.
    case 1: return Deflection(k) ? units.LengthToDisplay : units.ForceToDisplay;
    case 2: return k == kHeadDeflectionAndRotation ? 1.0 : units.MomentToDisplay;
    default: return units.MomentToDisplay;
  }
}

// The branches must mirror PileHeadToDisplay: a field filled with a length factor but stored with
// a force factor would change its value on Apply.
double PileHeadFromDisplay(int field, int condition, const UnitTable& units) {
  const int k = ClampCondition(condition);
  switch (field) {
    case 0: return units.ForceFromDisplay;
    case 1: return Deflection(k) ? units.LengthFromDisplay : units.ForceFromDisplay;
    case 2: return k == kHeadDeflectionAndRotation ? 1.0 : units.MomentFromDisplay;
    default: return units.MomentFromDisplay;
  }
}

PileHeadLoadFieldLayout PileHeadLoadLayout(int condition, const UnitTable& units) {
  const int k = ClampCondition(condition);
  PileHeadLoadFieldLayout l;
  l.Labels[0] = "Axial Load (" + Unit(units.ForceLabel) + ")";
  l.Labels[1] = Deflection(k) ? "Deflection (" + Unit(units.LengthLabel) + ")"
                              : "Shear Force (" + Unit(units.ForceLabel) + ")";
  l.Labels[2] = k == kHeadDeflectionAndRotation ? "Rotation (rad)"
                                                : "Moment (" + Unit(units.MomentLabel) + ")";
  l.Labels[3] = "Rot Spring (" + Unit(units.RotationalStiffnessLabel) + ")";
  // Condition 2 shows two fields, conditions 1, 4 and 5 show three, condition 3 all four.
  l.Shown = {true, true, k != kHeadRotationFixed, k == kHeadRotationalSpring};
  return l;
}

PileHeadLoadForm FillPileHeadLoadForm(const ModelStore& store, const UnitTable& units, int loadCase,
                                      bool afterApply) {
  PileHeadLoadForm f;
  f.CaseNumber = loadCase;
  const LoadCase& c = store.LoadCases(loadCase);
  // A whole copy, so later changes in the store do not disturb the comparison in Taken.
  f.Source = c;
  f.Condition = ClampCondition(c.Condition);
  for (int i = 0; i < 4; ++i)
    f.Values[i] = StoredValue(c, i) * PileHeadToDisplay(i, f.Condition, units);
  // The size of the stored SI value picks the format, not that of the converted value.
  for (int i = 0; i < 3; ++i) f.Formats[i] = MagnitudeFormat(StoredValue(c, i));
  f.Formats[3] = afterApply ? "" : f.Formats[2];
  f.LoadCycle = c.LoadCycleNumber;
  f.PointLoad = c.PointLoadIncluded;
  f.LineLoad = c.LineLoadIncluded;
  f.DisplacementLoad = c.DisplacementLoadIncluded;
  return f;
}

bool ChangePileHeadCondition(PileHeadLoadForm& form, int storedCondition, int condition,
                             const UnitTable& units) {
  const int k = ClampCondition(condition);
  if (k == storedCondition) return false;
  LoadCase d;
  d.Condition = k;
  d.AxialLoad = 1500.0;
  d.ShearOrDeflection = Deflection(k) ? 0.01 : 1000.0;
  d.MomentOrRotation = k == kHeadDeflectionAndRotation ? 0.0 : 500.0;
  d.RotationalSpring = 10000.0;
  d.LoadCycleNumber = 1;
  form.Condition = k;
  // With the defaults as Source, an untouched default is stored as exactly 0.01 or 1500, not as a
  // value converted back.
  form.Source = d;
  for (int i = 0; i < 4; ++i) form.Values[i] = StoredValue(d, i) * PileHeadToDisplay(i, k, units);
  form.Formats = {"(F15.5)", "(F15.5)", "(F15.5)", ""};
  form.LoadCycle = 1;
  form.PointLoad = form.LineLoad = form.DisplacementLoad = 0;
  return true;
}

void ApplyPileHeadLoadForm(const PileHeadLoadForm& form, ModelStore& store,
                           const UnitTable& units) {
  LoadCase& c = store.LoadCases(form.CaseNumber);
  const int k = ClampCondition(form.Condition);
  // Source is the form's own copy, so writing into c does not alter what the following lines
  // compare with.
  const LoadCase& s = form.Source;
  c.Condition = k;
  c.AxialLoad = Taken(form.Values[0], s.AxialLoad, 0, k, units);
  c.ShearOrDeflection = Taken(form.Values[1], s.ShearOrDeflection, 1, k, units);
  if (k != kHeadRotationFixed)
    c.MomentOrRotation = Taken(form.Values[2], s.MomentOrRotation, 2, k, units);
  // Conditions 1, 4 and 5 hide the spring as well, so there too the store keeps its earlier
  // stiffness.
  if (k == kHeadRotationalSpring)
    c.RotationalSpring = Taken(form.Values[3], s.RotationalSpring, 3, k, units);
  c.LoadCycleNumber = form.LoadCycle;
  c.PointLoadIncluded = form.PointLoad;
  c.LineLoadIncluded = form.LineLoad;
  c.DisplacementLoadIncluded = form.DisplacementLoad;
}

std::string PileHeadLoadCaption(int loadCase) {
  return "View/Edit Pile Head Load - " + std::to_string(loadCase);
}

bool PileHeadLoadPicked(const ModelStore& store, int pickedObject) {
  // With 50 elements and 3 layers the limit is 54: object 54 is not the load, 55 and above are.
  return pickedObject > store.Options.PileElementCount + store.Layers.Count + 1;
}

std::string PileHeadLoadStatusLine(const ModelStore& store, const UnitTable& units, int loadCase,
                                   const PileHeadLoadForm& entered) {
  const LoadCase& c = store.LoadCases(loadCase);
  const int k = ClampCondition(c.Condition);
  std::array<std::string, 3> fmt;
  for (int i = 0; i < 3; ++i) fmt[i] = MagnitudeFormat(entered.Values[i]);
  auto shown = [&](int f) { return StoredValue(c, f) * PileHeadToDisplay(f, k, units); };
  const std::string force = Unit(units.ForceLabel);
  std::string line = "Load Case " + std::to_string(loadCase);
  line += " | Axial Force = " + Number(shown(0), fmt[0]) + " (" + force + ")";
  if (Deflection(k))
    line += " | Deflection = " + Number(shown(1), fmt[1]) + " (" + Unit(units.LengthLabel) + ")";
  else
    line += " | Shear Force = " + Number(shown(1), fmt[1]) + " (" + force + ")";
  if (k == kHeadDeflectionAndRotation)
    line += " | Rotation = " + Number(shown(2), fmt[2]) + " (rad)";
  else if (k != kHeadRotationFixed)
    line +=
        " | Bending Moment = " + Number(shown(2), fmt[2]) + " (" + Unit(units.MomentLabel) + ")";
  // Only three formats are worked out above, so the spring shares the one chosen by field 2.
  if (k == kHeadRotationalSpring)
    line += " | Rot Spring = " + Number(shown(3), fmt[2]) + " (" +
            Unit(units.RotationalStiffnessLabel) + ")";
  return line;
}

}  // namespace quelmar
