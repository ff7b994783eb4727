#pragma once
// The p-y models in one table: for each PyModelId its names, what its
// strength line shows, whether it reads a CPT's cone resistance, and each
// parameter it reads once, with the input tree's line and the soil material
// dialog's row for it; the dialog's caption, the constants stored with the
// values and the layer kinds that offer the model. The input tree, the
// ground profile, the soil material dialog and lists, the printed and the
// on-screen report and the calculation traces all read their texts here.
#include <span>
#include <string_view>

namespace quelmar {

inline constexpr int kPyModelCatalogueSize = 33;

// How a value is converted and labelled.
enum class PyParameterUnit {
  Stress,            // strength, modulus, cone resistance
  UnitWeight,        // unit weight; rates of strength and modulus; subgrade coefficients
  StressGradient,    // the same factor as UnitWeight under the stress-gradient label
  SubgradeGradient,  // rates of change of subgrade coefficients
  None,              // dimensionless values and angles
};

// The rows of the soil material dialog: the unit weight (G), five basic
// rows and four advanced rows; None for a parameter the dialog does not show.
enum class PyDialogRow { G, B1, B2, B3, B4, B5, A1, A2, A3, A4, None };
inline constexpr int kPyDialogRowCount = 10;

// The table of typical values a row's "..." button opens.
enum class PyTypicalTable {
  None,
  Eps50,
  JFactor,
  ClayKs,  // the c-phi dialog for model 20
  RockMi,
  Gsi,
  Krm,
  Rqd,
  R,
  N,
  M,
  SandKs,
  IntactRock,
};

// The slot that stands for model 16's Poisson's ratio: the second p value of
// the set's user p-y curve, not one of the eight parameters.
inline constexpr int kSlotUserResistance2 = 8;

// One parameter of a model with every place that shows it.
struct PyModelParameter {
  int Slot = 0;  // 0..7, or kSlotUserResistance2
  // The input tree's line; nullptr: not listed there. A label ending in "("
  // takes the unit label and "): " before the number.
  const char* Label = nullptr;
  PyParameterUnit Unit = PyParameterUnit::None;
  const char* Descriptor = "";
  // The soil material dialog's row: label text before the unit, unit, format
  // ("" the field's own), whether its "..." button shows and the table the
  // button opens (a shown button may open none).
  PyDialogRow Row = PyDialogRow::None;
  const char* RowLabel = "";
  PyParameterUnit RowUnit = PyParameterUnit::None;
  const char* RowFormat = "";
  bool TypicalButton = false;
  PyTypicalTable TypicalTable = PyTypicalTable::None;
  // OK's message when the field is not above zero; nullptr: read without a
  // test. OK tests the rows in row order, a row marked CheckedLast after all.
  const char* CheckMessage = nullptr;
  bool CheckedLast = false;
  // The report's line; nullptr: not reported. The unit's label follows a
  // unit other than None, then ": " and the number.
  const char* ReportLabel = nullptr;
  PyParameterUnit ReportUnit = PyParameterUnit::None;
  const char* ReportDescriptor = "(F15.2)";
  // The on-screen report's line; nullptr: not listed. The label names the SI
  // unit, which the report swaps for the English one.
  const char* EditorLabel = nullptr;
  const char* EditorDescriptor = "(F15.2)";
};

// A value the dialog stores with the shown ones.
struct PyModelConstant {
  int Slot;
  double Value;
  bool OkToo;  // OK stores it as Apply does (model 25's slot [4] only on Apply)
};

// What the ground profile's strength line of a layer shows.
enum class PyStrengthKind {
  NoStrength,                  // "No Strength"
  UndrainedShear,              // Su [1]
  FrictionAngle,               // Phi [1]
  UnitWeightOnly,              // total unit weight [0]
  ConeResistance,              // qc [1]
  Ucs,                         // UCS [1]
  CohesionFriction,            // c' [1] and Phi' [2]
  Subgrade,                    // Kh [3] and its increment [7]
  ResidualStrength,            // Sr [1]
  InitialModulus,              // Esi [3] and its increment [7]
  ResidualStrengthUnitWeight,  // Sr [1] and total unit weight [0]
};

struct PyModelDescriptor {
  int Id = 0;
  // The soil material lists and the calculation traces ("API Clay RP2A").
  std::string_view Name;
  // The input tree's model line ("API Soft Clay").
  std::string_view TreeName;
  // The ground profile's model line ("Reese Sand").
  std::string_view ProfileName;
  PyStrengthKind Strength = PyStrengthKind::NoStrength;
  // qc comes from the CPT sounding selected for the analysis when there is
  // one; the dialog's qc rows then give way to it.
  bool UsesConeResistance = false;
  // The parameters after the unit weight, in the input tree's order; none
  // for id 1; id 22's only for the on-screen report.
  std::span<const PyModelParameter> Parameters;
  // The dialog's caption of the advanced group ("" hides it), the constants
  // it stores, its user-curve button, and whether OK tests c' plus the
  // friction angle instead of the angle alone.
  std::string_view Caption;
  std::span<const PyModelConstant> Constants;
  bool UserCurveButton = false;
  bool FrictionCohesionSum = false;
  // The slots in the order the report lists them; empty: the parameters'.
  std::span<const int> ReportOrder;
  // The slots in the order the on-screen report lists them; empty: the
  // parameters'.
  std::span<const int> EditorOrder;
};

// The unit weight, read by every model but the null material.
extern const PyModelParameter kPyUnitWeightParameter;

// The model of an id; nullptr outside 1..33.
const PyModelDescriptor* FindPyModel(int pyModelId);

// The models a layer kind (SoilCategory 1 null .. 4 rock) offers, in the
// order of its list; empty for any other category.
std::span<const int> PyModelsOfCategory(int soilCategory);
bool PyModelAllowedIn(int pyModelId, int soilCategory);

}  // namespace quelmar
