#include "input/soil/core/py_model_layout.h"

#include <array>
#include <cstdlib>
#include <map>

#include "model/code_tables.h"
#include "pycurves/py_model_catalogue.h"

namespace quelmar {

namespace {

using R = MaterialRow;
using K = UnitKind;

constexpr std::array<MaterialRowControls, kMaterialRowCount> kRowControls = {{
    {1377, 1369, 0},
    {1378, 1370, 0},
    {1379, 1371, 0},
    {1380, 1372, 0},
    {1381, 1375, 0},
    {1382, 1376, 0},
    {1396, 1398, 1606},
    {1409, 1404, 1607},
    {1411, 1407, 1608},
    {1414, 1408, 1609},
}};

// Check messages that several models share.
constexpr const char* kUnitWeight = "Soil unit weight must be greater than zero";
constexpr const char* kShearStrength = "Undrained shear strength must be greater than zero";
constexpr const char* kFriction = "Effective friction angle for sand must be greater than zero";
constexpr const char* kCone = "Cone tip resistance must be greater than zero";
constexpr const char* kUcs = "Rock UCS must be greater than zero";

const MaterialLayoutRow kUnitWeightRow{R::G,          "Total Unit Weight", 0,
                                       K::UnitWeight, "(F15.2)",           false};
const MaterialLayoutRow kSuRow{R::B1, "Undrained Shear Strength, Su", 1, K::Stress, "(F15.2)",
                               false};
const MaterialLayoutRow kSuRateRow{R::B2, "Su - Rate of Change", 6, K::StressGradient, "(F15.2)",
                                   false};
const MaterialLayoutRow kFrictionRow{R::B1, "Effective Friction Angle (Deg)", 1, K::None, "(F15.2)",
                                     false};
const MaterialLayoutRow kQcRow{R::B1, "CPT, qc", 1, K::Stress, "(F15.2)", false};
const MaterialLayoutRow kQcRateRow{
    R::B2, "CPT qc - Rate of Change", 6, K::StressGradient, "(F15.2)", false};
const MaterialLayoutRow kUcsRow{R::B1, "UCS", 1, K::Stress, "(ES15.3)", false};
const MaterialLayoutRow kUcsRateRow{
    R::B2, "UCS Strength - Rate of Change", 6, K::StressGradient, "(F15.2)", false};

std::map<int, PyModelLayout> BuildLayouts() {
  std::map<int, PyModelLayout> m;
  auto add = [&](PyModelLayout l) { m[l.Model] = std::move(l); };
  const MaterialCheck uw{1369, kUnitWeight};

  add({1, "", {}, false, {}, {}, false, false});

  auto clay = [&](int model, const char* caption, std::vector<MaterialLayoutRow> advanced,
                  std::vector<MaterialCheck> advancedChecks,
                  std::vector<MaterialConstant> constants) {
    PyModelLayout l{model,
                    caption,
                    {kUnitWeightRow, kSuRow, kSuRateRow},
                    false,
                    {uw, {1370, kShearStrength}, {1371, nullptr}},
                    std::move(constants),
                    false,
                    false};
    for (auto& r : advanced) l.Rows.push_back(r);
    for (auto& c : advancedChecks) l.Checks.push_back(c);
    add(std::move(l));
  };
  const MaterialLayoutRow eps50{R::A1, "Eps50 Factor", 2, K::None, "(F15.4)", true};
  const MaterialLayoutRow jFactor{R::A2, "J Factor", 3, K::None, "(F15.4)", true};
  const MaterialLayoutRow ks{R::A2, "Subgrade Modulus, Ks", 4, K::StressGradient, "(ES15.3)", true};
  clay(2, "Advanced properties for API Clay RP2A", {eps50, jFactor},
       {{1398, "Strain factor for API Clay must be greater than zero"},
        {1404, "J for APT Clay must be greater than zero"}},
       {});
  clay(3, "Advanced properties for Matlock Soft Clay",
       {eps50, {R::A2, "J Factor", 3, K::None, "(F15.4)", false}},
       {{1398, "Strain factor for Matlock Soft clay must be greater than zero"},
        {1404, "J for Matlock Soft clay must be greater than zero"}},
       {});
  clay(4, "Advanced properties for Stiff Clay without Water", {eps50},
       {{1398, "Strain factor for stiff clay must be greater than zero"}}, {{3, 0.5, true}});
  clay(5, "Advanced properties for Modified Stiff Clay without Water", {eps50, ks},
       {{1398, "Strain factor for stiff clay must be greater than zero"},
        {1404, "Soil modulus for stiff clay must be greater than zero"}},
       {{3, 0.5, true}});
  clay(6, "Advanced properties for Stiff Clay with Water", {eps50, ks},
       {{1398, "Strain factor for stiff clay must be greater than zero"},
        {1404, "Soil modulus for stiff clay must be greater than zero"}},
       {{3, 0.5, true}});
  clay(7, "",
       {{R::B3, "Elastic Modulus", 3, K::Stress, "(ES15.3)", false},
        {R::B4, "Elastic Modulus - Rate of Change", 7, K::StressGradient, "(F15.2)", false},
        {R::B5, "Poisson's Ratio", 4, K::None, "(F15.2)", false}},
       {{1372, "Soil modulus for stiff clay must be greater than zero"},
        {1375, nullptr},
        {1376, "Poisson Ratio for soils must be greater than zero"}},
       {{2, 0.5, true}});
  clay(23, "Advanced properties for API Clay RP2GEO", {eps50, jFactor},
       {{1398, "Strain factor for API Clay RP2GEO must be greater than zero"},
        {1404, "J for APT Clay RP2GEO must be greater than zero"}},
       {});
  clay(24, "",
       {{R::B3, "Subgrade Reaction Coefficient, kc", 3, K::StressGradient, "(ES15.3)", false},
        {R::B4, "kc - Rate of Change", 7, K::ModulusGradient, "(F15.2)", false}},
       {{1372, "Subgrade Reaction Coefficient, kc must be greater than zero"}, {1375, nullptr}},
       {{2, 0.0, true}, {4, 0.0, true}});

  add({8,
       "Advanced properties for API Sand",
       {kUnitWeightRow,
        kFrictionRow,
        {R::A1, "Subgrade Reaction Modulus, k", 4, K::StressGradient, "(ES15.3)", true}},
       false,
       {uw, {1370, kFriction}, {1398, "Soil modulus for API Sand must be greater than zero"}},
       {},
       false,
       false});
  add({9,
       "Advanced properties for Reese Sand",
       {kUnitWeightRow,
        kFrictionRow,
        {R::A1, "Subgrade Reaction Modulus k", 4, K::StressGradient, "(ES15.3)", true}},
       false,
       {uw, {1370, kFriction}, {1398, "Soil modulus for Reese Sand must be greater than zero"}},
       {},
       false,
       false});
  add({10, "", {kUnitWeightRow}, false, {uw}, {}, false, false});
  add({11,
       "",
       {kUnitWeightRow,
        kFrictionRow,
        {R::B3, "Elastic Modulus", 3, K::Stress, "(ES15.3)", false},
        {R::B4, "Elastic Modulus - Rate of Change", 7, K::StressGradient, "(F15.2)", false},
        {R::B5, "Poisson's Ratio", 4, K::None, "(F15.2)", false}},
       false,
       {uw,
        {1370, kFriction},
        {1372, "Soil modulus for Sand must be greater than zero"},
        {1375, nullptr},
        {1376, "Poisson Ratio for Sand must be greater than zero"}},
       {},
       false,
       false});
  for (int model : {12, 29, 32})
    add({model,
         "",
         {kUnitWeightRow, kQcRow, kQcRateRow},
         false,
         {uw, {1370, kCone}, {1371, nullptr}},
         {},
         true,
         false});
  add({13,
       "Advanced properties for Calcareous Soil - Dyson and Randolph (2001)",
       {kUnitWeightRow,
        kQcRow,
        kQcRateRow,
        {R::A1, "Constant, R", 2, K::None, "(F15.4)", true},
        {R::A2, "Constant, n", 3, K::None, "(F15.4)", true},
        {R::A3, "Constant, m", 4, K::None, "(F15.4)", true}},
       false,
       {uw,
        {1370, kCone},
        {1371, nullptr},
        {1398, "Constant R must be greater than zero"},
        {1404, "Constant n must be greater than zero"},
        {1407, "Constant m must be greater than zero"}},
       {},
       true,
       false});

  const std::vector<MaterialLayoutRow> rockBase = {kUnitWeightRow, kUcsRow, kUcsRateRow};
  const std::vector<MaterialCheck> rockChecks = {uw, {1370, kUcs}, {1371, nullptr}};
  auto rock = [&](int model, const char* caption, std::vector<MaterialLayoutRow> more,
                  std::vector<MaterialCheck> moreChecks) {
    PyModelLayout l{model, caption, rockBase, false, rockChecks, {}, false, false};
    for (auto& r : more) l.Rows.push_back(r);
    for (auto& c : moreChecks) l.Checks.push_back(c);
    add(std::move(l));
  };
  rock(14, "Advanced properties for Weak Rock (Reese 1997)",
       {{R::B3, "Rock Mass Modulus, Em", 3, K::Stress, "(ES15.3)", false},
        {R::B4, "Rock Mass Modulus - Rate of Change", 7, K::StressGradient, "(F15.2)", false},
        {R::A1, "Empirical Factor, Krm", 2, K::None, "(F15.7)", true},
        {R::A2, "RQD (%)", 4, K::None, "(F15.2)", true}},
       {{1372, "Rock elastic modulus must be greater than zero"},
        {1375, nullptr},
        {1398, "Rock strain factor must be greater than zero"},
        {1404, nullptr}});
  rock(15, "", {}, {});
  rock(16, "Advanced properties for Massive Rock",
       {{R::B5, "Poisson's Ratio", kSlotUserResistance2, K::None, "(F15.2)", false},
        {R::A1, "Material Constant, mi", 2, K::None, "(F15.2)", true},
        {R::A2, "Rock Mass Modulus, Em", 3, K::Stress, "(ES15.3)", true},
        {R::A3, "Rock Mass Modulus - Rate of Change", 7, K::StressGradient, "(F15.2)", false},
        {R::A4, "GSI", 4, K::None, "(F15.2)", true}},
       {{1398, "Rock material constant must be greater than zero"},
        {1404, "Rock elastic modulus must be greater than zero"},
        {1407, nullptr},
        {1408, nullptr},
        {1376, "Poisson's Ratio must be greater than zero"}});
  rock(17, "",
       {{R::B3, "Rock Mass Modulus, Em", 3, K::Stress, "(ES15.3)", false},
        {R::B4, "Modulus - Rate of Change", 7, K::StressGradient, "(F15.2)", false},
        {R::B5, "Poisson's Ratio", 4, K::None, "(F15.2)", false}},
       {{1372, "Rock elastic modulus must be greater than zero"},
        {1375, nullptr},
        {1376, "Rock Poisson Ratio must be greater than zero"}});
  rock(18, "Advanced properties for Abbs Weak Carbonate Rock",
       {{R::B3, "Residual Friction Angle (Deg)", 2, K::None, "(F15.2)", false},
        {R::A1, "Strain Factor, Eps50", 3, K::None, "(F15.4)", true},
        {R::A2, "Elastic Modulus Coefficient", 4, K::StressGradient, "(ES15.3)", true}},
       {{1372, "Residual Friction Angle must be greater than zero"},
        {1398, "Strain Factore must be greater than zero"},
        {1404, "Rock elastic modulus must be greater than zero"}});
  rock(19, "",
       {{R::B3, "Elastic Rock Modulus", 3, K::Stress, "(ES15.3)", false},
        {R::B4, "Elastic Rock Modulus - Rate of Change", 7, K::StressGradient, "(F15.2)", false},
        {R::B5, "Poisson's Ratio", 4, K::None, "(F15.2)", false}},
       {{1372, "Rock elastic modulus must be greater than zero"},
        {1375, nullptr},
        {1376, "Rock Poisson Ratio must be greater than zero"}});

  add({20,
       "Advanced properties for C-phi Soil",
       {kUnitWeightRow,
        {R::B1, "Effective cohesion, c'", 1, K::Stress, "(F15.2)", false},
        {R::B2, "Effective Friction Angle (Deg)", 2, K::None, "(F15.2)", false},
        {R::A1, "Modulus Coefficient", 3, K::StressGradient, "(ES15.3)", true}},
       false,
       {uw,
        {1370, nullptr},
        {1371, "Effective cohesion and friction angle cannot be both zero"},
        {1398, "Modulus coefficient must be greater than zero"}},
       {{4, 0.0, true}},
       false,
       true});
  add({21,
       "",
       {kUnitWeightRow,
        {R::B1, "Elastic Subgrade Reaction, Kh", 3, K::StressGradient, "(ES15.3)", false},
        {R::B2, "Kh - Rate of Change", 7, K::ModulusGradient, "(F15.2)", false}},
       false,
       {uw, {1370, "Elastic Subgrade Reaction must be greater than zero"}, {1371, nullptr}},
       {},
       false,
       false});
  add({22, "", {kUnitWeightRow}, true, {uw}, {}, false, false});
  add({25,
       "",
       {kUnitWeightRow,
        kFrictionRow,
        {R::B2, "Scaling factor, Aplha-c", 2, K::None, "", false},
        {R::B3, "Subgrade Reaction Coefficient, kc", 3, K::StressGradient, "(ES15.3)", false},
        {R::B4, "kc - Rate of Change", 7, K::ModulusGradient, "(F15.2)", false}},
       false,
       {uw,
        {1370, kFriction},
        {1371, "Scaling factor for sand must be greater than zero"},
        {1372, "Subgrade Reaction Coefficient, kc must be greater than zero"},
        {1375, nullptr}},
       {{4, 0.0, false}},
       false,
       false});
  add({26,
       "Advanced properties for liquefied soils (NZTA 553)",
       {kUnitWeightRow,
        {R::B1, "Residual Strength, Sr", 1, K::Stress, "(F15.2)", false},
        {R::B2, "Sr - Rate of Change", 6, K::StressGradient, "(F15.2)", false},
        {R::B3, "Subgrade Reaction Coefficient, kL", 3, K::StressGradient, "(ES15.3)", false},
        {R::B4, "kL - Rate of Change", 7, K::ModulusGradient, "(F15.2)", false},
        {R::A1, "Scaling factor, Alpha-L", 2, K::None, "(F15.4)", false},
        {R::A2, "Degradation factor, Beta-L", 4, K::None, "(ES15.3)", false}},
       false,
       {uw,
        {1370, "Residual strength must be greater than zero"},
        {1371, nullptr},
        {1372, "Subgrade Reaction Coefficient, kc must be greater than zero"},
        {1375, nullptr},
        {1398, "Strength scaling factor, Alpha-L must be greater than zero"},
        {1404, "Stiffness degradation factor, Beta-L must be greater than zero"}},
       {},
       false,
       false});
  add({27,
       "Advanced properties for Sand - Kallehave et al. (2012)",
       {kUnitWeightRow,
        kFrictionRow,
        {R::A1, "Subgrade Reaction Modulus, k", 4, K::StressGradient, "(ES15.3)", true}},
       false,
       {uw, {1370, kFriction}, {1398, "Soil modulus for API Sand must be greater than zero"}},
       {},
       false,
       false});
  add({28,
       "Advanced properties for Sand - Sorensen et al. (2010)",
       {kUnitWeightRow,
        kFrictionRow,
        {R::A1, "Empirical Constant, a", 4, K::Stress, "(ES15.3)", false}},
       false,
       {uw, {1370, kFriction}, {1398, "Soil modulus for API Sand must be greater than zero"}},
       {},
       false,
       false});
  add({30,
       "Advanced properties for Small Strain Sand - Hanssen (2015)",
       {kUnitWeightRow,
        kFrictionRow,
        {R::B4, "Maximum Shear Modulus, Gmax", 3, K::Stress, "", false},
        {R::B5, "Gmax - Rate of Change", 7, K::StressGradient, "", false},
        {R::A1, "Empirical Constant, a", 2, K::None, "(ES15.3)", true},
        {R::A2, "Empirical Constant, b", 4, K::None, "(ES15.3)", true}},
       false,
       {uw,
        {1370, kFriction},
        {1375, "Maximum shear modulus, Gmax, must be greater than zero"},
        {1376, nullptr},
        {1398, "Empirical constant a must be greater than zero"},
        {1404, "Empirical constant b must be greater than zero"}},
       {},
       false,
       false});
  add({31,
       "Advanced properties for Piedmont Residual Soil - Simpson and Brown (2003)",
       {kUnitWeightRow,
        {R::A1, "Initial Soil Modulus, Esi", 3, K::StressGradient, "(F15.4)", true},
        {R::A2, "Initial Soil Modulus - Rate of Change", 7, K::ModulusGradient, "(F15.4)", true}},
       false,
       {uw, {1398, "Initial soil modulus Esi must be greater than zero"}, {1404, nullptr}},
       {},
       false,
       false});
  add({33,
       "Hybrid Liquefied Sand - Franke and Rollins (2013)",
       {kUnitWeightRow,
        {R::B1, "Residual Undrained Shear Strength, Sr", 1, K::Stress, "(F15.2)", false},
        {R::B2, "Strength - Rate of Change", 6, K::StressGradient, "(F15.2)", false},
        {R::A1, "Eps50 Factor", 2, K::None, "(ES15.3)", false}},
       false,
       {uw,
        {1370, "Residual undrained shear strength must be greater than zero"},
        {1371, nullptr},
        {1398, "Strain factor must be greater than zero"}},
       {},
       false,
       false});
  return m;
}

const std::map<int, PyModelLayout>& Layouts() {
  static const std::map<int, PyModelLayout> layouts = BuildLayouts();
  return layouts;
}

}  // namespace

const MaterialRowControls& RowControls(MaterialRow row) {
  return kRowControls[static_cast<std::size_t>(row)];
}

bool RowOfField(int field, MaterialRow& row) {
  for (int i = 0; i < kMaterialRowCount; ++i)
    if (kRowControls[static_cast<std::size_t>(i)].Field == field) {
      row = static_cast<MaterialRow>(i);
      return true;
    }
  return false;
}

const PyModelLayout& GetPyModelLayout(int model) {
  const auto& all = Layouts();
  auto it = all.find(model);
  return it != all.end() ? it->second : all.at(1);
}

const std::vector<std::string>& MaterialTypeItems() {
  static const std::vector<std::string> items = {"Null", "Cohesionless", "Cohesive", "Rock"};
  return items;
}

std::vector<std::string> PyModelListItems(int category) {
  std::vector<std::string> items;
  if (category < 2 || category > 4) return {"Null Material"};
  for (int p = 1;; ++p) {
    const int model = GetPyModelIdFromList(p, category);
    if (model == 1) break;
    items.push_back(std::to_string(p) + ". " + std::string(FindPyModel(model)->Name));
  }
  return items;
}

int GetPyModelInputLayout(int model, int category) {
  switch (model) {
    case 9:
    case 15:
    case 23: return 2;
    case 3:
    case 16:
    case 27: return 3;
    case 4:
    case 17:
    case 28: return 4;
    case 5:
    case 18:
    case 29: return 5;
    case 6:
    case 19:
    case 30: return 6;
    case 7:
    case 32: return 7;
    case 10:
    case 20: return 8;
    case 24:
    case 33: return 9;
    case 12:
    case 31: return 10;
    case 13: return 11;
    case 11: return 12;
    case 25: return 13;
    case 26: return 14;
    case 21: return category == 2 ? 15 : category == 3 ? 11 : 7;
    case 22: return category == 2 ? 16 : category == 3 ? 12 : 8;
    default: return 1;
  }
}

std::string UnitKindLabel(UnitKind kind, const UnitTable& units) {
  switch (kind) {
    case K::UnitWeight: return units.UnitWeightLabel.Trimmed();
    case K::Stress: return units.StressLabel.Trimmed();
    case K::StressGradient: return units.StressGradientLabel.Trimmed();
    case K::ModulusGradient: return units.UnitWeightGradientLabel.Trimmed();
    case K::None: break;
  }
  return {};
}

double UnitKindToDisplay(UnitKind kind, const UnitTable& units) {
  switch (kind) {
    case K::UnitWeight: return units.UnitWeightToDisplay;
    case K::Stress: return units.StressToDisplay;
    case K::StressGradient: return units.UnitWeightToDisplay;
    case K::ModulusGradient: return units.UnitWeightGradientToDisplay;
    case K::None: break;
  }
  return 1.0;
}

double UnitKindFromDisplay(UnitKind kind, const UnitTable& units) {
  switch (kind) {
    case K::UnitWeight: return units.UnitWeightFromDisplay;
    case K::Stress: return units.StressFromDisplay;
    case K::StressGradient: return units.UnitWeightFromDisplay;
    case K::ModulusGradient: return units.UnitWeightGradientFromDisplay;
    case K::None: break;
  }
  return 1.0;
}

std::string MaterialRowLabel(const MaterialLayoutRow& row, const UnitTable& units) {
  if (row.Kind == K::None) return row.Text;
  return std::string(row.Text) + " (" + UnitKindLabel(row.Kind, units) + ")";
}

}  // namespace quelmar
