/*
 * Turns the stored single-section model into a text listing plus the colour, bold and underline
 * ranges that belong to it. InputModelEditorListing drives one Listing object through the banner
 * and then the title, option, pile, pile head, soil and load sections. The sections share a
 * running text length, from which the position of each format range is worked out as its line is
 * appended, so text has to enter through that object. A layer's model id is first mapped to a
 * two-digit code, and the code picks the parameter lines. Counts are clamped to their table sizes
 * before they drive a loop.
 */
#include "reports/summaries/core/editor_listing.h"

#include <algorithm>
#include <utility>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Value pads or cuts a label to this width and also counts the value's position from it. A longer
// label loses its end.
constexpr int kLabelWidth = 75;

// Holds a stored count to 0..hi: a negative count gives no rows, and one beyond the fixed table
// stops at the table's last entry.
int Clamp(int n, int hi) { return std::clamp(n, 0, hi); }

// Trailing blanks dropped, then the leading blanks moved to the end.
std::string LeftAdjust(std::string_view field) {
  // "   12  " first loses its trailing blanks, then the three leading blanks move behind the
  // digits, giving "12   ". The length after the first step is kept, so a highlighted number
  // covers those blanks too. A field of blanks gives an empty text.
  const std::string_view t = TrimTrailingBlanks(field);
  const std::size_t first = t.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string(t);
  return std::string(t.substr(first)) + std::string(first, ' ');
}

// A text field of the model: trailing blanks dropped; any line break
// written as CR LF so that the positions after it stay right.
std::string TextValue(std::string_view field) {
  const std::string_view t = TrimTrailingBlanks(field);
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    // CR followed by LF is one break and its LF is skipped; a lone CR or a lone LF becomes a pair
    // as well. "a\nb" therefore grows from three characters to four, and the grown size is what
    // the position count sees.
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Number(double x, const char* fmt) { return FormatListingNumber(x, fmt); }
std::string Integer(long long i, const char* fmt) { return FormatListingInteger(i, fmt); }

// Keeps length_ equal to the size of the banner plus all lines put so far. Every position rests on
// that equality, so a line pushed straight into doc.Lines would shift the later ranges off their
// text.
class Listing {
 public:
  EditorListing doc;

  void Banner() {
    // Each banner line is padded or cut to 55 characters before its CR LF. Four lines of 57 give
    // 228 characters, so the first line after the banner starts at position 229.
    auto line = [](std::string s) {
      s.resize(55, ' ');
      return s + "\r\n";
    };
    doc.Banner = line(std::string(55, '=')) +
                 line("    Nuvex - Finite Element Analysis of Lateral Piles   ") +
                 line("    Version 2014.4.15") + line(std::string(55, '='));
    // The length is set here, not added to, so the banner has to be written before the first Put;
    // otherwise the characters already counted would be lost.
    length_ = static_cast<int>(doc.Banner.size());
  }

  // The start of the next line to be put. Read it before the Put, since afterwards it lies past
  // that line.
  int LineStart() const { return length_ + 1; }

  // Returns the stored line so that the caller can attach formats. The reference holds only until
  // the next Put, because growing the vector can move its lines. The text must already end with CR
  // LF; none is added here.
  ListingLine& Put(std::string text) {
    length_ += static_cast<int>(text.size());
    doc.Lines.push_back(ListingLine{std::move(text), {}});
    return doc.Lines.back();
  }

  void Blank() { Put("\r\n"); }
  void Rule(int n) { Put(std::string(static_cast<std::size_t>(n), '-') + "\r\n"); }
  ListingLine& Text(std::string_view text) { return Put(std::string(text) + "\r\n"); }

  // The end of the range is inclusive, so n + 1 positions turn bold: "Pile Input" with n = 9
  // covers exactly its ten characters.
  void Heading(std::string_view text, int n) {
    const int start = LineStart();
    Put(std::string(text) + "\r\n")
        .Formats.push_back({start, start + n, 1, -1, kListingHeadingColour, -1});
    Blank();
    // The blank line carries a range that begins where the next line will start and reaches 5000
    // positions on. It turns bold off and sets the normal text colour for what is inserted next,
    // so the heading's look ends with the heading.
    const int next = LineStart();
    doc.Lines.back().Formats.push_back({next, next + 5000, 0, -1, kListingTextColour, -1});
  }

  // A labelled value; `tabs` TABs between the label field and the value.
  ListingLine& Value(std::string_view label, const std::string& value, int tabs = 1) {
    std::string label75(label);
    label75.resize(kLabelWidth, ' ');
    // Taken before the Put. For a line starting at 238 with one TAB, the label fills 238 to 312,
    // the TAB is 313 and the value starts at 238 + 75 + 1 = 314. As the end is inclusive, the
    // range also takes in the CR behind the value.
    const int lineStart = LineStart();
    ListingLine& line =
        Put(label75 + std::string(static_cast<std::size_t>(tabs), '\t') + value + "\r\n");
    const int start = lineStart + kLabelWidth + tabs;
    line.Formats.push_back(
        {start, start + static_cast<int>(value.size()), 0, -1, -1, kListingValueColour});
    return line;
  }

  // A value whose label holds an item number "(I2)", highlighted as well.
  void NumberedValue(std::string_view prefix, int n, std::string_view suffix,
                     const std::string& value) {
    // The number lies prefix.size() characters into the label. "Length for Pile Segment No " has
    // 27, so on a line starting at 1000 the number stands at 1027. This needs prefix and number to
    // fit into the label field.
    const int lineStart = LineStart();
    const std::string number = Integer(n, "(I2)");
    ListingLine& line = Value(std::string(prefix) + number + std::string(suffix), value);
    const int start = lineStart + static_cast<int>(prefix.size());
    // Inserted in front so that the ranges of the line run from left to right. The reference from
    // Value is still valid because no further line has been put.
    line.Formats.insert(line.Formats.begin(),
                        ListingFormat{start, start + static_cast<int>(number.size()), 0, -1, -1,
                                      kListingValueColour});
  }

 private:
  int length_ = 0;
};

// This numbering goes with NewSection.Kind. The pile summary numbers its kinds differently: 5 is
// the pipe here but a weak H section there, so the two tables cannot be exchanged.
const char* SectionText(int kind) {
  switch (kind) {
    case 1: return "Circualr Section";
    case 2: return "Ractangular Section";
    case 3: return "Octangonal Section";
    case 4: return "H Section";
    case 5: return "Pipe Section";
    case 6: return "User Defined Section";
    default: return "";
  }
}

void TitleBlock(Listing& l, const ModelStore& s) {
  const ProjectTitleBlock& t = s.TitleBlock;
  l.Heading("Title", 5);
  l.Value("Project Title:", TextValue(t.Title.View()));
  l.Value("Job Number:", TextValue(t.JobNumber.View()));
  l.Value("Design Engineer:", TextValue(t.DesignEngineer.View()));
  l.Value("Date:", TextValue(t.Date.View()), 2);
  l.Value("Description:", TextValue(t.Description.View()));
  l.Rule(75);
  l.Blank();
}

void Options(Listing& l, const ModelStore& s) {
  const AnalysisOptions& o = s.Options;
  l.Heading("Option", 6);
  l.Value("Number of Pile Elements:", Integer(o.PileElementCount, "(I7)"));
  l.Value("Convergence Tolerance:", Number(o.ConvergenceTolerance, "(ES7.1)"));
  l.Value("Maximum number of iterations for each step:", Integer(o.MaxIterationsPerStep, "(I7)"));
  l.Value("Maximum number of load steps:", Integer(o.MaxLoadSteps, "(I7)"));
  l.Value("Maximum displacement at the pile head (m):", Number(o.MaxDeflection, "(F7.2)"));
  l.Value("Initial load step:", Number(o.InitialLoadStep, "(F7.2)"));
  l.Value("Units of Input and Analyses:", o.UnitSystem == kUnitsSI ? "SI Units" : "English Units");
  l.Rule(85);
  l.Blank();
}

void Pile(Listing& l, const ModelStore& s) {
  const NewPileSectionDefaults& p = s.NewSection;
  const LegacyModelData& legacy = s.Legacy;
  l.Heading("Pile Input", 9);
  l.Value("Pile Type", s.PileType == 1 ? "Driven Pile" : "Bored Pile/Drilled Shaft");
  l.Value("Section Type:", SectionText(p.Kind));
  // k is the 1-based dimension number, and its meaning depends on the kind: dimension 2 is the
  // height of a rectangular or H section but the inside diameter of a pipe.
  auto dim = [&](const char* label, int k) { l.Value(label, Number(p.Dimensions(k), "(F5.2)")); };
  switch (p.Kind) {
    case 1:
    case 3: dim("Section Diameter (m):", 1); break;
    case 2:
      dim("Section Width (m):", 1);
      dim("Section Height (m):", 2);
      break;
    case 4:
      dim("Section Width (m):", 1);
      dim("Section Height (m):", 2);
      dim("Web Thickness (m):", 3);
      dim("Flange Thickness (m):", 4);
      break;
    case 5:
      dim("Outside Diameter (m):", 1);
      dim("Inside Diameter (m):", 2);
      break;
    case 6: dim("Section width (m):", 1); break;
    default: break;
  }
  l.Blank();
  l.Value("Pile Length (m):", Number(s.PileLength, "(F6.2)"));
  l.Value("Pile Material Stiffness (kPa):", Number(p.ElasticModulus, "(ES11.3)"));
  // Only the user-defined kind prints its own perimeter, area and inertia. The other kinds show
  // "Default" under the same labels, so this group has three lines either way.
  if (p.Kind == 6) {
    l.Value("Pile Perimeter (m):", Number(p.Perimeter, "(F5.3)"));
    l.Value("Section Area (m^2):", Number(p.GrossArea, "(F5.3)"));
    l.Value("Moment of Inertia (m^4):", Number(p.SecondMomentOfArea, "(ES11.3)"));
  } else {
    l.Value("Pile Perimeter (m):", "Default");
    l.Value("Section Area (m^2):", "Default");
    l.Value("Moment of Inertia (m^4):", "Default");
  }
  l.Blank();
  l.Value("Surface Angle (deg):", Number(s.Site.GroundSlope, "(F6.2)"));
  l.Value("Pile Batter (deg):", Number(s.Site.PileBatter, "(F6.2)"));
  l.Value("Pile Top Level (m):", Number(s.Site.PileTopLevel, "(F6.2)"));
  l.Blank();
  l.Value("Plastic Pile Section:", legacy.PlasticPileSectionFlag == 1 ? "Yes" : "No");
  // The count as stored, its rows held to the section table.
  l.Value("Pile Segment Number:", Integer(legacy.BendingStiffnessSegmentCount, "(I2)"));
  const int segments = Clamp(legacy.BendingStiffnessSegmentCount, kMaxSections);
  // The lengths of all segments are written before the second value of any of them, hence two
  // passes over the same clamped count.
  for (int n = 1; n <= segments; ++n)
    l.NumberedValue("Length for Pile Segment No ", n,
                    " (m):", Number(legacy.BendingStiffnessSegmentLength(n), "(F6.1)"));
  for (int n = 1; n <= segments; ++n) {
    const std::string value = Number(s.Sections(n).PlasticMoment, "(F10.2)");
    if (legacy.PlasticPileSectionFlag != 0)
      l.NumberedValue("Plastic Moment for Pile Segment No ", n, " (kN.m):", value);
    else
      l.NumberedValue("Bending Stiffness for Pile Segment No ", n, "(kPa):", value);
  }
  l.Blank();
}

void PileHead(Listing& l, const ModelStore& s) {
  // The legacy head condition counts from 0, unlike the load case condition of the summaries,
  // where 1 is free. An unknown code writes no line.
  switch (s.Legacy.CurrentPileHeadCondition) {
    case 0: l.Value("Pile Head Boundary Condition:", "Free Pile Head"); break;
    case 1: l.Value("Pile Head Boundary Condition:", "Rigid Pile Head"); break;
    case 2:
      l.Value("Pile Head Boundary Condition:", "Partialy Restrained");
      l.Value("Rotational Spring (kN.m/rad):", Number(s.Legacy.CurrentRotationalSpring, "(F10.2)"));
      break;
    default: break;
  }
}

// Null for an unknown category tells Soil to leave the type line out.
const char* CategoryText(int category) {
  switch (category) {
    case 1: return "Null Material";
    case 2: return "Sand Material";
    case 3: return "Clay Material";
    case 4: return "Weak Rock Material";
    default: return nullptr;
  }
}

// Writes the model name and then only the parameters that model uses. The code is the one from
// ListingModelCode; code 0 writes nothing, and the layer keeps just the lines Soil gives it.
void ModelLines(Listing& l, const PyMaterialParameters& p, int code) {
  auto model = [&](const char* name) { l.Value("Soil Model Type:", name); };
  // k is the 0-based slot of the parameter set. What a slot holds depends on the model: slot 3 is
  // J for soft clay, the initial modulus for weak rock and the spring constant for the elastic
  // model. A label therefore has to be chosen per code.
  auto slot = [&](const char* label, int k, const char* fmt) {
    l.Value(label, Number(p[static_cast<std::size_t>(k)], fmt));
  };
  auto unitWeight = [&] { slot("Soil Unit Weight (kN/m^3):", 0, "(F7.2)"); };
  auto clay = [&] {
    slot("Undrained shear strength (kPa):", 1, "(F7.2)");
    slot("Increase rate of undrained shear strength with depth (kPa/m):", 6, "(F7.2)");
  };
  auto rock = [&] { slot("Unconfined Compressive strength (MPa):", 1, "(F7.2)"); };
  switch (code) {
    case 11:
      model("Air");
      unitWeight();
      break;
    case 12:
      model("Water");
      unitWeight();
      break;
    case 21:
    case 22:
    case 23: {
      model(code == 21 ? "API Soft Clay"
                       : (code == 22 ? "Soft Clay (Matlock)" : "Stiff Clay without water (Reese)"));
      unitWeight();
      clay();
      // The three clays differ only in name and decimals: code 21 uses three decimals for E50 and
      // J, code 22 three and two, code 23 five for both.
      const char* e50 = code == 23 ? "(F8.5)" : "(F7.3)";
      const char* j = code == 21 ? "(F7.3)" : (code == 22 ? "(F7.2)" : "(F8.5)");
      slot("E50 Parameter:", 2, e50);
      slot("J Parameter:", 3, j);
      break;
    }
    case 24:
    case 25:
      model(code == 24 ? "Modified Stiff Clay without water (Brown)"
                       : "Stiff Clay with water (Reese)");
      unitWeight();
      clay();
      slot("E50 Parameter:", 2, "(F8.5)");
      if (code == 24) slot("J Parameter:", 3, "(F8.5)");
      slot("Subgrade K (kN/m^3):", 4, "(F10.2)");
      break;
    case 31:
    case 32:
      model(code == 31 ? "API Sand" : "Sand (Reese)");
      unitWeight();
      slot("Effective friction angle (deg):", 1, "(F7.2)");
      slot("Subgrade K (kN/m^3):", 4, "(F10.2)");
      break;
    case 33: model("Liquefied Sand"); break;
    case 41:
      model("Weak Rock (Reese)");
      unitWeight();
      rock();
      slot("Increase rate of unconfined compressive strength with depth (MPa/m):", 6, "(F7.2)");
      slot("Eps-rm Parameter:", 2, "(F10.5)");
      slot("Initial Modulus, Eir (kPa):", 3, "(F10.2)");
      slot("Rock RQD:", 4, "(F7.2)");
      break;
    case 42:
      model("Strong Rock");
      unitWeight();
      rock();
      break;
    case 43:
      model("Massive Rock");
      unitWeight();
      rock();
      slot("Young's Modulus (kPa):", 3, "(F10.2)");
      slot("Increase rate of Young's Modulus with Depth (kPa/m):", 7, "(F7.2)");
      break;
    case 51:
      model("Elastic-Plastic Model");
      unitWeight();
      rock();
      slot("Young's Modulus (kPa):", 3, "(F10.2)");
      slot("Poisson's Ratio:", 4, "(F7.2)");
      slot("Increase rate of Young's Modulus with Depth (kPa/m):", 7, "(F10.2)");
      break;
    case 52:
      model("Elastic Model");
      unitWeight();
      slot("Spring Constant (kPa):", 3, "(F10.2)");
      slot("Increase rate of Spring Constant with Depth (kPa/m):", 7, "(F10.2)");
      break;
    default: break;
  }
}

void Soil(Listing& l, const ModelStore& s) {
  l.Rule(85);
  l.Blank();
  l.Heading("Soil Layer", 10);
  l.Value("The total number of soil layers:", Integer(s.Layers.Count, "(I2)"));
  const int layers = Clamp(s.Layers.Count, kMaxLayers);
  const int sets = Clamp(s.MaterialSets.Count, kMaxMaterialSets);
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = s.Layers(i);
    // Each layer's own material set; a layer without one shows "-".
    const bool hasSet = layer.MaterialSet >= 1 && layer.MaterialSet <= sets;
    // Null stands for a layer without a usable set, and the name, type and model lines below test
    // for it. With three sets stored, a layer that names set 4 gets null.
    const PyMaterialSet* set = hasSet ? &s.MaterialSets(layer.MaterialSet) : nullptr;
    l.Blank();
    l.Value("Soil Layer No:", Integer(i, "(I2)"));
    l.Value("Soil Layer Name:", set != nullptr ? LeftAdjust(set->Name.View()) : "-");
    // A flag other than 0 or 1 leaves this line out.
    if (layer.BelowWaterTable == 0 || layer.BelowWaterTable == 1)
      l.Value("Soil Layer under water table:", layer.BelowWaterTable == 1 ? "Yes" : "No");
    if (const char* type = set != nullptr ? CategoryText(set->SoilCategory) : nullptr)
      l.Value("Soil Layer Type:", type);
    l.Value("Soil Layer Thickness (m):", Number(layer.Thickness, "(F7.2)"));
    if (set != nullptr)
      ModelLines(l, set->Parameters, ListingModelCode(PyModelIdOf(set->Parameters)));
  }
  l.Rule(85);
  l.Blank();
}

void Loads(Listing& l, const ModelStore& s) {
  const LegacyModelData& legacy = s.Legacy;
  l.Heading("Load", 4);
  if (s.ModelLoadType == 1) {
    l.Value("Load Type:", "Static");
  } else {
    l.Value("Load Type:", "Cyclic");
    l.Value("Number of Cyclic Loads:", Integer(s.ModelLoadCycleCount, "(I4)"));
  }
  l.Blank();
  // The underline runs from start to start + 21: the 21 characters of the text and, the end being
  // inclusive, the CR after them. The -1 entries leave bold and colours alone.
  const int start = l.LineStart();
  l.Text("Load at the pile head").Formats.push_back({start, start + 21, -1, 1, -1, -1});
  l.Value("Horizontal force at pile head (kN):", Number(s.NewLoadCase.ShearForce, "(F10.2)"));
  l.Value("Bending moment at pile head (kN.m):", Number(s.NewLoadCase.Moment, "(F10.2)"));
  l.Value("Vertical force at pile head (kN):", Number(s.NewLoadCase.AxialLoad, "(F10.2)"));
  l.Blank();
  // Option 1 means that there is no distributed load; any other value lists the points. The group
  // effect option below is read the same way.
  if (legacy.DistributedLoadOption == 1) {
    l.Value("Distributed load along the pile shaft:", "No");
  } else {
    l.Value("Distributed load along the piel shaft:", "Yes");
    l.Value("Number of Distributed Load Points:", Integer(legacy.DistributedLoadRowCount, "(I4)"));
    const int rows = Clamp(legacy.DistributedLoadRowCount, kMaxNodeLoadRows);
    for (int i = 1; i <= rows; ++i) {
      // Each row's loads and depth at its own node (node 1 the pile head).
      const int node = legacy.DistributedLoadNode(i);
      const bool known = node >= 1 && node <= kMaxNodes;
      l.Blank();
      l.Value("Distributed Load No:", Integer(i, "(I3)"));
      l.Value("Distributed Load Depth (m):",
              known ? Number(s.NodeDepths(node - 1), "(F7.2)") : std::string("-"));
      l.Value("Distributed Horizontal Load (kN/m):",
              known ? Number(legacy.DistributedLateralLoad(node), "(F10.2)") : std::string("-"));
      l.Value("Distributed Bending Moment (kN.m/m):",
              known ? Number(legacy.DistributedMoment(node), "(F10.2)") : std::string("-"));
    }
  }
  l.Blank();
  if (s.Site.GroupEffectOption == 1) {
    l.Value("Pile Group Effect:", "No");
  } else {
    l.Value("Pile Group Effect:", "Yes");
    // The multipliers are held by the layers, one each, so their number is the layer count.
    l.Value("Number of P-Multiplier:", Integer(s.Layers.Count, "(I2)"));
    const int layers = Clamp(s.Layers.Count, kMaxLayers);
    for (int i = 1; i <= layers; ++i)
      l.Value("P-Multiplier for Layer No " + Integer(i, "(I3)") + ": ",
              Number(s.Layers(i).PMultiplier, "(F10.2)"));
  }
}

}  // namespace

// The positions in the formats were counted over exactly this sequence, banner first and then the
// lines as stored.
std::string EditorListing::Text() const {
  std::string text = Banner;
  for (const ListingLine& l : Lines) text += l.Text;
  return text;
}

std::vector<ListingFormat> EditorListing::Formats() const {
  // Order matters where ranges overlap: the 5000-position range behind one heading can reach over
  // the next heading, whose bold and colour must be applied later to win.
  std::vector<ListingFormat> all;
  for (const ListingLine& l : Lines) all.insert(all.end(), l.Formats.begin(), l.Formats.end());
  return all;
}

std::string FormatListingNumber(double x, std::string_view descriptor) {
  // "(ES11.3)" writes 11 characters, one more than the usual field of 10 holds. A new descriptor
  // wider than 10 needs its own entry here.
  const int field = descriptor == "(ES11.3)" ? 15 : 10;
  return LeftAdjust(IDoubleToString(x, descriptor, field));
}

std::string FormatListingInteger(long long i, std::string_view descriptor) {
  return LeftAdjust(IntegerToString(i, descriptor, 10));
}

// Ids and codes overlap in value and must not be mixed: 21 as an id is the elastic model (code
// 52), while 21 as a code is API soft clay. Ids 7, 11 and 19 share code 51, the elastic-plastic
// lines.
int ListingModelCode(int id) {
  switch (id) {
    case 1: return 11;
    case 2: return 21;
    case 3: return 22;
    case 4: return 23;
    case 5: return 24;
    case 6: return 25;
    case 8: return 31;
    case 9: return 32;
    case 10: return 33;
    case 14: return 41;
    case 15: return 42;
    case 16: return 43;
    case 17: return 44;
    case 21: return 52;
    case 7:
    case 11:
    case 19: return 51;
    default: return 0;
  }
}

EditorListing InputModelEditorListing(const ModelStore& store) {
  Listing l;
  // The banner sets the starting length, so it comes first. PileHead adds no closing rule; the
  // rule that opens Soil ends the pile part.
  l.Banner();
  TitleBlock(l, store);
  Options(l, store);
  Pile(l, store);
  PileHead(l, store);
  Soil(l, store);
  Loads(l, store);
  // A plain return would copy, since doc is a member and not the local object itself; std::move
  // hands the lines over instead.
  return std::move(l.doc);
}

}  // namespace quelmar
