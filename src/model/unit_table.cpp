/*
 * Fills a display unit table for one unit system: SI gets factors of 1, English gets factors built
 * from a few base units, and the labels follow from the same choice. SetUnitTable is the entry
 * point and writes every field of the table, so a table can be switched from one system to the
 * other without keeping stale values.
 */
#include "model/unit_table.h"

namespace quelmar {

namespace {

// UTF-8 superscripts, spelled as bytes so the source encoding cannot change them.
#define QUELMAR_SUP2 "\xC2\xB2"
#define QUELMAR_SUP3 "\xC2\xB3"

// The superscript macros are string literals that the compiler joins to their neighbours, so each
// label is one constant text. The rotational stiffness and stress gradient labels have no factors
// of their own; kPa/m equals kN/m^3, so the unit weight factors fit the latter.
void SetLabels(UnitTable& t, bool si) {
  t.LengthLabel = si ? "m" : "ft";
  t.PileDimensionLabel = si ? "m" : "in";
  t.ForceLabel = si ? "kN" : "kip";
  t.LineLoadLabel = si ? "kN/m" : "kip/ft";
  t.MomentLabel = si ? "kN.m" : "kip.ft";
  t.RotationalStiffnessLabel = si ? "kN.m/rad" : "kip.ft/rad";
  t.BendingStiffnessLabel = si ? "kN.m" QUELMAR_SUP2 : "kip.ft" QUELMAR_SUP2;
  t.BendingStiffnessCaretLabel = si ? "kN.m^2" : "kip.ft^2";
  t.SpringModulusLabel = si ? "kN/m/m" : "kip/ft/ft";
  t.AreaLabel = si ? "m" QUELMAR_SUP2 : "in" QUELMAR_SUP2;
  t.SecondMomentLabel = si ? "m^4" : "in^4";
  t.StressLabel = si ? "kPa" : "lbf/ft" QUELMAR_SUP2;
  t.StressGradientLabel = si ? "kPa/m" : "lbf/ft" QUELMAR_SUP2 "/ft";
  t.UnitWeightLabel = si ? "kN/m" QUELMAR_SUP3 : "lbf/ft" QUELMAR_SUP3;
  t.UnitWeightGradientLabel = si ? "kN/m" QUELMAR_SUP3 "/m" : "lbf/ft" QUELMAR_SUP3 "/ft";
  t.ConeResistanceLabel = si ? "MPa" : "tsf";
  t.SleeveFrictionLabel = si ? "kPa" : "psi";
  t.PorePressureLabel = si ? "kPa" : "psi";
  t.CptModulusLabel = si ? "kPa" : "psi";
}

#undef QUELMAR_SUP2
#undef QUELMAR_SUP3

// Each factor must be set here although it is 1: the fields start at 0.0, so one left out would
// turn its quantity into 0, or keep its English factor after a switch.
void SetSIFactors(UnitTable& t) {
  t.LengthToDisplay = 1.0;
  t.LengthFromDisplay = 1.0;
  t.PileDimensionToDisplay = 1.0;
  t.PileDimensionFromDisplay = 1.0;
  t.ForceToDisplay = 1.0;
  t.ForceFromDisplay = 1.0;
  t.LineLoadToDisplay = 1.0;
  t.LineLoadFromDisplay = 1.0;
  t.MomentToDisplay = 1.0;
  t.MomentFromDisplay = 1.0;
  t.BendingStiffnessToDisplay = 1.0;
  t.SpringModulusToDisplay = 1.0;
  t.SpringModulusFromDisplay = 1.0;
  t.AreaToDisplay = 1.0;
  t.AreaFromDisplay = 1.0;
  t.SecondMomentToDisplay = 1.0;
  t.SecondMomentFromDisplay = 1.0;
  t.StressToDisplay = 1.0;
  t.StressFromDisplay = 1.0;
  t.UnitWeightToDisplay = 1.0;
  t.UnitWeightFromDisplay = 1.0;
  t.UnitWeightGradientToDisplay = 1.0;
  t.UnitWeightGradientFromDisplay = 1.0;
  t.CurvatureToDisplay = 1.0;
  t.CurvatureFromDisplay = 1.0;
  t.ConeResistanceToDisplay = 1.0;
  t.ConeResistanceFromDisplay = 1.0;
  t.SleeveFrictionToDisplay = 1.0;
  t.SleeveFrictionFromDisplay = 1.0;
  t.PorePressureToDisplay = 1.0;
  t.PorePressureFromDisplay = 1.0;
  t.CptModulusToDisplay = 1.0;
}

// The English factors are derived from a few base units; the grouping of each
// product is part of the value (it fixes the last bit of the double).
void SetEnglishFactors(UnitTable& t) {
  t.LengthFromDisplay = 0.3048;           // foot
  t.PileDimensionFromDisplay = 0.0254;    // inch
  t.ForceFromDisplay = 4.4482216152605;   // kip
  t.ConeResistanceFromDisplay = 0.09576;  // ton per square foot
  t.SleeveFrictionFromDisplay = 6.89476;  // psi
  t.PorePressureFromDisplay = 6.89476;    // psi
  const double foot = t.LengthFromDisplay;
  const double inch = t.PileDimensionFromDisplay;
  const double kip = t.ForceFromDisplay;

  // Reciprocals are stored because consumers only multiply.
  t.LengthToDisplay = 1.0 / foot;
  t.PileDimensionToDisplay = 1.0 / inch;
  t.ForceToDisplay = 1.0 / kip;
  t.ConeResistanceToDisplay = 1.0 / t.ConeResistanceFromDisplay;
  t.SleeveFrictionToDisplay = 1.0 / t.SleeveFrictionFromDisplay;
  t.PorePressureToDisplay = 1.0 / t.PorePressureFromDisplay;

  t.AreaFromDisplay = inch * inch;
  t.AreaToDisplay = 1.0 / t.AreaFromDisplay;
  // An inch to the fourth power, built as the square of a square; inch * inch * inch * inch groups
  // differently and may end in another last bit.
  t.SecondMomentFromDisplay = (inch * inch) * (inch * inch);
  t.SecondMomentToDisplay = 1.0 / t.SecondMomentFromDisplay;

  t.MomentFromDisplay = kip * foot;
  t.MomentToDisplay = 1.0 / t.MomentFromDisplay;
  // Multiplies by the reciprocal of the foot, giving about 14.594 kN/m per kip/ft; kip / foot
  // could round differently.
  t.LineLoadFromDisplay = kip * (1.0 / foot);
  t.LineLoadToDisplay = 1.0 / t.LineLoadFromDisplay;
  t.SpringModulusFromDisplay = kip / (foot * foot);
  t.SpringModulusToDisplay = 1.0 / t.SpringModulusFromDisplay;
  t.BendingStiffnessToDisplay = 1.0 / (kip * (foot * foot));

  // Curvature is per length, so the foot stands on the opposite side from LengthToDisplay: 0.01
  // 1/m shows as 0.003048 1/ft.
  t.CurvatureFromDisplay = 1.0 / foot;
  t.CurvatureToDisplay = foot;

  // Stress and unit weight are shown in pounds, not kips, hence the thousandth: 100 kPa shows as
  // about 2089 lbf/ft^2.
  const double poundForce = kip * 0.001;
  t.StressFromDisplay = poundForce / (foot * foot);
  t.StressToDisplay = 1.0 / t.StressFromDisplay;
  t.UnitWeightFromDisplay = (1.0 / (foot * (foot * foot))) * poundForce;
  t.UnitWeightToDisplay = 1.0 / t.UnitWeightFromDisplay;
  t.UnitWeightGradientFromDisplay = (1.0 / ((foot * foot) * (foot * foot))) * poundForce;
  t.UnitWeightGradientToDisplay = 1.0 / t.UnitWeightGradientFromDisplay;

  // A constant of its own, not the reciprocal of the psi above.
  t.CptModulusToDisplay = 0.1450377377302168;
}

}  // namespace

void SetUnitTable(int unitTableSystem, UnitTable& table) {
  // One flag drives both the factors and the labels, so a number cannot be shown with the other
  // system's unit.
  const bool si = unitTableSystem == kUnitsSI;
  if (si) {
    SetSIFactors(table);
  } else {
    SetEnglishFactors(table);
  }
  SetLabels(table, si);
}

}  // namespace quelmar
