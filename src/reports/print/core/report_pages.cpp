/*
 * Lays out the printed report's title page, title boxes, soil-layer pages and pile-section pages
 * as lists of placed texts, without drawing anything. Stored values are multiplied by the unit
 * table's factors, formatted, joined with their labels by AssembleReportLine and given a position,
 * a style and a right end. For a soil layer, the p-y model id selects the lines from a table,
 * except for the cone models, whose lines depend on the selected sounding. Layer and section
 * numbers are 1-based, and stored counts are clamped to the table sizes before they are used as
 * bounds.
 */
#include "reports/print/core/report_pages.h"

#include <algorithm>

#include "kit/base/cp1252.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "reports/core/report_sections.h"
#include "views/core/ground_profile_layout.h"
#include "views/core/ground_profile_texts.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

constexpr std::size_t kLineLength = 256;

// The right ends of the texts of the title page and of a layer page: as far
// from the page's right edge as they start from its left.
constexpr double kTitlePageRight = 0.975;
constexpr double kLayerPageRight = 0.95;
// A path too long keeps its label and its end, the file name.
constexpr int kAfterFileLabel = 5;  // "File:"

std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

// The cut comes before the trim, so a cut that lands on a blank leaves no blank at the end; the
// line may then be shorter than 256.
std::string Cut(std::string line) {
  if (line.size() > kLineLength) line.resize(kLineLength);
  return Trimmed(line);
}

// A value that its line's format would write as a zero is written in
// exponent form: no value that is not zero reads as one.
std::string Number(double x, const char* fmt) { return WrittenNumberOrSmall(x, fmt, "(ES15.3)"); }

// Unit labels are stored as UTF-8 while page texts hold one byte per character: "kN/m³" shrinks
// from six bytes to five. Without the conversion the superscript would print as two characters.
std::string Label(const UnitLabel& label) { return Utf8ToCp1252(TrimBlanks(label.View())); }

// The line kinds of the soil-layer page, each value named by the unit its
// soil material dialog row shows: S stress, R stress per depth (the rates
// of strength and modulus, the subgrade moduli), G unit weight per depth,
// N as stored.
enum class Kind { N, S, R, G };

// One printed line: `slot` is the index into the set's parameter array, and `kind` picks both the
// unit label and the conversion factor, so a wrong kind prints a wrong number and not just a wrong
// unit.
struct ParameterLine {
  const char* label;
  Kind kind;
  int slot;
  const char* fmt = "(F15.2)";
};

// Indexes into the parameter array. Slot 0 is the total unit weight, which SoilLayerPageOf writes
// for every model, so it has no name here.
constexpr int P1 = 1, P2 = 2, P3 = 3, P4 = 4, R1 = 6, R2 = 7;

// Labels that take a unit end in a blank, since AssembleReportLine trims the unit and puts nothing
// between the two.
constexpr const char* kSu = "- Undrained shear strength at the layer top ";
constexpr const char* kSuRate = "- Increment rate of undrained shear strength from the layer top ";
constexpr const char* kPhi = "- Effective friction angle (deg): ";
constexpr const char* kYoung = "- Young's Modulus at the layer top ";
constexpr const char* kYoungRate = "- Increment rate of Young's Modulus from the layer top ";
constexpr const char* kUcs = "- Unconfined Compressive Strength ";
constexpr const char* kUcsRate = "- Increment rate of UCS from the layer top ";
constexpr const char* kRockModulus = "- Rock Modulus at the layer top ";
constexpr const char* kRockModulusRate = "- Increment rate of Rock Modulus from the layer top ";
constexpr const char* kResidual = "- Residual strength at the layer top ";
constexpr const char* kResidualRate = "- Increment rate of residual strength from the layer top ";
constexpr const char* kKc = "- Subgrade Reaction Coefficient, kc ";
constexpr const char* kKcRate = "- kc - Rate of Change ";
// Strain factors and the small empirical constants with four decimals, as
// their dialog rows show them: two would print a strain factor of 0.005 as
// 0.01 and one of 0.002 as 0.00.
constexpr const char* kStrain = "(F15.4)";
constexpr const char* kConstant = "(F15.4)";

// The order of the entries is the order on the page. An id without a case gives no lines, so its
// page ends after the unit weight; the cone models of UsesCone rely on this, as their lines are
// written separately.
std::vector<ParameterLine> LinesOf(int id) {
  switch (id) {
    case 2:
    case 3:
    case 4:
    case 23:
      return {{"- Undrained shear strength at the layer top (", Kind::S, P1},
              {kSuRate, Kind::R, R1},
              {"- Strain factor: ", Kind::N, P2, kStrain},
              {"- J factor: ", Kind::N, P3}};
    case 5:
      return {{kSu, Kind::S, P1},
              {kSuRate, Kind::R, R1},
              {"- Strain factor: ", Kind::N, P2, kStrain},
              {"- J factor: ", Kind::N, P3},
              {"- Modulus of subgrade reaction ", Kind::R, P4}};
    case 6:
      return {{kSu, Kind::S, P1},
              {kSuRate, Kind::R, R1},
              {"- Strain factor: ", Kind::N, P2, kStrain},
              {"- Modulus of subgrade reaction ", Kind::R, P4}};
    case 7:
      return {{kSu, Kind::S, P1},
              {kSuRate, Kind::R, R1},
              {kYoung, Kind::S, P3},
              {kYoungRate, Kind::R, R2},
              {"- Poisson's ratio: ", Kind::N, P4}};
    case 8:
    case 9:
    case 27: return {{kPhi, Kind::N, P1}, {"- Subgrade reaction modulus, k ", Kind::R, P4}};
    case 10: return {{kPhi, Kind::N, P1}};
    case 11:
      return {{kPhi, Kind::N, P1},
              {kYoung, Kind::S, P3},
              {kYoungRate, Kind::R, R2},
              {"- Poisson's ratio: ", Kind::N, P4}};
    // Eight decimals keep a small rock strain factor in plain form: 0.00002 prints as 0.00002000,
    // where four decimals would round it to zero and Number would switch to exponent form.
    case 14:
      return {{kUcs, Kind::S, P1},
              {kUcsRate, Kind::R, R1},
              {"- Rock Strain factor: ", Kind::N, P2, "(F15.8)"},
              {kRockModulus, Kind::S, P3},
              {"- RQD: ", Kind::N, P4},
              {kRockModulusRate, Kind::R, R2}};
    case 15: return {{kUcs, Kind::S, P1}, {kUcsRate, Kind::R, R1}};
    case 16:
      return {{kUcs, Kind::S, P1},      {kUcsRate, Kind::R, R1},
              {"- Mi: ", Kind::N, P2},  {kRockModulus, Kind::S, P3},
              {"- GSI: ", Kind::N, P4}, {kRockModulusRate, Kind::R, R2}};
    case 17:
      return {{kUcs, Kind::S, P1},
              {kUcsRate, Kind::R, R1},
              {kRockModulus, Kind::S, P3},
              {"- Poisson's Ratio: ", Kind::N, P4},
              {kRockModulusRate, Kind::R, R2}};
    case 18:
      return {{kUcs, Kind::S, P1},
              {kUcsRate, Kind::R, R1},
              {kRockModulus, Kind::R, P4},
              {"- Strain Factor, Eps50: ", Kind::N, P3, kStrain},
              {"- Effective Friction Angle (deg): ", Kind::N, P2}};
    case 19:
      return {{kUcs, Kind::S, P1},
              {kUcsRate, Kind::R, R1},
              {kYoung, Kind::S, P3},
              {kYoungRate, Kind::R, R2},
              {"- Poisson's ratio: ", Kind::N, P4}};
    case 20:
      return {{"- Effective cohesion, c' ", Kind::S, P1},
              {kPhi, Kind::N, P2},
              {"- Initial Modulus, Ki ", Kind::R, P3}};
    // The modulus is a stress per depth, so its increment with depth is one power of length
    // further and needs Kind::G. The same pairing of R and G recurs in cases 24, 25, 26 and 31.
    case 21:
      return {{"- Modulus of Subgrade Reaction, Kh ", Kind::R, P3},
              {"- Increment of Modulus of Subgrade Reaction, dKh ", Kind::G, R2}};
    case 24:
      return {
          {kSu, Kind::S, P1}, {kSuRate, Kind::R, R1}, {kKc, Kind::R, P3}, {kKcRate, Kind::G, R2}};
    case 25:
      return {{kPhi, Kind::N, P1},
              {kKc, Kind::R, P3},
              {kKcRate, Kind::G, R2},
              {"- Scaling factor, Alpha: ", Kind::N, P2}};
    case 26:
      return {{kResidual, Kind::S, P1},
              {kResidualRate, Kind::R, R1},
              {"- Subgrade Reaction Coefficient, kL ", Kind::R, P3},
              {"- kL - Rate of Change ", Kind::G, R2},
              {"- Scaling factor, Alpha-L: ", Kind::N, P2, kConstant},
              {"- Degradation factor, Beta-L: ", Kind::N, P4, kConstant}};
    case 28: return {{kPhi, Kind::N, P1}, {"- Empirical Constant, a ", Kind::S, P4}};
    case 31:
      return {{"- Initial Soil Modulus, Esi ", Kind::R, P3},
              {"- Increment of Initial Soil Modulus, dEsi ", Kind::G, R2}};
    case 33:
      return {{kResidual, Kind::S, P1},
              {kResidualRate, Kind::R, R1},
              {"- Strain factor: ", Kind::N, P2, kStrain}};
    default: return {};
  }
}

// Must stay disjoint from the cases of LinesOf: SoilLayerPageOf writes the lines of both, so an id
// in both places would get two sets of lines.
bool UsesCone(int id) { return id == 12 || id == 13 || id == 29 || id == 32; }

}  // namespace

// Only the field is trimmed before joining, so blanks inside `label` and at the start of `rest`
// survive. "Job Number: " with " 12 " gives "Job Number: 12"; with an empty field the final trim
// leaves "Job Number:".
std::string AssembleReportLine(std::string_view label, std::string_view field,
                               std::string_view rest) {
  return Cut(std::string(label) + Trimmed(field) + std::string(rest));
}

double TitleSizeFactor(int sizeMode) {
  switch (sizeMode) {
    case 1: return 2.0;
    case 3: return 1.0;
    default: return 1.5;
  }
}

std::vector<PageText> TitlePageTexts(const ModelStore& s, std::string_view projectPath,
                                     std::string_view programName, std::string_view title,
                                     int sizeMode) {
  const double f = TitleSizeFactor(sizeMode);
  std::vector<PageText> out;
  // The title carries its right end itself because the return below, for other size modes, skips
  // the loop that sets it for the details. In mode 1 its width is 0.0136 * 2 = 0.0272.
  out.push_back({0.025, 0.95, kReportBlue, kTextBold, 0.0136 * f, 0.02267 * f, Cut(Trimmed(title)),
                 kTitlePageRight});
  if (sizeMode < 1 || sizeMode > 3) return out;
  const ProjectTitleBlock& t = s.TitleBlock;
  const double w = 0.01088, h = 0.018136;
  out.push_back({0.025, 0.23, kReportGrey, kTextBold, 0.011968, 0.0199496,
                 AssembleReportLine("Title: ", t.Title.View())});
  out.push_back({0.025, 0.21, kReportGrey, kTextRegular, w, h,
                 AssembleReportLine("Job Number: ", t.JobNumber.View())});
  out.push_back({0.025, 0.19, kReportGrey, kTextRegular, w, h,
                 AssembleReportLine("Designer: ", t.DesignEngineer.View())});
  out.push_back(
      {0.025, 0.17, kReportGrey, kTextRegular, w, h, AssembleReportLine("Date: ", t.Date.View())});
  out.push_back({0.025, 0.15, kReportGrey, kTextRegular, w, h,
                 AssembleReportLine("Client: ", t.Client.View())});
  // The 0.0 only fills the place before the cut position; the loop at the end sets the right end.
  out.push_back({0.025, 0.13, kReportGrey, kTextRegular, w, h,
                 AssembleReportLine("File: ", projectPath), 0.0, kAfterFileLabel});
  out.push_back({0.025, 0.10, kReportBlue, kTextBold, 0.00884, 0.0147355,
                 AssembleReportLine("", programName)});
  // This `t` is a page text and hides the title block of the same name.
  for (PageText& t : out) t.Right = kTitlePageRight;
  return out;
}

// The positions belong to the frame that DrawReportPageTitleBox draws: lines at x 0.2 and 0.85 and
// at y 0.05 and 0.1. Move a line there and the starts and right ends here must move with it. The
// path has a cut position of 0, so a long one loses its beginning and keeps the file name.
std::vector<PageText> TitleBoxTexts(const ModelStore& s, std::string_view projectPath,
                                    std::string_view programName) {
  const double w = 0.0068, h = 0.0170025;
  const ProjectTitleBlock& t = s.TitleBlock;
  // Each text ends as far before the line on its right (0.2, 0.85, the
  // frame) as it starts after the line on its left.
  const double name = 0.195, title = 0.845, page = 0.995;
  return {
      {0.205, 0.0375, kReportBlack, kTextBold, w, h, "File Name", page},
      {0.205, 0.0875, kReportBlack, kTextBold, w, h, "Project Title", title},
      {0.855, 0.0875, kReportBlack, kTextBold, w, h, "Date", page},
      {0.005, 0.075, kReportBlack, kTextBold, 0.01258, 0.0314546,
       AssembleReportLine("", programName), name},
      {0.205, 0.0125, kReportBlack, kTextItalic, w, h, AssembleReportLine("", projectPath), page,
       0},
      {0.205, 0.0625, kReportBlack, kTextItalic, w, h, AssembleReportLine("", t.Title.View()),
       title},
      {0.855, 0.0625, kReportBlack, kTextItalic, w, h, AssembleReportLine("", t.Date.View()), page},
  };
}

// The first two texts must stay the heading and the layer number: DrawSoilLayerReportPage draws
// the swatch right after the second one, into the gap left between 0.8875 and 0.8375.
SoilLayerPage SoilLayerPageOf(const ModelStore& s, const UnitTable& u, int layer) {
  SoilLayerPage page;
  const double w = 0.0102, h = 0.0170025;
  auto add = [&](double y, std::string text) {
    page.Texts.push_back(
        {0.05, y, kReportBlue, kTextRegular, w, h, std::move(text), kLayerPageRight});
  };
  page.Texts.push_back({0.05, 0.925, kReportBlue, kTextBold, 0.0136, 0.02267,
                        "Material Set Information", kLayerPageRight});
  page.Texts.push_back({0.05, 0.8875, kReportBlue, kTextRegular, 0.01156, 0.0192695,
                        AssembleReportLine("Soil Layer No: ", IntegerToString(layer, "(I4)")),
                        kLayerPageRight});
  // The layer's own material set; a layer without one is drawn with an
  // empty set.
  const int sets = std::clamp(s.MaterialSets.Count, 0, kMaxMaterialSets);
  // The layer number is checked before the table is read, and the set number before the set is; a
  // layer outside the table gets set 0 and so the empty set.
  const bool inTable = layer >= 1 && layer <= std::clamp(s.Layers.Count, 0, kMaxLayers);
  const int k = inTable ? s.Layers(layer).MaterialSet : 0;
  static const PyMaterialSet kNone{};
  const PyMaterialSet& set = k >= 1 && k <= sets ? s.MaterialSets(k) : kNone;
  const PyMaterialParameters& p = set.Parameters;
  const int id = PyModelIdOf(p);
  // Model 1 gets a white swatch whatever colour its set holds.
  page.SwatchRgb = id == 1 ? kReportWhite : set.Colour;
  add(0.8375, AssembleReportLine("- Soil Layer Name: ", set.Name.View()));
  add(0.8125, AssembleReportLine("- p-y curve model: ", ReportPyModelName(id)));
  add(0.7875, AssembleReportLine("- Total unit weight (", Label(u.UnitWeightLabel),
                                 "): " + Number(p[0] * u.UnitWeightToDisplay, "(F15.2)")));
  // The model's own lines start one pitch below the unit weight, 0.7875 - 0.025, and each call of
  // `line` moves down by the same pitch, so lines left out leave no gap.
  double y = 0.7625;
  auto line = [&](std::string text) {
    add(y, std::move(text));
    y -= 0.025;
  };
  if (UsesCone(id)) {
    const int cpt = s.CptProfile.Selection;
    // With a sounding selected, its file name replaces the two Qc lines. A selection beyond the
    // stored soundings still prints the label, with an empty name.
    if (cpt > 0) {
      const bool known = cpt <= std::clamp(s.CptSoundings.Count, 0, kMaxCptSoundings);
      line(AssembleReportLine("- CPT file name: ",
                              known ? s.CptSoundings(cpt).FileName.View() : std::string_view()));
    } else {
      line(AssembleReportLine("- Qc at the layer top ", Label(u.StressLabel),
                              ": " + Number(p[P1] * u.StressToDisplay, "(F15.2)")));
      line(AssembleReportLine("- Increment rate of Qc from the layer top ",
                              Label(u.StressGradientLabel),
                              ": " + Number(p[R1] * u.UnitWeightToDisplay, "(F15.2)")));
    }
    // These three constants belong to model 13 alone and follow either form of the Qc lines.
    if (id == 13) {
      line(AssembleReportLine("- RR: ", Number(p[P2], kConstant)));
      line(AssembleReportLine("- nn: ", Number(p[P3], kConstant)));
      line(AssembleReportLine("- mm: ", Number(p[P4], kConstant)));
    }
  }
  for (const ParameterLine& l : LinesOf(id)) {
    const double v = p[static_cast<std::size_t>(l.slot)];
    switch (l.kind) {
      case Kind::N: line(AssembleReportLine(l.label, Number(v, l.fmt))); break;
      // The unit comes between label and number: a label ending in "(" gives "(kPa): 25.00", any
      // other gives " kPa: 25.00".
      case Kind::S:
        // Only the undrained strength of the clays encloses its unit.
        line(
            AssembleReportLine(l.label, Label(u.StressLabel),
                               std::string(std::string_view(l.label).back() == '(' ? "): " : ": ") +
                                   Number(v * u.StressToDisplay, l.fmt)));
        break;
      case Kind::R:
        // kPa/m and kN/m³ are one unit: the same factor converts both.
        line(AssembleReportLine(l.label, Label(u.StressGradientLabel),
                                ": " + Number(v * u.UnitWeightToDisplay, l.fmt)));
        break;
      case Kind::G:
        line(AssembleReportLine(l.label, Label(u.UnitWeightGradientLabel),
                                ": " + Number(v * u.UnitWeightGradientToDisplay, l.fmt)));
        break;
    }
  }
  return page;
}

// Gathers a section's lines first, because its height decides the column before any text is
// placed. Without sections the result is an empty list, not a page with only a heading.
std::vector<std::vector<PageText>> PileSectionPages(const ModelStore& s, const UnitTable& u) {
  // The soil-layer page's heading, lines and line pitch; a blank half line
  // between blocks; the lowest line well above the title box (0.1).
  const double w = 0.0102, h = 0.0170025, pitch = 0.025, gap = 0.5 * pitch;
  // A column takes at most 31 lines: (0.8875 - 0.125) / 0.025 = 30.5 steps below the first.
  const double first = 0.8875, lowest = 0.125;
  constexpr std::array<double, 2> kColumnLeft = {0.05, 0.5};
  constexpr std::array<double, 2> kColumnRight = {0.475, kLayerPageRight};
  std::vector<std::vector<PageText>> pages;
  std::size_t column = kColumnLeft.size();  // a new page before the first block
  double y = 0.0;
  const int sections = std::clamp(s.Sections.Count, 0, kMaxSections);
  for (int i = 1; i <= sections; ++i) {
    const PileSection& section = s.Sections(i);
    std::vector<std::string> lines = {
        AssembleReportLine("Pile Section No: ", IntegerToString(i, "(I4)"))};
    for (std::string& line : SplitLines(PileSectionText(section, u)))
      lines.push_back(std::move(line));
    lines.push_back(AssembleReportLine(
        "Section Length: ", FormatTrimmed(section.Length * u.LengthToDisplay, "(F12.3)"),
        " " + Label(u.LengthLabel)));
    // Measured from first to last line, so five lines are 4 * 0.025 = 0.1 high. Such blocks start
    // 0.1375 apart, and five fit a column: the fifth starts at 0.3375 and ends at 0.2375, while a
    // sixth would run from 0.2 to 0.1, below 0.125, and moves to the next column.
    const double height = static_cast<double>(lines.size() - 1) * pitch;
    // A hair of slack: a block that reaches the lowest line exactly stays.
    if (column < kColumnLeft.size() && y - height < lowest - 1e-9) {
      ++column;
      y = first;
    }
    // Reached by the first block and whenever the right column is full. Both cases leave `column`
    // one past the last, which must be reset before it is used as an index.
    if (column >= kColumnLeft.size()) {
      pages.emplace_back();
      pages.back().push_back({0.05, 0.925, kReportBlue, kTextBold, 0.0136, 0.02267,
                              kPileSectionsHeading, kLayerPageRight});
      column = 0;
      y = first;
    }
    // The texts are moved out, so `lines` must not be read after this loop.
    for (std::size_t k = 0; k < lines.size(); ++k) {
      pages.back().push_back({kColumnLeft[column], y, kReportBlue,
                              k == 0 ? kTextBold : kTextRegular, w, h, std::move(lines[k]),
                              kColumnRight[column]});
      y -= pitch;
    }
    // Together with the pitch taken after the last line, the next block starts 0.0375 below it.
    y -= gap;
  }
  return pages;
}

}  // namespace quelmar
