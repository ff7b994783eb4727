// Section 6 of the text report: the p-y curve parameters of every layer.
#include <algorithm>
#include <array>

#include "kit/base/trim_text.h"
#include "pycurves/py_model_catalogue.h"
#include "reports/core/report_sections.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

using U = PyParameterUnit;

// The default descriptor serves lines built by hand, such as the two Qc lines; lines from the
// model table bring their own.
struct Line {
  const char* label;
  U unit;
  int value;  // index into the parameters
  const char* descriptor = "(F15.2)";
};

// The lines of a model as the p-y model table gives them, in the report's order.
std::vector<Line> LinesOfModel(int model) {
  // An unknown model id gives an empty list, so the caller simply writes no parameter lines.
  const PyModelDescriptor* descriptor = FindPyModel(model);
  std::vector<Line> lines;
  if (descriptor == nullptr) return lines;
  auto add = [&](const PyModelParameter& p) {
    // A parameter without a report label is left out of the report.
    if (p.ReportLabel != nullptr)
      lines.push_back({p.ReportLabel, p.ReportUnit, p.Slot, p.ReportDescriptor});
  };
  // Without an explicit order the table's own order stands.
  if (descriptor->ReportOrder.empty()) {
    for (const PyModelParameter& p : descriptor->Parameters) add(p);
  } else {
    // The order holds slot numbers, not positions. A slot missing from it is not written: with
    // slots 1, 2 and 3 and the order 3, 1, slot 2 is dropped.
    for (int slot : descriptor->ReportOrder)
      for (const PyModelParameter& p : descriptor->Parameters)
        if (p.Slot == slot) add(p);
  }
  return lines;
}

bool UsesCptOrQc(int model) {
  const PyModelDescriptor* descriptor = FindPyModel(model);
  return descriptor != nullptr && descriptor->UsesConeResistance;
}

// Each unit text must match the factor that Factor returns for the same enumerator, or the number
// and its unit disagree.
std::string Unit(U u, bool si) {
  switch (u) {
    case U::Stress: return si ? "(kPa)" : "(psf)";
    case U::StressGradient: return si ? "(kPa/m)" : "(pcf)";
    case U::UnitWeight: return si ? "(kN/m^3)" : "(pcf)";
    case U::SubgradeGradient: return si ? "(kN/m^3/m)" : "(pcf/ft)";
    case U::None: break;
  }
  return {};
}

double Factor(U u, const UnitTable& units) {
  switch (u) {
    case U::Stress: return units.StressToDisplay;
    // Stress per length has the dimension of a unit weight (kPa/m equals kN/m^3, psf/ft equals
    // pcf), so both share one factor.
    case U::StressGradient:
    case U::UnitWeight: return units.UnitWeightToDisplay;
    case U::SubgradeGradient: return units.UnitWeightGradientToDisplay;
    case U::None: break;
  }
  return 1.0;
}

// A line without a unit gets no colon here, so its label must bring its own ending. The zero test
// works on the converted value: 0.004 would read 0.00 under "(F15.2)" and is written as 4.000E-03
// instead.
std::string Compose(const Line& line, const PyMaterialParameters& p, const ReportSource& src) {
  const double v = p[static_cast<std::size_t>(line.value)] * Factor(line.unit, src.Units);
  std::string text = line.label;
  if (line.unit != U::None) text += Unit(line.unit, src.Si) + ": ";
  // A value that its descriptor would write as a zero is written in
  // exponent form: no value that is not zero reads as one.
  return text + WrittenNumberOrSmall(v, line.descriptor, "(ES15.3)");
}

}  // namespace

std::string ReportPyModelName(int pyModelId) {
  // The input tree's names, cut at 56 characters as the report's field is.
  const PyModelDescriptor* model = FindPyModel(pyModelId);
  if (model == nullptr) return {};
  const std::string_view name = model->TreeName;
  return std::string(name.substr(0, std::min<std::size_t>(name.size(), 56)));
}

// For models that use cone resistance, the source of Qc comes first: a chosen sounding is named by
// its file, otherwise the two typed-in values are written. The model's own lines follow in either
// case.
std::vector<std::string> PyParameterLines(const PyMaterialParameters& parameters, int cptSelection,
                                          std::string_view cptFileName, const ReportSource& src) {
  const int model = PyModelIdOf(parameters);
  std::vector<std::string> lines;
  if (UsesCptOrQc(model)) {
    if (cptSelection >= 1) {
      lines.push_back("- CPT file name: " + std::string(TrimBlanks(cptFileName)));
    } else {
      // Slots 1 and 6 hold the resistance and its increase with depth for these models.
      lines.push_back(Compose({"- Qc at the layer top ", U::Stress, 1}, parameters, src));
      lines.push_back(Compose({"- Increment rate of Qc from the layer top ", U::StressGradient, 6},
                              parameters, src));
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
  // The selection is checked before it is used as an index; outside the range the file name stays
  // empty.
  if (selection >= 1 && selection <= kMaxCptSoundings) {
    cptFile = s.CptSoundings(selection).FileName.Trimmed();
  }
  const int layers = std::clamp(s.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const int set = s.Layers(i).MaterialSet;
    // Zeroed values and an empty name stand in when the layer's set number is out of range, so the
    // layer still gets its block and the numbering has no gaps.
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
    // The unit weight has been written just above, so these lines start after it.
    for (const std::string& line : PyParameterLines(parameters, selection, cptFile, src)) {
      out.L128(line);
    }
    out.L128("");
  }
}

}  // namespace quelmar
