#pragma once
// Offscreen dialog tests of the input dialogs: the kit in test mode with the
// program's templates, a new project's model and a context over it.
#include <filesystem>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "../kit/gui/kit_test_environment.h"
#include "input/input_test_model.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/event_loop.h"
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"

namespace quelmar::testing {

class InputDialogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    EnableEventKind(10, 1);  // field changes, as the program has them
  }
  void UseUnits(int system) {
    store->Options.UnitSystem = system;
    units = InputUnits(system);
  }
  DialogContext Context() {
    return DialogContext{*store, units, view, settings, run, false, projectPath, 0};
  }

  // A push button, field or grid event as the router hands it on.
  static WindowMessage ButtonMessage(int dialog, int button) {
    WindowMessage m;
    m.win = dialog;
    m.value1 = button;
    return m;
  }
  static WindowMessage FieldMessage(int dialog, int control) {
    WindowMessage m;
    m.win = dialog;
    m.value2 = control;
    return m;
  }
  static WindowMessage CellMessage(int dialog, int grid, int col, int row) {
    WindowMessage m = FieldMessage(dialog, grid);
    m.value3 = kGridSubCommitted;
    m.x = m.y = col * kGridCellShift + row;
    return m;
  }
  static WindowMessage GridMessage(int dialog, int grid, int col, int row) {
    WindowMessage m;
    m.win = dialog;
    m.value1 = grid;
    m.x = col;
    m.y = row;
    return m;
  }

  // Lets the window system deliver what the user did and hands each event
  // of the modules' dialogs to their handlers, as the router does.
  void Deliver(std::initializer_list<const DialogModule*> modules) {
    for (const KitTest::Event& e : KitTest::Drain()) {
      for (const DialogModule* m : modules) {
        if (m->Dialog != e.msg.win) continue;
        DialogContext ctx = Context();
        if (e.kind == 3 && m->Button) m->Button(ctx, e.msg);
        if (e.kind == 10 && m->Field) m->Field(ctx, e.msg);
        if (e.kind == 19 && m->Grid) m->Grid(ctx, e.msg);
      }
    }
  }

  DialogOutcome Press(const DialogModule& m, int button) {
    DialogContext ctx = Context();
    return m.Button(ctx, ButtonMessage(m.Dialog, button));
  }
  DialogOutcome Changed(const DialogModule& m, int control) {
    DialogContext ctx = Context();
    return m.Field(ctx, FieldMessage(m.Dialog, control));
  }
  DialogOutcome Open(const DialogModule& m, int mode = 0) {
    DialogContext ctx = Context();
    return m.Open(ctx, mode);
  }

  std::unique_ptr<ModelStore> store = NewInputModel();
  UnitTable units = InputUnits(kUnitsSI);
  ModelViewDisplayOptions view;
  std::filesystem::path projectPath;  // the open project's file, empty when untitled
  ProgramSettings settings;
  RunState run;
};

}  // namespace quelmar::testing
