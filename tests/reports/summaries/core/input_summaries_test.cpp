// The input summaries as data: labels, headings, colours and the cell texts
// of each column in SI and English display units.
#include "reports/summaries/core/input_summaries.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/base/rgb_text.h"
#include "model/model_defaults.h"

namespace quelmar {
namespace {

// Takes a row number counted from 1, as the labels are, and returns that row's text with the
// blanks on both sides cut off, so the checks don't depend on padding. A row outside the column
// makes at() throw: row 0 turns into a huge index, so a wrong row stops the test instead of
// reading stray memory.
std::string Cell(const std::vector<std::string>& v, int row) {
  const std::string& s = v.at(static_cast<std::size_t>(row - 1));
  const auto a = s.find_first_not_of(' ');
  // A text that is empty or all blanks has no first character to start from. It must leave here,
  // because substr with npos as its start throws.
  if (a == std::string::npos) return "";
  // The length counts both end characters: for "  1.200 " the first is at 2 and the last at 6,
  // which gives 5 characters.
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A default model and the unit table that goes with it. The reset comes before Units, so the
// system asked for is the one that stands, whatever the reset puts there.
struct Fixture {
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  UnitTable units;
  explicit Fixture(int system = kUnitsSI) {
    ResetModelToDefaults(*store);
    Units(system);
  }
  // Sets the system in the model and in the table together, because the summary functions are
  // given both and the two must agree. The model's own numbers stay in SI, so a test can switch
  // system and read the same model again.
  void Units(int system) {
    store->Options.UnitSystem = system;
    SetUnitTable(system, units);
  }
};

// ------------------------------------------------------------------ pile

void OneCircularSection(ModelStore& s) {
  s.Sections.Count = 1;
  PileSection& p = s.Sections(1);
  p.Kind = 1;
  // The expected texts follow from this diameter: area pi/4 x 1.2^2 = 1.131, perimeter pi x 1.2 =
  // 3.770, inertia pi x 1.2^4 / 64 = 0.101788, and with the modulus above EI = 3.5e7 x 0.101788 =
  // 3.56257e6.
  p.Dimensions(1) = 1.2;
  p.Length = 25.0;
  p.ElasticModulus = 3.5e7;
  p.BendingStiffnessOption = 1;
  s.Site.PileBatter = 0.0;
  s.Site.GroundSlope = 0.0;
}

TEST(PileSummary, CircularSectionInSiAndEnglish) {
  Fixture f;
  OneCircularSection(*f.store);
  const auto v = FormatPileSummaryColumn(*f.store, f.units, 1);
  // Rows 1 to 16 in order, so entry 0 is row 1. A circular section fills only row 3 of the
  // dimension rows 3 to 9. The last two entries are the batter and the ground slope, set to zero
  // so that they don't depend on the defaults.
  const std::vector<std::string> want = {"Bored/Driven Pile",
                                         "Circular Section",
                                         "1.200",
                                         "-",
                                         "-",
                                         "-",
                                         "-",
                                         "-",
                                         "-",
                                         "25.000",
                                         "1.131",
                                         "3.770",
                                         "1.01788E-01",
                                         "3.50000E+07",
                                         "0.000",
                                         "0.000"};
  for (int r = 1; r <= 16; ++r) EXPECT_EQ(Cell(v, r), want[static_cast<std::size_t>(r - 1)]) << r;
  EXPECT_EQ(Cell(v, 19), "Elastic Bending");
  EXPECT_EQ(Cell(v, 20), "3.56257E+06");
  // Row 21 holds the plastic moment, which an elastic section doesn't have.
  EXPECT_EQ(Cell(v, 21), "-");
  // The label list is indexed from 0, so entry 2 is the label of row 3.
  EXPECT_EQ(FillPileSummaryLabels(kUnitsSI, f.units)[2], "Pile Diameter (m)");

  // Cross-section sizes turn into inches but lengths into feet: 1.2 m x 39.37 = 47.244 in, while
  // 25 m x 3.2808 = 82.021 ft.
  f.Units(2);
  const auto e = FormatPileSummaryColumn(*f.store, f.units, 1);
  EXPECT_EQ(Cell(e, 3), "47.244");
  EXPECT_EQ(Cell(e, 10), "82.021");
  const auto labels = FillPileSummaryLabels(2, f.units);
  EXPECT_EQ(labels[2], "Pile Diameter (in)");
  // The bytes C2 B2 are the UTF-8 form of the superscript two; the label must carry both.
  EXPECT_EQ(labels[13], "Young's Modulus (lbf/ft\xC2\xB2)");
  EXPECT_EQ(labels[19], "Bending Stiffness (kip.ft\xC2\xB2)");
}

// Each section kind puts its dimensions in its own rows and leaves a dash in the others. The cases
// also pin the kind's name and that an area is shown for each kind.
TEST(PileSummary, DimensionRowsFollowTheSectionKind) {
  struct Case {
    int kind;
    const char* name;
    std::set<int> filled;  // dimension rows 3..9 holding numbers
  };
  // The first dimension goes to row 3 for a circle only. Kinds 3 and 7 show it in row 4, and the
  // pipe uses rows 8 and 9 alone.
  const Case cases[] = {
      {1, "Circular Section", {3}},
      {2, "Rectangular Section", {4, 5}},
      {3, "Octangonal Section", {4}},
      {4, "H Section Strong", {4, 5, 6, 7}},
      {5, "H Section Weak", {4, 5, 6, 7}},
      {6, "Pipe Section", {8, 9}},
      {7, "User Defined", {4}},
  };
  Fixture f;
  for (const Case& c : cases) {
    OneCircularSection(*f.store);
    PileSection& p = f.store->Sections(1);
    p.Kind = c.kind;
    // All four dimensions are given nonzero values for each kind, so a dash in a row means that
    // the kind doesn't use it, not that its value was zero.
    p.Dimensions(1) = 1.0;
    p.Dimensions(2) = 0.5;
    p.Dimensions(3) = 0.2;
    p.Dimensions(4) = 0.3;
    const auto v = FormatPileSummaryColumn(*f.store, f.units, 1);
    EXPECT_EQ(Cell(v, 2), c.name);
    // Comparing two truth values catches both faults: a row that should hold a number but shows a
    // dash, and a number where a dash belongs.
    for (int r = 3; r <= 9; ++r)
      EXPECT_EQ(Cell(v, r) != "-", c.filled.count(r) == 1) << c.kind << " row " << r;
    EXPECT_NE(Cell(v, 11), "-") << c.kind;
  }
  // A user-defined section's area, perimeter and inertia are its own numbers.
  OneCircularSection(*f.store);
  PileSection& p = f.store->Sections(1);
  p.Kind = 7;
  // The dimensions aren't in the order of the rows: the second is the inertia (row 13), the third
  // the area (row 11) and the fourth the perimeter (row 12). Three different numbers make a swap
  // show up.
  p.Dimensions(2) = 0.25;
  p.Dimensions(3) = 2.5;
  p.Dimensions(4) = 7.5;
  const auto v = FormatPileSummaryColumn(*f.store, f.units, 1);
  EXPECT_EQ(Cell(v, 11), "2.500");
  EXPECT_EQ(Cell(v, 12), "7.500");
  EXPECT_EQ(Cell(v, 13), "2.50000E-01");
}

TEST(PileSummary, BendingOptionAndHeadRowsPerColumn) {
  Fixture f;
  OneCircularSection(*f.store);
  f.store->Sections.Count = 2;
  // The second section starts as a copy of the first, so the columns differ only through the
  // bending option, the plastic moment and the section's place in the pile.
  f.store->Sections(2) = f.store->Sections(1);
  f.store->Sections(2).BendingStiffnessOption = 2;
  f.store->Sections(2).PlasticMoment = 1000.0;
  // Condition 3 of load case 1 gives the head its name in row 17 and its spring in row 18. Both
  // belong to the pile head, so only the first section's column shows them and the second has
  // dashes.
  f.store->LoadCases(1).Condition = 3;
  f.store->LoadCases(1).RotationalSpring = 5000.0;
  const auto one = FormatPileSummaryColumn(*f.store, f.units, 1);
  const auto two = FormatPileSummaryColumn(*f.store, f.units, 2);
  EXPECT_EQ(Cell(one, 17), "Partially Restrained");
  EXPECT_EQ(Cell(one, 18), "5000.000");
  EXPECT_EQ(Cell(two, 17), "-");
  EXPECT_EQ(Cell(two, 18), "-");
  EXPECT_EQ(Cell(two, 19), "Plastic Moment");
  // With option 2 the stiffness row is a dash and the plastic moment fills row 21, the reverse of
  // the elastic option.
  EXPECT_EQ(Cell(two, 20), "-");
  EXPECT_EQ(Cell(two, 21), "1000.000");
  f.store->Sections(2).BendingStiffnessOption = 3;
  EXPECT_EQ(Cell(FormatPileSummaryColumn(*f.store, f.units, 2), 19), "User-defined M-K");
  // Showing the summary leaves the model as it was.
  const int before = f.store->Legacy.CurrentPileHeadCondition;
  (void)PileInputSummary(*f.store, f.units);
  EXPECT_EQ(f.store->Legacy.CurrentPileHeadCondition, before);
}

TEST(PileSummary, HeadingsAndColumnColours) {
  Fixture f;
  OneCircularSection(*f.store);
  f.store->Sections.Count = 100;
  for (int k = 2; k <= 100; ++k) f.store->Sections(k) = f.store->Sections(1);
  const SummaryGrid g = PileInputSummary(*f.store, f.units);
  // One column of labels comes before the 100 sections, so section k is Columns[k].
  ASSERT_EQ(g.Columns.size(), 101u);
  EXPECT_EQ(g.Title, "Pile Input Summary");
  EXPECT_EQ(g.Rows, 21);
  EXPECT_EQ(g.Columns[0].Heading, "Pile Parameters");
  EXPECT_EQ(g.Columns[0].Background, kSummaryDefaultColour);
  // The number is padded to two places, hence the blank in "No 1" and none in "No10". A number of
  // three digits widens the text and isn't cut.
  EXPECT_EQ(g.Columns[1].Heading, "Pile Segment No 1");
  EXPECT_EQ(g.Columns[10].Heading, "Pile Segment No10");
  EXPECT_EQ(g.Columns[100].Heading, "Pile Segment No100");
  // A colour is one integer with red in the lowest byte, then green times 256 and blue times
  // 65536.
  EXPECT_EQ(g.Columns[1].Background, 224 + 256 * 244 + 65536 * 246);
  EXPECT_EQ(g.Columns[10].Background, 252 + 256 * 90 + 65536 * 241);
  EXPECT_EQ(g.Columns[11].Background, g.Columns[1].Background);  // item 11 takes entry 1
  EXPECT_EQ(g.Columns[1].Cells[2], "1.200");

  // Without sections the label column remains, with all of its 21 rows.
  f.store->Sections.Count = 0;
  const SummaryGrid none = PileInputSummary(*f.store, f.units);
  ASSERT_EQ(none.Columns.size(), 1u);
  EXPECT_EQ(none.Columns[0].Cells.size(), 21u);
}

// ------------------------------------------------------------------ loads

TEST(LoadSummary, ConditionsByUnitSystem) {
  // The shear and moment fields carry a deflection or a rotation under some conditions, as the
  // model's ShearOrDeflection and MomentOrRotation do. The condition decides which row a value
  // appears in.
  struct Case {
    int condition;
    double axial, shear, moment, spring;
    int system;
    std::vector<std::string> rows1to6;
  };
  // Condition 2 drops the moment and 3 adds the spring. Condition 4 moves the second value to the
  // deflection row, and 5 also moves the third to the rotation row; under both, the values after
  // the axial load have five decimals. An unknown condition, 9 here, blanks even the axial load.
  // In English units 1500 kN becomes 337.213 kip and 0.01 m becomes 0.03281 ft, while a rotation
  // in radians stays 0.00200.
  const Case cases[] = {
      {1, 1500, 1000, 50, 0, 1, {"1500.000", "1000.000", "50.000", "-", "-", "-"}},
      {1, 1500, 1000, 50, 0, 2, {"337.213", "224.809", "36.878", "-", "-", "-"}},
      {2, 1500, 1000, 50, 0, 1, {"1500.000", "1000.000", "-", "-", "-", "-"}},
      {3, 1500, 1000, 50, 5000, 1, {"1500.000", "1000.000", "50.000", "-", "-", "5000.000"}},
      {4, 1500, 0.01, 50, 0, 1, {"1500.000", "-", "50.00000", "0.01000", "-", "-"}},
      {4, 1500, 0.01, 50, 0, 2, {"337.213", "-", "36.87811", "0.03281", "-", "-"}},
      {5, 1500, 0.01, 0.002, 0, 1, {"1500.000", "-", "-", "0.01000", "0.00200", "-"}},
      {5, 1500, 0.01, 0.002, 0, 2, {"337.213", "-", "-", "0.03281", "0.00200", "-"}},
      {9, 1500, 1000, 50, 0, 1, {"-", "-", "-", "-", "-", "-"}},
  };
  Fixture f;
  for (const Case& c : cases) {
    f.Units(c.system);
    LoadCase& lc = f.store->LoadCases(1);
    // The same load case is used again for each row of the table, so it is cleared first and
    // nothing of the previous condition is left in it.
    lc = LoadCase{};
    lc.Condition = c.condition;
    lc.AxialLoad = c.axial;
    lc.ShearOrDeflection = c.shear;
    lc.MomentOrRotation = c.moment;
    lc.RotationalSpring = c.spring;
    lc.LoadCycleNumber = 1;
    // With the approaches off, row 11 reads "No" and rows 12 to 22, which describe the approach,
    // are dashes.
    f.store->DesignApproaches.DesignApproachEnabled = 0;
    const auto v = FormatLoadSummaryColumn(*f.store, f.units, 1);
    for (int r = 1; r <= 6; ++r)
      EXPECT_EQ(Cell(v, r), c.rows1to6[static_cast<std::size_t>(r - 1)])
          << "condition " << c.condition << " system " << c.system << " row " << r;
    EXPECT_EQ(Cell(v, 7), "1");
    EXPECT_EQ(Cell(v, 8), "No");
    EXPECT_EQ(Cell(v, 11), "No");
    for (int r = 12; r <= 22; ++r) EXPECT_EQ(Cell(v, r), "-");
  }
  f.Units(2);
  const auto labels = FillLoadSummaryLabels(f.units);
  EXPECT_EQ(labels[0], "Axial Load (kip)");
  EXPECT_EQ(labels[2], "Moment (kip.ft)");
  EXPECT_EQ(labels[5], "Rotational Spring (kip.ft/rad)");
  // The blank at the end is part of the label, and the comparison is exact.
  EXPECT_EQ(labels[21], "Partial Factor for Unconfined Compressive Strength (UCS) ");
}

TEST(LoadSummary, DesignApproachAndColumns) {
  Fixture f;
  f.store->LoadCases.Count = 100;
  for (int c = 1; c <= 100; ++c) f.store->LoadCases(c) = f.store->LoadCases(1);
  f.store->LoadCases(2).LoadCycleNumber = 7;
  f.store->LoadCases(2).LineLoadIncluded = 1;
  DesignApproachTable& da = f.store->DesignApproaches;
  da.DesignApproachEnabled = 1;
  da(1).ApproachName = "DA1-C1";
  da(1).LoadType = 2;
  // Four load factors and five material factors make the nine rows 14 to 22, which are read below
  // as "1.00" with two decimals.
  for (int i = 1; i <= 4; ++i) da(1).LoadFactors(i) = 1.0;
  for (int i = 1; i <= 5; ++i) da(1).MaterialFactors(i) = 1.0;
  const SummaryGrid g = PileHeadLoadSummary(*f.store, f.units);
  ASSERT_EQ(g.Columns.size(), 101u);
  EXPECT_FALSE(g.SetTitle);
  EXPECT_FALSE(g.Columns[0].SetHeading);
  EXPECT_EQ(g.Columns[1].Heading, "1");
  EXPECT_EQ(g.Columns[100].Heading, "100");
  EXPECT_EQ(g.Columns[1].Width, 100);
  // The first load case has a wider column than the second, 100 against 80.
  EXPECT_EQ(g.Columns[2].Width, 80);
  // The palette repeats after ten entries, so load case 11 has the colour of the first.
  EXPECT_EQ(g.Columns[11].Background, SummaryColumnPalette(1));
  const auto& one = g.Columns[1].Cells;
  EXPECT_EQ(one[10], "Yes");
  // The name keeps its full stored width here, blanks included, which is why only its first six
  // characters are compared next.
  EXPECT_EQ(one[11].size(), 64u);  // the whole name text
  EXPECT_EQ(one[11].substr(0, 6), "DA1-C1");
  EXPECT_EQ(one[12], "Permanent Favorable");
  for (int r = 14; r <= 22; ++r) EXPECT_EQ(one[static_cast<std::size_t>(r - 1)], "1.00");
  EXPECT_EQ(g.Columns[2].Cells[6], "7");
  EXPECT_EQ(g.Columns[2].Cells[8], "Yes");
}

// ------------------------------------------------------------------ soil

TEST(SoilSummary, DefaultProjectInSiAndEnglish) {
  Fixture f;
  ASSERT_EQ(f.store->Layers.Count, 1);
  const int set = f.store->Layers(1).MaterialSet;
  // A table of zeros stands in for computed depths, so row 6 must read "0.00".
  const EquivalentDepthTable depths{};
  const auto v = FormatSoilSummaryColumn(*f.store, f.units, depths, 1);
  // Rows 3 and 4 aren't listed, since they come from the material set and are compared with it
  // below.
  const std::vector<std::pair<int, std::string>> want = {
      {1, "3"},      {2, "Cohesive Soil"}, {5, "30.00"}, {6, "0.00"},
      {7, "2"},      {8, "API Soft Clay"}, {9, "16.00"}, {10, "30.000"},
      {13, "0.000"}, {14, "0.020"},        {15, "0.500"}};
  std::set<int> written;
  for (const auto& [row, text] : want) {
    EXPECT_EQ(Cell(v, row), text) << row;
    written.insert(row);
  }
  EXPECT_EQ(Cell(v, 3), RGBText(f.store->MaterialSets(set).Colour));
  EXPECT_EQ(Cell(v, 4), f.store->MaterialSets(set).Name.Trimmed());
  // Each row from 11 on that isn't in the list must be a dash, so a parameter that strays into a
  // wrong row is caught.
  for (int r = 11; r <= 44; ++r) {
    if (written.count(r) == 0) {
      EXPECT_EQ(Cell(v, r), "-") << r;
    }
  }

  // The factors behind the English texts: 30 m x 3.2808 = 98.43 ft, 16 kN/m3 x 6.3659 = 101.85
  // lbf/ft3 and 30 kPa x 20.8854 = 626.563 lbf/ft2.
  f.Units(2);
  const auto e = FormatSoilSummaryColumn(*f.store, f.units, depths, 1);
  EXPECT_EQ(Cell(e, 5), "98.43");
  EXPECT_EQ(Cell(e, 9), "101.85");
  EXPECT_EQ(Cell(e, 10), "626.563");
  const auto labels = FillSoilSummaryLabels(f.units);
  EXPECT_EQ(labels[4], "Layer Thickness (ft)");
  EXPECT_EQ(labels[8], "Total Unit Weight (lbf/ft\xC2\xB3)");
  EXPECT_EQ(labels[9], "Undrained Shear Strength, Su (lbf/ft\xC2\xB2)");
  EXPECT_EQ(labels[12], "Su Increment with Depth (lbf/ft\xC2\xB2/ft)");
}

// Parameter rows (10..44) each model fills.
TEST(SoilSummary, ParameterRowsOfEveryModel) {
  // Entry m - 1 belongs to model m, so a new model must be added at its place in the list. The
  // order of rows within a set has no effect.
  const std::vector<std::set<int>> rows = {
      {},                            // 1
      {10, 13, 14, 15},              // 2
      {10, 13, 14, 15},              // 3
      {10, 13, 14, 15},              // 4
      {10, 13, 14, 15, 16},          // 5
      {10, 13, 14, 16},              // 6
      {10, 13, 17, 18, 19},          // 7
      {11, 16},                      // 8
      {11, 16},                      // 9
      {11},                          // 10
      {11, 17, 18, 19},              // 11
      {31, 32},                      // 12
      {27, 28, 29, 31, 32},          // 13
      {12, 33, 22, 23, 18, 24},      // 14
      {12, 33},                      // 15
      {12, 33, 25, 23, 26, 18, 19},  // 16
      {12, 33, 23, 18, 19},          // 17
      {12, 33, 11, 14, 16},          // 18
      {12, 33, 17, 18, 19},          // 19
      {30, 11, 16},                  // 20
      {20, 21},                      // 21
      {},                            // 22
      {10, 13, 14, 15},              // 23
      {10, 13, 20, 21},              // 24
      {11, 34, 20, 21},              // 25
      {10, 13, 35, 36, 20, 21},      // 26
      {11, 16},                      // 27
      {11, 39},                      // 28
      {31, 32},                      // 29
      {11, 37, 38},                  // 30
      {41, 42},                      // 31
      {31, 32},                      // 32
      {43, 44, 14},                  // 33
  };
  Fixture f;
  for (int m = 1; m <= 33; ++m) {
    PyMaterialSet& set = f.store->MaterialSets(f.store->Layers(1).MaterialSet);
    // The model id is at index 5, counted from 0. The other parameters are all nonzero, so a dash
    // comes from the model's choice of rows and not from an empty value.
    set.Parameters = {18.0, 11.0, 0.0012, 13.0, 14.0, static_cast<double>(m), 16.0, 17.0};
    const auto v = FormatSoilSummaryColumn(*f.store, f.units, EquivalentDepthTable{}, 1);
    EXPECT_EQ(Cell(v, 7), std::to_string(m));
    EXPECT_NE(Cell(v, 2), "-") << m;
    EXPECT_NE(Cell(v, 8), "-") << m;
    const std::set<int>& want = rows[static_cast<std::size_t>(m - 1)];
    for (int r = 10; r <= 44; ++r)
      EXPECT_EQ(Cell(v, r) != "-", want.count(r) == 1) << "model " << m << " row " << r;
  }
}

TEST(SoilSummary, SpecialRows) {
  Fixture f(2);
  PyMaterialSet& set = f.store->MaterialSets(f.store->Layers(1).MaterialSet);
  // Formats the column anew at each call, so each check below sees the parameters as they stand at
  // that moment.
  auto column = [&] {
    return FormatSoilSummaryColumn(*f.store, f.units, EquivalentDepthTable{}, 1);
  };
  // Sorensen's constant a is a stress, shown with the stress factor.
  set.Parameters = {18.0, 35.0, 0.0, 0.0, 1.0, 28.0, 0.0, 0.0};
  EXPECT_EQ(Cell(column(), 39), "20.885");
  EXPECT_EQ(Cell(column(), 16), "-");
  // Weak rock's strain factor in scientific notation.
  set.Parameters = {18.0, 1.0, 0.0005, 1.0, 1.0, 14.0, 0.0, 0.0};
  // The value 0.0005 would lose its digits in the three decimals that row 14 uses for a strain.
  EXPECT_EQ(Cell(column(), 22), "5.000E-04");
  // Massive rock's Poisson's ratio comes from the user-defined points.
  set.Parameters = {18.0, 1.0, 10.0, 1.0, 55.0, 16.0, 0.0, 0.0};
  set.UserResistance(2) = 0.25;
  EXPECT_EQ(Cell(column(), 19), "0.250");
  EXPECT_EQ(Cell(column(), 26), "55.000");
  // A chosen CPT sounding replaces qc and its increment.
  set.Parameters = {18.0, 1000.0, 0.0, 0.0, 0.0, 12.0, 10.0, 0.0};
  // 1000 kPa x 20.885434 gives this text. The same parameters stay in place when the sounding is
  // chosen, so only the selection changes the two rows.
  EXPECT_EQ(Cell(column(), 31), "20885.434");
  f.store->CptProfile.Selection = 1;
  EXPECT_EQ(Cell(column(), 31), "Imported CPT File");
  EXPECT_EQ(Cell(column(), 32), "Imported CPT File");
  // An unknown model keeps its id in row 7 and nothing else of the model.
  set.Parameters[5] = 40.0;
  const auto unknown = column();
  EXPECT_EQ(Cell(unknown, 7), "40");
  EXPECT_EQ(Cell(unknown, 2), "-");
  EXPECT_EQ(Cell(unknown, 8), "-");
}

TEST(SoilSummary, LayersColoursAndMissingSets) {
  Fixture f;
  f.store->Layers.Count = 12;
  f.store->Layers(1).Thickness = 1.0;
  // The copies are made before the first two layers get bad set numbers; the other way round, all
  // twelve layers would take set 0.
  for (int k = 2; k <= 12; ++k) f.store->Layers(k) = f.store->Layers(1);
  f.store->Layers(1).MaterialSet = 0;   // no such set
  f.store->Layers(2).MaterialSet = 49;  // beyond the set count
  const SummaryGrid g = SoilLayerInputSummary(*f.store, f.units);
  ASSERT_EQ(g.Columns.size(), 13u);
  EXPECT_EQ(g.Columns[0].Heading, "Layer Parameters");
  EXPECT_EQ(g.Columns[3].Heading, "Layer No 3");
  EXPECT_EQ(g.Columns[10].Heading, "Layer No10");
  const int colour = f.store->MaterialSets(f.store->Layers(3).MaterialSet).Colour;
  // A layer's column has the colour of its material set, not one from the palette by its number.
  // Without a valid set it falls back to the default colour.
  EXPECT_EQ(g.Columns[3].Background, colour);
  EXPECT_EQ(g.Columns[1].Background, kSummaryDefaultColour);
  EXPECT_EQ(g.Columns[2].Background, kSummaryDefaultColour);
  EXPECT_EQ(g.Columns[1].Cells[0], "-");
  // The thickness belongs to the layer itself, so it is shown even when the set is missing.
  EXPECT_EQ(g.Columns[1].Cells[4], "1.00");
  EXPECT_EQ(g.Columns[4].Cells[2], g.Columns[3].Cells[2]);
}

TEST(SoilSummary, EquivalentDepthsBelongToTheCurrentLayering) {
  Fixture f;
  // A stale table from another project does not reach the summary.
  f.store->ToolEquivalentDepths(2).NegativeDepth = 99.0;
  // The layering is built after the stale value is planted, with two layers so that the planted
  // entry, number 2, is one the summary has to fill.
  f.store->Layers.Count = 2;
  f.store->Layers(1).Thickness = 5.0;
  f.store->Layers(2) = f.store->Layers(1);
  f.store->Layers(2).Thickness = 10.0;
  const EquivalentDepthTable depths = SummaryEquivalentDepths(*f.store);
  const SummaryGrid g = SoilLayerInputSummary(*f.store, f.units);
  // The top layer has nothing above it, and its depth reads zero.
  EXPECT_EQ(g.Columns[1].Cells[5], "0.00");
  EXPECT_NE(depths(2).NegativeDepth, 99.0);
  EXPECT_EQ(f.store->ToolEquivalentDepths(2).NegativeDepth, 99.0);  // the model is not written
}

TEST(RgbText, ComponentsInDecimal) {
  // The number is 33023: its low byte is 255, the next is 128, and nothing is left for blue.
  EXPECT_EQ(RGBText(255 + 256 * 128), "(255,128,0)");
  EXPECT_EQ(RGBText(0), "(0,0,0)");
}

}  // namespace
}  // namespace quelmar
