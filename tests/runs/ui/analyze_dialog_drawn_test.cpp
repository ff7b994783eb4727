// The "Analyze" dialog is drawn while the standard run works, not only once
// it is over: every time the window system paints the dialog, the test
// notes what its message field and progress bar show. A run that never lets
// the windows draw leaves nothing painted before its summary; events that
// wait in the kit's queue keep their place and do not keep the windows from
// drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/codes.h"
#include "model/program_start.h"
#include "process_temp_path.h"
#include "runs/standard_run.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/analyze_dialog_observer.h"

namespace quelmar {
namespace {

struct Painted {
  std::string message;
  int bar = 0;
  bool barShown = false;
};

// Notes the dialog's state each time its message field is painted (the
// field's viewport, which draws the text). The progress bar paints itself
// at once when its value is set, so it tells nothing of the dialog.
class PaintWatcher : public QObject {
 public:
  std::vector<Painted> paints;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto* field =
        widget != nullptr ? qobject_cast<const QPlainTextEdit*>(widget->parentWidget()) : nullptr;
    // The dialog's one multi-line text field.
    if (field == nullptr || field->window()->windowTitle() != QStringLiteral("Analyze"))
      return false;
    paints.push_back({KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField),
                      KitTest::ProgressValue(kAnalyzeDialog, kAnalyzeProgressBar),
                      KitTest::FieldState(kAnalyzeDialog, kAnalyzeProgressBar) != 3});
    return false;
  }
};

TEST_F(KitGuiTest, TheAnalyzeDialogIsDrawnWithEachLoadCaseDuringTheRun) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  constexpr int kCases = 3;
  store->LoadCases.Count = kCases;
  for (int c = 2; c <= kCases; ++c) {
    store->LoadCases(c) = store->LoadCases(1);
    store->LoadCases(c).ShearOrDeflection *= 1.0 + 0.1 * c;
  }
  const std::filesystem::path folder = ProcessTempPath("quelmar_analyze_drawn");
  std::filesystem::create_directories(folder);
  RunState state;
  state.Project = {folder / "p.kvx", folder / "p.kvx"};

  // What the user did before the run and the program has not yet taken:
  // it waits for the run's end, and the windows draw all the same.
  for (int button = 1; button <= 3; ++button) {
    WindowMessage msg;
    msg.win = 1;
    msg.value1 = button;
    KitTest::Post(kEventButton, msg);
  }
  PaintWatcher watcher;
  qApp->installEventFilter(&watcher);
  {
    AnalyzeDialogObserver observer(store->Options.UnitSystem);
    EXPECT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::AllSucceeded);
    // The run has returned; its observer's last poll, as it ends, may draw
    // the summary.
    qApp->removeEventFilter(&watcher);
  }
  const std::vector<KitTest::Event> after = KitTest::Drain();
  ASSERT_EQ(after.size(), 3u);
  for (int button = 1; button <= 3; ++button) {
    EXPECT_EQ(after[static_cast<std::size_t>(button - 1)].kind, kEventButton);
    EXPECT_EQ(after[static_cast<std::size_t>(button - 1)].msg.value1, button);
  }
  std::filesystem::remove_all(folder);
  SetKitResourceFolder("");

  // Drawn with the message that comes before the cases (the p-y set-up,
  // which may take a while), then as each case's text came, with the bar at
  // the cases done; the summary itself is not yet on the screen when the
  // run returns.
  bool waitDrawn = false;
  for (const Painted& p : watcher.paints)
    waitDrawn = waitDrawn || (p.message.rfind("Please wait.", 0) == 0 && p.bar == 0 && p.barShown);
  EXPECT_TRUE(waitDrawn);
  for (int c = 1; c <= kCases; ++c) {
    SCOPED_TRACE(c);
    const std::string text =
        " Analysis Summary:\r\n\r\n Load Case " + std::to_string(c) + ".....calculating";
    bool drawn = false;
    for (const Painted& p : watcher.paints)
      drawn = drawn || (p.message == text && p.bar == c && p.barShown);
    EXPECT_TRUE(drawn);
  }
  for (const Painted& p : watcher.paints)
    EXPECT_EQ(p.message.find(": Analysis is successful."), std::string::npos);
}

}  // namespace
}  // namespace quelmar
