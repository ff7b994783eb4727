// The Analyze dialog while special analyses run: every step text it shows
// ("Calculating....." and the analysis, "Calculation step of " and the
// step, the value reached) is whole in its control, each line at full
// height, at the default font.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/program_start.h"
#include "runs/pile_head_stiffness.h"
#include "runs/pushover.h"
#include "runs/standard_run.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/analyze_dialog_observer.h"

namespace quelmar {
namespace {

// Checks the dialog each time a run writes its step text.
class CheckingObserver : public AnalyzeDialogObserver {
 public:
  using AnalyzeDialogObserver::AnalyzeDialogObserver;
  void ShowHeading(std::string_view text) override {
    AnalyzeDialogObserver::ShowHeading(text);
    ++headings;
    for (const std::string& c : KitTest::CutTexts(kAnalyzeDialog)) cut.insert(c);
  }
  void PollEvents() override {}  // no user here to act between the steps
  int headings = 0;
  std::set<std::string> cut;
};

TEST_F(KitGuiTest, SpecialAnalysisStepTextsShowWhole) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const auto folder = std::filesystem::temp_directory_path() /
                      ("quelmar_progress_texts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  RunState state;
  state.Project = {folder / "p.kvx", folder / "p.kvx"};
  CheckingObserver observer(store->Options.UnitSystem);
  RunStandardAnalysis(*store, state, observer);
  ASSERT_EQ(store->ResultsAvailable, 1);
  const int before = observer.headings;
  RunPushoverAnalysis(*store, state, observer);
  RunPileHeadStiffnessAnalysis(*store, state, observer);
  EXPECT_GT(observer.headings - before, 4);
  for (const std::string& c : observer.cut) ADD_FAILURE() << c;
  std::filesystem::remove_all(folder);
  SetKitResourceFolder("");
}

}  // namespace
}  // namespace quelmar
