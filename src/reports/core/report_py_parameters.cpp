// Section 6 of the text report: the p-y curve parameters of every layer.
#include <algorithm>
#include <array>

#include "kit/base/trim_text.h"
#include "pycurves/py_model_catalogue.h"
#include "reports/core/report_sections.h"

namespace quelmar {

namespace {

enum class Family { kNone, kStress, kStressRate, kSubgrade, kSubgradeRate };

struct Line {
  const char* label;
  Family family;
  int value;  // index into the parameters
  const char* descriptor = "(F15.2)";
};

// Labels as each model writes them, capitals included.
constexpr const char* kSu = "- Undrained shear strength at the layer top ";
constexpr const char* kSuRate = "- Increment rate of undrained shear strength from the layer top ";
constexpr const char* kStrain = "- Strain factor: ";
constexpr const char* kPhi = "- Effective friction angle (deg): ";
constexpr const char* kModulus = "- Modulus of subgrade reaction ";
constexpr const char* kYoung = "- Young's Modulus at the layer top ";
constexpr const char* kYoungRate = "- Increment rate of Young's Modulus from the layer top ";
constexpr const char* kPoisson = "- Poisson's ratio: ";
constexpr const char* kUcs = "- Unconfined Compressive Strength ";
constexpr const char* kUcsRate = "- Increment rate of UCS from the layer top ";
constexpr const char* kRockModulus = "- Rock Modulus at the layer top ";
constexpr const char* kRockModulusRate = "- Increment rate of Rock Modulus from the layer top ";
constexpr const char* kKc = "- Subgrade Reaction Coefficient, kc ";
constexpr const char* kKcRate = "- kc - Rate of Change ";
constexpr const char* kResidual = "- Residual strength at the layer top ";
constexpr const char* kResidualRate = "- Increment rate of residual strength from the layer top ";

// The clay strain factor is written with four decimals: two would print
// 0.005 as 0.01.
constexpr const char* kStrainDescriptor = "(F15.4)";

std::vector<Line> LinesOfModel(int model) {
  using F = Family;
  const Line su{kSu, F::kStress, 1};
  const Line suRate{kSuRate, F::kStressRate, 6};
  const Line clayStrain{kStrain, F::kNone, 2, kStrainDescriptor};
  const Line phi{kPhi, F::kNone, 1};
  const Line ucs{kUcs, F::kStress, 1};
  const Line ucsRate{kUcsRate, F::kStressRate, 6};
  switch (model) {
    case 2:
    case 3:
    case 4:
    case 23: return {su, suRate, clayStrain, {"- J factor: ", F::kNone, 3}};
    case 5:
      return {su, suRate, clayStrain, {"- J factor: ", F::kNone, 3}, {kModulus, F::kSubgrade, 4}};
    case 6: return {su, suRate, clayStrain, {kModulus, F::kSubgrade, 4}};
    case 7:
      return {su,
              suRate,
              {kYoung, F::kStress, 3},
              {kYoungRate, F::kStressRate, 7},
              {kPoisson, F::kNone, 4}};
    case 8:
    case 9:
    case 27: return {phi, {kModulus, F::kSubgrade, 4}};
    case 10: return {phi};
    case 11:
      return {
          phi, {kYoung, F::kStress, 3}, {kYoungRate, F::kStressRate, 7}, {kPoisson, F::kNone, 4}};
    case 13: return {{"- RR: ", F::kNone, 2}, {"- nn: ", F::kNone, 3}, {"- mm: ", F::kNone, 4}};
    case 14:
      return {ucs,
              ucsRate,
              {"- Rock Strain factor: ", F::kNone, 2, "(F15.8)"},
              {kRockModulus, F::kStress, 3},
              {"- RQD: ", F::kNone, 4},
              {kRockModulusRate, F::kStressRate, 7}};
    case 15: return {ucs, ucsRate};
    case 16:
      return {ucs,
              ucsRate,
              {"- Mi: ", F::kNone, 2},
              {kRockModulus, F::kStress, 3},
              {"- GSI: ", F::kNone, 4},
              {kRockModulusRate, F::kStressRate, 7}};
    case 17:
      return {ucs,
              ucsRate,
              {kRockModulus, F::kStress, 3},
              {"- Poisson's Ratio: ", F::kNone, 4},
              {kRockModulusRate, F::kStressRate, 7}};
    case 18:
      return {ucs,
              ucsRate,
              {kRockModulus, F::kStress, 4},
              {"- Strain Factor, Eps50: ", F::kNone, 3},
              {"- Effective Friction Angle (deg): ", F::kNone, 2}};
    case 19:
      return {ucs,
              ucsRate,
              {kYoung, F::kStress, 3},
              {kYoungRate, F::kStressRate, 7},
              {kPoisson, F::kNone, 4}};
    case 20:
      return {{"- Effective cohesion, c' ", F::kStress, 1},
              {kPhi, F::kNone, 2},
              {"- Initial Modulus, Ki ", F::kSubgrade, 3}};
    case 21:
      return {{"- Modulus of Subgrade Reaction, Kh ", F::kSubgrade, 3},
              {"- Increment of Modulus of Subgrade Reaction, dKh ", F::kSubgradeRate, 7}};
    case 24: return {su, suRate, {kKc, F::kSubgrade, 3}, {kKcRate, F::kSubgradeRate, 7}};
    case 25:
      return {phi,
              {kKc, F::kSubgrade, 3},
              {kKcRate, F::kSubgradeRate, 7},
              {"- Scaling factor, Alpha: ", F::kNone, 2}};
    case 26:
      return {{kResidual, F::kStress, 1},
              {kResidualRate, F::kStressRate, 6},
              {"- Subgrade Reaction Coefficient, kL ", F::kSubgrade, 3},
              {"- kL - Rate of Change ", F::kSubgradeRate, 7},
              {"- Scaling factor, Alpha-L: ", F::kNone, 2},
              {"- Degradation factor, Beta-L: ", F::kNone, 4}};
    case 28: return {phi, {"- Empirical Constant, a ", F::kStress, 4}};
    case 31:
      return {{"- Initial Soil Modulus, Esi ", F::kSubgrade, 3},
              {"- Increment of Initial Soil Modulus, dEsi ", F::kSubgradeRate, 7}};
    case 33:
      return {{kResidual, F::kStress, 1},
              {kResidualRate, F::kStressRate, 6},
              {kStrain, F::kNone, 2, "(F15.3)"}};
    default: return {};
  }
}

bool UsesCptOrQc(int model) {
  const PyModelDescriptor* descriptor = FindPyModel(model);
  return descriptor != nullptr && descriptor->UsesConeResistance;
}

std::string Unit(Family f, bool si) {
  switch (f) {
    case Family::kStress: return si ? "(kPa)" : "(psf)";
    case Family::kStressRate: return si ? "(kPa/m)" : "(pcf)";
    case Family::kSubgrade: return si ? "(kN/m^3)" : "(pcf)";
    case Family::kSubgradeRate: return si ? "(kN/m^3/m)" : "(pcf/ft)";
    case Family::kNone: break;
  }
  return {};
}

double Factor(Family f, const UnitTable& u) {
  switch (f) {
    case Family::kStress: return u.StressToDisplay;
    case Family::kStressRate:
    case Family::kSubgrade: return u.UnitWeightToDisplay;
    case Family::kSubgradeRate: return u.UnitWeightGradientToDisplay;
    case Family::kNone: break;
  }
  return 1.0;
}

std::string Compose(const Line& line, const PyMaterialParameters& p, const ReportSource& src) {
  const double v = p[static_cast<std::size_t>(line.value)] * Factor(line.family, src.Units);
  std::string text = line.label;
  if (line.family != Family::kNone) text += Unit(line.family, src.Si) + ": ";
  return text + ReportNumber(v, line.descriptor);
}

}  // namespace

std::string ReportPyModelName(int pyModelId) {
  // The input tree's names, cut at 56 characters as the report's field is.
  const PyModelDescriptor* model = FindPyModel(pyModelId);
  if (model == nullptr) return {};
  const std::string_view name = model->TreeName;
  return std::string(name.substr(0, std::min<std::size_t>(name.size(), 56)));
}

std::vector<std::string> PyParameterLines(const PyMaterialParameters& parameters, int cptSelection,
                                          std::string_view cptFileName, const ReportSource& src) {
  const int model = PyModelIdOf(parameters);
  std::vector<std::string> lines;
  if (UsesCptOrQc(model)) {
    if (cptSelection >= 1) {
      lines.push_back("- CPT file name: " + std::string(TrimBlanks(cptFileName)));
    } else {
      lines.push_back(Compose({"- Qc at the layer top ", Family::kStress, 1}, parameters, src));
      lines.push_back(Compose(
          {"- Increment rate of Qc from the layer top ", Family::kStressRate, 6}, parameters, src));
    }
  }
  for (const Line& line : LinesOfModel(model)) lines.push_back(Compose(line, parameters, src));
  return lines;
}

void WritePyParameterSection(RecordWriter& out, const ReportSource& src) {
  const ModelStore& s = src.Store;
  WriteHeadingBlock(out, "Detailed p-y curve Parameter Input", false);
  const int selection = s.CptProfile.Selection;
  std::string cptFile;
  if (selection >= 1 && selection <= kMaxCptSoundings) {
    cptFile = s.CptSoundings(selection).FileName.Trimmed();
  }
  const int layers = std::clamp(s.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const int set = s.Layers(i).MaterialSet;
    PyMaterialParameters parameters{};
    std::string name;
    if (set >= 1 && set <= kMaxMaterialSets) {
      parameters = s.MaterialSets(set).Parameters;
      name = s.MaterialSets(set).Name.Trimmed();
    }
    out.L128("Soil Layer No: " + ReportInteger(i, "(I4)"));
    out.B128();
    out.L128("- Soil Layer Name: " + name);
    out.L128("- p-y curve model: " + ReportPyModelName(PyModelIdOf(parameters)));
    out.L128(std::string("- Total unit weight ") + (src.Si ? "(kN/m^3)" : "(pcf)") + ": " +
             ReportNumber(parameters[kParamUnitWeight] * src.Units.UnitWeightToDisplay, "(F15.2)"));
    for (const std::string& line : PyParameterLines(parameters, selection, cptFile, src)) {
      out.L128(line);
    }
    out.L128("");
  }
}

}  // namespace quelmar
