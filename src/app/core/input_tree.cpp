/*
 * Turns the project's model into a flat, ordered list of insert steps for the input tree, each
 * with its id, parent, reference item and text. BuildInputTree first places the seven top-level
 * items, then one Add function per branch fills them through a shared InputTreeBuilder. Ids are
 * computed from block bases with fixed strides, so the functions refer to items by arithmetic and
 * keep no handles. An item must be placed before others refer to it, since the builder finds a
 * sibling's parent among the items already listed. Stored values are multiplied by the unit
 * table's factors only when their text is made.
 */
#include "app/core/input_tree.h"

#include <utility>

#include "app/core/input_tree_parameters.h"
#include "kit/base/cp1252.h"
#include "kit/base/min_max.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/section_properties.h"

namespace quelmar {

namespace {

// Where the blocks of the numbering that the tree always had end, and where
// the overflow ranges of larger models begin.
constexpr int kSectionsInFirstBlock = 40;
constexpr int kLoadCasesInFirstBlock = 50;
// Overflow sections take 50 ids each, so 2000 of them fit below kOverflowLoadCaseBase: section
// 2040 starts at 199951, and section 2041 would start at 200001, the id of load case 51.
constexpr int kOverflowSectionBase = 100000;
constexpr int kOverflowLoadCaseBase = 200000;

constexpr int kLayerNameLength = 128;

// A count as the tables can hold it.
int Rows(int count, int capacity) { return TakeSmaller(count, capacity); }

// A null result marks an unknown kind. SectionLines relies on it to leave out the value of
// "Section Type" and to stop before it reads any dimensions.
const char* SectionKindName(int kind) {
  switch (kind) {
    case kSectionCircular: return "Circular Section";
    case kSectionRectangular: return "Rectangular Section";
    case kSectionOctagonal: return "Octagonal Section";
    case kSectionHStrongAxis: return "H Section - Strong";
    case kSectionHWeakAxis: return "H Section - Weak";
    case kSectionPipe: return "Pipe Section";
    case kSectionUserDefined: return "User-defined Section";
    default: return nullptr;
  }
}

const char* PileHeadConditionName(int condition) {
  switch (condition) {
    case kHeadFree: return "Free Pile Head";
    case kHeadRotationFixed: return "Rigid Pile Head";
    case kHeadRotationalSpring: return "Partially Restrained Pile Head";
    case kHeadDeflectionAndMoment: return "Specified Deflection and Moment";
    case kHeadDeflectionAndRotation: return "Specified Deflection and Rotation";
    // Empty and not null, unlike the other two name functions, because AddLoadCases appends the
    // result to a std::string without a test, and appending a null pointer is undefined.
    default: return "";
  }
}

// Null tells AddPileSections to leave out the "Bending Option" label together with its value.
const char* BendingOptionName(int option) {
  switch (option) {
    case kBendingElastic: return "Elastic Bending Stiffness";
    case kBendingPlasticMoment: return "Plastic Bending Moment";
    case kBendingMomentCurvature: return "Nonlinear Moment Curvature Curve";
    default: return nullptr;
  }
}

// A name from a fixed-length field: its first `length` characters, trimmed.
std::string NameText(std::string_view field, std::size_t length) {
  // Cutting comes before trimming, so blanks that end up at the cut are removed too. The result is
  // a copy and does not depend on the field afterwards.
  return std::string(TrimBlanks(field.substr(0, TakeSmaller(field.size(), length))));
}

void AddMesh(InputTreeBuilder& tree, const ModelStore& store, const UnitTable& units) {
  const AnalysisOptions& o = store.Options;
  const bool automatic = o.MeshGenerationMode == kMeshAutomatic;
  const std::string length = TreeUnitLabel(units.LengthLabel);
  // The unit stands in brackets for an automatic mesh and bare for a manual one: with the label
  // "m", 0.5 reads "0.500 (m)" or "0.500 m".
  const std::string unit = automatic ? " (" + length + ")" : " " + length;
  const std::pair<const char*, std::string> lines[] = {
      {"Mesh Option", automatic ? "Automatic Mesh" : "Manual"},
      {"Element Number", TreeIntegerText(o.PileElementCount, "(I3)")},
      {"Minimum Element Length",
       TreeNumberText(store.MinElementLength * units.LengthToDisplay, "(F15.3)") + unit},
      {"Maximum Element Length",
       TreeNumberText(store.MaxElementLength * units.LengthToDisplay, "(F15.3)") + unit},
  };
  int k = 1;
  for (const auto& [label, value] : lines) {
    // Labels take the base plus 1 to 4 and their values the base plus 11 to 14. The first label
    // goes in as a child of the branch; each later one follows the id one lower, so the label ids
    // must stay consecutive.
    const int id = kTreeMeshItem + k;
    if (k == 1) {
      tree.AddLastChild(kTreeMeshItem, id, label);
    } else {
      tree.AddAfter(id - 1, id, label);
    }
    tree.AddLastChild(id, kTreeMeshItem + 10 + k, value);
    ++k;
  }
}

// The labels and values of one section from "Section Type" on, each label
// with its value.
struct SectionLine {
  std::string Label;
  std::string Value;
  // False only for the type line of an unknown kind; AddPileSections then gives that label no
  // child item.
  bool HasValue = true;
};

// The order of the returned lines is both the order in the tree and the source of the item ids, as
// AddPileSections numbers them by position. At least two lines come back, type and length, even
// for an unknown kind.
std::vector<SectionLine> SectionLines(const PileSection& s, const UnitTable& units) {
  std::vector<SectionLine> lines;
  const char* kindName = SectionKindName(s.Kind);
  // An unknown kind has no name: its "Section Type" label stands alone.
  lines.push_back({"Section Type", kindName != nullptr ? kindName : "", kindName != nullptr});
  const std::string length = TreeUnitLabel(units.LengthLabel);
  lines.push_back({"Section Length",
                   TreeNumberText(s.Length * units.LengthToDisplay, "(F15.3)") + " " + length});
  // The meaning of each dimension slot depends on the kind, so without a known kind there is
  // nothing that could label them.
  if (kindName == nullptr) return lines;

  const std::string dimension = TreeUnitLabel(units.PileDimensionLabel);
  auto add_dimension = [&](const char* label, int which) {
    lines.push_back(
        {label, TreeNumberText(s.Dimensions(which) * units.PileDimensionToDisplay, "(F15.3)") +
                    " " + dimension});
  };
  // The user-defined section's small values switch to scientific form; the
  // test is made on the stored SI value.
  auto add_user_value = [&](const char* label, int which, double factor, const UnitLabel& unit) {
    const double stored = s.Dimensions(which);
    // With a factor of 1, a stored 0.00005 would keep a single digit as "0.00005" but reads
    // "5.00000E-05" in scientific form. Exactly 0.001, zero and negative values also take the
    // scientific form.
    const char* descriptor = stored > 0.001 ? "(F15.5)" : "(ES15.5)";
    lines.push_back(
        {label, TreeNumberText(stored * factor, descriptor) + " " + TreeUnitLabel(unit)});
  };

  switch (s.Kind) {
    case kSectionCircular:
    case kSectionOctagonal: add_dimension("Section Diameter", 1); break;
    case kSectionRectangular:
      add_dimension("Section Width", 1);
      add_dimension("Section Height", 2);
      break;
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      add_dimension("Flange Width", 1);
      add_dimension("Web Height", 2);
      add_dimension("Web Thickness", 3);
      add_dimension("Flange Thickness", 4);
      break;
    case kSectionPipe:
      add_dimension("Outsider Diameter", 1);
      add_dimension("Insider Diameter", 2);
      break;
    case kSectionUserDefined:
      add_dimension("Section Width, B", 1);
      // Slots 4, 3 and 2 are shown in reverse of their stored order, and each needs its own factor
      // and label: a length, an area and a second moment. Slot 2, a height or inner diameter for
      // other kinds, is the second moment here.
      add_user_value("Section Perimeter, Ls", 4, units.PileDimensionToDisplay,
                     units.PileDimensionLabel);
      add_user_value("Section Area, Ab", 3, units.AreaToDisplay, units.AreaLabel);
      add_user_value("Moment Inertia, I", 2, units.SecondMomentToDisplay, units.SecondMomentLabel);
      break;
    // Unknown kinds have already returned above. A kind added to SectionKindName but not to this
    // switch would end up here and show no dimensions.
    default: break;
  }
  lines.push_back(
      {"Elastic Modulus", TreeNumberText(s.ElasticModulus * units.StressToDisplay, "(ES15.5)") +
                              " " + TreeUnitLabel(units.StressLabel)});
  lines.push_back({"Poisson's Ratio", TreeNumberText(s.PoissonsRatio, "(ES15.5)")});
  return lines;
}

// Each section owns 50 ids from its heading n: labels from n + 1, values from n + 21. A circular
// section has five lines, so labels n + 1 to n + 5, values n + 21 to n + 25, and the bending
// option at n + 6 with its value at n + 7. An H section, the longest, reaches n + 10 and n + 28.
void AddPileSections(InputTreeBuilder& tree, const ModelStore& store, const UnitTable& units) {
  const PileSectionTable& sections = store.Sections;
  // The count is capped at the table's capacity, so a count that is too large cannot lead the loop
  // past the last row.
  for (int i = 1; i <= Rows(sections.Count, PileSectionTable::kCapacity); ++i) {
    const PileSection& s = sections(i);
    const int n = PileSectionItemId(i);
    tree.AddLastChild(kTreePileSectionsItem, n, "Section - " + TreeIntegerText(i, "(I3)"));
    int k = 0;
    for (SectionLine& line : SectionLines(s, units)) {
      ++k;
      if (k == 1) {
        tree.AddLastChild(n, n + 1, std::move(line.Label));
      } else {
        tree.AddAfter(n + k - 1, n + k, std::move(line.Label));
      }
      if (line.HasValue) tree.AddLastChild(n + k, n + 20 + k, std::move(line.Value));
    }
    if (const char* option = BendingOptionName(s.BendingStiffnessOption)) {
      // After the loop k is the number of lines, so n + k is the last label placed and the option
      // becomes its next sibling.
      tree.AddAfter(n + k, n + k + 1, "Bending Option");
      tree.AddLastChild(n + k + 1, n + k + 2, option);
    }
  }
}

void AddSoilLayers(InputTreeBuilder& tree, const ModelStore& store, const UnitTable& units) {
  const SoilLayerTable& layers = store.Layers;
  for (int j = 1; j <= Rows(layers.Count, SoilLayerTable::kCapacity); ++j) {
    const SoilLayer& layer = layers(j);
    // Layers are 20 ids apart, and the three fixed lines use L + 1 to L + 3. Anything numbered
    // from L must stay below L + 20, where the next layer begins.
    const int L = SoilLayerItemId(j);
    // A layer whose set is outside the table shows no set (the readers
    // refuse such files; the tree must not stop the program over one).
    const PyMaterialSet* set =
        PyMaterialSetTable::kCapacity >= layer.MaterialSet && layer.MaterialSet >= 1
            ? &store.MaterialSets(layer.MaterialSet)
            : nullptr;
    tree.AddLastChild(kTreeSoilLayersItem, L, "Soil Layer - " + TreeIntegerText(j, "(I3)"));
    tree.AddLastChild(
        L, L + 1,
        "Layer Name: " +
            (set != nullptr ? NameText(set->Name.View(), kLayerNameLength) : std::string()));
    tree.AddAfter(
        L + 1, L + 2,
        "P-Y Curve: " +
            (set != nullptr ? InputTreePyModelName(PyModelIdOf(set->Parameters)) : std::string()));
    tree.AddAfter(L + 2, L + 3,
                  "Layer Thickness (" + TreeUnitLabel(units.LengthLabel) +
                      "): " + TreeNumberText(layer.Thickness * units.LengthToDisplay, "(F15.3)"));
    // Without a valid set the layer still gets its name, curve and thickness lines, the first two
    // with nothing after the colon, but no parameters.
    if (set != nullptr) AddLayerParameterItems(tree, L, *set, units);
  }
}

void AddLoadCases(InputTreeBuilder& tree, const ModelStore& store, const UnitTable& units) {
  const LoadCaseTable& cases = store.LoadCases;
  const std::string force = TreeUnitLabel(units.ForceLabel);
  const std::string moment = TreeUnitLabel(units.MomentLabel);
  const std::string length = TreeUnitLabel(units.LengthLabel);
  for (int c = 1; c <= Rows(cases.Count, LoadCaseTable::kCapacity); ++c) {
    const LoadCase& lc = cases(c);
    const int C = LoadCaseItemId(c);
    tree.AddLastChild(kTreePileHeadLoadsItem, C, "Load Case - " + TreeIntegerText(c, "(I3)"));
    tree.AddLastChild(C, C + 1, std::string("Load Type: ") + PileHeadConditionName(lc.Condition));

    // The texts are all built for every case, and the switch below picks those that apply.
    // ShearOrDeflection and MomentOrRotation each feed two texts with different factors, and only
    // the load condition tells which reading is the right one.
    const std::string V = "Vertical Load (" + force +
                          "): " + TreeNumberText(lc.AxialLoad * units.ForceToDisplay, "(F15.3)");
    const std::string H = "Horizontal Load (" + force + "): " +
                          TreeNumberText(lc.ShearOrDeflection * units.ForceToDisplay, "(F15.3)");
    const std::string M = "Moment (" + moment + "): " +
                          TreeNumberText(lc.MomentOrRotation * units.MomentToDisplay, "(F15.3)");
    // The spring stiffness is a moment per radian, and radians are the same in both unit systems,
    // so the moment factor alone converts it.
    const std::string R = "Rotational Spring (" + moment + "/rad" + "): " +
                          TreeNumberText(lc.RotationalSpring * units.MomentToDisplay, "(F15.3)");
    const std::string D = "Deflection (" + length + "): " +
                          TreeNumberText(lc.ShearOrDeflection * units.LengthToDisplay, "(F15.5)");
    const std::string T = "Rotation (rad): " + TreeNumberText(lc.MomentOrRotation, "(F15.5)");
    const std::string N = "Load Cycle Number: " + TreeIntegerText(lc.LoadCycleNumber, "(I6)");

    // Holds pointers to the strings of this pass of the loop, so the list must not be kept beyond
    // it.
    std::vector<const std::string*> lines;
    switch (lc.Condition) {
      case kHeadFree: lines = {&V, &H, &M, &N}; break;
      case kHeadRotationFixed: lines = {&V, &H, &N}; break;
      case kHeadRotationalSpring: lines = {&V, &H, &M, &R, &N}; break;
      case kHeadDeflectionAndMoment: lines = {&V, &D, &M, &N}; break;
      case kHeadDeflectionAndRotation: lines = {&V, &D, &T, &N}; break;
      default: break;
    }
    // The chain starts at the "Load Type" item. A free head adds four lines at C + 2 to C + 5; an
    // unknown condition adds none.
    int previous = C + 1;
    for (const std::string* line : lines) {
      tree.AddAfter(previous, previous + 1, *line);
      ++previous;
    }
  }
}

void AddAnalysisOptions(InputTreeBuilder& tree, const ModelStore& store, const UnitTable& units) {
  const AnalysisOptions& o = store.Options;
  const std::pair<const char*, std::string> lines[] = {
      {"Maximum Load Steps", TreeIntegerText(o.MaxLoadSteps, "(I6)")},
      {"Maximum Iteration Numbers", TreeIntegerText(o.MaxIterationsPerStep, "(I6)")},
      {"Maximum Deflection", TreeNumberText(o.MaxDeflection * units.LengthToDisplay, "(F15.5)") +
                                 " " + TreeUnitLabel(units.LengthLabel)},
      {"Convergence Tolerance", TreeNumberText(o.ConvergenceTolerance, "(F10.5)")},
      {"Initial Load Step", TreeNumberText(o.InitialLoadStep, "(F10.3)")},
  };
  int k = 1;
  for (const auto& [label, value] : lines) {
    const int id = kTreeAnalysisOptionItem + k;
    if (k == 1) {
      tree.AddLastChild(kTreeAnalysisOptionItem, id, label);
    } else {
      tree.AddAfter(id - 1, id, label);
    }
    // Values begin right after the five labels, at the base plus 6 to 10. A sixth label would get
    // the id of the first value, so the offset 5 has to grow with the list.
    tree.AddLastChild(id, kTreeAnalysisOptionItem + 5 + k, value);
    ++k;
  }
}

void AddWaterLevel(InputTreeBuilder& tree, const ModelStore& store, const UnitTable& units) {
  tree.AddLastChild(kTreeWaterLevelItem, 6001, "Water Table Depth");
  // The ids 6001 and 6002 are written out and not derived from kTreeWaterLevelItem, so they would
  // not follow a change of that constant.
  tree.AddLastChild(6001, 6002,
                    TreeNumberText(store.Site.WaterTableDepth * units.LengthToDisplay, "(F15.3)") +
                        " (" + TreeUnitLabel(units.LengthLabel) + ")");
}

void AddPileBatter(InputTreeBuilder& tree, const ModelStore& store, const UnitTable& units) {
  const SiteData& site = store.Site;
  const std::pair<const char*, std::string> lines[] = {
      {"Pile Top Level", TreeNumberText(site.PileTopLevel * units.LengthToDisplay, "(F15.3)") +
                             " (" + TreeUnitLabel(units.LengthLabel) + ")"},
      {"Pile Batter", TreeNumberText(site.PileBatter, "(F10.3)") + " (deg)"},
      {"Ground Surface Slope", TreeNumberText(site.GroundSlope, "(F10.3)") + " (deg)"},
  };
  int k = 1;
  for (const auto& [label, value] : lines) {
    const int id = kTreePileBatterItem + k;
    if (k == 1) {
      tree.AddLastChild(kTreePileBatterItem, id, label);
    } else {
      tree.AddAfter(id - 1, id, label);
    }
    // The offset equals the number of labels: labels take the base plus 1 to 3, values plus 4 to
    // 6. A fourth line needs a larger offset.
    tree.AddLastChild(id, kTreePileBatterItem + 3 + k, value);
    ++k;
  }
}

}  // namespace

// Sections count from 1. Section 1 gives the block base plus 1, section 40 the base plus 1951, and
// section 41 moves to 100001.
int PileSectionItemId(int section) {
  if (section <= kSectionsInFirstBlock) return kTreePileSectionsItem + 50 * (section - 1) + 1;
  return kOverflowSectionBase + 50 * (section - kSectionsInFirstBlock - 1) + 1;
}

int SoilLayerItemId(int layer) { return kTreeSoilLayersItem + 20 * (layer - 1) + 1; }

// Load case 50 gives the block base plus 981, case 51 gives 200001 and case 52 gives 200021.
int LoadCaseItemId(int loadCase) {
  if (loadCase <= kLoadCasesInFirstBlock) return kTreePileHeadLoadsItem + 20 * (loadCase - 1) + 1;
  return kOverflowLoadCaseBase + 20 * (loadCase - kLoadCasesInFirstBlock - 1) + 1;
}

double TotalPileLength(const PileSectionTable& sections) {
  double length = 0.0;
  for (int i = 1; i <= Rows(sections.Count, PileSectionTable::kCapacity); ++i)
    length += sections(i).Length;
  return length;
}

// Such a descriptor pads the number to its full width, and trimming removes that: 12.5 with
// "(F15.3)" becomes "12.500".
std::string TreeNumberText(double value, const char* descriptor) {
  return std::string(TrimBlanks(IDoubleToString(value, descriptor)));
}

std::string TreeIntegerText(long long value, const char* descriptor) {
  return std::string(TrimBlanks(IntegerToString(value, descriptor)));
}

std::string TreeUnitLabel(const UnitLabel& label) { return Utf8ToCp1252(TrimBlanks(label.View())); }

InputTreeContent BuildInputTree(const ModelStore& store, const UnitTable& units) {
  InputTreeContent content;
  InputTreeBuilder tree(content);
  tree.AddFirst(kTreeMeshItem, "Mesh");
  // Needed before the next item, whose heading shows it. The content keeps the length unconverted;
  // only the heading applies the display factor.
  content.PileLength = TotalPileLength(store.Sections);
  tree.AddAfter(kTreeMeshItem, kTreePileSectionsItem,
                "Pile Sections - Total Pile Length (" +
                    TreeNumberText(content.PileLength * units.LengthToDisplay, "(F15.3)") + " " +
                    TreeUnitLabel(units.LengthLabel) + ")");
  tree.AddAfter(kTreePileSectionsItem, kTreeSoilLayersItem, "Soil Layers");
  tree.AddAfter(kTreeSoilLayersItem, kTreePileHeadLoadsItem, "Pile Head Loads");
  tree.AddAfter(kTreePileHeadLoadsItem, kTreeAnalysisOptionItem, "Analysis Option");
  tree.AddAfter(kTreeAnalysisOptionItem, kTreeWaterLevelItem, "Water Level");
  tree.AddAfter(kTreeWaterLevelItem, kTreePileBatterItem, "Pile Batter");

  AddMesh(tree, store, units);
  AddPileSections(tree, store, units);
  AddSoilLayers(tree, store, units);
  AddLoadCases(tree, store, units);
  AddAnalysisOptions(tree, store, units);
  AddWaterLevel(tree, store, units);
  AddPileBatter(tree, store, units);

  // Only the top-level items are listed, not the single sections, layers or load cases beneath
  // them.
  content.ExpandedItems = {kTreeMeshItem,          kTreePileSectionsItem,   kTreeSoilLayersItem,
                           kTreePileHeadLoadsItem, kTreeAnalysisOptionItem, kTreeWaterLevelItem,
                           kTreePileBatterItem};
  return content;
}

// ---- InputTreeBuilder

void InputTreeBuilder::AddFirst(int id, std::string text) {
  tree_.Items.push_back({id, 0, 0, kTreeInsertFirst, std::move(text)});
}

void InputTreeBuilder::AddAfter(int reference, int id, std::string text) {
  // A sibling shares its reference's parent. The top-level items chained from "Mesh" therefore all
  // get parent 0, as AddFirst gave it.
  tree_.Items.push_back({id, ParentOf(reference), reference, kTreeInsertAfter, std::move(text)});
}

void InputTreeBuilder::AddLastChild(int parent, int id, std::string text) {
  tree_.Items.push_back({id, parent, parent, kTreeInsertLastChild, std::move(text)});
}

int InputTreeBuilder::ParentOf(int id) const {
  // The reference is nearly always the item just placed.
  for (auto it = tree_.Items.rbegin(); it != tree_.Items.rend(); ++it)
    if (it->Id == id) return it->ParentId;
  // A reference that was not placed gives the same 0 as a top-level item, so a wrong id or order
  // shows up as a misplaced item and not as an error.
  return 0;
}

}  // namespace quelmar
