#include <gtest/gtest.h>

#include "input/soil/soil_layers_dialog.h"
#include "kit/gui/grids.h"
#include "soil_dialog_fixture.h"

namespace quelmar {
namespace {

constexpr int kDlg = kSoilLayersDialogId;
constexpr int kGrid = kSoilLayersGrid;

class SoilLayersDialogTest : public SoilDialogTest {
 protected:
  // Layers from the levels given: top of layer 1, then every bottom.
  void Layers(std::initializer_list<double> levels) {
    ModelStore& s = Store();
    auto it = levels.begin();
    double top = *it++;
    int n = 0;
    for (; it != levels.end(); ++it) {
      SoilLayer& l = s.Layers(++n);
      l.MaterialSet = n;
      l.TopLevel = top;
      l.BottomLevel = *it;
      l.Thickness = top - *it;
      l.PMultiplier = n;
      l.Surcharge = 10.0 * n;
      top = *it;
    }
    s.Layers.Count = n;
    s.Site.PileHeadElevation = s.Layers(1).TopLevel;
  }
  std::string Cell(int col, int row) { return KitTest::CellText(kDlg, kGrid, col, row); }
  // Types into a level cell and moves the focus on, as a user does.
  void TypeLevel(int col, int row, const char* text) {
    ASSERT_TRUE(KitTest::EditCell(kDlg, kGrid, col, row, text));
    Route();
    ASSERT_TRUE(KitTest::ClickCell(kDlg, kGrid, 2, row == 1 ? 2 : 1));
    Route();
  }
};

TEST_F(SoilLayersDialogTest, OpensWithTheProfileInDisplayUnits) {
  for (int system : {1, 2}) {
    UseUnits(system);
    Layers({0, -10, -30});
    Open(kDlg);
    ASSERT_TRUE(KitTest::DialogShown(kDlg));
    const bool si = system == 1;
    EXPECT_EQ(KitTest::ColumnHeading(kDlg, kGrid, 3), si ? "Top (m)" : "Top (ft)");
    EXPECT_EQ(KitTest::FieldText(kDlg, kSoilLayersWaterLabel),
              si ? "Depth of water table below pile head (m)"
                 : "Depth of water table below pile head (ft)");
    EXPECT_EQ(Cell(4, 2), si ? "-30.000" : "-98.425");
    EXPECT_EQ(KitTest::CellState(kDlg, kGrid, 3, 1), 1);
    EXPECT_EQ(KitTest::CellState(kDlg, kGrid, 3, 2), 2);
    EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, 1, 2, 2), Store().MaterialSets(2).Colour);
    EXPECT_EQ(KitTest::FieldState(kDlg, kSoilLayersAdd), 1);
    EXPECT_EQ(KitTest::FieldState(kDlg, kSoilLayersHeadLevel), 2);
    Press(kDlg, kSoilLayersCancel);
  }
}

TEST_F(SoilLayersDialogTest, TypedLevelsFollowTheCollapseRule) {
  Layers({0, -10, -20, -30});
  Open(kDlg);
  TypeLevel(4, 1, "-5");
  EXPECT_EQ(Store().Layers(1).BottomLevel, -5.0);
  EXPECT_EQ(Store().Layers(2).TopLevel, -5.0);
  EXPECT_EQ(Cell(3, 2), "-5.000");
  TypeLevel(4, 2, "-35");  // below the next bottom: the rest collapse there
  EXPECT_EQ(Store().Layers(2).BottomLevel, -35.0);
  EXPECT_EQ(Store().Layers(3).TopLevel, -35.0);
  EXPECT_EQ(Store().Layers(3).BottomLevel, -35.0);
  // Apply and OK refuse a zero-thickness layer with the message.
  KitTest::AnswerMessageBox(1);
  const unsigned applied = Press(kDlg, kSoilLayersApply);
  EXPECT_FALSE(applied & kRefreshMesh);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(
      KitTest::MessageBoxes()[0].text,
      "Soil layer with zero thickness is found. Please check the top and bottom levels of soil "
      "layers.\r\nLayer 3: top -35.000 m, bottom -35.000 m");
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Quelmar");
  KitTest::AnswerMessageBox(1);
  Press(kDlg, kSoilLayersOk);
  EXPECT_TRUE(KitTest::DialogShown(kDlg));
}

TEST_F(SoilLayersDialogTest, AddInsertDeleteMoveLayerValuesWithTheirLayers) {
  UseUnits(2);
  Layers({0, -10, -20});
  Open(kDlg);
  Press(kDlg, kSoilLayersAdd);
  ASSERT_EQ(Store().Layers.Count, 3);
  EXPECT_EQ(Store().Layers(3).Thickness, 5.0);
  EXPECT_EQ(Cell(4, 3), "-82.021");  // 16.404 ft below -65.617 ft
  EXPECT_EQ(Store().Layers(3).PMultiplier, 2.0);
  EXPECT_EQ(Store().Layers(3).Surcharge, 0.0);
  ASSERT_TRUE(KitTest::ClickCell(kDlg, kGrid, 4, 1));
  Route();
  Press(kDlg, kSoilLayersInsert);
  ASSERT_EQ(Store().Layers.Count, 4);
  EXPECT_EQ(Store().Layers(1).BottomLevel, -1.0);
  EXPECT_EQ(Store().Layers(2).Surcharge, 10.0);
  EXPECT_EQ(Store().Layers(4).BottomLevel, -26.0);
  ASSERT_TRUE(KitTest::ClickCell(kDlg, kGrid, 4, 2));
  Route();
  Press(kDlg, kSoilLayersDelete);  // the old layer 1 goes; the next one grows to the top
  ASSERT_EQ(Store().Layers.Count, 3);
  EXPECT_EQ(Store().Layers(2).TopLevel, -1.0);
  EXPECT_EQ(Store().Layers(2).BottomLevel, -21.0);
  EXPECT_EQ(Store().Layers(2).Surcharge, 20.0);
  EXPECT_EQ(Store().Layers(2).PMultiplier, 2.0);
}

TEST_F(SoilLayersDialogTest, OkDeepensTheSoilUnderALongerPile) {
  Store().Sections.Count = 1;
  Store().Sections(1).Length = 30.0;
  Layers({0, -20});
  Open(kDlg);
  const unsigned refreshes = Press(kDlg, kSoilLayersOk);
  EXPECT_FALSE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(Store().Layers(1).BottomLevel, -45.0);
  EXPECT_EQ(Store().Layers(1).Thickness, 45.0);
  EXPECT_EQ(Cell(4, 1), "-45.000");
  EXPECT_EQ(Store().Site.PileTopLevel, 0.0);
  for (unsigned r : {kRefreshModelChanged, kRefreshMesh, kRefreshGroundProfile, kRefreshInputTree,
                     kRefreshModelView3D})
    EXPECT_TRUE(refreshes & r) << r;
}

// The deepening comes before the zero-thickness check: a last layer of no
// thickness over a longer pile is filled and accepted; one in the middle is
// still refused, the dialog staying up and the model as it was.
TEST_F(SoilLayersDialogTest, OkChecksThicknessAfterTheDeepening) {
  struct Case {
    std::initializer_list<double> levels;
    double pile;
    bool shownAfter;
    double lastBottom;
  };
  const Case cases[] = {
      {{0, -10, -10}, 30.0, false, -45.0},
      {{0, -10, -10, -20}, 30.0, true, -20.0},
      {{0, -10, -10}, 5.0, true, -10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pile);
    Store().Sections.Count = 1;
    Store().Sections(1).Length = c.pile;
    Layers(c.levels);
    Open(kDlg);
    if (c.shownAfter) KitTest::AnswerMessageBox(1);
    Press(kDlg, kSoilLayersOk);
    EXPECT_EQ(KitTest::DialogShown(kDlg), c.shownAfter);
    const int n = Store().Layers.Count;
    EXPECT_EQ(Store().Layers(n).BottomLevel, c.lastBottom);
    if (c.shownAfter) Press(kDlg, kSoilLayersCancel);
  }
}

// Cancel only hides: what the row buttons and the grid wrote is live and
// stays; a water table typed and not yet taken is not taken. (Cancel used to
// put back the profile of the opening.)
TEST_F(SoilLayersDialogTest, CancelOnlyHidesAndUndoesNothing) {
  Layers({0, -10, -20});
  Store().Site.WaterTableDepth = 2.0;
  Open(kDlg);
  Press(kDlg, kSoilLayersAdd);
  TypeLevel(4, 1, "-4");
  ASSERT_EQ(Store().Layers.Count, 3);
  ASSERT_TRUE(KitTest::Type(kDlg, kSoilLayersWaterDepth, "3.5"));
  Route();
  Press(kDlg, kSoilLayersCancel);
  EXPECT_FALSE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(Store().Layers.Count, 3);
  EXPECT_EQ(Store().Layers(1).BottomLevel, -4.0);
  EXPECT_EQ(Store().Site.WaterTableDepth, 2.0);
}

// A water table typed stays in its field through Add, Insert and Delete
// and OK stores it; one below zero is refused as the focus leaves, and
// stays as typed for the user to correct.
TEST_F(SoilLayersDialogTest, TypedWaterTableOutlivesTheRowButtons) {
  Layers({0, -10, -20});
  Store().Site.WaterTableDepth = 2.0;
  Open(kDlg);
  const std::size_t boxes = KitTest::MessageBoxes().size();
  KitTest::AnswerMessageBox(1);
  ASSERT_TRUE(KitTest::Type(kDlg, kSoilLayersWaterDepth, "-1"));
  Route();
  ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitTest::MessageBoxes().back().text.rfind(
                "Depth of water table below pile head must be at least 0 m", 0),
            0u)
      << KitTest::MessageBoxes().back().text;
  EXPECT_EQ(KitTest::SelectedText(kDlg, kSoilLayersWaterDepth), "-1");
  Press(kDlg, kSoilLayersAdd);
  EXPECT_EQ(KitTest::FieldText(kDlg, kSoilLayersWaterDepth), "-1");
  ASSERT_TRUE(KitTest::Type(kDlg, kSoilLayersWaterDepth, "3.5"));
  Route();
  for (int button : {kSoilLayersAdd, kSoilLayersInsert, kSoilLayersDelete}) {
    Press(kDlg, button);
    EXPECT_EQ(KitTest::FieldText(kDlg, kSoilLayersWaterDepth), "3.5") << button;
  }
  EXPECT_EQ(Store().Layers.Count, 4);
  EXPECT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  Press(kDlg, kSoilLayersOk);
  EXPECT_FALSE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(Store().Site.WaterTableDepth, 3.5);
}

TEST_F(SoilLayersDialogTest, StoredResultsLockTheProfile) {
  Layers({0, -10, -20});
  Store().ResultsAvailable = 1;
  picked_ = 2;
  Open(kDlg);
  for (int c : {kSoilLayersAdd, kSoilLayersInsert, kSoilLayersDelete, kSoilLayersWaterDepth, kGrid})
    EXPECT_EQ(KitTest::FieldState(kDlg, c), 2) << c;
  EXPECT_EQ(WInfoGrid(kGrid, 1), 2);  // the picked layer's row
  EXPECT_EQ(WInfoGrid(kGrid, 2), 4);
}

TEST_F(SoilLayersDialogTest, ChoosingASetRecoloursTheRowAtOnce) {
  Layers({0, -10, -20});
  Open(kDlg);
  ASSERT_TRUE(KitTest::ChooseCell(kDlg, kGrid, 2, 1, 4));
  Route();
  EXPECT_EQ(Store().Layers(1).MaterialSet, 4);
  EXPECT_EQ(KitTest::CellColour(kDlg, kGrid, 1, 1, 2), Store().MaterialSets(4).Colour);
}

}  // namespace
}  // namespace quelmar
