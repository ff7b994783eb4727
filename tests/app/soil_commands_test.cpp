// The Soils commands reach the soil input: every menu, context-menu and
// toolbar command of the soil layers and the material sets opens its dialog,
// and the modules route their own events.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "app/event_routers.h"
#include "app/main_program.h"
#include "app/program_dialogs.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"

namespace quelmar {
namespace {

// Commands go straight to HandleMenuCommand, and the dialogs they open are read back through
// KitTest. A button press is different: it leaves an event, which the test must drain and hand to
// DispatchEvent itself before it looks at the store. Both tests work on the shared App() state, so
// SetUp puts the model back to its defaults before each.
class SoilCommandsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    EnableEventKind(kEventFieldChanged, 1);
    ResetModelToDefaults(*App().Store);
    // Must follow the reset, since it reads the unit system from the store just reset.
    SetUnitTable(App().Store->Options.UnitSystem, App().Units);
  }
  void TearDown() override {
    SetKitResourceFolder("");
    KitGuiTest::TearDown();
  }
  static bool Command(int id) {
    WindowMessage msg;
    msg.value1 = id;
    return HandleMenuCommand(msg);
  }
};

TEST_F(SoilCommandsTest, EverySoilCommandOpensItsDialog) {
  struct Case {
    int command, dialog;
  };
  for (const Case& c : {Case{kCmdDefineSoilLayers, kSoilLayersDialogId},
                        Case{kCmdEditSoilLayers, kSoilLayersDialogId},
                        Case{kCmdDefineSoilLayersTool, kSoilLayersDialogId},
                        Case{kCmdDefineSoilMaterials, kMaterialSetsDialogId},
                        Case{kCmdDefineSoilMaterialsTool, kMaterialSetsDialogId}}) {
    ASSERT_TRUE(Command(c.command)) << c.command;
    EXPECT_TRUE(KitTest::DialogShown(c.dialog)) << c.command;
    // WDialogHide takes no id, so the dialog is selected first. Three of the commands share the
    // soil layers dialog: left on show, it would satisfy the next DialogShown check even if that
    // command opened nothing.
    WDialogSelect(c.dialog);
    WDialogHide();
  }
}

TEST_F(SoilCommandsTest, AddOfTheSoilLayersDialogReachesTheStore) {
  // Compared as a difference, so the test holds for however many layers the defaults give.
  const int before = App().Store->Layers.Count;
  ASSERT_TRUE(Command(kCmdDefineSoilLayers));
  ASSERT_TRUE(KitTest::Press(kSoilLayersDialogId, kSoilLayersAdd));
  for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
  EXPECT_EQ(App().Store->Layers.Count, before + 1);
  EXPECT_TRUE(App().ModelChanged);
  WDialogSelect(kSoilLayersDialogId);
  WDialogHide();
}

}  // namespace
}  // namespace quelmar
