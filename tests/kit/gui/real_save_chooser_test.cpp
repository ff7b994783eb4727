// The save chooser and the hard-copy options as a user meets them: the
// kit's real dialogs and their real question boxes, driven offscreen with
// the kit out of test mode. A name typed without its extension over an
// existing file asks before anything is chosen; No goes back to the dialog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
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
#include <iterator>
#include <string>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"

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
  // Picks the driver and types the file in the hard-copy options, then
  // presses OK.
  static Step Options(const char* driver, const std::string& file) {
    return [driver, file](QWidget* w) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (dialog == nullptr || dialog->windowTitle() != "Hard copy options") return false;
      auto* drivers = dialog->findChild<QComboBox*>();
      auto* edit = dialog->findChild<QLineEdit*>();
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (drivers == nullptr || edit == nullptr || buttons == nullptr) return false;
      const int index = drivers->findText(driver);
      if (index < 0) return false;
      drivers->setCurrentIndex(index);
      edit->setText(QString::fromStdString(file));
      // Pressed from the event loop: the question it may bring up runs a
      // loop of its own, which this step's timer cannot reach from inside.
      QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), "click",
                                Qt::QueuedConnection);
      return true;
    };
  }
  static Step CancelOptions() {
    return [](QWidget* w) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (dialog == nullptr || dialog->windowTitle() != "Hard copy options") return false;
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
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

TEST_F(RealSaveChooserTest, TheHardCopyFileAsksBeforeReplacingAndTakesTheDriversExtension) {
  const fs::path kept = dir_ / "keepp.pdf";
  std::ofstream(kept, std::ios::binary) << "kept";
  auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto print = [] {
    IGrInit("HP");
    IGrHardcopy("Plot");
    IGrJoin(0.0, 0.0, 1.0, 1.0);
    IGrEndPage();
    IGrHardcopy("S");
    IGrInit("P");
  };
  // The name typed without its extension names the existing file: No keeps
  // it byte for byte and leaves the dialog up, where Cancel ends it.
  std::string question;
  int code = -1;
  ASSERT_TRUE(
      Play({Options("Printer / PDF", "keepp"), Answer(QMessageBox::No, &question), CancelOptions()},
           [&] { code = WHardcopyOptions(); }));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(question, "keepp.pdf already exists.\nDo you want to replace it?");
  EXPECT_EQ(bytes(kept), "kept");

  // A new name gets the driver's extension, with no question.
  ASSERT_TRUE(Play({Options("Printer / PDF", "newplot")}, [&] { code = WHardcopyOptions(); }));
  EXPECT_EQ(code, 1);
  print();
  EXPECT_EQ(LastHardcopy().file, (dir_ / "newplot.pdf").string());
  EXPECT_EQ(bytes(dir_ / "newplot.pdf").substr(0, 5), "%PDF-");
  EXPECT_FALSE(fs::exists(dir_ / "newplot"));

  // The open project is refused; the dialog stays for another name.
  SetOpenProjectQuery([this] { return (dir_ / "keepp.pdf").string(); });
  question.clear();
  ASSERT_TRUE(Play(
      {Options("Printer / PDF", "keepp.pdf"), Answer(QMessageBox::Ok, &question), CancelOptions()},
      [&] { code = WHardcopyOptions(); }));
  SetOpenProjectQuery(nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(question,
            "keepp.pdf is the open project and cannot be replaced.\nPlease choose another "
            "file name.");
  EXPECT_EQ(bytes(kept), "kept");

  // Yes replaces it.
  question.clear();
  ASSERT_TRUE(Play({Options("Printer / PDF", "keepp"), Answer(QMessageBox::Yes, &question)},
                   [&] { code = WHardcopyOptions(); }));
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(question.empty());
  print();
  EXPECT_EQ(bytes(kept).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace quelmar
