// The save chooser as a user meets it: the kit's real file dialog and its
// real question box, driven offscreen with the kit out of test mode. A name
// typed without its extension over an existing file asks before anything
// is chosen; No goes back to the dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// What the user does, in order, each to the modal window it waits for: a
// step returns false while its window is not up yet.
using Step = std::function<bool(QWidget*)>;

class RealSaveChooserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static char name[] = "kit-real-chooser";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(StartKit(1, argv));
  }
  void SetUp() override {
    start_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("kit_real_chooser_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(dir_);
  }

  // Plays the steps while the chooser runs; true when every step was taken.
  bool Play(std::deque<Step> steps, const std::function<void()>& run) {
    QTimer timer;
    timer.setInterval(10);
    int waited = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (++waited > 1000) {  // ten seconds: close whatever is up
        steps.clear();
        if (modal != nullptr) modal->close();
        return;
      }
      if (!steps.empty() && modal != nullptr && steps.front()(modal)) steps.pop_front();
    });
    timer.start();
    run();
    timer.stop();
    return steps.empty() && waited <= 1000;
  }

  // Types `name` into the dialog's file name and presses its Save button.
  static Step Type(const std::string& name) {
    return [name](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (dialog == nullptr) return false;
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
      if (edit == nullptr || buttons == nullptr) return false;
      // Typed as a user types: into the focused name field, which then
      // takes over from a file selected in the list.
      dialog->activateWindow();
      edit->setFocus();
      if (!edit->hasFocus()) return false;
      edit->setText(QString::fromStdString(name));
      QPushButton* save = buttons->button(QDialogButtonBox::Save);
      if (save == nullptr || !save->isEnabled()) return false;
      save->click();
      return true;
    };
  }
  static Step Cancel() {
    return [](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (dialog == nullptr) return false;
      dialog->reject();
      return true;
    };
  }
  // Answers the question box, keeping its text.
  static Step Answer(QMessageBox::StandardButton button, std::string* text) {
    return [button, text](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box == nullptr) return false;
      *text = box->text().toStdString();
      box->button(button)->click();
      return true;
    };
  }

  fs::path start_, dir_;
};

TEST_F(RealSaveChooserTest, ANameTypedWithoutItsExtensionAsksBeforeReplacing) {
  constexpr int kFlags = kFileSave | kFileAskOverwrite | kFileFollowFolder | kFileAppendExt;
  struct Case {
    const char* filter;
    const char* existing;
    const char* typed;
  } cases[] = {
      {"Quelmar file (*.kvx)|*.kvx|", "keep.kvx", "keep"},
      {"CSV file|*.CSV|", "keep.CSV", "keep"},
      {"Excel Workbook (*.xlsx)|*.xlsx|", "eng.XLSX", "eng"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.existing);
    const fs::path existing = dir_ / c.existing;
    std::ofstream(existing) << "kept";
    std::string question;
    // No: back in the dialog, which is then cancelled.
    std::string name = "proposed";
    ASSERT_TRUE(Play({Type(c.typed), Answer(QMessageBox::No, &question), Cancel()},
                     [&] { WSelectFile(c.filter, kFlags, name, "Save file"); }));
    EXPECT_EQ(question, std::string(c.existing) + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(name, "proposed");
    EXPECT_EQ(WInfoDialog(15), 0);
    // Yes: the existing file is the one chosen.
    question.clear();
    ASSERT_TRUE(Play({Type(c.typed), Answer(QMessageBox::Yes, &question)},
                     [&] { WSelectFile(c.filter, kFlags, name, "Save file"); }));
    EXPECT_FALSE(question.empty());
    EXPECT_EQ(name, existing.string());
    EXPECT_EQ(WInfoDialog(15), 1);
    // A new name is taken without a question, its extension added.
    ASSERT_TRUE(Play({Type("fresh")}, [&] { WSelectFile(c.filter, kFlags, name, "Save file"); }));
    EXPECT_EQ(fs::path(name).parent_path(), dir_);
    EXPECT_EQ(fs::path(name).stem(), "fresh");
    EXPECT_EQ(WInfoDialog(15), 1);
  }
}

}  // namespace
}  // namespace quelmar
