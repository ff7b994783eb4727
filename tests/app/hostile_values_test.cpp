// Every dialog of the program against hostile typing: each module whose
// template has edit fields or grids is opened on the example project (with
// the bundled sounding imported; the result windows after one run of the
// analysis), in SI and in English units; into each
// field in turn goes an empty text, a word, "nan", "inf", "-0", ±1e308, a
// 300-digit number and values just outside the field's range, and into
// every grid column on the first row (and the first column on the grid's
// last row), an empty
// text, a word, an overflow and a negative value; then one of the dialog's
// push buttons (or its close box) is pressed, a different one for each
// value, so every field meets several buttons. Nothing may crash; a refusal
// leaves the saved model byte for byte as the typing left it and says what
// is wrong; whatever is taken is stored finite.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/event_routers.h"
#include "app/example_dialog_fixture.h"
#include "app/model_finite.h"
#include "app/program_dialogs.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/codes.h"
#include "model/project_file.h"
#include "model/unit_table.h"
#include "ui/command_ids.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kCloseBox = 2;

// The ranges the templates' extra settings give their fields.
std::map<int, std::pair<double, double>> FieldRanges(int dialog) {
  std::map<int, std::pair<double, double>> ranges;
  std::ifstream in(std::string(QUELMAR_SOURCE_DIR) + "/src/resources/dialogs/dlg" +
                   std::to_string(dialog) + ".ext");
  std::string line;
  bool fields = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      fields = line.rfind("[Fields]", 0) == 0;
      continue;
    }
    if (!fields) continue;
    std::istringstream words(line);
    int id = 0;
    std::string key;
    double lo = 0.0, hi = 0.0;
    if (words >> id >> key && key == "range" && words >> lo >> hi) ranges[id] = {lo, hi};
  }
  return ranges;
}

std::string Number(double x) {
  std::ostringstream s;
  s.precision(17);
  s << x;
  return s.str();
}

// What goes into a field: the hostile texts, and values just outside its
// range (a negative value where it has none). In English units only what
// the unit factor can turn into an overflow, and the empty text; a grid
// cell takes the empty text, a word, an overflow and a negative value.
std::vector<std::string> HostileTexts(const std::map<int, std::pair<double, double>>& ranges,
                                      int field, bool englishUnits, bool cell) {
  if (englishUnits) return {"", "1e308", "-1e308", std::string(300, '9')};
  if (cell) return {"", "abc", "1e308", "-1"};
  std::vector<std::string> texts = {"",   "abc",   "nan",    "inf",
                                    "-0", "1e308", "-1e308", std::string(300, '9')};
  auto r = ranges.find(field);
  if (r == ranges.end()) {
    texts.push_back("-1");
    return texts;
  }
  const auto [lo, hi] = r->second;
  if (lo > -1e307) texts.push_back(Number(lo - (lo == 0.0 ? 1e-6 : std::fabs(lo) * 1e-6)));
  if (hi < 1e307) texts.push_back(Number(hi + (hi == 0.0 ? 1e-6 : std::fabs(hi) * 1e-6)));
  return texts;
}

// Where a hostile text goes: an edit field or spin, or a grid cell.
struct Target {
  int control = 0;
  int column = 0;  // a grid cell's column and row; 0 for a field
  int row = 0;
  std::string Name() const {
    return column == 0 ? "field " + std::to_string(control)
                       : "grid " + std::to_string(control) + " cell " + std::to_string(column) +
                             "," + std::to_string(row);
  }
};

class HostileValuesTest : public app_test::ExampleDialogTest {
 protected:
  struct Tally {
    int cases = 0, refusals = 0, opened = 0;
    std::vector<std::string> notOpened;
  };

  // Every hostile text into every field and grid column of `m`, each with
  // a button.
  void CheckDialog(const DialogModule& m, int system, const ModelStore& pristine,
                   const std::vector<unsigned char>& pristineBytes, Tally& tally) {
    std::vector<int> fields, grids, buttons;
    for (const KitTest::TemplateControl& c : KitTest::TemplateControlKinds(m.Dialog)) {
      if (c.kind == KitTest::ControlKind::kEdit || c.kind == KitTest::ControlKind::kSpin)
        fields.push_back(c.id);
      if (c.kind == KitTest::ControlKind::kGrid) grids.push_back(c.id);
      if (c.kind == KitTest::ControlKind::kButton) buttons.push_back(c.id);
    }
    if (fields.empty() && grids.empty()) return;
    buttons.push_back(kCloseBox);
    if (!Open(m)) {
      tally.notOpened.push_back(std::to_string(m.Dialog));
      HideDialogs();
      return;
    }
    ++tally.opened;
    const auto started = std::chrono::steady_clock::now();
    // Every field, every grid column on row 1 and the grid's last row.
    std::vector<Target> targets;
    for (int f : fields) targets.push_back({f});
    for (int g : grids) {
      const int rows = KitTest::GridRowCount(m.Dialog, g);
      const int columns = KitTest::GridColumnCount(m.Dialog, g);
      for (int col = 1; col <= columns && rows >= 1; ++col) targets.push_back({g, col, 1});
      // The row at the grid's end.
      if (columns >= 1 && rows > 1) targets.push_back({g, 1, rows});
    }
    HideDialogs();
    const auto ranges = FieldRanges(m.Dialog);
    for (std::size_t t = 0; t < targets.size(); ++t) {
      const Target& target = targets[t];
      const std::vector<std::string> texts =
          HostileTexts(ranges, target.control, system == kUnitsEnglish, target.column != 0);
      for (std::size_t v = 0; v < texts.size(); ++v) {
        const int button = buttons[(t + v) % buttons.size()];
        SCOPED_TRACE(std::string(m.Name) + " (" + std::to_string(m.Dialog) + ") " + target.Name() +
                     " \"" + texts[v].substr(0, 12) + "\" button " + std::to_string(button) +
                     (system == kUnitsSI ? " SI" : " English"));
        if (!Open(m)) break;
        const std::size_t boxesBefore = KitTest::MessageBoxes().size();
        kitFailures_.clear();
        const bool typed =
            target.column == 0
                ? KitTest::Type(m.Dialog, target.control, texts[v])
                : KitTest::EditCell(m.Dialog, target.control, target.column, target.row, texts[v]);
        // A field or cell that takes no typing (read-only, hidden) takes
        // none of the others either.
        if (!typed) break;
        ++tally.cases;
        Dispatch();
        // A refusal as the focus left the field comes before the button,
        // which may then store what it stores (a row button its rows).
        const std::size_t boxesOfButton = KitTest::MessageBoxes().size();
        // What a button may not change when it refuses: the model as the
        // typing left it (a grid may store its rows as they are edited).
        const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);
        if (KitTest::DialogShown(m.Dialog)) {
          if (button == kCloseBox)
            KitTest::CloseBox(m.Dialog);
          else
            KitTest::Press(m.Dialog, button);
          Dispatch();
        }
        for (const std::string& failure : kitFailures_) ADD_FAILURE() << failure;
        bool refused = false;
        bool buttonRefused = false;
        for (std::size_t b = boxesBefore; b < KitTest::MessageBoxes().size(); ++b) {
          const KitTest::MessageBoxRecord& box = KitTest::MessageBoxes()[b];
          if (box.icon != kMessageExclamation && box.icon != kMessageStop) continue;
          refused = true;
          buttonRefused |= b >= boxesOfButton;
          EXPECT_FALSE(box.text.empty());
          if (std::getenv("QUELMAR_LIST_REFUSALS") != nullptr)
            std::printf("%d %s: %s\n", m.Dialog, target.Name().c_str(), box.text.c_str());
        }
        if (refused) ++tally.refusals;
        if (buttonRefused)
          EXPECT_TRUE(EncodeProjectFile(*App().Store) == before) << "a refusal changed the model";
        const std::vector<std::string> bad = app_test::NonFiniteInputs(*App().Store);
        EXPECT_TRUE(bad.empty()) << "stored not finite: " << bad.front();
        // The dialog itself stays up to be filled again: hiding and
        // showing it would repaint the whole main window every time.
        HideDialogs(m.Dialog);
        if (!bad.empty() || EncodeProjectFile(*App().Store) != pristineBytes)
          *App().Store = pristine;
      }
    }
    HideDialogs();
    if (std::getenv("QUELMAR_HOSTILE_TIMING") != nullptr)
      std::printf("%d: %zu targets, %lld ms\n", m.Dialog, targets.size(),
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - started)
                                             .count()));
  }

  // Every dialog that `results` says, in SI and in English units.
  Tally CheckDialogs(bool results) {
    Tally tally;
    for (int system : {kUnitsSI, kUnitsEnglish}) {
      UseUnits(system);
      const auto pristine = std::make_unique<ModelStore>(*App().Store);
      const std::vector<unsigned char> pristineBytes = EncodeProjectFile(*pristine);
      for (const DialogModule* m : ProgramDialogs()) {
        if (MainPane(m->Dialog) || app_test::NotReached().count(m->Dialog) != 0 ||
            (app_test::NeedResults().count(m->Dialog) != 0) != results)
          continue;
        CheckDialog(*m, system, *pristine, pristineBytes, tally);
      }
    }
    std::string list;
    for (const std::string& d : tally.notOpened) list += d + " ";
    std::printf("hostile values: %d cases over %d dialogs, %d refusals; not opened: %s\n",
                tally.cases, tally.opened, tally.refusals, list.c_str());
    EXPECT_TRUE(tally.notOpened.empty()) << "not opened: " << list;
    return tally;
  }
};

TEST_F(HostileValuesTest, EveryFieldOfEveryDialogTakesAnyTextSafely) {
  ImportSounding();
  HideDialogs();
  EXPECT_GT(CheckDialogs(false).opened, 20);
}

TEST_F(HostileValuesTest, EveryFieldOfEveryResultWindowTakesAnyTextSafely) {
  ImportSounding();
  RunExample();
  HideDialogs();
  EXPECT_EQ(CheckDialogs(true).opened, 2 * static_cast<int>(app_test::NeedResults().size()));
}

}  // namespace
}  // namespace quelmar
