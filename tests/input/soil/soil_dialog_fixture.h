#pragma once
// Offscreen fixture of the soil input dialogs: a new project, its unit
// table, a context, and a small router that hands the kit's events to the
// modules as the main program does (by dialog first, then event kind) and
// opens the module an outcome asks for. DialogRouterTest is that fixture
// over any list of modules; the p-y tools' fixture uses it too.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_layers_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "input/soil/typical_values_dialog.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"
#include "model/unit_table.h"
#include "pytools/user_py_curves_dialog.h"

namespace quelmar {

class DialogRouterTest : public KitGuiTest {
 protected:
  explicit DialogRouterTest(std::vector<const DialogModule*> modules)
      : modules_(std::move(modules)) {}

  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    EnableEventKind(kEventFieldChanged, 1);  // as the main program does
    store_ = std::make_unique<ModelStore>();
    ResetModelToDefaults(*store_);
    settings_.Clear();
    UseUnits(1);
  }

  void UseUnits(int system) {
    store_->Options.UnitSystem = system;
    SetUnitTable(system, units_);
  }

  DialogContext Ctx(int eventKind = 0) {
    return DialogContext{*store_, units_, view_, settings_, run_, false, {}, 0, eventKind, picked_};
  }

  ModelStore& Store() { return *store_; }
  static UnitTable SetUnitsFor(int system) {
    UnitTable t;
    SetUnitTable(system, t);
    return t;
  }
  ProgramSettings& Settings() { return settings_; }
  RunState& Run() { return run_; }

  const std::vector<const DialogModule*>& Modules() const { return modules_; }

  // Opens a module as a menu command or another dialog would.
  DialogOutcome Open(int dialog, int mode = 0) {
    const DialogModule* m = FindDialogModule(Modules(), dialog);
    EXPECT_NE(m, nullptr) << dialog;
    if (m == nullptr) return {};
    DialogContext ctx = Ctx();
    return Follow(m->Open(ctx, mode));
  }

  // Hands every pending event to its module, as the main program's routers;
  // returns the refreshes asked.
  unsigned Route() {
    unsigned refreshes = 0;
    for (int round = 0; round < 20; ++round) {
      const std::vector<KitTest::Event> events = KitTest::Drain();
      if (events.empty()) break;
      for (const KitTest::Event& e : events) {
        const DialogModule* m = FindDialogModule(Modules(), e.msg.win);
        if (m == nullptr) continue;
        DialogHandler h = nullptr;
        switch (e.kind) {
          case kEventButton: h = m->Button; break;
          case kEventFieldChanged: h = m->Field; break;
          case kEventGrid: h = m->Grid; break;
          case kEventExpose:
          case kEventResize: h = m->Expose; break;
          case kEventMousePress:
          case kEventMouseRelease:
          case kEventMouseMove: h = m->Mouse; break;
          default: break;
        }
        if (h == nullptr) {
          // Without a Button handler the close box hides the dialog.
          if (e.kind == kEventButton && e.msg.value1 == 2) {
            WDialogSelect(e.msg.win);
            WDialogHide();
          }
          continue;
        }
        DialogContext ctx = Ctx(e.kind);
        refreshes |= Follow(h(ctx, e.msg)).Refreshes;
      }
    }
    return refreshes;
  }

  unsigned Press(int dialog, int button) {
    EXPECT_TRUE(KitTest::Press(dialog, button)) << dialog << "/" << button;
    return Route();
  }

  int picked_ = 1;

 private:
  DialogOutcome Follow(DialogOutcome o) {
    if (o.OpenDialog != 0) {
      const DialogModule* m = FindDialogModule(Modules(), o.OpenDialog);
      if (m != nullptr) {
        DialogContext ctx = Ctx();
        o.Refreshes |= m->Open(ctx, o.OpenMode).Refreshes;
      }
    }
    return o;
  }

  const std::vector<const DialogModule*> modules_;
  std::unique_ptr<ModelStore> store_;
  UnitTable units_;
  ModelViewDisplayOptions view_;
  ProgramSettings settings_;
  RunState run_;
};

class SoilDialogTest : public DialogRouterTest {
 protected:
  SoilDialogTest()
      : DialogRouterTest({&SoilLayersDialog(), &MaterialSetsDialog(), &SoilMaterialDialog(),
                          &TypicalValuesDialog(), &CPhiTypicalValuesDialog(),
                          &IntactRockModulusDialog(), &UserPyCurvesDialog()}) {}
};

}  // namespace quelmar
