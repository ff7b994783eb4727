#pragma once
// A whole job built in the program from nothing, through the kit's events
// only: the main window's menus, the dialogs' buttons, fields and grids, and
// scripted chooser and message-box answers. The same job is built in code
// through the model API, so the two can be compared number by number.
//
// Every value of the job is held in English units; its SI value is the
// English value times the program's own English unit factor (the product the
// dialogs compute), and the SI text typed is the shortest text of that
// product. So the SI and English paths must both store exactly the model
// built in code: whatever a path rounds or drops shows as a last-digit
// difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar::e2e {

// One input value: its English display value and the factor of the
// English unit table that makes it SI (nullptr: no unit).
struct JobValue {
  double English = 0.0;
  double UnitTable::*FromDisplay = nullptr;
  double Si() const;
  // The text a user of unit system `system` types.
  std::string Typed(int system) const;
};

// The model the job enters, in code: the new project's defaults, then every
// value of the job, meshed.
std::unique_ptr<ModelStore> JobModelInCode();

class EndToEndTest : public KitGuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The whole job in unit system `system`, from the start dialog to the
  // reopened project; checks every step on the way.
  void BuildRunAndReopen(int system);

  // Lets the window system deliver what the user did and hands every event
  // to the program's router, until nothing is pending.
  void Pump();
  void Menu(int command);        // a main-window menu item
  void OutputMenu(int command);  // an output-window menu item
  void Press(int dialog, int button);
  void Type(int dialog, int control, const std::string& text);
  void Choose(int dialog, int control, int item);
  // Chooses the item of a list or combo whose text holds `part`.
  void ChooseItem(int dialog, int control, const std::string& part);
  void EditCell(int dialog, int grid, int col, int row, const std::string& text);

  std::filesystem::path folder_;
  std::filesystem::path project_;
  int system_ = kUnitsSI;

 private:
  void NewProject();
  void EnterSoilLayers();
  void EnterMaterialSets();
  void EnterPileSection();
  void EnterLoadCases();
  void EnterOptions();
  void SaveAs();
  void RunAnalysis();
  void CheckOutputWindow();
  void SaveResultTableCsv();
  void PrintReport();
  void ExportWorkbook();
  void CloseAndReopen();
  void ExpectTreeShowsTheModel();
};

// Every input of the job in `got` equals `want` to the last digit.
void ExpectSameJobInput(const ModelStore& got, const ModelStore& want);
// Every result of every load case and node in `got` equals `want`.
void ExpectSameResults(const ModelStore& got, const ModelStore& want);

}  // namespace quelmar::e2e
