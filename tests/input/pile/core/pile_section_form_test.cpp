// The section form: labels by kind, fill in both unit systems, kind
// changes, the dimension checks and Apply.
#include <gtest/gtest.h>

#include <cmath>

#include "input/pile/core/pile_section_form.h"
#include "input/pile/core/pile_test_models.h"
#include "input/pile/core/section_list.h"
#include "kit/base/field_states.h"
#include "model/pile_mesh.h"

namespace quelmar::testing {
namespace {

// Checks the pile section form from filling to Apply, without the dialog. Filling copies a section
// into a working copy in the store and converts its values for display; a kind change loads other
// values into the form and the working copy; Apply writes the section, then updates the pile
// length, the mesh and the loads placed on nodes. Until Apply the section itself keeps its old
// state. Form dimensions are indexed from 0, those of the store from 1.
TEST(PileSectionFormTest, LabelsAndStatesByKind) {
  const UnitTable si = PileUnits(kUnitsSI), en = PileUnits(kUnitsEnglish);
  struct Case {
    int kind;
    const UnitTable* units;
    std::array<std::string, 4> labels;
  };
  // In English units the dimensions are in inches, while the length and modulus checked further
  // down use feet.
  const Case cases[] = {
      {1, &si, {"Diameter, D (m)", "", "", ""}},
      {1, &en, {"Diameter, D (in)", "", "", ""}},
      {2, &si, {"Width, B (m)", "Height, H (m)", "", ""}},
      {3, &en, {"Diameter, D (in)", "", "", ""}},
      {4,
       &si,
       {"Flange Width, B (m)", "Web Height, H (m)", "Web Thickness, t (m)",
        "Flange Thcikness, T (m)"}},
      {5,
       &en,
       {"Flange Width, B (in)", "Web Height, H (in)", "Web Thickness, t (in)",
        "Flange Thcikness, T (in)"}},
      {6, &si, {"Outside Diameter, D1 (m)", "Inside Diameter, D2 (m)", "", ""}},
      {7,
       &si,
       {"Width, B (m)", "Moment Inertia, I (m^4)", "Section Area, Ab (m\xB2)",
        "Section Perimeter, Ls (m)"}},
      {7,
       &en,
       {"Width, B (in)", "Moment Inertia, I (in^4)", "Section Area, Ab (in\xB2)",
        "Section Perimeter, Ls (in)"}},
  };
  for (const Case& c : cases) {
    const PileSectionLayout layout = PileSectionKindLayout(c.kind, *c.units);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(layout.DimensionLabels[k], c.labels[k]) << c.kind << " " << k;
      // A dimension without a label is one the kind does not use, and its field is hidden.
      EXPECT_EQ(layout.DimensionStates[k], c.labels[k].empty() ? kFieldHidden : kFieldEnabled);
    }
  }
  EXPECT_EQ(PileSectionKindLayout(1, en).ModulusLabel, "Young's Modulus, E (lbf/ft\xB2)");
  EXPECT_EQ(PileSectionKindLayout(1, en).LengthLabel, "Section Length (ft)");
  // The section number is padded to two places, so 3 has an extra blank before it and 10 has not.
  EXPECT_EQ(PileSectionDialogTitle(3), "View/Edit Pile Section -  3");
  EXPECT_EQ(PileSectionDialogTitle(10), "View/Edit Pile Section - 10");
}

TEST(PileSectionFormTest, FillInEnglishUnits) {
  auto store = NewPileProject();
  const PileSectionForm f = FillPileSectionForm(*store, PileUnits(kUnitsEnglish), 1);
  // 1.2 m / 0.0254 = 47.2441 in and 25 m / 0.3048 = 82.021 ft.
  EXPECT_NEAR(f.Dimensions[0], 47.2441, 5e-5);
  EXPECT_NEAR(f.Length, 82.021, 5e-4);
  EXPECT_NEAR(f.ElasticModulus, 7.30990e8, 1e4);
  EXPECT_EQ(f.PoissonsRatio, 0.2);
  EXPECT_EQ(f.LineThickness, 3);
  // Filling also loads the working copy, which stays in metres even though the form shows feet and
  // inches.
  EXPECT_EQ(store->NewSection.Length, 25.0);
  EXPECT_EQ(store->NewSection.Dimensions(2), 1.2);
}

TEST(PileSectionFormTest, UserDefinedFormatsFollowTheMagnitude) {
  auto store = NewPileProject();
  PileSection& s = store->Sections(1);
  s.Kind = 7;
  // Dimension 2 of the store is index 1 in the form. Of the three values set here, 0.000123 gets
  // the exponent format, as five decimals would show it as 0.00012; the other two stay in fixed
  // format.
  s.Dimensions(2) = 0.5;
  s.Dimensions(3) = 0.000123;
  s.Dimensions(4) = 2.0;
  PileSectionForm f = FillPileSectionForm(*store, PileUnits(kUnitsSI), 1);
  EXPECT_EQ(f.DimensionFormats[0], "");
  EXPECT_EQ(f.DimensionFormats[1], "(F15.5)");
  EXPECT_EQ(f.DimensionFormats[2], "(ES15.5)");
  EXPECT_EQ(f.DimensionFormats[3], "(F15.5)");
  ChangePileSectionKind(f, *store, PileUnits(kUnitsSI), 7);
  EXPECT_EQ(f.DimensionFormats[1], "");  // a kind change uses the fields' own format
}

TEST(PileSectionFormTest, KindChangesLoadTheKindDefaults) {
  auto store = NewPileProject();
  const UnitTable si = PileUnits(kUnitsSI);
  PileSectionForm f = FillPileSectionForm(*store, si, 1);
  f.Length = 30.0;  // typed, kept across kind changes
  ChangePileSectionKind(f, *store, si, 2);
  EXPECT_EQ(f.Dimensions[1], 0.6);
  ChangePileSectionKind(f, *store, si, 1);
  // Back at kind 1 the diameter is that kind's default of 0.6, not the 1.2 stored in the section:
  // a kind change does not go back to the section's values.
  EXPECT_EQ(f.Dimensions[0], 0.6);
  EXPECT_EQ(f.ElasticModulus, 3.5e7);
  EXPECT_EQ(f.Length, 30.0);
  // Kind 1 uses one dimension, so the height left by kind 2 is cleared in the working copy.
  EXPECT_EQ(store->NewSection.Dimensions(2), 0.0);
  ChangePileSectionKind(f, *store, si, 4);
  ChangePileSectionKind(f, *store, si, 5);
  EXPECT_EQ(f.Dimensions, (std::array<double, 4>{0.5, 0.6, 0.05, 0.05}));
  // The modulus changes with the kind too, from 3.5E+07 for kind 1 to 2.0E+08 here.
  EXPECT_EQ(f.ElasticModulus, 2.0e8);
  EXPECT_EQ(store->Sections(1).Kind, 1);  // nothing reaches the section before Apply
}

TEST(PileSectionFormTest, ApplyWritesTheSectionLengthAndMesh) {
  auto store = NewPileProject();
  // The second section shows that Apply adds up all lengths and does not take just the edited one.
  AddPileSection(*store);
  const UnitTable en = PileUnits(kUnitsEnglish);
  PileSectionForm f = FillPileSectionForm(*store, en, 1);
  // Unedited English values come back exactly as stored.
  ApplyPileSectionForm(f, *store, en);
  // Exact comparison: 1.2 m was shown as 47.2441 in, and converting that back could change the
  // last digits.
  EXPECT_EQ(store->Sections(1).Dimensions(1), 1.2);
  EXPECT_EQ(store->Sections(1).Length, 25.0);
  EXPECT_EQ(store->Sections(1).ElasticModulus, 3.5e7);
  // Kind 1 leaves dimension 2 as the working copy held it (1.2 from the file).
  EXPECT_EQ(store->Sections(1).Dimensions(2), 1.2);
  f.Length = 10.0;         // ft
  f.Dimensions[0] = 24.0;  // in
  f.PoissonsRatio = 0.3;
  f.LineThickness = 5;
  ApplyPileSectionForm(f, *store, en);
  // 10 ft x 0.3048 = 3.048 m, and below it 24 in x 0.0254 = 0.6096 m.
  EXPECT_NEAR(store->Sections(1).Length, 3.048, 1e-12);
  EXPECT_NEAR(store->Sections(1).Dimensions(1), 0.6096, 1e-12);
  EXPECT_EQ(store->Sections(1).PoissonsRatio, 0.3);
  EXPECT_EQ(store->Sections(1).LineThickness, 5);
  // The edited 3.048 m plus the 10 m of the added section.
  EXPECT_NEAR(store->PileLength, 13.048, 1e-12);
  // Node depths are indexed from 0, so the index equal to the element count is the pile tip. It
  // must follow the new length, which shows that the mesh was built again.
  EXPECT_NEAR(store->NodeDepths(store->Options.PileElementCount), 13.048, 1e-9);
  // A kind change zeroes the unused dimensions before Apply.
  f = FillPileSectionForm(*store, PileUnits(kUnitsSI), 1);
  ChangePileSectionKind(f, *store, PileUnits(kUnitsSI), 2);
  ChangePileSectionKind(f, *store, PileUnits(kUnitsSI), 1);
  ApplyPileSectionForm(f, *store, PileUnits(kUnitsSI));
  EXPECT_EQ(store->Sections(1).Dimensions(1), 0.6);
  // The same slot held 1.2 after the first Apply. Going through kind 2 and back cleared it, and
  // Apply writes the cleared value.
  EXPECT_EQ(store->Sections(1).Dimensions(2), 0.0);
}

// A 25 m pile of 50 equal elements with two point loads, a strut and a
// soil displacement along it, shortened to 15 m: the rows that stood below
// the new tip are named with the node they went to; the rows above it are
// not. The rows below the tip keep their depth order: the deeper one on the
// tip, the other on the node above.
TEST(PileSectionFormTest, ShorteningThePileNamesTheRowsBelowTheNewTip) {
  struct Case {
    int system;
    std::vector<std::string> says;
  } cases[] = {
      {kUnitsSI,
       {"The pile is now 15 m long.",
        "Point load 2 at 20 m: moved to node 50 at 14.7 m, the free node nearest the tip.",
        "Point load 3 at 22 m: moved to the pile tip, node 51 at 15 m.",
        "Strut and rotational spring 1 at 24 m: moved to the pile tip, node 51 at 15 m."}},
      {kUnitsEnglish,
       {"The pile is now 49.2126 ft long.",
        "Point load 3 at 72.1785 ft: moved to the pile tip, node 51 at 49.2126 ft."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    auto store = NewPileProject();
    // Manual mode with 50 elements fixes the mesh, so that node numbers and depths can be worked
    // out by hand.
    store->Options.MeshGenerationMode = kMeshManual;
    store->Options.PileElementCount = 50;
    ComputeNodeCoordinates(*store);
    // Elements are 25 / 50 = 0.5 m long, so index 40 lies at 20 m. Loads count nodes from 1, which
    // makes this node 41.
    ASSERT_EQ(store->NodeDepths(40), 20.0);
    store->PointLoads.Count = 3;
    // The first value is the node: node n lies at (n - 1) x 0.5 m, so node 21 is at 10 m.
    store->PointLoads(1) = {21, 10.0, 0.0};  // 10 m
    store->PointLoads(2) = {41, 80.0, 0.0};  // 20 m
    store->PointLoads(3) = {45, 5.0, 0.0};   // 22 m
    store->Restraints.Count = 1;
    store->Restraints(1) = {49, 1.0e4, 0.0};  // 24 m
    store->DisplacementLoads.Count = 1;
    store->DisplacementLoads(1) = {11, 0.05};  // 5 m
    const UnitTable units = PileUnits(c.system);
    PileSectionForm f = FillPileSectionForm(*store, units, 1);
    // The form holds display units, so 15 m is entered as 49.2126 in the English round.
    f.Length = 15.0 * units.LengthToDisplay;
    const NodeLoadRemeshReport moved = ApplyPileSectionForm(f, *store, units);
    ASSERT_NEAR(store->PileLength, 15.0, 1e-12);
    // Point loads 2 and 3 and the strut stood below 15 m. Point load 1 at 10 m and the
    // displacement at 5 m did not, and are left out of the report even if their node numbers
    // change.
    ASSERT_EQ(moved.Rows.size(), 3u);
    EXPECT_EQ(moved.Rows[0].Table, NodeLoadTableKind::kPointLoads);
    EXPECT_EQ(moved.Rows[0].Row, 2);
    EXPECT_EQ(moved.Rows[1].Row, 3);
    EXPECT_EQ(moved.Rows[2].Table, NodeLoadTableKind::kRestraints);
    // In depth order: 10 m stays near 10 m, the 80 kN row above the 5 kN row.
    EXPECT_EQ(store->PointLoads(1).Node, 34);
    EXPECT_EQ(store->PointLoads(2).Node, 50);
    EXPECT_EQ(store->PointLoads(2).Force, 80.0);
    // The load from 22 m takes the tip, so the one from 20 m goes to node 50 at 49 x 0.3 = 14.7 m.
    // The strut also goes to node 51: rows of different tables may share a node.
    EXPECT_EQ(store->PointLoads(3).Node, 51);
    EXPECT_EQ(store->PointLoads(3).Force, 5.0);
    const std::string message = MovedNodeLoadsMessage(moved, *store, units);
    for (const std::string& says : c.says)
      EXPECT_NE(message.find(says), std::string::npos) << says << "\n" << message;
    // The blank after the 1 keeps the search from matching a longer number that starts with 1.
    EXPECT_EQ(message.find("Point load 1 "), std::string::npos) << message;
    EXPECT_EQ(message.find("Displacement load"), std::string::npos) << message;
    // Applied again, nothing stands below the tip any more.
    EXPECT_TRUE(ApplyPileSectionForm(FillPileSectionForm(*store, units, 1), *store, units).Empty());
  }
}

TEST(PileSectionFormTest, DimensionsThatMakeNoSectionAreRefused) {
  struct Case {
    int kind;
    std::array<double, 4> dims;
    int focus;  // 0: accepted
  };
  // The focus is the number of the dimension at fault, counted from 1. A tube may have an inside
  // diameter of 0 but not one equal to the outside. In kind 4, flanges of 0.3 use up the whole
  // height, 2 x 0.3 = 0.6; in kind 5, a web of 0.5 is as thick as the flange is wide.
  const Case cases[] = {
      {1, {0.0, 0, 0, 0}, 1},        {1, {0.6, 0, 0, 0}, 0},         {2, {0.5, 0.0, 0, 0}, 2},
      {3, {-1.0, 0, 0, 0}, 1},       {6, {0.6, 0.0, 0, 0}, 0},       {6, {0.6, 0.6, 0, 0}, 2},
      {6, {0.6, 0.7, 0, 0}, 2},      {4, {0.5, 0.6, 0.05, 0.3}, 4},  {5, {0.5, 0.6, 0.5, 0.05}, 3},
      {4, {0.5, 0.6, 0.0, 0.05}, 3}, {4, {0.5, 0.6, 0.05, 0.05}, 0}, {7, {0.6, 0.0, 0.2, 1.8}, 2},
      {7, {0.6, 0.1, 0.2, 0.0}, 4},  {7, {0.6, 0.1, -0.2, 1.8}, 3},  {7, {0.6, 0.1, 0.2, 1.8}, 0},
      {2, {0.5, 0.6, -1, -1}, 0},  // unused slots are not read
  };
  for (const Case& c : cases) {
    PileSectionForm f;
    f.Section = 1;
    f.Kind = c.kind;
    f.Dimensions = c.dims;
    const PileFormCheck check = CheckPileSectionForm(f, PileUnits(kUnitsSI));
    EXPECT_EQ(check.Ok, c.focus == 0) << c.kind << " " << c.focus;
    // An accepted form must report focus 0, so the check also holds for the cases that pass.
    EXPECT_EQ(check.Focus, c.focus) << c.kind;
    if (!check.Ok) {
      EXPECT_EQ(check.Title, "Define Pile Section");
      EXPECT_NE(check.Message.find("Please check."), std::string::npos);
    }
  }
  PileSectionForm f;
  // The message names both diameters by their field labels, without the unit.
  f.Kind = 6;
  f.Dimensions = {0.6, 0.6, 0, 0};
  EXPECT_EQ(CheckPileSectionForm(f, PileUnits(kUnitsSI)).Message,
            "Inside Diameter, D2 must be smaller than Outside Diameter, D1. Please check.");
}

}  // namespace
}  // namespace quelmar::testing
