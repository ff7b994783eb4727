/*
 * Composes the model's input data as one fixed-column text listing. A single File passes through
 * the banner, title and options, pile, soil and loading writers, and each appends finished records
 * to its text, so the order of calls is the order of sections. Records are assembled in a Line by
 * 1-based column and get their CR LF when put into the File. Values are printed as stored under
 * metric headings, whichever unit system is selected. Nothing is written to disk here: the text
 * and the matching path are returned separately.
 */
#include "reports/summaries/core/listing_file.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "kit/base/edit_descriptor.h"
#include "reports/summaries/core/editor_listing.h"

namespace quelmar {

namespace {

// One record; columns are 1-based.
class Line {
 public:
  // Grows the record with blanks only as far as needed, then overwrites exactly the length of the
  // text. At(5, "ab") on an empty line gives four blanks and "ab". Later calls win where fields
  // overlap, so call order matters, and the column must be at least 1 because it is converted to
  // an unsigned offset.
  Line& At(int column, std::string_view text) {
    const std::size_t from = static_cast<std::size_t>(column - 1);
    if (text_.size() < from + text.size()) text_.resize(from + text.size(), ' ');
    text_.replace(from, text.size(), text);
    return *this;
  }
  Line& Real(int column, double x, std::string_view fmt) {
    return At(column, FormatRealField(x, fmt));
  }
  Line& Int(int column, long long i, std::string_view fmt) {
    return At(column, FormatIntegerField(i, fmt));
  }
  // Only lengthens; a record already longer than this keeps its full text.
  Line& PadTo(int length) {
    if (static_cast<int>(text_.size()) < length)
      text_.resize(static_cast<std::size_t>(length), ' ');
    return *this;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class File {
 public:
  // The line end is added here, so a Line should not carry its own closing break.
  void Put(const Line& l) { text_ += l.Text() + "\r\n"; }
  void Empty(int n = 1) {
    for (int i = 0; i < n; ++i) text_ += "\r\n";
  }
  // The label so placed that its closing "=" stands in column 66.
  static Line Label(std::string_view label) {
    // "Title =" has 7 characters, so it starts in column 60 and ends in 66. A label may have at
    // most 66 characters, otherwise the start column drops below 1.
    Line l;
    l.At(1, " ").At(67 - static_cast<int>(label.size()), label);
    return l;
  }
  void Number(std::string_view label, double x, std::string_view fmt) {
    Put(Label(label).Real(69, x, fmt));
  }
  void Integer(std::string_view label, long long i, std::string_view fmt) {
    Put(Label(label).Int(69, i, fmt));
  }
  // Text values start in column 70, numeric fields in 69. The padding counts the whole record from
  // column 1, and the default of 0 adds none.
  void Text(std::string_view label, std::string_view value, int padTo = 0) {
    Put(Label(label).At(70, value).PadTo(padTo));
  }
  // The count of closing signs is not derived from the heading. For "Program Title" the record is
  // 1 + 57 + 1 + 13 + 1 + 64 = 137 characters, the width of the banner rule, so a reworded heading
  // needs a new count to keep its length.
  void Heading(std::string_view heading, int equals) {
    Put(Line().At(1, " " + std::string(57, '=') + " " + std::string(heading) + " " +
                         std::string(static_cast<std::size_t>(equals), '=')));
    Empty();
  }
  const std::string& Result() const { return text_; }

 private:
  std::string text_;
};

// Line breaks inside a field written as CR LF.
std::string WithCrLf(std::string_view field) {
  // A lone CR, a lone LF and a CR LF pair each become one CR LF, so mixed input ends up uniform.
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      // Steps over the LF of a pair, which would otherwise produce a second, empty line.
      if (c == '\r' && i + 1 < field.size() && field[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// A negative count becomes 0, so loops starting at 1 do not run, and a count that is too large
// stops at the capacity of the table.
int Clamp(int n, int hi) { return std::clamp(n, 0, hi); }

// Five characters wide, like both results of YesNo, so each of these cells overwrites the same
// number of columns.
const std::string kDash = "-    ";
std::string YesNo(bool yes) { return yes ? "Yes  " : "No   "; }

void Banner(File& f) {
  f.Put(Line().At(1, " " + std::string(136, '=')));
  f.Put(Line()
            .At(38, "Quelmar - Finite Element Analysis of Single Piles Under Lateral Loading")
            .PadTo(117));
  f.Put(Line().At(60, "Version 2.08.10").PadTo(114));
  f.Put(Line().At(1, " " + std::string(136, '=')));
}

void TitleAndOptions(File& f, const ModelStore& s) {
  const ProjectTitleBlock& t = s.TitleBlock;
  f.Heading("Program Title", 64);
  f.Text("Title =", t.Title.View());
  f.Text("Job Number =", t.JobNumber.View());
  f.Text("Engineer =", t.DesignEngineer.View());
  f.Text("Client =", t.Client.View());
  f.Text("Date =", t.Date.View());
  // Only the first line of a multi-line description stands in column 70; the following lines begin
  // in column 1.
  f.Text("Description =", WithCrLf(t.Description.View()));
  f.Empty();
  const AnalysisOptions& o = s.Options;
  f.Heading("Program Option", 63);
  f.Integer("Maximum number of load steps =", o.MaxLoadSteps, "(I5)");
  f.Integer("Maximum number of iterations for each step =", o.MaxIterationsPerStep, "(I5)");
  f.Number("Maximum displacement at the pile head (m)  =", o.MaxDeflection, "(F5.2)");
  f.Number("Convergence Tolerance =", o.ConvergenceTolerance, "(ES11.4)");
  f.Number("Initial load step =", o.InitialLoadStep, "(F5.2)");
  f.Integer("Number of Pile Elements =", o.PileElementCount, "(I3)");
  // Reports the selected system only. It converts nothing, and any code other than kUnitsSI reads
  // as English.
  f.Text("Engineering Units =", o.UnitSystem == kUnitsSI ? "SI Units" : "English Units");
  f.Empty();
}

// Gathers from several places: the section shape from NewSection, segment lengths and head
// condition from the legacy data, plastic moments from Sections, and length, levels and angles
// from the store and its site data.
void Pile(File& f, const ModelStore& s) {
  const NewPileSectionDefaults& p = s.NewSection;
  const LegacyModelData& legacy = s.Legacy;
  f.Heading("Pile Information", 61);
  f.Text("Pile Type =", s.PileType == 1 ? "Driven Pile" : "Bored Pile / Drilled Shaft", 120);
  // What Dimensions(k) means depends on Kind: index 2 is a height for kinds 2 and 4 but the
  // internal diameter for kind 5.
  auto dim = [&](const char* label, int k) { f.Number(label, p.Dimensions(k), "(F5.2)"); };
  // Prints the word in place of figures for the derived properties; only kind 6 prints stored
  // numbers for them.
  auto defaults = [&] {
    f.Text("Pile Perimeter (m) =", "Default");
    f.Text("Section Area (m^2) =", "Default");
    f.Text("Moment of Inertia (m^4) =", "Default");
  };
  auto type = [&](const char* text) { f.Text("Section Type =", text, 120); };
  switch (p.Kind) {
    case 1:
    case 3:
      type(p.Kind == 1 ? "Circular Section" : "Octangonal Section");
      dim("Section Diameter (m) =", 1);
      defaults();
      break;
    case 2:
      type("Rectangular Section");
      dim("Section Width (m) =", 1);
      dim("Section Height (m) =", 2);
      defaults();
      break;
    case 4:
      type("Steel H Section");
      dim("Section Width (m) =", 1);
      dim("Section Height (m) =", 2);
      dim("Web Thickness (m) =", 3);
      dim("Flange Thickness (m) =", 4);
      defaults();
      break;
    case 5:
      type("Steel Pipe Section");
      dim("External Diameter (m) =", 1);
      dim("Internal Diameter (m) =", 2);
      defaults();
      break;
    case 6:
      type("User Defined Section");
      dim("Section Diameter (m) =", 1);
      f.Number("Pile Perimeter (m) =", p.Perimeter, "(F5.2)");
      f.Number("Section Area (m^2) =", p.GrossArea, "(F5.2)");
      f.Number("Moment of Inertia (m^4) =", p.SecondMomentOfArea, "(ES11.4)");
      break;
    default: break;
  }
  // This blank line closes the section block, so the range must match the kinds handled in the
  // switch. An unknown kind prints neither section lines nor the blank.
  if (p.Kind >= 1 && p.Kind <= 6) f.Empty();
  f.Number("Pile Material Stiffness (kPa) =", p.ElasticModulus, "(ES11.4)");
  f.Number("Pile Length (m) =", s.PileLength, "(F5.1)");
  f.Number("Surface Angle (deg) =", s.Site.GroundSlope, "(F5.1)");
  f.Number("Pile Batter (deg) =", s.Site.PileBatter, "(F5.1)");
  f.Number("Pile Top Level (m)  =", s.Site.PileTopLevel, "(F5.1)");
  f.Empty();

  const bool plastic = legacy.PlasticPileSectionFlag == 1;
  f.Text("Plastic Pile Section =", plastic ? "Yes" : "No");
  f.Empty();
  if (plastic) {
    f.Put(Line().At(32, "Pile Segment").At(54, "Pile Segment").At(80, "Pile Segment").PadTo(102));
    f.Put(Line().At(34, "Number").At(56, "Length (m)").At(80, "Plastic Moment (kN.m)").PadTo(102));
  } else {
    f.Put(Line().At(32, "Pile Segment").At(54, "Pile Segment").At(78, "Pile Segment").PadTo(100));
    f.Put(
        Line().At(32, "Number").At(54, "Length (m)").At(78, "Bending Stiffness (kPa)").PadTo(100));
  }
  f.Put(Line()
            .At(32, std::string(12, '-'))
            .At(54, std::string(12, '-'))
            .At(78, std::string(23, '-'))
            .PadTo(100));
  const int segments = Clamp(legacy.BendingStiffnessSegmentCount, kMaxSections);
  for (int i = 1; i <= segments; ++i)
    f.Put(Line()
              .At(1, " ")
              .Int(36, i, "(I2)")
              .Real(57, legacy.BendingStiffnessSegmentLength(i), "(F6.1)")
              .Real(83, s.Sections(i).PlasticMoment, "(ES11.4)"));
  f.Empty(2);

  // Stays null for an unknown condition code, which then drops the whole block, including its
  // blank line. Only code 2 adds the spring stiffness.
  const char* head = nullptr;
  switch (legacy.CurrentPileHeadCondition) {
    case 0: head = "Free Pile Head"; break;
    case 1: head = "Rigid Pile Head"; break;
    case 2: head = "Partially Restrained"; break;
    case 3: head = "Specified Deflection with Applied Bending Moment"; break;
    case 4: head = "Specified Deflection and Rotation"; break;
    default: break;
  }
  if (head != nullptr) {
    f.Text("Pile Head Boundary Condition =", head);
    if (legacy.CurrentPileHeadCondition == 2)
      f.Number("Rotational Spring (kN.m/rad) =", legacy.CurrentRotationalSpring, "(ES11.4)");
    f.Empty();
  }
}

// A model row's cell: its number field, or the dash cell.
struct Cell {
  int slot = -1;  // -1: the dash cell
  const char* fmt = "(F5.1)";
  int column = 0;
  int dashColumn = 0;
};

// Each slot is a zero-based index into the material set's Parameters, and the fields stand in the
// order of the printed columns from left to right. Slot order can differ from column order: "Weak
// Rock - Reese" takes its j cell from slot 4 and its k cell from slot 3.
struct ModelRow {
  const char* name;
  int s, p, u, r, e, j, k, d, m;  // slots, -1 for a dash
};

// The switch refers to rows by position, so a row inserted in the middle of the table shifts the
// indices after it. Code 51 covers three rows and needs the model id to tell them apart. The
// pointer refers to static data and stays valid; an unknown code gives null.
const ModelRow* RowOf(int code, int id) {
  static const ModelRow kRows[] = {
      {"Null Material - Air", -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {"Null Material - Water", -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {"API Soft Clay", 1, -1, -1, 6, 2, 3, -1, -1, -1},
      {"Soft Clay - Matlock", 1, -1, -1, 6, 2, 3, -1, -1, -1},
      {"Stiff Clay without Water - Reese", 1, -1, -1, 6, 2, 3, -1, -1, -1},
      {"Stiff Clay with Initial Modulus", 1, -1, -1, 6, 2, 3, 4, -1, -1},
      {"Stiff Clay with Water - Reese", 1, -1, -1, 6, 2, -1, 4, -1, -1},
      {"API Sand", -1, 1, -1, 6, -1, -1, 4, -1, -1},
      {"Sand - Reese", -1, 1, -1, 6, -1, -1, 4, -1, -1},
      {"Sand - Liquefied", -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {"Weak Rock - Reese", -1, -1, 1, 6, 2, 4, 3, -1, -1},
      {"Strong Rock", -1, -1, 1, 6, -1, -1, -1, -1, -1},
      {"Massive Rock", -1, -1, 1, 6, 2, 4, 3, 7, -1},
      {"Weak Rock - Fragio et al", -1, -1, 1, -1, -1, -1, 3, 7, -1},
      {"Elastic-Plastic (Cohesive Soils)", 1, -1, -1, 6, -1, -1, 3, 7, 4},
      {"Elastic-Plastic (Granular Soils)", -1, 1, -1, -1, -1, -1, 3, 7, 4},
      {"Elastic-Plastic (Rocks)", -1, -1, 1, 6, -1, -1, 3, 7, 4},
      {"Elastic Soils or Rocks", -1, -1, -1, -1, -1, -1, 3, 7, -1},
  };
  switch (code) {
    case 11: return &kRows[0];
    case 12: return &kRows[1];
    case 21: return &kRows[2];
    case 22: return &kRows[3];
    case 23: return &kRows[4];
    case 24: return &kRows[5];
    case 25: return &kRows[6];
    case 31: return &kRows[7];
    case 32: return &kRows[8];
    case 33: return &kRows[9];
    case 41: return &kRows[10];
    case 42: return &kRows[11];
    case 43: return &kRows[12];
    case 44: return &kRows[13];
    // The elastic-plastic kind follows from the model itself.
    case 51: return id == 7 ? &kRows[14] : (id == 11 ? &kRows[15] : &kRows[16]);
    case 52: return &kRows[17];
    default: return nullptr;
  }
}

// Writes two tables over the same layers. The first lists each layer, with dashes where no
// material set applies; the second leaves out layers without a set or a known model, so its layer
// numbers may have gaps.
void Soil(File& f, const ModelStore& s) {
  f.Heading("Soil Layer Information", 55);
  f.Put(Line().At(2, "Basic Soil Properties:"));
  f.Empty();
  f.Put(Line()
            .At(2, "Soil")
            .At(11, "Soil Layer")
            .At(47, "Soil Layer")
            .At(63, "Under Water")
            .At(80, "Soil Unit")
            .PadTo(91));
  f.Put(Line()
            .At(2, "Layer")
            .At(11, "Name")
            .At(47, "Thickness")
            .At(63, "Table")
            .At(80, "Weight")
            .PadTo(91));
  f.Put(Line().At(2, "Number").At(50, "(m)").At(80, "(kN/m^3)").PadTo(91));
  f.Put(Line()
            .At(2, std::string(6, '-'))
            .At(11, std::string(10, '-'))
            .At(47, std::string(11, '-'))
            .At(63, std::string(11, '-'))
            .At(80, std::string(9, '-'))
            .PadTo(91));
  const int layers = Clamp(s.Layers.Count, kMaxLayers);
  const int sets = Clamp(s.MaterialSets.Count, kMaxMaterialSets);
  // Layers refer to sets by 1-based index. An index outside 1 to the clamped count gives null,
  // which both tables test before reading any parameter.
  auto setOf = [&](int i) -> const PyMaterialSet* {
    const int k = s.Layers(i).MaterialSet;
    return k >= 1 && k <= sets ? &s.MaterialSets(k) : nullptr;
  };
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = s.Layers(i);
    const PyMaterialSet* set = setOf(i);
    Line l;
    l.At(1, " ").Int(3, i, "(I2)");
    if (set != nullptr) {
      const std::string_view name = set->Name.View();
      // Moves leading blanks to the end, so "  Clay" becomes "Clay  " with its length unchanged.
      // For an empty or all-blank name the search finds nothing, and the minimum turns that result
      // into the name's length, which keeps substr in range.
      const std::size_t lead = std::min(name.find_first_not_of(' '), name.size());
      const std::string moved = std::string(name.substr(lead)) + std::string(lead, ' ');
      // At most 37 characters fill columns 11 to 47, which ends the name before the thickness
      // field at column 49.
      l.At(11, moved.substr(0, 37));
    } else {
      l.At(11, kDash);
    }
    l.Real(49, layer.Thickness, "(F5.1)").At(67, YesNo(layer.BelowWaterTable != 0));
    // Slot 0 of the parameters is the unit weight; the model rows of the second table use slots
    // from 1 upwards.
    if (set != nullptr)
      l.Real(82, set->Parameters[0], "(F4.1)");
    else
      l.At(82, kDash);
    f.Put(l);
  }
  f.Empty(2);

  f.Put(Line().At(2, "Additional Soil Properties for Lateral Pile Response:"));
  f.Empty();
  f.Put(Line()
            .At(55, "Su")
            .At(63, "Phi")
            .At(71, "UCS")
            .At(78, "dSu/dy")
            .At(90, "Eps50")
            .At(101, "J")
            .At(109, "Ki or Kh")
            .At(121, "dKh/dy")
            .PadTo(140));
  f.Put(Line()
            .At(2, "Soil")
            .At(10, "Soil Model")
            .At(54, "(kPa)")
            .At(62, "(Deg)")
            .At(70, "(MPa)")
            .At(78, "(kPa/m)")
            .At(110, "(kPa/m)")
            .At(120, "(kPa/m/m)")
            .At(131, "Poisson's")
            .PadTo(140));
  f.Put(Line()
            .At(2, "Layer")
            .At(80, "or")
            .At(91, "or")
            .At(101, "or")
            .At(112, "or")
            .At(123, "or")
            .At(131, "Ratio, Mu")
            .PadTo(140));
  f.Put(Line().At(2, "Number").At(90, "Epsrm").At(101, "RQD").PadTo(140));
  f.Put(Line()
            .At(78, "dUCS/dy")
            .At(91, "or")
            .At(101, "or")
            .At(112, "Es")
            .At(121, "dEs/dy")
            .PadTo(140));
  f.Put(Line()
            .At(78, "(MPa/m)")
            .At(91, "Mi")
            .At(101, "GSI")
            .At(111, "(kPa)")
            .At(121, "(kPa/m)")
            .PadTo(140));
  {
    Line rule;
    // Pairs of run length and start column, the reverse of the order At takes: {41, 10} rules
    // columns 10 to 50.
    const int runs[][2] = {{6, 2},  {41, 10}, {5, 54},  {5, 62},  {5, 70}, {8, 78},
                           {8, 89}, {6, 100}, {8, 109}, {8, 120}, {9, 131}};
    for (const auto& r : runs) rule.At(r[1], std::string(static_cast<std::size_t>(r[0]), '-'));
    f.Put(rule.PadTo(140));
  }
  for (int i = 1; i <= layers; ++i) {
    const PyMaterialSet* set = setOf(i);
    if (set == nullptr) continue;
    const PyMaterialParameters& p = set->Parameters;
    const int id = PyModelIdOf(p);
    const int code = ListingModelCode(id);
    const ModelRow* row = RowOf(code, id);
    if (row == nullptr) continue;
    std::string name(row->name);
    // The padded name covers columns 10 to 59 and so reaches under the first cell at column 54. It
    // must be placed before the cells, which then overwrite only its trailing blanks.
    name.resize(50, ' ');
    Line l;
    l.At(1, " ").Int(3, i, "(I2)").At(10, name);
    // A number and a dash have separate start columns, so the dash can stand near the middle of a
    // wide field. The slot is checked only for being negative; it must lie within the parameter
    // array.
    auto cell = [&](int slot, const char* fmt, int column, int dash) {
      if (slot < 0)
        l.At(dash, kDash);
      else
        l.Real(column, p[static_cast<std::size_t>(slot)], fmt);
    };
    cell(row->s, "(F5.1)", 54, 56);
    cell(row->p, "(F5.1)", 62, 64);
    cell(row->u, "(F5.1)", 70, 72);
    cell(row->r, "(F5.1)", 77, 81);
    // Eps50, Epsrm and Mi share this column. A strain factor such as 0.005 would show as 0.0 with
    // one decimal, so exponent form is used except for code 43.
    if (code == 43)
      cell(row->e, "(F5.1)", 90, 92);
    else
      cell(row->e, "(ES9.2)", 88, 92);
    // J, RQD and GSI share this column. The start moves with the field width, 100 for five
    // characters and 99 for six, so all three formats end in column 104.
    if (code == 41)
      cell(row->j, "(F5.2)", 100, 103);
    else if (code == 43)
      cell(row->j, "(F5.1)", 100, 103);
    else
      cell(row->j, "(F6.2)", 99, 103);
    cell(row->k, "(ES9.2)", 108, 113);
    cell(row->d, "(F6.1)", 120, 124);
    cell(row->m, "(F5.2)", 132, 135);
    f.Put(l);
  }
  // One blank, 138 dashes and one blank make 140 characters, the width to which the table's
  // headings are padded.
  f.Put(Line().At(1, " " + std::string(138, '-') + " "));
  const char* notes[][2] = {
      {"Su", "Undrained shear strength of cohesive soils"},
      {"Phi", "Effective friction angle of granular soils"},
      {"UCS", "Unconfined compressive strength of rock"},
      {"dSu/dy", "Undrained shear strength increase rate with depth"},
      {"dUCS/dy", "Unconfined compressive strength increase rate with depth"},
      {"Eps50", "Strain factor of cohesive soils"},
      {"Eprm", "Strain factor of rock"},
      {"Mi", "Empirical Parameter for Rock"},
      {"J", "Dimensionless empirical constant"},
      {"RQD", "RQD of rock"},
      {"GSI", "GSI of rock"},
      {"Ki", "Initial soil modulus"},
      {"Kh", "Horizontal coefficient of subgrade reaction"},
      {"Es", "Young's modulus of soils or rock mass"},
      {"dKh/dy", "Increase rate of horizontal coefficient of subgrade reaction with depth"},
      {"dEs/dy", "Increase rate of Young's modulus with depth"},
      {"mu", "Poisson's ratio"},
  };
  bool first = true;
  for (const auto& n : notes) {
    Line l;
    // Only the first record carries the word; on the others At fills the columns before 9 with
    // blanks, so the symbols stay aligned.
    if (first) l.At(2, "Notes:");
    first = false;
    f.Put(l.At(9, n[0]).At(18, "-").At(22, n[1]).PadTo(101));
  }
  f.Empty(2);
}

void Loading(File& f, const ModelStore& s) {
  const LegacyModelData& legacy = s.Legacy;
  f.Heading("Loading Information", 55);
  // Only type 1 is static. Any other value is listed as cyclic together with its cycle count.
  if (s.ModelLoadType == 1) {
    f.Text("Load Type =", "Static");
  } else {
    f.Text("Load Type =", "Cyclic");
    f.Integer("Number of Cyclic Loads =", s.ModelLoadCycleCount, "(I5)");
  }
  f.Empty();
  f.Number("Axial load at the pile head (kN) =", s.NewLoadCase.AxialLoad, "(F10.2)");
  f.Number("Horizontal load at the pile head (kN) =", s.NewLoadCase.ShearForce, "(F10.2)");
  f.Number("Bending moment at the pile head (kN.m) =", s.NewLoadCase.Moment, "(F10.2)");
  f.Empty();
  // Option 1 means no distributed loads. Any other value prints the table, with headings and
  // closing rule even when there are no rows.
  if (legacy.DistributedLoadOption == 1) {
    f.Text("Distributed loads along the pile shaft =", "No");
  } else {
    f.Put(Line()
              .At(7, "Distributed")
              .At(23, "Node Number")
              .At(45, "Node Depth")
              .At(63, "Distributed")
              .At(79, "Distributed")
              .At(97, "Distributed")
              .PadTo(111));
    f.Put(Line()
              .At(7, "Load Number")
              .At(23, "with Distributed")
              .At(45, "below Pile")
              .At(63, "Horizontal")
              .At(79, "Bending")
              .At(97, "Displacement")
              .PadTo(111));
    f.Put(Line()
              .At(23, "Loads")
              .At(45, "Head (m)")
              .At(63, "Load (kN)")
              .At(79, "Moment (kN.m)")
              .At(97, "Load (mm)")
              .PadTo(111));
    f.Put(Line()
              .At(7, std::string(11, '-'))
              .At(23, std::string(17, '-'))
              .At(45, std::string(10, '-'))
              .At(63, std::string(11, '-'))
              .At(79, std::string(13, '-'))
              .At(97, std::string(11, '-'))
              .PadTo(111));
    const int rows = Clamp(legacy.DistributedLoadRowCount, kMaxNodeLoadRows);
    for (int i = 1; i <= rows; ++i) {
      // The row number only selects a node; the loads are indexed by that node. If row 2 names
      // node 5, the depth comes from NodeDepths(4), which counts from 0, and the load from
      // DistributedLateralLoad(5). A node outside the valid range leaves a record with just the
      // two numbers.
      const int n = legacy.DistributedLoadNode(i);
      Line l;
      l.At(1, " ").Int(10, i, "(I3)").Int(29, n, "(I3)");
      // The row's own node, its depth from the mesh (node 1 the pile head).
      if (n >= 1 && n <= kMaxNodes) {
        l.Real(47, s.NodeDepths(n - 1), "(F5.1)")
            .Real(63, legacy.DistributedLateralLoad(n), "(F8.1)")
            .Real(78, legacy.DistributedMoment(n), "(F8.1)")
            .Real(97, legacy.DistributedDisplacement(n), "(F8.1)");
      }
      f.Put(l);
    }
    f.Put(Line().At(1, "      " + std::string(100, '-') + " "));
  }
  f.Empty(2);
  // As with distributed loads, 1 means no; any other value lists one multiplier per layer.
  if (s.Site.GroupEffectOption == 1) {
    f.Text("Pile Group Effect =", "No");
    f.Empty();
  } else {
    f.Text("Pile Group Effect =", "Yes");
    f.Empty();
    f.Put(Line().At(48, "Layer").At(62, "P-Muliplier").PadTo(78));
    f.Put(Line().At(48, "Number").PadTo(78));
    f.Put(Line().At(48, std::string(6, '-')).At(62, std::string(11, '-')).PadTo(78));
    const int layers = Clamp(s.Layers.Count, kMaxLayers);
    for (int i = 1; i <= layers; ++i)
      f.Put(Line().At(1, " ").Int(48, i, "(I2)").Real(63, s.Layers(i).PMultiplier, "(F6.2)"));
  }
}

}  // namespace

std::string InputListingFileText(const ModelStore& store) {
  File f;
  Banner(f);
  TitleAndOptions(f, store);
  Pile(f, store);
  Soil(f, store);
  Loading(f, store);
  // Result gives a reference into the local File, and the return by value copies the text before
  // that object is destroyed.
  return f.Result();
}

std::string InputListingFilePath(const std::string& projectPath) {
  // Without this test an unnamed project would yield the bare name ".TXT".
  if (projectPath.empty()) return {};
  std::filesystem::path p(projectPath);
  // Replaces only the last extension, so "site.v2.dat" becomes "site.v2.TXT"; a name without an
  // extension gets one appended. The directory is kept, which puts the listing beside the project.
  p.replace_extension(".TXT");
  return p.string();
}

}  // namespace quelmar
