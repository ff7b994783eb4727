// "Define Pile Section" driven through the kit: labels, values and title in
// both unit systems, kind changes, Apply, OK, the colour chooser and the
// refused dimensions.
#include "input/pile/pile_dialog_test_support.h"
#include "kit/base/field_states.h"
#include "model/pile_mesh.h"

namespace quelmar::testing {
namespace {

using PileSectionDialogTest = PileDialogTest;

// Drives the section dialog on section 1 of a new project, 25 m long with a 1.2 m disc. Choosing a
// kind or typing a value changes only the fields; Apply and OK check the dimensions, convert them
// to SI, store the section and mesh the pile again, and OK also closes the dialog. The colour is
// the exception and is stored as soon as it is chosen. Typed input is drained, while a kind choice
// is routed, because the dialog has to react to it by showing other fields.
std::string Text(int control) { return KitTest::FieldText(kPileSectionDialog, control); }

TEST_F(PileSectionDialogTest, EnglishValuesLabelsAndTitle) {
  UseUnits(kUnitsEnglish);
  Open(kPileSectionDialog);
  EXPECT_TRUE(KitTest::DialogShown(kPileSectionDialog));
  EXPECT_EQ(KitTest::DialogTitle(kPileSectionDialog), "View/Edit Pile Section -  1");
  // The SI values converted for display: 1.2 / 0.0254 = 47.2441 in and 25 / 0.3048 = 82.021 ft.
  EXPECT_EQ(Text(kDimensionFields[0]), "47.2441");
  EXPECT_EQ(Text(kSectionLengthField), "82.021");
  EXPECT_EQ(Text(kModulusField), "7.30990E+08");
  EXPECT_EQ(Text(kDimensionLabels[0]), "Diameter, D (in)");
  EXPECT_EQ(Text(kSectionLengthLabel), "Section Length (ft)");
  EXPECT_EQ(Text(kModulusLabel), "Young's Modulus, E (lbf/ft\xB2)");
  for (int d = 1; d < 4; ++d)
    EXPECT_EQ(KitTest::FieldState(kPileSectionDialog, kDimensionFields[d]), kFieldHidden);
  EXPECT_EQ(KitTest::FieldState(kPileSectionDialog, kDimensionLabels[1]), kFieldHidden);
  EXPECT_EQ(KitTest::FocusField(kPileSectionDialog), kSectionOkButton);
  EXPECT_EQ(KitTest::FieldColour(kPileSectionDialog, kColourSwatch, 2), 16711680);
  // OK with nothing edited leaves the section exactly as it was.
  const unsigned refreshes = PressAndRoute(kPileSectionDialog, kSectionOkButton);
  EXPECT_FALSE(KitTest::DialogShown(kPileSectionDialog));
  // The comparisons are exact on purpose. Reading the rounded text back would give 82.021 x 0.3048
  // = 25.0000008 m, so an unedited field must keep its stored value.
  EXPECT_EQ(store->Sections(1).Dimensions(1), 1.2);
  EXPECT_EQ(store->Sections(1).Length, 25.0);
  EXPECT_EQ(store->Sections(1).ElasticModulus, 3.5e7);
  EXPECT_TRUE(refreshes & kRefreshModelChanged);
  EXPECT_TRUE(refreshes & kRefreshGroundProfile);
  EXPECT_TRUE(refreshes & kRefreshModelView3D);
}

// The pile shortened from 25 m to 15 m in the dialog: OK names the load
// that stood at 20 m and where it went; a second Apply has nothing to say.
TEST_F(PileSectionDialogTest, ShorteningThePileNamesTheLoadBelowTheNewTip) {
  // Manual mode with 50 elements gives 0.5 m each over 25 m. Depths are indexed from 0 and nodes
  // are numbered from 1, so index 40 is node 41 at 20 m.
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 50;
  ComputeNodeCoordinates(*store);
  ASSERT_EQ(store->NodeDepths(40), 20.0);
  store->PointLoads.Count = 1;
  store->PointLoads(1) = {41, 80.0, 0.0};
  Open(kPileSectionDialog);
  ASSERT_TRUE(KitTest::Type(kPileSectionDialog, kSectionLengthField, "15"));
  KitTest::Drain();
  KitTest::AnswerMessageBox(1);
  PressAndRoute(kPileSectionDialog, kApplySectionButton);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Pile Section Input");
  EXPECT_NE(KitTest::MessageBoxes()[0].text.find(
                "Point load 1 at 20 m: moved to the pile tip, node 51 at 15 m."),
            std::string::npos)
      << KitTest::MessageBoxes()[0].text;
  // The element count stays at 50, so the tip is still node 51, now at 15 m. The load's old node
  // number would have meant 40 x 0.3 = 12 m on the new mesh.
  EXPECT_EQ(store->PointLoads(1).Node, 51);
  PressAndRoute(kPileSectionDialog, kSectionOkButton);
  // Still one box in total: the OK applied the section again, but the load already stands on the
  // tip.
  EXPECT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_FALSE(KitTest::DialogShown(kPileSectionDialog));
}

TEST_F(PileSectionDialogTest, EveryKindShowsItsFieldsAndDefaults) {
  Open(kPileSectionDialog);
  // Number of dimension fields per kind. Entry 0 is a filler, as kinds count from 1.
  const int used[] = {0, 1, 2, 1, 4, 4, 2, 4};
  for (int kind = 1; kind <= 7; ++kind) {
    ASSERT_TRUE(KitTest::Choose(kPileSectionDialog, kSectionKindCombo, kind));
    // Routing delivers the choice to the dialog's Field handler, which shows the fields and fills
    // in the defaults checked below.
    Route();
    for (int d = 0; d < 4; ++d)
      EXPECT_EQ(KitTest::FieldState(kPileSectionDialog, kDimensionFields[d]),
                d < used[kind] ? kFieldEnabled : kFieldHidden)
          << kind << " " << d;
    SectionKindDefaults defaults;
    GetSectionKindDefaults(kind, defaults);
    EXPECT_EQ(FieldValue(kPileSectionDialog, kDimensionFields[0]), defaults.dimension1) << kind;
    EXPECT_EQ(FieldValue(kPileSectionDialog, kModulusField), defaults.elasticModulus) << kind;
  }
  // The loop ended on kind 7, so this is that kind's label for the second dimension.
  EXPECT_EQ(Text(kDimensionLabels[1]), "Moment Inertia, I (m^4)");
  EXPECT_EQ(store->Sections(1).Kind, 1);  // nothing stored before Apply
}

TEST_F(PileSectionDialogTest, ApplyStoresTheSectionAndMeshes) {
  // The second round starts from the section stored by the first, so kind 2 is already in place
  // when it is chosen again.
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    UseUnits(system);
    Open(kPileSectionDialog);
    ASSERT_TRUE(KitTest::Choose(kPileSectionDialog, kSectionKindCombo, 2));
    Route();
    ASSERT_TRUE(KitTest::Type(kPileSectionDialog, kSectionLengthField, "20"));
    ASSERT_TRUE(KitTest::Type(kPileSectionDialog, kDimensionFields[1], "30"));
    KitTest::Drain();
    const unsigned refreshes = PressAndRoute(kPileSectionDialog, kApplySectionButton);
    EXPECT_TRUE(KitTest::DialogShown(kPileSectionDialog));
    EXPECT_TRUE(refreshes & kRefreshInputTree);
    // Apply does not ask for the ground profile, whereas OK does, as the first test shows.
    EXPECT_FALSE(refreshes & kRefreshGroundProfile);
    const PileSection& s = store->Sections(1);
    EXPECT_EQ(s.Kind, 2);
    // The typed 20 is in display units: 20 m in the first round, 20 x 0.3048 = 6.096 m in the
    // second.
    EXPECT_NEAR(s.Length, 20.0 * units.LengthFromDisplay, 1e-12);
    EXPECT_NEAR(s.Dimensions(2), 30.0 * units.PileDimensionFromDisplay, 1e-12);
    // This field was not typed. It holds the default for kind 2, which must come through exactly
    // in both unit systems, while the unused third dimension is stored as 0.
    EXPECT_EQ(s.Dimensions(1), 0.5);
    EXPECT_EQ(s.Dimensions(3), 0.0);
    // With a single section, the pile length is that section's length.
    EXPECT_EQ(store->PileLength, s.Length);
    EXPECT_NEAR(store->NodeDepths(store->Options.PileElementCount), s.Length, 1e-9);
    PressAndRoute(kPileSectionDialog, kSectionOkButton);
  }
}

TEST_F(PileSectionDialogTest, UserDefinedValuesShowInTheirFormats) {
  store->Sections(1).Kind = 7;
  store->Sections(1).Dimensions(2) = 0.5;
  store->Sections(1).Dimensions(3) = 0.000123;
  store->Sections(1).Dimensions(4) = 2.0;
  Open(kPileSectionDialog);
  EXPECT_EQ(Text(kDimensionFields[1]), "0.50000");
  // Five fixed decimals would show this value as 0.00012 and drop its last digit, so it appears
  // with an exponent.
  EXPECT_EQ(Text(kDimensionFields[2]), "1.23000E-04");
  EXPECT_EQ(Text(kDimensionFields[3]), "2.00000");
}

TEST_F(PileSectionDialogTest, TheColourChooser) {
  Open(kPileSectionDialog);
  KitTest::CancelColour();
  PressAndRoute(kPileSectionDialog, kSelectColourButton);
  // Cancelling the chooser leaves the stored colour as it was.
  EXPECT_EQ(store->Sections(1).Colour, 16711680);
  KitTest::AnswerColour(255);
  const unsigned refreshes = PressAndRoute(kPileSectionDialog, kSelectColourButton);
  EXPECT_EQ(KitTest::ColourChoosers().back(), "Select Section colour");
  // Stored and shown in the swatch without Apply being pressed.
  EXPECT_EQ(store->Sections(1).Colour, 255);
  EXPECT_EQ(KitTest::FieldColour(kPileSectionDialog, kColourSwatch, 2), 255);
  EXPECT_TRUE(refreshes & kRefreshModelChanged);
}

TEST_F(PileSectionDialogTest, DimensionsThatMakeNoSectionAreRefused) {
  struct Case {
    int kind;
    int field;  // 0-based dimension field typed
    const char* text;
  };
  // Each case spoils one dimension and leaves the others at the defaults of the kind. The field
  // index counts from 0, so {4, 3, "0.3"} types into the fourth field.
  const Case cases[] = {{1, 0, "0"}, {6, 1, "0.6"}, {4, 3, "0.3"}, {5, 2, "0.5"}, {7, 2, "0"}};
  for (const Case& c : cases) {
    Open(kPileSectionDialog);
    ASSERT_TRUE(KitTest::Choose(kPileSectionDialog, kSectionKindCombo, c.kind));
    Route();
    ASSERT_TRUE(KitTest::Type(kPileSectionDialog, kDimensionFields[c.field], c.text));
    KitTest::Drain();
    // Boxes add up over the loop, so each round compares with the count taken just before its own
    // press.
    const std::size_t boxes = KitTest::MessageBoxes().size();
    KitTest::AnswerMessageBox(1);
    KitTest::Press(kPileSectionDialog, kSectionOkButton);
    Route();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1) << c.kind;
    EXPECT_EQ(KitTest::MessageBoxes().back().title, "Define Pile Section");
    EXPECT_TRUE(KitTest::DialogShown(kPileSectionDialog)) << c.kind;
    // The focus goes back to the field that was refused, so the user lands on the value to
    // correct.
    EXPECT_EQ(KitTest::FocusField(kPileSectionDialog), kDimensionFields[c.field]) << c.kind;
    // A refused OK stores nothing at all: not even the newly chosen kind gets through.
    EXPECT_EQ(store->Sections(1).Kind, 1);
    EXPECT_EQ(store->Sections(1).Dimensions(1), 1.2);
  }
  // A pipe's inside diameter of 0 is a solid disc: accepted.
  ASSERT_TRUE(KitTest::Choose(kPileSectionDialog, kSectionKindCombo, 6));
  Route();
  ASSERT_TRUE(KitTest::Type(kPileSectionDialog, kDimensionFields[1], "0"));
  KitTest::Drain();
  PressAndRoute(kPileSectionDialog, kApplySectionButton);
  EXPECT_EQ(store->Sections(1).Kind, 6);
}

}  // namespace
}  // namespace quelmar::testing
