/*
 * Builds the three input grids, for pile sections, pile head loads and soil layers, as text cells
 * in display units. A grid starts with a label column and gets one column per section, load case
 * or layer, the count clamped to its table. A Fill function gives the labels and a Format function
 * the values; they are tied only by row position, so a row added or moved in one must be matched
 * in the other. Value columns start as dashes, and only the rows that apply are overwritten. The
 * soil grid also needs equivalent depths, computed for the whole model before its columns are
 * formatted.
 */
#include "reports/summaries/core/input_summaries.h"

#include <algorithm>
#include <array>
#include <utility>

#include "kit/base/number_text.h"
#include "kit/base/rgb_text.h"
#include "kit/base/trim_text.h"
#include "model/section_properties.h"
#include "runs/run_equivalent_depths.h"
#include "pycurves/node_py_curve_set.h"

namespace quelmar {

namespace {

// Field width handed to the number formatter and also the limit Cut puts on a name. It is far
// wider than the descriptors used here, so the descriptor alone decides how a number looks.
constexpr int kTextLength = 100;
constexpr const char* kDash = "-";

// Red sits in the lowest byte and blue in the third: Rgb(224, 244, 246) is 224 + 62464 + 16121856
// = 16184544. Swapping red and blue would still compile but change the colour.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

constexpr std::array<int, kSummaryPaletteSize> kPalette = {
    Rgb(224, 244, 246), Rgb(236, 232, 156), Rgb(97, 245, 139), Rgb(30, 228, 246),
    Rgb(242, 187, 100), Rgb(170, 170, 255), Rgb(244, 112, 72), Rgb(203, 203, 152),
    Rgb(141, 90, 237),  Rgb(252, 90, 241)};

std::string Unit(const UnitLabel& label) { return label.Trimmed(); }

// The text can still carry the blanks of its descriptor's field; the grid builders trim them when
// they fill the cells.
std::string Num(double x, const char* fmt) { return IDoubleToString(x, fmt, kTextLength); }
std::string Int(long long i, const char* fmt) { return IntegerToString(i, fmt, kTextLength); }

std::string Cut(std::string s) {
  if (s.size() > kTextLength) s.resize(kTextLength);
  return s;
}

std::string Trim(const std::string& s) { return std::string(TrimBlanks(s)); }
std::string TrimRight(const std::string& s) { return std::string(TrimTrailingBlanks(s)); }

int Clamp(int n, int hi) { return std::clamp(n, 0, hi); }

SummaryColumn Column(int type, int width, std::string heading,
                     int background = kSummaryDefaultColour) {
  SummaryColumn c;
  c.Type = type;
  c.Width = width;
  c.Heading = std::move(heading);
  c.Background = background;
  return c;
}

// "name" followed by k written (I2), trailing blanks removed. A number the
// two-digit field cannot hold is written whole.
std::string NumberedHeading(const char* name, int k) {
  // With "Layer No", 3 gives "Layer No 3", because (I2) sets a blank before a single digit, while
  // 12 gives "Layer No12". From 100 on, the number is appended as it is.
  if (k > 99) return std::string(name) + std::to_string(k);
  return TrimRight(std::string(name) + IntegerToString(k, "(I2)"));
}

// ------------------------------------------------------------------ pile

const char* PileHeadConditionText(int condition) {
  // These are load case conditions, counted from 1. A null result tells the caller to leave the
  // dash in the row.
  switch (condition) {
    case 1: return "Free";
    case 2: return "Rigid";
    case 3: return "Partially Restrained";
    case 4: return "Specified Deflection";
    case 5: return "Specified Rotation";
    default: return nullptr;
  }
}

// The H section has two kinds, 4 and 5, which fill the same dimension rows in
// FormatPileSummaryColumn. An unknown kind gives null and the row keeps its dash.
const char* SectionKindText(int kind) {
  switch (kind) {
    case 1: return "Circular Section";
    case 2: return "Rectangular Section";
    case 3: return "Octangonal Section";
    case 4: return "H Section Strong";
    case 5: return "H Section Weak";
    case 6: return "Pipe Section";
    case 7: return "User Defined";
    default: return nullptr;
  }
}

// ------------------------------------------------------------------ soil

const char* LayerTypeName(int m) {
  // Groups the model ids 1 to 33 by soil type, with no id in two groups. The later ids do not
  // follow the ranges: 23 and 24 are cohesive, 25 and 26 cohesionless. A new model id has to be
  // added here as well as to the names and parameter rows, or its type row stays a dash.
  if (m == 1) return "Null Material";
  if ((m >= 2 && m <= 7) || m == 20 || m == 31 || m == 23 || m == 24) return "Cohesive Soil";
  if ((m >= 8 && m <= 13) || (m >= 27 && m <= 30) || m == 32 || m == 33 || m == 25 || m == 26)
    return "Cohesionless Soil";
  if (m >= 14 && m <= 19) return "Rock";
  if (m == 21) return "Elastic Subgrade";
  if (m == 22) return "User-defined Material";
  return nullptr;
}

// Indexed by model id - 1, so the order is binding: id 8 reads entry 7, "API Sand". The texts are
// shown in the grid as they stand here.
constexpr std::array<const char*, 33> kPyModelNames = {
    "Null Material",
    "API Soft Clay",
    "Soft Clay - Matlock",
    "Stiff Clay without Water - Reese",
    "Stiff Clay with Initial Modulus",
    "Stiff Clay with Water - Reese",
    "Elastic-plastic Clay",
    "API Sand",
    "Reese Sand",
    "Liquefied Sand",
    "Elastic-plastic Sand",
    "Calcareous Soils - Novello (1999)",
    "Calcareous Soils - Dyson and Randolph (2001)",
    "Weak Rock - Reese",
    "Strong Rock",
    "Massive Rock",
    "Calcareous Rock - Fraigo (1985)",
    "Carbonate Rock - Abbs (1983)",
    "Elastic Plstic Rock",
    "c-phi soil",
    "Elastic",
    "User-defined",
    "API Clay RP2GEO",
    "Non-liquefied crust for cohesive soils (NZTA 553)",
    "Non-liquefied cohesionless soils (NZTA 553)",
    "Liquefied soils (NZTA 553)",
    "Sand - Kallehave et al. (2012)",
    "Sand - Sorensen et al. (2010)",
    "Sand - Suryasentana and Lehane (2014)",
    "Small Strain Sand - Hanssen (2015)",
    "Piedmont Residual Soil - Simpson and Brown (2003)",
    "Loess Soil - Johnson et al. (2006)",
    "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)",
};

// How a slot is shown: no factor, or one of the unit table's.
enum class F { None, Length, UnitWeight, Stress, Gradient };

// A stress that grows with depth, such as kPa per m, has the dimension of a unit weight (kN per
// cubic metre). That is why the increment rows of strength and modulus use UnitWeight, while
// Gradient serves the growth of a subgrade modulus, one length further down. None leaves the value
// as stored.
double FactorOf(F f, const UnitTable& u) {
  switch (f) {
    case F::Length: return u.LengthToDisplay;
    case F::UnitWeight: return u.UnitWeightToDisplay;
    case F::Stress: return u.StressToDisplay;
    case F::Gradient: return u.UnitWeightGradientToDisplay;
    case F::None: break;
  }
  return 1.0;
}

// One parameter row of a model: row r shows slot s times a factor.
struct ParamRow {
  // Row is the 1-based grid row, matching the order in FillSoilSummaryLabels, while Slot is the
  // 0-based index into the model's parameters. The two are not linked by a fixed rule: the
  // friction angle in row 11 comes from slot 1 for the sands but from slot 2 for models 18 and 20.
  int Row;
  int Slot;
  F Factor;
  const char* Format = "(F15.3)";
};

// The parameter rows of model m (table of the soil summary). Slot -1 marks
// the Massive Rock Poisson's ratio held with the user-defined p-y points.
std::vector<ParamRow> ParameterRows(int m) {
  // Rows shared by several clays: strength, its increment, the strain factor and J. Model 5 starts
  // from a copy and adds the subgrade modulus, so a change here reaches models 2, 3, 4, 5 and 23.
  const std::vector<ParamRow> clay = {
      {10, 1, F::Stress}, {13, 6, F::UnitWeight}, {14, 2, F::None}, {15, 3, F::None}};
  const std::vector<ParamRow> cpt = {{31, 1, F::Stress}, {32, 6, F::UnitWeight}};
  switch (m) {
    case 2:
    case 3:
    case 4:
    case 23: return clay;
    case 5: {
      auto rows = clay;
      rows.push_back({16, 4, F::UnitWeight});
      return rows;
    }
    case 6:
      // The rows of model 5 without row 15, the empirical constant J.
      return {{10, 1, F::Stress}, {13, 6, F::UnitWeight}, {14, 2, F::None}, {16, 4, F::UnitWeight}};
    case 7:
      return {{10, 1, F::Stress},
              {13, 6, F::UnitWeight},
              {17, 3, F::Stress},
              {18, 7, F::UnitWeight},
              {19, 4, F::None}};
    case 8:
    case 9:
    case 27: return {{11, 1, F::None}, {16, 4, F::UnitWeight}};
    case 10: return {{11, 1, F::None}};
    case 11:
      return {{11, 1, F::None}, {17, 3, F::Stress}, {18, 7, F::UnitWeight}, {19, 4, F::None}};
    case 12:
    case 29:
    case 32: return cpt;
    case 13:
      // Besides the two cone resistance rows this model has three constants of its own, in rows 27
      // to 29, which no other model fills.
      return {{27, 2, F::None},
              {28, 3, F::None},
              {29, 4, F::None},
              {31, 1, F::Stress},
              {32, 6, F::UnitWeight}};
    case 14:
      // The strain factor is written with an exponent because three decimals would hide it: 0.0002
      // would read 0.000, whereas (ES15.3) gives 2.000E-04.
      return {{12, 1, F::Stress}, {33, 6, F::UnitWeight}, {22, 2, F::None, "(ES15.3)"},
              {23, 3, F::Stress}, {18, 7, F::UnitWeight}, {24, 4, F::None}};
    case 15: return {{12, 1, F::Stress}, {33, 6, F::UnitWeight}};
    case 16:
      // Slots 1 to 4, 6 and 7 already carry other values of this model, so Poisson's ratio is
      // marked with slot -1. FormatSoilSummaryColumn has to catch that mark before it indexes the
      // parameters.
      return {{12, 1, F::Stress}, {33, 6, F::UnitWeight}, {25, 2, F::None}, {23, 3, F::Stress},
              {26, 4, F::None},   {18, 7, F::UnitWeight}, {19, -1, F::None}};
    case 17:
      return {{12, 1, F::Stress},
              {33, 6, F::UnitWeight},
              {23, 3, F::Stress},
              {18, 7, F::UnitWeight},
              {19, 4, F::None}};
    case 19:
      return {{12, 1, F::Stress},
              {33, 6, F::UnitWeight},
              {17, 3, F::Stress},
              {18, 7, F::UnitWeight},
              {19, 4, F::None}};
    case 18:
      // This rock model keeps its friction angle in slot 2 and its strain factor in slot 3, each
      // one slot later than in the sands and clays.
      return {{12, 1, F::Stress},
              {33, 6, F::UnitWeight},
              {11, 2, F::None},
              {14, 3, F::None},
              {16, 4, F::UnitWeight}};
    case 20: return {{30, 1, F::Stress}, {11, 2, F::None}, {16, 3, F::UnitWeight}};
    // Rows 20 and 21 are the subgrade reaction modulus and its increment with depth. Models 24, 25
    // and 26 end with the same pair, read from the same slots 3 and 7.
    case 21: return {{20, 3, F::UnitWeight}, {21, 7, F::Gradient}};
    case 24:
      return {
          {10, 1, F::Stress}, {13, 6, F::UnitWeight}, {20, 3, F::UnitWeight}, {21, 7, F::Gradient}};
    case 25:
      return {{11, 1, F::None}, {34, 2, F::None}, {20, 3, F::UnitWeight}, {21, 7, F::Gradient}};
    case 26:
      return {{10, 1, F::Stress},          {13, 6, F::UnitWeight}, {35, 2, F::None},
              {36, 4, F::None, "(F15.4)"}, {20, 3, F::UnitWeight}, {21, 7, F::Gradient}};
    // Slot 4 of this model is its empirical constant a, held in kPa.
    case 28: return {{11, 1, F::None}, {39, 4, F::Stress}};
    case 30: return {{11, 1, F::None}, {37, 3, F::Stress}, {38, 7, F::UnitWeight}};
    case 31: return {{41, 3, F::UnitWeight}, {42, 7, F::Gradient}};
    case 33: return {{43, 1, F::Stress}, {44, 6, F::UnitWeight}, {14, 2, F::None}};
    // The null material, the user-defined model and unknown ids have no parameter rows, so those
    // cells stay dashes.
    default: return {};
  }
}

// The models whose parameter rows include 31 and 32, the cone resistance and its increment. A
// model given those rows in ParameterRows belongs in this list too, or an imported profile would
// not be shown for it.
bool IsCptModel(int m) { return m == 12 || m == 13 || m == 29 || m == 32; }

// Null for an unknown type leaves the load type row a dash.
const char* LoadTypeName(int type) {
  switch (type) {
    case 1: return "Permanent Unfavorable";
    case 2: return "Permanent Favorable";
    case 3: return "Variable Unfavorable";
    case 4: return "Variable Favorable";
    default: return nullptr;
  }
}

}  // namespace

int SummaryColumnPalette(int item) {
  // Items count from 1, and the colours repeat: the item after the last colour takes the first
  // again. The test keeps item 0 or a negative one from producing a negative index.
  if (item < 1) return kSummaryDefaultColour;
  return kPalette[static_cast<std::size_t>((item - 1) % kSummaryPaletteSize)];
}

// ================================================================== pile

std::vector<std::string> FillPileSummaryLabels(int unitSystem, const UnitTable& u) {
  // The unit system decides only the three labels whose units are spelled out here; the others
  // take theirs from the unit table. The escape \xC2\xB2 is the UTF-8 form of the superscript two.
  // A hexadecimal digit directly behind it would be read as part of the escape.
  const bool si = unitSystem == kUnitsSI;
  const std::string dim = Unit(u.PileDimensionLabel);
  return {
      "Pile Type",
      "Section Type",
      "Pile Diameter (" + dim + ")",
      "Section Width (" + dim + ")",
      "Section Height (" + dim + ")",
      "Web Thickness (" + dim + ")",
      "Flange Thickness (" + dim + ")",
      "External Diameter (" + dim + ")",
      "Internal Diameter (" + dim + ")",
      "Pile Segment Length (" + Unit(u.LengthLabel) + ")",
      "Gross Section Area (" + Unit(u.AreaLabel) + ")",
      "Section Perimeter (" + dim + ")",
      "Moment of Inertia (" + Unit(u.SecondMomentLabel) + ")",
      "Young's Modulus (" + Unit(u.StressLabel) + ")",
      "Pile Batter (Degree)",
      "Surface Angle (Degree)",
      "Pile Top Boundary",
      si ? "Rot Spring (kN.m/rad)" : "Rot Spring (kip.ft/rad)",
      "Bending Option",
      si ? "Bending Stiffness (kN.m\xC2\xB2)" : "Bending Stiffness (kip.ft\xC2\xB2)",
      si ? "Plastic BM (kN.m)" : "Plastic BM (kip.ft)",
  };
}

std::vector<std::string> FormatPileSummaryColumn(const ModelStore& store, const UnitTable& u,
                                                 int section) {
  // Starting from dashes, the code below has to write only what applies to this section. A section
  // number outside the table returns the column of dashes untouched.
  std::vector<std::string> v(kPileSummaryRows, kDash);
  if (section < 1 || section > kMaxSections) return v;
  const PileSection& s = store.Sections(section);
  // Takes the 1-based row, so at(1) is v[0]. There is no range check; the row numbers below must
  // stay within kPileSummaryRows.
  auto at = [&](int row) -> std::string& { return v[static_cast<std::size_t>(row - 1)]; };
  at(1) = "Bored/Driven Pile";

  double perimeter = 0.0, area = 0.0, material = 0.0, inertia = 0.0;
  // The dimensions go in as stored and the results are converted afterwards, each with its own
  // factor. Converting the dimensions first would apply the length factor again inside area and
  // inertia.
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), perimeter, area, material, inertia);
  const double d = u.PileDimensionToDisplay;
  // Writes dimension i into the given row. The same dimension lands in different rows by kind:
  // dimension 1 is the diameter in row 3 for a circle, the width in row 4 for a rectangle and the
  // external diameter in row 8 for a pipe. The rows of the other shapes stay dashes.
  auto dim = [&](int row, int i) { at(row) = Num(s.Dimensions(i) * d, "(F15.3)"); };
  if (const char* name = SectionKindText(s.Kind)) at(2) = name;
  switch (s.Kind) {
    case 1: dim(3, 1); break;
    case 2:
      dim(4, 1);
      dim(5, 2);
      break;
    case 3:
    case 7: dim(4, 1); break;
    case 4:
    case 5:
      dim(4, 1);
      dim(5, 2);
      dim(6, 3);
      dim(7, 4);
      break;
    case 6:
      dim(8, 1);
      dim(9, 2);
      break;
    default: break;
  }
  at(10) = Num(s.Length * u.LengthToDisplay, "(F15.3)");
  at(11) = Num(area * u.AreaToDisplay, "(F15.3)");
  at(12) = Num(perimeter * d, "(F15.3)");
  at(13) = Num(inertia * u.SecondMomentToDisplay, "(ES15.5)");
  at(14) = Num(s.ElasticModulus * u.StressToDisplay, "(ES15.5)");
  at(15) = Num(store.Site.PileBatter, "(F15.3)");
  at(16) = Num(store.Site.GroundSlope, "(F15.3)");

  // The head boundary belongs to the load cases: the first section's column
  // shows that of load case 1.
  if (section == 1 && store.LoadCases.Count >= 1) {
    const LoadCase& lc = store.LoadCases(1);
    if (const char* text = PileHeadConditionText(lc.Condition)) at(17) = text;
    if (lc.Condition == kHeadRotationalSpring)
      at(18) = Num(lc.RotationalSpring * u.MomentToDisplay, "(F15.3)");
  }

  // Rows 20 and 21 exclude each other: elastic bending shows the stiffness, a plastic section
  // shows its moment, and any other option shows neither. The stiffness is modulus times inertia
  // in stored units, converted once as a product.
  switch (s.BendingStiffnessOption) {
    case 1:
      at(19) = "Elastic Bending";
      at(20) = Num(s.ElasticModulus * inertia * u.BendingStiffnessToDisplay, "(ES15.5)");
      break;
    case 2:
      at(19) = "Plastic Moment";
      at(21) = Num(s.PlasticMoment * u.MomentToDisplay, "(F15.3)");
      break;
    default: at(19) = "User-defined M-K"; break;
  }
  return v;
}

SummaryGrid PileInputSummary(const ModelStore& store, const UnitTable& u) {
  SummaryGrid g;
  g.Title = "Pile Input Summary";
  g.Rows = kPileSummaryRows;
  // The clamp keeps the loop inside the section table. With no sections the grid still has its
  // label column.
  const int n = Clamp(store.Sections.Count, kMaxSections);
  SummaryColumn labels = Column(3, 150, "Pile Parameters");
  for (const std::string& l : FillPileSummaryLabels(store.Options.UnitSystem, u))
    labels.Cells.push_back(TrimRight(l));
  g.Columns.push_back(std::move(labels));
  for (int k = 1; k <= n; ++k) {
    SummaryColumn c =
        Column(2, 120, NumberedHeading("Pile Segment No", k), SummaryColumnPalette(k));
    for (const std::string& value : FormatPileSummaryColumn(store, u, k))
      c.Cells.push_back(Trim(value));
    g.Columns.push_back(std::move(c));
  }
  return g;
}

// ================================================================== loads

std::vector<std::string> FillLoadSummaryLabels(const UnitTable& u) {
  const std::string force = Unit(u.ForceLabel);
  const std::string moment = Unit(u.MomentLabel);
  return {
      "Axial Load (" + force + ")",
      "Shear Force (" + force + ")",
      "Moment (" + moment + ")",
      "Specified Deflection (" + Unit(u.LengthLabel) + ")",
      "Specified Rotation (rad)",
      "Rotational Spring (" + moment + "/rad)",
      "Load Cycle (No)",
      "Point Load (Included)",
      "Line Load (Included)",
      "Displacement Load (Included)",
      "Design Approach with Partial Factors",
      "Design Approach Name",
      "Design Approach Load Type",
      "Partial Factor for Permanent Unfavorable Load",
      "Partial Factor for Permanent Favorable Load",
      "Partial Factor for Variable Unfavorable Load",
      "Partial Factor for Variable Favorable Load",
      "Partial Factor for Unit Weight (gamma)",
      "Partial Factor for Effective Cohesion (c') ",
      "Partial Factor for Effective Friction Angle (phi') ",
      "Partial Factor for Undrained Shear Strength (Su) ",
      "Partial Factor for Unconfined Compressive Strength (UCS) ",
  };
}

std::vector<std::string> FormatLoadSummaryColumn(const ModelStore& store, const UnitTable& u,
                                                 int loadCase) {
  std::vector<std::string> v(kLoadSummaryRows, kDash);
  if (loadCase < 1 || loadCase > kMaxLoadCases) return v;
  auto at = [&](int row) -> std::string& { return v[static_cast<std::size_t>(row - 1)]; };
  const LoadCase& lc = store.LoadCases(loadCase);
  // Only the value 1 counts as included; anything else shows "No". These rows are filled whatever
  // the head condition is.
  at(8) = lc.PointLoadIncluded == 1 ? "Yes" : "No";
  at(9) = lc.LineLoadIncluded == 1 ? "Yes" : "No";
  at(10) = lc.DisplacementLoadIncluded == 1 ? "Yes" : "No";

  if (store.DesignApproaches.DesignApproachEnabled == 1) {
    // The design approach is looked up by the load case number, so each load case has its own.
    // While the approaches are switched off, rows 12 to 22 keep their dashes.
    const DesignApproach& da = store.DesignApproaches(loadCase);
    at(11) = "Yes";
    at(12) = std::string(da.ApproachName.View());
    if (const char* type = LoadTypeName(da.LoadType)) at(13) = type;
    // Load factors 1 to 4 land in rows 14 to 17, and the material factors 1 to 5 of the next loop
    // in rows 18 to 22. A label inserted above row 14 would mean shifting both offsets.
    for (int i = 1; i <= 4; ++i) at(13 + i) = Num(da.LoadFactors(i), "(F10.2)");
    for (int i = 1; i <= 5; ++i) at(17 + i) = Num(da.MaterialFactors(i), "(F10.2)");
  } else {
    at(11) = "No";
  }

  const double force = u.ForceToDisplay;
  const double moment = u.MomentToDisplay;
  // The condition decides what the two shared fields mean. ShearOrDeflection is a force for
  // conditions 1 to 3 and a length for 4 and 5; MomentOrRotation is a moment for 1, 3 and 4 and a
  // rotation for 5. Each therefore needs a different factor and row. Condition 2 shows no moment,
  // and an unknown condition leaves these rows as dashes.
  switch (lc.Condition) {
    case 1:
      at(1) = Num(lc.AxialLoad * force, "(F15.3)");
      at(2) = Num(lc.ShearOrDeflection * force, "(F15.3)");
      at(3) = Num(lc.MomentOrRotation * moment, "(F15.3)");
      break;
    case 2:
      at(1) = Num(lc.AxialLoad * force, "(F15.3)");
      at(2) = Num(lc.ShearOrDeflection * force, "(F15.3)");
      break;
    case 3:
      at(1) = Num(lc.AxialLoad * force, "(F15.3)");
      at(2) = Num(lc.ShearOrDeflection * force, "(F15.3)");
      at(3) = Num(lc.MomentOrRotation * moment, "(F15.3)");
      at(6) = Num(lc.RotationalSpring * moment, "(F15.3)");
      break;
    case 4:
      at(1) = Num(lc.AxialLoad * force, "(F15.3)");
      at(3) = Num(lc.MomentOrRotation * moment, "(F15.5)");
      // A deflection is written with five decimals, as it is small next to the forces: 0.00254
      // would shrink to 0.003 in the format of the other rows.
      at(4) = Num(lc.ShearOrDeflection * u.LengthToDisplay, "(F15.5)");
      break;
    case 5:
      at(1) = Num(lc.AxialLoad * force, "(F15.3)");
      at(4) = Num(lc.ShearOrDeflection * u.LengthToDisplay, "(F15.5)");
      // The rotation is in radians in any unit system, so it takes no factor.
      at(5) = Num(lc.MomentOrRotation, "(F15.5)");
      break;
    default: break;
  }
  // Outside the switch, because the cycle number applies to every condition.
  at(7) = Int(lc.LoadCycleNumber, "(I3)");
  return v;
}

SummaryGrid PileHeadLoadSummary(const ModelStore& store, const UnitTable& u) {
  SummaryGrid g;
  g.SetTitle = false;
  g.Title = "Pile Head Load Summary";
  g.Rows = kLoadSummaryRows;
  const int n = Clamp(store.LoadCases.Count, kMaxLoadCases);
  // The label column keeps the template's heading ("Load Case").
  SummaryColumn labels = Column(1, 200, "Load Case");
  labels.SetHeading = false;
  labels.Cells = FillLoadSummaryLabels(u);
  g.Columns.push_back(std::move(labels));
  for (int c = 1; c <= n; ++c) {
    SummaryColumn col = Column(2, c == 1 ? 100 : 80, std::to_string(c), SummaryColumnPalette(c));
    std::vector<std::string> values = FormatLoadSummaryColumn(store, u, c);
    // r counts from 0, so 11 is row 12, the approach name. It has to move along if a row is
    // inserted above that one.
    for (std::size_t r = 0; r < values.size(); ++r)
      // The approach name goes in as its whole text.
      col.Cells.push_back(r == 11 && values[r] != kDash ? values[r] : Trim(values[r]));
    g.Columns.push_back(std::move(col));
  }
  return g;
}

// ================================================================== soil

std::vector<std::string> FillSoilSummaryLabels(const UnitTable& u) {
  const std::string len = Unit(u.LengthLabel);
  const std::string uw = Unit(u.UnitWeightLabel);
  const std::string st = Unit(u.StressLabel);
  const std::string spd = Unit(u.StressGradientLabel);
  const std::string uwd = Unit(u.UnitWeightGradientLabel);
  // The position in this list is the row number used by ParamRow and by FormatSoilSummaryColumn:
  // "Strain Factor, Eps50" is the 14th entry and is filled as row 14. New labels are best added at
  // the end, since one in the middle renumbers all that follow.
  return {
      "Layer Type Parameter",
      "Layer Type Name",
      "Layer Color",
      "Layer Name",
      "Layer Thickness (" + len + ")",
      "Equivalent Depth (" + len + ")",
      "P-Y Model Parameter",
      "P-Y Model Name",
      "Total Unit Weight (" + uw + ")",
      "Undrained Shear Strength, Su (" + st + ")",
      "Effective Friction Angle, Phi (deg)",
      "Unconfined Compressive Strength, UCS (" + st + ")",
      "Su Increment with Depth (" + spd + ")",
      "Strain Factor, Eps50",
      "Empirical Constant, J",
      "Initial Subgrade Modulus, Ki (" + uw + ")",
      "Young's Modulus, E (" + st + ")",
      "Increment of Young's Modulus, dE (" + spd + ")",
      "Poisson's Ratio, v",
      "Modulus of Subgrade Reaction, Kh (" + uw + ")",
      "Increment of Modulus of Subgrade Reaction, dKh (" + uwd + ")",
      "Strain Factor for Weak Rock, Epsm",
      "Rock Mass Modulus, Em (" + st + ")",
      "RQD (%)",
      "Intact Rock Material Constant, mi",
      "GSI",
      "RR",
      "nn",
      "mm",
      "Effective Cohesion, c' (" + st + ")",
      "Cone Tip Resistance, qc (" + st + ")",
      "qc Increment with Depth (" + spd + ")",
      "UCS Increment with Depth (" + spd + ")",
      "Alpha (NZTA 553)",
      "Alpha-L (NZTA 553)",
      "Beta-L (NZTA 553)",
      "Maximum Shear Modulus, Gmax (" + st + ")",
      "Increment of Maximum Shear Modulus, dGmax (" + spd + ")",
      "Empirical Constant Factor, a",
      "Empirical Constant Factor, b",
      "Initial Soil Modulus, Esi (" + spd + ")",
      "Increment of Soil Modulus, dEsi (" + uwd + ")",
      "Residual Undrained Shear Strength, Sr (" + st + ")",
      "Sr Increment with Depth (" + spd + ")",
  };
}

std::vector<std::string> FormatSoilSummaryColumn(const ModelStore& store, const UnitTable& u,
                                                 const EquivalentDepthTable& depths, int layer) {
  std::vector<std::string> v(kSoilSummaryRows, kDash);
  if (layer < 1 || layer > kMaxLayers) return v;
  auto at = [&](int row) -> std::string& { return v[static_cast<std::size_t>(row - 1)]; };
  const SoilLayer& l = store.Layers(layer);
  // Thickness and equivalent depth are written before the material set is looked up, because they
  // belong to the layer and must show even when it has no set.
  at(5) = Num(l.Thickness * u.LengthToDisplay, "(F15.2)");
  at(6) = Num(depths(layer).NegativeDepth * u.LengthToDisplay, "(F6.2)");

  // A layer whose set is missing shows only what is its own.
  const int s = l.MaterialSet;
  // The set number is held to the stored count, not just to the table size: with three sets, a
  // layer that names set 4 stops here.
  if (s < 1 || s > Clamp(store.MaterialSets.Count, kMaxMaterialSets)) return v;
  const PyMaterialSet& set = store.MaterialSets(s);
  const PyMaterialParameters& p = set.Parameters;
  // The model id comes from the parameters and the category from the set, so row 1 and the type
  // name in row 2 have different sources. The id steers the names, the parameter rows and the cone
  // profile test below.
  const int m = PyModelIdOf(p);

  at(1) = Int(set.SoilCategory, "(I2)");
  if (const char* type = LayerTypeName(m)) at(2) = type;
  at(3) = RGBText(set.Colour);
  at(4) = Cut(set.Name.Trimmed());
  at(7) = Int(m, "(I2)");
  // The test guards the name table; an id outside 1 to 33 keeps the dash but still shows its
  // number in row 7.
  if (m >= 1 && m <= 33) at(8) = kPyModelNames[static_cast<std::size_t>(m - 1)];
  at(9) = Num(p[kParamUnitWeight] * u.UnitWeightToDisplay, "(F15.2)");

  for (const ParamRow& r : ParameterRows(m)) {
    // Slot -1 must be caught first, as the cast would turn it into a huge index. For model 8, row
    // 11 gets slot 1 unchanged and row 16 gets slot 4 times the unit weight factor.
    const double value = r.Slot < 0 ? set.UserResistance(2) : p[static_cast<std::size_t>(r.Slot)];
    at(r.Row) = Num(value * FactorOf(r.Factor, u), r.Format);
  }
  // Has to follow the loop, since it replaces the numbers just written to rows 31 and 32 when a
  // cone profile is selected.
  if (IsCptModel(m) && store.CptProfile.Selection > 0) {
    at(31) = "Imported CPT File";
    at(32) = "Imported CPT File";
  }
  return v;
}

EquivalentDepthTable SummaryEquivalentDepths(const ModelStore& store) {
  // The table starts from its default state and is filled by the run's own depth calculation, so
  // the summary shows the depths that calculation gives.
  EquivalentDepthTable depths;
  ComputeStandardRunEquivalentDepths(store, depths);
  return depths;
}

SummaryGrid SoilLayerInputSummary(const ModelStore& store, const UnitTable& u) {
  SummaryGrid g;
  g.Title = "Soil Layer Input Summary";
  g.Rows = kSoilSummaryRows;
  const int n = Clamp(store.Layers.Count, kMaxLayers);
  SummaryColumn labels = Column(3, 200, "Layer Parameters");
  for (const std::string& l : FillSoilSummaryLabels(u)) labels.Cells.push_back(Trim(l));
  g.Columns.push_back(std::move(labels));
  // Computed once, outside the loop, because the calculation takes the whole store and each layer
  // only picks its entry.
  const EquivalentDepthTable depths = SummaryEquivalentDepths(store);
  const int sets = Clamp(store.MaterialSets.Count, kMaxMaterialSets);
  for (int k = 1; k <= n; ++k) {
    // The column takes the colour of the layer's material set, so layers sharing a set look alike.
    // A layer without a valid set falls back to the default colour, and the set table is not read.
    const int s = store.Layers(k).MaterialSet;
    SummaryColumn c =
        Column(2, 120, NumberedHeading("Layer No", k),
               (s >= 1 && s <= sets) ? store.MaterialSets(s).Colour : kSummaryDefaultColour);
    for (const std::string& value : FormatSoilSummaryColumn(store, u, depths, k))
      c.Cells.push_back(Trim(value));
    g.Columns.push_back(std::move(c));
  }
  return g;
}

}  // namespace quelmar
