#pragma once
// Offscreen fixture of the p-y tool dialogs: the soil input fixture's
// project and router, with the p-y tools' modules beside the soil ones.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"
#include "model/unit_table.h"
#include "pytools/py_compare_dialog.h"
#include "pytools/py_curve_tables_dialog.h"
#include "pytools/py_curve_test_dialog.h"
#include "pytools/py_curves_output_dialog.h"
#include "pytools/py_tool_dialog.h"
#include "pytools/user_py_curves_dialog.h"

namespace quelmar {

class PyToolsDialogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    EnableEventKind(kEventFieldChanged, 1);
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
    return DialogContext{*store_, units_, view_, settings_, run_, false, {}, 0, eventKind, 1};
  }

  ModelStore& Store() { return *store_; }
  static UnitTable SetUnitsFor(int system) {
    UnitTable t;
    SetUnitTable(system, t);
    return t;
  }
  ProgramSettings& Settings() { return settings_; }
  RunState& Run() { return run_; }

  static const std::vector<const DialogModule*>& Modules() {
    static const std::vector<const DialogModule*> modules = {
        &MaterialSetsDialog(),       &SoilMaterialDialog(),   &UserPyCurvesDialog(),
        &PyCurveTestDialog(),        &PyCurveSummaryDialog(), &PyCurvesOutputDialog(),
        &PyCurveResultTableDialog(), &PyCurveDetailsDialog(), &PyCurveAllNodesDialog(),
        &PyCompareDialog(),          &PyToolDialog(),         &PyToolProgressDialog()};
    return modules;
  }

  DialogOutcome Open(int dialog, int mode = 0) {
    const DialogModule* m = FindDialogModule(Modules(), dialog);
    EXPECT_NE(m, nullptr) << dialog;
    if (m == nullptr) return {};
    DialogContext ctx = Ctx();
    return Follow(m->Open(ctx, mode));
  }

  // Hands every pending event to its module, as the main program's routers.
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

  std::unique_ptr<ModelStore> store_;
  UnitTable units_;
  ModelViewDisplayOptions view_;
  ProgramSettings settings_;
  RunState run_;
};

}  // namespace quelmar
