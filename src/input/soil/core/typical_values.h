#pragma once
// The typical values behind the "..." buttons of the soil material dialog:
// which table a (button, model) pair opens, the eleven tables of "Typical
// Parameters", the kc and k-phi tables of the c-phi dialog, and the formulas
// that turn a pick into the value of the soil material field.
#include <string>
#include <vector>

#include "model/unit_table.h"

namespace quelmar {

// Codes of the table on show (TypicalValueDialog).
enum TypicalValueCode : int {
  kTypicalNone = 0,
  kTypicalEps50 = 1,
  kTypicalJFactor = 2,
  kTypicalClayKs = 3,  // the c-phi dialog for model 20
  kTypicalRockMi = 4,
  kTypicalGsi = 5,
  kTypicalKrm = 6,
  kTypicalRqd = 7,
  kTypicalR = 8,
  kTypicalN = 9,
  kTypicalM = 10,
  kTypicalSandKs = 11,
  kTypicalIntactRock = 12,
};

inline constexpr int kCPhiModel = 20;

// The table a "..." button opens for a model, as the p-y model table names
// it; kTypicalNone for none.
int TypicalValueDispatch(int button, int model);

struct TypicalValueRow {
  std::string Text;
  double Value = 0.0;  // as the grid shows it (display units for sand Ks)
};

struct TypicalValueTable {
  int Code = 0;
  std::string Title;
  std::string Column1;
  std::string Column2;
  std::string GridFormat;
  std::string InitialLabel;
  double InitialValue = 0.0;
  std::string InitialFormat;
  std::string SelectionLabel;
  std::string SelectionFormat;
  std::vector<TypicalValueRow> Rows;
};

// The table of a code 1..11 of dialog 231; the sand Ks values follow the unit
// system. An empty table (Code 0) for any other code.
TypicalValueTable GetTypicalValueTable(int code, bool siUnits);

// The soil material field a code's value goes into (0 none); the model
// decides for code 3.
int TypicalValueTargetField(int code, int model);

// The value to put into that field: clay Ks (kN/m³) is turned into the
// field's display unit; every other value is put as picked.
double TypicalValueForField(int code, double picked, const UnitTable& units);

// The format the soil material dialog shows `field` in under `model`: the
// model's own for that row, "" for the field's template format.
std::string TypicalValueFieldFormat(int field, int model);

// The c-phi dialog: kc by loading type (1 static, 2 cyclic) and k-phi by
// water condition (1 dry, 2 wet), as the texts the grids show.
struct CPhiRow {
  std::string Text;
  std::string Value;
};
std::vector<CPhiRow> KcTypicalRows(int loadingType);
std::vector<CPhiRow> KphiTypicalRows(int waterCondition);
inline constexpr double kKcInitial = 85.0;
inline constexpr double kKphiInitial = 5.15;
// (kc + k-phi) × 1000 (MN/m³ to kN/m³), in the display unit of the modulus
// coefficient field.
double CPhiModulusCoefficient(double kc, double kphi, const UnitTable& units);

// Em = (Ei / 100) e^(GSI / 21.7) as 0.01 × exp(GSI × 0.04608294930875576) × Ei.
double RockMassModulusFactor(double gsi);

}  // namespace quelmar
