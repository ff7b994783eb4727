#pragma once
// The program on its bundled example project, with the bundled CPT sounding
// imported, for tests that type into dialogs and press their buttons
// through the program's own routers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/event_routers.h"
#include "app/main_program.h"
#include "app/program_dialogs.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/pile/moment_curvature_import_dialog.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/project_file.h"
#include "model/unit_table.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/elevation_profiles_dialog.h"
#include "runs/ui/analyze_dialog.h"
#include "ui/command_ids.h"

namespace quelmar::app_test {

namespace fs = std::filesystem;

inline constexpr int kEditMaterialSetButton = 1412;  // "Edit" of the material sets

// Dialogs no test reaches, with the reason.
inline const std::set<int>& NotReached() {
  static const std::set<int> dialogs = {
      280,  // "Progress" of the p-y tool: shown only while the tool computes
  };
  return dialogs;
}

// The result windows: they open only on results, so their tests run the
// analysis first (with every special analysis on, so that each has rows).
inline const std::set<int>& NeedResults() {
  static const std::set<int> dialogs = {105, 103, 197, 234, 265, 199, 271, 140, 239, 253, 192};
  return dialogs;
}

// Dialogs a menu command opens, where the module has no opening of its own
// (the Analyze dialog: the run opens it).
inline const std::map<int, int>& OpeningCommand() {
  static const std::map<int, int> commands = {
      {105, kCmdRunAnalysis},    {103, kCmdPyCurvePlots},      {197, kCmdMultipleLoadCaseTable},
      {234, kCmdSraResults},     {265, kCmdPileHeadResults},   {199, kCmdEquivalentStiffness},
      {271, kCmdResults3DTable}, {253, kCmdViewResults3DTool}, {211, kCmdCptDataTable},
      {249, kCmdCptPlotLayout},
  };
  return commands;
}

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

  // Runs the analysis once, with every special analysis on, and closes the
  // Analyze dialog so that the output window opens; its panes count as the
  // main window's from then on.
  void RunExample() {
    SpecialAnalysisSettings& special = App().Store->Special;
    special.RunStrengthReduction = special.RunPushover = special.RunLengthVariation =
        special.RunPileHeadStiffness = 1;
    ASSERT_TRUE(app_test::RunCommand(kCmdRunAnalysis));
    Dispatch();
    ASSERT_EQ(App().Store->ResultsAvailable, 1);
    ASSERT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
    PressRouted(kAnalyzeDialog, kAnalyzeOkButton);
    Dispatch();
    for (const DialogModule* m : ProgramDialogs())
      if (KitTest::DialogShown(m->Dialog)) mainPanes_.insert(m->Dialog);
  }

  // Opens a module as the program does: through the command that opens
  // it, the chooser and buttons before it, or its own opening.
  bool Open(const DialogModule& m) {
    if (const auto c = OpeningCommand().find(m.Dialog); c != OpeningCommand().end()) {
      app_test::RunCommand(c->second);
      Dispatch();
      return KitTest::DialogShown(m.Dialog);
    }
    if (m.Dialog == kCptLoadDialog) {
      if (!OpenDialogModule(kCptManagerDialog)) return false;
      PressRouted(kCptManagerDialog, kCptManagerAdd);
      if (!KitTest::DialogShown(kCptFileTypeDialog)) return false;
      KitTest::AnswerFile(std::string(QUELMAR_SOURCE_DIR) + "/examples/cpt-harbour.txt");
      PressRouted(kCptFileTypeDialog, kCptFileTypeNext);
      Dispatch();
      return KitTest::DialogShown(kCptLoadDialog);
    }
    if (m.Dialog == kMomentCurvatureImportDialog) {
      KitTest::AnswerFile(std::string(QUELMAR_TEST_DATA) + "/moment_curvature/heading_comma.csv");
    }
    if (m.Dialog == kAnalysisResultsDialog || m.Dialog == kPlotStyleDialog) {
      // No command shows these: shown here as a caller would, the elevation
      // profiles with their first chart drawn.
      DialogContext ctx = ProgramDialogContext();
      if (m.Dialog == kAnalysisResultsDialog) DrawElevationProfiles(ctx, 1);
      WDialogLoad(m.Dialog);
      WDialogSelect(m.Dialog);
      WDialogShow(kDialogSemiModeless);
      Dispatch();
      return KitTest::DialogShown(m.Dialog);
    }
    return OpenForTest(m);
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
