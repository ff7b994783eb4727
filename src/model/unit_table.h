#pragma once
// The display unit table: for every kind of quantity the factor that turns a
// stored SI value into its display value (...ToDisplay), the factor that turns
// a typed display value back into SI (...FromDisplay), and the unit label.
// Display = SI value * ToDisplay; stored = typed value * FromDisplay. No
// consumer divides by a factor. In SI every factor is exactly 1.0.
//
// Labels are 25-character blank-padded texts held as UTF-8 ("²" and "³" take
// two bytes each here); consumers use Trimmed(). Files that need the single
// CP1252 byte convert on writing.
#include "kit/base/fixed_text.h"
#include "model/codes.h"

namespace quelmar {

using UnitLabel = FixedText<25>;

struct UnitTable {
  // m <-> ft
  double LengthToDisplay = 0.0;
  double LengthFromDisplay = 0.0;
  // pile-section dimension, m <-> in
  double PileDimensionToDisplay = 0.0;
  double PileDimensionFromDisplay = 0.0;
  // kN <-> kip
  double ForceToDisplay = 0.0;
  double ForceFromDisplay = 0.0;
  // kN/m <-> kip/ft
  double LineLoadToDisplay = 0.0;
  double LineLoadFromDisplay = 0.0;
  // kN.m <-> kip.ft
  double MomentToDisplay = 0.0;
  double MomentFromDisplay = 0.0;
  // kN.m^2 -> kip.ft^2 (shown only)
  double BendingStiffnessToDisplay = 0.0;
  // kN/m/m <-> kip/ft/ft (also kPa <-> kip/ft^2)
  double SpringModulusToDisplay = 0.0;
  double SpringModulusFromDisplay = 0.0;
  // m^2 <-> in^2
  double AreaToDisplay = 0.0;
  double AreaFromDisplay = 0.0;
  // m^4 <-> in^4
  double SecondMomentToDisplay = 0.0;
  double SecondMomentFromDisplay = 0.0;
  // kPa <-> lbf/ft^2
  double StressToDisplay = 0.0;
  double StressFromDisplay = 0.0;
  // kN/m^3 <-> lbf/ft^3 (also kPa/m <-> lbf/ft^2/ft)
  double UnitWeightToDisplay = 0.0;
  double UnitWeightFromDisplay = 0.0;
  // kN/m^3/m <-> lbf/ft^3/ft
  double UnitWeightGradientToDisplay = 0.0;
  double UnitWeightGradientFromDisplay = 0.0;
  // 1/m <-> 1/ft
  double CurvatureToDisplay = 0.0;
  double CurvatureFromDisplay = 0.0;
  // CPT qc, MPa <-> tsf
  double ConeResistanceToDisplay = 0.0;
  double ConeResistanceFromDisplay = 0.0;
  // CPT fs, kPa <-> psi
  double SleeveFrictionToDisplay = 0.0;
  double SleeveFrictionFromDisplay = 0.0;
  // CPT u2, kPa <-> psi
  double PorePressureToDisplay = 0.0;
  double PorePressureFromDisplay = 0.0;
  // CPT moduli G0, Es, M, kPa -> psi (shown only)
  double CptModulusToDisplay = 0.0;

  UnitLabel LengthLabel;                 // "m"        / "ft"
  UnitLabel PileDimensionLabel;          // "m"        / "in"
  UnitLabel ForceLabel;                  // "kN"       / "kip"
  UnitLabel LineLoadLabel;               // "kN/m"     / "kip/ft"
  UnitLabel MomentLabel;                 // "kN.m"     / "kip.ft"
  UnitLabel RotationalStiffnessLabel;    // "kN.m/rad" / "kip.ft/rad"
  UnitLabel BendingStiffnessLabel;       // "kN.m²"    / "kip.ft²"
  UnitLabel BendingStiffnessCaretLabel;  // "kN.m^2"   / "kip.ft^2"
  UnitLabel SpringModulusLabel;          // "kN/m/m"   / "kip/ft/ft"
  UnitLabel AreaLabel;                   // "m²"       / "in²"
  UnitLabel SecondMomentLabel;           // "m^4"      / "in^4"
  UnitLabel StressLabel;                 // "kPa"      / "lbf/ft²"
  UnitLabel StressGradientLabel;         // "kPa/m"    / "lbf/ft²/ft"
  UnitLabel UnitWeightLabel;             // "kN/m³"    / "lbf/ft³"
  UnitLabel UnitWeightGradientLabel;     // "kN/m³/m"  / "lbf/ft³/ft"
  UnitLabel ConeResistanceLabel;         // "MPa"      / "tsf"
  UnitLabel SleeveFrictionLabel;         // "kPa"      / "psi"
  UnitLabel PorePressureLabel;           // "kPa"      / "psi"
  UnitLabel CptModulusLabel;             // "kPa"      / "psi"
};

// Overwrites every factor and label of `table` for the unit system
// `unitTableSystem` (kUnitsSI, anything else English). The caller copies the
// model's UnitSystem into its UnitTableSystem first and passes that.
void SetUnitTable(int unitTableSystem, UnitTable& table);

}  // namespace quelmar
