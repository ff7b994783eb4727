// The "Pile" page: its states, Add opening the section dialog, Delete and
// its selection, the lock, and the last section refused.
#include "input/pile/pile_dialog_test_support.h"
#include "model/pile_mesh.h"

namespace quelmar::testing {
namespace {

using SectionListPageTest = PileDialogTest;

// Exercises the page that lists the sections, together with the section dialog it opens. A routed
// press of Add changes the store, refills and selects in the list, and returns an outcome that
// makes the router open the section dialog; Delete works on the selected item and moves the later
// sections up. Some tests call the page's Button handler directly, which skips the router, so the
// returned outcome is not carried out and no dialog opens. The list and button states are read
// back from the page, the section data from the store.
int Selected() {
  WDialogSelect(kSectionListPageDialog);
  int s = 0;
  WDialogGetMenu(kSectionList, s);
  return s;
}

TEST_F(SectionListPageTest, ANewProjectShowsOneSelectedSection) {
  EXPECT_EQ(KitTest::MenuItems(kSectionListPageDialog, kSectionList),
            (std::vector<std::string>{"Section 1"}));
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, kAddSectionButton), kFieldEnabled);
  EXPECT_NE(KitTest::FieldState(kSectionListPageDialog, kDeleteSectionButton), kFieldEnabled);
  EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, kEditSectionButton), kFieldEnabled);
  EXPECT_EQ(KitTest::FieldTooltip(kSectionListPageDialog, kDeleteSectionButton),
            "Delete the selected pile section");
}

TEST_F(SectionListPageTest, AddOpensTheSectionDialogOnTheNewSection) {
  // The store is kept between the rounds: the SI round adds section 2, the English round section
  // 3.
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    UseUnits(system);
    const int before = store->Sections.Count;
    PressAndRoute(kSectionListPageDialog, kAddSectionButton);
    const int n = before + 1;
    EXPECT_EQ(store->Sections.Count, n);
    EXPECT_EQ(Selected(), n);
    EXPECT_TRUE(KitTest::DialogShown(kPileSectionDialog));
    EXPECT_EQ(KitTest::DialogTitle(kPileSectionDialog),
              "View/Edit Pile Section -  " + std::to_string(n));
    // The inch factor is written out here and not taken from the unit table, so the diameter is
    // checked independently: 1.2 / 0.0254 = 47.244 in.
    const double f = system == kUnitsSI ? 1.0 : 1.0 / 0.0254;
    EXPECT_NEAR(FieldValue(kPileSectionDialog, kDimensionFields[0]), 1.2 * f, 1e-9);
    EXPECT_NEAR(FieldValue(kPileSectionDialog, kSectionLengthField), 10.0 * units.LengthToDisplay,
                1e-9);
    EXPECT_NEAR(FieldValue(kPileSectionDialog, kModulusField), 3.28e7 * units.StressToDisplay,
                1e-3);
    // OK applies and keeps the section.
    const unsigned refreshes = (KitTest::Press(kPileSectionDialog, kSectionOkButton), Route());
    EXPECT_FALSE(KitTest::DialogShown(kPileSectionDialog));
    EXPECT_EQ(store->Sections.Count, n);
    // Exact even in the English round, where the field showed 10 m as feet: an untouched value is
    // not converted back from its text.
    EXPECT_EQ(store->Sections(n).Length, 10.0);
    EXPECT_EQ(store->Sections(n).ElasticModulus, 3.28e7);
    EXPECT_TRUE(refreshes & kRefreshInputTree);
    // The first section is 25 m and each added one 10 m, so the length is 35 m after the first
    // round and 45 m after the second.
    EXPECT_DOUBLE_EQ(store->PileLength, 25.0 + 10.0 * (n - 1));
  }
  EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, kDeleteSectionButton), kFieldEnabled);
}

TEST_F(SectionListPageTest, DeleteSelectsTheNextSectionAndMovesItsData) {
  DialogContext ctx = Ctx();
  // Three direct calls give four sections without opening the section dialog each time.
  for (int i = 0; i < 3; ++i)
    SectionListPage().Button(ctx, WindowMessage{.win = 223, .value1 = kAddSectionButton});
  // The colour serves as a tag that tells which old section a place now holds.
  for (int i = 1; i <= 4; ++i) store->Sections(i).Colour = i;
  // Section 2 of 4: item 2 then shows the old section 3.
  ASSERT_TRUE(KitTest::Choose(kSectionListPageDialog, kSectionList, 2));
  // The choice is made in the list itself, so its event can be dropped; Delete reads the selection
  // when pressed.
  KitTest::Drain();
  const unsigned refreshes = PressAndRoute(kSectionListPageDialog, kDeleteSectionButton);
  EXPECT_TRUE(refreshes & kRefreshGroundProfile);
  EXPECT_FALSE(refreshes & kRefreshInputTree);
  EXPECT_EQ(store->Sections.Count, 3);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(store->Sections(2).Colour, 3);
  EXPECT_EQ(KitTest::MenuItems(kSectionListPageDialog, kSectionList).size(), 3u);
  // The last of three: the new last item.
  ASSERT_TRUE(KitTest::Choose(kSectionListPageDialog, kSectionList, 3));
  KitTest::Drain();
  PressAndRoute(kSectionListPageDialog, kDeleteSectionButton);
  // Colours 1, 3, 4 were left; removing the third leaves 1 and 3, and the selection falls back
  // from 3 to the new last item, 2.
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(store->Sections(2).Colour, 3);
  // The first of two: item 1.
  ASSERT_TRUE(KitTest::Choose(kSectionListPageDialog, kSectionList, 1));
  KitTest::Drain();
  PressAndRoute(kSectionListPageDialog, kDeleteSectionButton);
  EXPECT_EQ(Selected(), 1);
  // Old section 3 has moved up twice, from place 3 to 2 and then to 1.
  EXPECT_EQ(store->Sections(1).Colour, 3);
  EXPECT_NE(KitTest::FieldState(kSectionListPageDialog, kDeleteSectionButton), kFieldEnabled);
}

// Deleting the lower of two sections (25 m + 10 m) shortens the pile to
// 25 m: the 80 kN load at 30 m is named, with the tip it moved to.
TEST_F(SectionListPageTest, DeletingTheLowerSectionNamesTheLoadsBelowTheNewTip) {
  DialogContext ctx = Ctx();
  SectionListPage().Button(ctx, WindowMessage{.win = 223, .value1 = kAddSectionButton});
  // Add alone changes neither the pile length nor the mesh, so both are brought up to date by
  // hand: 25 + 10 = 35 m in 70 elements of 0.5 m, which puts index 60, node 61, at 30 m.
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 70;
  store->PileLength = SumOfSectionLengths(store->Sections);
  ComputeNodeCoordinates(*store);
  ASSERT_EQ(store->NodeDepths(60), 30.0);
  store->PointLoads.Count = 1;
  store->PointLoads(1) = {61, 80.0, 0.0};
  ASSERT_TRUE(KitTest::Choose(kSectionListPageDialog, kSectionList, 2));
  KitTest::Drain();
  KitTest::AnswerMessageBox(1);
  PressAndRoute(kSectionListPageDialog, kDeleteSectionButton);
  ASSERT_EQ(store->Sections.Count, 1);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Pile Section Input");
  EXPECT_NE(KitTest::MessageBoxes()[0].text.find(
                "Point load 1 at 30 m: moved to the pile tip, node 71 at 25 m."),
            std::string::npos)
      << KitTest::MessageBoxes()[0].text;
  // The element count stays at 70, so node 71 is still the tip, now at 25 m.
  EXPECT_EQ(store->PointLoads(1).Node, 71);
}

TEST_F(SectionListPageTest, TheLastSectionIsRefusedWithTheMessage) {
  DialogContext ctx = Ctx();
  KitTest::AnswerMessageBox(1);
  // With one section the Delete button is not enabled, so the handler is called directly to reach
  // its own refusal.
  SectionListPage().Button(ctx, WindowMessage{.win = 223, .value1 = kDeleteSectionButton});
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text,
            "The last pile section cannot be deleted. Please check.");
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Pile Section Input");
  EXPECT_EQ(KitTest::MessageBoxes()[0].icon, 1);
  EXPECT_EQ(store->Sections.Count, 1);
}

TEST_F(SectionListPageTest, TheEditingLockTurnsAllThreeButtonsOff) {
  store->ResultsAvailable = 1;
  // Opening the page works out the button states again; available results lock the editing.
  Open(kSectionListPageDialog);
  for (int b : {kAddSectionButton, kDeleteSectionButton, kEditSectionButton})
    EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, b), kFieldDisabled) << b;
  // The results are still marked as available, so it is the flag passed here that decides, and
  // false means not locked.
  SetPileSectionListEditing(*store, false);
  EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, kAddSectionButton), kFieldEnabled);
}

}  // namespace
}  // namespace quelmar::testing
