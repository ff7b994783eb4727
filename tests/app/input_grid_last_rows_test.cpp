// The last row of every input grid is checked like the others: on the
// example project (with its sounding imported) an emptied number cell on a
// grid's last row is refused by the dialog's storing button, the message
// names that row, and the project is left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/example_dialog_fixture.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/loads/core/node_load_tables.h"
#include "input/loads/design_approach_dialog.h"
#include "input/loads/pile_head_load_table_dialog.h"
#include "input/options/site_dialogs.h"
#include "input/pile/moment_curvature_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "kit/gui/kit_test.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

constexpr int kCloseBox = 2;
// The group effect dialog: "User-defined p-multipliers", its grid and OK.
constexpr int kUserMultipliersRadio = 1114;
constexpr int kMultiplierGrid = 1117;
constexpr int kGroupOk = 1251;
// The surcharge and settlement dialogs' grids and Apply.
constexpr int kSurchargeGrid = 1358;
constexpr int kSurchargeApply = 1344;
constexpr int kResistanceGrid = 1527;
constexpr int kSettlementApply = 1528;

struct GridCase {
  std::string name;
  int dialog, grid, column, button;
  std::string rowName;  // as the message names a row
  int addButton = 0;    // pressed until the grid has two rows
  int radio = 0;        // chosen first
};

std::vector<GridCase> Cases() {
  std::vector<GridCase> cases = {
      {"soil layers", kSoilLayersDialogId, kSoilLayersGrid, 4, kSoilLayersApply, "layer"},
      {"pile-head load table", kPileHeadLoadTableDialog, kPileHeadLoadGrid, 2, kTableApplyButton,
       "load case"},
      {"surcharge", kSurchargeDialog, kSurchargeGrid, 3, kSurchargeApply, "layer"},
      {"group effect", kGroupEffectDialog, kMultiplierGrid, 2, kGroupOk, "layer", 0,
       kUserMultipliersRadio},
      {"settlement", kSettlementDialog, kResistanceGrid, 2, kSettlementApply, "layer"},
      {"load factors", kEditDesignApproachDialog, kLoadFactorGrid, 2, kEditApproachApplyButton,
       "row"},
      {"material factors", kEditDesignApproachDialog, kMaterialFactorGrid, 2,
       kEditApproachApplyButton, "row"},
      {"moment-curvature pairs", kMomentCurvatureDialog, kMomentCurvatureGrid, 2, kApplyPairsButton,
       "pair", kAddRowButton},
      {"CPT readings", kCptEditDialog, kCptEditGrid, 3, kCloseBox, "reading"},
  };
  for (NodeLoadKind kind :
       {NodeLoadKind::Point, NodeLoadKind::Displacement, NodeLoadKind::Line, NodeLoadKind::Strut}) {
    const NodeLoadFamily& f = NodeLoadFamilyOf(kind);
    cases.push_back({f.BoxTitle, f.Dialog, f.Grid, 3, f.Apply, "row", f.Add});
  }
  return cases;
}

class InputGridLastRowsTest : public app_test::ExampleDialogTest {
 protected:
  bool OpenCase(const GridCase& c) {
    for (const DialogModule* m : ProgramDialogs())
      if (m->Dialog == c.dialog) return OpenForTest(*m);
    return false;
  }
};

TEST_F(InputGridLastRowsTest, AnEmptyCellOnTheLastRowIsRefused) {
  ImportSounding();
  HideDialogs();
  for (const GridCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenCase(c));
    if (c.radio != 0) {
      ASSERT_TRUE(KitTest::Click(c.dialog, c.radio));
      Dispatch();
    }
    for (int k = 0; c.addButton != 0 && k < 3 && KitTest::GridRowCount(c.dialog, c.grid) < 2; ++k) {
      PressRouted(c.dialog, c.addButton);
      Dispatch();
    }
    const int last = KitTest::GridRowCount(c.dialog, c.grid);
    ASSERT_GE(last, 2);
    const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    ASSERT_TRUE(KitTest::EditCell(c.dialog, c.grid, c.column, last, ""));
    Dispatch();
    KitTest::AnswerMessageBox(1);  // where the box asks: OK, to stay and correct it
    PressRouted(c.dialog, c.button);
    Dispatch();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    const std::string text = KitTest::MessageBoxes().back().text;
    const std::string row = " of " + c.rowName + " " + std::to_string(last) + " ";
    EXPECT_NE(text.find(row), std::string::npos) << text;
    EXPECT_TRUE(EncodeProjectFile(*App().Store) == before) << "a refusal changed the project";
    EXPECT_TRUE(KitTest::DialogShown(c.dialog));
    HideDialogs();
  }
}

}  // namespace
}  // namespace quelmar
