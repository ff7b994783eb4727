/*
 * Turns a model store into the lines of a text report, each line carrying its text and the spans
 * to show bold, underlined or as a value. BuildEditorReport clamps the stored counts, builds the
 * solver's view of the model when there is at least one element, and passes one
 * EditorReportBuilder through the Write functions. These read the store, choose SI or English
 * through U and D, and append fixed-width table rows or labelled values. The builder's line list
 * is the shared state, so the order of the calls is the order of the report. Layers, sets,
 * sections and load cases count from 1, the store's node tables from 0.
 */
#include "reports/core/editor_report.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "pycurves/py_model_catalogue.h"
#include "reports/core/record_writer.h"
#include "reports/core/report_sections.h"
#include "solver/solver_model.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

// Padded lines are exactly this long, cut lines at most this long. Format spans are character
// offsets into such a line.
constexpr std::size_t kLineLength = 256;

// English display units: the SI value divided by these.
constexpr double kFoot = 0.3048;
// Each factor is the size of one English unit in SI, so 3.048 m / kFoot gives 10 ft and
// 47.88025903 kPa / kPsf gives 1000 psf. Powers need a factor of their own: kFoot4 is 0.3048 to
// the fourth power, for a moment of inertia.
constexpr double kFoot4 = 0.008630974841241602;
constexpr double kPsf = 0.04788025903135139;
constexpr double kPcf = 0.15708746401362003;
constexpr double kLbf = 0.00444822162;
constexpr double kLbfFoot = 0.001355817949776;
constexpr double kLbfPerFoot = 0.014593902952755904;
// The kip factors serve the result tables and their summary, while loads, springs and section
// inputs are shown in lbf and psf. A kip is 1000 lbf, so a factor from the wrong group shifts a
// value by three decimal places.
constexpr double kKip = 4.4482216152605;
constexpr double kKipFoot = 1.3558179483314003;
constexpr double kKipPerFoot = 14.593902937206362;
constexpr double kKipPerSquareFoot = 47.88025898033584;
constexpr double kKipSquareFoot = 0.41325331065141085;

// Indexed by model id minus 1, so the order is fixed by the ids. Ids 1 and 22 are the two that
// WritePyParameters treats specially. The array's size is the limit in ParameterLinesOf, but
// EditorReportModelName repeats the 22 as a literal, so the two must change together.
constexpr std::array<const char*, 22> kModelNames = {
    "Null Material",
    "API Soft Clay (2018)",
    "Matlock Soft Clay",
    "Stiff Clay without Water (Reese)",
    "Modified Stiff Clay without Water (Brown)",
    "Stiff Clay with Water (Reese)",
    "Elastic-Plastic Clay",
    "API Sand (2018)",
    "Sand - Reese et al. (1974)",
    "Liquefied Sand - Rollins et al. (2005)",
    "Elastic-Plastic Sand",
    "Calcareous Soil - Novello (1999)",
    "Calcareous Soil - Dyson and Randolph (2001)",
    "Weak Rock - Reese (1997)",
    "Strong Rock - Turner (2006)",
    "Massive Rock - Liang et al. (1997)",
    "Weak Calcareous Rock - Fragio et al. (1985)",
    "Weak Carbonate Rock - Abbs (1983)",
    "Elastic-Plastic Rock",
    "C-phi Soil or cemented sand - Ismael (1990)",
    "Elastic Subgrade",
    "User Defined p-y Curves",
};

// Kinds count from 1, so kind 6 reads entry 5, the pipe. A kind outside 1 to 7 gives an empty text
// instead of reading outside the array.
const char* SectionKindText(int kind) {
  static constexpr std::array<const char*, 7> kKinds = {
      "Circular Section", "Rectangular Section", "Octogonal Section",   "H Section - Strong",
      "H Section - Weak", "Pipe Section",        "User-defined Section"};
  if (kind < 1 || kind > 7) return "";
  return kKinds[static_cast<std::size_t>(kind - 1)];
}

std::string Trim(std::string_view s) { return std::string(TrimBlanks(s)); }

// The resize both fills and cuts, so the result has exactly kLineLength characters whatever came
// in.
std::string Padded(std::string text) {
  text.resize(kLineLength, ' ');
  return text;
}

// Only shortens: a shorter text keeps its own length, which is why labelled lines are not padded
// as table rows are.
std::string Cut(std::string text) {
  if (text.size() > kLineLength) text.resize(kLineLength);
  return text;
}

// Both calls get the same descriptor, because whether a value is written as zero depends on its
// decimals: 0.0004 is a zero under (F15.3) but not under (F15.5).
std::string RealCell(double value, const char* descriptor, int width) {
  return ReportLeftCell(IDoubleToString(UnsignedIfWrittenZero(value, descriptor), descriptor),
                        width);
}

std::string IntCell(long long value, const char* descriptor, int width) {
  return ReportLeftCell(IntegerToString(value, descriptor), width);
}

// A labelled real: written into a 20-character field, then trimmed.
std::string Value(double value, const char* descriptor) {
  return Trim(IDoubleToString(UnsignedIfWrittenZero(value, descriptor), descriptor, 20));
}

// Tabs stand between cells only, with none before the first or after the last.
std::string Row(const std::vector<std::string>& cells) {
  std::string row;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) row += '\t';
    row += cells[k];
  }
  return row;
}

// Collects report lines in call order with their format spans, each a start, a length and a kind.
// It also carries the unit choice: writers give U both label texts and D the SI value with its
// factor, so label and number switch together.
class EditorReportBuilder {
 public:
  explicit EditorReportBuilder(bool si) : si_(si) {}

  void Blank() { lines_.push_back({std::string(kLineLength, ' '), {}}); }

  // A line with no format.
  void Plain(std::string text) { lines_.push_back({Cut(std::move(text)), {}}); }

  void Heading(std::string_view text) {
    std::string line = Padded(std::string(text));
    // Read before the move below, after which the line's content can't be relied on. It is 256
    // after the padding, so the bold span covers the trailing blanks too.
    const int n = static_cast<int>(line.size());
    lines_.push_back({std::move(line), {{0, n, EditorTextFormat::kBold}}});
  }

  void Numbered(std::string_view label, int number) {
    std::string line = Padded(std::string(label) + IntegerToString(number, "(I4)"));
    // The underline spans the label alone; the number after it stays without a format.
    lines_.push_back(
        {std::move(line), {{0, static_cast<int>(label.size()), EditorTextFormat::kUnderline}}});
  }

  void Underlined(std::string_view label) {
    lines_.push_back({Cut(std::string(label)),
                      {{0, static_cast<int>(label.size()), EditorTextFormat::kUnderline}}});
  }

  // A title-block line: its label bold.
  void Title(std::string_view label, std::string_view text) {
    std::string line = Cut(std::string(label) + Trim(text));
    // Held to the length of the cut line, so the bold span can't reach past the text.
    const int n = std::min<int>(static_cast<int>(label.size()), static_cast<int>(line.size()));
    lines_.push_back({std::move(line), {{0, n, EditorTextFormat::kBold}}});
  }

  // A labelled value: what follows the label's colon is underlined and
  // coloured.
  void Labelled(std::string_view label, std::string_view value) {
    std::string line = Cut(Trim(std::string(label) + std::string(value)));
    // The span starts right after the label's last colon and so includes the blank that follows.
    // "Mesh Option: " with "Manual Mesh" has its colon at 11, so start is 12 and, with 24
    // characters in all, length is 12. The offset is counted in the label as passed, so a label
    // should start with a non-blank character.
    const std::size_t colon = label.rfind(':');
    EditorReportLine out{std::move(line), {}};
    const int start = colon == std::string_view::npos ? static_cast<int>(label.size())
                                                      : static_cast<int>(colon) + 1;
    const int length = static_cast<int>(out.text.size()) - start;
    // An empty value lets the trim take the blank after the colon as well; length is then 0 and no
    // span is added.
    if (length > 0) out.formats.push_back({start, length, EditorTextFormat::kValue});
    lines_.push_back(std::move(out));
  }

  void TableRow(const std::vector<std::string>& cells) {
    lines_.push_back({Cut(Padded(Row(cells))), {}});
  }

  // The last heading row of a table: the row's text underlined.
  void TableHeading(const std::vector<std::string>& cells) {
    std::string row = Row(cells);
    // Measured before the padding, so the underline stops at the end of the last heading instead
    // of running to the full line length. The blanks and tabs between the headings lie inside it.
    const int n = static_cast<int>(TrimTrailingBlanks(row).size());
    lines_.push_back({Cut(Padded(std::move(row))), {{0, n, EditorTextFormat::kUnderline}}});
  }

  bool Si() const { return si_; }
  // The SI text or the English one.
  const char* U(const char* si, const char* english) const { return si_ ? si : english; }
  // An SI value in the display unit whose English form divides by `factor`.
  double D(double value, double factor) const { return si_ ? value : value / factor; }

  // Moves the lines out instead of copying them, so this is the last call on a builder.
  std::vector<EditorReportLine> Take() { return std::move(lines_); }

 private:
  bool si_;
  std::vector<EditorReportLine> lines_;
};

// The English label and the factor of the unit its SI label names.
std::string EnglishLabel(std::string label, double& factor) {
  // Stays 1 when none of the units below occurs in the label. The label then comes back as it was
  // and the value is shown undivided in both unit systems.
  factor = 1.0;
  const auto replace = [&](std::string_view from, std::string_view to, double f) {
    const std::size_t at = label.find(from);
    if (at == std::string::npos) return;
    label.replace(at, from.size(), to);
    factor = f;
  };
  // The closing bracket is part of the pattern, so "(kPa)" does not match inside "(kPa/m)". kN/m/m
  // is a force per area like kPa and shares its factor; kPa/m and kN/m^3 are likewise one unit and
  // share kPcf.
  replace("(kPa)", "(psf)", kPsf);
  replace("(kN/m/m)", "(psf)", kPsf);
  replace("(kPa/m)", "(psf/ft)", kPcf);
  replace("(kN/m^3)", "(pcf)", kPcf);
  return label;
}

// EnglishLabel changes its own copy of the label, so only the factor comes out and the caller's SI
// text is untouched.
double SiFactor(const std::string& label) {
  double factor = 1.0;
  EnglishLabel(label, factor);
  return factor;
}

// The model's on-screen lines, in the report's order. The report knows the
// models it names itself only: later ones list no parameters.
std::vector<const PyModelParameter*> ParameterLinesOf(int model) {
  std::vector<const PyModelParameter*> lines;
  const PyModelDescriptor* m = FindPyModel(model);
  // An unknown id, or one past the names above, gives an empty list, and the caller's loop then
  // writes no parameter lines.
  if (m == nullptr || model > static_cast<int>(kModelNames.size())) return lines;
  for (const PyModelParameter& p : m->Parameters)
    if (p.EditorLabel != nullptr) lines.push_back(&p);
  if (!m->EditorOrder.empty()) {
    // The rank is a slot's position in EditorOrder; a slot not listed there ranks after those that
    // are. The stable sort keeps such slots in catalogue order: with EditorOrder 3, 1 and lines
    // for slots 0, 1, 3, the result is 3, 1, 0.
    const auto rank = [&](const PyModelParameter* p) {
      return std::find(m->EditorOrder.begin(), m->EditorOrder.end(), p->Slot) -
             m->EditorOrder.begin();
    };
    std::stable_sort(
        lines.begin(), lines.end(),
        [&](const PyModelParameter* x, const PyModelParameter* y) { return rank(x) < rank(y); });
  }
  return lines;
}

void WriteTitleBlock(EditorReportBuilder& b, const ModelStore& s) {
  const ProjectTitleBlock& t = s.TitleBlock;
  b.Plain(std::string(76, '='));
  b.Title("Job Number: ", t.JobNumber.View());
  b.Title("Designed by: ", t.DesignEngineer.View());
  b.Title("Date: ", t.Date.View());
  b.Title("Client: ", t.Client.View());
  b.Title("Analysis File Name: ", t.Title.View());
  // One line: the description's line breaks become blanks.
  std::string description(t.Description.View().substr(0, 240));
  // Done before the trim, so line breaks at either end go away with the blanks. The 240 characters
  // taken above plus the 13 of the label make 253, which still fits the line without being cut.
  std::replace(description.begin(), description.end(), '\r', ' ');
  std::replace(description.begin(), description.end(), '\n', ' ');
  b.Title("Description: ", Trim(description));
  b.Blank();
}

std::string SetName(const ModelStore& s, int set) {
  // A layer whose set number is out of range gets an empty name, so its row is still written and
  // the layer numbering has no gaps.
  if (set < 1 || set > kMaxMaterialSets) return {};
  return s.MaterialSets(set).Name.Trimmed();
}

std::string NameCell(const std::string& name) { return ReportLeftCell(name, 50); }

void WriteSoilLayers(EditorReportBuilder& b, const ModelStore& s, int layers) {
  b.Heading("1.0 Soil Layers");
  b.Blank();
  b.TableHeading({ReportLeftCell("No", 15),
                  ReportLeftCell(b.U("Thickness (m)", "Thickness (ft)"), 15),
                  ReportLeftCell("Layer Name", 50)});
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = s.Layers(i);
    b.TableRow({IntCell(i, "(I15)", 15), RealCell(b.D(layer.Thickness, kFoot), "(F15.3)", 15),
                NameCell(SetName(s, layer.MaterialSet))});
  }
  b.Blank();
}

void WritePyParameters(EditorReportBuilder& b, const ModelStore& s, const SolverModelData* data,
                       int layers) {
  b.Heading("2.0 Detailed p-y curve parameters");
  b.Blank();
  for (int i = 1; i <= layers; ++i) {
    const int set = s.Layers(i).MaterialSet;
    // Starts as zeros, which remain when there is neither solver data nor a valid set. The
    // solver's parameters take precedence; the set's own serve only when no solver data was built.
    PyMaterialParameters p{};
    if (data != nullptr) {
      p = data->LayerParameters(i);
    } else if (set >= 1 && set <= kMaxMaterialSets) {
      p = s.MaterialSets(set).Parameters;
    }
    const int model = PyModelIdOf(p);
    b.Numbered("Soil Layer No: ", i);
    b.Labelled("Soil Layer Name: ", SetName(s, set));
    b.Labelled("p-y curve model: ", EditorReportModelName(model));
    // Model 1 gets its name lines only. For the other models slot 0 is written first, as the unit
    // weight, ahead of the lines from the catalogue.
    if (model != 1) {
      b.Labelled(b.U("Total unit weight (kN/m^3): ", "Total unit weight (pcf): "),
                 Value(b.D(p[0], kPcf), "(F15.2)"));
      for (const PyModelParameter* line : ParameterLinesOf(model)) {
        std::string label = line->EditorLabel;
        // Taken while the label still has its SI unit. Once "(kPa)" has become "(psf)" none of the
        // patterns would match, and the factor would come out as 1.
        const double factor = SiFactor(label);
        if (!b.Si()) {
          double unused = 1.0;
          label = EnglishLabel(label, unused);
        }
        // A value that its descriptor would write as a zero is written in
        // exponent form: no value that is not zero reads as one.
        b.Labelled(label, WrittenNumberOrSmall(b.D(p[static_cast<std::size_t>(line->Slot)], factor),
                                               line->EditorDescriptor, "(ES15.3)"));
      }
      // The points are read from the material set and not from p, so a valid set is needed here
      // even when the solver supplied the parameters.
      if (model == 22 && set >= 1 && set <= kMaxMaterialSets) {
        const PyMaterialSet& m = s.MaterialSets(set);
        b.Blank();
        b.TableRow({ReportLeftCell("Point", 15), ReportLeftCell("P Value", 15),
                    ReportLeftCell("Y Value", 15)});
        b.TableHeading({ReportLeftCell("No.", 15), ReportLeftCell(b.U("(kN/m)", "(lbf/ft)"), 15),
                        ReportLeftCell(b.U("(m)", "(ft)"), 15)});
        // A negative stored count gives a table with headings only, and one that is too large
        // stops at the set's capacity.
        const int points = std::clamp(m.UserPointCount, 0, kMaxUserPyPoints);
        // The points are shown as the set holds them (normalised).
        for (int k = 1; k <= points; ++k) {
          b.TableRow({IntCell(k, "(I15)", 15), RealCell(m.UserResistance(k), "(F15.3)", 15),
                      RealCell(m.UserDeflection(k), "(F15.5)", 15)});
        }
      }
    }
    b.Blank();
  }
}

// Writes sections 3.0 and 4.0 from the store alone, without solver data. The pressures share kPsf,
// while Ms and Ke are written as they are in both unit systems.
void WriteLayerTables(EditorReportBuilder& b, const ModelStore& s, int layers) {
  b.Heading("3.0 Surcharge Loading at Layer Top");
  b.Blank();
  b.TableHeading({ReportLeftCell("No", 15),
                  ReportLeftCell(b.U("Surcharge (kPa)", "Surcharge (psf)"), 15),
                  ReportLeftCell("Layer Name", 50)});
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = s.Layers(i);
    b.TableRow({IntCell(i, "(I15)", 15), RealCell(b.D(layer.Surcharge, kPsf), "(F15.3)", 15),
                NameCell(SetName(s, layer.MaterialSet))});
  }
  b.Blank();

  b.Heading("4.0 Soil Layer Inputs for Pile Settlement Analysis");
  b.Blank();
  b.TableHeading({ReportLeftCell("No", 15), ReportLeftCell(b.U("ULS fs (kPa)", "ULS fs (psf)"), 15),
                  ReportLeftCell(b.U("ULS fb (kPa)", "ULS fb (psf)"), 15),
                  ReportLeftCell("Layer Name", 50)});
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = s.Layers(i);
    b.TableRow({IntCell(i, "(I15)", 15),
                RealCell(b.D(layer.UltimateShaftResistance, kPsf), "(F15.3)", 15),
                RealCell(b.D(layer.UltimateEndBearingResistance, kPsf), "(F15.3)", 15),
                NameCell(SetName(s, layer.MaterialSet))});
  }
  b.Blank();
  b.Labelled("Pile Settlement Analysis Method: ", "Fleming's Approach");
  b.Labelled("Dimensionless Flexibility Factor, Ms: ",
             Value(s.Settlement.FlexibilityFactorMs, "(F15.6)"));
  b.Labelled("Effective Length Coefficient, Ke: ",
             Value(s.Settlement.EffectiveLengthCoefficientKe, "(F15.3)"));
  b.Labelled(
      b.U("Soil stiffness at pile base, Eb (kPa): ", "Soil stiffness at pile base, Eb (psf): "),
      Value(b.D(s.Settlement.BaseStiffnessEb, kPsf), "(F15.3)"));
  b.Blank();
}

void WritePileSections(EditorReportBuilder& b, const ModelStore& s) {
  const int sections = std::clamp(s.Sections.Count, 0, kMaxSections);
  b.Heading("5.0 Pile Sections");
  b.Blank();
  b.TableHeading({ReportLeftCell("No", 15), ReportLeftCell(b.U("Length (m)", "Length (ft)"), 15),
                  ReportLeftCell("Section Type", 50)});
  for (int k = 1; k <= sections; ++k) {
    const PileSection& p = s.Sections(k);
    b.TableRow({IntCell(k, "(I15)", 15), RealCell(b.D(p.Length, kFoot), "(F15.3)", 15),
                ReportLeftCell(SectionKindText(p.Kind), 50)});
  }
  b.Blank();
  b.Heading("Pile section parameters");
  b.Blank();
  for (int k = 1; k <= sections; ++k) {
    const PileSection& p = s.Sections(k);
    // Meant for lengths only, since it divides by kFoot. That is why the moment of inertia of kind
    // 7 is written separately with kFoot4.
    const auto dimension = [&](const char* name, int slot) {
      b.Labelled(std::string(name) + b.U(" (m): ", " (ft): "),
                 Value(b.D(p.Dimensions(slot), kFoot), "(F15.3)"));
    };
    b.Numbered("Pile Section No: ", k);
    b.Labelled("Pile Section: ", SectionKindText(p.Kind));
    // The kind decides what a slot means: slot 2 is a height for a rectangle, the inside diameter
    // for a pipe and the moment of inertia for kind 7. An unknown kind writes no dimensions but
    // still gets its modulus below.
    switch (p.Kind) {
      case 1: dimension("Section Diameter", 1); break;
      case 2:
        dimension("Section Width", 1);
        dimension("Section Height", 2);
        break;
      case 3: dimension("Section Width", 1); break;
      case 4:
      case 5:
        dimension("Flange Width", 1);
        dimension("Web Height", 2);
        dimension("Web Thickness", 3);
        dimension("Range Thickness", 4);
        break;
      case 6:
        dimension("Outside Diameter", 1);
        dimension("Inside Diameter", 2);
        break;
      case 7:
        dimension("Section Width", 1);
        b.Labelled(b.U("Moment of Inertia (m^4): ", "Moment of Inertia (ft^4): "),
                   Value(b.D(p.Dimensions(2), kFoot4), "(F15.5)"));
        break;
      default: break;
    }
    b.Labelled(b.U("Young's Modulus (kPa): ", "Young's Modulus (psf): "),
               Value(b.D(p.ElasticModulus, kPsf), "(F15.3)"));
    // An option outside 1 to 3 writes nothing here, and the section still ends with its blank
    // line.
    switch (p.BendingStiffnessOption) {
      case 1: b.Labelled("Bending Stiffness Option: ", "Elastic Bending Stiffness"); break;
      case 2:
        b.Labelled("Bending Stiffness Option: ", "Plastic Bending Moment");
        // A moment, shown in a moment's unit.
        b.Labelled(b.U("Plastic Bending Moment (kN.m): ", "Plastic Bending Moment (lbf.ft): "),
                   Value(b.D(p.PlasticMoment, kLbfFoot), "(F15.3)"));
        break;
      case 3: {
        b.Labelled("Bending Stiffness Option: ", "User-defined Moment-Curvature Relationship");
        b.Blank();
        b.TableRow({ReportLeftCell("Point", 15), ReportLeftCell("Curvat", 15),
                    ReportLeftCell("Moment", 15)});
        b.TableHeading({ReportLeftCell("No.", 15), ReportLeftCell(b.U("(1/m)", "(1/ft)"), 15),
                        ReportLeftCell(b.U("(kN.m)", "(lbf.ft)"), 15)});
        const int pairs = std::clamp(p.MomentCurvaturePairCount, 0, kMaxMomentCurvaturePairs);
        for (int j = 1; j <= pairs; ++j) {
          const double curvature = p.MomentCurvatureCurvature(j);
          // Curvature is per length, so the English value is multiplied by kFoot where lengths are
          // divided: 0.01 1/m becomes 0.003048 1/ft. D can't be used for it.
          b.TableRow({IntCell(j, "(I15)", 15),
                      RealCell(b.Si() ? curvature : curvature * kFoot, "(ES15.3)", 15),
                      RealCell(b.D(p.MomentCurvatureMoment(j), kLbfFoot), "(F15.3)", 15)});
        }
        break;
      }
      default: break;
    }
    b.Blank();
  }
}

void WriteRestraints(EditorReportBuilder& b, const ModelStore& s, const SolverModelData* data,
                     int elements) {
  b.Heading("6.0 Horizontal Struts and Rotational Springs");
  b.Blank();
  // Gives the three heading rows the same four column widths as the values. Only the last of them
  // goes through TableHeading, so the underline sits directly above the first value row.
  const auto cells = [](const char* a, const char* c, const char* d, const char* e) {
    return std::vector<std::string>{ReportLeftCell(a, 15), ReportLeftCell(c, 15),
                                    ReportLeftCell(d, 15), ReportLeftCell(e, 15)};
  };
  b.TableRow(cells("Pile", "Node.", "Horizon", "Rotation"));
  b.TableRow(cells("Node", "Depth", "Springs", "Springs"));
  b.TableHeading(cells("No", b.U("**(m)**", "**(ft)**"), b.U("*(kN/m)*", "*(lbf/ft)*"),
                       b.U("(kN.m/rad)", "(lbf.ft/rad)")));
  const int rows = std::clamp(s.Restraints.Count, 0, kMaxNodeLoadRows);
  for (int k = 1; k <= rows; ++k) {
    const PileRestraint& r = s.Restraints(k);
    // Stays 0 for a node outside 1 to elements + 1: the row is still written, but no depth is
    // looked up.
    double depth = 0.0;
    if (r.Node >= 1 && r.Node <= elements + 1) {
      // The two sources count differently: the solver's NodeDepth takes the node number, the
      // store's NodeDepths an index from 0. Node 5 is 5 in the first and 4 in the second.
      depth = data != nullptr ? data->Nodes.NodeDepth(r.Node) : s.NodeDepths(r.Node - 1);
    }
    b.TableRow({IntCell(r.Node, "(I15)", 15), RealCell(b.D(depth, kFoot), "(F15.3)", 15),
                RealCell(b.D(r.StrutStiffness, kLbfPerFoot), "(F15.3)", 15),
                RealCell(b.D(r.RotationalStiffness, kLbfFoot), "(F15.3)", 15)});
  }
  b.Blank();
}

void WriteAnalysisOptions(EditorReportBuilder& b, const ModelStore& s) {
  const AnalysisOptions& o = s.Options;
  b.Heading("7.0 Analysis Option");
  b.Blank();
  b.Labelled("Analysis Option: ", o.SoilDataSource == 1
                                      ? "Use the soil layers input by the users"
                                      : "Use the CPT records imported by the users");
  if (o.MeshGenerationMode == 1) {
    b.Labelled("Mesh Option: ", "Automatic Mesh");
    static constexpr std::array<const char*, 5> kDensities = {"Very Coarse", "Coarse", "Medium",
                                                              "Fine", "Very Fine"};
    // A density outside 1 to 5 leaves the line out and keeps the index inside the array.
    if (o.MeshDensity >= 1 && o.MeshDensity <= 5) {
      b.Labelled("Mesh Type: ", kDensities[static_cast<std::size_t>(o.MeshDensity - 1)]);
    }
  } else {
    b.Labelled("Mesh Option: ", "Manual Mesh");
  }
  b.Labelled("Pile Element Number: ", ReportInteger(o.PileElementCount, "(I4)"));
  // Elements in a row have one node more than their number, so 50 elements give 51 nodes. The 1LL
  // widens the sum, so the largest int count can't overflow. This is the stored count, not the
  // clamped one that the result tables run to.
  b.Labelled("Pile Node Number: ", ReportInteger(o.PileElementCount + 1LL, "(I4)"));
  // The mesh's own range, not the options dialog's copy.
  b.Labelled(b.U("Minimum Element Length (m): ", "Minimum Element Length (ft): "),
             Value(b.D(s.MinElementLength, kFoot), "(F15.3)"));
  b.Labelled(b.U("Maximum Element Length (m): ", "Maximum Element Length (ft): "),
             Value(b.D(s.MaxElementLength, kFoot), "(F15.3)"));
  b.Blank();
  b.Labelled("Maximum Number of Load Steps: ", ReportInteger(o.MaxLoadSteps, "(I4)"));
  b.Labelled("Maximum Number of Iterations for Each Step: ",
             ReportInteger(o.MaxIterationsPerStep, "(I4)"));
  b.Labelled(b.U("Maximum deflection at the pile head (m): ",
                 "Maximum deflection at the pile head (ft): "),
             Value(b.D(o.MaxDeflection, kFoot), "(F15.3)"));
  b.Labelled("Convergence Tolerance: ", Value(o.ConvergenceTolerance, "(ES15.3)"));
  b.Labelled("Initial load Step: ", Value(o.InitialLoadStep, "(F15.3)"));
  b.Blank();
}

// Two fields of a load case change meaning with its condition. ShearOrDeflection is a force for
// conditions 1 to 3 and a length for 4 and 5; MomentOrRotation is a moment for 1, 3 and 4, a
// rotation for 5, and is not written for 2. Each lambda pairs a field with one meaning, its label
// and its factor, so choosing the wrong one would convert the value with the wrong unit.
void WriteLoadCaseHead(EditorReportBuilder& b, const LoadCase& lc) {
  const auto axial = [&] {
    b.Labelled(b.U("Axial Load (kN): ", "Axial Load (lbf): "),
               Value(b.D(lc.AxialLoad, kLbf), "(F15.3)"));
  };
  const auto shear = [&] {
    b.Labelled(b.U("Shear Force (kN): ", "Shear Force (lbf): "),
               Value(b.D(lc.ShearOrDeflection, kLbf), "(F15.3)"));
  };
  const auto moment = [&] {
    b.Labelled(b.U("Moment (kN.m): ", "Moment (lbf.ft): "),
               Value(b.D(lc.MomentOrRotation, kLbfFoot), "(F15.3)"));
  };
  const auto deflection = [&] {
    b.Labelled(b.U("Deflection (m): ", "Deflection (ft): "),
               Value(b.D(lc.ShearOrDeflection, kFoot), "(F15.3)"));
  };
  constexpr const char* kCondition = "Pile Head Loading Condition: ";
  switch (lc.Condition) {
    case 1:
      b.Labelled(kCondition, "Free pile head");
      axial();
      shear();
      moment();
      break;
    case 2:
      b.Labelled(kCondition, "Rigid pile head");
      axial();
      shear();
      break;
    case 3:
      b.Labelled(kCondition, "Partially restrained pile head");
      axial();
      shear();
      moment();
      b.Labelled(b.U("Rot Spring (kN.m/rad): ", "Rot Spring (lbf.ft/rad): "),
                 Value(b.D(lc.RotationalSpring, kLbfFoot), "(F15.3)"));
      break;
    case 4:
      b.Labelled(kCondition, "Specified deflection and moment");
      axial();
      deflection();
      moment();
      break;
    case 5:
      b.Labelled(kCondition, "Specified deflection and rotation");
      axial();
      deflection();
      // Radians are the same in both unit systems, so D is not used. The exponent form keeps small
      // angles, where (F15.3) would write 0.0004 as zero.
      b.Labelled("Rotation (rad): ", Value(lc.MomentOrRotation, "(ES15.3)"));
      break;
    default: break;
  }
}

void WriteAnalysisResults(EditorReportBuilder& b, const ModelStore& s, int elements) {
  const ResultStore& r = s.Results;
  b.Heading("8.0 Analysis Results");
  b.Blank();
  const int cases = std::clamp(s.LoadCases.Count, 0, kMaxLoadCases);
  const auto heads = [](std::initializer_list<const char*> texts) {
    std::vector<std::string> cells;
    int k = 0;
    // The first two headings are 5 wide and the rest 10, matching the I5 and ES10.3 cells of the
    // rows below. Changing one width means changing the other.
    for (const char* t : texts) cells.push_back(ReportLeftCell(t, k++ < 2 ? 5 : 10));
    return cells;
  };
  const auto cell = [](double v) { return RealCell(v, "(ES10.3)", 10); };
  for (int c = 1; c <= cases; ++c) {
    const LoadCase& lc = s.LoadCases(c);
    b.Numbered("Load Case No: ", c);
    b.Blank();
    WriteLoadCaseHead(b, lc);
    b.Labelled("Load Cycle Number: ", ReportInteger(lc.LoadCycleNumber, "(I4)"));
    b.Blank();

    b.TableHeading(b.Si() ? heads({"Elem", "Node", "Depth (m)", "Disp (m)", "Rot (rad)",
                                   "BM (kN.m)", "SF (kN)"})
                          : heads({"Elem", "Node", "Depth (ft)", "Disp (f)", "Rot (rad)",
                                   "BM kip.ft", "SF (kip)"}));
    // Each element writes a row for both its end nodes, so inner nodes appear twice: two elements
    // give the nodes 1, 2, 2, 3. With no elements only the heading is written.
    for (int e = 1; e <= elements; ++e) {
      for (int node : {e, e + 1}) {
        const int i = node - 1;
        b.TableRow({IntCell(e, "(I5)", 5), IntCell(node, "(I5)", 5),
                    cell(b.D(s.NodeDepths(i), kFoot)), cell(b.D(r.Deflection(c)(i), kFoot)),
                    cell(r.Rotation(c)(i)), cell(b.D(r.BendingMoment(c)(i), kKipFoot)),
                    cell(b.D(r.ShearForce(c)(i), kKip))});
      }
    }
    b.Blank();

    // Ks is a stiffness per length of pile; both rows of an element show
    // that element's EI.
    b.TableHeading(b.Si() ? heads({"Elem", "Node", "Depth (m)", "SR (kN/m)", "Pu (kN/m)",
                                   "Ks kN/m/m", "EI (kNm^2)"})
                          : heads({"Elem", "Node", "Depth (ft)", "SR kip/ft", "Pu kip/ft",
                                   "Ks kip/f/f", "EI kip.f^2"}));
    for (int e = 1; e <= elements; ++e) {
      for (int node : {e, e + 1}) {
        // The node tables take this index from 0. EI is held per element and is read with e - 1
        // instead, so the two must not be swapped.
        const int i = node - 1;
        b.TableRow({IntCell(e, "(I5)", 5), IntCell(node, "(I5)", 5),
                    cell(b.D(s.NodeDepths(i), kFoot)), cell(b.D(r.SoilReaction(c)(i), kKipPerFoot)),
                    cell(b.D(r.UltimateResistance(c)(i), kKipPerFoot)),
                    cell(b.D(r.SpringStiffness(c)(i), kKipPerSquareFoot)),
                    cell(b.D(r.BendingStiffness(c)(e - 1), kKipSquareFoot))});
      }
    }
    b.Blank();

    const auto range = [&](const CaseNodeTable& table) {
      // Starts from node index 0 and runs up to and including elements, which covers all elements
      // + 1 nodes. With no elements it reads index 0 alone, so minimum and maximum are equal.
      double lo = table(c)(0);
      double hi = lo;
      for (int i = 1; i <= elements; ++i) {
        lo = std::min(lo, table(c)(i));
        hi = std::max(hi, table(c)(i));
      }
      return std::array<double, 2>{lo, hi};
    };
    // The extremes are signed, not magnitudes: deflections between -0.002 and 0.010 m give
    // -0.00200 as minimum and 0.01000 as maximum, even though both may matter as displacements.
    const auto ux = range(r.Deflection);
    const auto bm = range(r.BendingMoment);
    const auto sf = range(r.ShearForce);
    b.Underlined("Result Summary:");
    b.Blank();
    b.Labelled(b.U("Minimum Deflection, Disp (m): ", "Minimum Deflection, Disp (ft): "),
               Value(b.D(ux[0], kFoot), "(F15.5)"));
    b.Labelled(b.U("Maximum Deflection, Disp (m): ", "Maximum Deflection, Disp (ft): "),
               Value(b.D(ux[1], kFoot), "(F15.5)"));
    b.Blank();
    b.Labelled(b.U("Minimum Bending Moment, BM (kN.m): ", "Minimum Bending Moment, BM (kip.ft): "),
               Value(b.D(bm[0], kKipFoot), "(F15.5)"));
    b.Labelled(b.U("Maximum Bending Moment, BM (kN.m): ", "Maximum Bending Moment, BM (kip.ft): "),
               Value(b.D(bm[1], kKipFoot), "(F15.5)"));
    b.Blank();
    b.Labelled(b.U("Minimum Shear Force, SF (kN): ", "Minimum Shear Force, SF (kip): "),
               Value(b.D(sf[0], kKip), "(F15.5)"));
    b.Labelled(b.U("Maximum Shear Force, SF (kN): ", "Maximum Shear Force, SF (kip): "),
               Value(b.D(sf[1], kKip), "(F15.5)"));
    b.Blank();
  }
}

}  // namespace

std::string EditorReportModelName(int pyModelId) {
  // Ids in this range use the report's own wording; other ids, including zero and negative ones,
  // are passed on to ReportPyModelName.
  if (pyModelId >= 1 && pyModelId <= 22) {
    return kModelNames[static_cast<std::size_t>(pyModelId - 1)];
  }
  return ReportPyModelName(pyModelId);
}

std::vector<EditorReportLine> BuildEditorReport(const ModelStore& store) {
  // The writers loop up to these counts, so the clamps hold the loops to the store's limits. A
  // negative count becomes 0 and leaves its tables with headings only.
  const int elements = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  // The solver's own view of the model gives the node depths and the layer
  // parameters the run used; it needs at least one element.
  std::unique_ptr<SolverModelData> data;
  // Without elements data stays null, and WritePyParameters and WriteRestraints test for that and
  // read the store instead.
  if (elements >= 1) {
    data = std::make_unique<SolverModelData>();
    BuildSolverModelData(store, elements, layers,
                         std::clamp(store.LoadCases.Count, 0, kMaxLoadCases), *data);
  }
  // Unit system 1 is SI; any other value gives the English report.
  EditorReportBuilder b(store.Options.UnitSystem == 1);
  WriteTitleBlock(b, store);
  // The section numbers are fixed texts inside the writers, so moving a call would put the
  // headings out of sequence.
  WriteSoilLayers(b, store, layers);
  WritePyParameters(b, store, data.get(), layers);
  WriteLayerTables(b, store, layers);
  WritePileSections(b, store);
  WriteRestraints(b, store, data.get(), elements);
  WriteAnalysisOptions(b, store);
  WriteAnalysisResults(b, store, elements);
  return b.Take();
}

}  // namespace quelmar
