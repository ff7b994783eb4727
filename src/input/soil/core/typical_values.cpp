/*
 * Supplies the values offered for soil parameters and carries a pick back to its field. A model's
 * layout rows decide which table a button opens; the table is then built with its captions,
 * formats and rows, and a picked value is matched to a field number, a display value and a format.
 * The kc and k-phi rows are built apart, as text, and their two picks are joined into one modulus
 * coefficient. No state is kept between calls, so the same code, model and units must be handed to
 * each step.
 */
#include "input/soil/core/typical_values.h"

#include <algorithm>
#include <cmath>

#include "input/soil/core/py_model_layout.h"

namespace quelmar {

namespace {
// Dividing a kN/m³ value by this gives lbf/ft³: 5400 becomes about 34,376.
constexpr double kSandKsPerPcf = 0.15708746401362003;  // kN/m³ per lbf/ft³
}

// The button number alone does not name a table: the model's row that owns the button does, so one
// button can open different tables under different models.
int TypicalValueDispatch(int button, int model) {
  for (const PyModelParameter* r : GetPyModelLayout(model).Rows) {
    const int own = RowControls(r->Row).TypicalButton;
    // A row without a button reports 0; skipping it keeps a call with button 0 from matching such
    // a row.
    if (own == 0 || own != button) continue;
    // Each case returns, so the first row owning the button decides, even when its table is None.
    switch (r->TypicalTable) {
      case PyTypicalTable::None: return kTypicalNone;
      case PyTypicalTable::Eps50: return kTypicalEps50;
      case PyTypicalTable::JFactor: return kTypicalJFactor;
      case PyTypicalTable::ClayKs: return kTypicalClayKs;
      case PyTypicalTable::RockMi: return kTypicalRockMi;
      case PyTypicalTable::Gsi: return kTypicalGsi;
      case PyTypicalTable::Krm: return kTypicalKrm;
      case PyTypicalTable::Rqd: return kTypicalRqd;
      case PyTypicalTable::R: return kTypicalR;
      case PyTypicalTable::N: return kTypicalN;
      case PyTypicalTable::M: return kTypicalM;
      case PyTypicalTable::SandKs: return kTypicalSandKs;
      // This code has no table and no target field below: GetTypicalValueTable gives an empty
      // table for it and TypicalValueTargetField gives 0.
      case PyTypicalTable::IntactRock: return kTypicalIntactRock;
    }
  }
  return kTypicalNone;
}

TypicalValueTable GetTypicalValueTable(int code, bool siUnits) {
  TypicalValueTable t;
  t.Code = code;
  const char* su = "Undrained shear strength, Su (kPa)";
  // Gives the grid, the initial value and the selection one format, and both labels one text. A
  // table that differs in one of these must set it after this call, or it is overwritten.
  auto common = [&](const char* title, const char* c1, const char* c2, const char* fmt,
                    const char* label) {
    t.Title = title;
    t.Column1 = c1;
    t.Column2 = c2;
    t.GridFormat = t.InitialFormat = t.SelectionFormat = fmt;
    t.InitialLabel = t.SelectionLabel = label;
  };
  switch (code) {
    case kTypicalEps50:
      common("Typical value for Strain Factor Eps50", su, "Strain Factor, Eps50", "(F13.3)",
             "Eps50 = ");
      t.Rows = {{"<= 24 kPa", 0.02},
                {"24 ~ 48 kPa", 0.01},
                {"48 ~ 96 kPa", 0.007},
                {"96 ~ 200 kPa", 0.005},
                {">=200 kPa", 0.004}};
      break;
    case kTypicalJFactor:
      common("Typical value for J parameter", su, "Empirical Factor, J", "(F13.3)",
             "Empirical Factor, J = ");
      t.Rows = {{"<= 48 kPa", 0.5}, {"48 ~ 96 kPa", 0.25}, {"96 ~ 192 kPa", 0.25}};
      break;
    // These rows stay in kN/m³ whatever siUnits says; TypicalValueForField converts the pick
    // later.
    case kTypicalClayKs:
      common("Typical value for initial subgrade modulus Ks of stiff clay", su, "Ks (kN/m^3)",
             "(F13.3)", "Initial subgrade modulus, Ks = ");
      t.Rows = {
          {"50 ~ 100 kPa - Static Loading", 135000},  {"100 ~ 200 kPa - Static Loading", 270000},
          {"300 ~ 400 kPa - Static Loading", 540000}, {"50 ~ 100 kPa - Cyclic Loading", 55000},
          {"100 ~ 200 kPa - Cyclic Loading", 110000}, {"300 ~ 400 kPa - Cyclic Loading", 217000}};
      break;
    case kTypicalRockMi:
      common("Typical value for rock material constant mi", "Rock Type", "Constant, mi", "(F13.1)",
             "Constant, mi = ");
      t.Rows = {{"Conglomerate (Sedimentary)", 22},
                {"Sandstone (Sedimentary)", 19},
                {"Siltstone (Sedimentary)", 9},
                {"Claystone (Sedimentary)", 4},
                {"Greywacke (Sedimentary)", 18},
                {"Chalk (Sedimentary)", 7},
                {"Coal (Sedimentary)", 15},
                {"Breccia (Sedimentary)", 20},
                {"Sparitic Limestone (Sedimentary)", 10},
                {"Micritic Limestone (Sedimentary)", 8},
                {"Gypstone (Sedimentary)", 16},
                {"Anhydrite (Sedimentary)", 13},
                {"Marble (Metamorphic)", 9},
                {"Hornfels (Metamorphic)", 19},
                {"Quartzite (Metamorphic)", 24},
                {"Migmatite (Metamorphic)", 30},
                {"Amphibolite (Metamorphic)", 28},
                {"Mylonites (Metamorphic)", 6},
                {"Gneiss (Metamorphic)", 33},
                {"Schists (Metamorphic)", 6},
                {"Phyllites (Metamorphic)", 10},
                {"Slate (Metamorphic)", 9},
                {"Granite (Igneous)", 33},
                {"Granodiorite (Igneous)", 30},
                {"Diorite (Igneous)", 28},
                {"Rhyolite (Igneous)", 16},
                {"Dacite (Igneous)", 17},
                {"Andesite (Igneous)", 19},
                {"Obsidian (Igneous)", 19},
                {"Gabbro (Igneous)", 27},
                {"Norite (Igneous)", 22},
                {"Dolerite (Igneous)", 19},
                {"Basalt (Igneous)", 17},
                {"Agglomerate (Igneous)", 20},
                {"Breccia (Igneous)", 18},
                {"Tuff (Igneous)", 15}};
      break;
    // The braces are needed: without them the later case labels would jump over the initialised
    // arrays, which does not compile.
    case kTypicalGsi: {
      common("Typical value for rock geological strength index, GSI", "Rock Type", "GSI", "(F13.1)",
             "Geological Strength Index, GSI = ");
      const char* structures[] = {"Blocky", "Very Blocky", "Blocky/Disturbed/Seamy",
                                  "Disintegrated"};
      const char* surfaces[] = {"Very Good", "Good", "Fair", "Poor", "Very Poor"};
      const double gsi[4][5] = {
          {75, 65, 58, 50, 40}, {65, 55, 48, 38, 30}, {55, 45, 38, 28, 20}, {45, 35, 28, 18, 10}};
      // Structure runs slowest, so row a * 5 + b (from 0) holds gsi[a][b]: row 7 is "Very Blocky"
      // with "Fair", 48.
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 5; ++b)
          t.Rows.push_back({std::string("Structure - ") + structures[a] +
                                " & Surface Condition - " + surfaces[b],
                            gsi[a][b]});
      break;
    }
    case kTypicalKrm:
      common("Typical value for Empirical Factor Krm", "Range", "Empirical Factor, Krm", "(F13.6)",
             "Krm = ");
      t.SelectionLabel = "Empirical Factor, Krm = ";
      // One decimal less than the grid, still enough to show the lower bound 0.00005 without
      // rounding it.
      t.SelectionFormat = "(F13.5)";
      t.Rows = {{"Lower Bound - Reese (1997)", 0.00005}, {"Upper Bound - Reese (1997)", 0.0005}};
      break;
    case kTypicalRqd:
      common("Typical value for Rock RQD", "Rock Description", "RQD (%)", "(F13.1)", "RQD (%) = ");
      t.Rows = {{"Very poor (Defect spacing < 60 mm)", 25},
                {"Poor (Defect spacing 60 ~ 120 mm)", 50},
                {"Fair (Defect spacing 120 ~ 200 mm)", 75},
                {"Good (Defect spacing 200 ~ 500 mm)", 90},
                {"Excellent (Defect spacing > 500 mm)", 100}};
      break;
    case kTypicalR:
      common("Typical value for curve stiffness constant R", "Range", "Constant, R", "(F13.3)",
             "R = ");
      t.SelectionLabel = "Curve stiffness fit factor,R = ";
      t.Rows = {{"Lower bound", 2.56}, {"Upper bound", 2.84}};
      break;
    case kTypicalN:
      common("Typical value for curve stiffness constant n", "Range", "Constant, n", "(F13.3)",
             "Constant, n = ");
      t.Rows = {{"Dyson and Randolph (2001)", 0.72}};
      break;
    case kTypicalM:
      common("Typical value for curve stiffness constant m", "Range", "Constant, m", "(F13.3)",
             "Constant, m = ");
      t.Rows = {{"Lower bound", 0.52}, {"Upper bound", 0.64}};
      break;
    case kTypicalSandKs: {
      common("Typical value for initial subgrade modulus Ks", "Effective friction angle, Phi (deg)",
             siUnits ? "Ks (kN/m^3)" : "Ks (lbf/ft^3)", "(F13.3)",
             "Initial subgrade modulus, Ks = ");
      // Metric values for 25 to 40 degrees, one per degree, rising in even steps between 5400 at
      // 25, 11000 at 30, 22000 at 35 and 45000 at 40. A changed entry has to keep its place, since
      // the angle comes from the index.
      const double ks[16] = {5400,  6520,  7640,  8760,  9880,  11000, 13200, 15400,
                             17600, 19800, 22000, 26600, 31200, 35800, 40400, 45000};
      // The angle is 24 + k, so k = 6 gives 30 degrees and ks[5] = 11000. The row already holds
      // the display value, unlike the clay Ks rows.
      for (int k = 1; k <= 16; ++k)
        t.Rows.push_back({"Phi' = " + std::to_string(24 + k) + " (deg)",
                          siUnits ? ks[k - 1] : ks[k - 1] / kSandKsPerPcf});
      break;
    }
    // Returns a fresh table rather than t, whose Code was already set, so that the caller sees
    // Code 0.
    default: return {};
  }
  // Starts on the first row, except Krm, which starts on its upper bound 0.0005. This indexing
  // needs every case above to fill Rows, with at least two rows for Krm.
  t.InitialValue = code == kTypicalKrm ? t.Rows[1].Value : t.Rows[0].Value;
  return t;
}

// Several codes share a field because the models put different parameters in the same row. Clay Ks
// is the one code that needs the model: 1398 for the c-phi model, 1404 for the others.
int TypicalValueTargetField(int code, int model) {
  switch (code) {
    case kTypicalEps50:
    case kTypicalRockMi:
    case kTypicalKrm:
    case kTypicalR:
    case kTypicalSandKs: return 1398;
    case kTypicalJFactor:
    case kTypicalRqd:
    case kTypicalN: return 1404;
    case kTypicalClayKs: return model == kCPhiModel ? 1398 : 1404;
    case kTypicalGsi: return 1408;
    case kTypicalM: return 1407;
    default: return 0;
  }
}

double TypicalValueForField(int code, double picked, const UnitTable& units) {
  // The clay Ks table is in kN/m³ in both unit systems; its field shows kPa/m
  // (the unit-weight factor) in the display units.
  if (code == kTypicalClayKs) return picked * units.UnitWeightToDisplay;
  // Sand Ks passes through here because GetTypicalValueTable has already converted it; converting
  // it again would scale it twice.
  return picked;
}

std::string TypicalValueFieldFormat(int field, int model) {
  for (const PyModelParameter* r : GetPyModelLayout(model).Rows)
    if (RowControls(r->Row).Field == field) return r->RowFormat;
  // The model has no row with this field, so there is no format of its own to give.
  return {};
}

// Only 2 selects the cyclic column; every other loading type gets the static one. Strengths and
// both value columns are matched by index, so the three arrays must stay equally long.
std::vector<CPhiRow> KcTypicalRows(int loadingType) {
  const bool cyclic = loadingType == 2;
  const char* su[] = {"<= 50 kPa", "100 kPa", "150 kPa",  "200 kPa",
                      "250 kPa",   "300 kPa", ">=350 kPa"};
  const char* stat[] = {"85", "188", "278", "359", "431", "497", "555"};
  const char* cyc[] = {"50", "68", "113", "185", "283", "400", "555"};
  std::vector<CPhiRow> rows;
  for (int i = 0; i < 7; ++i)
    rows.push_back(
        {std::string(su[i]) + (cyclic ? " - Cyclic" : " - Static"), cyclic ? cyc[i] : stat[i]});
  return rows;
}

// Only 2 selects the wet column; every other value gets the dry one.
std::vector<CPhiRow> KphiTypicalRows(int waterCondition) {
  const bool wet = waterCondition == 2;
  const char* dry[] = {"5.15", "10.15", "15.5", "21.0", "26.9", "33.0",
                       "39.3", "46.0",  "53.0", "60.3", "68.1", "76.15"};
  const char* wetv[] = {"4.65", "7.55", "10.6", "13.75", "17.03", "20.5",
                        "24.0", "27.7", "31.6", "35.6",  "40.0",  "44.4"};
  std::vector<CPhiRow> rows;
  for (int i = 0; i < 12; ++i) {
    // The two end rows are open ranges and the ten between are 29 + i, so i = 6 is 35 degrees:
    // 39.3 dry or 24.0 wet.
    std::string angle = i == 0 ? "<= 29" : i == 11 ? ">=40" : std::to_string(29 + i);
    rows.push_back({angle + (wet ? " - Wet" : " - Dry"), wet ? wetv[i] : dry[i]});
  }
  return rows;
}

// Both inputs are in MN/m³. The initial picks 85 and 5.15 add up to 90.15, which is 90150 kN/m³
// before the display factor is applied.
double CPhiModulusCoefficient(double kc, double kphi, const UnitTable& units) {
  return (kc + kphi) * 1000.0 * units.UnitWeightToDisplay;
}

// Gives the ratio Em / Ei only; the intact modulus still has to be multiplied in. A GSI of 50
// gives 0.01 × e^2.304, about 0.100.
double RockMassModulusFactor(double gsi) { return 0.01 * std::exp(gsi * 0.04608294930875576); }

}  // namespace quelmar
