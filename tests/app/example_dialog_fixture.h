#pragma once
// The program on its bundled example project, with the bundled CPT sounding
// imported, for tests that type into dialogs and press their buttons
// through the program's own routers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/event_routers.h"
#include "app/main_program.h"
#include "app/program_dialogs.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/project_file.h"
#include "model/unit_table.h"

namespace quelmar::app_test {

namespace fs = std::filesystem;

inline constexpr int kEditMaterialSetButton = 1412;  // "Edit" of the material sets

class ExampleDialogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    folder_ = MakeTestFolder("example_dialogs_");
    const fs::path project = folder_ / "example.kvx";
    fs::copy_file(std::string(QUELMAR_SOURCE_DIR) + "/examples/example.kvx", project);
    StartProgram(project);
    for (const DialogModule* m : ProgramDialogs())
      if (KitTest::DialogShown(m->Dialog)) mainPanes_.insert(m->Dialog);
    KitTest::SetFailureHandler([this](const std::string& what) {
      // A chooser or message box with no scripted answer answers as if
      // cancelled: which ones a hostile value brings up is not known ahead.
      if (what.find("no scripted") == std::string::npos) kitFailures_.push_back(what);
    });
  }
  void TearDown() override {
    for (const std::string& failure : kitFailures_) ADD_FAILURE() << failure;
    KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    KitGuiTest::TearDown();
  }

  static void Dispatch() {
    for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
  }
  static void PressRouted(int dialog, int button) {
    WindowMessage m;
    m.win = dialog;
    m.value1 = button;
    RouteDialogEvent(ProgramDialogs(), kEventButton, m);
  }

  // The bundled sounding, imported through the CPT Manager as a user does.
  void ImportSounding() {
    ASSERT_TRUE(OpenDialogModule(kCptManagerDialog));
    PressRouted(kCptManagerDialog, kCptManagerAdd);
    ASSERT_TRUE(KitTest::DialogShown(kCptFileTypeDialog));
    KitTest::AnswerFile(std::string(QUELMAR_SOURCE_DIR) + "/examples/cpt-harbour.txt");
    PressRouted(kCptFileTypeDialog, kCptFileTypeNext);
    ASSERT_TRUE(KitTest::DialogShown(kCptLoadDialog));
    // The readings start on line 3, below a title and the headings.
    WDialogSelect(kCptLoadDialog);
    WDialogPutInteger(kCptFirstLineSpin, 3);
    PressRouted(kCptLoadDialog, kCptImportButton);
    ASSERT_EQ(App().Store->CptSoundings.Count, 1);
  }

  // Opens a module: through its own Open, or, for the CPT option and editor
  // dialogs, through the Manager's buttons with the sounding chosen.
  static bool OpenForTest(const DialogModule& m) {
    if (m.Dialog == kCptOptionDialog || m.Dialog == kCptEditDialog) {
      if (!OpenDialogModule(kCptManagerDialog)) return false;
      KitTest::Choose(kCptManagerDialog, kCptManagerList, 1);
      Dispatch();
      PressRouted(kCptManagerDialog,
                  m.Dialog == kCptOptionDialog ? kCptManagerOption : kCptManagerEdit);
      Dispatch();
    } else if (m.Dialog == kSoilMaterialDialogId) {
      // The set chosen in the list of material sets, then "Edit".
      if (!OpenDialogModule(kMaterialSetsDialogId)) return false;
      KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, 1);
      Dispatch();
      PressRouted(kMaterialSetsDialogId, kEditMaterialSetButton);
    } else if (m.Open == nullptr) {
      return false;
    } else if (OpenDialogModule(m.Dialog, 0), !KitTest::DialogShown(m.Dialog)) {
      // Dialogs of one row or load case take it as their mode.
      OpenDialogModule(m.Dialog, 1);
    }
    Dispatch();
    return KitTest::DialogShown(m.Dialog);
  }

  // Hides every dialog shown beside the main window's own panes (but
  // `keep`).
  void HideDialogs(int keep = 0) {
    for (const DialogModule* m : ProgramDialogs()) {
      if (m->Dialog == keep || mainPanes_.count(m->Dialog) != 0 || !KitTest::DialogShown(m->Dialog))
        continue;
      WDialogSelect(m->Dialog);
      WDialogHide();
    }
    Dispatch();
  }
  bool MainPane(int dialog) const { return mainPanes_.count(dialog) != 0; }

  void UseUnits(int system) {
    App().Store->Options.UnitSystem = system;
    SetUnitTable(system, App().Units);
  }

  fs::path folder_;
  std::set<int> mainPanes_;
  std::vector<std::string>
      kitFailures_;  // what the kit found wrong, choosers left unanswered aside
};

}  // namespace quelmar::app_test
