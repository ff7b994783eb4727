#include "app/core/input_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tree_test_support.h"

namespace quelmar {
namespace {

using test::ChildTexts;
using test::ExampleModel;
using test::ShownItem;
using test::ShowTree;
using test::Units;

// The kit's texts are Windows-1252: "²" is the byte 0xB2, "³" 0xB3.
#define SUP2 "\xB2"
#define SUP3 "\xB3"

// The reference worked example in SI, item by item from the top, as the
// tree shows it: (identifier, parent, text). Numbers are the stored values
// written with the line's edit descriptor: 25 with (F15.3) is 25.000,
// 3.5e7 with (ES15.5) 3.50000E+07, 0.2 with (ES15.5) 2.00000E-01, 1e-5
// with (F10.5) 0.00001, 0.1 with (F10.3) 0.100.
const std::vector<ShownItem> kExampleSI = {
    {1000, 0, "Mesh"},
    {1001, 1000, "Mesh Option"},
    {1011, 1001, "Automatic Mesh"},
    {1002, 1000, "Element Number"},
    {1012, 1002, "100"},
    {1003, 1000, "Minimum Element Length"},
    {1013, 1003, "0.250 (m)"},
    {1004, 1000, "Maximum Element Length"},
    {1014, 1004, "0.250 (m)"},
    {2000, 0, "Pile Sections - Total Pile Length (25.000 m)"},
    {2001, 2000, "Section - 1"},
    {2002, 2001, "Section Type"},
    {2022, 2002, "Circular Section"},
    {2003, 2001, "Section Length"},
    {2023, 2003, "25.000 m"},
    {2004, 2001, "Section Diameter"},
    {2024, 2004, "1.200 m"},
    {2005, 2001, "Elastic Modulus"},
    {2025, 2005, "3.50000E+07 kPa"},
    {2006, 2001, "Poisson's Ratio"},
    {2026, 2006, "2.00000E-01"},
    {2007, 2001, "Bending Option"},
    {2008, 2007, "Plastic Bending Moment"},
    {30000, 0, "Soil Layers"},
    {30001, 30000, "Soil Layer - 1"},
    {30002, 30001, "Layer Name: API Soft Clay"},
    {30003, 30001, "P-Y Curve: API Soft Clay"},
    {30004, 30001, "Layer Thickness (m): 30.000"},
    {30005, 30001, "Unit Weight (kN/m" SUP3 "): 16.000"},
    {30006, 30001, "Su (kPa): 30.000"},
    {30007, 30001, "Strength Increment (kN/m" SUP3 "): 0.000"},
    {30008, 30001, "Strain Factor, Eps50: 0.020"},
    {30009, 30001, "Empirical Constant, J: 0.500"},
    {4000, 0, "Pile Head Loads"},
    {4001, 4000, "Load Case - 1"},
    {4002, 4001, "Load Type: Free Pile Head"},
    {4003, 4001, "Vertical Load (kN): 1500.000"},
    {4004, 4001, "Horizontal Load (kN): 1000.000"},
    {4005, 4001, "Moment (kN.m): 50.000"},
    {4006, 4001, "Load Cycle Number: 1"},
    {5000, 0, "Analysis Option"},
    {5001, 5000, "Maximum Load Steps"},
    {5006, 5001, "1500"},
    {5002, 5000, "Maximum Iteration Numbers"},
    {5007, 5002, "50"},
    {5003, 5000, "Maximum Deflection"},
    {5008, 5003, "5.00000 m"},
    {5004, 5000, "Convergence Tolerance"},
    {5009, 5004, "0.00001"},
    {5005, 5000, "Initial Load Step"},
    {5010, 5005, "0.100"},
    {6000, 0, "Water Level"},
    {6001, 6000, "Water Table Depth"},
    {6002, 6001, "0.000 (m)"},
    {7000, 0, "Pile Batter"},
    {7001, 7000, "Pile Top Level"},
    {7004, 7001, "0.000 (m)"},
    {7002, 7000, "Pile Batter"},
    {7005, 7002, "0.000 (deg)"},
    {7003, 7000, "Ground Surface Slope"},
    {7006, 7003, "0.000 (deg)"},
};

// The same model in English units: the items whose text changes. Factors
// from the definitions 1 ft = 0.3048 m, 1 in = 0.0254 m, 1 lbf =
// 4.4482216152605 N:
//   25 / 0.3048 = 82.0210 ft; 0.25 / 0.3048 = 0.8202 ft; 30 / 0.3048 = 98.4252 ft;
//   5 / 0.3048 = 16.404199 ft; 1.2 / 0.0254 = 47.2441 in;
//   3.5e7 kPa * 0.3048^2 / 0.0044482216152605 = 7.309902e8 lbf/ft2;
//   30 kPa -> 626.5630 lbf/ft2; 16 kN/m3 * 0.3048^3 / 0.0044482216152605 = 101.8541 lbf/ft3;
//   1500 kN / 4.4482216152605 = 337.2134 kip; 1000 kN -> 224.8089 kip;
//   50 kN.m / (4.4482216152605 * 0.3048) = 36.8781 kip.ft.
const std::map<int, std::string> kEnglishChanges = {
    {1013, "0.820 (ft)"},
    {1014, "0.820 (ft)"},
    {2000, "Pile Sections - Total Pile Length (82.021 ft)"},
    {2023, "82.021 ft"},
    {2024, "47.244 in"},
    {2025, "7.30990E+08 lbf/ft" SUP2},
    {30004, "Layer Thickness (ft): 98.425"},
    {30005, "Unit Weight (lbf/ft" SUP3 "): 101.854"},
    {30006, "Su (lbf/ft" SUP2 "): 626.563"},
    {30007, "Strength Increment (lbf/ft" SUP3 "): 0.000"},
    {4003, "Vertical Load (kip): 337.213"},
    {4004, "Horizontal Load (kip): 224.809"},
    {4005, "Moment (kip.ft): 36.878"},
    {5008, "16.40420 ft"},
    {6002, "0.000 (ft)"},
    {7004, "0.000 (ft)"},
};

TEST(InputTree, WorkedExampleInSI) {
  const auto store = ExampleModel();
  const InputTreeContent tree = BuildInputTree(*store, Units(1));
  std::vector<int> refused;
  EXPECT_EQ(ShowTree(tree, &refused), kExampleSI);
  EXPECT_TRUE(refused.empty());
  EXPECT_DOUBLE_EQ(tree.PileLength, 25.0);
  EXPECT_EQ(tree.ExpandedItems, (std::vector<int>{1000, 2000, 30000, 4000, 5000, 6000, 7000}));
  // The parent each item records is the one its placement gives.
  std::map<int, int> parentShown;
  for (const ShownItem& item : ShowTree(tree)) parentShown[item.Id] = item.Parent;
  for (const InputTreeItem& item : tree.Items)
    EXPECT_EQ(item.ParentId, parentShown.at(item.Id)) << item.Id;
}

TEST(InputTree, WorkedExampleInEnglishUnitsChangesOnlyConvertedValues) {
  const auto store = ExampleModel();
  const std::vector<ShownItem> english = ShowTree(BuildInputTree(*store, Units(2)));
  ASSERT_EQ(english.size(), kExampleSI.size());
  for (std::size_t i = 0; i < english.size(); ++i) {
    const ShownItem& si = kExampleSI[i];
    EXPECT_EQ(english[i].Id, si.Id);
    EXPECT_EQ(english[i].Parent, si.Parent);
    const auto change = kEnglishChanges.find(si.Id);
    EXPECT_EQ(english[i].Text, change != kEnglishChanges.end() ? change->second : si.Text) << si.Id;
  }
}

TEST(InputTree, RebuildingTwiceGivesTheSameTree) {
  const auto store = ExampleModel();
  const InputTreeContent first = BuildInputTree(*store, Units(1));
  const InputTreeContent second = BuildInputTree(*store, Units(1));
  EXPECT_EQ(ShowTree(first), ShowTree(second));
}

TEST(InputTree, EmptyTablesShowTheirHeadersOnly) {
  auto store = ExampleModel();
  store->Sections.Count = 0;
  store->Layers.Count = 0;
  store->LoadCases.Count = 0;
  const InputTreeContent tree = BuildInputTree(*store, Units(1));
  const std::vector<ShownItem> shown = ShowTree(tree);
  EXPECT_DOUBLE_EQ(tree.PileLength, 0.0);
  EXPECT_EQ(ChildTexts(shown, 0),
            (std::vector<std::string>{"Mesh", "Pile Sections - Total Pile Length (0.000 m)",
                                      "Soil Layers", "Pile Head Loads", "Analysis Option",
                                      "Water Level", "Pile Batter"}));
  EXPECT_TRUE(ChildTexts(shown, 2000).empty());
  EXPECT_TRUE(ChildTexts(shown, 30000).empty());
  EXPECT_TRUE(ChildTexts(shown, 4000).empty());
}

TEST(InputTree, PileLengthIsTheSumOfTheSections) {
  auto store = ExampleModel();
  store->Sections.Count = 3;
  store->Sections(2) = store->Sections(1);
  store->Sections(3) = store->Sections(1);
  store->Sections(1).Length = 10.0;
  store->Sections(2).Length = 7.5;
  store->Sections(3).Length = 2.25;
  store->Sections(4).Length = 100.0;  // above the count: not part of the pile
  const InputTreeContent tree = BuildInputTree(*store, Units(1));
  EXPECT_DOUBLE_EQ(tree.PileLength, 19.75);
  EXPECT_EQ(ShowTree(tree)[9].Text, "Pile Sections - Total Pile Length (19.750 m)");
}

TEST(InputTree, ManualMeshWritesTheUnitWithoutParentheses) {
  auto store = ExampleModel();
  store->Options.MeshGenerationMode = 2;
  const std::vector<ShownItem> shown = ShowTree(BuildInputTree(*store, Units(1)));
  EXPECT_EQ(ChildTexts(shown, 1001), std::vector<std::string>{"Manual"});
  EXPECT_EQ(ChildTexts(shown, 1003), std::vector<std::string>{"0.250 m"});
  EXPECT_EQ(ChildTexts(shown, 1004), std::vector<std::string>{"0.250 m"});
}

// Each section kind: the labels under the section item and the value under
// each label, with the identifiers of the last label.
struct SectionCase {
  int kind;
  std::vector<double> dims;  // dimensions 1..4, m (user-defined: B, I, A, Ls)
  std::vector<std::pair<std::string, std::string>> lines;
  int bendingItem;  // offset of "Bending Option" from the section item
};

const SectionCase kSectionCases[] = {
    {2,
     {0.6, 0.9, 0, 0},
     {{"Section Type", "Rectangular Section"},
      {"Section Length", "25.000 m"},
      {"Section Width", "0.600 m"},
      {"Section Height", "0.900 m"},
      {"Elastic Modulus", "3.50000E+07 kPa"},
      {"Poisson's Ratio", "2.00000E-01"},
      {"Bending Option", "Plastic Bending Moment"}},
     7},
    {3,
     {1.5, 0, 0, 0},
     {{"Section Type", "Octagonal Section"},
      {"Section Length", "25.000 m"},
      {"Section Diameter", "1.500 m"},
      {"Elastic Modulus", "3.50000E+07 kPa"},
      {"Poisson's Ratio", "2.00000E-01"},
      {"Bending Option", "Plastic Bending Moment"}},
     6},
    {4,
     {0.3, 0.5, 0.02, 0.03},
     {{"Section Type", "H Section - Strong"},
      {"Section Length", "25.000 m"},
      {"Flange Width", "0.300 m"},
      {"Web Height", "0.500 m"},
      {"Web Thickness", "0.020 m"},
      {"Flange Thickness", "0.030 m"},
      {"Elastic Modulus", "3.50000E+07 kPa"},
      {"Poisson's Ratio", "2.00000E-01"},
      {"Bending Option", "Plastic Bending Moment"}},
     9},
    {5,
     {0.3, 0.5, 0.02, 0.03},
     {{"Section Type", "H Section - Weak"},
      {"Section Length", "25.000 m"},
      {"Flange Width", "0.300 m"},
      {"Web Height", "0.500 m"},
      {"Web Thickness", "0.020 m"},
      {"Flange Thickness", "0.030 m"},
      {"Elastic Modulus", "3.50000E+07 kPa"},
      {"Poisson's Ratio", "2.00000E-01"},
      {"Bending Option", "Plastic Bending Moment"}},
     9},
    {6,
     {0.9, 0.85, 0, 0},
     {{"Section Type", "Pipe Section"},
      {"Section Length", "25.000 m"},
      {"Outsider Diameter", "0.900 m"},
      {"Insider Diameter", "0.850 m"},
      {"Elastic Modulus", "3.50000E+07 kPa"},
      {"Poisson's Ratio", "2.00000E-01"},
      {"Bending Option", "Plastic Bending Moment"}},
     7},
    // User-defined: a perimeter of 0.0011 m is above 0.001 and takes
    // (F15.5); an area of exactly 0.001 m2 and an I of 2e-4 m4 do not and
    // take (ES15.5).
    {7,
     {0.5, 2e-4, 0.001, 0.0011},
     {{"Section Type", "User-defined Section"},
      {"Section Length", "25.000 m"},
      {"Section Width, B", "0.500 m"},
      {"Section Perimeter, Ls", "0.00110 m"},
      {"Section Area, Ab", "1.00000E-03 m" SUP2},
      {"Moment Inertia, I", "2.00000E-04 m^4"},
      {"Elastic Modulus", "3.50000E+07 kPa"},
      {"Poisson's Ratio", "2.00000E-01"},
      {"Bending Option", "Plastic Bending Moment"}},
     9},
    // A kind no dialog makes: its type has no value and nothing follows the
    // length but the bending option.
    {9,
     {1.2, 0, 0, 0},
     {{"Section Type", ""},
      {"Section Length", "25.000 m"},
      {"Bending Option", "Plastic Bending Moment"}},
     3},
};

TEST(InputTree, SectionLinesOfEveryKind) {
  for (const SectionCase& c : kSectionCases) {
    auto store = ExampleModel();
    PileSection& s = store->Sections(1);
    s.Kind = c.kind;
    for (int k = 1; k <= 4; ++k) s.Dimensions(k) = c.dims[static_cast<std::size_t>(k - 1)];
    const std::vector<ShownItem> shown = ShowTree(BuildInputTree(*store, Units(1)));
    std::vector<std::pair<std::string, std::string>> lines;
    for (const ShownItem& label : shown) {
      if (label.Parent != 2001) continue;
      const std::vector<std::string> value = ChildTexts(shown, label.Id);
      lines.push_back({label.Text, value.empty() ? "" : value.front()});
      EXPECT_LE(value.size(), 1u);
    }
    EXPECT_EQ(lines, c.lines) << "kind " << c.kind;
    bool found = false;
    for (const ShownItem& item : shown) {
      if (item.Text == "Bending Option") {
        EXPECT_EQ(item.Id, 2001 + c.bendingItem) << "kind " << c.kind;
        found = true;
      }
    }
    EXPECT_TRUE(found);
  }
}

TEST(InputTree, UserDefinedSectionInEnglishUnitsTestsTheStoredValue) {
  auto store = ExampleModel();
  PileSection& s = store->Sections(1);
  s.Kind = 7;
  s.Dimensions(1) = 0.5;
  s.Dimensions(2) = 2e-4;
  s.Dimensions(3) = 0.001;
  s.Dimensions(4) = 0.0011;
  const std::vector<ShownItem> shown = ShowTree(BuildInputTree(*store, Units(2)));
  // 0.0011 / 0.0254 = 0.0433071 in with (F15.5); the area 0.001 m2 is
  // 1.5500031 in2, written with (ES15.5) because 0.001 m2 is not above
  // 0.001; 2e-4 m4 / 0.0254^4 = 480.50192 in4.
  EXPECT_EQ(ChildTexts(shown, 2005), std::vector<std::string>{"0.04331 in"});
  EXPECT_EQ(ChildTexts(shown, 2006), std::vector<std::string>{"1.55000E+00 in" SUP2});
  EXPECT_EQ(ChildTexts(shown, 2007), std::vector<std::string>{"4.80502E+02 in^4"});
}

TEST(InputTree, BendingOptions) {
  const std::pair<int, const char*> options[] = {
      {1, "Elastic Bending Stiffness"},
      {2, "Plastic Bending Moment"},
      {3, "Nonlinear Moment Curvature Curve"},
      {0, nullptr},
      {4, nullptr},
  };
  for (const auto& [option, name] : options) {
    auto store = ExampleModel();
    store->Sections(1).BendingStiffnessOption = option;
    const std::vector<ShownItem> shown = ShowTree(BuildInputTree(*store, Units(1)));
    const std::vector<std::string> labels = ChildTexts(shown, 2001);
    if (name == nullptr) {
      EXPECT_EQ(labels.back(), "Poisson's Ratio") << option;
      EXPECT_EQ(labels.size(), 5u) << option;
    } else {
      EXPECT_EQ(labels.back(), "Bending Option") << option;
      EXPECT_EQ(ChildTexts(shown, 2007), std::vector<std::string>{name}) << option;
    }
  }
}

// The lines of each pile-head condition, with the head deflection (m) in
// the horizontal value under 4 and 5 and the head rotation (rad) in the
// moment value under 5.
TEST(InputTree, LoadCaseLinesOfEveryCondition) {
  struct Case {
    int condition;
    double horizontal, moment;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {2,
       1000.0,
       50.0,
       {"Load Type: Rigid Pile Head", "Vertical Load (kN): 1500.000",
        "Horizontal Load (kN): 1000.000", "Load Cycle Number: 1"}},
      {3,
       1000.0,
       50.0,
       {"Load Type: Partially Restrained Pile Head", "Vertical Load (kN): 1500.000",
        "Horizontal Load (kN): 1000.000", "Moment (kN.m): 50.000",
        "Rotational Spring (kN.m/rad): 25000.000", "Load Cycle Number: 1"}},
      {4,
       0.01,
       50.0,
       {"Load Type: Specified Deflection and Moment", "Vertical Load (kN): 1500.000",
        "Deflection (m): 0.01000", "Moment (kN.m): 50.000", "Load Cycle Number: 1"}},
      {5,
       0.01,
       0.002,
       {"Load Type: Specified Deflection and Rotation", "Vertical Load (kN): 1500.000",
        "Deflection (m): 0.01000", "Rotation (rad): 0.00200", "Load Cycle Number: 1"}},
      {0, 1000.0, 50.0, {"Load Type: "}},
  };
  for (const Case& c : cases) {
    auto store = ExampleModel();
    LoadCase& lc = store->LoadCases(1);
    lc.Condition = c.condition;
    lc.ShearOrDeflection = c.horizontal;
    lc.MomentOrRotation = c.moment;
    lc.RotationalSpring = 25000.0;
    const InputTreeContent tree = BuildInputTree(*store, Units(1));
    EXPECT_EQ(ChildTexts(ShowTree(tree), 4001), c.lines) << "condition " << c.condition;
    // The lines are numbered from the case item on: 4002, 4003, ...
    int expected = 4002;
    for (const InputTreeItem& item : tree.Items)
      if (item.ParentId == 4001) {
        EXPECT_EQ(item.Id, expected++);
      }
  }
}

TEST(InputTree, EnglishUnitsLeaveUnconvertedLinesAlone) {
  auto store = ExampleModel();
  LoadCase& lc = store->LoadCases(1);
  lc.Condition = 5;
  lc.ShearOrDeflection = 0.01;
  lc.MomentOrRotation = 0.002;
  lc.LoadCycleNumber = 20;
  store->Site.PileBatter = 5.0;
  store->Site.GroundSlope = -12.5;
  const std::vector<ShownItem> shown = ShowTree(BuildInputTree(*store, Units(2)));
  // 0.01 m / 0.3048 = 0.0328084 ft; the rotation, the cycle number, the
  // angles and Poisson's ratio stay as stored.
  EXPECT_EQ(ChildTexts(shown, 4001),
            (std::vector<std::string>{"Load Type: Specified Deflection and Rotation",
                                      "Vertical Load (kip): 337.213", "Deflection (ft): 0.03281",
                                      "Rotation (rad): 0.00200", "Load Cycle Number: 20"}));
  EXPECT_EQ(ChildTexts(shown, 7002), std::vector<std::string>{"5.000 (deg)"});
  EXPECT_EQ(ChildTexts(shown, 7003), std::vector<std::string>{"-12.500 (deg)"});
  EXPECT_EQ(ChildTexts(shown, 2006), std::vector<std::string>{"2.00000E-01"});
}

TEST(InputTree, LayerNameIsCutTo128Characters) {
  auto store = ExampleModel();
  const std::string name = std::string(100, 'a') + std::string(40, 'b');
  store->MaterialSets(3).Name = "  " + name;
  const std::vector<ShownItem> shown = ShowTree(BuildInputTree(*store, Units(1)));
  // The first 128 characters of the field: two blanks, 100 a and 26 b.
  EXPECT_EQ(ChildTexts(shown, 30001).front(),
            "Layer Name: " + std::string(100, 'a') + std::string(26, 'b'));
}

TEST(InputTree, IdentifiersOfTheFirstBlocksAreKept) {
  EXPECT_EQ(PileSectionItemId(1), 2001);
  EXPECT_EQ(PileSectionItemId(40), 3951);
  EXPECT_EQ(SoilLayerItemId(1), 30001);
  EXPECT_EQ(SoilLayerItemId(50), 30981);
  EXPECT_EQ(LoadCaseItemId(1), 4001);
  EXPECT_EQ(LoadCaseItemId(50), 4981);
}

// With 60 sections and 80 load cases the numbering of the first blocks
// would give section 41 the identifier of load case 1 (4001) and load case
// 51 that of "Maximum Load Steps" (5001). Every item must still be placed,
// once, under its own parent.
TEST(InputTree, LargeModelsKeepEveryIdentifierApart) {
  auto store = ExampleModel();
  store->Sections.Count = 60;
  for (int i = 1; i <= 60; ++i) {
    store->Sections(i) = store->Sections(1);
    store->Sections(i).Kind = i % 2 == 0 ? 4 : 7;  // the kinds with the most lines
    store->Sections(i).Length = 0.5;
    store->Sections(i).BendingStiffnessOption = 3;
  }
  store->Layers.Count = 50;
  for (int j = 1; j <= 50; ++j) store->Layers(j) = store->Layers(1);
  store->MaterialSets(3).Parameters[5] = 14.0;  // weak rock: six model lines
  store->LoadCases.Count = 80;
  for (int c = 1; c <= 80; ++c) {
    store->LoadCases(c) = store->LoadCases(1);
    store->LoadCases(c).Condition = 3;  // five load lines
  }

  const InputTreeContent tree = BuildInputTree(*store, Units(1));
  std::set<int> ids;
  for (const InputTreeItem& item : tree.Items) EXPECT_TRUE(ids.insert(item.Id).second) << item.Id;
  std::vector<int> refused;
  const std::vector<ShownItem> shown = ShowTree(tree, &refused);
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(shown.size(), tree.Items.size());

  std::vector<std::string> sections, cases;
  for (int i = 1; i <= 60; ++i) sections.push_back("Section - " + std::to_string(i));
  for (int c = 1; c <= 80; ++c) cases.push_back("Load Case - " + std::to_string(c));
  EXPECT_EQ(ChildTexts(shown, 2000), sections);
  EXPECT_EQ(ChildTexts(shown, 4000), cases);
  EXPECT_EQ(ChildTexts(shown, 30000).size(), 50u);
  // Each section has nine lines (H section or user-defined: eight labels and
  // "Bending Option"), each layer ten, each load case six.
  for (const ShownItem& item : shown) {
    std::size_t lines = 0;
    if (item.Parent == 2000) lines = 9;
    if (item.Parent == 30000) lines = 10;
    if (item.Parent == 4000) lines = 6;
    if (lines != 0) {
      EXPECT_EQ(ChildTexts(shown, item.Id).size(), lines) << item.Text;
    }
  }
  EXPECT_EQ(ChildTexts(shown, 5000).size(), 5u);
  EXPECT_EQ(ChildTexts(shown, 5001), std::vector<std::string>{"1500"});
  EXPECT_DOUBLE_EQ(tree.PileLength, 30.0);
}

}  // namespace
}  // namespace quelmar
