#pragma once
// The fixture of the pile dialog tests: the kit in test mode with the
// program's templates, a new project, the unit table of either system, the
// section list page loaded, and a small router that hands the kit's events
// to the pile modules and carries out their "open" outcomes, as the main
// program's router does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/core/pile_test_models.h"
#include "input/pile/moment_curvature_chart_dialog.h"
#include "input/pile/moment_curvature_dialog.h"
#include "input/pile/moment_curvature_import_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "input/pile/section_list_page.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "ui/dialog_context.h"

namespace quelmar::testing {

inline std::vector<const DialogModule*> PileModules() {
  return {&SectionListPage(),
          &PileSectionDialog(),
          &BendingStiffnessDialog(),
          &ElasticStiffnessDialog(),
          &PlasticMomentDialog(),
          &MomentCurvatureDialog(),
          &MomentCurvatureChartDialog(),
          &MomentCurvatureImportDialog()};
}

class PileDialogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    UseUnits(kUnitsSI);
    EnableEventKind(10, 1);  // field changes, as the program switches them on
    // The page stands on its own here (in the program it is a tab page).
    WDialogLoad(kSectionListPageDialog);
    WDialogShow(kDialogModeless);
    FillPileSectionListPage(*store, false);
  }
  void TearDown() override {
    KitGuiTest::TearDown();
    SetKitResourceFolder("");
  }
  void UseUnits(int system) {
    store->Options.UnitSystem = system;
    SetUnitTable(system, units);
  }
  DialogContext Ctx() {
    return DialogContext{.Store = *store,
                         .Units = units,
                         .ViewOptions = view,
                         .Settings = settings,
                         .Run = run,
                         .InputLocked = false,
                         .ProjectPath = {},
                         .MainWindow = 0,
                         .EventKind = 0};
  }

  // Opens a module as a menu command would.
  void Open(int dialog, int mode = 0) {
    DialogContext ctx = Ctx();
    Carry(FindDialogModule(PileModules(), dialog)->Open(ctx, mode));
  }

  // Hands every queued kit event to its module; returns the refreshes asked.
  unsigned Route() {
    unsigned refreshes = 0;
    const std::vector<const DialogModule*> modules = PileModules();
    for (const KitTest::Event& e : KitTest::Drain()) {
      const DialogModule* m = FindDialogModule(modules, e.msg.win);
      if (m == nullptr) continue;
      DialogHandler h = nullptr;
      switch (e.kind) {
        case 3: h = m->Button; break;
        case 7:
        case 8: h = m->Expose; break;
        case 10: h = m->Field; break;
        case 19: h = m->Grid; break;
        default: break;
      }
      if (h == nullptr) {
        if (e.kind == 3 && e.msg.value1 == 2) {
          WDialogSelect(m->Dialog);
          WDialogHide();
        }
        continue;
      }
      DialogContext ctx = Ctx();
      const DialogOutcome out = h(ctx, e.msg);
      refreshes |= out.Refreshes;
      Carry(out);
    }
    return refreshes;
  }

  void Carry(const DialogOutcome& out) {
    if (out.OpenDialog == 0) return;
    DialogContext ctx = Ctx();
    const DialogModule* next = FindDialogModule(PileModules(), out.OpenDialog);
    ASSERT_NE(next, nullptr) << out.OpenDialog;
    next->Open(ctx, out.OpenMode);
  }

  // Presses a button and routes what follows.
  unsigned PressAndRoute(int dialog, int button) {
    EXPECT_TRUE(KitTest::Press(dialog, button)) << dialog << "/" << button;
    return Route();
  }

  std::unique_ptr<ModelStore> store = NewPileProject();
  UnitTable units;
  ModelViewDisplayOptions view;
  ProgramSettings settings;
  RunState run;
};

inline double FieldValue(int dialog, int control) {
  WDialogSelect(dialog);
  double x = 0.0;
  WDialogGetDouble(control, x);
  return x;
}

}  // namespace quelmar::testing
